// Reading 1,000 rows of the vehicle table (every field of every row) through the data layer on
// a database server (statement translation, recordset, field access by name) and through bare
// libpq (the same query prepared once, every field made a QString), in one run; the report ends
// with their ratio. The server is the one GARAVIO_TEST_PG names; scripts/test-server.sh starts a
// throw-away one. Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target gv_server_vehicle_read_benchmark
//   (. scripts/test-server.sh && gv_start_test_server &&
//   build-release/schema/gv_server_vehicle_read_benchmark)
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/testing/test_server.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/suite_schema.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000;
const QString kQuery = QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-DlDate] = 0 ORDER BY [TVehi-No]");

std::unique_ptr<gv::db::testing::TestServerDatabase> gDatabase;

// A vehicle table of 1,000 rows with every column filled.
gv::db::Connection& fixture() {
    static gv::db::Connection* db = [] {
        auto* connection = new gv::db::Connection;
        connection->openServer(gDatabase->connectionText(), {});
        gv::schema::createSuiteTables(*connection, {QStringLiteral("TVehiInfo")});
        const gv::db::CatalogueTable* table = connection->catalogue().table(u"TVehiInfo");
        QStringList names, values;
        for (const gv::db::CatalogueColumn& column : table->columns) {
            names << gv::db::sql::serverName(column.name);
            if (gv::db::isTextType(column.type.type)) {
                values << QStringLiteral("left('テキスト' || (n % 97), %1)").arg(column.type.definedSize);
            } else if (gv::db::isDateType(column.type.type)) {
                values << QStringLiteral("TIMESTAMP '2020-01-01' + n * INTERVAL '1 day'");
            } else if (column.name == QLatin1String("TVehi-DlDate")) {
                values << QStringLiteral("0");
            } else {
                values << QStringLiteral("n");
            }
        }
        connection->executeNative(
            QStringLiteral("INSERT INTO tvehiinfo (%1) SELECT %2 FROM generate_series(1, %3) AS n")
                .arg(names.join(u','), values.join(u','))
                .arg(kRows));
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
}

void BareLibpq(benchmark::State& state) {
    fixture();
    PGconn* conn = PQconnectdb(gDatabase->connectionText().toUtf8().constData());
    PQclear(PQprepare(conn, "read",
                      "SELECT * FROM tvehiinfo WHERE \"tvehi-dldate\" = $1 ORDER BY \"tvehi-no\"", 1,
                      nullptr));
    const char* const zero[] = {"0"};
    for (auto _ : state) {
        PGresult* result = PQexecPrepared(conn, "read", 1, zero, nullptr, nullptr, 0);
        const int rows = PQntuples(result);
        const int columns = PQnfields(result);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (!PQgetisnull(result, r, c)) {
                    benchmark::DoNotOptimize(
                        QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
                }
            }
        }
        PQclear(result);
    }
    PQfinish(conn);
    state.counters["rows"] = kRows;
}

BENCHMARK(ThroughTheLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BareLibpq)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (gv::db::testing::testServerConnectionText().isEmpty()) {
        std::fprintf(stderr, "No database server: set GARAVIO_TEST_PG (scripts/test-server.sh starts one)\n");
        return 1;
    }
    gDatabase = std::make_unique<gv::db::testing::TestServerDatabase>();
    const int result = gv::bench::runWithRatios(
        argc, argv, 5, {{"ThroughTheLayer", "BareLibpq", "layer / bare libpq, 1,000 vehicle rows", 1.50}});
    gDatabase.reset();
    return result;
}
