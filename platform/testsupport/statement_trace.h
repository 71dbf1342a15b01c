// What a path through the suite's layers sends to SQLite, recorded and replayed on the bare C
// API: the benchmarks compare a library or form with the same statements run bare. The trace
// sits on every connection opened while it is installed; the data layer's own look-ups of the
// schema (for its translation) are left out, since the bare path knows its statements already.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/sqlite_functions.h"

namespace gv::bench {

struct TracedStatement {
    std::string file;  // the database file of the statement's connection
    std::string sql;   // with its parameters filled in
};

class StatementTrace {
  public:
    // Every connection opened from now on carries the trace, recording while recording is on.
    static void install() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen)); }
    static void uninstall() { sqlite3_reset_auto_extension(); }
    static void setRecording(bool on) { recording() = on; }
    static const std::vector<TracedStatement>& statements() { return recorded(); }

  private:
    static bool& recording() {
        static bool on = false;
        return on;
    }
    static std::vector<TracedStatement>& recorded() {
        static std::vector<TracedStatement> statements;
        return statements;
    }
    static bool layerOwn(const std::string& sql) {
        for (const char* mark : {"PRAGMA", "pragma_", "sqlite_master", "sqlite_schema"}) {
            if (sql.find(mark) != std::string::npos) {
                return true;
            }
        }
        return sql.rfind("--", 0) == 0;  // a trigger's body
    }
    static int onStatement(unsigned, void*, void* statement, void*) {
        if (!recording()) {
            return 0;
        }
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        char* expanded = sqlite3_expanded_sql(stmt);
        if (expanded != nullptr) {
            std::string sql(expanded);
            sqlite3_free(expanded);
            if (!layerOwn(sql)) {
                const char* file = sqlite3_db_filename(sqlite3_db_handle(stmt), "main");
                recorded().push_back({file != nullptr ? file : "", sql});
            }
        }
        return 0;
    }
    static int onOpen(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
        return SQLITE_OK;
    }
};

// How a replay prepares its statements: each one anew at every run (what a path that keeps no
// prepared statements pays), or each once before the runs and only stepped, read and reset in
// them (SQLite's own cost of the rows: the floor a path's load is held against).
enum class Preparation { EveryRun, Once };

// Runs the statements in order, each on a bare connection of its file (with the suite's
// collations and functions of the dialect the file speaks), reading every field of every row.
inline void replayStatements(benchmark::State& state, const std::vector<TracedStatement>& statements,
                             const std::function<db::sql::Dialect(const std::string& file)>& dialectOf,
                             Preparation preparation = Preparation::EveryRun) {
    std::map<std::string, sqlite3*> files;
    struct Step {
        sqlite3* db;
        const std::string* sql;
        sqlite3_stmt* prepared;
    };
    std::vector<Step> script;
    const auto prepare = [&state](sqlite3* db, const std::string& sql) -> sqlite3_stmt* {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return nullptr;
        }
        return stmt;
    };
    const auto readEveryRow = [](sqlite3_stmt* stmt) {
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            }
        }
    };
    bool ready = true;
    for (const TracedStatement& s : statements) {
        sqlite3*& db = files[s.file];
        if (db == nullptr) {
            sqlite3_open_v2(s.file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            db::registerSqlFunctions(db, dialectOf(s.file));
        }
        sqlite3_stmt* prepared = nullptr;
        if (preparation == Preparation::Once && ready) {
            prepared = prepare(db, s.sql);
            ready = prepared != nullptr;
        }
        script.push_back({db, &s.sql, prepared});
    }
    for (auto _ : state) {
        if (!ready) {
            break;
        }
        for (const Step& step : script) {
            if (step.prepared != nullptr) {
                readEveryRow(step.prepared);
                sqlite3_reset(step.prepared);
                continue;
            }
            sqlite3_stmt* stmt = prepare(step.db, *step.sql);
            if (stmt == nullptr) {
                ready = false;
                break;
            }
            readEveryRow(stmt);
            sqlite3_finalize(stmt);
        }
    }
    state.counters["statements"] = double(script.size());
    for (const Step& step : script) {
        sqlite3_finalize(step.prepared);
    }
    for (auto& [file, db] : files) {
        sqlite3_close(db);
    }
}

}  // namespace gv::bench
