// What a path through the suite's layers sends to SQLite, recorded and replayed on the bare C
// API: the benchmarks compare a library or form with the same statements run bare. The trace
// sits on every connection opened while it is installed; the data layer's own look-ups of the
// schema (for its translation) are left out, since the bare path knows its statements already.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/sqlite_functions.h"
#include "platform/testsupport/traced_values.h"

namespace gv::bench {

struct TracedStatement {
    std::string file;   // the database file of the statement's connection
    std::string sql;    // with its parameters filled in
    std::string shape;  // as it was prepared, with its parameter markers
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
                const char* shape = sqlite3_sql(stmt);
                recorded().push_back({file != nullptr ? file : "", sql, shape != nullptr ? shape : sql});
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
// prepared statements pays); each once before the runs and only stepped, read and reset in
// them (SQLite's own cost of the rows: the floor a path's load is held against); or each
// statement shape once in a run, at its first use, with every statement's values bound to it,
// as bare code writing many rows of one shape does (the floor of a path that writes, whose
// schema changes within a run keep its statements from being prepared before it).
enum class Preparation { EveryRun, Once, OncePerShape };

// Runs the statements in order, each on a bare connection of its file (with the suite's
// collations and functions of the dialect the file speaks), reading every field of every row;
// `betweenRuns`, untimed, after each run.
inline void replayStatements(benchmark::State& state, const std::vector<TracedStatement>& statements,
                             const std::function<db::sql::Dialect(const std::string& file)>& dialectOf,
                             Preparation preparation = Preparation::EveryRun,
                             const std::function<void()>& betweenRuns = {}) {
    std::map<std::string, sqlite3*> files;
    struct Step {
        sqlite3* db;
        const std::string* sql;
        sqlite3_stmt* prepared;
        std::size_t shape;                // OncePerShape: the shape's place in a run's statements
        std::vector<TracedValue> values;  // OncePerShape: bound to the shape
    };
    std::vector<Step> script;
    std::map<std::pair<sqlite3*, std::string>, std::size_t> shapes;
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
        Step step{db, &s.sql, nullptr, 0, {}};
        if (preparation == Preparation::Once && ready) {
            step.prepared = prepare(db, s.sql);
            ready = step.prepared != nullptr;
        } else if (preparation == Preparation::OncePerShape && ready) {
            std::optional<std::vector<TracedValue>> values = tracedValues(s.shape, s.sql);
            if (!values) {
                state.SkipWithError(("the values of a statement could not be read back: " + s.sql).c_str());
                ready = false;
            } else {
                step.values = std::move(*values);
                step.shape = shapes.try_emplace({db, s.shape}, shapes.size()).first->second;
            }
        }
        script.push_back(std::move(step));
    }
    std::vector<std::pair<sqlite3*, const std::string*>> shapeTexts(shapes.size());
    for (const auto& [key, place] : shapes) {
        shapeTexts[place] = {key.first, &key.second};
    }
    std::vector<sqlite3_stmt*> shapeStatements(shapes.size(), nullptr);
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
            if (preparation == Preparation::OncePerShape) {
                sqlite3_stmt*& stmt = shapeStatements[step.shape];
                if (stmt == nullptr) {
                    stmt = prepare(shapeTexts[step.shape].first, *shapeTexts[step.shape].second);
                    if (stmt == nullptr) {
                        ready = false;
                        break;
                    }
                }
                bindTracedValues(stmt, step.values);
                readEveryRow(stmt);
                sqlite3_reset(stmt);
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
        for (sqlite3_stmt*& stmt : shapeStatements) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        if (betweenRuns) {
            state.PauseTiming();
            betweenRuns();
            state.ResumeTiming();
        }
    }
    state.counters["statements"] = double(script.size());
    if (preparation == Preparation::OncePerShape) {
        state.counters["shapes"] = double(shapes.size());
    }
    for (const Step& step : script) {
        sqlite3_finalize(step.prepared);
    }
    for (auto& [file, db] : files) {
        sqlite3_close(db);
    }
}

}  // namespace gv::bench
