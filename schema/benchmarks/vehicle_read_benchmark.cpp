// Reading 1,000 rows of the vehicle table (every field of every row) through the data
// layer (statement translation, recordset, field access by name) and through the bare
// SQLite C API, in one run; the report ends with their ratio. Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target gv_vehicle_read_benchmark
//   build-release/schema/gv_vehicle_read_benchmark
#include "platform/db/benchmarks/bare_read.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/suite_schema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 1000;
const QString kQuery = QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-DlDate] = 0 ORDER BY [TVehi-No]");

// The benchmark's database file, shared by the layer and the bare API.
const QString& databasePath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("read.db"));
    return path;
}

// A vehicle table of 1,000 rows with every column filled.
gv::db::Connection& fixture() {
    static gv::db::Connection* db = [] {
        auto* connection = new gv::db::Connection;
        connection->open(databasePath(), gv::db::Connection::Options{false, true});
        gv::schema::createSuiteTables(*connection, {QStringLiteral("TVehiInfo")});
        const gv::db::CatalogueTable* table = connection->catalogue().table(u"TVehiInfo");
        QStringList names, values;
        for (const gv::db::CatalogueColumn& column : table->columns) {
            names << gv::db::sql::sqliteName(column.name);
            if (gv::db::isTextType(column.type.type)) {
                values << QStringLiteral("'テキスト' || (n % 97)");
            } else if (gv::db::isDateType(column.type.type)) {
                values << QStringLiteral("datetime('2020-01-01', '+' || n || ' days')");
            } else if (column.name == QLatin1String("TVehi-DlDate")) {
                values << QStringLiteral("0");
            } else {
                values << QStringLiteral("n");
            }
        }
        connection->executeNative(
            QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                           "WHERE n < %1) INSERT INTO TVehiInfo (%2) SELECT %3 FROM seq")
                .arg(kRows)
                .arg(names.join(u','), values.join(u',')));
        return connection;
    }();
    return *db;
}

void ThroughTheLayer(benchmark::State& state) {
    gv::db::Connection& db = fixture();
    gv::db::Recordset probe;
    probe.open(kQuery, db);
    QStringList names;
    for (int i = 0; i < probe.fieldCount(); ++i) {
        names << probe.column(i).name;
    }
    const long translationsBefore = db.translationCount();
    for (auto _ : state) {
        gv::db::Recordset rs;
        rs.open(kQuery, db);
        for (; !rs.eof(); rs.moveNext()) {
            for (const QString& name : names) {
                benchmark::DoNotOptimize(rs.value(name));
            }
        }
    }
    state.counters["rows"] = kRows;
    state.counters["translations"] = double(db.translationCount() - translationsBefore);
}

void BareSqlite(benchmark::State& state) {
    fixture();
    // The same query in SQLite's own words, prepared once: the bare API at its best.
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    static const char sql[] = "SELECT * FROM TVehiInfo WHERE \"TVehi-DlDate\" = 0 ORDER BY \"TVehi-No\"";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (auto _ : state) {
        gv::bench::readEveryRow(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.counters["rows"] = kRows;
}

BENCHMARK(ThroughTheLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return gv::bench::runWithRatios(
        argc, argv, 5, {{"ThroughTheLayer", "BareSqlite", "layer / bare SQLite, 1,000 vehicle rows", 1.30}});
}
