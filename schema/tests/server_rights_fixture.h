#pragma once

#include "platform/db/connection.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/db_access.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <memory>

namespace gv::schema::testing {

using namespace Qt::StringLiterals;

// A database of the test's own on the test server, owned by a role of its own, and a role for
// the workstations with no rights yet; all dropped at the end.
class ServerRights : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(12);
        owner = u"gv_owner_"_s + suffix;
        staff = u"gv_staff_"_s + suffix;
        database = u"gv_rights_"_s + suffix;
        admin().runNative(u"CREATE ROLE %1 LOGIN; CREATE ROLE %2 LOGIN"_s.arg(owner, staff));
        admin().runNative(u"CREATE DATABASE %1 OWNER %2"_s.arg(database, owner));
    }
    void TearDown() override {
        admin().runNative(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(database));
        admin().runNative(u"DROP ROLE IF EXISTS %1; DROP ROLE IF EXISTS %2"_s.arg(owner, staff));
    }
    gv::db::ServerSession& admin() {
        if (!admin_) {
            admin_ = std::make_unique<gv::db::ServerSession>(gv::db::testing::testServerConnectionText());
        }
        return *admin_;
    }
    QString connectionAs(const QString& role) const {
        return gv::db::testing::testServerConnectionText() + u" dbname=%1 user=%2"_s.arg(database, role);
    }

    // Saves a new vehicle of the type as a workstation does: its number drawn and its row written
    // in one transaction. The number; 0 when none could be drawn.
    static double saveVehicle(gv::db::Connection& workstation, const QString& type) {
        gv::db::ScopedTransaction save(workstation);
        long error = 0;
        const double number = gv::suite::DbAccess().NextRecordNumber(workstation, u"TVehiInfo", error);
        EXPECT_GT(number, 0) << error;
        workstation.execute(u"INSERT INTO TVehiInfo ([TVehi-No], [TVehi-Katasiki]) VALUES (?, ?)"_s,
                            {number, type});
        save.commit();
        return number;
    }

    QString owner, staff, database;

  private:
    std::unique_ptr<gv::db::ServerSession> admin_;
};

}  // namespace gv::schema::testing
