// What the update run costs on a large master: 100,000 generated vehicles (half of them with a
// type designation and class numbers that 5,000 special-measure rows name, so half change), the
// run of the screen offscreen with its log on disk, against the bare SQLite C API doing the same
// work (BEGIN, the same reset, one prepared UPDATE of the same five columns by vehicle number per
// changed vehicle, COMMIT): without a reset and with the reset of all vehicles, each as the day's
// first run (a new log) and as a second run that replaces every key of the log. And the load of
// the vehicle rows against stepping through "SELECT * FROM TVehiInfo ORDER BY [TVehi-No]" bare,
// reading every field as the layer's recordset does.
// The report ends with the ratios and the peak memory.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target tax_update_benchmark
//   build-release/tax_update/benchmarks/tax_update_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/benchmarks/bare_read.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/ui/label.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "schema/generated_database.h"
#include "tax_update/fqv2ttaxexc.h"
#include "tax_update/mqv2ttaxexc.h"
#include "tax_update/run_log.h"

namespace {

using garavio::tax_update::FQV2TTaxExc;

constexpr int kTaxRows = 5000;
const QString kStamp = QStringLiteral("2026/12/14 09:30:15");

QString gDatabase;
FQV2TTaxExc* gForm = nullptr;

struct Change {
    double no;
    int exGas;
    int hybrid;
    int fuel;
};
std::vector<Change> gChanges;  // what the run writes, for the bare replay

// Half the vehicles get a type designation whose letters give an exhaust-gas code, a hybrid
// class and (where the table has no row) a weight-class level, and class numbers that one of the
// special-measure rows names.
void prepareVehicles() {
    gv::db::Connection db;
    db.open(gDatabase);
    db.executeNative(u"DELETE FROM TTax");
    db.beginTrans();
    for (int id = 1; id <= kTaxRows; ++id) {
        db.execute(QStringLiteral("INSERT INTO TTax (ID, 型式指定番号, 類別区分番号FROM, 類別区分番号TO, "
                                  "TokureiResult, QVNenpi) VALUES (%1, %2, 1, 50, 1, %3)")
                       .arg(id)
                       .arg(30000 + id)
                       .arg(id % 7 == 0 ? 0 : 310 + 10 * (id % 4)));
    }
    db.executeNative(
        QStringLiteral("UPDATE TVehiInfo SET [TVehi-Katasiki] = CASE WHEN [TVehi-No] % 2 = 0 THEN "
                       "CASE [TVehi-No] % 3 WHEN 0 THEN 'DAA-NHP10' WHEN 1 THEN 'CJG-AB1' ELSE 'QLG-XY2' END "
                       "ELSE '' END, "
                       "[TVehi-Ruibetu1] = 30001 + CAST([TVehi-No] AS INTEGER) % %1, [TVehi-Ruibetu2] = 1 + "
                       "CAST([TVehi-No] AS INTEGER) % 60")
            .arg(kTaxRows));
    db.commitTrans();
}

void readChanges() {
    gChanges.clear();
    gv::db::Connection db;
    db.open(gDatabase);
    gv::db::Recordset rs;
    rs.open(
        u"SELECT [TVehi-No], [TVehi-ExGas], [TVehi-Hybrid], [TVehi-FuelCost] FROM TVehiInfo WHERE "
        u"[TVehi-UpUser] = 'SYSTEM' ORDER BY [TVehi-No]",
        db);
    for (; !rs.eof(); rs.moveNext()) {
        gChanges.push_back({gv::vb::cdbl(rs.value(0)), gv::vb::clng(rs.value(1)), gv::vb::clng(rs.value(2)),
                            gv::vb::clng(rs.value(3))});
    }
}

void removeLog() {
    QFile::remove(garavio::tax_update::RunLogPath());
}

void ourRun(benchmark::State& state, int option, bool firstOfDay) {
    gForm->xOption1(option)->setValue(true);
    if (!gForm->GetTableInfo()) {
        state.SkipWithError("the vehicle rows did not load");
        return;
    }
    for (auto _ : state) {
        if (firstOfDay) {
            state.PauseTiming();
            removeLog();
            state.ResumeTiming();
        }
        gForm->VehiInfoTTaxEx_SQL();
    }
}

void bareRun(benchmark::State& state, int option) {
    sqlite3* db = nullptr;
    sqlite3_open(gDatabase.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 30000);
    const std::string stamp = "2026-12-14 09:30:15";
    const std::string reset = option == 2 ? "UPDATE TVehiInfo SET `TVehi-FuelCost`=0, `TVehi-UpDate`='" +
                                                stamp + "', `TVehi-UpUser`='SYSTEM_ALL>0'"
                                          : std::string();
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE TVehiInfo SET `TVehi-ExGas`=?1, `TVehi-Hybrid`=?2, `TVehi-FuelCost`=?3, "
                       "`TVehi-UpDate`=?4, `TVehi-UpUser`='SYSTEM' WHERE `TVehi-No`=?5",
                       -1, &update, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (!reset.empty()) {
            sqlite3_exec(db, reset.c_str(), nullptr, nullptr, nullptr);
        }
        for (const Change& c : gChanges) {
            sqlite3_bind_int(update, 1, c.exGas);
            sqlite3_bind_int(update, 2, c.hybrid);
            sqlite3_bind_int(update, 3, c.fuel);
            sqlite3_bind_text(update, 4, stamp.c_str(), int(stamp.size()), SQLITE_STATIC);
            sqlite3_bind_double(update, 5, c.no);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}

void BM_RunReset0First(benchmark::State& state) {
    ourRun(state, 0, true);
}
void BM_RunReset0Second(benchmark::State& state) {
    ourRun(state, 0, false);
}
void BM_RunReset2First(benchmark::State& state) {
    ourRun(state, 2, true);
}
void BM_RunReset2Second(benchmark::State& state) {
    ourRun(state, 2, false);
}
void BM_BareReset0(benchmark::State& state) {
    bareRun(state, 0);
}
void BM_BareReset2(benchmark::State& state) {
    bareRun(state, 2);
}

void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        gForm->GetTableInfo();
        benchmark::DoNotOptimize(gForm->vehicleRows().Rows());
    }
}

void BM_BareLoad(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(gDatabase.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM TVehiInfo ORDER BY `TVehi-No`", -1, &stmt, nullptr);
    for (auto _ : state) {
        gv::bench::readEveryRow(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

BENCHMARK(BM_RunReset0First)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunReset0Second)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunReset2First)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RunReset2Second)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareReset0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareReset2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    gDatabase = gv::InstallRoot::dataBaseDir() + QStringLiteral("/suite.db");
    QString error;
    if (!gv::schema::createGeneratedDatabase(gDatabase, gv::schema::kGeneratedVehicles,
                                             gv::schema::kGeneratedSeed, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", gDatabase,
                                           gv::suite::DbAccess().SettingsFilePath());
    prepareVehicles();
    gv::PinnedClock clock(QDateTime::fromString(kStamp, QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    gForm = garavio::tax_update::Main();
    if (gForm == nullptr || !gForm->usable()) {
        std::fprintf(stderr, "The update screen did not open.\n");
        return 1;
    }
    // One run first: the vehicles it changes are those the bare replay writes.
    gForm->GetTableInfo();
    gForm->VehiInfoTTaxEx_SQL();
    readChanges();
    std::printf("%s vehicles, %d special-measure rows, %zu changed by a run (%s shown) %s\n",
                qPrintable(gForm->xLResult(1)->Caption()), kTaxRows, gChanges.size(),
                qPrintable(gForm->xLResult(0)->Caption()), qPrintable(gForm->xLInfo(1)->Caption()));
    if (gChanges.empty()) {
        return 1;
    }
    const int result = gv::bench::runWithRatios(
        argc, argv, 5,
        {{"BM_RunReset0First", "BM_BareReset0", "run, no reset, new log", 3.0},
         {"BM_RunReset0Second", "BM_BareReset0", "run, no reset, every log key replaced", 3.0},
         {"BM_RunReset2First", "BM_BareReset2", "run, reset of all, new log", 3.0},
         {"BM_RunReset2Second", "BM_BareReset2", "run, reset of all, every log key replaced", 3.0},
         {"BM_Load", "BM_BareLoad", "vehicle rows loaded", 2.0}});
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %ld MB\n", usage.ru_maxrss / 1024);
    gForm->unload();
    return result;
}
