/*
 * Checks the helpers that write amounts and a number plate into the rows of a cost statement's
 * layout. The tests build a small in-memory row table, let a helper change it in place, then read
 * the texts back by row number. Rows left out of a table show that a helper skips what a layout
 * lacks.
 */
#include "prints/cost_statement/cost_statement_rows.h"

#include <gtest/gtest.h>

#include "platform/suite/sys_helper.h"
#include "prints/template/print_layout.h"

namespace garavio::prints {
namespace {

// A row table holding the given row numbers, each with an empty text.
LayoutRows rowsNumbered(std::initializer_list<int> numbers) {
    LayoutRows rows;
    rows.setColumns({u"PosDat-No"_qs, u"PosDat-FixData"_qs});
    for (int no : numbers) {
        // The number goes in as text too, the form in which textOf looks a row up.
        rows.appendRow({{gv::Value(no), QString::number(no)}, {gv::Value(u""_qs), QString()}});
    }
    return rows;
}

QString textOf(const LayoutRows& rows, int no) {
    return rows.cell(rows.findRow(QString::number(no)), u"PosDat-FixData"_qs).text;
}

TEST(AmountDigits, RightAlignsInSixPlacesKeepingTheLastSix) {
    // A minus sign takes a place of its own, and zero gives the same six blanks as an empty value.
    const std::pair<gv::Value, const char16_t*> cases[] = {
        {gv::Value(1234), u"  1234"}, {gv::Value(1234567), u"234567"}, {gv::Value(-500), u"  -500"},
        {gv::Value(0), u"      "},    {gv::Value(999999), u"999999"},  {gv::Value(), u"      "},
    };
    for (const auto& [amount, expected] : cases) {
        const std::array<QString, 6> digits = AmountDigits(amount);
        QString joined;
        for (const QString& d : digits) {
            // Joined text alone would not reveal an uneven split, such as an empty entry beside
            // one of two characters.
            ASSERT_EQ(d.size(), 1);
            joined += d;
        }
        EXPECT_EQ(joined, QString::fromUtf16(expected)) << amount.toString().toStdString();
    }
}

TEST(AmountDigitRows, FillsEachGroupAndPassesOverRowsTheLayoutLacks) {
    // The total's head group and the weight tax's; rows 115 to 120 are left out of this layout.
    LayoutRows rows = rowsNumbered({16, 17, 18, 19, 20, 21, 31, 32, 33, 34, 35, 36, 121});
    std::array<gv::Value, 14> amounts;
    amounts.fill(gv::Value(0));
    amounts[1] = gv::Value(1234);
    amounts[13] = gv::Value(1234567);
    AmountDigitRows(rows, amounts);
    const QString weightTax[] = {u" "_qs, u" "_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs};
    const QString total[] = {u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(textOf(rows, 31 + i), weightTax[i]);
        EXPECT_EQ(textOf(rows, 16 + i), total[i]);
    }
    // A zero amount writes blanks of one character, so an empty text here proves the row was never
    // written.
    EXPECT_EQ(textOf(rows, 121), u"");
}

TEST(PlateRow, PutsThePlateTextIntoTheOfficeRowAlsoWhenAllPartsAreEmpty) {
    LayoutRows rows = rowsNumbered({4});
    rows.setRow(u"4"_qs, u"品川"_qs);
    PlateRow(rows, u"4"_qs, u"品川"_qs, u"500"_qs, u"あ"_qs, u"1234"_qs);
    // PlateText takes addresses, so the parts need named variables.
    const QString office = u"品川"_qs, cls = u"500"_qs, kana = u"あ"_qs, serial = u"1234"_qs;
    EXPECT_EQ(textOf(rows, 4), gv::suite::SysHelper::PlateText(&office, &cls, &kana, &serial));
    const QString empty;
    PlateRow(rows, u"4"_qs, empty, empty, empty, empty);
    EXPECT_EQ(textOf(rows, 4), gv::suite::SysHelper::PlateText(&empty, &empty, &empty, &empty));
    // The length counts UTF-16 units: even without any parts the plate text keeps its 17
    // characters.
    EXPECT_EQ(textOf(rows, 4).size(), 17);
    LayoutRows without = rowsNumbered({5});
    PlateRow(without, u"4"_qs, office, cls, kana, serial);
    EXPECT_EQ(textOf(without, 5), u"");
}

}  // namespace
}  // namespace garavio::prints
