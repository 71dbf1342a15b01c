// A voucher for a customer whose settings were never set (the schema's 0) or name no rule: its
// lines, a discount from a rate and its tax are worked as whole yen cut off and taxed on each
// voucher, never as 0, and the voucher stores the rounding it was worked with.
#include <gtest/gtest.h>

#include "foundation/era_fields.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/totals/fqv2xd122_1.h"

namespace garavio::voucher {
namespace {

using testing::VoucherFixture;

class UnsetCustomerSettings : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    UnsetCustomerSettings() { gintTotalsCloseBtn = 0; }

    QList<QStringList> rows(const QString& sql) {
        return gv::db::testing::rowsOf(fixture.entry->form()->connection(), sql);
    }
    // Types into a cell of the lines and commits it with Enter.
    void typeCell(gv::ui::Grid& lines, int row, int col, const QString& text) {
        fixture.env.clickCell(&lines, row, col);
        fixture.env.type(text);
        fixture.env.press(gv::ui::VkReturn);
    }

    VoucherFixture fixture{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothTargets, UnsetCustomerSettings, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// Customer 1004 as the schema leaves a customer no one set: every rounding 0, the tax pass-on
// 0. Its line rounding is tried as 0, empty, a text and a number that is no rounding code. A
// work line of 8 hours at 9,240 and a parts line of 3.5 at 1,000, 10 % off the work: the lines
// are 73,920 and 3,500, the discount 7,392, the tax 10 % of the rest cut to the yen.
TEST_P(UnsetCustomerSettings, AreWorkedAsWholeYenCutOffAndTaxedOnEachVoucher) {
    fixture.execute(
        QStringLiteral("UPDATE TUserInfo SET [TUser-MeisaiHasu] = 0, [TUser-NebikiHasu] = 0, "
                       "[TUser-SyoHasu] = 0, [TUser-SyoTen] = 0 WHERE [TUser-No] = 1004"));
    for (const gv::Value& setting :
         {gv::Value(0), gv::Value(QString()), gv::Value(QStringLiteral("x")), gv::Value(4)}) {
        SCOPED_TRACE(gv::vb::cstr(setting).toStdString());
        FQV2XD122* form = fixture.open(2, 0, 0, 1004);
        ASSERT_NE(form, nullptr);
        gcolUser->SetValue(u"TUser-MeisaiHasu", setting);
        gcolUser->SetValue(u"TUser-NebikiHasu", setting);
        gv::suite::SysHelper helper;
        for (int d = kIntakeDate; d <= kSalesDate; ++d) {
            const HeaderDate& date = kHeaderDates[d];
            DateToEraFields(helper, gv::OaDate::fromDate(QDate(2026, 12, 10)), *form->xCDen(date.era),
                            *form->xNDate(date.year), *form->xNDate(date.year + 1),
                            *form->xNDate(date.year + 2));
        }

        gv::ui::Grid& lines = *form->vsDenpyo();
        const int work = FindFirstEmptyLine(lines);
        typeCell(lines, work, colCode, QStringLiteral("201"));
        typeCell(lines, work, colQuantity, QStringLiteral("8"));
        typeCell(lines, work, colUnitPrice, QStringLiteral("9240"));
        EXPECT_EQ(lines.text(work, colAmount), QStringLiteral("73920"));
        const int parts = work + 1;
        fixture.env.clickCell(&lines, parts, colKind);
        fixture.env.press(gv::ui::VkDown);
        fixture.env.press(gv::ui::VkReturn);
        ASSERT_EQ(lines.text(parts, colKind), QStringLiteral("部品"));
        typeCell(lines, parts, colCode, QStringLiteral("5003"));
        typeCell(lines, parts, colQuantity, QStringLiteral("3.5"));
        typeCell(lines, parts, colUnitPrice, QStringLiteral("1000"));
        EXPECT_EQ(lines.text(parts, colAmount), QStringLiteral("3500"));

        form->xCmdBtn_Click(1);
        fixture.env.advance(600);
        auto* totals = dynamic_cast<FQV2XD122_1*>(form->totalsDialog());
        ASSERT_NE(totals, nullptr) << fixture.env.messageTexts().join(u'|').toStdString();
        const int workRow = gv::vb::clng(lines.data(work, colSumCode));
        gv::ui::Num& rate = *totals->xNPer(workRow);
        rate.SetFocus();
        rate.setValue(10);
        totals->xCmdBtn(11)->SetFocus();
        EXPECT_EQ(gv::vb::cdbl(totals->xNNeb(workRow)->Value()), 7392);
        fixture.env.clearMessages();
        totals->xCmdBtn_Click(1);
        fixture.env.advance(1500);
        EXPECT_EQ(fixture.env.messageTexts(), QStringList());

        const double saved = dblOf(gcolDenBase, u"TDenBase-No");
        ASSERT_GT(saved, 0);
        EXPECT_EQ(
            rows(QStringLiteral("SELECT [TDenDet-Kingaku] FROM TDenDetInfo WHERE [TDenDet-No] = %1 "
                                "ORDER BY [TDenDet-Seq]")
                     .arg(saved)),
            (QList<QStringList>{{QStringLiteral("0")}, {QStringLiteral("73920")}, {QStringLiteral("3500")}}));
        // 73,920 + 3,500 - 7,392 = 70,028; its tax 7,002.8 cut to 7,002.
        EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-UriKei], [TDenBase-UriZeiGaku], [TDenBase-SyoHasu], "
                                      "[TDenBase-SyoTen] FROM TDenBaseInfo WHERE [TDenBase-No] = %1")
                           .arg(saved)),
                  (QList<QStringList>{{QStringLiteral("70028"), QStringLiteral("7002"), QStringLiteral("3"),
                                       QStringLiteral("1")}}));
        form->unload();
    }
}

}  // namespace
}  // namespace garavio::voucher
