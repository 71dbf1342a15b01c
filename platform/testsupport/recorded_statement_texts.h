// The texts of the statements recorded so far on either database, for a test that asks what a
// path sent whichever database it ran on.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/testsupport/server_statement_recording.h"
#include "platform/testsupport/statement_recording.h"

namespace gv::bench {

inline QStringList recordedStatementTexts(bool onServer) {
    QStringList texts;
    if (onServer) {
        for (const ServerStatement& statement : ServerStatementTrace::statements()) {
            texts << QString::fromUtf8(statement.sql);
        }
    } else {
        for (const TracedStatement& statement : StatementTrace::statements()) {
            texts << QString::fromStdString(statement.sql);
        }
    }
    return texts;
}

}  // namespace gv::bench
