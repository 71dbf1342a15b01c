// The vehicle form's life cycle: it opens through its entry class, reads the branch from the
// workstation's settings, places itself, switches its buttons by the company's settings,
// shows the vehicle, waits half a second at its first activation, asks before closing while a
// vehicle is registered or corrected, and reports its close.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/option.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using gv::ui::Answer;
using testing::VehicleFixture;

// googletest builds a new object of this class for each test, so the list of reported closes
// starts empty each time. The tests that compare that list whole, as {0, 0, 0}, count on this.
class VehicleLifeCycle : public ::testing::Test {
  protected:
    VehicleFixture fixture;
};

TEST_F(VehicleLifeCycle, TheBranchComesFromTheWorkstationAndTheTitleFromTheEntryClass) {
    struct Case {
        QString branchSetting;
        std::int32_t branch;
    };
    // None of the expected branches is 5, so a form that took the entry class's branch would fail
    // in each round. The blank setting must give 0, not the 3 left in the global by the round
    // before.
    for (const Case& c : {Case{QStringLiteral("3"), 3}, Case{QString(), 0}, Case{QStringLiteral("1"), 1}}) {
        SCOPED_TRACE(c.branchSetting.toStdString());
        fixture.setLocal(QStringLiteral("BranchCode"), c.branchSetting);
        FQV2XD112* form = fixture.open(1, 1);  // the entry class hands in branch 5
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(glngBCODE, c.branch);
        EXPECT_EQ(form->branchCode(), c.branch);
        EXPECT_EQ(gstrFormTitle, QStringLiteral("車両情報設定 - Garavio"));
        // Each round closes its form so the next open reads the changed setting afresh. Each close
        // also adds one 0 to the list checked after the loop.
        fixture.close();
    }
    EXPECT_EQ(fixture.terminated, (QList<std::int32_t>{0, 0, 0}));
}

TEST_F(VehicleLifeCycle, AnUnreachableDatabaseClosesTheFormAtItsFirstActivation) {
    fixture.setLocal(QStringLiteral("DataBasePath"), fixture.databasePath() + QStringLiteral(".missing"));
    FQV2XD112* form = fixture.open(1, 1);
    // Either outcome will do: no form handed back, or one already unloaded. The null test comes
    // first so that isLoaded() isn't called through a null pointer.
    EXPECT_TRUE(form == nullptr || !form->isLoaded());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    // The close is reported even though the form failed to start, so a caller waiting on it still
    // hears of it.
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

TEST_F(VehicleLifeCycle, AListThatFailsAtStartUpIsReportedOnceAndClosesTheForm) {
    fixture.execute(QStringLiteral("DROP TABLE TJyuryoZei01"));
    // The box comes up while the form is opening, so its answer has to be queued before the open
    // call.
    fixture.env.answer(Answer::Ok);
    FQV2XD112* form = fixture.open(1, 1);
    EXPECT_TRUE(form == nullptr || !form->isLoaded());
    // This has to be an ASSERT, as the lines below index the first message and an empty list would
    // break them.
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_TRUE(fixture.env.messages()[0].text.contains(QStringLiteral("TJyuryoZei01")));
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

TEST_F(VehicleLifeCycle, TheFormSitsAboveTheMiddleOfTheScreenAndKeepsItsSize) {
    FQV2XD112* form = fixture.open(1, 1);
    const gv::ui::Rect screen = fixture.env.screen();
    // Taking 450 off the screen height puts the form 225 above the true middle. For a screen 12000
    // high and a form 8000 high, Top is 11550 / 2 - 4000 = 1775. A negative result becomes 0,
    // which keeps the top edge on the screen.
    EXPECT_EQ(form->Top(), std::max(0, (screen.height - 450) / 2 - form->Height() / 2));
    EXPECT_EQ(form->Left(), std::max(0, screen.width / 2 - form->Width() / 2));
    const gv::ui::Twips height = form->Height();
    const gv::ui::Twips width = form->Width();
    // The size is read before this attempt to maximize, so the checks below show that both the
    // state and the size are left alone.
    form->setWindowState(gv::ui::WindowState::Maximized);
    EXPECT_EQ(form->windowState(), gv::ui::WindowState::Normal);
    EXPECT_EQ(form->Height(), height);
    EXPECT_EQ(form->Width(), width);
    fixture.close();

    // The form places itself as it opens, so the screen is changed between two opens. Here (6000 -
    // 450) / 2 is 2775, and a form 5550 or more high gives zero or less, hence Top 0.
    fixture.env.setScreen({0, 0, 9000, 6000});  // smaller than the form: it starts at the corner
    form = fixture.open(1, 1);
    EXPECT_EQ(form->Top(), 0);
    EXPECT_EQ(form->Left(), 0);
}

TEST_F(VehicleLifeCycle, TheCompanySwitchesShowTheButtonsTheCompanyUses) {
    struct Case {
        const char* settings;
        bool insuranceProgram;
        QString sheetMetal;
        bool pendingWork;
    };
    // Env1006 decides the insurance button and Env1062 the pending-work pair. The sheet-metal
    // caption is blank with Env1008, Env1009 and Env1054 all 0. It appears with Env1008 alone at
    // 1, with Env1054 alone at 1, and with Env1009 at 1 beside Env1054 at 2.
    const Case cases[] = {
        {"[TSelfInfo-Env1006]=0, [TSelfInfo-Env1008]=0, [TSelfInfo-Env1009]=0, [TSelfInfo-Env1054]=0, "
         "[TSelfInfo-Env1062]=1",
         false, QString(), true},
        {"[TSelfInfo-Env1006]=1, [TSelfInfo-Env1008]=1, [TSelfInfo-Env1009]=0, [TSelfInfo-Env1054]=0, "
         "[TSelfInfo-Env1062]=0",
         true, QStringLiteral("鈑金見積"), false},
        {"[TSelfInfo-Env1006]=1, [TSelfInfo-Env1008]=0, [TSelfInfo-Env1009]=1, [TSelfInfo-Env1054]=2, "
         "[TSelfInfo-Env1062]=1",
         true, QStringLiteral("鈑金見積"), true},
        {"[TSelfInfo-Env1006]=1, [TSelfInfo-Env1008]=0, [TSelfInfo-Env1009]=0, [TSelfInfo-Env1054]=1, "
         "[TSelfInfo-Env1062]=1",
         true, QStringLiteral("鈑金見積"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Every case writes all five switches, so nothing carries over from the case before. The
        // update must come before the open, when the form reads them.
        fixture.execute(
            QStringLiteral("UPDATE TSelfInfo SET %1 WHERE [TSelfInfo-BranchCD]=1").arg(c.settings));
        FQV2XD112* form = fixture.open(1, 1);
        EXPECT_EQ(form->xCmdBtn1(1)->Visible(), c.insuranceProgram);
        EXPECT_EQ(form->xCmdBtn(7)->Caption(), c.sheetMetal);
        EXPECT_EQ(form->xCmdBtn1(7)->Visible(), c.pendingWork);
        EXPECT_EQ(form->xCmdBtn1(8)->Visible(), c.pendingWork);
        // No post-save program on this workstation.
        EXPECT_EQ(form->xCmdBtn1(2)->Caption(), QString());
        fixture.close();
    }
    // A company whose pending-work switch was never set (a Null, as a database from before the
    // switch holds) keeps the buttons: only 0 hides them.
    fixture.execute(
        QStringLiteral("ALTER TABLE TSelfInfo RENAME COLUMN [TSelfInfo-Env1062] TO [Env1062Before]"));
    // A column added without a default is Null in the rows already there. Renaming the old one
    // away first drops the 1 that the last case stored, which would have shown the buttons by
    // itself.
    fixture.execute(QStringLiteral("ALTER TABLE TSelfInfo ADD COLUMN [TSelfInfo-Env1062] INT"));
    {
        FQV2XD112* unset = fixture.open(1, 1);
        EXPECT_TRUE(unset->xCmdBtn1(7)->Visible());
        EXPECT_TRUE(unset->xCmdBtn1(8)->Visible());
        fixture.close();
    }
    // Without the pending-work table its buttons stay hidden whatever the company says.
    fixture.execute(QStringLiteral("DROP TABLE TDenAfterInfo"));
    fixture.setLocal(QStringLiteral("SLPath"), QStringLiteral("/opt/line"));
    FQV2XD112* form = fixture.open(1, 1);
    // The switch is still Null here, which showed these buttons a moment ago, so it is the dropped
    // table that hides them.
    EXPECT_FALSE(form->xCmdBtn1(7)->Visible());
    EXPECT_EQ(form->xCmdBtn1(2)->Caption(), QStringLiteral("検査ライン"));
}

TEST_F(VehicleLifeCycle, TheFirstActivationWaitsHalfASecondThenOpensTheCommandBar) {
    // The time is taken before the entry class is even made, so the difference covers the whole
    // opening. That is why the check is for at least 500 ms and not exactly 500.
    const qint64 before = fixture.env.nowMs();
    fixture.entry = std::make_unique<CQV2XD112>();
    // The mode and the vehicle number are handed over before ShowForm, which opens the form with
    // them. The form pointer is fetched after it.
    fixture.entry->setShowMode(1);
    fixture.entry->setVehiNo(1);
    fixture.entry->ShowForm();
    FQV2XD112* form = fixture.entry->form();
    EXPECT_GE(fixture.env.nowMs() - before, 500);
    EXPECT_TRUE(form->Frame1()->Enabled());
    EXPECT_EQ(form->ActiveControl(), form->xCmdBtn(4));
    EXPECT_TRUE(form->Tag().isEmpty());
}

TEST_F(VehicleLifeCycle, ADeletedVehicleIsShownAfterAWarningNamingWhoDeletedIt) {
    fixture.env.answer(Answer::Ok);
    FQV2XD112* form = fixture.open(1, 8);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].text,
              QStringLiteral("既にこの車両は削除されております。削除ユーザ名：佐藤"));
    EXPECT_EQ(fixture.env.messages()[0].title, QStringLiteral("車両情報設定 - Garavio"));
    // The warning doesn't stop the opening: the deleted vehicle's number is still shown.
    EXPECT_EQ(form->xFVehi(63)->Text(), QStringLiteral("8"));
    fixture.close();
    fixture.env.clearMessages();
    // The same vehicle number is passed in mode 2, so the mode alone accounts for the missing
    // warning.
    fixture.open(2, 8);  // a new vehicle is never warned of
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

TEST_F(VehicleLifeCycle, TheFirstPageComesFromTheWorkstationWhenItIsOne) {
    struct Case {
        QString setting;
        int page;
    };
    // Pages run from 0 to 2, so 3 and -1 both fall back to page 0. The last case leaves the
    // setting at 1, so the new vehicle opened after the loop on page 0 shows that the setting
    // isn't applied to it.
    for (const Case& c : {Case{QStringLiteral("2"), 2}, Case{QStringLiteral("3"), 0},
                          Case{QStringLiteral("-1"), 0}, Case{QStringLiteral("1"), 1}}) {
        SCOPED_TRACE(c.setting.toStdString());
        fixture.setLocal(QStringLiteral("VehiInfoDef"), c.setting);
        FQV2XD112* form = fixture.open(1, 1);
        for (int i = 0; i <= 2; ++i) {
            EXPECT_EQ(form->xOption1(i)->Value(), i == c.page) << i;
            EXPECT_EQ(form->Panel_Frame(i)->Visible(), i == c.page) << i;
        }
        fixture.close();
    }
    // A new vehicle starts on the first page.
    EXPECT_TRUE(fixture.open(2, 0)->xOption1(0)->Value());
}

TEST_F(VehicleLifeCycle, ClosingAsksOnlyWhileAVehicleIsRegisteredOrCorrected) {
    // QString::arg fills every %1 at once, so one word, 登録 or 更新, goes into all three places.
    const QString question = QStringLiteral(
        "%1処理が行われていません。終了してよろしいですか？\r\n\r\n「はい」を選ぶと%1せずに終了します。\r\n"
        "「いいえ」を選ぶと終了処理を中止しますので、%1処理を行って下さい。");
    // New vehicle: No keeps the form with its command bar on; Yes closes it.
    FQV2XD112* form = fixture.open(2, 0);
    // The command bar is switched off by hand so that finding it on after the No proves the
    // refused close turned it back on.
    form->Frame1()->setEnabled(false);
    fixture.env.answer(Answer::No);
    fixture.env.closeBox(*form);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    const gv::ui::MsgBox& box = fixture.env.messages()[0];
    EXPECT_EQ(box.text, question.arg(QStringLiteral("登録")));
    EXPECT_EQ(box.buttons, gv::ui::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, gv::ui::MsgIcon::Question);
    // The second button is No, so pressing Enter without reading keeps the form open.
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->Frame1()->Enabled());
    fixture.env.answer(Answer::Yes);
    fixture.env.closeBox(*form);
    // Two closes were tried but one is reported: the refused one adds nothing to the list.
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});

    // Correcting (編集 took the vehicle's edit lock): Yes releases it.
    form = fixture.open(1, 1);
    // A second connection, apart from the form's own work, lets the test count the rows of the
    // lock table before and after the close.
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    ASSERT_EQ(access.OpenConnection(connection), 0);
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    ASSERT_EQ(
        gv::db::testing::rowsOf(connection, QStringLiteral("SELECT COUNT(*) FROM QVLock")).value(0).value(0),
        QStringLiteral("1"));
    fixture.env.clearMessages();
    fixture.env.answer(Answer::Yes);
    fixture.env.closeBox(*form);
    // value(0) gives an empty message when no box was shown, so the comparison fails plainly
    // instead of reading past the list.
    EXPECT_EQ(fixture.env.messages().value(0).text, question.arg(QStringLiteral("更新")));
    EXPECT_EQ(
        gv::db::testing::rowsOf(connection, QStringLiteral("SELECT COUNT(*) FROM QVLock")).value(0).value(0),
        QStringLiteral("0"));

    // Viewing or reference only: no question.
    for (std::int32_t mode : {1, 3}) {
        fixture.env.clearMessages();
        form = fixture.open(mode, 1);
        fixture.env.closeBox(*form);
        EXPECT_TRUE(fixture.env.messages().isEmpty());
    }
    // Four closes went through: the new vehicle, the corrected one, the viewed one and the
    // reference one.
    EXPECT_EQ(fixture.terminated, (QList<std::int32_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace garavio::vehicle_info
