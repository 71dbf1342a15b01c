/*
 * Checks how voucher lines are turned into pending work and how pending work comes back as lines.
 * SetAftInfo copies lines into the import grid vsDenIF and adds or finds their item in
 * vsTDenAfterInfo. A fake list screen, registered under the class name the voucher asks for,
 * records its calls; the test edits the import grid in its place and then closes it, with 10 to
 * accept or 11 to cancel. An accepted marking goes back into the lines it took, while lines chosen
 * from earlier vouchers are inserted before the current one. Two further tests cover the list's
 * delayed opening and the labour point choice.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include "outside/testing/scoped_entry_class.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/timer.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/lines/tests/scripted_pending_list.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher {
namespace {

// Column keys, resolved through ColIndex where they are used. The first two tie a line to an item
// and to its place within that item, in the line grid and the import grid alike.
const QString kItem = QStringLiteral("TDenAft-No2");
const QString kSeq = QStringLiteral("TDenAft-ASeq");
const QString kNext = QStringLiteral("TDenAft-NextDT");

// A new voucher of vehicle 1 and customer 1001 with lines 2 to 9 named "L2" to "L9", in
// multi-row edit mode, the pending-work list a scripted fake.
class PendingWork : public EditedLines {
  protected:
    // The lines get the link 0, 0 and so start as free lines. The final click toggles the edit
    // mode, which is how PendingList can undo it with a second click.
    void SetUp() override {
        EditedLines::SetUp();
        keyPendingColumns();
        for (int row = 2; row <= 9; ++row) {
            putLine(row, kindWork);
            putCell(row, colName, QStringLiteral("L%1").arg(row), 60);
            setLink(row, 0, 0);
        }
        enter(2, colName);
        fixture.env.click(form->xCMode());
    }

    int col(const QString& key) { return lines().ColIndex(key); }
    // Sets text and value of both link cells. Item 3 with sequence 2 is the second line of item 3;
    // 0, 0 is a free line that a marking may take.
    void setLink(int row, int item, int seq) {
        putCell(row, col(kItem), QString::number(item), item);
        putCell(row, col(kSeq), QString::number(seq), seq);
    }
    // Adds to the selection and clears nothing, so rows selected earlier stay selected.
    void selectRows(std::initializer_list<int> rows) {
        for (int row : rows) {
            lines().setIsSelected(row, true);
        }
    }
    gv::ui::Grid& items() { return *form->vsTDenAfterInfo(); }
    // Appends an item as one not yet saved, which the number 0 in TDenAfter-No stands for. Text
    // and value are both filled, as in the line cells.
    void addItem(int number, int kind) {
        const int row = items().addRow();
        const auto put = [&](const QString& key, const QVariant& value) {
            items().setText(row, items().ColIndex(key), value.toString());
            items().setData(row, items().ColIndex(key), value);
        };
        put(QStringLiteral("TDenAfter-No"), 0);
        put(QStringLiteral("TDenAfter-No2"), number);
        put(QStringLiteral("TDenAfter-GType"), kind);
    }
    QString itemValue(int row, const QString& key) { return items().text(row, items().ColIndex(key)); }
    // Starts below the heading row and keeps empty rows, so a spare row at the end shows up as an
    // empty name.
    QStringList importNames() {
        QStringList shown;
        for (int row = 1; row < form->vsDenIF()->Rows(); ++row) {
            shown << form->vsDenIF()->text(row, colName);
        }
        return shown;
    }
    // What the list does when the person confirms the marking: each line gets its item,
    // sequence and next date, its numbers moved into the pending ones.
    void listMarks(ScriptedPendingList& list, int item, gv::OaDate next) {
        // Works on the grid the voucher handed over and leaves the list open; the marks reach the
        // voucher's lines when closeMarking(10) follows.
        gv::ui::Grid& import = list.importGrid();
        for (int row = 1; row < import.Rows(); ++row) {
            // A row without a kind holds no line, such as the empty row left at the end when an
            // empty line was selected.
            if (import.text(row, colKind).isEmpty()) {
                continue;
            }
            const auto put = [&](const QString& key, const QVariant& value) {
                import.setData(row, import.ColIndex(key), value);
                import.setText(row, import.ColIndex(key), gv::vb::cstr(value));
            };
            put(kItem, item);
            put(kSeq, row);
            put(kNext, gv::value(next));
            import.setText(row, colAmount, QString());
            import.setData(row, colAmount, QStringLiteral("0"));
        }
    }

    // Must stay declared before pendingList, whose factory passes it to the lists it makes.
    // Members are destroyed in reverse order, so the script outlives the registration.
    ScriptedPendingList::Script listScript;
    gv::outside::test::ScopedEntryClass pendingList{
        QStringLiteral("QV2XD122A"), [this] { return std::make_unique<ScriptedPendingList>(listScript); }};
};

// The last row counts, not the highest number: after items 4 and 2 the new one is 2 + 1 = 3, and
// with no items it is 1.
TEST_F(PendingWork, NewItemsAreNumberedAfterTheLastItem) {
    struct Case {
        QList<int> existing;
        QString number;
    };
    // A gap is not reused: numbers come from the last item.
    for (const Case& c : {Case{{}, QStringLiteral("1")}, Case{{1, 2}, QStringLiteral("3")},
                          Case{{1, 5}, QStringLiteral("6")}, Case{{4, 2}, QStringLiteral("3")}}) {
        // Leaves just the heading row, so a case does not see the items of the one before.
        items().setRows(1);
        for (int number : c.existing) {
            addItem(number, 0);
        }
        lines().setIsSelected(3, true);
        EXPECT_EQ(form->lines().SetAftInfo(subParts), 0);
        const int row = items().Rows() - 1;
        EXPECT_EQ(items().Row(), row);
        EXPECT_EQ(itemValue(row, QStringLiteral("TDenAfter-No2")), c.number);
        EXPECT_EQ(itemValue(row, QStringLiteral("TDenAfter-No")), QStringLiteral("0"));  // not yet saved
        EXPECT_EQ(itemValue(row, QStringLiteral("TDenAfter-GType")), QStringLiteral("2"));
        // The item's type is the value stored behind the chosen entry of the voucher's combo box.
        EXPECT_EQ(items().data(row, items().ColIndex(QStringLiteral("TDenAfter-Type"))).toInt(),
                  form->xCDen(0)->ItemData(form->xCDen(0)->ListIndex()));
        // Ends this case's marking before the next case begins one.
        form->lines().Terminate122ADDDenBaseForm(0, 10);
    }
}

TEST_F(PendingWork, SetAftInfoTakesTheSelectedFreeLinesOnly) {
    setLink(6, 2, 1);  // a line of item 2, not the first selected
    // Row 40 has to exist before it can be selected; nothing is written to the rows after 9.
    lines().setRows(45);
    selectRows({1, 3, 5, 6, 40});
    EXPECT_EQ(form->lines().SetAftInfo(subLater), 0);
    // Row 1 and the linked line take no row; the empty row 40 leaves one empty row at the end.
    EXPECT_EQ(importNames(), QStringList({"L3", "L5", ""}));
    EXPECT_EQ(markedLines(), 2);
    EXPECT_EQ(lines().cellBackColor(3, colSeq), kGreen);
    EXPECT_EQ(lines().cellBackColor(5, colSeq), kGreen);
}

TEST_F(PendingWork, AFirstLinkedLineWithoutItemTakesNothing) {
    setLink(3, 0, 1);
    setLink(4, 2, 1);
    selectRows({3, 4});
    EXPECT_EQ(form->lines().SetAftInfo(subLater), 100);
    menuClick(subLater);
    EXPECT_EQ(listScript.created, 0);
}

TEST_F(PendingWork, AFirstLineOfAnItemReopensTheWholeItem) {
    addItem(1, 0);
    addItem(3, 1);
    setLink(4, 3, 1);
    setLink(7, 3, 2);
    setLink(5, 1, 1);
    selectRows({4, 5, 6});
    EXPECT_EQ(form->lines().SetAftInfo(subNextVisit), 0);
    EXPECT_EQ(importNames(), QStringList({"L4", "L7"}));  // in grid order, unselected too
    // Reopened lines do not get the green mark that newly taken free lines get.
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(items().Row(), 2);
    EXPECT_EQ(items().Rows(), 3);  // no item appended

    // Row 2 holds item 3. The lines still point to it, but without its row the item cannot be
    // reopened.
    items().removeRow(2);
    EXPECT_EQ(form->lines().SetAftInfo(subNextVisit), 100);  // item 3 is not there
}

TEST_F(PendingWork, MarkingHandsTheLinesToTheListAndShowsTheirMarks) {
    selectRows({1, 3, 5});
    menuClick(subNextVisit);
    ASSERT_NE(listScript.shown, nullptr);
    // The whole sequence is compared, so the settings and both grids must reach the list in this
    // order and before it is shown.
    EXPECT_EQ(listScript.calls,
              QStringList({QStringLiteral("OwnerForm"), QStringLiteral("TitleName1=") + gstrTitleName1,
                           QStringLiteral("TitleName3=") + gstrTitleName3, QStringLiteral("BCODE=1"),
                           QStringLiteral("ID=1"), QStringLiteral("UserNo=1001"), QStringLiteral("VehiNo=1"),
                           QStringLiteral("Mode=3"), QStringLiteral("GType=1"),
                           QStringLiteral("ComputerName=") + gv::suite::SysHelper().WorkstationName(),
                           QStringLiteral("PendingItems"), QStringLiteral("ImportGrid"),
                           QStringLiteral("show(0)")}));
    EXPECT_EQ(markedLines(), 2);
    // The new item is the last row, and an accepted marking must leave it there.
    const int item = items().Rows() - 1;
    listMarks(*listScript.shown, 1, gv::OaDate::fromDate(QDate(2027, 4, 10)));
    listScript.shown->closeMarking(10);

    // Row 1 is not overwritten; lines 3 and 5 carry the item and show "次回:" with the month.
    EXPECT_EQ(lines().text(1, colKind), kindText(kindSummary));
    EXPECT_EQ(lines().text(1, colName), QString());
    for (int row : {3, 5}) {
        EXPECT_EQ(lines().text(row, col(kItem)), QStringLiteral("1")) << row;
        EXPECT_TRUE(lines().text(row, colAmount).startsWith(QStringLiteral("次回:"))) << row;
        EXPECT_TRUE(lines().text(row, colAmount).endsWith(QStringLiteral("/04"))) << row;
    }
    EXPECT_EQ(lines().text(5, col(kSeq)), QStringLiteral("2"));
    EXPECT_EQ(lines().text(4, col(kItem)), QStringLiteral("0"));
    EXPECT_EQ(markedLines(), 0);
    EXPECT_FALSE(form->PSubMenu()->Visible());
    EXPECT_EQ(items().Rows() - 1, item);
    // Qt carries out a deferred delete only when its event is processed, so the event is sent by
    // hand before the release is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(listScript.shown, nullptr);  // released
}

TEST_F(PendingWork, TheMarkingReturnsIntoTheLinesItTookWhateverIsSelectedAtItsClose) {
    fixture.env.clickCell(&lines(), 5, colName);  // the current line is one of them
    selectRows({3, 5});
    menuClick(subNextVisit);
    ASSERT_NE(listScript.shown, nullptr);
    // The voucher stays usable while the list is open: the person selects other lines.
    while (lines().SelectedRows() > 0) {
        // Removing a row shortens the selection, so index 0 names the next one until none is left.
        lines().setIsSelected(lines().SelectedRow(0), false);
    }
    selectRows({2, 7});
    listMarks(*listScript.shown, 1, gv::OaDate::fromDate(QDate(2027, 4, 10)));
    listScript.shown->closeMarking(10);
    for (int row = 2; row <= 9; ++row) {
        const bool taken = row == 3 || row == 5;
        EXPECT_EQ(lines().text(row, col(kItem)), taken ? QStringLiteral("1") : QStringLiteral("0")) << row;
        EXPECT_EQ(lines().text(row, colName), QStringLiteral("L%1").arg(row));
        EXPECT_EQ(lines().text(row, colAmount).startsWith(QStringLiteral("次回:")), taken) << row;
    }
    EXPECT_EQ(markedLines(), 0);
    EXPECT_EQ(lines().cellBackColor(5, colSeq), 0x80FFFFu);  // the current line's highlight
    EXPECT_EQ(lines().cellBackColor(3, colSeq), 0u);
}

TEST_F(PendingWork, ACancelledMarkingChangesNoLineAndDropsItsItem) {
    addItem(1, 0);
    selectRows({3, 4});
    menuClick(subLater);
    ASSERT_NE(listScript.shown, nullptr);
    // The heading, item 1 and the item added for this marking; the cancel takes the last one away
    // again.
    EXPECT_EQ(items().Rows(), 3);
    // The import grid is filled before the cancel, to show that none of it is copied back.
    listMarks(*listScript.shown, 2, gv::OaDate::fromDate(QDate(2027, 4, 10)));
    listScript.shown->closeMarking(11);
    EXPECT_EQ(items().Rows(), 2);
    EXPECT_EQ(lines().text(3, col(kItem)), QStringLiteral("0"));
    EXPECT_EQ(lines().text(3, colName), QStringLiteral("L3"));
    EXPECT_EQ(markedLines(), 0);
}

TEST_F(PendingWork, AReturnedLineWithoutNextDateKeepsItsAmountText) {
    selectRows({3});
    menuClick(subLater);
    ASSERT_NE(listScript.shown, nullptr);
    listMarks(*listScript.shown, 1, gv::OaDate{});
    // Set after listMarks, which empties the amount text. With a next date this text would give
    // way to the one with the month.
    form->vsDenIF()->setText(1, colAmount, QStringLiteral("1,500"));
    listScript.shown->closeMarking(10);
    EXPECT_EQ(lines().text(3, colAmount), QStringLiteral("1,500"));
}

// The list screen: pending lines of earlier vouchers come in before the current line.
class PendingList : public PendingWork {
  protected:
    void SetUp() override {
        PendingWork::SetUp();
        fixture.env.click(form->xCMode());  // back to single-row editing
    }
    // Makes the row current first, because accepted lines are inserted before the current line.
    void openListOn(int row) {
        enter(row, colName);
        form->xCmdBtn1_Click(4);
        ASSERT_NE(listScript.shown, nullptr);
    }
    // Two chosen lines: a work line of class 1 and a parts line whose class name is stale.
    void listChooses() {
        gv::ui::Grid& import = listScript.shown->importGrid();
        import.setRows(3);
        // Text and value are passed separately since they differ in places: an amount shows
        // "9,800" over the value "9800".
        const auto put = [&](int row, int c, const QString& text, const QVariant& data) {
            import.setText(row, c, text);
            import.setData(row, c, data);
        };
        // The work line's class is the list's second, not the default a new line gets.
        gv::ui::Grid& workClasses = *form->vsNavi(1);
        // The second class is read from row 1 of the list, so two entries must exist.
        ASSERT_GE(workClasses.Rows(), 2);
        put(1, colKind, kindText(kindWork), kindWork);
        put(1, colCode, QStringLiteral("103"), 103);
        put(1, colName, QStringLiteral("P1"), QStringLiteral("P1"));
        put(1, colClass, workClasses.text(1, 0), workClasses.text(1, 1).toInt());
        put(1, colSumCode, workClasses.text(1, 2), workClasses.text(1, 2).toInt());
        put(1, colQuantity, QStringLiteral("1.00"), QStringLiteral("1.00"));
        put(1, colAmount, QStringLiteral("9,800"), QStringLiteral("9800"));
        put(2, colKind, kindText(kindParts), kindParts);
        // The text has leading zeros and the value has none, which lets the test tell which of the
        // two the voucher shows.
        put(2, colCode, QStringLiteral("007"), 7);
        put(2, colName, QStringLiteral("P2"), QStringLiteral("P2"));
        put(2, colClass, QStringLiteral("古い分類"), 999);
        put(2, colSumCode, QStringLiteral("11"), 11);
        put(2, colAmount, QStringLiteral("3,600"), QStringLiteral("3600"));
        for (int row : {1, 2}) {
            put(row, import.ColIndex(QStringLiteral("TDenAft-No")), QStringLiteral("110"), 110);
            put(row, import.ColIndex(kItem), QString::number(row), row);
            put(row, import.ColIndex(kSeq), QString::number(row), row);
        }
    }
};

// The list is opened on L5 in row 5. P1 and P2 take rows 5 and 6 and push L5 down to row 7.
TEST_F(PendingList, ChosenLinesComeInBeforeTheCurrentLine) {
    openListOn(5);
    EXPECT_TRUE(listScript.calls.contains(QStringLiteral("Mode=1")));
    EXPECT_FALSE(listScript.calls.contains(QStringLiteral("PendingItems")));
    listChooses();
    listScript.shown->closeList(10);
    EXPECT_EQ(names(), QStringList({"L2", "L3", "L4", "P1", "P2", "L5", "L6", "L7", "L8", "L9"}));
    // Eight lines and two inserted ones fill rows 2 to 11, and their numbers must run on without a
    // gap.
    for (int row = 2; row <= 11; ++row) {
        EXPECT_EQ(lines().text(row, colSeq), QString::number(row));
    }
    // The code is written anew from its value 7, not copied from the text "007".
    EXPECT_EQ(lines().text(6, colCode), QStringLiteral("7"));
    EXPECT_EQ(lines().text(5, colClass), form->vsNavi(1)->text(1, 0));
    EXPECT_EQ(lines().data(5, colClass).toInt(), form->vsNavi(1)->text(1, 1).toInt());
    // A class the list does not know keeps the line's default class.
    EXPECT_EQ(lines().text(6, colClass), form->vsNavi(2)->text(0, 0));
    EXPECT_EQ(lines().cellForeColor(6, colName), kPartsColour);
    EXPECT_EQ(lines().text(5, colAmount), QStringLiteral("9,800"));
    EXPECT_EQ(lines().text(6, col(kItem)), QStringLiteral("2"));
    EXPECT_EQ(lines().text(6, col(QStringLiteral("TDenAft-No"))), QStringLiteral("110"));
    // The current cell stays on L5, now in row 5 + 2 = 7.
    EXPECT_EQ(std::make_tuple(lines().Row(), lines().Col()), std::make_tuple(7, int(colName)));
    // The import grid is emptied down to its heading once its lines are inserted.
    EXPECT_EQ(form->vsDenIF()->Rows(), 1);
}

// In each case the list is opened on row 5; the case's row becomes current before the close. This
// shows that the current line at the close counts, and that nothing may be inserted before row 1.
TEST_F(PendingList, EmptyOrCancelledOrOnTheWorkGroupLineInsertsNothing) {
    struct Case {
        QString what;
        int row;
        int selProc;
        bool chosen;
    };
    for (const Case& c : {Case{QStringLiteral("nothing chosen"), 5, 10, false},
                          Case{QStringLiteral("cancelled"), 5, 11, true},
                          Case{QStringLiteral("work-group line"), 1, 10, true}}) {
        SCOPED_TRACE(c.what.toStdString());
        openListOn(5);
        if (c.chosen) {
            listChooses();
        }
        enter(c.row, colName);
        listScript.shown->closeList(c.selProc);
        EXPECT_EQ(names().size(), 8);
        EXPECT_EQ(lines().text(1, colKind), kindText(kindSummary));
        // Removes the chosen lines, so that the next case starts with an empty import grid.
        form->vsDenIF()->setRows(1);
    }
}

TEST_F(PendingList, InsertingFarDownScrollsTheInsertedLinesIntoView) {
    // The extra rows give the grid room to scroll well past the inserted lines.
    lines().setRows(80);
    for (int row = 10; row <= 35; ++row) {
        putLine(row, kindWork);
    }
    openListOn(30);
    listChooses();
    listScript.shown->closeList(10);
    // Two lines inserted at row 30 move the current line to 32, and the top row is set 22 above
    // it: 30 + 2 - 22 = 10.
    EXPECT_EQ(lines().TopRow(), 30 + 2 - 22);
}

// Opens its own voucher, as the shared fixture uses vehicle 1. The fake list is registered before
// the voucher is opened, so it is in place when the delayed opening asks for it.
TEST(PendingAtStart, AVoucherWithPendingWorkOpensTheListHalfASecondAfterLoading) {
    testing::VoucherFixture fixture;
    ScriptedPendingList::Script listScript;
    gv::outside::test::ScopedEntryClass pendingList{
        QStringLiteral("QV2XD122A"), [&] { return std::make_unique<ScriptedPendingList>(listScript); }};
    FQV2XD122* form = fixture.open(2, 0, 2, 1001);  // vehicle 2 has open items of sale 110
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(listScript.created, 0);
    fixture.env.advance(500);
    EXPECT_TRUE(listScript.calls.contains(QStringLiteral("Mode=1")));
    EXPECT_TRUE(listScript.calls.contains(QStringLiteral("UserNo=1001")));
    EXPECT_TRUE(listScript.calls.contains(QStringLiteral("VehiNo=2")));
    EXPECT_EQ(listScript.created, 1);
    // A timer left running would open the list again within this time.
    fixture.env.advance(5000);
    EXPECT_EQ(listScript.created, 1);  // once
}

TEST_F(PendingWork, TheLabourPointChoiceIsKeptAndRebuildsThePriceData) {
    const QString workstation = gv::suite::SysHelper().WorkstationName();
    // Plants a row that a rebuild of the price data removes: while it is still counted, nothing
    // has been rebuilt.
    const auto markPriceData = [&] {
        fixture.execute(
            QStringLiteral("INSERT INTO TJPriceWork ([TJPrice-BranchCD], [TJPrice-MID], [TJPrice-ID], "
                           "[TJPrice-DataNo]) VALUES (1, '%1', 1, 'MARK')")
                .arg(workstation));
    };
    const auto marked = [&] {
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT COUNT(*) FROM TJPriceWork WHERE [TJPrice-DataNo] = 'MARK'"),
                form->connection());
        return gv::vb::clng(rs.value(0));
    };
    // The starting value and button colour differ from those an accepted choice sets, so a wrong
    // change after a cancel would be seen.
    ASSERT_TRUE(gcolVehi->SetValue(u"TVehi-ETC", QStringLiteral("A100")));
    form->xCmdBtn1(0)->setBackColor(0xC0C0FF);
    markPriceData();

    form->lines().TensuSelect(false, QStringLiteral("B200"));  // cancelled: only the flag
    EXPECT_FALSE(form->tensuSelected());
    EXPECT_EQ(gcolVehi->GetValue(u"TVehi-ETC").toString(), QStringLiteral("A100"));
    EXPECT_EQ(form->xCmdBtn1(0)->BackColor(), 0xC0C0FFu);
    EXPECT_EQ(marked(), 1);

    // An empty choice that is accepted still counts as one: it sets the flag, clears the stored
    // value, recolours the button and rebuilds.
    form->lines().TensuSelect(true, QString());
    EXPECT_TRUE(form->tensuSelected());
    EXPECT_EQ(gcolVehi->GetValue(u"TVehi-ETC").toString(), QString());
    EXPECT_EQ(form->xCmdBtn1(0)->BackColor(), 0xFAE4D2u);
    EXPECT_EQ(marked(), 0);

    // The first rebuild removed the row, so it is planted again; otherwise a count of 0 would not
    // prove a second rebuild.
    markPriceData();
    form->lines().TensuSelect(true, QStringLiteral("C300"));
    EXPECT_EQ(gcolVehi->GetValue(u"TVehi-ETC").toString(), QStringLiteral("C300"));
    EXPECT_EQ(marked(), 0);  // rebuilt again

    form->lines().TensuSelect(false, QStringLiteral("D400"));  // a later cancel keeps the table
    EXPECT_FALSE(form->tensuSelected());
    EXPECT_EQ(gcolVehi->GetValue(u"TVehi-ETC").toString(), QStringLiteral("C300"));
}

}  // namespace
}  // namespace garavio::voucher
