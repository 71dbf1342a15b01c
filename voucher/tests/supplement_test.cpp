// The voucher supplement as a Vantril branch's staff reach it: the header's supplement button
// opens the real library over an intake voucher, its confirmation comes back into the header,
// and the save stores the supplement rows with the voucher.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/db/testing/rows_of.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

using testing::VoucherFixture;

// Intake 303 of a Vantril branch, opened as the host opens a saved voucher and put under
// correction; nullptr when it does not get there.
FQV2XD122* openVantrilIntake(VoucherFixture& fixture) {
    // QFile creates the file but not the folders above it, so the programs directory has to exist
    // before the open below.
    QDir().mkpath(gv::InstallRoot::programsDir());
    QFile ini(gv::InstallRoot::programsDir() + QStringLiteral("/Vantril.ini"));
    if (!ini.open(QIODevice::WriteOnly)) {
        return nullptr;
    }
    ini.write("[EnvironmentSection]\r\nUserKubun=1\r\nVehiKubun=2\r\n");
    // Closing writes out what QFile still buffers. It has to happen before the entry class shows
    // the form, which could otherwise find an empty Vantril.ini.
    ini.close();
    fixture.entry = std::make_unique<CQV2XD122>();
    fixture.entry->setID(1);
    fixture.entry->setBCODE(3);
    fixture.entry->setTCODE(1);
    fixture.entry->setShowMode(1);
    // Mode 1 shows the saved voucher for reference, so the helper still has to press the edit
    // button further down.
    fixture.entry->setDenNo(303);
    if (!fixture.entry->ShowForm()) {
        return nullptr;
    }
    FQV2XD122* form = fixture.entry->form();
    // The supplement button is what the whole test starts from. If it is hidden, the helper gives
    // up here instead of letting a later click fail in a less obvious place.
    if (form == nullptr || !form->xfCmdBtn(3)->Visible()) {
        return nullptr;
    }
    // The change to correction is complete after the simulated 600 ms have passed, so the caption
    // is compared after the advance and not straight after the click.
    form->xCmdBtn_Click(0);
    fixture.env.advance(600);
    return form->xCmdBtn(0)->Caption() == QStringLiteral("編集中") ? form : nullptr;
}

// Follows one supplement through three stages: entry in the supplement window, return into the
// header boxes, and the rows found in the database after the save.
TEST(VoucherSupplement, TheIntakeWishAndTheMarksReachTheDatabase) {
    VoucherFixture fixture;
    FQV2XD122* form = openVantrilIntake(fixture);
    ASSERT_NE(form, nullptr);

    form->xfCmdBtn_Click(3);
    gv::ui::Form* supplement = gv::ui::Form::active();
    ASSERT_NE(supplement, nullptr);
    ASSERT_EQ(supplement->name(), QStringLiteral("FQV2XD12K"));
    // While the supplement is open the header form is disabled. It must be enabled again once the
    // confirmation has come back.
    EXPECT_FALSE(form->Enabled());
    supplement->control(QStringLiteral("xNTime"), 2)->setProp(u"Value", 10);
    supplement->control(QStringLiteral("xNTime"), 3)->setProp(u"Value", 30);
    supplement->control(QStringLiteral("xCheck1"), 3)->setProp(u"Value", 1);
    supplement->control(QStringLiteral("xCheck1"), 5)->setProp(u"Value", 1);
    // Button 10 confirms the supplement. Its index is what plusCloseBtn reports below, which tells
    // a confirmation from another way of closing.
    fixture.env.click(supplement->control(QStringLiteral("xCmdBtn"), 10));
    fixture.env.advance(500);
    ASSERT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_TRUE(form->Enabled());
    EXPECT_EQ(form->plusCloseBtn(), 10);
    // The header shows the wish as its reservation date and time.
    const QDate today = QDate::currentDate();
    // The test enters just the hour and the minute, so the day must come from the supplement
    // itself: today's month and day, then 10 and 30 as typed.
    EXPECT_EQ(gv::vb::clng(form->xNDate(4)->Value()), today.month());
    EXPECT_EQ(gv::vb::clng(form->xNDate(5)->Value()), today.day());
    EXPECT_EQ(gv::vb::clng(form->xNDate(6)->Value()), 10);
    EXPECT_EQ(gv::vb::clng(form->xNDate(7)->Value()), 30);

    form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));  // no mileage question
    // A result of 0 means the voucher was saved. Otherwise the failure text shows the last message
    // raised, since that usually says what stopped the save.
    ASSERT_EQ(form->DenInfo_Setting(), 0)
        << (fixture.env.messages().isEmpty() ? std::string()
                                             : fixture.env.messages().last().text.toStdString());
    // The number is read after the save and goes into each query as %1. QString::arg replaces a
    // percent sign followed by digits, so the %H and %M of strftime stay as they are.
    const QString number = gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-No"));
    const auto rows = [&](const QString& sql) {
        return gv::db::testing::joined(gv::db::testing::rowsOf(form->connection(), sql.arg(number)));
    };
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT strftime('%H:%M', [TDenBase-YoDT]) FROM TDenBaseInfo WHERE [TDenBase-No] = %1")),
              QStringList{QStringLiteral("10:30")});
    // The values of a row are joined with a bar. Comparing with a list of one element also proves
    // that the save wrote a single row for this voucher.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TDenPlus-Type], [TDenPlus-Long26], [TDenPlus-Long25], [TDenPlus-Long21] "
                            "FROM TDenPlus2 WHERE [TDenPlus-DenNo] = %1")),
        QStringList{QStringLiteral("11|1|1|1")});
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TDenPlus-Type], [TDenPlus-Text03] FROM TDenPlus3 WHERE [TDenPlus-DenNo] = %1")),
              QStringList{QStringLiteral("11|継続")});
    // COUNT(*) yields one row even when nothing matches, so here the text "1" carries the check
    // and not the length of the list.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT COUNT(*) FROM TDenPlus1 WHERE [TDenPlus-DenNo] = %1 AND [TDenPlus-Type] = 11")),
              QStringList{QStringLiteral("1")});
}

}  // namespace
}  // namespace garavio::voucher
