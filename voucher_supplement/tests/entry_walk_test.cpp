// The supplement tried as a new user would: a long number, letters, full-width digits and a long
// Japanese text typed into every entry field of both pages, each left at once, then 決定. No
// run-time error box anywhere, a refused value names its field, and what 決定 writes back fits its
// column: 車検期間 took twelve digits and overflowed on leaving it and at 決定.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/entry_walk.h"
#include "platform/values/vb.h"
#include "voucher_supplement/fqv2xd12k.h"
#include "voucher_supplement/tests/supplement_fixture.h"

namespace garavio::voucher_supplement {
namespace {

TEST(SupplementEntryWalk, BothPagesThenDecide) {
    testing::SupplementFixture fixture;
    fixture.loadVoucher(302);
    FQV2XD12K* form = fixture.open();
    ASSERT_NE(form, nullptr);
    fixture.env.clearMessages();
    gv::ui::test::EntryWalk walk;
    for (int page : {0, 1}) {
        fixture.env.click(form->xOption1(page));
        walk += gv::ui::test::walkEntryControls(*form, fixture.env);
    }
    EXPECT_GT(walk.typed, 100);
    EXPECT_TRUE(walk.runTimeErrors.isEmpty()) << walk.runTimeErrors.join(u'\n').toStdString();
    for (const QString& refusal : walk.refusals) {
        EXPECT_FALSE(refusal.contains(QStringLiteral("この欄に"))) << refusal.toStdString();
    }

    // The period in years: two digits typed whole, more refused naming it.
    fixture.env.click(form->xOption1(0));
    fixture.env.clearMessages();
    fixture.env.answerBoxesByDefault(true);
    form->xNPlus(2)->SetFocus();
    fixture.env.type(QStringLiteral("123"));
    EXPECT_EQ(gv::vb::clng(form->xNPlus(2)->Value()), 12);
    fixture.env.compose(form->xNPlus(2), QStringLiteral("１２３４５６７８９０１２"),
                        QStringLiteral("１２３４５６７８９０１２"));
    EXPECT_EQ(gv::vb::clng(form->xNPlus(2)->Value()), 12);
    ASSERT_FALSE(fixture.env.messages().isEmpty());
    EXPECT_EQ(
        fixture.env.messages().last().text,
        QStringLiteral("「車検期間」に入力できるのは99 までの数です。入力した値は取り込みませんでした。"));

    fixture.env.clearMessages();
    fixture.env.click(form->xCmdBtn(10));
    fixture.env.answerBoxesByDefault(false);
    for (const gv::ui::MsgBox& box : fixture.env.messages()) {
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("実行時エラー"))) << box.text.toStdString();
    }
    EXPECT_EQ(gv::vb::clng(gv::vb::nz(fixture.plus2->GetValue(u"TDenPlus-Long16"), 0)), 12);
}

}  // namespace
}  // namespace garavio::voucher_supplement
