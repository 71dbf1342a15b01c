// The vehicle form's command bar: its common frame, editing under the edit lock, the save's
// checks in order, a save's outcome, and closing with or without Shift.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "schema/testing/hand_off_protocol.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using gv::ui::Answer;
using testing::VehicleFixture;

using testing::kEditing;
using testing::kViewing;
// The caption of button 0 on a new vehicle until its first save succeeds; after that the button
// shows kViewing.
const QString kRegistering = QStringLiteral("登録");
// Shown as the second box after a failed write, following the box that carries the database's own
// error text.
const QString kSaveFailed = QStringLiteral("保存できませんでした。システム管理者に問い合わせください！");

// Tests here press buttons through xCmdBtn_Click and mostly judge the outcome by three things: the
// caption of button 0, the number of lock rows, and the message boxes recorded by the fixture's
// environment.
class VehicleCommands : public ::testing::Test {
  protected:
    // Mode 1 goes with an existing vehicle's number, mode 2 with vehicle 0 for a new one. Messages
    // from the opening are dropped, so a test counts just the boxes its own presses cause. Tests
    // that open more than once close the earlier form first.
    FQV2XD112& open(std::int32_t mode, double vehicle, double customer = 0) {
        FQV2XD112* form = fixture.open(mode, vehicle, customer);
        EXPECT_NE(form, nullptr);
        fixture.env.clearMessages();
        return *form;
    }
    // The edit locks of vehicles held now.
    long locks() {
        // Counting over a connection of its own keeps these reads out of form.connection(), whose
        // statements some tests number and make fail.
        gv::db::Connection c;
        c.open(fixture.databasePath());
        // The filter names the table but no holder, so a lock taken by another workstation is
        // counted too.
        return gv::suite::DbAccess().CountRows(c, u"QVLock", u"[TableName] = 'TVehiInfo'");
    }
    // The list is tested first because last() must not be called on an empty list.
    QString lastMessage() const {
        return fixture.env.messages().isEmpty() ? QString() : fixture.env.messages().last().text;
    }
    // Joining with a bar lets one comparison check text and number: a second box would add "|" and
    // its text, and equality with a single message would fail.
    QString shown() const { return fixture.env.messageTexts().join(u'|'); }
    // Answers the next n message boxes with OK.
    void ok(int n = 1) {
        // Answers are queued before the press, because the box opens and must be answered while
        // the press is still running.
        for (int i = 0; i < n; ++i) {
            fixture.env.answer(Answer::Ok);
        }
    }
    // The number a new vehicle gets: above every number handed out or held.
    double nextVehicleNo() {
        // Must be read before the save under test. With a last number of 10 and a highest held
        // number of 12 it gives max(10, 12) + 1 = 13; a missing or null value counts as 0.
        gv::db::Connection c;
        c.open(fixture.databasePath());
        gv::suite::DbAccess access;
        const double last = gv::vb::cdbl(
            gv::vb::nz(access.ReadRow(c, u"QVNumbering", u"LastNo", u"TableName = 'TVehiInfo'"), 0));
        // The condition 1=1 lets every row through and is there to carry the ORDER BY, so the row
        // read is the one with the highest number.
        const double held = gv::vb::cdbl(
            gv::vb::nz(access.ReadRow(c, u"TVehiInfo", u"TVehi-No", u"1=1 ORDER BY [TVehi-No] DESC"), 0));
        return std::max(last, held) + 1;
    }
    // Finds the era by its item data, not its place in the list. If no entry has the code, the
    // selection stays as it was.
    void selectEra(FQV2XD112& form, int combo, int code) {
        gv::ui::Combo& era = *form.xCVehi(combo);
        for (int i = 0; i < era.ListCount(); ++i) {
            if (era.ItemData(i) == code) {
                era.setListIndex(i);
            }
        }
    }

    VehicleFixture fixture;
};

// A callback run while the form handles events makes a second press inside the first activation,
// and later inside another command. Both must be dropped, which shows in the caption staying
// kViewing and no lock being taken.
TEST_F(VehicleCommands, TheBarWaitsForTheFirstActivationAndIgnoresPressesWhileACommandRuns) {
    // A press while the form waits in its first activation does nothing.
    fixture.entry = std::make_unique<CQV2XD112>();
    // The entry is set up by hand instead of through open(), since the callback has to be
    // registered before ShowForm starts.
    fixture.entry->setID(1);
    fixture.entry->setShowMode(1);
    fixture.entry->setVehiNo(1);
    // Starts as false, so the later expectation also fails if the callback did not run.
    bool offAtStart = false;
    fixture.env.whenEventsRun([&] {
        FQV2XD112* starting = fixture.entry->form();
        ASSERT_NE(starting, nullptr);
        offAtStart = !starting->Frame1()->Enabled();
        starting->xCmdBtn_Click(0);
    });
    ASSERT_TRUE(fixture.entry->ShowForm());
    fixture.env.advance(600);
    FQV2XD112& form = *fixture.entry->form();
    EXPECT_TRUE(offAtStart);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    EXPECT_EQ(locks(), 0);
    EXPECT_TRUE(form.Frame1()->Enabled());

    // F6 has no command: the bar is off for half a second, and a press meanwhile is dropped.
    const qint64 pressed = fixture.env.nowMs();
    bool offMeanwhile = false;
    fixture.env.whenEventsRun([&] {
        offMeanwhile = !form.Frame1()->Enabled();
        form.xCmdBtn_Click(0);
    });
    form.xCmdBtn_Click(5);
    EXPECT_TRUE(offMeanwhile);
    // The test clock makes this exact: the F6 press costs 500 ms, and the dropped press inside it
    // adds nothing.
    EXPECT_EQ(fixture.env.nowMs() - pressed, 500);
    EXPECT_TRUE(form.Frame1()->Enabled());
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    EXPECT_EQ(locks(), 0);
    // A button without a command of its own here runs only the frame.
    form.xCmdBtn_Click(2);
    EXPECT_TRUE(form.Frame1()->Enabled());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

// The memo is changed behind the open form's back. Seeing the new text after the press proves that
// the vehicle was read again, so editing does not start from stale values.
TEST_F(VehicleCommands, EditTakesTheLockThenShowsTheVehicleAnew) {
    FQV2XD112& form = open(1, 1);
    // Another workstation changed the vehicle since it was shown.
    fixture.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-Memo1] = '別の端末' WHERE [TVehi-No] = 1"));
    form.xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    EXPECT_EQ(locks(), 1);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    EXPECT_TRUE(form.Caption().contains(QStringLiteral("≪車両訂正≫")));
    EXPECT_EQ(form.ActiveControl(), form.xNVehi(0));
    EXPECT_EQ(form.xFVehi(64)->Text(), QStringLiteral("別の端末"));
    EXPECT_TRUE(form.Picture1()->Enabled());
}

// Three refusals in turn: the vehicle is marked deleted, another workstation holds its lock, and
// the lock call itself fails. Button 0 must stay at kViewing in each.
TEST_F(VehicleCommands, EditIsRefusedForADeletedOrLockedVehicle) {
    FQV2XD112& form = open(1, 1);
    fixture.execute(QStringLiteral(
        "UPDATE TVehiInfo SET [TVehi-DlDate] = 20250101, [TVehi-DlUser] = '佐藤' WHERE [TVehi-No] = 1"));
    ok();
    form.xCmdBtn_Click(0);
    EXPECT_EQ(shown(), QStringLiteral("既にこの車両は削除されております。削除ユーザ名：佐藤"));
    EXPECT_EQ(fixture.env.messages().last().title, gstrFormTitle);
    EXPECT_EQ(fixture.env.messages().last().icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    EXPECT_EQ(locks(), 0);
    // Only the date is reset and the user's name stays. The next press gets as far as the lock, so
    // the date alone decides whether a vehicle counts as deleted.
    fixture.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-DlDate] = 0 WHERE [TVehi-No] = 1"));

    // Another workstation holds the vehicle: the lock call's own words.
    gv::db::Connection other;
    // A separate connection and a separate DbAccess play the other workstation, with its own
    // computer name, user and lock ID.
    other.open(fixture.databasePath());
    gv::suite::DbAccess elsewhere;
    QString held;
    ASSERT_EQ(elsewhere.LockRow(other, u"TVehiInfo", 1, u"FRONT-DESK", u"suzuki", u"7", held), 0);
    fixture.env.clearMessages();
    ok();
    form.xCmdBtn_Click(0);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("FRONT-DESK"))) << lastMessage().toStdString();
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    // The release has to name the same holder as the lock, so the ID and computer name passed to
    // LockRow are set before UnlockRow.
    elsewhere.setLockID(7);
    elsewhere.setLockComputer(QStringLiteral("FRONT-DESK"));
    ASSERT_EQ(elsewhere.UnlockRow(other, u"TVehiInfo", 1), 0);

    // A lock call that fails outright: no editing and no message.
    fixture.execute(QStringLiteral("ALTER TABLE QVLock RENAME TO QVLockGone"));
    // No answer is queued, as no box is expected. The locks are not counted afterwards because the
    // table that locks() reads has been renamed.
    fixture.env.clearMessages();
    form.xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
}

// The first half runs twice: a dry run finds which statement is the reload, then a fresh form has
// exactly that statement fail. The second half lets the reload succeed but find the vehicle
// deleted. Either way the lock just taken must be given back.
TEST_F(VehicleCommands, AReloadThatFailsOrFindsTheVehicleDeletedLetsTheLockGo) {
    FQV2XD112& form = open(1, 1);
    {
        // The reload's read of the vehicle fails.
        gv::db::testing::StatementFaults faults(form.connection());
        // With 0 no statement fails; the object only records the texts, and the press goes through
        // to a held lock.
        faults.failAt(0);
        form.xCmdBtn_Click(0);
        const QStringList texts = faults.texts();
        long reload = 0;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (texts[i].contains(QStringLiteral("SELECT TOP 1 TVehiInfo.*"))) {
                // The list counts from 0 and failAt from 1, so a reload at index 4 is statement 5.
                // It also leaves 0 free to mean "not found".
                reload = long(i) + 1;
                break;
            }
        }
        ASSERT_GT(reload, 0);
        ASSERT_EQ(locks(), 1);
        fixture.close();
        // Clears any lock left from the dry run, so that the second press starts from the same
        // state, its statements keep the same numbers, and a count of 0 afterwards speaks for that
        // press alone.
        fixture.execute(QStringLiteral("DELETE FROM QVLock"));
        FQV2XD112& again = open(1, 1);
        gv::db::testing::StatementFaults failing(again.connection());
        failing.failAt(reload);
        ok();  // the error, reported as any error of a click
        fixture.env.click(again.xCmdBtn(0));
        // Confirms that the chosen statement was really reached; otherwise the checks below could
        // pass for another reason.
        EXPECT_TRUE(failing.failed());
        EXPECT_EQ(locks(), 0);
        EXPECT_EQ(again.xCmdBtn(0)->Caption(), kViewing);
        EXPECT_TRUE(again.Frame1()->Enabled());
    }
    fixture.close();
    // Deleted by another workstation between the check and the lock.
    FQV2XD112& third = open(1, 1);
    // The trigger fires on the insert of the lock row, which places the deletion after the first
    // check has passed and before the reload. Only a check made after locking can notice it.
    fixture.execute(
        QStringLiteral("CREATE TRIGGER deleteOnLock AFTER INSERT ON QVLock BEGIN UPDATE TVehiInfo SET "
                       "[TVehi-DlDate] = 20250101, "
                       "[TVehi-DlUser] = '佐藤' WHERE [TVehi-No] = 1; END"));
    ok();
    third.xCmdBtn_Click(0);
    EXPECT_EQ(shown(), QStringLiteral("既にこの車両は削除されております。削除ユーザ名：佐藤"));
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(third.xCmdBtn(0)->Caption(), kViewing);
}

// The same message has two effects: at edit it warns and marks field 61 while editing goes on, at
// save it stops the write and keeps the lock. Once the customer is restored, the same press saves,
// so the customer is looked up again at each save.
TEST_F(VehicleCommands, ADeletedBillingCustomerIsMarkedAtEditAndStopsTheSave) {
    // Vehicle 9 is billed to 1011 through its customer's record.
    fixture.execute(QStringLiteral(
        "UPDATE TUserInfo SET [TUser-DlDate] = 20250101, [TUser-DlUser] = '田中' WHERE [TUser-No] = 1011"));
    FQV2XD112& form = open(1, 9);
    const QString message = QStringLiteral("既にこの請求先は削除されております。削除ユーザ名：田中");
    ok();
    form.xCmdBtn_Click(0);
    EXPECT_EQ(shown(), message);
    EXPECT_EQ(form.xFVehi(61)->BackColor(), 0xFFu);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);  // editing goes on

    fixture.env.clearMessages();
    ok();
    form.xCmdBtn_Click(0);
    EXPECT_EQ(shown(), message);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    EXPECT_EQ(locks(), 1);

    fixture.execute(QStringLiteral("UPDATE TUserInfo SET [TUser-DlDate] = 0 WHERE [TUser-No] = 1011"));
    fixture.env.clearMessages();
    form.xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    // The colour field 61 has when its customer is not deleted; the successful save takes the mark
    // away.
    EXPECT_EQ(form.xFVehi(61)->BackColor(), 0xFAE4D2u);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    EXPECT_EQ(locks(), 0);
}

// Each case opens vehicle 1 afresh, spoils one or two entries and saves. Exactly one box must
// appear, the focus must go to the named field, and editing and the lock must remain.
TEST_F(VehicleCommands, TheSaveChecksRunInOrderEachNamingItsField) {
    struct Case {
        const char* name;
        std::function<void(FQV2XD112&)> enter;
        const char* message;
        std::function<gv::ui::Control*(FQV2XD112&)> focus;
    };
    auto field = [](int i) { return [i](FQV2XD112& f) -> gv::ui::Control* { return f.xFVehi(i); }; };
    auto num = [](int i) { return [i](FQV2XD112& f) -> gv::ui::Control* { return f.xNVehi(i); }; };
    // Builds a step that enters a date: the era combo, then year, month and day in consecutive
    // number fields starting at `year`. For example date(8, 6, 3, 6, 2, 30) selects code 3 in
    // combo 8 and puts 6, 2 and 30 in fields 6, 7 and 8. A negative day means the date has no day
    // field.
    auto date = [this](int era, int year, int code, int y, int m, int d) {
        return [=, this](FQV2XD112& f) {
            selectEra(f, era, code);
            f.xNVehi(year)->setValue(y);
            f.xNVehi(year + 1)->setValue(m);
            if (d >= 0) {
                f.xNVehi(year + 2)->setValue(d);
            }
        };
    };
    const Case cases[] = {
        {"no customer", [](FQV2XD112& f) { f.xFVehi(60)->setText(QString()); },
         "得意先が設定されておりません。", nullptr},
        {"registration date", date(0, 0, 2, 31, 5, 1), "登録年月日の入力を確認してください。", num(0)},
        {"first registration", date(1, 3, 2, 31, 6, -1), "初度登録の入力を確認してください。", num(3)},
        {"NOx date", date(18, 22, 3, 1, 2, 30), "NOx有効期限の入力を確認してください。", num(22)},
        {"registration before NOx",
         [&](FQV2XD112& f) {
             // Both dates are wrong, 30 February here and month 0 and day 0 below. The box must
             // name the registration date although it is entered second, so the order comes from
             // the checks and not from the typing.
             date(18, 22, 3, 1, 2, 30)(f);
             date(0, 0, 3, 1, 0, 0)(f);
         },
         "登録年月日の入力を確認してください。", num(0)},
        {"another vehicle's plate",
         [](FQV2XD112& f) {
             f.xFVehi(1)->setText(QStringLiteral("580"));
             f.xFVehi(2)->setText(QStringLiteral("ね"));
             f.xFVehi(3)->setText(QStringLiteral("5678"));
         },
         "入力された登録番号は既に登録済です。", field(0)},
        {"a plate stored with a leading zero",
         [](FQV2XD112& f) {
             // The serial is entered as 808 while the stored one has a leading zero, so comparing
             // the two as plain text would miss the match.
             f.xFVehi(0)->setText(QStringLiteral("練馬"));
             f.xFVehi(0)->setTag(QStringLiteral("302"));
             f.xFVehi(1)->setText(QStringLiteral("580"));
             f.xFVehi(2)->setText(QStringLiteral("か"));
             f.xFVehi(3)->setText(QStringLiteral("808"));
         },
         "入力された登録番号は既に登録済です。", field(0)},
        {"a deleted vehicle's plate",
         [](FQV2XD112& f) {
             // Deleting a vehicle does not free its plate: the save refuses it just as for a live
             // vehicle.
             f.xFVehi(1)->setText(QStringLiteral("400"));
             f.xFVehi(2)->setText(QStringLiteral("さ"));
             f.xFVehi(3)->setText(QStringLiteral("1192"));
         },
         "入力された登録番号は既に登録済です。", field(0)},
        {"inspection date", date(8, 6, 3, 6, 2, 30), "車検期限の入力を確認してください。", num(6)},
        {"insurance date", date(9, 10, 2, 31, 5, 1), "自賠責満期日の入力を確認してください。", num(10)},
        {"inspection before insurance",
         [&](FQV2XD112& f) {
             // Again two wrong dates, with the insurance date entered first; the inspection date
             // must still be the one reported.
             date(9, 10, 2, 31, 5, 1)(f);
             date(8, 6, 3, 6, 2, 30)(f);
         },
         "車検期限の入力を確認してください。", num(6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FQV2XD112& form = open(1, 1);
        form.xCmdBtn_Click(0);
        ASSERT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
        // The plate fields are open as after the plate-change button.
        for (const int i : {0, 1, 2, 3}) {
            // The plate cases expect the focus in field 0, which it could not take while disabled.
            form.xFVehi(i)->setEnabled(true);
        }
        // Another page is chosen on purpose, so that finding option 0 set afterwards proves the
        // failed check brought the main page back.
        form.xOption1(2)->setValue(true);
        c.enter(form);
        // No case expects number field 18, so the focus check cannot pass merely because the focus
        // stayed where it was.
        form.xNVehi(18)->SetFocus();
        fixture.env.clearMessages();
        ok();
        form.xCmdBtn_Click(0);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        const gv::ui::MsgBox& box = fixture.env.messages().first();
        EXPECT_EQ(box.text, QString::fromUtf8(c.message));
        EXPECT_EQ(box.title, gstrFormTitle);
        EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, gv::ui::MsgButtons::Ok);
        // The customer of an existing vehicle cannot take the focus: the message stands alone,
        // the focus where choosing the main page put it.
        EXPECT_EQ(form.ActiveControl(), c.focus ? c.focus(form) : form.xNVehi(0));
        EXPECT_TRUE(form.xOption1(0)->Value());
        EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
        EXPECT_EQ(locks(), 1);
        fixture.close();
    }

    // A new vehicle without a customer: its customer field takes the focus.
    FQV2XD112& added = open(2, 0);
    ok();
    added.xCmdBtn_Click(0);
    EXPECT_EQ(shown(), QStringLiteral("得意先が設定されておりません。"));
    EXPECT_EQ(added.ActiveControl(), added.xFVehi(60));
}

// Counts the lookup statements instead of judging by a message, since a skipped lookup and one
// that finds nothing look the same on the screen.
TEST_F(VehicleCommands, ThePlateIsLookedUpOnlyWhenChangedAndWhole) {
    struct Case {
        const char* name;
        const char* office;
        const char* serial;
        bool queried;
    };
    // A null entry leaves the field as loaded, while an empty string clears it, which makes the
    // plate incomplete.
    const Case cases[] = {
        {"unchanged", nullptr, nullptr, false},
        {"changed", nullptr, "4321", true},
        {"no serial", nullptr, "", false},
        {"no office", "", "4321", false},
        {"a serial that is no number", nullptr, "12ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FQV2XD112& form = open(1, 1);
        form.xCmdBtn_Click(0);
        if (c.office != nullptr) {
            form.xFVehi(0)->setText(QString::fromUtf8(c.office));
        }
        if (c.serial != nullptr) {
            form.xFVehi(3)->setText(QString::fromUtf8(c.serial));
        }
        form.xFVehi(2)->setText(QStringLiteral("ｱ'"));  // quoted into the query, never breaking it
        if (c.serial == nullptr) {
            // Puts back the kana vehicle 1 is stored with. Without this the "unchanged" case would
            // hold a changed plate and be looked up.
            form.xFVehi(2)->setText(QStringLiteral("あ"));
        }
        gv::db::testing::StatementFaults statements(form.connection());
        statements.failAt(0);
        form.xCmdBtn_Click(0);
        // The condition on the plate's office picks the lookup out of all statements the save ran.
        EXPECT_EQ(statements.texts().filter(QStringLiteral("[TVehi-PlateRiku]=")).size(), c.queried ? 1 : 0);
        EXPECT_FALSE(shown().contains(QStringLiteral("登録済"))) << shown().toStdString();
        fixture.close();
    }
}

// Covers both ways a save ends well. An existing vehicle returns to viewing and releases its lock;
// a new one receives its number, changes from mode 2 to mode 1 and is then viewed like any other.
TEST_F(VehicleCommands, ASaveEndsEditingRegisteringTurnsTheFormIntoAnExistingVehicle) {
    FQV2XD112& form = open(1, 1);
    form.xCmdBtn_Click(0);
    form.xFVehi(64)->setText(QStringLiteral("オイル交換済"));
    form.xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kViewing);
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(form.xFVehi(64)->Text(), QStringLiteral("オイル交換済"));
    EXPECT_FALSE(form.Picture1()->Enabled());
    fixture.close();

    // Another workstation holds a lock the new vehicle's save must leave alone.
    gv::db::Connection other;
    other.open(fixture.databasePath());
    gv::suite::DbAccess elsewhere;
    QString held;
    ASSERT_EQ(elsewhere.LockRow(other, u"TVehiInfo", 2, u"FRONT-DESK", u"suzuki", u"7", held), 0);
    // Taken before the save, because afterwards the new vehicle itself would be counted and the
    // result would be one too high.
    const double expected = nextVehicleNo();
    FQV2XD112& added = open(2, 0, 1001);
    EXPECT_EQ(added.xCmdBtn(0)->Caption(), kRegistering);
    added.xFVehi(1)->setText(QStringLiteral("500"));
    added.xFVehi(2)->setText(QStringLiteral("た"));
    added.xFVehi(3)->setText(QStringLiteral("77"));
    added.xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    EXPECT_EQ(added.screenMode(), 1);
    EXPECT_EQ(added.xCmdBtn(0)->Caption(), kViewing);
    EXPECT_EQ(added.xFVehi(63)->Text(), QString::number(expected));
    EXPECT_EQ(added.vehiNo(), expected);
    // The one lock left is FRONT-DESK's on vehicle 2: the save of the new vehicle neither removed
    // it nor left one of its own.
    EXPECT_EQ(locks(), 1);
    EXPECT_EQ(added.xFVehi(3)->Text(), QStringLiteral("77"));
}

TEST_F(VehicleCommands, AFailedWriteKeepsEditingAndTheLock) {
    FQV2XD112& form = open(1, 1);
    form.xCmdBtn_Click(0);
    // The trigger refuses inserts, not updates, and still stops this save, so saving an existing
    // vehicle also inserts a row into TVehiInfo.
    fixture.execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON TVehiInfo BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Two boxes follow one failed write, the database error first and the general failure text
    // second, so two answers are needed.
    ok(2);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(fixture.env.messages().size(), 2) << shown().toStdString();
    EXPECT_TRUE(fixture.env.messages().first().text.contains(QStringLiteral("refused")));
    EXPECT_EQ(lastMessage(), kSaveFailed);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    EXPECT_EQ(locks(), 1);
}

// The hand-off protocol every editor keeps with its caller, on the vehicle editor.
struct VehicleEditor {
    // Held as a member so that the form returned below has its fixture for as long as this object
    // lives.
    VehicleFixture harness;
    FQV2XD112* openForReference() { return harness.open(1, 1); }
    // Returns a reference, so the shared tests can set the global as well as read it.
    static std::int32_t& nextProc() { return glngNextProc; }
    static constexpr gv::schema::testing::BackReports kBack = gv::schema::testing::kRecordEditorBack;
};

}  // namespace
}  // namespace garavio::vehicle_info

namespace gv::schema::testing {
// Stands in the namespace of HandOffProtocol, as the macro refers to names generated where that
// suite was defined. It runs the suite's tests with VehicleEditor as the adapter.
INSTANTIATE_TYPED_TEST_SUITE_P(VehicleEditor, HandOffProtocol, garavio::vehicle_info::VehicleEditor);
}  // namespace gv::schema::testing
