// The body-shape picker: the class options chosen by the caller's use code, the wheel boxes, the
// shapes listed whatever the filters, the start-up selection and BShapeSelect.
#include <gtest/gtest.h>

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/option.h"
#include "vehicle_library/pickers/fqv2ccmnvehibshape.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;

// Seeds a small body-shape table and drives the picker through its entry object, checking what the
// grid lists, what is confirmed and what the event carries. A test opens the picker with an
// optional use code and shape, reads the listed codes, then changes an option, a wheel box or the
// way the picker is closed. The expected lists rest on the class, flags, wheel values and deletion
// date seeded in the constructor, so a changed row affects several tests. After choose() or back()
// the event is checked once closeDelay() has run; closeByPerson() needs no such wait.
class BShapePickerTest : public PickerTest {
  protected:
    // Shapes 1 to 4 and 8 carry one class flag each. Shapes 5 to 7 repeat the cargo flag of shape
    // 2 but add wheel values, and 9 has all five flags and a deletion date. Shape 9001 has no
    // class flag and both wheel values set, yet belongs in the lists whatever the filter; 9002
    // shares its class but is deleted, so it must not appear.
    BShapePickerTest() {
        // Code, class, name, flags 35/14/22/88/09, three-wheel, two-wheel, remark, 88 class, text, deleted.
        sql(
            QStringLiteral("INSERT INTO TBodyShape VALUES "
                           "(1, 1, '箱型', 1, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),"
                           "(2, 3, 'バン', 0, 1, 0, 0, 0, 0, 0, '貨物用', NULL, NULL, 0),"
                           "(3, 2, 'リムジン', 0, 0, 1, 0, 0, 0, 0, NULL, NULL, NULL, 0),"
                           "(4, 4, 'キャンピング', 0, 0, 0, 1, 0, 0, 0, NULL, 10, 'キャンピング車', 0),"
                           "(5, 3, '三輪貨物', 0, 1, 0, 0, 0, 1, 0, NULL, NULL, NULL, 0),"
                           "(6, 3, '二輪貨物', 0, 1, 0, 0, 0, 0, 1, NULL, NULL, NULL, 0),"
                           "(7, 3, '側車付', 0, 1, 0, 0, 0, 0, 2, NULL, NULL, NULL, 0),"
                           "(8, 5, '除雪車', 0, 0, 0, 0, 1, 0, 0, NULL, NULL, NULL, 0),"
                           "(9, 1, '廃止', 1, 1, 1, 1, 1, 0, 0, NULL, NULL, NULL, 20200101),"
                           "(9001, 999, 'その他', 0, 0, 0, 0, 0, 1, 1, NULL, NULL, NULL, 0),"
                           "(9002, 999, '廃止その他', 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, 20200101);"));
    }

    FQV2CCMNVEHIBSHAPE* open(std::optional<gv::Value> youto = {}, std::optional<gv::Value> shape = {}) {
        EXPECT_TRUE(entry->ShowBShape(youto, shape));
        return shown<FQV2CCMNVEHIBSHAPE>();
    }

    static QStringList codes(const Grid* grid) { return listed(grid, 1); }

    // Returns the first option that is on, or -1 when none is, so a picker without a selected
    // option cannot pass for option 0.
    static int optionOn(const FQV2CCMNVEHIBSHAPE* picker) {
        for (int i = 0; i < 6; ++i) {
            if (picker->xOption1(i)->Value()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(BShapePickerTest, TheUseCodeChoosesTheStartingClass) {
    struct Case {
        std::optional<gv::Value> youto;
        int option;
        QStringList codes;
    };
    // Use codes and options do not run in step: use 2 sets option 3 (flag 14, shape 2), use 3
    // option 4 (flag 88, shape 4) and use 4 option 2 (flag 22, shape 3). A 0, a 5, a text or no
    // value ends on option 0, whose list follows the class, so shape 3 of class 2 comes before
    // shape 2 of class 3.
    const Case cases[] = {
        {1, 1, {"1", "9001"}},
        {2, 3, {"2", "9001"}},
        {3, 4, {"4", "9001"}},
        {4, 2, {"3", "9001"}},
        {0, 0, {"1", "3", "2", "4", "8", "9001"}},
        {5, 0, {"1", "3", "2", "4", "8", "9001"}},
        {QStringLiteral("x"), 0, {"1", "3", "2", "4", "8", "9001"}},
        {{}, 0, {"1", "3", "2", "4", "8", "9001"}},
    };
    for (const Case& c : cases) {
        FQV2CCMNVEHIBSHAPE* picker = open(c.youto);
        EXPECT_EQ(optionOn(picker), c.option);
        EXPECT_EQ(codes(picker->VSGridCD()), c.codes);
        picker->closeByPerson();
    }
}

TEST_F(BShapePickerTest, WheelBoxesLetInTwoAndThreeWheeledShapesUpToFlagOne) {
    FQV2CCMNVEHIBSHAPE* picker = open(2);
    // The box lets in two-wheel values up to 1: shape 6 has 1 and enters, shape 7 has 2 and does
    // not. Shape 5 still waits for the three-wheel box.
    picker->xCheck1(0)->setValue(1);
    EXPECT_EQ(codes(picker->VSGridCD()), (QStringList{"2", "6", "9001"})) << "flag 2 stays out";
    picker->xCheck1(1)->setValue(1);
    // Shapes 2, 6 and 5 share class 3, yet 6 stands before 5, so the code alone does not decide
    // the order within a class.
    EXPECT_EQ(codes(picker->VSGridCD()), (QStringList{"2", "6", "5", "9001"}));
    EXPECT_TRUE(picker->bodyShapeSql().contains(
        QStringLiteral("AND TBodyShape.[BShapeFlg14]=1 AND TBodyShape.[BShapeFlgNirin]<=1 AND "
                       "TBodyShape.[BShapeFlgSanrin]<=1 ) ")));
}

TEST_F(BShapePickerTest, TheGridShowsClassTextsAndRemarks) {
    // With no filter, row 3 is shape 2, row 4 shape 4 and row 6 shape 9001, because the rows
    // follow the class and not the code.
    const Grid* grid = open()->VSGridCD();
    EXPECT_EQ(grid->text(1, 0), QStringLiteral("乗用"));
    EXPECT_EQ(grid->text(6, 0), QStringLiteral("なし"));
    EXPECT_EQ(grid->text(3, 3), QStringLiteral("貨物用"));
    EXPECT_EQ(grid->text(4, 4), QStringLiteral("キャンピング車"));
    EXPECT_EQ(grid->data(6, 1).toInt(), 9001);
    // Six shapes are listed, but the grid keeps the header and 22 body rows.
    EXPECT_EQ(grid->Rows(), 23);
}

TEST_F(BShapePickerTest, TheCallersShapeIsConfirmedOnlyAtStartUp) {
    FQV2CCMNVEHIBSHAPE* picker = open(2, 9001);
    Grid* grid = picker->VSGridCD();
    EXPECT_EQ(grid->Tag(), QStringLiteral("9001"));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    // The option change reloads the list. Shape 9001 is in the new list as well, but the caller's
    // shape is not confirmed a second time, so the Tag falls to 0 and choosing is disabled.
    picker->xOption1(0)->setValue(true);
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    picker->closeByPerson();

    picker = open(2, 4);  // not in the cargo list
    EXPECT_EQ(picker->VSGridCD()->Tag(), QStringLiteral("0"));
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
}

TEST_F(BShapePickerTest, AnEmptyListLeavesBlankRowsAndThirtyShapesGrowTheGrid) {
    sql(QStringLiteral("DELETE FROM TBodyShape"));
    FQV2CCMNVEHIBSHAPE* picker = open();
    EXPECT_EQ(picker->VSGridCD()->Rows(), 23);
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    picker->closeByPerson();
    for (int code = 100; code < 130; ++code) {
        sql(QStringLiteral(
                "INSERT INTO TBodyShape ([BShapeCode],[BShapeKubun],[BShapeName]) VALUES (%1, 1, 'S')")
                .arg(code));
    }
    // 30 shapes and the header need 31 rows, more than the 23 an empty list keeps.
    EXPECT_EQ(open()->VSGridCD()->Rows(), 31);
}

TEST_F(BShapePickerTest, BShapeSelectReportsTheConfirmedShape) {
    open(1, 1);
    choose();
    closeDelay();
    // Shape 1 is confirmed again at start-up, so the false, 0 and empty name of the second event
    // show that going back drops a confirmation.
    open(1, 1);
    back();
    closeDelay();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].args, (QVariantList{true, 1, QStringLiteral("箱型")}));
    EXPECT_EQ(events[1].args, (QVariantList{false, 0, QString()}));
}

TEST_F(BShapePickerTest, OnlyTheLastPickerOfAnInstanceRaisesItsEvent) {
    QPointer<FQV2CCMNVEHIBSHAPE> first = open(1, 1);
    // Both pickers come from the same entry object. Opening the second takes the event away from
    // the first, although the first is still open and has a shape confirmed.
    QPointer<FQV2CCMNVEHIBSHAPE> second = open(2, 2);
    first->closeByPerson();
    EXPECT_TRUE(events.isEmpty());
    second->closeByPerson();
    ASSERT_EQ(events.size(), 1);
}

}  // namespace
}  // namespace garavio::vehicle::testing
