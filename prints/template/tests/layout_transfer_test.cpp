/*
 * Checks how the values of a form's controls reach the layout rows named in their tags. The rows
 * are built in memory, so no database is needed. A test tags controls with row numbers, runs
 * TransferTaggedControls once and reads the fixed-data cells back.
 */
#include "prints/template/layout_transfer.h"

#include <gtest/gtest.h>

#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "prints/template/print_layout.h"

namespace garavio::prints {
namespace {

using gv::ui::Field;
using gv::ui::Form;
using gv::ui::Label;
using gv::ui::Num;

// The rows start with the same stored text, so a row the transfer leaves alone can be told from
// one it blanks. The cells must follow the order given to setColumns.
LayoutRows rowsNumbered(std::initializer_list<int> numbers) {
    LayoutRows rows;
    rows.setColumns({u"PosDat-No"_qs, u"PosDat-FixData"_qs});
    for (int no : numbers) {
        rows.appendRow({{gv::Value(no), QString::number(no)}, {gv::Value(u"固定"_qs), u"固定"_qs}});
    }
    return rows;
}

// The number must be among the rows, because the result of findRow is used unchecked. The
// reference points into rows.
const LayoutCell& fixOf(const LayoutRows& rows, int no) {
    return rows.cell(rows.findRow(QString::number(no)), u"PosDat-FixData"_qs);
}

TEST(LayoutTransfer, EachTaggedControlGivesItsValueByKindAndUntaggedRowsKeepTheStoredText) {
    gv::ui::test::TestEnv env;
    Form form{"FQV2XD681001"};
    Num* total = form.add<Num>("xHYkin", 13);
    // One tag may name several rows. Row 121 is absent and is passed over, and row 135 still gets
    // the amount.
    total->setTag(u"121,135"_qs);
    total->setValue(1234567);
    Num* zero = form.add<Num>("xHYkin", 0);
    // A zero amount must replace the stored text with an empty one, not with "0".
    zero->setTag(u"122"_qs);
    zero->setValue(0);
    Num* negative = form.add<Num>("xHYkin", 1);
    negative->setTag(u"123"_qs);
    negative->setValue(-500);
    Label* label = form.add<Label>("xLabel1", 2);
    label->setTag(u"22"_qs);
    label->setCaption(u"自賠責保険料"_qs);
    Field* hidden = form.add<Field>("xCField", 0);
    hidden->setTag(u"1"_qs);
    hidden->setText(u"見積"_qs);
    // Being hidden does not keep a control's text from its row.
    hidden->setVisible(false);
    form.add<Field>("xCField", 1)->setText(u"no tag"_qs);

    LayoutRows rows = rowsNumbered({1, 22, 122, 123, 135, 200});  // no row 121
    TransferTaggedControls(form, rows);
    EXPECT_EQ(fixOf(rows, 135).text, u"1,234,567");
    // The cell keeps the amount itself beside the formatted text, so it can still be used as a
    // number.
    EXPECT_EQ(gv::vb::ccur(fixOf(rows, 135).value), gv::Currency::fromDouble(1234567));
    EXPECT_EQ(fixOf(rows, 122).text, u"");
    EXPECT_EQ(fixOf(rows, 123).text, u"-500");
    EXPECT_EQ(fixOf(rows, 22).text, u"自賠責保険料");
    EXPECT_EQ(fixOf(rows, 1).text, u"見積");
    EXPECT_EQ(fixOf(rows, 200).text, u"固定");
}

TEST(LayoutTransfer, AValueThatIsNoAmountStopsTheTransfer) {
    gv::ui::test::TestEnv env;
    Form form{"F"};
    Num* amount = form.add<Num>("xHYkin", 0);
    amount->setTag(u"24"_qs);
    // Text that cannot be read as an amount raises an error instead of counting as zero.
    amount->setValue(u"abc"_qs);
    LayoutRows rows = rowsNumbered({24});
    EXPECT_THROW(TransferTaggedControls(form, rows), gv::RunTimeError);
}

}  // namespace
}  // namespace garavio::prints
