// 100,000 rows of 100 columns read whole through the recordset (open, every field of every
// row by position) and through bare sqlite3_step on the same file.
#include "platform/db/benchmarks/bare_read.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Both benchmarks read one generated table, so their times differ by the reading path alone and
// not by the data. Whichever runs first builds the file through widePath(), before its timed loop;
// the other finds it ready. The recordset side opens its query anew in each iteration, while the
// bare side prepares once and steps the same statement again.
constexpr int kWideRows = 100000;
constexpr int kWideColumns = 100;

const QString& widePath() {
    // Declared before path, whose initialiser uses it; the directory and the file in it last until
    // the process exits.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("wide.db"));
        gv::db::Connection db;
        db.open(file, gv::db::Connection::Options{false, true});
        QStringList declarations, values;
        for (int c = 0; c < kWideColumns; ++c) {
            // The four kinds take turns, 25 columns of each. Row n = 1234 holds 1234 in C0, 618.0
            // in C1, '部品234' in C2 and 34 in C3.
            switch (c % 4) {
                case 0:
                    declarations << QStringLiteral("C%1 INT").arg(c);
                    values << QStringLiteral("n + %1").arg(c);
                    break;
                case 1:
                    declarations << QStringLiteral("C%1 FLOAT").arg(c);
                    values << QStringLiteral("n * 0.5 + %1").arg(c);
                    break;
                case 2:
                    declarations << QStringLiteral("C%1 NVARCHAR(20) COLLATE NOCASE").arg(c);
                    values << QStringLiteral("'部品' || (n % 1000)");
                    break;
                default:
                    declarations << QStringLiteral("C%1 SMALLINT").arg(c);
                    values << QStringLiteral("n % 100");
                    break;
            }
        }
        // The recursive query counts n from 1 to kWideRows, one inserted row for each n.
        db.executeNative(QStringLiteral("CREATE TABLE W (%1);"
                                        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                        "WHERE n < %2) INSERT INTO W SELECT %3 FROM seq;")
                             .arg(declarations.join(u','))
                             .arg(kWideRows)
                             .arg(values.join(u',')));
        return file;
    }();
    return path;
}

void WideRecordset(benchmark::State& state) {
    gv::db::Connection db;
    db.open(widePath(), gv::db::Connection::Options{true, false});
    for (auto _ : state) {
        gv::db::Recordset rs;
        rs.open(u"SELECT * FROM W", db);
        const int count = rs.fieldCount();
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < count; ++i) {
                benchmark::DoNotOptimize(rs.value(i));
            }
        }
    }
    state.counters["cells"] = double(kWideRows) * kWideColumns;
}

void WideBareStep(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(widePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM W", -1, &stmt, nullptr);
    for (auto _ : state) {
        // readEveryRow() resets the statement at its end, so the next iteration starts from the
        // first row again.
        gv::bench::readEveryRow(stmt);
    }
    // Finalized first, as sqlite3_close() refuses a connection that still has statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace

// The ratio in db_benchmark_main.cpp finds these two by name, so a renaming must be made there
// too.
BENCHMARK(WideRecordset)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(WideBareStep)->Unit(benchmark::kMillisecond)->Iterations(2);
