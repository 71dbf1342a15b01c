#pragma once

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"

#include <QStringList>

namespace gv::schema::testing {

using db::testing::kTargets;
using db::testing::TargetCaseName;

// The template of server databases holding every suite table, without rows.
const db::testing::TestServerTemplate& suiteTablesTemplate();

// A suite database of the given tables (all when empty) on one target, for tests that must
// answer alike on both (db::testing::TestTarget with the suite's tables).
class TargetDatabase {
  public:
    explicit TargetDatabase(db::sql::Target target, const QStringList& tables = {});

    db::Connection& db() { return target_.db(); }
    db::sql::Target target() const { return target_.target(); }
    bool isServer() const { return target_.isServer(); }
    void openAnother(db::Connection& connection) const { target_.openAnother(connection); }

  private:
    db::testing::TestTarget target_;
};

}  // namespace gv::schema::testing
