/*
 * Checks how DenSum_Calc turns the line grid into class totals, discounts, voucher tax and header
 * boxes. The tests write summary codes, amounts and costs as cell data, put rates and settings
 * into the shared gcolDenSum and gcolDenBase records, run the calculation with a mode and read the
 * results from the same records and from the form's xNSum boxes. The records are input and output
 * at once, so a stored discount must be set again before another calculation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/suite/clsccol.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/line_cells.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

gv::Currency yen(long value) {
    return gv::Currency::fromLong(value);
}

gv::Currency sum(QStringView prefix, int n) {
    return curOf(gcolDenSum, numbered(prefix, n));
}

// A box holding null counts as 0, so the conversion to Currency always gets a number.
gv::Currency boxValue(const gv::ui::Num* box) {
    return gv::vb::ccur(gv::vb::nz(box->Value(), 0));
}

class ClassSummary : public OpenVoucherLines {
  protected:
    // Runs after the base class has opened the stored voucher, and zeroes the rate and discount of
    // classes 1 to 20, so that only what a test sets itself can enter its totals.
    void SetUp() override {
        OpenVoucherLines::SetUp();
        for (int n = 1; n <= 20; ++n) {
            gcolDenSum->SetValue(numbered(u"TDenSum-Per", n), 0);
            gcolDenSum->SetValue(numbered(u"TDenSum-Nebiki", n), 0);
        }
        gcolUser->SetValue(u"TUser-NebikiHasu", 13);
        gcolDenBase->SetValue(u"TDenBase-SyoTen", 0);
    }

    // A line counted in the class: its summary code, amount and cost as data values.
    void line(int row, const QVariant& sumCode, long amount, long cost = 0) {
        setCell(*lines, row, colSumCode, QString(), sumCode);
        // The text is deliberately not a number: a total built from the shown text instead of the
        // data value would fail.
        setCell(*lines, row, colAmount, QStringLiteral("text is never read"), QString::number(amount));
        setCell(*lines, row, colCost, QString(), QString::number(cost));
    }
};

// Class 1 holds 12,000 + 345 = 12,345; 10 percent is 1,234.5, which rounding code 13 turns into
// 1,230, leaving 11,115. Box 7 shows classes 1 and 3 before discount (12,345 + 1,000), box 8 class
// 12, box 9 the discount.
TEST_F(ClassSummary, DiscountIsRoundedPerClassByTheCustomersCode) {
    line(2, 1, 12000, 7000);
    line(3, 1, 345, 100);
    line(4, 3, 1000);
    line(5, 12, 4000);
    gcolDenSum->SetValue(u"TDenSum-Per1", 10);
    form->lines().DenSum_Calc(0);
    EXPECT_EQ(sum(u"TDenSum-CD", 7), yen(7));
    EXPECT_EQ(sum(u"TDenSum-Mae", 1), yen(12345));
    EXPECT_EQ(sum(u"TDenSum-Genka", 1), yen(7100));
    EXPECT_EQ(sum(u"TDenSum-Nebiki", 1), yen(1230));
    EXPECT_EQ(sum(u"TDenSum-Ato", 1), yen(11115));
    EXPECT_EQ(sum(u"TDenSum-Ato", 12), yen(4000));
    EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-UriKei"), yen(11115 + 1000 + 4000));
    EXPECT_EQ(boxValue(form->xNSum(7)), yen(13345));
    EXPECT_EQ(boxValue(form->xNSum(8)), yen(4000));
    EXPECT_EQ(boxValue(form->xNSum(9)), yen(1230));
}

// Every case taxes 11,115 at 8 percent, which is 889.2: cut off it is 889, raised it is 890.
struct TaxCase {
    int syoTen;
    int rounding;
    long tax;
};

TEST_F(ClassSummary, VoucherTaxOnlyWhenTaxedOnTheVoucherTotal) {
    // A rounding never set is whole yen cut off, a tax pass-on never set taxes each voucher; 2
    // alone keeps the tax off the voucher.
    const TaxCase cases[] = {{1, 1, 889}, {1, 2, 890}, {1, 11, 890}, {1, 0, 889},
                             {1, 4, 889}, {0, 2, 890}, {3, 2, 890},  {2, 1, 0}};
    line(2, 1, 11115);
    gcolDenBase->SetValue(u"TDenBase-UriZeiritu", 8);
    for (const TaxCase& c : cases) {
        gcolDenBase->SetValue(u"TDenBase-SyoTen", c.syoTen);
        gcolDenBase->SetValue(u"TDenBase-SyoHasu", c.rounding);
        form->lines().DenSum_Calc(0);
        EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-UriZeiGaku"), yen(c.tax)) << c.syoTen << "/" << c.rounding;
        EXPECT_EQ(boxValue(form->xNSum(11)), yen(11115 + c.tax));
    }
}

// Discounts expected after a calculation in that mode. Modes 1 and 2 let a zero rate wipe the
// stored discount of class 1 or class 11; mode 2 also leaves class 2 at its stored 777 instead of
// 10 percent of 2,000. Mode 7 behaves like 0.
struct ModeCase {
    std::int16_t mode;
    long workDiscount;   // class 1: rate 0, stored 500
    long partsDiscount;  // class 11: rate 0, stored 300
    long rated;          // class 2: rate 10 on 2,000
};

TEST_F(ClassSummary, RateBoxModesReplaceOnlyTheirOwnClassesDiscounts) {
    const ModeCase cases[] = {{0, 500, 300, 200}, {1, 0, 300, 200}, {2, 500, 0, 777}, {7, 500, 300, 200}};
    line(2, 1, 3000);
    line(3, 11, 3000);
    line(4, 2, 2000);
    for (const ModeCase& c : cases) {
        // The calculation writes discounts back into the record, so each mode needs the stored
        // values afresh.
        gcolDenSum->SetValue(u"TDenSum-Nebiki1", 500);
        gcolDenSum->SetValue(u"TDenSum-Nebiki11", 300);
        gcolDenSum->SetValue(u"TDenSum-Per2", 10);
        gcolDenSum->SetValue(u"TDenSum-Nebiki2", 777);
        form->lines().DenSum_Calc(c.mode);
        EXPECT_EQ(sum(u"TDenSum-Nebiki", 1), yen(c.workDiscount)) << c.mode;
        EXPECT_EQ(sum(u"TDenSum-Nebiki", 11), yen(c.partsDiscount)) << c.mode;
        EXPECT_EQ(sum(u"TDenSum-Nebiki", 2), yen(c.rated)) << c.mode;
        EXPECT_EQ(sum(u"TDenSum-Ato", 1), yen(3000 - c.workDiscount)) << c.mode;
    }
}

TEST_F(ClassSummary, LinesOutsideClassesOneToTwentyCountNowhere) {
    line(2, 0, 5000);
    line(3, 21, 6000);
    line(4, QVariant(), 7000);
    line(5, 20, 100);
    setCell(*lines, 1, colSumCode, QString(), 1);  // the work-group line is not summed
    setCell(*lines, 1, colAmount, QString(), QStringLiteral("900"));
    form->lines().DenSum_Calc(0);
    for (int n = 1; n <= 19; ++n) {
        EXPECT_EQ(sum(u"TDenSum-Mae", n), yen(0)) << n;
    }
    EXPECT_EQ(sum(u"TDenSum-Mae", 20), yen(100));
    EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-UriKei"), yen(100));
}

TEST_F(ClassSummary, NothingHappensBeforeTheSummaryRecordIsLoaded) {
    line(2, 1, 5000);
    gcolDenBase->SetValue(u"TDenBase-UriKei", 1234);
    const gv::Currency shown = boxValue(form->xNSum(7));
    const Record loaded = gcolDenSum;
    // An empty record stands in for one not yet loaded. The pointer is global, so the loaded
    // record is put back before the checks.
    gcolDenSum = std::make_shared<gv::suite::clsCCOL>();
    form->lines().DenSum_Calc(0);
    gcolDenSum = loaded;
    EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-UriKei"), yen(1234));
    EXPECT_EQ(boxValue(form->xNSum(7)), shown);
}

// Class 4 has rate 0 and keeps its stored 800 against no amount, giving -800. Class 5 has a rate,
// so its stored 600 is replaced by 10 percent of nothing.
TEST_F(ClassSummary, StoredDiscountWithoutLinesMakesTheTotalNegative) {
    gcolDenSum->SetValue(u"TDenSum-Nebiki4", 800);
    gcolDenSum->SetValue(u"TDenSum-Per5", 10);
    gcolDenSum->SetValue(u"TDenSum-Nebiki5", 600);
    form->lines().DenSum_Calc(0);
    EXPECT_EQ(sum(u"TDenSum-Nebiki", 5), yen(0));
    EXPECT_EQ(curOf(gcolDenBase, u"TDenBase-UriKei"), yen(-800));
}

}  // namespace
}  // namespace garavio::voucher
