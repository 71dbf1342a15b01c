// What a path through the suite's layers sends to a database server (server_statement_recording.h),
// replayed on bare libpq: the server's benchmarks compare a library or form with the same
// statements run through bare prepared statements.
#pragma once

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/db/server_session.h"
#include "platform/testsupport/server_statement_recording.h"

namespace gv::bench {

// Runs the statements in order on one bare connection, each with parameters prepared once
// before the timing (libpq at its best), reading every field of every row as a text.
inline void replayOnServer(benchmark::State& state, const QString& connectionText,
                           const std::vector<ServerStatement>& statements) {
    PGconn* conn = PQconnectdb(connectionText.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(conn));
        PQfinish(conn);
        return;
    }
    struct Step {
        const ServerStatement* statement;
        std::string name;  // empty: run as written
        std::vector<const char*> values;
    };
    std::vector<Step> script;
    QHash<QByteArray, std::string> prepared;
    for (const ServerStatement& s : statements) {
        // A second session's start under another's snapshot (a list's reads beside its load): the
        // snapshot it names ended with the recording, and one connection reads in its own.
        if (s.asWritten && s.sql.contains("SET TRANSACTION SNAPSHOT")) {
            continue;
        }
        Step step{&s, {}, {}};
        if (!s.asWritten) {
            QByteArray key = s.sql;
            for (const unsigned int type : s.types) {
                key += '\x1f' + QByteArray::number(type);
            }
            auto it = prepared.find(key);
            if (it == prepared.end()) {
                const std::string name = "bare" + std::to_string(prepared.size());
                std::vector<Oid> oids(s.types.begin(), s.types.end());
                oids.resize(size_t(s.parameters.size()), 0);
                PQclear(PQprepare(conn, name.c_str(), s.sql.constData(), int(oids.size()), oids.data()));
                it = prepared.insert(key, name);
            }
            step.name = it.value();
            for (const std::optional<QByteArray>& value : s.parameters) {
                step.values.push_back(value ? value->constData() : nullptr);
            }
        }
        script.push_back(std::move(step));
    }
    for (auto _ : state) {
        for (const Step& step : script) {
            PGresult* result = step.name.empty()
                                   ? PQexec(conn, step.statement->sql.constData())
                                   : PQexecPrepared(conn, step.name.c_str(), int(step.values.size()),
                                                    step.values.data(), nullptr, nullptr, 0);
            const ExecStatusType status = PQresultStatus(result);
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
                state.SkipWithError(PQresultErrorMessage(result));
                PQclear(result);
                PQfinish(conn);
                return;
            }
            const int rows = PQntuples(result);
            const int columns = PQnfields(result);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    benchmark::DoNotOptimize(
                        QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
                }
            }
            PQclear(result);
        }
    }
    state.counters["statements"] = double(script.size());
    PQfinish(conn);
}

}  // namespace gv::bench
