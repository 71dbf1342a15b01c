#include <gtest/gtest.h>

#include "foundation/era_fields.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/totals/fqv2xd122_1.h"

// The way a person saves: the voucher's 集計 opens the totals dialog, whose 保存のみ writes its
// fields back into the voucher's records and runs the save on them.

namespace garavio::voucher::save {
namespace {

using gv::ui::Answer;
using voucher::testing::VoucherFixture;

class SaveThroughTotals : public ::testing::Test {
  protected:
    SaveThroughTotals() { gintTotalsCloseBtn = 0; }

    FQV2XD122_1* openTotals(FQV2XD122& form) {
        form.xCmdBtn_Click(1);
        fixture.env.advance(600);
        auto* dialog = dynamic_cast<FQV2XD122_1*>(form.totalsDialog());
        EXPECT_NE(dialog, nullptr) << shown().toStdString();
        return dialog;
    }
    // 保存のみ, and the time the dialog takes to close and the save to run.
    void saveOnly(FQV2XD122_1& dialog) {
        dialog.xCmdBtn_Click(1);
        fixture.env.advance(1500);
    }
    QStringList rows(const QString& sql) { return testing::rowsSeenElsewhere(reader, sql); }
    QString shown() const { return testing::shownTexts(fixture.env); }

    VoucherFixture fixture;
    gv::db::Connection reader;
};

TEST_F(SaveThroughTotals, ACorrectedIntakeIsSavedWithItsEditedLineAndTaxedCosts) {
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);
    fixture.env.advance(600);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    // The line under the open cell editor keeps what the editor holds; the next line is typed over.
    form->vsDenpyo()->setText(3, 5, QStringLiteral("ブレーキパッド交換（前後）"));
    form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
    FQV2XD122_1* dialog = openTotals(*form);
    ASSERT_NE(dialog, nullptr);
    fixture.env.clearMessages();
    saveOnly(*dialog);
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenDet-Name] FROM TDenDetInfo WHERE [TDenDet-No] = 101 AND "
                                  "[TDenDet-Seq] = 3")),
              QStringList{QStringLiteral("ブレーキパッド交換（前後）")});
    // The taxed agency fee keeps its tax mark.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenHiyo-Flg4] FROM TDenHiyoInfo WHERE [TDenHiyo-No] = 101")),
              QStringList{QStringLiteral("1")});
}

TEST_F(SaveThroughTotals, ANewSaleWithoutDepositIsPostedToItsBillingCustomer) {
    // Apportionment is on in the sample company: the one billing party the dialog fills carries
    // the whole sale.
    FQV2XD122* form = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& type = *form->xCDen(0);
    for (int i = 0; i < type.ListCount(); ++i) {
        if (type.List(i).startsWith(QStringLiteral("売"))) {
            type.setListIndex(i);
        }
    }
    ASSERT_TRUE(type.Text().startsWith(QStringLiteral("売"))) << type.Text().toStdString();
    // A sale needs its intake, completion and sales dates.
    gv::suite::SysHelper helper;
    for (int d = kIntakeDate; d <= kSalesDate; ++d) {
        const HeaderDate& date = kHeaderDates[d];
        DateToEraFields(helper, gv::OaDate::fromDate(QDate(2024, 12, 10)), *form->xCDen(date.era),
                        *form->xNDate(date.year), *form->xNDate(date.year + 1), *form->xNDate(date.year + 2));
    }
    gv::ui::Grid& lines = *form->vsDenpyo();
    ASSERT_EQ(lines.text(1, 0), QStringLiteral("1"));
    FQV2XD122_1* dialog = openTotals(*form);
    ASSERT_NE(dialog, nullptr);
    fixture.env.clearMessages();
    saveOnly(*dialog);
    EXPECT_EQ(shown(), QString());
    const double saved = dblOf(gcolDenBase, u"TDenBase-No");
    ASSERT_GT(saved, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TCreditInfo WHERE [TCredit-TokuNo] = 1004")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(rows(QStringLiteral("SELECT [TLedger-TokuNo] FROM TLedger WHERE [TLedger-Type] = 1 AND "
                                  "[TLedger-DenNo] = %1")
                       .arg(saved)),
              QStringList{QStringLiteral("1004")});
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-SeikyuNo] FROM TDenBaseSInfo WHERE [TDenBase-No] = %1")
                       .arg(saved)),
              QStringList{QStringLiteral("1004")});
}

}  // namespace
}  // namespace garavio::voucher::save
