// What a path through the suite's layers sends to a database server, recorded: the server's
// benchmarks replay it on bare libpq, the plan tests ask the server how it runs it. The trace sees
// every session's statements while recording is on, in the server's own SQL with the parameters'
// texts and types as they were sent.
#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/db/server_session.h"

namespace gv::bench {

struct ServerStatement {
    QByteArray sql;
    QList<std::optional<QByteArray>> parameters;
    QList<unsigned int> types;
    bool asWritten = false;  // run without parameters, as written (transactions, settings)
};

class ServerStatementTrace {
  public:
    static void install() {
        db::ServerSession::setTrace([](const QString& sql, const QList<std::optional<QByteArray>>& parameters,
                                       const QList<unsigned int>& types) {
            if (recording()) {
                const std::lock_guard lock(recordedMutex());
                recorded().push_back(
                    {sql.toUtf8(), parameters, types, parameters.isEmpty() && types.isEmpty()});
            }
        });
    }
    static void uninstall() { db::ServerSession::setTrace({}); }
    static void setRecording(bool on) { recording() = on; }
    // A copy: a list's count may still be recording on another thread.
    static std::vector<ServerStatement> statements() {
        const std::lock_guard lock(recordedMutex());
        return recorded();
    }
    static void clear() {
        const std::lock_guard lock(recordedMutex());
        recorded().clear();
    }

  private:
    static std::atomic<bool>& recording() {
        static std::atomic<bool> on = false;
        return on;
    }
    static std::vector<ServerStatement>& recorded() {
        static std::vector<ServerStatement> statements;
        return statements;
    }
    // A list counts its rows on a thread of its own while the window's thread reads.
    static std::mutex& recordedMutex() {
        static std::mutex mutex;
        return mutex;
    }
};

}  // namespace gv::bench
