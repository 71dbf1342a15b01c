// The maker list of the vehicle-model picker over a RuiKata02.fdb of 50,000 rows: through the
// library (LoadMakerGrid: the grouped query through the local-file layer, each maker deciphered,
// the list set up, filled and sorted) against the bare SQLite C API running the same GROUP BY
// and the same decipher calls. Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target maker_list_benchmark
//   build-release/vehicle_library/maker_list_benchmark
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <array>
#include <memory>

#include "platform/settings/install_root.h"
#include "platform/suite/field_cipher.h"
#include "platform/suite/sys_helper.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/ui/grid.h"
#include "schema/type_reference_files.h"
#include "vehicle_library/ruikata02_lists.h"

namespace {

constexpr int kRows = 50000;
constexpr int kMakers = 40;

QString modelFile() {
    return QDir(gv::InstallRoot::dataBaseDir()).filePath(QStringLiteral("RuiKata02.fdb"));
}

// 40 makers with 25 model names of 5 types each, 10 pairs per type.
void makeModelFile() {
    QList<gv::schema::ModelRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const int maker = i % kMakers;
        const int model = (i / kMakers) % 25;
        const int type = (i / (kMakers * 25)) % 5;
        rows.append({QStringLiteral("メーカー%1").arg(maker), QStringLiteral("車種%1").arg(model),
                     QStringLiteral("T%1-%2").arg(model).arg(type), QString::number(10000 + i),
                     QString::number(i % 100)});
    }
    gv::schema::writeVehicleModelFile(modelFile(), rows);
}

void ThroughTheLibrary(benchmark::State& state) {
    std::array<std::unique_ptr<gv::ui::Grid>, 4> grids;
    for (auto& grid : grids) {
        grid = std::make_unique<gv::ui::Grid>();
        grid->setCols(3);
        grid->setFixedCols(0);
    }
    garavio::vehicle::ShashuLists lists(std::make_shared<gv::suite::SysHelper>(),
                                        {grids[0].get(), grids[1].get(), grids[2].get(), grids[3].get()});
    lists.OpenRuikata02Db();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lists.LoadMakerGrid());
    }
    state.counters["makers"] = grids[0]->Rows() - 1;
}

void BareSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(modelFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT Table01.Field01 FROM Table01 GROUP BY Table01.Field01";
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    gv::suite::FieldCipher cipher;
    const gv::suite::SysHelper helper;
    for (auto _ : state) {
        cipher.SetKey(garavio::vehicle::ruikata02ListKey(helper));
        int makers = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString stored = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
            benchmark::DoNotOptimize(cipher.Decipher(stored, 0, 0));
            ++makers;
        }
        sqlite3_reset(stmt);
        state.counters["makers"] = makers;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

BENCHMARK(ThroughTheLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    makeModelFile();
    return gv::bench::runWithRatio(argc, argv, 7, "ThroughTheLibrary", "BareSqlite", "library / bare SQLite",
                                   3.0);
}
