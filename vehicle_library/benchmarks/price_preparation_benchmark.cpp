// The price preparation (SetOptionData) for a vehicle whose labour-point table has 2,000 items
// and whose type designation has 2,000 genuine-parts prices: through the library (the work rows
// deleted, both local files read, 4,000 INSERTs in two batches, ten views made at the first run
// and found as made at the later ones) against the bare SQLite C API running the same statements. The
// statements are the ones the library sends to SQLite, recorded once by a trace on every connection (the data
// layer's own look-ups of the schema left out), then replayed in order on connections of the same files, each
// shape prepared once in a run with the values of every statement of it bound. Run it from an optimised
// build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target price_preparation_benchmark
//   build-release/vehicle_library/price_preparation_benchmark
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_functions.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/statement_trace.h"
#include "schema/price_reference_files.h"
#include "schema/sample_database.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace {

constexpr int kItems = 2000;
const QString kMode = QStringLiteral(";pwd=");

std::shared_ptr<gv::suite::clsCCOL> record(gv::db::Connection& connection, const QString& sql) {
    gv::db::Recordset rs;
    rs.open(sql, connection);
    auto row = std::make_shared<gv::suite::clsCCOL>();
    row->LoadRecord(rs);
    return row;
}

// The sample suite database and price files, with vehicle 1's labour-point table and its type
// designation's parts prices grown to 2,000 rows each.
void makeData(const QString& databasePath) {
    QString error;
    if (!gv::schema::createSampleDatabase(databasePath, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", databasePath,
                                           gv::suite::DbAccess().SettingsFilePath());
    const QString data = gv::InstallRoot::dataBaseDir();
    QList<gv::schema::LabourPointItem> items;
    for (int i = 0; i < kItems; ++i) {
        items.append(
            {QStringLiteral("2019010001"), 100 + i, 1, 0, 0.1 * (i % 30 + 1), 0.1 * (i % 30 + 1), 0});
    }
    gv::schema::makeLabourPointFile(QDir(data).filePath(QStringLiteral("PriceSys.fdb")),
                                    gv::schema::sampleLabourPointTables(), items);
    QList<gv::schema::PartsPriceEntry> prices;
    for (int i = 0; i < kItems; ++i) {
        prices.append({1 + i % 2, QString::number(5000 + i / 4),
                       QStringLiteral("P-%1").arg(i, 5, 10, QLatin1Char('0')),
                       QStringLiteral("ﾌﾞﾋﾝ%1").arg(i / 4),
                       QStringLiteral("%1").arg(i % 4, 2, 10, QLatin1Char('0')), QString::number(1000 + i)});
    }
    gv::schema::makePartsPriceFiles(data, gv::schema::samplePartsIndex(), prices);
}

class Preparation {
  public:
    Preparation() {
        library_.setBCODE(1);
        library_.setComputerName(QStringLiteral("PC01"));
        library_.setID(5);
        gv::suite::DbAccess access;
        gv::db::Connection connection;
        access.OpenConnection(connection);
        library_.setVehiInfo(
            record(connection, QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=1")));
        library_.setSeikyuInfo(
            record(connection, QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=1001")));
    }
    bool run() { return library_.SetOptionData(kMode); }

  private:
    garavio::CQV2CCMNVEHI library_;
};

void ThroughTheLibrary(benchmark::State& state) {
    Preparation preparation;
    for (auto _ : state) {
        if (!preparation.run()) {
            state.SkipWithError("the preparation answered False");
            break;
        }
    }
}

gv::db::sql::Dialect dialectOf(const std::string& file) {
    const bool local = QString::fromStdString(file).endsWith(QStringLiteral(".fdb"));
    return local ? gv::db::sql::Dialect::Jet : gv::db::sql::Dialect::TSql;
}

// Replays the recorded statements in order, each on a connection of its file, reading every
// row a query answers: each statement shape prepared once in a run and every statement's
// values bound to it, as bare code writing the 4,000 rows does. The floor.
void BareSqlite(benchmark::State& state) {
    gv::bench::replayStatements(state, gv::bench::StatementTrace::statements(), dialectOf,
                                gv::bench::Preparation::OncePerShape);
}

// The same with every statement prepared anew from its text with its values written in.
void BareSqlitePreparedEach(benchmark::State& state) {
    gv::bench::replayStatements(state, gv::bench::StatementTrace::statements(), dialectOf);
}

BENCHMARK(ThroughTheLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlitePreparedEach)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    makeData(QDir(home.path()).filePath(QStringLiteral("suite.db")));

    // One preparation with the trace on records the statements the bare path runs; the first
    // run's rows are then in place, so every later run of either path meets the same data.
    gv::bench::StatementTrace::install();
    {
        Preparation preparation;
        preparation.run();
        gv::bench::StatementTrace::setRecording(true);
        const bool answer = preparation.run();
        gv::bench::StatementTrace::setRecording(false);
        if (!answer) {
            std::fprintf(stderr, "The preparation answered False\n");
            return 1;
        }
    }
    gv::bench::StatementTrace::uninstall();
    std::printf("statements recorded: %zu\n", gv::bench::StatementTrace::statements().size());
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{"ThroughTheLibrary", "BareSqlite", "library / bare SQLite, each shape prepared once", 1.8},
         {"ThroughTheLibrary", "BareSqlitePreparedEach", "library / bare SQLite, each statement prepared",
          2.0}});
}
