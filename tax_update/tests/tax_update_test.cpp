// The update utility as a person uses it: started, a reset chosen, 実行 pressed, Ctrl+S, closed;
// what reaches the database and the day's log.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/db/db_error.h"
#include "platform/db/testing/test_server.h"
#include "platform/db/testing/written_statement.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/values/sjis.h"
#include "tax_update/fqv2ttaxexc.h"
#include "tax_update/mqv2ttaxexc.h"
#include "tax_update/run_log.h"
#include "tax_update/tests/tax_fixture.h"

namespace garavio::tax_update {
namespace {

using gv::ui::Answer;

const QString kTitle = QStringLiteral("ユーティリティ：重量税特例更新 - Garavio");
// The fixture's pinned clock as the run writes it into a statement. The expected UPDATE texts are
// built from it, so the two must change together.
const QString kStamp = QStringLiteral("2026/12/14 09:30:15");

// A file that cannot be opened reads as empty bytes, so two missing files would compare equal.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TaxUpdate : public ::testing::Test, public testing::TaxFixture {};

// A run on both targets: the suite database as a file, and on the test server.
class TaxUpdateRun : public ::testing::TestWithParam<gv::db::sql::Target>, public testing::TaxFixture {
  protected:
    // googletest sets the parameter before it constructs the test object, so GetParam() can
    // already choose the database the fixture builds.
    TaxUpdateRun() : TaxFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(BothTargets, TaxUpdateRun, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// --- start-up and screen ---------------------------------------------------------------------

TEST_F(TaxUpdate, ARefusedConnectionEndsTheProgramWithoutTouchingTheDatabase) {
    // The bytes are taken before the setting is led to a file that does not exist; the comparison
    // at the end is with the real database.
    const QByteArray before = fileBytes(ws.databasePath());
    ws.setLocalSetting(QStringLiteral("DataBasePath"), ws.databasePath() + QStringLiteral(".missing"));
    FQV2TTaxExc* shown = start();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isLoaded());  // unloaded at its first activation
    EXPECT_FALSE(shown->usable());
    EXPECT_EQ(fileBytes(ws.databasePath()), before);
}

TEST_F(TaxUpdate, ASecondCopyBringsTheFirstForwardSaysSoAndEnds) {
    env.setOtherInstance(QStringLiteral("QV2TTaxExc"), {kTitle});
    // The answer has to be ready before start(), because the message box opens inside Main() and
    // nothing could answer it from here afterwards.
    env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(start(), nullptr);
    EXPECT_TRUE(
        env.windowCalls().contains(QStringLiteral("ActivateOtherInstance(QV2TTaxExc, %1)").arg(kTitle)));
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].text,
              QStringLiteral("重量税特例更新は既に実行中です。実行中の画面をお使いください。"));
}

TEST_F(TaxUpdate, TheScreenOpensCentredWithTheLiveExhaustGasCodes) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(form->Caption(), kTitle);
    EXPECT_EQ(form->ScaleWidth(), 15240);
    EXPECT_EQ(form->ScaleHeight(), 10530);
    // Centred to the pixel, without the task bar's offset.
    EXPECT_NEAR(form->Left(), (env.screen().width - form->Width()) / 2, 15);
    EXPECT_NEAR(form->Top(), (env.screen().height - form->Height()) / 2, 15);
    gv::ui::Combo& list = *form->xCVehi(0);
    EXPECT_FALSE(list.Visible());
    ASSERT_EQ(list.ListCount(), 2);  // list 1400 only, the deleted code left out, in sort order
    EXPECT_EQ(list.List(0), QStringLiteral("A 平成12年基準"));
    EXPECT_EQ(int(list.ItemData(0)), 5);
    // The fixture stores this title with a leading blank, ' C ...'; the list shows it without. The
    // row of list 1401 has the smallest sort value and would stand first if the list number were
    // not asked for.
    EXPECT_EQ(list.List(1), QStringLiteral("C 平成17年基準50%低減"));
    EXPECT_EQ(int(list.ItemData(1)), 120);
    EXPECT_TRUE(form->xOption1(0)->Value());
    EXPECT_FALSE(form->ProgressBar1(0)->Visible());
    EXPECT_TRUE(env.windowCalls().contains(QStringLiteral("SetWindowPos(FQV2TTaxExc, Top)")));

    // A maximised window keeps its load size.
    const int width = form->Width();
    form->setWindowState(gv::ui::WindowState::Maximized);
    EXPECT_EQ(form->Width(), width);
}

TEST_F(TaxUpdate, OnlyRunAndCloseDoAnythingAndTheCloseWaitsHalfASecond) {
    vehicle(1024, QStringLiteral("ABG-X1"));
    ASSERT_NE(start(), nullptr);
    // F2 to F11: the key's distance from F1 is the index of its button, so F2 belongs to button 1
    // and F11 to button 10. Each of these keys only moves the focus to its button; F1 runs and F12
    // closes.
    for (int key = gv::ui::VkF1 + 1; key <= gv::ui::VkF1 + 10; ++key) {
        env.press(key);
        EXPECT_EQ(form->ActiveControl(), form->xCmdBtn(key - gv::ui::VkF1)) << key;
    }
    env.click(form->xCheck1(0));
    EXPECT_TRUE(statements.isEmpty());
    // The vehicle added above would be counted and shown if one of these keys started a run, so
    // empty captions prove that none did.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(form->xLInfo(i)->Caption().isEmpty()) << i;
    }
    EXPECT_TRUE(form->xLResult(2)->Caption().isEmpty());

    env.press(gv::ui::VkF12);
    // 499 ms and then one more enclose the delay: the form is still there just before 500 ms and
    // gone at 500.
    env.advance(499);
    EXPECT_TRUE(form->isLoaded());
    env.advance(1);
    EXPECT_FALSE(form->isLoaded());
}

TEST_F(TaxUpdate, TheCloseBoxClosesAtOnce) {
    ASSERT_NE(start(), nullptr);
    // No time is advanced after this, so a close that went through the F12 delay would fail the
    // next line.
    env.closeBox(*form);
    EXPECT_FALSE(form->isLoaded());
}

// --- the run ---------------------------------------------------------------------------------

TEST_P(TaxUpdateRun, AVehicleGetsItsDerivedAttributesInOneStatementAndOneLogLine) {
    // Class number 5 lies in the row 1 to 30 of 16011, which gives the standard 20, and the prefix
    // ABG gives exhaust gas 5. Nothing is derived for the hybrid column, so the clause leaves it
    // out and the column keeps its 0.
    vehicle(1024, QStringLiteral("ABG-X1"), 16011, 5, QStringLiteral("ABG-0001"));
    ttax(80001, 16011, 1, 30, 20);
    ASSERT_NE(start(), nullptr);
    run(0);
    ASSERT_EQ(updates().size(), 1);
    // The clause ends in a blank and the stamp begins with one, hence the two blanks after 20. The
    // text is compared whole, so a change in spacing fails here and in the log's expected line.
    EXPECT_EQ(
        updates().first(),
        QStringLiteral("UPDATE TVehiInfo SET [TVehi-ExGas]=5 ,[TVehi-FuelCost]=20  ,[TVehi-UpDate] = '%1' "
                       ",[TVehi-UpUser] = 'SYSTEM' WHERE [TVehi-No]=1024")
            .arg(kStamp));
    EXPECT_EQ(cell(1024, QStringLiteral("TVehi-ExGas")), QStringLiteral("5"));
    EXPECT_EQ(cell(1024, QStringLiteral("TVehi-Hybrid")), QStringLiteral("0"));
    EXPECT_EQ(cell(1024, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
    EXPECT_EQ(cell(1024, QStringLiteral("TVehi-UpUser")), QStringLiteral("SYSTEM"));
    EXPECT_EQ(updated(1024), QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
    EXPECT_EQ(gv::sjis::decode(logBytes()),
              QStringLiteral("[Result]\r\n車両管理番号=車台番号>車両型式:SET 排ガス認定[TVehi-ExGas]、"
                             "ハイブリッド[TVehi-Hybrid]、燃料基準[TVehi-FuelCost]\r\n"
                             "1024=ABG-0001>ABG-X1:SET [TVehi-ExGas]=5 ,[TVehi-FuelCost]=20 \r\n"));

    // What the screen shows after the run.
    EXPECT_EQ(form->xLResult(0)->Caption(), QStringLiteral("1"));
    // Label 0 counts the vehicles changed and label 1 the vehicles read; with one vehicle that is
    // changed, both show 1.
    EXPECT_EQ(form->xLResult(1)->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(form->xLInfo(0)->Caption().isEmpty());
    EXPECT_EQ(form->xLInfo(1)->Caption(), QStringLiteral("ログファイル⇒") + RunLogPath());
    EXPECT_EQ(form->xLInfo(2)->Caption(), QStringLiteral("09:30"));
    EXPECT_EQ(form->xLInfo(3)->Caption(), QStringLiteral("09:30"));
    EXPECT_FALSE(form->ProgressBar1(0)->Visible());
    EXPECT_EQ(form->ProgressBar1(0)->Max(), 1);
    EXPECT_TRUE(form->Enabled());
}

// The run binds a vehicle's values to its statement: the row must hold what the statement with
// those values written in stores, the stamp included.
TEST_P(TaxUpdateRun, AVehicleStoresWhatItsStatementWithTheValuesWrittenInStores) {
    // CLG gives exhaust gas 120 and hybrid 2, and the table gives the standard 20, so this one
    // statement binds all three attributes.
    vehicle(1024, QStringLiteral("CLG-X1"), 16011, 5);
    vehicle(1025, QString(), 16011, 5);  // left by the run, then written by the text on its connection
    ttax(80001, 16011, 1, 30, 20);
    ASSERT_NE(start(), nullptr);
    run(0);
    ASSERT_EQ(updates().size(), 1);
    const QString written = updates().first();
    ASSERT_TRUE(written.endsWith(QLatin1String(" WHERE [TVehi-No]=1024"))) << written.toStdString();
    // Cutting the last four characters removes "1024", and "1025" takes their place. This needs a
    // first vehicle number of exactly four digits.
    form->connection().execute(written.chopped(4) + QStringLiteral("1025"));
    const auto stored = [this](int no) {
        // The casts let the database itself turn the stored values into text, so a difference in
        // what was stored, as in the date's precision, is not hidden by the conversion on reading.
        return ws.rows(
            QStringLiteral("SELECT CAST([TVehi-ExGas] AS NVARCHAR(40)), CAST([TVehi-Hybrid] AS "
                           "NVARCHAR(40)), CAST([TVehi-FuelCost] AS NVARCHAR(40)), CAST([TVehi-UpDate] "
                           "AS NVARCHAR(40)), [TVehi-UpUser] FROM TVehiInfo WHERE [TVehi-No] = %1")
                .arg(no));
    };
    EXPECT_EQ(stored(1024), stored(1025));
    // Two untouched rows would also be equal; the 2 shows that the statement really reached them.
    EXPECT_EQ(cell(1024, QStringLiteral("TVehi-Hybrid")), QStringLiteral("2"));
}

TEST_P(TaxUpdateRun, EachAttributeIsDerivedOnItsOwnAndZerosNeverReachTheDatabase) {
    struct Case {
        const char* name;
        QString katasiki;
        int ruibetu1;
        int ruibetu2;
        QString clause;  // empty: no statement, no log line, not counted
    };
    ttax(90001, 16011, 1, 30, 30);  // two rows match 16011/5: the smaller ID gives the value
    ttax(80001, 16011, 1, 30, 20);
    ttax(100, 17000, 1, 9, 0);  // its first match gives 0: the weight class decides
    ttax(200, 17000, 1, 9, 40);
    // Worked through for XJG-1: with 17000/5 the row with ID 100 matches first and gives 0, so the
    // weight class gives 310 and the 40 of row 200 is not used. With 16011/0 the class number 0 is
    // outside the range 1 to 30, and the weight class gives 310 again. XKD-1 with 17000/50 is
    // outside 1 to 9, and its weight class gives nothing, so no statement is sent.
    const Case cases[] = {
        {"exhaust gas and special-measure table", u"ABG-X1"_qs, 16011, 5,
         u"SET [TVehi-ExGas]=5 ,[TVehi-FuelCost]=20 "_qs},
        {"no type designation although the table matches", QString(), 16011, 5, QString()},
        {"nothing derived", u"XXX-1"_qs, 0, 0, QString()},
        {"hybrid only", u"XAX-1"_qs, 0, 0, u"SET [TVehi-Hybrid]=1 "_qs},
        {"plug-in hybrid and weight class", u"CLG-1"_qs, 0, 0,
         u"SET [TVehi-ExGas]=120 ,[TVehi-Hybrid]=2 "_qs},
        {"class number 0: only the weight class", u"XJG-1"_qs, 16011, 0,
         u"SET [TVehi-Hybrid]=1 ,[TVehi-FuelCost]=310 "_qs},
        {"first match 0: the weight class, later rows not tried", u"XJG-1"_qs, 17000, 5,
         u"SET [TVehi-Hybrid]=1 ,[TVehi-FuelCost]=310 "_qs},
        {"no match: the weight class", u"XKD-1"_qs, 17000, 50, QString()},
        {"a prefix of two letters", u"AB-1"_qs, 16011, 5, u"SET [TVehi-FuelCost]=20 "_qs},
    };
    // A case's place in the array is its vehicle number, so this loop and the checking loop below
    // must count in step.
    int no = 1;
    for (const Case& c : cases) {
        vehicle(no++, c.katasiki, c.ruibetu1, c.ruibetu2);
    }
    ASSERT_NE(start(), nullptr);
    run(0);
    no = 1;
    int changed = 0;
    const QString log = gv::sjis::decode(logBytes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison includes the "=" before the number and runs to the statement's end, so
        // vehicle 1 could not be mistaken for 11 or 21.
        const QString where = QStringLiteral(" WHERE [TVehi-No]=%1").arg(no);
        QString statement;
        for (const QString& text : updates()) {
            if (text.endsWith(where)) {
                statement = text;
            }
        }
        // An empty clause has to show in three places: no statement, no log line, and a user
        // column still Null. The line break before the number ties the search to a key at the
        // start of a log line, not to a digit inside another vehicle's clause.
        if (c.clause.isEmpty()) {
            EXPECT_TRUE(statement.isEmpty()) << statement.toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral("\r\n%1=").arg(no)));
            EXPECT_EQ(cell(no, QStringLiteral("TVehi-UpUser")), QStringLiteral("<null>"));
        } else {
            ++changed;
            EXPECT_EQ(statement,
                      QStringLiteral("UPDATE TVehiInfo ") + c.clause +
                          QStringLiteral(" ,[TVehi-UpDate] = '%1' ,[TVehi-UpUser] = 'SYSTEM'").arg(kStamp) +
                          where);
            EXPECT_TRUE(
                log.contains(QStringLiteral("\r\n%1=FRAME-%1>%2:%3\r\n").arg(no).arg(c.katasiki, c.clause)));
        }
        ++no;
    }
    // Of the nine cases three have an empty clause, so six are changed and nine read. The counter
    // stands at 10 after the loop, hence the one taken off.
    EXPECT_EQ(form->xLResult(0)->Caption(), QString::number(changed));
    EXPECT_EQ(form->xLResult(1)->Caption(), QString::number(no - 1));
}

TEST(TaxUpdateCases, AResetZeroesTheStandardInTheSameTransaction) {
    struct Case {
        int option;
        QString reset;  // empty: no reset statement
        QString numberedUser;
        QString unnumberedUser;
        QString unnumberedFuel;
    };
    // Option 0 resets nothing, option 1 the vehicles whose two numbers are both above 0, option 2
    // all of them. Under option 1 vehicle 1 (12345/6) goes from 55 to 0 and keeps the reset's
    // user, while vehicle 2, with no numbers, keeps its 55.
    const Case cases[] = {
        {0, QString(), u"<null>"_qs, u"<null>"_qs, u"55"_qs},
        {1,
         u"UPDATE TVehiInfo SET [TVehi-FuelCost]=0 ,[TVehi-UpDate] = '%1' ,[TVehi-UpUser] = "
         u"'SYSTEM_Ruibetu>0' "
         "WHERE [TVehi-Ruibetu1]>0 AND [TVehi-Ruibetu2]>0 "_qs.arg(kStamp),
         u"SYSTEM_Ruibetu>0"_qs, u"<null>"_qs, u"55"_qs},
        {2,
         u"UPDATE TVehiInfo SET [TVehi-FuelCost]=0 ,[TVehi-UpDate] = '%1' ,[TVehi-UpUser] = 'SYSTEM_ALL>0' "_qs
             .arg(kStamp),
         u"SYSTEM_ALL>0"_qs, u"SYSTEM_ALL>0"_qs, u"0"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Each case gets its own fixture, because a reset leaves its value and its user in the
        // rows and would colour the next case.
        testing::TaxFixture fixture;
        fixture.ttax(1, 30000, 1, 9, 330);
        fixture.vehicle(1, QStringLiteral("XXX-1"), 12345, 6);  // numbered, nothing derived
        fixture.vehicle(2, QStringLiteral("XXX-1"));            // without numbers
        fixture.vehicle(3, QStringLiteral("XXX-1"), 30000, 5);  // numbered, the table gives 330
        // The standard's default is 0, the same as a reset leaves. Starting from 55 makes a reset
        // visible.
        fixture.ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=55"));
        ASSERT_NE(fixture.start(), nullptr);
        fixture.run(c.option);
        const QStringList updates = fixture.updates();
        // Only vehicle 3 has anything derived, which makes one UPDATE; options 1 and 2 put the
        // reset before it.
        ASSERT_EQ(updates.size(), c.reset.isEmpty() ? 1 : 2);
        if (!c.reset.isEmpty()) {
            EXPECT_EQ(updates.first(), c.reset);
        }
        EXPECT_EQ(fixture.cell(1, QStringLiteral("TVehi-FuelCost")), c.reset.isEmpty() ? u"55"_qs : u"0"_qs);
        EXPECT_EQ(fixture.cell(1, QStringLiteral("TVehi-UpUser")), c.numberedUser);
        EXPECT_EQ(fixture.cell(2, QStringLiteral("TVehi-FuelCost")), c.unnumberedFuel);
        EXPECT_EQ(fixture.cell(2, QStringLiteral("TVehi-UpUser")), c.unnumberedUser);
        // Vehicle 3 is reset by options 1 and 2 and then gets 330 from the table, so its last user
        // is "SYSTEM" and not the reset's. This holds only while the reset is sent before the
        // vehicles' own statements.
        EXPECT_EQ(fixture.cell(3, QStringLiteral("TVehi-FuelCost")), QStringLiteral("330"));
        EXPECT_EQ(fixture.cell(3, QStringLiteral("TVehi-UpUser")), QStringLiteral("SYSTEM"));
        EXPECT_EQ(fixture.updated(3), QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
    }
}

// The prefix ABG alone would give exhaust gas 5, and options 1 and 2 would zero the 55. With no
// row in TTax neither happens: the run sends no UPDATE at all, yet still ends as a completed one
// and shows the log's path.
TEST_P(TaxUpdateRun, AnEmptySpecialMeasureTableChangesNothingUnderAnyChoice) {
    vehicle(1024, QStringLiteral("ABG-X1"), 16011, 5);
    ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=55"));
    ASSERT_NE(start(), nullptr);
    for (int option : {0, 1, 2}) {
        run(option);
        // The list of statements is not cleared between runs, so an empty result covers this run
        // and those before it.
        EXPECT_TRUE(updates().isEmpty()) << option;
        EXPECT_EQ(form->xLInfo(1)->Caption(), QStringLiteral("ログファイル⇒") + RunLogPath());
    }
    EXPECT_EQ(cell(1024, QStringLiteral("TVehi-FuelCost")), QStringLiteral("55"));
    EXPECT_FALSE(form->connection().inTransaction());
    // Three runs write the legend under the same key, which leaves it in the log once.
    EXPECT_EQ(gv::sjis::decode(logBytes()),
              QStringLiteral("[Result]\r\n車両管理番号=車台番号>車両型式:SET 排ガス認定[TVehi-ExGas]、"
                             "ハイブリッド[TVehi-Hybrid]、燃料基準[TVehi-FuelCost]\r\n"));
}

// Each run reads the vehicles afresh: one numbered after the first run is reset and derived
// again by the second.
TEST_P(TaxUpdateRun, EveryRunReloadsTheVehicles) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    ASSERT_NE(start(), nullptr);
    QStringList loadingShown;
    // The loading text is gone by the time run() returns, so it is read from inside the run, at
    // the moment the vehicles are selected.
    onStatement = [&](const QString& text) {
        if (text.startsWith(QLatin1String("SELECT * FROM TVehiInfo"))) {
            loadingShown.append(form->xLInfo(0)->Caption());
        }
    };
    run(2);
    vehicle(2, QStringLiteral("ABG-X1"), 16011, 6);
    run(2);
    // Two entries mean that the SELECT was sent once in each run; rows kept from the first run
    // would leave only one.
    EXPECT_EQ(loadingShown, QStringList(2, QStringLiteral("車両情報を読み込んでいます。。。")));
    EXPECT_EQ(form->xLResult(1)->Caption(), QStringLiteral("2"));
    EXPECT_EQ(cell(2, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
    EXPECT_EQ(cell(2, QStringLiteral("TVehi-UpUser")), QStringLiteral("SYSTEM"));
}

// --- abort and failures ----------------------------------------------------------------------

TEST(TaxUpdateCases, CtrlSDuringARunRollsEverythingBackAfterTheCurrentVehicle) {
    struct Case {
        int shift;
        bool aborts;
    };
    // 83 is the S key. Only Ctrl by itself makes it a stop: with Shift or Alt added the run goes
    // through all five vehicles.
    const Case cases[] = {{gv::ui::CtrlKey, true},
                          {gv::ui::CtrlKey | gv::ui::ShiftKey, false},
                          {gv::ui::CtrlKey | gv::ui::AltKey, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        testing::TaxFixture fixture;
        fixture.ttax(1, 16011, 1, 30, 20);
        for (int no = 1; no <= 5; ++no) {
            fixture.vehicle(no, QStringLiteral("ABG-X1"), 16011, no);
        }
        // Option 2 zeroes every standard first, so finding 55 again after the stop proves that the
        // reset was rolled back along with the vehicles' updates.
        fixture.ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=55"));
        ASSERT_NE(fixture.start(), nullptr);
        fixture.onStatement = [&](const QString& text) {
            if (text.endsWith(QLatin1String("WHERE [TVehi-No]=2"))) {
                // Pressed during vehicle 2; the disabled form still hears it.
                fixture.env.whenEventsRun([&fixture, &c] { fixture.env.press(83, c.shift); });
            }
        };
        fixture.run(2);
        const int updated = int(fixture.updates().size()) - 1;  // less the reset
        if (c.aborts) {
            // Events run every few dozen milliseconds and after the last vehicle: the run stops
            // at the first of them after vehicle 2, the vehicle at hand finished.
            ASSERT_GE(updated, 2);
            // The label keeps the number of vehicles sent before the stop, although the rollback
            // took their changes back.
            EXPECT_EQ(fixture.form->xLResult(0)->Caption(), QString::number(updated));
            EXPECT_TRUE(fixture.form->xLInfo(1)->Caption().isEmpty());
            for (int no = 1; no <= 5; ++no) {
                EXPECT_EQ(fixture.cell(no, QStringLiteral("TVehi-FuelCost")), QStringLiteral("55")) << no;
                EXPECT_EQ(fixture.cell(no, QStringLiteral("TVehi-UpUser")), QStringLiteral("<null>")) << no;
            }
            // The log keeps what was sent.
            const QString log = gv::sjis::decode(fixture.logBytes());
            // If the run stopped after vehicle 3, the log has a line beginning "3=" and none
            // beginning "4=". The lines are not part of the transaction, so the rollback does not
            // remove them.
            EXPECT_TRUE(log.contains(QStringLiteral("\r\n%1=FRAME-%1>ABG-X1:").arg(updated)));
            EXPECT_FALSE(log.contains(QStringLiteral("\r\n%1=").arg(updated + 1)));
        } else {
            EXPECT_EQ(updated, 5);
            EXPECT_EQ(fixture.cell(5, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
        }
        EXPECT_TRUE(fixture.form->xLInfo(0)->Caption().isEmpty());
        EXPECT_TRUE(fixture.form->Enabled());
        EXPECT_FALSE(fixture.form->connection().inTransaction());
    }
}

TEST_F(TaxUpdate, CtrlSWhileIdleOnlyShowsTheRequestAndTheNextRunIgnoresIt) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    vehicle(2, QStringLiteral("ABG-X1"), 16011, 6);
    ASSERT_NE(start(), nullptr);
    // Pressed with no run going, the key still leaves its text on the form. A request that
    // survived into the next run would stop it and roll it back, so both vehicles being updated
    // shows that the run starts without it.
    env.press(83, gv::ui::CtrlKey);
    EXPECT_EQ(form->xLInfo(0)->Caption(), QStringLiteral("中止。。。"));
    EXPECT_TRUE(statements.isEmpty());
    run(0);
    EXPECT_EQ(updates().size(), 2);
    EXPECT_EQ(cell(2, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
}

// A statement the database refuses at any point of the run: the failure's box comes after the
// rollback, and every vehicle is as it was.
TEST_P(TaxUpdateRun, ARefusedStatementRollsTheWholeRunBack) {
    ttax(1, 16011, 1, 30, 20);
    for (int no = 1; no <= 3; ++no) {
        vehicle(no, QStringLiteral("ABG-X1"), 16011, no);
    }
    ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=55"));
    // The whole rows are kept, not just the standard, so a change to any column that outlives the
    // rollback is found.
    const auto before = ws.rows(QStringLiteral("SELECT * FROM TVehiInfo ORDER BY [TVehi-No]"));
    ASSERT_NE(start(), nullptr);
    // The statements of a run under reset 2: the vehicles, the table, the reset, three
    // updates, the commit.
    for (const QString& refused : {u"UPDATE TVehiInfo SET [TVehi-FuelCost]=0 "_qs, u"WHERE [TVehi-No]=1"_qs,
                                   u"WHERE [TVehi-No]=3"_qs, u"COMMIT"_qs}) {
        SCOPED_TRACE(refused.toStdString());
        onStatement = [&](const QString& text) {
            // The list mixes beginnings (the reset, COMMIT) with endings (a vehicle's WHERE), so
            // both ends of the statement are tried.
            if (text.startsWith(refused) || text.endsWith(refused)) {
                throw gv::db::DbError(QStringLiteral("refused"), text);
            }
        };
        env.answer(Answer::Ok);
        // All four refusals go through the same form. Clearing the messages lets each turn expect
        // exactly one box, and each turn also shows that the failure before it left the form able
        // to run again.
        env.clearMessages();
        run(2);
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_TRUE(env.messages().first().text.startsWith(QStringLiteral("実行時エラーが発生しました。")));
        // This includes the refused COMMIT: the transaction is still open at that point and has to
        // be rolled back like the others.
        EXPECT_FALSE(form->connection().inTransaction());
        EXPECT_EQ(ws.rows(QStringLiteral("SELECT * FROM TVehiInfo ORDER BY [TVehi-No]")), before);
        EXPECT_TRUE(form->Enabled());
        // The log's path is shown only by a run that completes, so it stays empty after a failure.
        EXPECT_TRUE(form->xLInfo(1)->Caption().isEmpty());
    }
}

// The log reaches its file as the run goes: the legend before the first vehicle is written, and
// the lines of a thousand vehicles before the next one, so a run cut short keeps them.
TEST_F(TaxUpdate, TheLogReachesItsFileAsTheRunGoes) {
    ttax(1, 16011, 1, 30, 20);
    // One recursive query makes vehicles 1 to 1200, all alike except for their number and frame
    // number. The syntax is SQLite's, and the test runs only on the fixture's default target.
    ws.execute(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1200) "
        "INSERT INTO TVehiInfo ([TVehi-No], [TVehi-ShataiNo], [TVehi-Katasiki], [TVehi-Ruibetu1], "
        "[TVehi-Ruibetu2]) SELECT x, 'FRAME-' || x, 'ABG-X1', 16011, 5 FROM n"));
    ASSERT_NE(start(), nullptr);
    QString atFirst;
    QString atThousandAndOne;
    // The log is read from inside the run, as a given vehicle's UPDATE is about to be sent.
    // Reading it after run() could not tell lines written on the way from lines all written at the
    // end.
    onStatement = [&](const QString& text) {
        if (text.endsWith(QLatin1String("WHERE [TVehi-No]=1"))) {
            atFirst = gv::sjis::decode(logBytes());
        } else if (text.endsWith(QLatin1String("WHERE [TVehi-No]=1001"))) {
            atThousandAndOne = gv::sjis::decode(logBytes());
        }
    };
    run(0);
    EXPECT_EQ(atFirst,
              QStringLiteral("[Result]\r\n車両管理番号=車台番号>車両型式:SET 排ガス認定[TVehi-ExGas]、"
                             "ハイブリッド[TVehi-Hybrid]、燃料基準[TVehi-FuelCost]\r\n"));
    EXPECT_TRUE(atThousandAndOne.contains(QStringLiteral("\r\n1000=FRAME-1000>ABG-X1:SET ")));
    // A vehicle's line follows its statement, so 1001 is still absent while its own UPDATE is
    // being sent.
    EXPECT_FALSE(atThousandAndOne.contains(QStringLiteral("\r\n1001=")));
    // 1200 is not a multiple of a thousand; the lines after the last full thousand must reach the
    // file as well.
    EXPECT_TRUE(gv::sjis::decode(logBytes()).contains(QStringLiteral("\r\n1200=FRAME-1200>ABG-X1:SET ")));
}

// A run that finds the database held by another workstation's write says so in Japanese and
// what to do; the database's own words go to the error log.
TEST_F(TaxUpdate, ARunBlockedByAnotherWorkstationsWriteSaysSoAndToTryAgain) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    ASSERT_NE(start(), nullptr);
    const QString errorLog = gv::InstallRoot::programsDir() + QStringLiteral("/Error.log");
    // Removed first, so that the words found in it below can only come from this run.
    QFile::remove(errorLog);
    onStatement = [](const QString& text) {
        if (text.startsWith(QLatin1String("UPDATE TVehiInfo"))) {
            // The cause Busy selects the message about another workstation. The errors made
            // without a cause in the other tests bring the general text instead.
            throw gv::db::DbError(gv::db::DbError::Cause::Busy, QStringLiteral("database is locked"), text);
        }
    };
    env.answer(Answer::Ok);
    run(0);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].text,
              QStringLiteral("他の端末がデータベースに書き込み中のため、車両情報を更新できませんでした。\r\n"
                             "しばらくしてから、もう一度実行してください。"));
    EXPECT_EQ(env.messages()[0].icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_TRUE(QString::fromLatin1(fileBytes(errorLog)).contains(QStringLiteral("database is locked")));
    // This test does not set 55 first, so the unchanged standard is the column's default 0.
    EXPECT_EQ(cell(1, QStringLiteral("TVehi-FuelCost")), QStringLiteral("0"));
    EXPECT_FALSE(form->connection().inTransaction());
    EXPECT_TRUE(form->Enabled());
}

// Vehicle rows that could not be read: nothing is reset, and the next run reads them.
TEST_F(TaxUpdate, AFailedVehicleLoadChangesNothingAndTheNextRunLoads) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=55"));
    ASSERT_NE(start(), nullptr);
    // Both the file's bytes and the rows are compared: equal rows alone would not show a write
    // that had been undone.
    const QByteArray before = fileBytes(ws.databasePath());
    const auto rowsBefore = ws.rows(QStringLiteral("SELECT * FROM TVehiInfo"));
    onStatement = [](const QString& text) {
        if (text.startsWith(QLatin1String("SELECT * FROM TVehiInfo"))) {
            throw gv::db::DbError(QStringLiteral("refused"), text);
        }
    };
    env.answer(Answer::Ok);
    run(2);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(updates().isEmpty());
    // The vehicles are read before the special-measure table, so a failure there ends the run
    // before TTax is asked for and before the reset is sent.
    EXPECT_FALSE(statements.contains(QStringLiteral("SELECT * FROM TTax ORDER BY ID")));
    EXPECT_TRUE(form->xLInfo(1)->Caption().isEmpty());
    EXPECT_EQ(fileBytes(ws.databasePath()), before);
    EXPECT_EQ(ws.rows(QStringLiteral("SELECT * FROM TVehiInfo")), rowsBefore);

    // The same form runs again without the hook. Its success shows that the failed load was not
    // taken for a finished one.
    onStatement = nullptr;
    run(2);
    EXPECT_EQ(cell(1, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
}

// The environment variable by which the parent test hands its database path to the child. Its
// presence is also what makes the child test run at all.
const char* const kChildDatabase = "GV_TAX_CHILD_DATABASE";

// Runs only as a child started by the test below: a run under reset 2 whose process ends
// abruptly while it updates vehicle 3.
TEST(TaxUpdateChild, RunAndDie) {
    // In an ordinary run of the whole test program the variable is not set, and the test skips
    // itself.
    const QString database = qEnvironmentVariable(kChildDatabase);
    if (database.isEmpty()) {
        GTEST_SKIP() << "runs only as a child process";
    }
    // No TaxFixture here: it would build a database of its own, while the child has to work on the
    // parent's. The path is therefore written into the local settings before Main() reads them.
    gv::ui::test::TestEnv env;
    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", database,
                                           gv::suite::DbAccess().SettingsFilePath());
    FQV2TTaxExc* form = Main();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->usable());
    // The probe must be in place before F1, since the whole run takes place inside that key press.
    form->connection().setStatementProbe([](const QString& bound, const gv::db::Parameters& parameters) {
        if (gv::db::testing::writtenStatement(bound, parameters)
                .endsWith(QLatin1String("WHERE [TVehi-No]=3"))) {
            // _Exit runs no destructors and no exit handlers, so nothing in the process gets the
            // chance to close the connection in order. At this point the reset and vehicles 1 and
            // 2 have been sent in the open transaction.
            std::_Exit(3);  // killed: no rollback, no commit
        }
    });
    form->xOption1(2)->setValue(true);
    env.press(gv::ui::VkF1);
    // Reached only if the probe did not see vehicle 3. The child then ends as a failed test and
    // not with code 3, which the parent notices.
    FAIL() << "the run went past vehicle 3";
}

TEST_F(TaxUpdate, AProcessKilledMidRunLeavesEveryVehicleAsBefore) {
    ttax(1, 16011, 1, 30, 20);
    for (int no = 1; no <= 5; ++no) {
        vehicle(no, QStringLiteral("ABG-X1"), 16011, no);
    }
    ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=55"));
    const auto before = ws.rows(QStringLiteral("SELECT * FROM TVehiInfo ORDER BY [TVehi-No]"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildDatabase), ws.databasePath());
    child.setProcessEnvironment(environment);
    // The child is this same test program, started again with a filter that leaves only the test
    // above.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TaxUpdateChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // Code 3 proves that the child got as far as vehicle 3. A skipped child would end with 0 and a
    // failed one with 1, and in both cases unchanged rows would prove nothing.
    ASSERT_EQ(child.exitCode(), 3) << child.readAll().toStdString();
    EXPECT_EQ(ws.rows(QStringLiteral("SELECT * FROM TVehiInfo ORDER BY [TVehi-No]")), before);
    // The program opens the database again and runs.
    ASSERT_NE(start(), nullptr);
    // Another run under reset 2 on the same database: the open transaction the child left behind
    // must not block it.
    run(2);
    EXPECT_EQ(cell(3, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
}

// The sample installation: a person's run with the standards kept finds the sample's
// designations and changes them with "SYSTEM".
TEST(TaxUpdateSample, TheSampleVehiclesGetTheirAttributes) {
    gv::ui::test::TestEnv env;
    gv::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15))};
    gv::schema::testing::Workstation ws;
    FQV2TTaxExc* form = Main();
    ASSERT_NE(form, nullptr);
    // Option 1 first resets the vehicles with both numbers. Vehicle 86 is one of them but has
    // nothing derived afterwards, so it ends with the standard 0 and the reset's user.
    form->xOption1(1)->setValue(true);
    env.press(gv::ui::VkF1);
    EXPECT_TRUE(env.messages().isEmpty());
    const auto changed =
        ws.rows(QStringLiteral("SELECT COUNT(*) FROM TVehiInfo WHERE [TVehi-UpUser] = 'SYSTEM'"));
    // The count takes only the exact user 'SYSTEM', so a vehicle that was reset and not derived,
    // like 86, is in neither figure.
    EXPECT_EQ(form->xLResult(0)->Caption(), changed.first().first());
    EXPECT_GE(changed.first().first().toInt(), 5);
    // The sample's own vehicles for the utility: what each gets, and the one without a type
    // designation left alone.
    const QStringList expected[] = {
        {u"81"_qs, u"120"_qs, u"0"_qs, u"320"_qs, u"SYSTEM"_qs},
        {u"82"_qs, u"130"_qs, u"1"_qs, u"330"_qs, u"SYSTEM"_qs},
        {u"83"_qs, u"330"_qs, u"2"_qs, u"0"_qs, u"SYSTEM"_qs},
        {u"84"_qs, u"540"_qs, u"1"_qs, u"310"_qs, u"SYSTEM"_qs},
        {u"85"_qs, u"1230"_qs, u"0"_qs, u"310"_qs, u"SYSTEM"_qs},
        {u"86"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"SYSTEM_Ruibetu>0"_qs},
    };
    for (const QStringList& row : expected) {
        EXPECT_EQ(
            ws.rows(QStringLiteral("SELECT [TVehi-No], [TVehi-ExGas], [TVehi-Hybrid], [TVehi-FuelCost], "
                                   "[TVehi-UpUser] FROM TVehiInfo WHERE [TVehi-No] = %1")
                        .arg(row.first())),
            QList<QStringList>{row});
    }
    // There is no fixture destructor to do this here; the form has to be unloaded before ws and
    // env are destroyed.
    form->unload();
}

}  // namespace
}  // namespace garavio::tax_update
