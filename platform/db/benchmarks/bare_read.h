#pragma once

// The bare SQLite C API at its best, for the benchmarks to measure the data layer against:
// every row of a prepared statement stepped through, every field read in its stored type,
// texts made into QStrings as the layer hands them over.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

namespace gv::bench {

inline void readEveryRow(sqlite3_stmt* stmt) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int count = sqlite3_column_count(stmt);
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, i));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
                    break;
                default:
                    break;
            }
        }
    }
    sqlite3_reset(stmt);
}

}  // namespace gv::bench
