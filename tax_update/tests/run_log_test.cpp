// The run's daily log: where it lies, what it keeps of several runs and of a run past midnight,
// and that a log that cannot be written stops nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/db/db_error.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/values/sjis.h"
#include "tax_update/fqv2ttaxexc.h"
#include "tax_update/run_log.h"
#include "tax_update/tests/tax_fixture.h"

namespace garavio::tax_update {
namespace {

const QString kLegend = QStringLiteral(
    "車両管理番号=車台番号>車両型式:SET "
    "排ガス認定[TVehi-ExGas]、ハイブリッド[TVehi-Hybrid]、燃料基準[TVehi-FuelCost]");

// The log lies in the installation root's Temp, whatever folders named "Programs" the root's
// own path passes through.
TEST(RunLog, LiesInTheInstallationRootsTemp) {
    const QByteArray home = qgetenv("GARAVIO_HOME");
    const QDate day(2017, 4, 24);
    for (const QString& root : {u"/srv/garavio"_qs, u"/home/sato/Programs/garavio"_qs}) {
        qputenv("GARAVIO_HOME", root.toLocal8Bit());
        EXPECT_EQ(RunLogPath(day), root + QStringLiteral("/Temp/QVTTAX20170424.log"));
        EXPECT_EQ(RunLog().path().section(u'/', 0, -2), root + QStringLiteral("/Temp"));
    }
    qputenv("GARAVIO_HOME", home);
}

// What the day's log held before the run: another section, a comment, the legend, vehicle 2 of
// an earlier run and a vehicle the run does not touch.
const QByteArray kEarlierLog = gv::sjis::encode(
    QStringLiteral("; 朝の点検\r\n[Other]\r\nk=v\r\n[Result]\r\n") + kLegend +
    QStringLiteral(
        "\r\n2=FRAME-2>ABG-X1:SET [TVehi-FuelCost]=99 \r\n77=FRAME-77>X:SET [TVehi-Hybrid]=1 \r\n"));

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The log a run leaves is the file its keys give written one at a time, as the profile writer
// writes a key alone: the legend, then the line of each vehicle whose statement was sent, a
// stopped or failed run's included.
TEST(RunLogCases, TheLogHoldsTheLinesOfEveryVehicleSentAsKeyByKeyWritesLeaveIt) {
    struct Case {
        const char* name;
        QString refused;  // the statement refused, none when empty
        bool ctrlS;       // Ctrl+S during vehicle 2
        int logged;       // vehicles logged: 1 to n
    };
    const Case cases[] = {
        {"completed", QString(), false, 5},
        {"a refused statement at vehicle 3", u"WHERE [TVehi-No]=3"_qs, false, 2},
        {"a refused commit", u"COMMIT"_qs, false, 5},
        {"Ctrl+S", QString(), true, 5},  // events run after the first and the last vehicle here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TaxFixture fixture;
        fixture.ttax(1, 16011, 1, 30, 20);
        for (int no = 1; no <= 5; ++no) {
            fixture.vehicle(no, QStringLiteral("ABG-X1"), 16011, no);
        }
        const QString log = RunLogPath(QDate(2026, 12, 14));
        writeBytes(log, kEarlierLog);
        ASSERT_NE(fixture.start(), nullptr);
        fixture.onStatement = [&](const QString& text) {
            if (!c.refused.isEmpty() && (text.startsWith(c.refused) || text.endsWith(c.refused))) {
                throw gv::db::DbError(QStringLiteral("refused"), text);
            }
            if (c.ctrlS && text.endsWith(QLatin1String("WHERE [TVehi-No]=2"))) {
                fixture.env.whenEventsRun([&fixture] { fixture.env.press(83, gv::ui::CtrlKey); });
            }
        };
        if (!c.refused.isEmpty()) {
            fixture.env.answer(gv::ui::Answer::Ok);  // the failure's box
        }
        fixture.run(0);
        EXPECT_EQ(fixture.cell(1, QStringLiteral("TVehi-UpUser")),
                  c.refused.isEmpty() && !c.ctrlS ? QStringLiteral("SYSTEM") : QStringLiteral("<null>"));

        const QString expected = log + QStringLiteral(".expected");
        writeBytes(expected, kEarlierLog);
        gv::profile::WritePrivateProfileString(u"Result", u"車両管理番号",
                                               kLegend.mid(kLegend.indexOf(u'=') + 1), expected);
        for (int no = 1; no <= c.logged; ++no) {
            gv::profile::WritePrivateProfileString(
                u"Result", QString::number(no),
                QStringLiteral("FRAME-%1>ABG-X1:SET [TVehi-ExGas]=5 ,[TVehi-FuelCost]=20 ").arg(no),
                expected);
        }
        QFile written(expected);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(gv::sjis::decode(fixture.logBytes()), gv::sjis::decode(written.readAll()));
    }
}

class RunLogRuns : public ::testing::Test, public testing::TaxFixture {};

TEST_F(RunLogRuns, TwoRunsOfADayKeepOneLinePerVehicleWithTheLaterValueInCodePage932) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1024, QStringLiteral("ABG-X1"), 16011, 5, QStringLiteral("車台-1"));
    ASSERT_NE(start(), nullptr);
    run(0);
    ws.execute(QStringLiteral("UPDATE TTax SET QVNenpi = 330"));
    run(0);
    EXPECT_EQ(logBytes(), gv::sjis::encode(QStringLiteral("[Result]\r\n") + kLegend +
                                           QStringLiteral("\r\n1024=車台-1>ABG-X1:SET [TVehi-ExGas]=5 "
                                                          ",[TVehi-FuelCost]=330 \r\n")));
}

TEST_F(RunLogRuns, ARunPastMidnightWritesItsLaterLinesToTheNextDaysLog) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    vehicle(2, QStringLiteral("ABG-X1"), 16011, 6);
    ASSERT_NE(start(), nullptr);
    onStatement = [this](const QString& text) {
        if (text.endsWith(QLatin1String("WHERE [TVehi-No]=2"))) {
            clock.set(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 1)));
        }
    };
    run(0);
    const QString first = gv::sjis::decode(logBytes(QDate(2026, 12, 14)));
    const QString next = gv::sjis::decode(logBytes(QDate(2026, 12, 15)));
    EXPECT_EQ(first,
              QStringLiteral("[Result]\r\n") + kLegend +
                  QStringLiteral("\r\n1=FRAME-1>ABG-X1:SET [TVehi-ExGas]=5 ,[TVehi-FuelCost]=20 \r\n"));
    EXPECT_EQ(next,
              QStringLiteral("[Result]\r\n2=FRAME-2>ABG-X1:SET [TVehi-ExGas]=5 ,[TVehi-FuelCost]=20 \r\n"));
    EXPECT_EQ(form->xLInfo(1)->Caption(), QStringLiteral("ログファイル⇒") + RunLogPath(QDate(2026, 12, 15)));
    // The stamp stays the run's start.
    EXPECT_EQ(updated(2), QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
}

TEST_F(RunLogRuns, WithoutATempFolderTheRunGoesOnAndNothingIsWritten) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    ASSERT_TRUE(QDir(gv::InstallRoot::tempDir()).removeRecursively());
    ASSERT_NE(start(), nullptr);
    run(0);
    EXPECT_TRUE(env.messages().isEmpty());
    EXPECT_FALSE(QDir(gv::InstallRoot::tempDir()).exists());
    EXPECT_EQ(cell(1, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
    EXPECT_EQ(form->xLInfo(1)->Caption(), QStringLiteral("ログファイル⇒") + RunLogPath());
}

// A symbolic link put at the day's log is not written through: the file it leads to keeps its
// bytes, and the run goes on.
TEST_F(RunLogRuns, ALinkPutAtTheLogsNameIsNotWrittenThrough) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    const QString target = gv::InstallRoot::home() + QStringLiteral("/elsewhere.txt");
    writeBytes(target, "kept\n");
    ASSERT_TRUE(QFile::link(target, RunLogPath()));
    ASSERT_NE(start(), nullptr);
    run(0);
    EXPECT_EQ(cell(1, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\n"));
    EXPECT_TRUE(QFileInfo(RunLogPath()).isSymLink());
}

// The next day's log is looked at when a run passes midnight: a link put there is not written
// through, while the day before's log keeps its line.
TEST_F(RunLogRuns, ALinkAtTheNextDaysLogIsNotWrittenThroughPastMidnight) {
    ttax(1, 16011, 1, 30, 20);
    vehicle(1, QStringLiteral("ABG-X1"), 16011, 5);
    vehicle(2, QStringLiteral("ABG-X1"), 16011, 6);
    const QString target = gv::InstallRoot::home() + QStringLiteral("/elsewhere.txt");
    writeBytes(target, "kept\n");
    ASSERT_TRUE(QFile::link(target, RunLogPath(QDate(2026, 12, 15))));
    ASSERT_NE(start(), nullptr);
    onStatement = [this](const QString& text) {
        if (text.endsWith(QLatin1String("WHERE [TVehi-No]=2"))) {
            clock.set(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 1)));
        }
    };
    run(0);
    EXPECT_EQ(cell(2, QStringLiteral("TVehi-FuelCost")), QStringLiteral("20"));
    EXPECT_TRUE(gv::sjis::decode(logBytes(QDate(2026, 12, 14))).contains(u"\r\n1=FRAME-1>"));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\n"));
}

}  // namespace
}  // namespace garavio::tax_update
