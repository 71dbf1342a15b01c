// What the suite's text rules cost: 10,000 rows sorted and searched by their Japanese names
// and by ASCII codes, under the suite's collations (GV_ORDER for ORDER BY, NOCASE for
// equality) and under SQLite's byte order, on one connection. The report ends with the ratio
// of the Japanese sort to the byte-order sort. Run it from an optimised build (docs/development.md).
#include "platform/db/connection.h"
#include "platform/db/sqlite_functions.h"
#include "platform/testsupport/benchmark_ratio.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 10000;

// The benchmark's database file, shared by the layer and the bare API.
const QString& databasePath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("names.db"));
    return path;
}

gv::db::Connection& fixture() {
    static gv::db::Connection* db = [] {
        auto* connection = new gv::db::Connection;
        connection->open(databasePath(), gv::db::Connection::Options{false, true});
        connection->executeNative(
            u"CREATE TABLE TName ([Name] NVARCHAR(40) COLLATE NOCASE, [Code] NVARCHAR(12) COLLATE NOCASE)");
        // Names of katakana in full and half width, as typed at the counter.
        const QString full = QStringLiteral(
            "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
            "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポァィゥェォャュョッー");
        const QString half = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝｰ");
        QRandomGenerator random(7);
        connection->beginTrans();
        for (int i = 0; i < kRows; ++i) {
            const QString& letters = i % 4 == 0 ? half : full;
            QString name;
            for (int n = 3 + int(random.bounded(6)); n > 0; --n) {
                name += letters[random.bounded(int(letters.size()))];
            }
            const QString code = QStringLiteral("PC-%1%2")
                                     .arg(QChar(u'A' + random.bounded(26)))
                                     .arg(random.bounded(100000), 5, 10, QLatin1Char('0'));
            connection->execute(u"INSERT INTO TName VALUES (?, ?)", {name, i % 2 ? code.toLower() : code});
        }
        connection->commitTrans();
        return connection;
    }();
    return *db;
}

// Runs a native statement to its end on the fixture's file, each iteration, through a bare
// connection that carries the suite's collations.
void runNative(benchmark::State& state, const char* sql) {
    fixture();
    sqlite3* handle = nullptr;
    sqlite3_open_v2(databasePath().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    gv::db::registerSqlFunctions(handle, gv::db::sql::Dialect::TSql);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    state.counters["rows"] = kRows;
}

void SortJapaneseNames(benchmark::State& state) {
    runNative(state, "SELECT [Name] FROM TName ORDER BY [Name] COLLATE GV_ORDER");
}
void SortJapaneseNamesByBytes(benchmark::State& state) {
    runNative(state, "SELECT [Name] FROM TName ORDER BY [Name] COLLATE BINARY");
}
void SortAsciiCodes(benchmark::State& state) {
    runNative(state, "SELECT [Code] FROM TName ORDER BY [Code] COLLATE GV_ORDER");
}
void SortAsciiCodesByBytes(benchmark::State& state) {
    runNative(state, "SELECT [Code] FROM TName ORDER BY [Code] COLLATE BINARY");
}
void GroupJapaneseNames(benchmark::State& state) {
    runNative(state, "SELECT [Name], COUNT(*) FROM TName GROUP BY [Name]");
}
void GroupJapaneseNamesByBytes(benchmark::State& state) {
    runNative(state, "SELECT [Name], COUNT(*) FROM TName GROUP BY [Name] COLLATE BINARY");
}
void LikeJapaneseNames(benchmark::State& state) {
    runNative(state, "SELECT [Name] FROM TName WHERE [Name] LIKE '%カー%'");
}
void EqualAsciiCodes(benchmark::State& state) {
    runNative(state, "SELECT [Code] FROM TName WHERE [Code] = 'pc-a01234'");
}
void EqualAsciiCodesByBytes(benchmark::State& state) {
    runNative(state, "SELECT [Code] FROM TName WHERE [Code] = 'pc-a01234' COLLATE BINARY");
}

BENCHMARK(SortJapaneseNames)->Unit(benchmark::kMillisecond);
BENCHMARK(SortJapaneseNamesByBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(SortAsciiCodes)->Unit(benchmark::kMillisecond);
BENCHMARK(SortAsciiCodesByBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupJapaneseNames)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupJapaneseNamesByBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(LikeJapaneseNames)->Unit(benchmark::kMillisecond);
BENCHMARK(EqualAsciiCodes)->Unit(benchmark::kMillisecond);
BENCHMARK(EqualAsciiCodesByBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return gv::bench::runWithRatio(argc, argv, 3, "SortJapaneseNames", "SortJapaneseNamesByBytes",
                                   "Japanese order / byte order, 10,000 names", 10.0);
}
