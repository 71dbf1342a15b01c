/*
 * Drives the mechanic dialog by cell edits, key presses and button calls, then checks its texts,
 * stored values, sum fields and the voucher's own rows. Unless a test sets others, the totals are
 * the fixture's: work 10,000 with cost 4,000 and parts 6,000 with cost 3,000. Mode and totals are
 * set before open, which writes the mechanic rows and then shows the dialog. Answers to message
 * boxes are queued before the command that asks. Tests that close by a button advance the test
 * clock before they count the unload.
 */
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_2.h"
#include "voucher/dialogs/tests/dialogs_fixture.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

// The mechanic allocation dialog over the voucher: the voucher's totals and mechanic rows
// loaded, the mechanic list that shows who is not placed, entries by ratio and by amount with
// row 1 keeping the rest, moving by keyboard, deleting, confirming and going back.

namespace garavio::voucher::testing {
namespace {

using gv::ui::Answer;
using gv::ui::Grid;

// The dialog's grid and the voucher's mechanic rows use the same keys, so these constants read
// both sides. Each group has a ratio, a sales amount and a cost.
const QString kCode = QStringLiteral("TDenEmplo-MechaCD");
const QString kMechanicName = QStringLiteral("TDenEmplo-MechaNM");
const QString kSerial = QStringLiteral("TDenEmplo-ANo");
const QString kWorkRatio = QStringLiteral("TDenEmplo-SaRT");
const QString kWorkSales = QStringLiteral("TDenEmplo-SaKin");
const QString kWorkCost = QStringLiteral("TDenEmplo-SaGen");
const QString kPartsRatio = QStringLiteral("TDenEmplo-BuRT");
const QString kPartsSales = QStringLiteral("TDenEmplo-BuKin");
const QString kPartsCost = QStringLiteral("TDenEmplo-BuGen");

class MechanicTest : public DialogsTest {
  protected:
    // The rows have to be in the voucher before the dialog is shown, since it loads them from
    // there. A second call replaces the three pointers, so a loop unloads the dialog at the end of
    // each pass.
    void open(const QList<Mechanic>& mechanics) {
        setMechanics(mechanics);
        dialog = openMechanics();
        watch(dialog);
        grid = dialog->vsTDenEmploInfo();
        list = dialog->vsNavi(0);
    }
    void enter(int row, const QString& key, const QString& text) { enterText(*grid, row, key, text); }
    QString at(int row, const QString& key) const { return textAt(*grid, row, key); }
    // The codes of the list rows shown.
    QStringList shownCodes() const {
        QStringList codes;
        // Starts at row 0 because the list has no heading row. Placed mechanics are hidden, so the
        // result is the free ones in list order.
        for (int row = 0; row < list->Rows(); ++row) {
            if (!list->RowHidden(row)) {
                codes << list->text(row, 1);
            }
        }
        return codes;
    }

    // Null until open sets them; grid and list are taken from the dialog and are used only while
    // it is loaded.
    FQV2XD122_2* dialog = nullptr;
    Grid* grid = nullptr;
    Grid* list = nullptr;
};

TEST_F(MechanicTest, OpensOverTheVoucherWithItsTotalsByGroup) {
    // With the form at 300 and 600 the dialog is expected at left 350 and top 3600, that is 50 and
    // 3000 further in.
    voucher->move({300, 600, voucher->Width(), voucher->Height()});
    gstrFormTitle = QStringLiteral("伝票 - 102");
    // Odd totals make the two classes of a group unequal, 5000 and 5001 for the work sales, so a
    // total that misses or doubles one class shows up.
    setSums(10001, 4001, 6001, 3001);
    open({{11, 100, 10001, 4001, 100, 6001, 3001}});
    EXPECT_EQ(dialog->BorderStyle(), 0);
    EXPECT_EQ(dialog->Top(), 3600);
    EXPECT_EQ(dialog->Left(), 350);
    EXPECT_EQ(dialog->Width(), 15240);
    EXPECT_EQ(dialog->Height(), 7965);
    EXPECT_EQ(dialog->BackColor(), 0xFAE4D2u);
    EXPECT_EQ(dialog->Caption(), QStringLiteral("伝票 - 102"));
    EXPECT_EQ(dialog->xLGijutu(7)->Caption(), QStringLiteral("《　メ　カ　按　分　》"));
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(0)), 10001);
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(1)), 4001);
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(2)), 6001);
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(3)), 3001);
    // Sales of both groups, 10001 + 6001, and below them the costs, 4001 + 3001.
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(4)), 16002);
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(5)), 7002);
    EXPECT_DOUBLE_EQ(num(dialog->xNColSum(4)), 100);
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(12)), 16002);
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(13)), 7002);
    // The heading, the one mechanic and an empty input row.
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(at(1, kMechanicName), QStringLiteral("鈴木 健"));
    EXPECT_EQ(at(1, kWorkRatio), QStringLiteral("100.00"));
    EXPECT_EQ(at(1, kWorkSales), QStringLiteral("10,001"));
    for (int c = 0; c < grid->Cols(); ++c) {
        EXPECT_EQ(grid->cellForeColor(1, c), 0x9C6212u);
        EXPECT_TRUE(grid->cellBold(1, c));
    }
    // A base of 100 marks a group split by ratio; a group split by amounts has a base of zero.
    EXPECT_EQ(dialog->workRatioBase(), gv::Currency::fromLong(100));
    EXPECT_FALSE(dialog->xCmdBtn(4)->Visible());
}

TEST_F(MechanicTest, TheListIsTheVouchersMechanicsWithThosePlacedHidden) {
    // Mechanics 11 and 13 are placed and so missing from the free codes. The work ratios 60 and 40
    // give that group a base of 100, while the parts group has amounts but no ratios and gets
    // zero.
    open({{11, 60, 6000, 4000, 0, 6000, 3000}, {13, 40, 4000}, {13, 0, 0}});
    EXPECT_EQ(list->Rows(), voucher->vsNavi(4)->Rows());
    EXPECT_EQ(shownCodes(), (QStringList{"12", "14", "15", "16"}));
    EXPECT_EQ(at(2, kMechanicName), QStringLiteral("伊藤 翔"));
    EXPECT_EQ(at(3, kMechanicName), QString());  // the code stored twice
    EXPECT_EQ(at(3, kCode), QStringLiteral("13"));
    EXPECT_EQ(list->TopRow(), 0);  // the main mechanic leads the list
    EXPECT_EQ(dialog->workRatioBase(), gv::Currency::fromLong(100));
    EXPECT_EQ(dialog->partsRatioBase(), gv::Currency());
}

TEST_F(MechanicTest, AMainMechanicFurtherDownTheListScrollsItToTheTop) {
    // The voucher's record and row 1 both say 15, so this test does not tell which of them the
    // dialog scrolls by.
    gcolDenBase->SetValue(u"TDenBase-MechaCD", 15);
    open({{15, 100, 10000, 4000, 100, 6000, 3000}});
    EXPECT_EQ(list->TopRow(), list->FindRow(QStringLiteral("15"), 0, 1));
    // Rules out that 15 is simply the first row, where a list that never scrolled would pass the
    // check above.
    EXPECT_GT(list->TopRow(), 0);
}

TEST_F(MechanicTest, TheGridTakesTheRowsOfTheListBeyondItsThree) {
    // Pairs of mechanics and expected grid rows, heading included. One or two mechanics fit in the
    // three rows; four need five, with no input row added on opening.
    for (const auto& [rows, gridRows] : {std::pair{1, 3}, std::pair{2, 3}, std::pair{4, 5}}) {
        SCOPED_TRACE(rows);
        QList<Mechanic> mechanics{{11, 100, 10000, 4000, 100, 6000, 3000}};
        const int codes[] = {12, 13, 14};
        for (int i = 1; i < rows; ++i) {
            mechanics.append(Mechanic{codes[i - 1]});
        }
        open(mechanics);
        EXPECT_EQ(grid->Rows(), gridRows);
        dialog->unload();
    }
}

// Work sales 10,000 and cost 4,000, parts sales 6,000 and cost 3,000; row 2 holds 伊藤 (13).
TEST_F(MechanicTest, EntriesByCase) {
    // A case lists only the cells it checks, and an empty text means the cell must be empty.
    struct Case {
        const char* name;
        QString key;
        const char* typed;
        QList<std::pair<QString, const char*>> row2;
        QList<std::pair<QString, const char*>> row1;
    };
    // A ratio of 33.33 gives 3,333 of the sales and 1,333 of the cost (1,333.2 cut), and row 1
    // keeps 6,667 and 2,667. For 10.1 the expected share is 1,009, one below the exact 1,010, and
    // row 1 gets the other 8,991. An amount above the group's total is emptied, not cut down,
    // while the whole total is accepted and empties row 1. A negative amount is allowed and raises
    // row 1 to 10,500.
    const Case cases[] = {
        {"ratio",
         kWorkRatio,
         "33.33",
         {{kWorkRatio, "33.33"}, {kWorkSales, "3,333"}, {kWorkCost, "1,333"}},
         {{kWorkRatio, "66.67"}, {kWorkSales, "6,667"}, {kWorkCost, "2,667"}}},
        {"ratio cut in double precision",
         kWorkRatio,
         "10.1",
         {{kWorkSales, "1,009"}},
         {{kWorkSales, "8,991"}}},
        {"amount above the total", kWorkSales, "12000", {{kWorkSales, ""}}, {{kWorkSales, "10,000"}}},
        {"the whole total", kWorkSales, "10000", {{kWorkSales, "10,000"}}, {{kWorkSales, ""}}},
        {"a negative amount", kWorkSales, "-500", {{kWorkSales, "-500"}}, {{kWorkSales, "10,500"}}},
        {"a hundred million", kPartsCost, "100000000", {{kPartsCost, ""}}, {{kPartsCost, "3,000"}}},
        {"two points", kPartsRatio, "1.2.3", {{kPartsRatio, ""}}, {{kPartsRatio, "100.00"}}},
        {"no number", kWorkSales, "1-2", {{kWorkSales, ""}}, {{kWorkSales, "10,000"}}},
        {"twenty digits", kWorkSales, "12345678901234567890", {{kWorkSales, ""}}, {{kWorkSales, "10,000"}}},
        {"a twenty-digit ratio",
         kWorkRatio,
         "12345678901234567890",
         {{kWorkRatio, ""}},
         {{kWorkRatio, "100.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens afresh for each case, because an earlier entry would change what row 1 has left.
        open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13}});
        enter(2, c.key, QString::fromUtf8(c.typed));
        // Entries that cannot be used are dropped without a message.
        EXPECT_TRUE(fx.env.messages().isEmpty());
        for (const auto& [key, text] : c.row2) {
            EXPECT_EQ(at(2, key), QString::fromUtf8(text)) << key.toStdString();
        }
        for (const auto& [key, text] : c.row1) {
            EXPECT_EQ(at(1, key), QString::fromUtf8(text)) << key.toStdString();
        }
        dialog->unload();
    }
}

TEST_F(MechanicTest, AnEntryBeyondWhatTheOthersLeaveIsCutDown) {
    // Row 2 holds 5,000 of the 10,000, so row 3 can take 5,000 at most. The 6,000 typed is within
    // the group's total and is therefore cut to that, not emptied as an amount above the total
    // would be.
    open({{11, 0, 5000, 4000, 0, 6000, 3000}, {13, 0, 5000}, {14}});
    enter(3, kWorkSales, QStringLiteral("6000"));
    EXPECT_EQ(at(3, kWorkSales), QStringLiteral("5,000"));
    EXPECT_EQ(storedAt(*grid, 3, kWorkSales).value<gv::Currency>(), gv::Currency::fromLong(5000));
    EXPECT_EQ(at(1, kWorkSales), QString());
    EXPECT_DOUBLE_EQ(num(dialog->xNColSum(5)), 10000);
}

TEST_F(MechanicTest, ASalesAmountSplitsTheGroupByAmountAndARatioByRatio) {
    open({{11, 70, 7000, 4000, 100, 6000, 3000}, {13, 30, 3000}});
    // An amount moves the work group from ratios to amounts: its base becomes zero, the ratios of
    // both rows go, and row 1 keeps 10,000 - 2,500.
    enter(2, kWorkSales, QStringLiteral("2500"));
    EXPECT_EQ(dialog->workRatioBase(), gv::Currency());
    EXPECT_EQ(at(2, kWorkRatio), QString());
    EXPECT_EQ(at(1, kWorkRatio), QString());
    EXPECT_EQ(at(1, kWorkSales), QStringLiteral("7,500"));
    EXPECT_EQ(at(1, kPartsRatio), QStringLiteral("100.00"));  // the parts group keeps its ratios

    // a ratio in another row takes the group back to ratios: amounts without a ratio go
    enter(3, kMechanicName, QStringLiteral("14"));
    // Row 3 takes 20 percent, 2,000 of the sales. The 2,500 in row 2 has no ratio behind it and is
    // dropped, so row 1 returns to 80 and not to a rest after both rows.
    enter(3, kWorkRatio, QStringLiteral("20"));
    EXPECT_EQ(dialog->workRatioBase(), gv::Currency::fromLong(100));
    EXPECT_EQ(at(2, kWorkSales), QString());
    EXPECT_EQ(at(3, kWorkSales), QStringLiteral("2,000"));
    EXPECT_EQ(at(1, kWorkRatio), QStringLiteral("80.00"));
}

TEST_F(MechanicTest, ARatioWithoutGroupSalesEmptiesTheRatioAndItsShares) {
    // Leaves a cost of 4,000 without sales. The ratio is refused as a whole, so not even a share
    // of the cost is worked out.
    setSums(0, 4000, 6000, 3000);
    open({{11, 0, 0, 4000, 100, 6000, 3000}, {13}});
    enter(2, kWorkRatio, QStringLiteral("50"));
    EXPECT_EQ(at(2, kWorkRatio), QString());
    EXPECT_EQ(at(2, kWorkSales), QString());
    EXPECT_EQ(at(2, kWorkCost), QString());
}

TEST_F(MechanicTest, RefusedRatiosAboveRowOnesRest) {
    // Row 3 leaves 70 percent for rows 1 and 2, yet 50 in row 2 is refused because it is above the
    // 40 that row 1 holds at that moment. Row 2 loses its old 30 as well, which brings row 1 to
    // 70.
    open({{11, 40, 4000, 1600, 100, 6000, 3000}, {13, 30, 3000, 1200}, {14, 30, 3000, 1200}});
    enter(2, kWorkRatio, QStringLiteral("50"));
    EXPECT_EQ(at(2, kWorkRatio), QString());
    EXPECT_EQ(at(2, kWorkSales), QString());
    EXPECT_EQ(at(2, kWorkCost), QString());
    EXPECT_EQ(at(1, kWorkRatio), QStringLiteral("70.00"));
}

TEST_F(MechanicTest, EntriesInARowWithoutAMechanicAreEmptied) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}});
    // Row 2 is the input row, which has no mechanic code yet.
    enter(2, kWorkSales, QStringLiteral("100"));
    EXPECT_EQ(at(2, kWorkSales), QString());
    EXPECT_EQ(at(1, kWorkSales), QStringLiteral("10,000"));
}

TEST_F(MechanicTest, AMechanicTypedByCode) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13, 0, 0}});
    // placed already, unknown, emptied, no code, beyond any code
    for (const char* typed : {"11", "99", "", "1'2", "12345678901234567890"}) {
        SCOPED_TRACE(typed);
        grid->select(2, grid->ColIndex(kMechanicName));
        if (!grid->Editing()) {
            grid->EditCell();
        }
        // Sets the editor's whole text, which also covers the empty entry; typing no characters
        // would not clear the name.
        grid->setEditText(QString::fromLatin1(typed));
        grid->FinishEditing();
        EXPECT_EQ(at(2, kMechanicName), QStringLiteral("伊藤 翔"));
        EXPECT_EQ(at(2, kCode), QStringLiteral("13"));
    }
    EXPECT_TRUE(fx.env.messages().isEmpty());
    // A free code replaces the mechanic of the row, and 13, no longer placed, is back among the
    // free codes below.
    enter(2, kMechanicName, QStringLiteral("15"));
    EXPECT_EQ(at(2, kMechanicName), QStringLiteral("渡辺 大輔"));
    EXPECT_EQ(at(2, kCode), QStringLiteral("15"));
    EXPECT_EQ(shownCodes(), (QStringList{"12", "13", "14", "16"}));
    // Backspace does not reach a name cell
    grid->select(2, grid->ColIndex(kMechanicName));
    fx.env.press(gv::ui::VkBack);
    EXPECT_EQ(grid->EditText(), QStringLiteral("渡辺 大輔"));
}

TEST_F(MechanicTest, TheListOpensUnderTheNameCellWhileAMechanicIsFree) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}});
    // With one mechanic the dialog opens on the input row, so the list is expected without a move.
    ASSERT_EQ(grid->Row(), 2);
    const gv::ui::Rect cell = grid->cellRect(2, grid->ColIndex(kMechanicName));
    EXPECT_TRUE(list->Visible());
    EXPECT_EQ(list->Left(), grid->Left() + cell.left);
    // The cell's position is relative to the grid, so the grid's own position is added; the list
    // starts one default row height and 30 below the cell's top.
    EXPECT_EQ(list->Top(), grid->Top() + cell.top + gv::ui::Grid::kDefaultRowHeight + 30);
    grid->select(2, grid->ColIndex(kWorkSales));
    EXPECT_FALSE(list->Visible());
    grid->select(2, grid->ColIndex(kMechanicName));
    EXPECT_TRUE(list->Visible());
}

TEST_F(MechanicTest, WithEveryMechanicPlacedTheListStaysHidden) {
    // Places the six mechanics 11 to 16, so the list has no row left to show.
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {12}, {13}, {14}, {15}, {16}});
    grid->select(3, grid->ColIndex(kMechanicName));
    EXPECT_FALSE(list->Visible());
}

TEST_F(MechanicTest, ChoosingFromTheListPlacesTheMechanicAndOpensAnInputRow) {
    // Row 2 starts with shares of its own, so the test can see them cleared when its mechanic is
    // replaced.
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13, 50, 5000}});
    grid->select(2, grid->ColIndex(kMechanicName));
    const int row = list->FindRow(QStringLiteral("14"), 0, 1);
    fx.env.doubleClickCell(list, row, 0);
    EXPECT_EQ(at(2, kCode), QStringLiteral("14"));
    EXPECT_EQ(at(2, kMechanicName), QStringLiteral("山本板金"));
    EXPECT_EQ(at(2, kWorkRatio), QString());  // the row's shares start anew
    EXPECT_EQ(at(2, kWorkSales), QString());
    // The serial stays with the row; only the mechanic and the shares change.
    EXPECT_EQ(at(2, kSerial), QStringLiteral("1"));
    EXPECT_EQ(shownCodes(), (QStringList{"12", "13", "15", "16"}));
    // The heading, two mechanics and a new input row, one row more than on opening.
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_FALSE(list->Visible());
    EXPECT_TRUE(grid->Editing());
    // a placed mechanic cannot be chosen
    grid->select(3, grid->ColIndex(kMechanicName));
    // The row of 14 is hidden, but code can still make it current. Enter in the list is tried here
    // where the double click was used above.
    list->select(list->FindRow(QStringLiteral("14"), 0, 1), 0);
    list->SetFocus();
    fx.env.press(gv::ui::VkReturn);
    EXPECT_EQ(at(3, kCode), QString());
}

TEST_F(MechanicTest, TheCurrentColumnMarksItsSumFields) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13}});
    // The sales column has two fields to mark, the group's total and the column's sum. The ratio
    // column chosen later is checked on its column sum alone.
    grid->select(2, grid->ColIndex(kPartsSales));
    EXPECT_EQ(dialog->xNSum(2)->BackColor(), 0x80FFFFu);
    EXPECT_EQ(dialog->xNColSum(8)->BackColor(), 0x80FFFFu);
    EXPECT_EQ(dialog->xNSum(0)->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(grid->cellBackColor(2, grid->ColIndex(kPartsSales)), 0x80FFFFu);
    grid->select(2, grid->ColIndex(kWorkRatio));
    // Moving on must also take the mark off the fields and the cell of the column just left.
    EXPECT_EQ(dialog->xNSum(2)->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(dialog->xNColSum(4)->BackColor(), 0x80FFFFu);
    EXPECT_EQ(grid->cellBackColor(2, grid->ColIndex(kPartsSales)), 0u);
}

TEST_F(MechanicTest, EnterAndLeftMoveBetweenRowsLikeAForm) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13}, {14}});
    // The parts cost is the last entry of a row, so Enter goes on to the name in the next row, and
    // Left from there comes back to the parts cost.
    enter(2, kPartsCost, QStringLiteral("100"));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kMechanicName));
    EXPECT_TRUE(grid->Editing());
    fx.env.press(gv::ui::VkLeft);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kPartsCost));
    EXPECT_TRUE(grid->Editing());
}

TEST_F(MechanicTest, DeletingAMechanicGivesItsSharesBackToRowOne) {
    open({{11, 70, 7000, 2800, 100, 6000, 3000}, {13, 30, 3000, 1200}});
    grid->select(2, grid->ColIndex(kWorkSales));
    // Queued first, because the question is asked and answered within the click.
    fx.env.answer(Answer::Ok);
    dialog->xCmdBtn_Click(10);
    ASSERT_EQ(fx.env.messages().size(), 1);
    EXPECT_EQ(fx.env.messages()[0].text, QStringLiteral("伊藤 翔を削除してよろしいですか？"));
    EXPECT_EQ(fx.env.messages()[0].title, QStringLiteral("《　メ　カ　按　分　》"));
    EXPECT_EQ(fx.env.messages()[0].buttons, gv::ui::MsgButtons::OkCancel);
    // The grid does not shrink below three rows, so an empty input row takes the place of the
    // deleted one.
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(at(2, kMechanicName), QString());
    // Row 1 takes back 30 percent and 3,000, on top of its own 70 percent and 7,000.
    EXPECT_EQ(at(1, kWorkRatio), QStringLiteral("100.00"));
    EXPECT_EQ(at(1, kWorkSales), QStringLiteral("10,000"));
    EXPECT_TRUE(shownCodes().contains(QStringLiteral("13")));
    EXPECT_EQ(grid->Col(), grid->ColIndex(kMechanicName));
    EXPECT_TRUE(grid->Editing());
    EXPECT_TRUE(dialog->Frame1()->Enabled());
}

TEST_F(MechanicTest, DeleteAnsweredCancelOrOnRowOneRemovesNothing) {
    open({{11, 70, 7000, 2800, 100, 6000, 3000}, {13, 30, 3000, 1200}});
    // One answer is enough: the second press, on row 1, must not ask, so the message count stays
    // at 1.
    fx.env.answer(Answer::Cancel);
    dialog->xCmdBtn_Click(10);
    EXPECT_EQ(at(2, kCode), QStringLiteral("13"));
    grid->select(1, grid->ColIndex(kWorkSales));
    dialog->xCmdBtn_Click(10);
    EXPECT_EQ(fx.env.messages().size(), 1);
    EXPECT_EQ(at(1, kCode), QStringLiteral("11"));
}

TEST_F(MechanicTest, ConfirmWritesEveryRowBackRawValueAndText) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13}});
    enter(2, kWorkRatio, QStringLiteral("25"));
    dialog->xCmdBtn_Click(0);
    fx.env.advance(500);
    EXPECT_EQ(unloads, 1);
    // Reads through the global, which SetUp pointed at the voucher's own grid, not at the
    // dialog's.
    const Grid& rows = *gvsTDenEmploInfo;
    EXPECT_EQ(rows.Rows(), 4);  // the input row goes along; the save skips it
    EXPECT_EQ(textAt(rows, 1, kWorkRatio), QStringLiteral("75.00"));
    // The dialog's formatted text is written, with a separator, where setMechanics had put plain
    // numbers.
    EXPECT_EQ(textAt(rows, 1, kWorkSales), QStringLiteral("7,500"));
    EXPECT_EQ(textAt(rows, 2, kCode), QStringLiteral("13"));
    EXPECT_EQ(textAt(rows, 2, kMechanicName), QStringLiteral("伊藤 翔"));
    EXPECT_EQ(textAt(rows, 2, kSerial), QStringLiteral("1"));
    EXPECT_EQ(textAt(rows, 2, kWorkSales), QStringLiteral("2,500"));
    EXPECT_EQ(storedAt(rows, 2, kWorkSales).value<gv::Currency>(), gv::Currency::fromLong(2500));
    EXPECT_EQ(textAt(rows, 3, kCode), QString());
}

TEST_F(MechanicTest, BackLeavesTheMechanicRowsAsTheyWere) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13}});
    enter(2, kWorkRatio, QStringLiteral("25"));
    dialog->xCmdBtn_Click(11);
    fx.env.advance(500);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(gvsTDenEmploInfo->Rows(), 3);
    // The plain text without a separator is the one setMechanics wrote, which shows that neither
    // the amount nor its format came back from the dialog.
    EXPECT_EQ(textAt(*gvsTDenEmploInfo, 1, kWorkSales), QStringLiteral("10000"));
    EXPECT_EQ(textAt(*gvsTDenEmploInfo, 2, kWorkSales), QStringLiteral("0"));
}

TEST_F(MechanicTest, ViewingLeavesOnlyBack) {
    // Has to come before open, as the dialog's buttons are checked right after it is shown.
    setMode(QStringLiteral("参照"));
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13}});
    EXPECT_FALSE(dialog->MainPanel()->Enabled());
    EXPECT_FALSE(dialog->xCmdBtn(0)->Enabled());
    EXPECT_FALSE(dialog->xCmdBtn(10)->Enabled());
    EXPECT_TRUE(dialog->xCmdBtn(11)->hasFocus());
    EXPECT_FALSE(list->Visible());
}

TEST_F(MechanicTest, APressDuringACommandDoesNothing) {
    open({{11, 100, 10000, 4000, 100, 6000, 3000}, {13}});
    grid->select(2, grid->ColIndex(kWorkSales));
    // Slips a press of the delete button in while the back command lets events run. If it were
    // carried out, it would leave a question in the messages.
    fx.env.whenEventsRun([this] { dialog->xCmdBtn_Click(10); });  // would ask first
    dialog->xCmdBtn_Click(11);
    EXPECT_TRUE(fx.env.messages().isEmpty());
    fx.env.advance(500);
    EXPECT_EQ(unloads, 1);
}

}  // namespace
}  // namespace garavio::voucher::testing
