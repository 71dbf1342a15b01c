// The voucher header: company switches and options of the start-up, the lists from stored
// queries, the dates of a loaded voucher, the voucher-type frames and the branch change.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::closeUnasked;
using testing::number;
using testing::VoucherFixture;
using testing::yen;

// Gives -1 when nothing is selected, so ItemData is not asked for a negative index and a lost
// selection fails the comparison with a code.
int selectedData(const gv::ui::Combo& combo) {
    return combo.ListIndex() < 0 ? -1 : combo.ItemData(combo.ListIndex());
}

// GoogleTest builds a new object for each test, so every test starts with its own VoucherFixture.
// Within one test the loops share it, which is why they reset the rows they change.
class VoucherHeader : public ::testing::Test {
  protected:
    VoucherFixture fixture;
};

// What counts is more than one row of a split whose option is off. With option 15 off, two
// mechanic rows turn the requested mode 1 into 3, while a single row leaves it at 1; with the
// option on, three rows do no harm.
TEST_F(VoucherHeader, SplitsThatTheirOptionSwitchesOffLeaveTheVoucherViewOnly) {
    struct Case {
        int apportionment;  // option 14
        int mechanics;      // option 15
        int partyRows;
        int mechanicRows;
        int mode;
    };
    const Case cases[] = {
        {1, 0, 0, 2, 3}, {1, 0, 0, 1, 1}, {1, 1, 0, 3, 1}, {0, 1, 2, 0, 3}, {0, 1, 1, 0, 1}, {1, 1, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("options %1/%2 rows %3/%4")
                         .arg(c.apportionment)
                         .arg(c.mechanics)
                         .arg(c.partyRows)
                         .arg(c.mechanicRows)
                         .toStdString());
        // Both split tables are emptied first because the cases run on one fixture; rows left by
        // the previous case would add to the counts of this one.
        QString sql = QStringLiteral(
                          "DELETE FROM TDenBaseSInfo; DELETE FROM TDenEmploInfo;"
                          "UPDATE QVSysOption SET Value = %1 WHERE OptNo = 14 AND Category = '';"
                          "UPDATE QVSysOption SET Value = %2 WHERE OptNo = 15 AND Category = '';")
                          .arg(c.apportionment)
                          .arg(c.mechanics);
        for (int row = 1; row <= c.partyRows; ++row) {
            sql +=
                QStringLiteral("INSERT INTO TDenBaseSInfo ([TDenBase-No], [TDenBase-ANo]) VALUES (102, %1);")
                    .arg(row);
        }
        for (int row = 1; row <= c.mechanicRows; ++row) {
            sql += QStringLiteral(
                       "INSERT INTO TDenEmploInfo ([TDenEmplo-No], [TDenEmplo-ANo], [TDenEmplo-MechaCD]) "
                       "VALUES (102, %1, 11);")
                       .arg(row);
        }
        fixture.execute(sql);
        // The options and rows are in place before the form opens, so each case needs a form of
        // its own. Mode 1 is asked for in every case, and a 3 below is the form's own decision.
        FQV2XD122* form = fixture.open(1, 102);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->screenMode(), c.mode);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), c.mode == 3 ? QStringLiteral("参照") : QStringLiteral("編集"));
        closeUnasked(form);
    }
}

TEST_F(VoucherHeader, CompanySwitchesShowTheHeadersButtonsAndTicks) {
    using Probe = bool (*)(FQV2XD122&);
    // A probe is a plain function pointer, which the lambdas below can become because they capture
    // nothing. The position of an entry in the table is also its index in Case::expected, so both
    // must keep the same order.
    struct Shown {
        const char* what;
        Probe probe;
    };
    const Shown shown[] = {
        {"cost column ticked", [](FQV2XD122& f) { return f.xCGenVisible()->Value() == 1; }},
        {"insurance button", [](FQV2XD122& f) { return f.xCmdBtn1(1)->Visible(); }},
        {"supplement button", [](FQV2XD122& f) { return f.xfCmdBtn(3)->Visible(); }},
        {"sheet-metal button",
         [](FQV2XD122& f) {
             // The caption alone is not enough: the button counts as the sheet-metal one when its
             // tag is empty too.
             return f.xCmdBtn(7)->Caption() == QStringLiteral("鈑金明細") && f.xCmdBtn(7)->Tag().isEmpty();
         }},
        {"kept-oil panel", [](FQV2XD122& f) { return f.Picture3()->Visible() && f.Image1()->Visible(); }},
        {"pending-work tools", [](FQV2XD122& f) { return f.xSubToolBtn(3)->Enabled(); }},
    };
    // Env1058, Env1006, Env1011, Env1054, Env1068, Env1014, Env1062, then what shows.
    struct Case {
        int switches[7];
        bool expected[6];
    };
    // Between the second and third case Env1011 goes from 2 to 0 and Env1068 from 0 to 1, and the
    // sheet-metal button is the one thing that appears, although Env1054 stays 0. The supplement
    // button shows for Env1011 = 1 but not for 2 or 0.
    const Case cases[] = {
        {{1, 1, 1, 1, 0, 1, 1}, {true, true, true, true, true, true}},
        {{0, 0, 2, 0, 0, 0, 0}, {false, false, false, false, false, false}},
        {{0, 0, 0, 0, 1, 0, 0}, {false, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        const int* v = c.switches;
        // Each arg() fills the lowest placeholder still open, so the seven values must stand in
        // the order of the columns in the statement.
        fixture.execute(
            QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1058] = %1, [TSelfInfo-Env1006] = %2, "
                           "[TSelfInfo-Env1011] = %3, [TSelfInfo-Env1054] = %4, [TSelfInfo-Env1068] = %5, "
                           "[TSelfInfo-Env1014] = %6, [TSelfInfo-Env1062] = %7 "
                           "WHERE [TSelfInfo-BranchCD] = 1")
                .arg(v[0])
                .arg(v[1])
                .arg(v[2])
                .arg(v[3])
                .arg(v[4])
                .arg(v[5])
                .arg(v[6]));
        // Mode 2 with voucher number 0 opens a new voucher, here for vehicle 1 of customer 1001.
        FQV2XD122* form = fixture.open(2, 0, 1, 1001);
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < int(std::size(shown)); ++i) {
            // c is a reference into the array, so subtracting its start gives the case's index for
            // the failure text. A copy in the loop would break this.
            EXPECT_EQ(shown[i].probe(*form), c.expected[i]) << shown[i].what << " of case " << (&c - cases);
        }
        closeUnasked(form);
    }
}

TEST_F(VoucherHeader, AReservationShowsItsDateWithHourAndMinute) {
    // The two vouchers hold the same dates and the same reservation number 77. They differ in
    // number and type, 2 against 4, so a different display cannot come from the dates.
    fixture.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], "
        "[TDenBase-VehiNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-YoDT], [TDenBase-MiDT], "
        "[TDenBase-YoyakuNo]) VALUES (150, 2, 1001, 1001, 1, 1, 1, '2024-12-05 14:30:00', "
        "'2019-04-30 00:00:00', 77), (151, 4, 1001, 1001, 1, 1, 1, '2024-12-05 14:30:00', "
        "'2019-04-30 00:00:00', 77)"));
    struct Case {
        int mode;
        bool shown;
        double number;
    };
    // The reservation itself; the reversal of a sale that kept its reservation date does not show it.
    for (const Case c : {Case{3, true, 150}, Case{2, false, 151}}) {
        SCOPED_TRACE(c.mode);
        FQV2XD122* form = fixture.open(c.mode, c.number);
        ASSERT_NE(form, nullptr);
        gv::ui::Combo& era = *form->xCDen(6);
        if (c.shown) {
            EXPECT_EQ(selectedData(era), 3);  // Reiwa
            // The tag repeats the era code as text. Leaving the combo with an unknown text later
            // falls back on it.
            EXPECT_EQ(era.Tag(), QStringLiteral("3"));
            // The year is counted within the era: Reiwa 1 is 2019, so 2024 - 2018 = 6. The fields
            // 3 to 7 then hold year, month, day, hour and minute.
            EXPECT_EQ(number(form->xNDate(3)), 6);
            EXPECT_EQ(number(form->xNDate(4)), 12);
            EXPECT_EQ(number(form->xNDate(5)), 5);
            EXPECT_EQ(number(form->xNDate(6)), 14);
            EXPECT_EQ(number(form->xNDate(7)), 30);
            // The estimate date of the same voucher, the last day of Heisei.
            EXPECT_EQ(selectedData(*form->xCDen(5)), 2);
            // Heisei 1 is 1989, so 2019 - 1988 = 31. One day later the date would belong to Reiwa,
            // which makes this the edge of the era choice.
            EXPECT_EQ(number(form->xNDate(0)), 31);
            // A reservation shows its number and hides the intake and sales rows.
            EXPECT_TRUE(form->DenSFrame(2)->Visible());
            EXPECT_FALSE(form->DateFrame(2)->Visible());
            EXPECT_EQ(form->xFDen(6)->Text(), QStringLiteral("77"));
        } else {
            EXPECT_EQ(era.ListIndex(), 0);
            for (int field = 3; field <= 7; ++field) {
                // An unset value passes and so does a zero; a valid value other than 0 is what
                // fails.
                EXPECT_FALSE(form->xNDate(field)->Value().isValid() && number(form->xNDate(field)) != 0)
                    << field;
            }
        }
        closeUnasked(form);
    }
}

// A date the voucher does not hold leaves its era year, month and day empty, not "0".
TEST_F(VoucherHeader, AMissingDateLeavesItsFieldsEmpty) {
    // The intake date is the one date given in the statement, so the same form shows filled and
    // empty date fields side by side.
    fixture.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], "
        "[TDenBase-VehiNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-IriDT]) "
        "VALUES (151, 3, 1001, 1001, 1, 1, 1, '2024-12-05 00:00:00')"));
    FQV2XD122* form = fixture.open(3, 151);
    ASSERT_NE(form, nullptr);
    // The text is read from the line edit inside the field because the number cannot tell an empty
    // field from one showing "0". The "?" makes a missing line edit fail instead of passing as
    // empty.
    const auto shown = [form](int field) {
        const auto* line = form->xNDate(field)->widget()->findChild<QLineEdit*>();
        return line != nullptr ? line->text() : QStringLiteral("?");
    };
    for (int field : {0, 1, 2, 11, 12, 13, 14, 15, 16}) {  // estimate, completion, sales
        EXPECT_EQ(shown(field), QString()) << field;
        EXPECT_EQ(number(form->xNDate(field)), 0) << field;
    }
    EXPECT_EQ(shown(8), QStringLiteral("6"));  // the intake, Reiwa 6
    EXPECT_EQ(shown(9), QStringLiteral("12"));
    EXPECT_EQ(shown(10), QStringLiteral("5"));
    closeUnasked(form);
}

TEST_F(VoucherHeader, TheExtendedRemarksKeepTheirLines) {
    // char(13) and char(10) store a real carriage return and line feed. The text read back must
    // hold both, so a control that reduces line ends to a single line feed would fail here.
    fixture.execute(QStringLiteral(
        "UPDATE TDenBaseInfo SET [TDenBase-KMemo] = '代車あり' || char(13) || char(10) || '夕方引取' "
        "WHERE [TDenBase-No] = 101"));
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xTDen()->kind(), QStringLiteral("xText"));
    EXPECT_EQ(form->xTDen()->Text(), QStringLiteral("代車あり\r\n夕方引取"));
    EXPECT_EQ(form->xTDen()->MaxLengthB(), 200);
}

TEST_F(VoucherHeader, TheVoucherTypeShowsItsFramesAndDateRows) {
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    struct Case {
        int type;
        bool reservationNo;
        bool transfer;
        bool dateRows[5];
    };
    // The order of the cases matters: types 4 and 5 come last because they lock the vehicle field
    // for good, and a lower type after them would break the check on xFDen(0). Types 3 and 5 show
    // the transfer frame, type 2 the reservation number.
    const Case cases[] = {
        {1, false, false, {true, false, true, true, false}},
        {2, true, false, {true, true, false, true, false}},
        {3, false, true, {true, false, true, true, false}},
        {4, false, false, {true, true, true, true, true}},
        {5, false, true, {true, true, true, true, true}},
    };
    gv::ui::Combo& type = *form->xCDen(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The list index is looked up from the type code, since the position of an item need not
        // equal its code. Setting it makes the form rearrange its frames.
        type.setListIndex(FindItemDataIndex(QString::number(c.type), type));
        EXPECT_EQ(form->DenSFrame(2)->Visible(), c.reservationNo);
        EXPECT_EQ(form->DenSFrame(3)->Visible(), c.transfer);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(form->DateFrame(row)->Visible(), c.dateRows[row]) << row;
        }
        // A sale or transfer locks the vehicle field, and going back does not unlock it.
        EXPECT_EQ(form->xFDen(0)->Enabled(), c.type < 4);
    }
    // Going back to type 1 on the same form shows that the lock outlasts the type that caused it.
    type.setListIndex(FindItemDataIndex(QStringLiteral("1"), type));
    EXPECT_FALSE(form->xFDen(0)->Enabled());
}

TEST_F(VoucherHeader, AReversalsHeaderChangesNothing) {
    FQV2XD122* form = fixture.open(3, 104);
    ASSERT_NE(form, nullptr);
    // This entry at the top of the list marks the voucher as a reversal. Without it the test would
    // be exercising an ordinary voucher.
    ASSERT_EQ(form->xCDen(0)->List(0), QStringLiteral("赤　　伝"));
    const bool frames[] = {form->DenSFrame(2)->Visible(), form->DateFrame(1)->Visible(),
                           form->DateFrame(4)->Visible()};
    // The list is rebuilt with a code 2 item, because on an ordinary voucher choosing type 2 sets
    // these three frames to shown, shown and hidden. Here they must stay as they were before.
    form->xCDen(0)->Clear();
    form->xCDen(0)->AddItem(QStringLiteral("予約"), 2);
    form->xCDen(0)->setListIndex(0);
    EXPECT_EQ(form->DenSFrame(2)->Visible(), frames[0]);
    EXPECT_EQ(form->DateFrame(1)->Visible(), frames[1]);
    EXPECT_EQ(form->DateFrame(4)->Visible(), frames[2]);
}

// A vehicle whose land-office code is stored as a text (a number column of the file database can
// hold one) opens its new voucher all the same, as the vehicle form shows it: the code is said in
// a box naming its column and never becomes part of a statement, the voucher shows no office name,
// and the voucher ends as usual, so the vehicle form that opened it comes back.
TEST_F(VoucherHeader, AVehiclesOfficeCodeThatIsNoNumberIsSaidAndTheVoucherOpens) {
    // The text starts with a 1 on purpose: a conversion that stopped at the first non-digit would
    // take it for office 1, and the empty name and code 0 expected below would not come out.
    const QString stored = QStringLiteral("1 UNION SELECT 1");
    fixture.execute(
        QStringLiteral("UPDATE TVehiInfo SET [TVehi-PlateRiku] = '%1' WHERE [TVehi-No] = 1").arg(stored));
    // Has to come before the form opens, so that a box raised while it loads gets its answer.
    fixture.env.answerBoxesByDefault(true);
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    fixture.env.advance(1500);
    ASSERT_TRUE(form->isLoaded()) << fixture.env.messageTexts().join(u'|').toStdString();
    // The whole list is compared, so a second box, or the same one said twice, fails as well.
    EXPECT_EQ(
        fixture.env.messageTexts(),
        QStringList{
            QStringLiteral("TVehi-PlateRiku の値「%1」は数値ではないため、検索に使えません。").arg(stored)});
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltRikuNM")), QString());
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltRikuCD")), QStringLiteral("0"));
    EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-VehiNo"), 1);
    closeUnasked(form);
    // Exactly one entry with code 0: the voucher reported its end once, in the normal way.
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

TEST_F(VoucherHeader, LeavingACodedComboBringsBackAValidChoice) {
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& type = *form->xCDen(0);
    gv::ui::Combo& reception = *form->xCDen(2);
    gv::ui::Combo& transfer = *form->xCDen(4);
    gv::ui::Combo& era = *form->xCDen(7);
    // Plays a user who enters the combo, types and moves on to another field. The focus must come
    // first, because the combo notes its current choice at that moment and may go back to it on
    // leaving.
    auto leave = [form](gv::ui::Combo& combo, const QString& text) {
        combo.SetFocus();
        combo.setText(text);
        form->xNDen(1)->SetFocus();
    };
    // The stored type 4 differs from the typed 3, so the result after "8" shows where the fallback
    // comes from: the record and not the previous selection.
    gcolDenBase->SetValue(u"TDenBase-Type", 4);
    leave(type, QStringLiteral("3"));
    EXPECT_EQ(selectedData(type), 3);  // a typed code
    leave(type, QStringLiteral("8"));
    EXPECT_EQ(selectedData(type), 4);  // no such code: the voucher's own type

    reception.setListIndex(FindItemDataIndex(QStringLiteral("3"), reception));
    leave(reception, QString());
    EXPECT_EQ(selectedData(reception), 3);  // the one chosen when the combo got the focus
    EXPECT_EQ(reception.Tag(), QStringLiteral("3"));

    // The destination combo has to be visible before leave() can give it the focus, and type 5 is
    // one of the two types that show its frame.
    type.setListIndex(FindItemDataIndex(QStringLiteral("5"), type));  // shows the transfer frame
    leave(transfer, QString());
    EXPECT_EQ(transfer.ListIndex(), -1);  // an empty destination stays empty
    gcolDenBase->SetValue(u"TDenBase-FuriCD", 2);
    leave(transfer, QStringLiteral("保険"));
    EXPECT_EQ(selectedData(transfer), 2);  // a text no item has: the stored destination
    // No destination has code 9, so the fallback fails too. The combo then ends with no selection
    // and the typed text is removed.
    gcolDenBase->SetValue(u"TDenBase-FuriCD", 9);
    leave(transfer, QStringLiteral("保険"));
    EXPECT_EQ(transfer.ListIndex(), -1);
    EXPECT_EQ(transfer.Text(), QString());

    // Read before the combo is left, so the comparison uses the era of the date as shown and not a
    // tag changed on leaving. "X" matches no era.
    const QString shownEra = era.Tag();
    ASSERT_FALSE(shownEra.isEmpty());
    leave(era, QStringLiteral("X"));
    EXPECT_EQ(QString::number(selectedData(era)), shownEra);  // the era of the date shown
}

TEST_F(VoucherHeader, PopUpListsSizeThemselvesByTheirRecords) {
    struct Case {
        int mechanics;
        bool wider;
    };
    // Two of the sample's mechanics are kept.
    for (const Case c : {Case{7, false}, Case{8, true}}) {
        SCOPED_TRACE(c.mechanics);
        // Also removes the mechanics the previous case inserted, whose codes start at 100.
        fixture.execute(QStringLiteral("DELETE FROM TEmployees WHERE [TEmplo-Code] >= 13"));
        // For seven mechanics this adds five, with codes 100 to 104. One arg() replaces every %1,
        // so code, name and sequence share the number.
        for (int i = 0; i < c.mechanics - 2; ++i) {
            fixture.execute(
                QStringLiteral("INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Mecha], "
                               "[TEmplo-MechaSeq]) VALUES (%1, 'メカ%1', 1, %1)")
                    .arg(100 + i));
        }
        FQV2XD122* form = fixture.open(3, 101);
        ASSERT_NE(form, nullptr);
        gv::ui::Grid& list = *form->vsNavi(4);
        EXPECT_EQ(list.Rows(), c.mechanics);
        EXPECT_EQ(list.Width(), c.wider ? 3200 : 3000);
        EXPECT_EQ(list.Height(), c.wider ? 7 * gv::ui::Grid::kDefaultRowHeight - 30 : 268 * c.mechanics);
        // The width must be set from the base and not added to the current one; otherwise the
        // second filling would give 3400 instead of 3200.
        form->LoadTagLists(4);  // filled again: no wider
        EXPECT_EQ(list.Width(), c.wider ? 3200 : 3000);
        EXPECT_EQ(form->xCDen(3)->ListCount(), c.mechanics);
        closeUnasked(form);
    }
}

TEST_F(VoucherHeader, PopUpListsShowTextAndCodeOnly) {
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    struct Case {
        int list;
        int fields;
    };
    for (const Case c : {Case{3, 2}, Case{1, 3}, Case{4, 5}}) {
        SCOPED_TRACE(c.list);
        gv::ui::Grid& list = *form->vsNavi(c.list);
        ASSERT_EQ(list.Cols(), c.fields);
        for (int col = 0; col < c.fields; ++col) {
            // Further columns are loaded but hidden: the mechanics list has five, of which columns
            // 2 to 4 stay out of sight.
            EXPECT_EQ(list.ColHidden(col), col >= 2) << col;
        }
    }
    EXPECT_EQ(form->vsNavi(1)->text(0, 1), QStringLiteral("1"));  // text first, code second
}

TEST_F(VoucherHeader, BranchListsGiveEachBranchThenItsStores) {
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    gv::db::Recordset rs;
    // The columns are branch code, name and store number. A name with a slash holds branch and
    // store, and 0 means no store. Rows of one branch stand together, as the loader is given them
    // here.
    rs.open(QStringLiteral("SELECT 1, '本社/東', 2 UNION ALL SELECT 1, '本社/西', 3 UNION ALL "
                           "SELECT 123, '北', 0 UNION ALL SELECT 123456, '南', 0"),
            form->connection());
    gv::ui::Combo combo;
    form->LoadComboList(combo, rs);
    struct Item {
        QString text;
        QString branch;
        QString store;
    };
    // Four records give five items, because 本社 gets an entry of its own with store 0 before its
    // first store. Codes are padded on the left to five characters, and the six digits of 123456
    // are kept whole.
    const Item items[] = {
        {QStringLiteral("本社"), QStringLiteral("    1"), QStringLiteral("    0")},
        {QStringLiteral("本社/東"), QStringLiteral("    1"), QStringLiteral("    2")},
        {QStringLiteral("本社/西"), QStringLiteral("    1"), QStringLiteral("    3")},
        {QStringLiteral("北"), QStringLiteral("  123"), QStringLiteral("    0")},
        {QStringLiteral("南"), QStringLiteral("123456"), QStringLiteral("    0")},
    };
    ASSERT_EQ(combo.ListCount(), int(std::size(items)));
    for (int i = 0; i < combo.ListCount(); ++i) {
        EXPECT_EQ(combo.List(i), items[i].text) << i;
        EXPECT_EQ(combo.SubItem(i, 1), items[i].branch) << i;
        EXPECT_EQ(combo.SubItem(i, 2), items[i].store) << i;
    }
    EXPECT_TRUE(rs.eof());
    // Branch and store must both match: store 0 finds the branch's own entry, store 3 the third
    // item, and a branch that is not in the list gives -1.
    EXPECT_EQ(form->ComboIndexOfBranch(1, 0, combo), 0);
    EXPECT_EQ(form->ComboIndexOfBranch(1, 3, combo), 2);
    EXPECT_EQ(form->ComboIndexOfBranch(2, 0, combo), -1);
}

class BranchChange : public VoucherHeader {
  protected:
    // A new voucher of customer 1001, who closes at the month's end like both branches.
    FQV2XD122* openNew() {
        FQV2XD122* form = fixture.open(2, 0, 0, 1001);
        if (form != nullptr) {
            form->xCDenK(0)->SetFocus();  // the combo remembers its text
        }
        return form;
    }

    // Setting the index is what starts the branch change in the form. The pair must be in the
    // list, since an unknown one gives -1 and would merely clear the selection.
    void choose(FQV2XD122& form, int branch, int store) {
        form.xCDenK(0)->setListIndex(form.ComboIndexOfBranch(branch, store, *form.xCDenK(0)));
    }
};

TEST_F(BranchChange, TheKeptOilPanelAndTheSettingsFollowTheNewBranch) {
    FQV2XD122* form = openNew();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Picture3()->Visible());
    choose(*form, 2, 0);
    EXPECT_EQ(form->branchCode(), 2);
    EXPECT_EQ(form->storeCode(), 0);
    EXPECT_FALSE(form->Picture3()->Visible());  // branch 2 keeps no oil
    EXPECT_FALSE(form->Image1()->Visible());
    // The store code in the voucher record follows the choice as well; branch 2 itself has store
    // 0.
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-TCODE"), 0);
    EXPECT_TRUE(form->xNDen(1)->hasFocus());
    choose(*form, 1, 2);
    EXPECT_EQ(form->branchCode(), 1);
    EXPECT_EQ(form->storeCode(), 2);
    EXPECT_TRUE(form->Picture3()->Visible());
    // The settings collection has been loaded again for store 2 of branch 1, so the name is that
    // store's.
    EXPECT_EQ(gv::vb::cstr(gcolTenpo->GetValue(u"TNAME")), QStringLiteral("大井サービス"));
}

TEST_F(BranchChange, TheSampleRecordIsDroppedAfterEveryAttempt) {
    // The switch is set for all branches, so samples stay on after the change. The sample row has
    // voucher number 0, the number the new voucher is opened with.
    fixture.execute(QStringLiteral(
        "UPDATE TSelfInfo SET [TSelfInfo-Env1064] = 1;"
        "INSERT INTO TDenSample ([TDenSam-DenNo], [TDenSam-FolderNo], [TDenSam-Name]) VALUES (0, 5, 'x')"));
    FQV2XD122* form = openNew();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(gcolDenSample, nullptr);
    // Set by hand so that the 0 expected after the change proves a reset.
    gintSampleFlag = 1;
    choose(*form, 2, 1);
    ASSERT_NE(gcolDenSample, nullptr);  // reloaded: samples are on and the table is there
    EXPECT_EQ(gintSampleFlag, 0);
    // With this table gone the reload cannot succeed. The old sample record must be dropped all
    // the same and not stay behind from the previous branch.
    fixture.execute(QStringLiteral("DROP TABLE TSampleInfo"));
    // The first change moves the focus to another field, so the combo needs it back to remember
    // its text before the next choice.
    form->xCDenK(0)->SetFocus();
    choose(*form, 1, 0);
    EXPECT_EQ(gcolDenSample, nullptr);
}

TEST_F(BranchChange, TheSameChoiceOrNoChoiceChangesNothing) {
    FQV2XD122* form = openNew();
    ASSERT_NE(form, nullptr);
    gv::ui::Combo& branch = *form->xCDenK(0);
    const int home = branch.ListIndex();
    // Serves as a marker: a branch change drops the sample record, so finding it still there shows
    // that no change ran.
    gcolDenSample = std::make_shared<gv::suite::clsCCOL>();
    branch.setListIndex(home);
    // Called directly too, so the check does not depend on whether setting an unchanged index
    // raises the event.
    form->xCDenK_Change(0);
    EXPECT_NE(gcolDenSample, nullptr);  // nothing ran
    branch.setListIndex(-1);
    form->xNDen(1)->SetFocus();  // leaving without a choice: the host's branch and store
    // Store 1 of branch 1 is selected again, and the empty choice is put right without a message.
    EXPECT_EQ(branch.ListIndex(), form->ComboIndexOfBranch(1, 1, branch));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

}  // namespace
}  // namespace garavio::voucher
