// Both reminder lists built in a database with a shop's history: every voucher and due-date row
// the view reads is found by the vehicle's number, and nothing builds an automatic index, so that
// a list costs what its vehicles cost in a shop's tenth year as in its first. SQLite plans a small
// history (no statistics: an index serves whenever there is one); the server plans the sample with
// sequential scans discouraged.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/option.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"
#include "schema/generated_database.h"
#include "schema/testing/query_plans.h"

namespace garavio::reminders {
namespace {

using gv::db::sql::Target;
using testing::ReminderFixture;

class ReminderPlans : public ::testing::TestWithParam<Target> {};

TEST_P(ReminderPlans, BothListsFindTheWorksAndDueDatesOfTheirVehiclesByKey) {
    ReminderFixture f(GetParam());
    if (GetParam() == Target::Sqlite) {
        gv::schema::generateHistoryRows(f.ws.db(), {3000, 1000, 300, 700});
    }
    f.makeView();
    // From the screen's opening on: its connection is traced from its making.
    gv::schema::testing::RecordedStatements recorded(GetParam());
    FQV2XDP11& s = *f.open();
    // The inspection list, then the periodic-check list.
    for (const bool checks : {false, true}) {
        if (checks) {
            f.env.click(s.Sw1(1));
        }
        f.env.click(s.xCmdBtn(0));
        f.env.advance(500);
    }
    QStringList found = recorded.historyScans(f.ws.serverConnectionText());
    // The list chooses among every live vehicle by the month of its due date: the vehicles
    // themselves are read whole, each one's works and due dates by key, and its customer by key
    // (SQLite) or, the server joining the customers of every vehicle, along the customers' index.
    found.removeIf([](const QString& scan) {
        return (scan.startsWith(QStringLiteral("TVehiInfo [")) &&
                !scan.contains(QStringLiteral("AUTOMATIC"), Qt::CaseInsensitive)) ||
               scan.startsWith(QStringLiteral("TUserInfo [Index Scan using ix_tuserinfo_no on tuserinfo, the "
                                              "whole index]"));
    });
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    EXPECT_TRUE(f.env.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderPlans, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::reminders
