// What a path through the suite's layers sends to SQLite, recorded: the benchmarks replay it on
// the bare C API, the plan tests ask SQLite how it runs it. The trace sits on every connection
// opened while it is installed; the data layer's own look-ups of the schema (for its translation)
// are left out, since the bare path knows its statements already.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/testsupport/recorded_list.h"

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
    static void setRecording(bool on) { Recorded::setRecording(on); }
    static std::vector<TracedStatement> statements() { return Recorded::copy(); }
    static void clear() { Recorded::clear(); }

  private:
    using Recorded = RecordedList<TracedStatement>;

    static bool layerOwn(const std::string& sql) {
        for (const char* mark : {"PRAGMA", "pragma_", "sqlite_master", "sqlite_schema"}) {
            if (sql.find(mark) != std::string::npos) {
                return true;
            }
        }
        return sql.rfind("--", 0) == 0;  // a trigger's body
    }
    static int onStatement(unsigned, void*, void* statement, void*) {
        if (!Recorded::recording()) {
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
                Recorded::add({file != nullptr ? file : "", sql, shape != nullptr ? shape : sql});
            }
        }
        return 0;
    }
    static int onOpen(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
        return SQLITE_OK;
    }
};

}  // namespace gv::bench
