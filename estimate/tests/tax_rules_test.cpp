// The consumption tax of an estimate saved through the form on both databases: a branch or a
// customer whose rounding was never set taxes it with whole yen cut off (never not at all), and
// a copy takes the rate in force on its own day, leaving its source as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/typing.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/table_dump.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"

namespace garavio::estimate {
namespace {

using namespace Qt::StringLiterals;

class EstimateTaxRules : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    EstimateTaxRules() : fixture(GetParam()) {}

    QList<QStringList> rows(const QString& sql) {
        return gv::db::testing::rowsOf(fixture.workstation.db(), sql);
    }
    QString shown() const { return fixture.env.messageTexts().join(u'|'); }
    double at(FQV2VSEO01& form, int index) { return testing::shown(form.xNVS(index)); }
    // 登録, as the person registers the estimate: true when it was stored.
    bool registered(FQV2VSEO01& form) {
        form.xCmdBtn_Click(0);
        return form.xCmdBtn(0)->Caption() == QStringLiteral("編集");
    }
    // The tax, the rounding and the rate the estimate stores.
    QList<QStringList> storedTax(double order) {
        return rows(
            QStringLiteral("SELECT [TVSE-TaxValue], [TVSE-SyoHasu], [TVSE-ZeiPer] FROM TVSEstOrderInfo "
                           "WHERE [TVSE-OrderNo] = %1")
                .arg(order));
    }
    // A new estimate on the branch for a customer typed in, its amounts before tax.
    FQV2VSEO01& newEstimateOn(int branch) {
        fixture.workstation.execute(
            QStringLiteral("UPDATE TVSSelfInfo SET [TSelfInfo-Env1035] = 1, [TSelfInfo-ZeiPer] = 10 WHERE "
                           "[TSelfInfo-BranchCD] = %1")
                .arg(branch));
        fixture.branch = branch;
        FQV2VSEO01* form = fixture.open(2, 0);
        EXPECT_NE(form, nullptr);
        form->xFVS(14)->setText(QStringLiteral("新井 一郎"));
        fixture.env.clearMessages();
        return *form;
    }

    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, EstimateTaxRules, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// Branch 2 as the schema leaves a branch no one set: its rounding of the tax 0. A body price of
// 1,000,000 before 10 % tax is taxed 100,000 on screen and in the store, beside the 4,950 of the
// branch's agency fees (49,500) the estimate starts with, and the estimate stores the rounding it
// was worked with.
TEST_P(EstimateTaxRules, ANewEstimateOfABranchWithoutARoundingIsTaxed) {
    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSSelfInfo SET [TSelfInfo-Env1029] = 0 WHERE [TSelfInfo-BranchCD] = 2"));
    FQV2VSEO01& form = newEstimateOn(2);
    testing::type(form, *form.xNVS(0), 1000000);
    EXPECT_EQ(numberIn(gclsCCOLEO, u"TVSE-BodyTaxGK"), 100000);
    EXPECT_EQ(at(form, 10), 104950);
    ASSERT_TRUE(registered(form)) << shown().toStdString();
    EXPECT_EQ(storedTax(form.orderNo()), (QList<QStringList>{{"104950", "3", "10"}}));
}

// The same on branch 1, whose rounding is set, for customer 1021 picked on the form, whose own
// rounding was never set: the customer's setting is no rounding, and is cut to whole yen. The
// branch's fees and free items (127,000) add 12,700.
TEST_P(EstimateTaxRules, ANewEstimateForACustomerWithoutARoundingIsTaxed) {
    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSSelfInfo SET [TSelfInfo-Env1029] = 1 WHERE [TSelfInfo-BranchCD] = 1;"
                       "UPDATE TUserInfo SET [TUser-SyoHasu] = 0 WHERE [TUser-No] = 1021"));
    FQV2VSEO01& form = newEstimateOn(1);
    form.GetTUserInfo(1021, 1);
    testing::type(form, *form.xNVS(0), 1000005);
    // 100,000.5 cut to the yen.
    EXPECT_EQ(numberIn(gclsCCOLEO, u"TVSE-BodyTaxGK"), 100000);
    EXPECT_EQ(at(form, 10), 112700);
    ASSERT_TRUE(registered(form)) << shown().toStdString();
    EXPECT_EQ(storedTax(form.orderNo()), (QList<QStringList>{{"112700", "3", "10"}}));
}

// A new estimate with tax added starts with its branch's cost item: branch 1's coating 30,000,
// maintenance pack 20,000 and agency fees 77,000 are taxed from the start, item by item, 12,700
// on screen before anything is typed and in the store when it is registered so.
TEST_P(EstimateTaxRules, ANewEstimatesStartingAmountsAreTaxed) {
    FQV2VSEO01& form = newEstimateOn(1);
    EXPECT_EQ(at(form, 5) + at(form, 6) + at(form, 7), 127000);
    EXPECT_EQ(at(form, 10), 12700);
    ASSERT_TRUE(registered(form)) << shown().toStdString();
    EXPECT_EQ(rows(u"SELECT [TVSE-TaxValue], [TVSE-Free3GK], [TVSE-Free4GK], [TVSE-AgencyGK] FROM "
                   u"TVSEstOrderInfo WHERE [TVSE-OrderNo] = %1"_s.arg(form.orderNo())),
              (QList<QStringList>{{"12700", "3000", "2000", "7700"}}));
}

// A new estimate made on branch 1 and moved to branch 2 before it is registered is taxed as branch 2
// rounds, whether its price was typed before the move or after, and stores that rounding; a branch
// whose rounding was never set cuts to the yen. A customer picked keeps his own rounding through the
// move. A body price of 1,000,005 before 10 % tax is taxed 100,000.5: cut 100,000, rounded up
// 100,001.
TEST_P(EstimateTaxRules, ANewEstimateMovedToAnotherBranchIsTaxedAsThatBranchRounds) {
    struct Case {
        int first, second;  // the two branches' rounding codes
        bool priceFirst;
        double customer;
        double bodyTax;
        QString rounding;
    };
    const Case cases[] = {
        {3, 2, true, 0, 100001, "2"},
        {3, 2, false, 0, 100001, "2"},
        {2, 0, true, 0, 100000, "3"},
        {3, 2, true, 1021, 100000, "3"},
    };
    fixture.workstation.execute(
        u"UPDATE TVSSelfInfo SET [TSelfInfo-Env1035] = 1, [TSelfInfo-ZeiPer] = 10 WHERE [TSelfInfo-BranchCD] "
        u"= 2;"
        u"UPDATE TUserInfo SET [TUser-SyoHasu] = 3 WHERE [TUser-No] = 1021"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.first << " to " << c.second << (c.priceFirst ? " price first" : "") << " customer "
                     << c.customer);
        fixture.workstation.execute(
            u"UPDATE TVSSelfInfo SET [TSelfInfo-Env1029] = %1 WHERE [TSelfInfo-BranchCD] = 1;"
            u"UPDATE TVSSelfInfo SET [TSelfInfo-Env1029] = %2 WHERE [TSelfInfo-BranchCD] = 2"_s.arg(c.first)
                .arg(c.second));
        FQV2VSEO01& form = newEstimateOn(1);
        if (c.customer != 0) {
            form.GetTUserInfo(c.customer, 1);
        }
        if (c.priceFirst) {
            testing::type(form, *form.xNVS(0), 1000005);
        }
        gv::ui::Combo& branches = *form.xCVSK(0);
        branches.setEnabled(true);
        const int second = form.FindListIndex(2, 0, branches);
        ASSERT_GE(second, 0);
        branches.SetFocus();
        branches.setListIndex(second);
        ASSERT_EQ(numberIn(gclsCCOLEO, u"TVSE-BranchCD"), 2);
        if (!c.priceFirst) {
            testing::type(form, *form.xNVS(0), 1000005);
        }
        EXPECT_EQ(numberIn(gclsCCOLEO, u"TVSE-BodyTaxGK"), c.bodyTax);
        const double total = at(form, 10);
        ASSERT_TRUE(registered(form)) << shown().toStdString();
        EXPECT_EQ(
            rows(u"SELECT [TVSE-BodyTaxGK], [TVSE-SyoHasu] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = %1"_s
                     .arg(form.orderNo())),
            (QList<QStringList>{{QString::number(c.bodyTax), c.rounding}}));
        EXPECT_EQ(storedTax(form.orderNo()).value(0).value(0), QString::number(total));
        fixture.close();
    }
}

// Order 2 was made in 2018 at 8 %. Copied today for another customer it is taxed at today's
// 10 %, on the header and on each item taxed at 8 %, with the taxes that follow (138,350 where
// the order has 110,680), and order 2 and every other row stay as they were.
TEST_P(EstimateTaxRules, ACopyTakesTheRateOfItsOwnDayAndLeavesItsSourceAsItWas) {
    const gv::PinnedClock clock(QDateTime(QDate(2026, 12, 25), QTime(10, 0)));
    ASSERT_EQ(storedTax(2), (QList<QStringList>{{"110680", "3", "8"}}));
    const gv::db::testing::TableDump before = fixture.rowsBesides(6);
    FQV2VSEO01* copy = fixture.open(2, 2, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(at(*copy, 10), 138350);
    fixture.env.clearMessages();
    copy->xFVS(14)->setText(QStringLiteral("佐藤 花子"));
    ASSERT_TRUE(registered(*copy)) << shown().toStdString();
    ASSERT_EQ(copy->orderNo(), 6);
    EXPECT_EQ(storedTax(6), (QList<QStringList>{{"138350", "3", "10"}}));
    EXPECT_EQ(rows(u"SELECT [TVSE-BodyTaxRT], [TVSE-AccessoryRT], [TVSE-AgencyRT] FROM TVSEstOrderInfo "
                   u"WHERE [TVSE-OrderNo] = 6"_s),
              (QList<QStringList>{{"10", "10", "10"}}));
    EXPECT_EQ(gv::db::testing::firstDifference(before, fixture.rowsBesides(6),
                                               testing::EstimateFixture::savedTables()),
              QString());
}

}  // namespace
}  // namespace garavio::estimate
