#include "host/estimate_list_panel.h"
#include "host/record_list_model.h"
#include "host/tests/panel_driving.h"
#include "host/vehicle_list_panel.h"
#include "host/voucher_list_panel.h"

#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/testsupport/recorded_statement_texts.h"
#include "platform/ui/testing/test_env.h"
#include "schema/generated_database.h"
#include "schema/testing/query_plans.h"
#include "schema/testing/workstation.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

// The list panels opened, scrolled to their ends, searched and refreshed in a database with a
// shop's history: every statement finds its rows by key (and the masters that name a row's type,
// model, office and branch by theirs), so that a list opens in a shop's tenth year as in its first.
// SQLite plans a small history (no statistics: an index serves whenever there is one); the server
// plans the sample with sequential scans discouraged.

namespace garavio::host {
namespace {

using gv::db::sql::Target;

const QStringList kMasters = {QStringLiteral("TGuide"), QStringLiteral("TPetName"),
                              QStringLiteral("TRikuInfo"), QStringLiteral("TSelfInfo")};

class ListPlans : public ::testing::TestWithParam<Target> {
  protected:
    void SetUp() override {
        if (GetParam() == Target::Sqlite) {
            gv::schema::generateHistoryRows(workstation.db(), {3000, 1000, 300, 700});
        }
    }

    // Reads the first, a middle and the last row of the list, as a person scrolling does once it
    // has painted its end and counted the rows between.
    static void scrollThrough(const RecordListModel& model) {
        ASSERT_GT(model.rowCount(), 0);
        model.text(model.rowCount() - 1, 0);
        ASSERT_TRUE(testing::waitForCount(model));
        for (const int row : {0, model.rowCount() / 2, model.rowCount() - 1}) {
            EXPECT_FALSE(model.text(row, 1).isNull() && model.text(row, 0).isEmpty()) << row;
        }
    }

    // The statements that read a history table or a master whole; `counted`: but the counts of a
    // list's records once it has painted.
    QStringList scans(gv::schema::testing::RecordedStatements& recorded, bool counted = true) {
        QStringList found = recorded.historyScans(workstation.serverConnectionText(), kMasters);
        // The customers a new estimate or vehicle is made for are listed whole, for the person to
        // choose from, once when the list opens: no look-up, and no page of the list reads them.
        found.removeIf([](const QString& scan) {
            return scan.startsWith(QStringLiteral("TUserInfo [")) &&
                   scan.contains(QStringLiteral("TUser-DlDate"), Qt::CaseInsensitive) &&
                   !scan.contains(QStringLiteral("JOIN"), Qt::CaseInsensitive);
        });
        // A list reads a page of numbers from each end of its index, in the index's order, as many
        // entries as numbers. Once it has painted it counts the records between them: the one
        // statement that goes through the list's index nearly whole, an entry a record, reading no
        // row of the table.
        static const QRegularExpression end(QStringLiteral(" ORDER BY \\S+( DESC)? LIMIT \\d+$"));
        found.removeIf([counted](const QString& scan) {
            return scan.contains(QStringLiteral("USING COVERING INDEX")) &&
                   ((counted && scan.contains(QStringLiteral("]: SELECT COUNT (*) FROM "))) ||
                    end.match(scan).hasMatch());
        });
        return found;
    }

    // A list opened, scrolled through, refreshed as after a form and scrolled through again.
    template <class Panel>
    void openScrollAndRefresh() {
        gv::schema::testing::RecordedStatements recorded(GetParam());
        Panel panel(&owner, typename Panel::Context{}, report);
        scrollThrough(*panel.model());
        panel.refresh();
        scrollThrough(*panel.model());
        const QStringList found = scans(recorded);
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    }

    // A list opened until its last row has painted: no statement counts, none scans; the count
    // follows.
    template <class Panel>
    void opensWithoutCounting() {
        std::unique_ptr<Panel> panel;
        QStringList found;
        {
            gv::schema::testing::RecordedStatements recorded(GetParam());
            panel = std::make_unique<Panel>(&owner, typename Panel::Context{}, report);
            ASSERT_GT(panel->model()->rowCount(), 0);
            panel->model()->text(panel->model()->rowCount() - 1, 0);
            found = scans(recorded, false);
        }
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        const QStringList sent = gv::bench::recordedStatementTexts(GetParam() == Target::Server);
        EXPECT_FALSE(sent.isEmpty());
        static const QRegularExpression count(QStringLiteral("\\bCOUNT\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
        for (const QString& sql : std::as_const(sent)) {
            EXPECT_FALSE(count.match(sql).hasMatch()) << sql.toStdString();
        }
        // The count runs on another thread and is traced wherever it runs: it has come back
        // before the next list's statements are recorded.
        ASSERT_TRUE(garavio::host::testing::waitForCount(*panel->model()));
        EXPECT_FALSE(panel->model()->text(panel->model()->rowCount() - 1, 0).isEmpty());
    }

    gv::schema::testing::Workstation workstation{GetParam()};
    gv::ui::test::TestEnv env;
    QObject owner;
    QStringList reported;
    Reporter report = [this](const QString& line) { reported << line; };
};

TEST_P(ListPlans, TheVoucherListFindsEveryRowByKey) {
    gv::schema::testing::RecordedStatements recorded(GetParam());
    VoucherListPanel panel(&owner, VoucherListPanel::Context{}, report);
    scrollThrough(*panel.model());
    const QString last = panel.model()->text(panel.model()->rowCount() - 1, 0);
    panel.findChild<QLineEdit*>(QStringLiteral("searchNo"))->setText(last);
    panel.findNumber();
    EXPECT_EQ(panel.list()->currentIndex().row(), panel.model()->rowCount() - 1);
    panel.refresh();
    scrollThrough(*panel.model());
    panel.findChild<QLineEdit*>(QStringLiteral("customerFilter"))->setText(QStringLiteral("1001"));
    panel.narrowToCustomer();
    scrollThrough(*panel.model());
    const QStringList found = scans(recorded);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// A list opens and paints its first screenful, at its end, without counting its records: no statement
// of the opening counts, and none reads more of a history table than it answers (a page of numbers
// from each end of the list's index, the rows of the page in view); the count follows the paint.
TEST_P(ListPlans, AListOpensWithoutCounting) {
    opensWithoutCounting<VoucherListPanel>();
    opensWithoutCounting<EstimateListPanel>();
    opensWithoutCounting<VehicleListPanel>();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

TEST_P(ListPlans, TheEstimateListFindsEveryRowByKey) {
    openScrollAndRefresh<EstimateListPanel>();
}

TEST_P(ListPlans, TheVehicleListFindsEveryRowByKey) {
    openScrollAndRefresh<VehicleListPanel>();
}

// What the plan check refuses, asked of statements of its own: an index read whole, and the first
// rows of a range sorted under a limit in an order the index does not give; a range read in the
// index's order, and the few rows of one key sorted, pass.
TEST_P(ListPlans, TheCheckRefusesAWholeIndexAndARangeSortedUnderALimit) {
    const struct {
        const char* sqlite;
        const char* server;
        bool refused;
    } cases[] = {
        {"SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-No] > 5 ORDER BY [TDenBase-No] LIMIT 10",
         "SELECT \"tdenbase-no\" FROM tdenbaseinfo WHERE \"tdenbase-no\" > 5 ORDER BY \"tdenbase-no\" LIMIT "
         "10",
         false},
        {"SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-No] > 5 ORDER BY [TDenBase-No] + 0 LIMIT 10",
         "SELECT \"tdenbase-no\" FROM tdenbaseinfo WHERE \"tdenbase-no\" > 5 ORDER BY \"tdenbase-no\" NULLS "
         "FIRST "
         "LIMIT 10",
         true},
        {"SELECT [TDenBase-No] FROM TDenBaseInfo ORDER BY [TDenBase-No] LIMIT 10",
         "SELECT \"tdenbase-no\" FROM tdenbaseinfo ORDER BY \"tdenbase-no\" LIMIT 10", true},
        {"SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-VehiNo] = 51 ORDER BY [TDenBase-No] DESC "
         "LIMIT 1",
         "SELECT \"tdenbase-no\" FROM tdenbaseinfo WHERE \"tdenbase-vehino\" = 51 ORDER BY \"tdenbase-no\" "
         "DESC "
         "NULLS LAST LIMIT 1",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlite);
        const QStringList found =
            GetParam() == Target::Server
                ? gv::schema::testing::serverScans(workstation.serverConnectionText(),
                                                   {{QByteArray(c.server), {}, {}, false}},
                                                   {QStringLiteral("TDenBaseInfo")})
                : gv::schema::testing::sqliteScans(
                      {{workstation.databasePath().toStdString(), c.sqlite, c.sqlite}},
                      {QStringLiteral("TDenBaseInfo")});
        EXPECT_EQ(!found.isEmpty(), c.refused) << found.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ListPlans, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::host
