// What a path through the suite's layers sends to SQLite (statement_recording.h), replayed on the
// bare C API: the benchmarks compare a library or form with the same statements run bare.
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
#include "platform/testsupport/statement_recording.h"
#include "platform/testsupport/stored_fields.h"
#include "platform/testsupport/traced_values.h"

namespace gv::bench {

// How a replay prepares its statements: each one anew at every run (what a path that keeps no
// prepared statements pays); each once before the runs and only stepped, read and reset in
// them; or each statement shape once in a run, at its first use, with every statement's values
// bound to it, as bare code writing many rows of one shape does. Those three read every field as
// text, and a load's statements run each as its own read.
// The floors a path is held against do what bare code doing the same work at its best would:
// `OnceInOneRead`, a load's floor, prepares each statement once before the runs and steps them
// all in one read transaction; `ShapesKept`, a save's floor, prepares each shape once, at its
// first use, and keeps it prepared for every later run, its values bound. Both read every field
// in the type it is stored in.
enum class Preparation { EveryRun, Once, OncePerShape, OnceInOneRead, ShapesKept };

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
    const bool storedTypes =
        preparation == Preparation::OnceInOneRead || preparation == Preparation::ShapesKept;
    const auto readEveryRow = [storedTypes](sqlite3_stmt* stmt) {
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (storedTypes) {
                gv::bench::readFieldsInStoredTypes(stmt, columns);
                continue;
            }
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
        const bool once = preparation == Preparation::Once || preparation == Preparation::OnceInOneRead;
        const bool perShape =
            preparation == Preparation::OncePerShape || preparation == Preparation::ShapesKept;
        if (once && ready) {
            step.prepared = prepare(db, s.sql);
            ready = step.prepared != nullptr;
        } else if (perShape && ready) {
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
    // One read: a transaction on each file around the run, unless the path opens its own.
    std::vector<std::pair<sqlite3_stmt*, sqlite3_stmt*>> reads;
    if (preparation == Preparation::OnceInOneRead && ready) {
        bool ownTransaction = false;
        for (const TracedStatement& s : statements) {
            ownTransaction =
                ownTransaction || s.sql.rfind("BEGIN", 0) == 0 || s.sql.rfind("SAVEPOINT", 0) == 0;
        }
        for (auto& [file, db] : files) {
            if (!ownTransaction) {
                reads.emplace_back(prepare(db, "BEGIN"), prepare(db, "COMMIT"));
            }
        }
    }
    const bool keepShapes = preparation == Preparation::ShapesKept;
    const bool perShapeRun = preparation == Preparation::OncePerShape || keepShapes;
    for (auto _ : state) {
        if (!ready) {
            break;
        }
        for (const auto& [begin, commit] : reads) {
            sqlite3_step(begin);
            sqlite3_reset(begin);
        }
        for (const Step& step : script) {
            if (step.prepared != nullptr) {
                readEveryRow(step.prepared);
                sqlite3_reset(step.prepared);
                continue;
            }
            if (perShapeRun) {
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
        for (const auto& [begin, commit] : reads) {
            sqlite3_step(commit);
            sqlite3_reset(commit);
        }
        for (sqlite3_stmt*& stmt : shapeStatements) {
            if (!keepShapes) {
                sqlite3_finalize(stmt);
                stmt = nullptr;
            }
        }
        if (betweenRuns) {
            state.PauseTiming();
            betweenRuns();
            state.ResumeTiming();
        }
    }
    state.counters["statements"] = double(script.size());
    if (perShapeRun) {
        state.counters["shapes"] = double(shapes.size());
    }
    for (sqlite3_stmt* stmt : shapeStatements) {
        sqlite3_finalize(stmt);
    }
    for (const auto& [begin, commit] : reads) {
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
    }
    for (const Step& step : script) {
        sqlite3_finalize(step.prepared);
    }
    for (auto& [file, db] : files) {
        sqlite3_close(db);
    }
}

}  // namespace gv::bench
