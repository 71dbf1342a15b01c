// Statement shapes: a statement whose literals change on every run (as the editors write
// their saves) against the same statement with bound parameters, and the connection's
// memory after many distinct texts of one shape.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <malloc.h>

namespace {

constexpr int kRows = 1000;

gv::db::Connection& shapeFixture() {
    static gv::db::Connection* db = [] {
        auto* connection = new gv::db::Connection;
        connection->open(QString(), gv::db::Connection::Options{false, true});
        connection->executeNative(
            QStringLiteral(
                "CREATE TABLE T (K INT PRIMARY KEY, Name NVARCHAR(40) COLLATE NOCASE, Amount MONEY, "
                "D DATETIME);"
                "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
                "INSERT INTO T SELECT n, 'name' || n, n * 10, '2020-01-01 00:00:00' FROM seq;")
                .arg(kRows));
        return connection;
    }();
    return *db;
}

// One save's worth of statements: an UPDATE and a look-up, with the values in the text.
void ShapeWithNewLiterals(benchmark::State& state) {
    gv::db::Connection& db = shapeFixture();
    db.beginTrans();
    int i = 0;
    for (auto _ : state) {
        const int key = i % kRows + 1;
        db.execute(QStringLiteral("UPDATE T SET Name = N'名前%1', Amount = %2, D = '2024/%3/%4' WHERE K = %5")
                       .arg(i)
                       .arg(i * 0.25)
                       .arg(i % 12 + 1)
                       .arg(i % 28 + 1)
                       .arg(key));
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT Name, Amount, D FROM T WHERE K = %1").arg(key), db);
        benchmark::DoNotOptimize(rs.value(0));
        ++i;
    }
    db.rollbackTrans();
    state.counters["translations"] = double(db.translationCount());
}

// The same statements with their values bound as parameters.
void ParameterisedStatement(benchmark::State& state) {
    gv::db::Connection& db = shapeFixture();
    db.beginTrans();
    int i = 0;
    for (auto _ : state) {
        const int key = i % kRows + 1;
        db.execute(u"UPDATE T SET Name = ?, Amount = ?, D = ? WHERE K = ?",
                   {QStringLiteral("名前%1").arg(i), i * 0.25,
                    QStringLiteral("2024/%1/%2").arg(i % 12 + 1).arg(i % 28 + 1), key});
        gv::db::Recordset rs;
        rs.open(u"SELECT Name, Amount, D FROM T WHERE K = ?", db, {key});
        benchmark::DoNotOptimize(rs.value(0));
        ++i;
    }
    db.rollbackTrans();
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The heap a connection holds after 100 and after 20,000 distinct texts of one shape: saves
// of a 100-row table, each text with its own values, so the table itself does not grow. The
// argument 1 shares shapes; 0 translates every text whole (the caches' bound alone holds it).
void MemoryAfterDistinctTexts(benchmark::State& state) {
    double growth = 0;
    for (auto _ : state) {
        gv::db::Connection db;
        db.open(QString(),
                gv::db::Connection::Options{false, true, gv::db::sql::Dialect::TSql, state.range(0) != 0});
        db.executeNative(
            u"CREATE TABLE T (K INT PRIMARY KEY, Name NVARCHAR(40), Amount MONEY);"
            u"WITH RECURSIVE seq(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM seq WHERE n < 99) "
            u"INSERT INTO T SELECT n, 'name', 0 FROM seq;");
        auto run = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                db.execute(QStringLiteral("UPDATE T SET Name = 'n%1', Amount = %2 WHERE K = %3")
                               .arg(i)
                               .arg(i * 1.5)
                               .arg(i % 100));
            }
        };
        run(0, 100);
        malloc_trim(0);
        const size_t after100 = heapInUse();
        run(100, 20000);
        malloc_trim(0);
        const size_t after20000 = heapInUse();
        growth = (double(after20000) - double(after100)) / 1024.0;
        state.counters["translations"] = double(db.translationCount());
    }
    state.counters["growth_kb"] = growth;
}

}  // namespace

BENCHMARK(ShapeWithNewLiterals)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParameterisedStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemoryAfterDistinctTexts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
