/*
 * Watches a connection through its statement probe, recording each text and throwing at a chosen
 * count.
 */
#include "platform/db/testing/statement_faults.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

namespace gv::db::testing {

StatementFaults::StatementFaults(Connection& connection) : connection_(connection) {
    connection_.setStatementProbe([this](const QString& text, const Parameters&) {
        texts_.append(text);
        // The text is already appended, so the size is this statement's number: after failAt(2)
        // the second throws and the third passes.
        if (failAt_ > 0 && long(texts_.size()) == failAt_) {
            failed_ = true;
            // What SQLite reports when the disk refuses a write or a read.
            throw DbError(QStringLiteral("disk I/O error"), text);
        }
    });
}

StatementFaults::~StatementFaults() {
    // The probe holds this object's address, so it must go first.
    connection_.setStatementProbe({});
}

void StatementFaults::failAt(long n) {
    failAt_ = n;
    failed_ = false;
    texts_.clear();
}

}  // namespace gv::db::testing
