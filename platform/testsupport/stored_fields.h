#pragma once

// How a benchmark's floor reads a row as bare code at its best would: every field once, in the
// type SQLite stores it in, nothing copied out.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace gv::bench {

inline void readFieldsInStoredTypes(sqlite3_stmt* stmt, int columns) {
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(stmt, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
                break;
            default:
                break;
        }
    }
}

}  // namespace gv::bench
