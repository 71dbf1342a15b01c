// The run's daily log: where it lies, what it keeps of several runs and of a run past midnight,
// and that a log that cannot be written stops nothing.
#include <QDir>

#include <gtest/gtest.h>

#include "platform/settings/install_root.h"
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

TEST(RunLog, LiesInTheTempFolderBesideThePrograms) {
    const QDate day(2017, 4, 24);
    struct Case {
        QString programs;
        QString log;
    };
    const Case cases[] = {
        {u"/srv/garavio/Programs"_qs, u"/srv/garavio/Temp/QVTTAX20170424.log"_qs},
        {u"/srv/Programs/garavio/Programs"_qs, u"/srv/Temp/QVTTAX20170424.log"_qs},  // the first
        {u"/opt/garavio"_qs, u"/opt/garavioTemp/QVTTAX20170424.log"_qs},             // none: no separator
        {u"/opt/programs"_qs, u"/opt/programsTemp/QVTTAX20170424.log"_qs},           // case counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunLogPath(c.programs, day), c.log) << c.programs.toStdString();
    }
    EXPECT_EQ(RunLogPath(gv::InstallRoot::programsDir(), day),
              gv::InstallRoot::home() + QStringLiteral("/Temp/QVTTAX20170424.log"));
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
    EXPECT_EQ(
        form->xLInfo(1)->Caption(),
        QStringLiteral("ログファイル⇒") + RunLogPath(gv::InstallRoot::programsDir(), QDate(2026, 12, 15)));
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

}  // namespace
}  // namespace garavio::tax_update
