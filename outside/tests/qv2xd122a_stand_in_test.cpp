// The pending-work list's stand-in over the sample database: the open pending lines of a
// customer's vehicle handed over, and lines marked with their item and next date.
#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "outside/cqv2xd122a.h"
#include "outside/entry_registry.h"
#include "outside/fqv2xd122a.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

// The keys of the voucher's line columns the list reads and writes.
const QStringList kKeys{
    QStringLiteral("TDenDet-Seq"),      QStringLiteral("TDenDet-Kubun"),    QStringLiteral("TDenDet-Code"),
    QStringLiteral("TDenDet-Code2"),    QStringLiteral("TDenDet-Code3"),    QStringLiteral("TDenDet-Name"),
    QStringLiteral("TDenDet-ClassNM"),  QStringLiteral("TDenDet-SumCD"),    QStringLiteral("TDenDet-SYKbn"),
    QStringLiteral("TDenDet-Suryo"),    QStringLiteral("TDenDet-Tanka"),    QStringLiteral("TDenDet-Kingaku"),
    QStringLiteral("TDenDet-GenTanka"), QStringLiteral("TDenDet-Genka"),    QStringLiteral("TDenDet-MechaNM"),
    QStringLiteral("TDenDet-MechaIO"),  QStringLiteral("TDenDet-SKbn"),     QStringLiteral("TDenAft-No"),
    QStringLiteral("TDenAft-No2"),      QStringLiteral("TDenAft-ASeq"),     QStringLiteral("TDenAft-NextDT"),
    QStringLiteral("TDenAft-DenNo"),    QStringLiteral("TDenAft-Suryo"),    QStringLiteral("TDenAft-Tanka"),
    QStringLiteral("TDenAft-Kingaku"),  QStringLiteral("TDenAft-GenTanka"), QStringLiteral("TDenAft-Genka"),
};

class PendingListStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        // A column's number is its position in kKeys, so TDenDet-Kubun is column 1. The list's
        // code needs the keys, as do cell() and setCell(), which find columns through ColIndex.
        importGrid.setCols(int(kKeys.size()));
        for (int col = 0; col < kKeys.size(); ++col) {
            importGrid.setColKey(col, kKeys[col]);
        }
        // The heading row alone, so lines handed over start at row 1.
        importGrid.setRows(1);
        list = createEntryObject<PendingWorkLibrary>(QStringLiteral("QV2XD122A"));
        QObject::connect(list.get(), &PendingWorkLibrary::Terminate122AForm,
                         [this](std::int32_t next, std::int32_t chosen) {
                             // The word in front tells the two signals apart, as both carry the
                             // same pair of numbers and go into one list of answers.
                             answers << QStringLiteral("list %1 %2").arg(next).arg(chosen);
                         });
        QObject::connect(list.get(), &PendingWorkLibrary::Terminate122ADDDenBaseForm,
                         [this](std::int32_t next, std::int32_t chosen) {
                             answers << QStringLiteral("marking %1 %2").arg(next).arg(chosen);
                         });
        QObject* const owner = &voucher;
        list->hand(QStringLiteral("OwnerForm"), QVariant::fromValue(owner));
        list->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        list->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        list->hand(QStringLiteral("BCODE"), 1);
        list->hand(QStringLiteral("ID"), 1);
    }
    // The grid is passed as a plain QObject pointer and stays owned by the test, which afterwards
    // reads the results from it.
    void handGrid(const QString& member, gv::ui::Grid& grid) {
        list->hand(member, QVariant::fromValue<QObject*>(&grid));
    }
    // Opens the list screen for the customer's vehicle.
    void showList(double customer, double vehicle) {
        list->hand(QStringLiteral("UserNo"), customer);
        list->hand(QStringLiteral("VehiNo"), vehicle);
        list->hand(QStringLiteral("Mode"), CQV2XD122A::kListMode);
        handGrid(QStringLiteral("ImportGrid"), importGrid);
        // ASSERT_TRUE can be used only in functions that return void, so this helper must stay
        // one.
        ASSERT_TRUE(list->show(0));
    }
    // Needs a window that has been shown, since the pointer is followed without a check.
    FQV2XD122A& window() { return *static_cast<CQV2XD122A*>(list.get())->window(); }
    QString cell(int row, const QString& key) { return importGrid.text(row, importGrid.ColIndex(key)); }
    // Sets the displayed text and the stored value separately, because a cell can show "8,000"
    // while holding 8000.
    void setCell(int row, const QString& key, const QString& text, const QVariant& data) {
        importGrid.setText(row, importGrid.ColIndex(key), text);
        importGrid.setData(row, importGrid.ColIndex(key), data);
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    gv::ui::Form voucher{QStringLiteral("FQV2XD122")};
    gv::ui::Grid importGrid;
    gv::ui::Grid items;
    // Declared after the grids and the form it points to, so it is destroyed before them.
    std::unique_ptr<PendingWorkLibrary> list;
    QStringList answers;
};

TEST_F(PendingListStandIn, ListsTheOpenPendingLinesOfTheVehicleAndHandsTheChosenOnes) {
    struct Case {
        double customer;
        double vehicle;
        QStringList names;
    };
    // Sale 110's third item was taken up by intake 107; vehicle 3 of customer 1001 has none.
    for (const Case& c :
         {Case{1001, 2, {QStringLiteral("ブレーキパッド交換（前）"), QStringLiteral("ワイパーブレード")}},
          Case{1002, 3, {QStringLiteral("ブレーキパッド交換（前）"), QStringLiteral("ブレーキパッド")}},
          Case{1001, 3, {}}}) {
        // The same list object is used for all three cases, so each showList must replace the
        // customer and vehicle of the one before.
        showList(c.customer, c.vehicle);
        gv::ui::Grid& shown = *window().vsList();
        QStringList names;
        // Row 0 is the heading and column 3 holds the line's name.
        for (int row = 1; row < shown.Rows(); ++row) {
            names << shown.text(row, 3);
        }
        EXPECT_EQ(names, c.names) << c.customer << "/" << c.vehicle;
        EXPECT_EQ(window().Caption(), QStringLiteral("本店 後整備参照 - Garavio"));
        // Closes the window before the next round opens it. Each close adds one "list 0 0" to the
        // answers checked at the end.
        env.click(window().button(11));
    }
    EXPECT_EQ(answers, QStringList({"list 0 0", "list 0 0", "list 0 0"}));
}

TEST_F(PendingListStandIn, TheChosenLinesComeBackWithTheirPendingAmountsAndLink) {
    showList(1002, 3);
    // Row 2 is the second pending line, ブレーキパッド. Row 1 is left unselected and must not come
    // across.
    window().vsList()->setIsSelected(2, true);
    env.click(window().button(10));
    // The second number is 10 when lines were taken and 0 when the window was just closed.
    EXPECT_EQ(answers, QStringList({"list 0 10"}));
    ASSERT_EQ(importGrid.Rows(), 2);
    EXPECT_EQ(cell(1, QStringLiteral("TDenDet-Kubun")), QStringLiteral("部品"));
    // Column 1 is TDenDet-Kubun by its place in kKeys; it shows 部品 and stores 2.
    EXPECT_EQ(importGrid.data(1, 1).toInt(), 2);
    EXPECT_EQ(cell(1, QStringLiteral("TDenDet-Name")), QStringLiteral("ブレーキパッド"));
    EXPECT_EQ(cell(1, QStringLiteral("TDenDet-ClassNM")), QStringLiteral("部品"));
    // The texts arrive formatted, the quantity with two decimals and the amounts with a thousands
    // separator.
    EXPECT_EQ(cell(1, QStringLiteral("TDenDet-Suryo")), QStringLiteral("1.00"));
    EXPECT_EQ(cell(1, QStringLiteral("TDenDet-Kingaku")), QStringLiteral("3,000"));
    EXPECT_EQ(cell(1, QStringLiteral("TDenDet-Genka")), QStringLiteral("1,800"));
    // These three numbers tie the row to the pending line it came from.
    EXPECT_EQ(cell(1, QStringLiteral("TDenAft-No")), QStringLiteral("130"));
    EXPECT_EQ(cell(1, QStringLiteral("TDenAft-No2")), QStringLiteral("1"));
    EXPECT_EQ(cell(1, QStringLiteral("TDenAft-ASeq")), QStringLiteral("2"));
}

TEST_F(PendingListStandIn, MarkingLinksTheLinesToTheItemWithTheirNextDate) {
    // The items grid is filled and checked by column number below, so the order of itemKeys
    // matters: columns 3, 4 and 5 are TDenAfter-GType, TDenAfter-TokuNo and TDenAfter-VehiNo.
    items.setCols(6);
    const QStringList itemKeys{QStringLiteral("TDenAfter-No"),     QStringLiteral("TDenAfter-No2"),
                               QStringLiteral("TDenAfter-Type"),   QStringLiteral("TDenAfter-GType"),
                               QStringLiteral("TDenAfter-TokuNo"), QStringLiteral("TDenAfter-VehiNo")};
    for (int col = 0; col < itemKeys.size(); ++col) {
        items.setColKey(col, itemKeys[col]);
    }
    items.setRows(3);
    items.setData(2, 0, 0.0);
    items.setData(2, 1, 2);
    // The current row selects the item the lines are linked to. Its second column holds 2, which
    // must turn up as TDenAft-No2 on the marked line.
    items.setRow(2);
    // The heading, one filled row and one left blank, to see that the blank one is neither listed
    // nor linked.
    importGrid.setRows(3);
    setCell(1, QStringLiteral("TDenDet-Kubun"), QStringLiteral("作業"), 1);
    setCell(1, QStringLiteral("TDenDet-Name"), QStringLiteral("タイヤ交換"), QStringLiteral("タイヤ交換"));
    setCell(1, QStringLiteral("TDenDet-Suryo"), QStringLiteral("4.00"), QStringLiteral("4.00"));
    // The text has a separator and the stored value has none, so the later check for "8000" shows
    // which of the two was carried over.
    setCell(1, QStringLiteral("TDenDet-Kingaku"), QStringLiteral("8,000"), QStringLiteral("8000"));
    list->hand(QStringLiteral("UserNo"), 1001);
    list->hand(QStringLiteral("VehiNo"), 1);
    list->hand(QStringLiteral("Mode"), CQV2XD122A::kMarkingMode);
    list->hand(QStringLiteral("GType"), 1);
    handGrid(QStringLiteral("PendingItems"), items);
    handGrid(QStringLiteral("ImportGrid"), importGrid);
    list->show(0);
    EXPECT_EQ(window().Caption(), QStringLiteral("本店 後整備登録 - Garavio"));
    EXPECT_EQ(window().vsList()->Rows(), 2);  // the empty row is no line

    // A date that is no date is refused with a message; the window stays.
    window().xFNextDT()->setText(QStringLiteral("来月"));
    // Queued before the click, because the message is answered while the click is handled.
    env.answer(gv::ui::Answer::Ok);
    env.click(window().button(10));
    EXPECT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(answers.isEmpty());

    // Corrected in the same window, without showing it again, which works only because the refusal
    // left it open.
    window().xFNextDT()->setText(QStringLiteral("2027/4/10"));
    env.click(window().button(10));
    EXPECT_EQ(answers, QStringList({"marking 0 10"}));
    EXPECT_EQ(cell(1, QStringLiteral("TDenAft-No2")), QStringLiteral("2"));
    EXPECT_EQ(cell(1, QStringLiteral("TDenAft-ASeq")), QStringLiteral("1"));
    EXPECT_EQ(gv::vb::cdate(importGrid.data(1, importGrid.ColIndex(QStringLiteral("TDenAft-NextDT")))).date(),
              QDate(2027, 4, 10));
    // The line's numbers become the pending work's.
    EXPECT_EQ(importGrid.data(1, importGrid.ColIndex(QStringLiteral("TDenAft-Kingaku"))).toString(),
              QStringLiteral("8000"));
    EXPECT_EQ(importGrid.data(1, importGrid.ColIndex(QStringLiteral("TDenAft-Suryo"))).toString(),
              QStringLiteral("4.00"));
    // The amount is moved and not copied: it now stands under TDenAft-Kingaku, and the line's own
    // cell is empty.
    EXPECT_EQ(cell(1, QStringLiteral("TDenDet-Kingaku")), QString());
    // The blank row gets no link, even though it lies inside the grid that was handed over.
    EXPECT_EQ(cell(2, QStringLiteral("TDenAft-No2")), QString());
    // The GType, UserNo and VehiNo handed over before show are written back into the item's row:
    // 1, 1001 and 1.
    EXPECT_EQ(items.data(2, 3).toInt(), 1);
    EXPECT_EQ(items.data(2, 4).toDouble(), 1001);
    EXPECT_EQ(items.data(2, 5).toDouble(), 1);
}

TEST_F(PendingListStandIn, AMemberTheListLacksRaisesError438) {
    try {
        // DenNo is no member of the list, so hand() must throw; the failure on the next line is
        // reached only if it returns normally.
        list->hand(QStringLiteral("DenNo"), 5);
        ADD_FAILURE() << "taken";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

TEST_F(PendingListStandIn, ClosingWithShiftAsksTheCallerToCloseAndCancels) {
    showList(1001, 2);
    env.click(window().button(11), gv::ui::ShiftKey);
    // Holding Shift turns the first number from 0 into 1, while the second stays 0 because no line
    // was taken.
    EXPECT_EQ(answers, QStringList({"list 1 0"}));
}

}  // namespace
}  // namespace gv::outside
