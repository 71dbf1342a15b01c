// What a path through the suite's layers sends to a database server, recorded: the server's
// benchmarks replay it on bare libpq, the plan tests ask the server how it runs it. The trace sees
// every session's statements while recording is on, in the server's own SQL with the parameters'
// texts and types as they were sent.
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <vector>

#include "platform/db/server_session.h"
#include "platform/testsupport/recorded_list.h"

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
            if (Recorded::recording()) {
                Recorded::add({sql.toUtf8(), parameters, types, parameters.isEmpty() && types.isEmpty()});
            }
        });
    }
    static void uninstall() { db::ServerSession::setTrace({}); }
    static void setRecording(bool on) { Recorded::setRecording(on); }
    static std::vector<ServerStatement> statements() { return Recorded::copy(); }
    static void clear() { Recorded::clear(); }

  private:
    using Recorded = RecordedList<ServerStatement>;
};

}  // namespace gv::bench
