// The owner picker's name search: 2,000 of 10,000 owners listed into the picker's grid by
// CVehiOwnerCD (open the file, query, decipher, write the grid by column key, sort), against the
// bare SQLite C API running the same query and the same decipher calls. The report ends with the
// ratio of the two. Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target owner_search_benchmark
//   build-release/vehicle_library/owner_search_benchmark
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/localdb/local_database.h"
#include "platform/settings/install_root.h"
#include "platform/suite/field_cipher.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/ui/grid.h"
#include "schema/reference_files.h"
#include "vehicle_library/cvehiownercd.h"

namespace {

constexpr int kOwners = 10000;
constexpr int kListed = 2000;  // every fifth owner is a leasing company
const QString kSearch = QStringLiteral("リース");

void makeFile() {
    QList<gv::schema::OwnerCodeRow> owners;
    for (int i = 0; i < kOwners; ++i) {
        const bool lease = i % 5 == 0;
        owners.append(
            {1 + i % 9, 1 + i / 9,
             (lease ? QStringLiteral("第%1リース株式会社") : QStringLiteral("第%1商事株式会社")).arg(i),
             100000 + i, QStringLiteral("東京都港区"), QStringLiteral("芝公園"), i % 4,
             QStringLiteral("%1-%2").arg(i % 30).arg(i % 7), 0});
    }
    gv::schema::makeOwnerCodeFile(gv::localdb::filePath(u"OwnerCD.fdb"), owners);
}

gv::ui::Grid& pickerGrid() {
    static gv::ui::Grid* grid = [] {
        auto* g = new gv::ui::Grid;
        const QStringList keys = {"OwnerCD-CD",      "OwnerCD-Name",  "所有者住所",
                                  "OwnerCD-KankuCD", "OwnerCD-ID",    "OwnerCD-Furi",
                                  "OwnerCD-Jusho",   "OwnerCD-Chome", "OwnerCD-Banchi"};
        g->setCols(int(keys.size()));
        g->setFixedCols(0);
        for (int col = 0; col < keys.size(); ++col) {
            g->setColKey(col, keys[col]);
        }
        // The picker's number columns, which its sort compares as numbers.
        for (const char* key : {"OwnerCD-CD", "OwnerCD-KankuCD", "OwnerCD-ID", "OwnerCD-Chome"}) {
            g->setColDataType(g->ColIndex(QString::fromLatin1(key)), gv::ColType::Long);
        }
        return g;
    }();
    return *grid;
}

void ThroughTheClass(benchmark::State& state) {
    garavio::vehicle::CVehiOwnerCD owners;
    owners.setGridOwnerCD(&pickerGrid());
    for (auto _ : state) {
        if (!owners.SetGridOwnerCD(kSearch)) {
            state.SkipWithError("the search found nothing");
            return;
        }
    }
    state.counters["listed"] = kListed;
}

void BareSqlite(benchmark::State& state) {
    gv::suite::FieldCipher cipher;
    cipher.SetKey(gv::schema::ownerCodeFileKeys().cipherKey);
    const QByteArray path = gv::localdb::filePath(u"OwnerCD.fdb").toUtf8();
    const QByteArray sql =
        QStringLiteral(
            "SELECT Field01,Field02,Field05,Field06,Field08,Field09,Field10,Field11,Field13 FROM TABLE01 "
            "WHERE Field05 LIKE '%%1%'")
            .arg(kSearch)
            .toUtf8();
    auto text = [](sqlite3_stmt* stmt, int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    };
    // Columns in the select list and the selector each is deciphered with; 2 (the name) is plain.
    const std::pair<int, int> deciphered[] = {{8, 1}, {6, 1}, {4, 0}, {5, 1}, {7, 1}, {3, 0}, {0, 0}, {1, 0}};
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(text(stmt, 2));
            for (const auto& [col, selector] : deciphered) {
                benchmark::DoNotOptimize(cipher.Decipher(text(stmt, col), selector, 1));
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        if (rows != kListed) {
            state.SkipWithError("the query did not list every leasing company");
            return;
        }
    }
    state.counters["listed"] = kListed;
}

BENCHMARK(ThroughTheClass)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A root of its own: the benchmark writes its owner file there.
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    makeFile();
    return gv::bench::runWithRatio(argc, argv, 5, "ThroughTheClass", "BareSqlite",
                                   "SetGridOwnerCD / bare SQLite", 3.00);
}
