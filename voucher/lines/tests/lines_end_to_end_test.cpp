#include <gtest/gtest.h>

#include "platform/suite/cls_ccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

double shown(FQV2XD122& form, int box) {
    return gv::vb::cdbl(gv::vb::nz(form.xNSum(box)->Value(), 0));
}

// A stored voucher opened as the launcher opens it for correction; the person adds a work line
// and a parts line with the keyboard, the pop-up lists and the code look-ups of the selection
// library's stand-in over the sample database, and the header totals follow each commit.
TEST(LinesEndToEnd, APersonAddsAWorkAndAPartsLineAndTheTotalsFollow) {
    testing::VoucherFixture fixture;
    FQV2XD122* opened = fixture.open(1, 101);
    ASSERT_NE(opened, nullptr);
    FQV2XD122& form = *opened;
    form.xCmdBtn_Click(0);  // 編集
    fixture.env.advance(600);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    gv::ui::Grid& lines = *form.vsDenpyo();
    const int first = FindFirstEmptyLine(lines);
    ASSERT_EQ(first, 6);
    const double work = shown(form, 7);
    const double parts = shown(form, 8);
    const double rate = gv::vb::cdbl(gv::vb::nz(form.xNDen(2)->Value(), 0));
    ASSERT_GT(rate, 0);

    // Into the first empty line: it becomes a work line like the one above it.
    fixture.env.clickCell(&lines, first, colCode);
    EXPECT_EQ(lines.text(first, colSeq), QStringLiteral("6"));
    EXPECT_EQ(lines.text(first, colKind), QStringLiteral("作業"));
    EXPECT_EQ(FindFirstEmptyLine(lines), first + 1);

    // The code brings the work item; its quantity prices it at the voucher's labour rate.
    fixture.env.type(QStringLiteral("102"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(first, colName), QStringLiteral("オイルフィルタ交換"));
    EXPECT_EQ(lines.text(first, colClass), QStringLiteral("一般整備"));
    fixture.env.clickCell(&lines, first, colQuantity);
    fixture.env.type(QStringLiteral("1.5"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(first, colQuantity), QStringLiteral("1.50"));
    EXPECT_EQ(shown(form, 7), work + rate * 1.5);

    // The next line, turned into a parts line through the kind list, then its code and price.
    const int second = first + 1;
    fixture.env.clickCell(&lines, second, colKind);
    ASSERT_TRUE(form.vsNavi(0)->Visible());
    fixture.env.press(gv::ui::VkDown);
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(second, colKind), QStringLiteral("部品"));
    fixture.env.clickCell(&lines, second, colCode);
    fixture.env.type(QStringLiteral("5001"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(second, colName), QStringLiteral("オイルフィルタ"));
    EXPECT_EQ(lines.text(second, colQuantity), QStringLiteral("1.00"));
    fixture.env.clickCell(&lines, second, colUnitPrice);
    fixture.env.type(QStringLiteral("1800"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(second, colAmount), QStringLiteral("1800"));
    EXPECT_EQ(shown(form, 8), parts + 1800);
    EXPECT_EQ(shown(form, 7), work + rate * 1.5);
    // The voucher's sales total is the classes' sums less their discounts.
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-UriKei")),
              shown(form, 7) + shown(form, 8) - shown(form, 9));
}

}  // namespace
}  // namespace garavio::voucher
