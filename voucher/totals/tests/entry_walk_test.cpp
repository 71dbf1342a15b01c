// The voucher header and its totals dialog tried as a new user would: a long number, letters,
// full-width digits and a long Japanese text typed into every entry field, each left at once, then
// the voucher saved from the dialog (保存のみ) with the real save. No run-time error box anywhere,
// and a refused value names its field.
#include <gtest/gtest.h>

#include "platform/ui/msg_box.h"
#include "platform/ui/testing/entry_walk.h"
#include "voucher/fqv2xd122.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/tests/totals_fixture.h"

namespace garavio::voucher {
namespace {

using gv::ui::test::EntryWalk;

class VoucherEntryWalk : public testing::TotalsTest {
  protected:
    void expectClean(const EntryWalk& walk) {
        EXPECT_TRUE(walk.runTimeErrors.isEmpty()) << walk.runTimeErrors.join(u'\n').toStdString();
        for (const QString& refusal : walk.refusals) {
            EXPECT_FALSE(refusal.contains(QStringLiteral("この欄に"))) << refusal.toStdString();
        }
    }
};

TEST_F(VoucherEntryWalk, TheHeaderTheTotalsAndTheSave) {
    FQV2XD122& voucher = openVoucher(101);
    voucher.setSaveRoutine({});
    fixture.env.clearMessages();
    const EntryWalk header = gv::ui::test::walkEntryControls(voucher, fixture.env);
    EXPECT_GT(header.typed, 100);
    expectClean(header);

    fixture.env.clearMessages();
    fixture.env.answerBoxesByDefault(true);
    FQV2XD122_1* totals = &openTotals();
    fixture.env.answerBoxesByDefault(false);
    if (totals != nullptr && dialogOpen()) {
        const EntryWalk walk = gv::ui::test::walkEntryControls(*totals, fixture.env);
        expectClean(walk);
        fixture.env.clearMessages();
        fixture.env.answerBoxesByDefault(true);
        if (dialogOpen()) {
            press(1);  // 保存のみ
        }
        fixture.env.answerBoxesByDefault(false);
    }
    for (const gv::ui::MsgBox& box : fixture.env.messages()) {
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("実行時エラー"))) << box.text.toStdString();
    }
}

}  // namespace
}  // namespace garavio::voucher
