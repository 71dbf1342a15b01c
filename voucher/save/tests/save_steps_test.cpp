/*
 * Drives the voucher form through a correction and its save, DenInfo_Setting, then reads the
 * tables to see what was stored. A test writes its settings and rows first, opens the voucher with
 * editing(), changes fields, the line grid or the global record collections, and then saves. That
 * order matters: the collections, such as gcolDenBase and gcolVehi, are shared globals that belong
 * to the voucher currently open. Answers to message boxes are queued before the call that shows
 * the box, and earlier messages are cleared so that the checks see the save's own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "outside/testing/scoped_entry_class.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/tests/library_doubles.h"
#include "voucher/tests/voucher_fixture.h"

// The steps the save takes itself around its writers: the mileage question before the
// transaction, the key codes of the customer edition, the sample rows and the links of pending
// work.

namespace garavio::voucher::save {
namespace {

using gv::ui::Answer;
using voucher::testing::Doubled;
using voucher::testing::RecordingSupplement;
using voucher::testing::VoucherFixture;

// Compared as a whole string in asked(), so it must match the form's wording to the character.
const QString kMileageQuestion =
    QStringLiteral("現在走行距離と伝票走行距離が異なります。現在走行距離に更新しますか？");

// Holds the opening and reading steps the tests share. It prepares no data itself; a test that
// needs other settings executes its SQL before calling editing().
class SaveSteps : public ::testing::Test {
  protected:
    // Intake 101 of vehicle 1 open for correction.
    FQV2XD122* editing(double number = 101) {
        FQV2XD122* form = fixture.open(1, number);
        // ADD_FAILURE does not end the test, and a fatal assertion cannot be used in a function
        // that returns a value. Callers therefore have to check the result for null before using
        // it.
        if (form == nullptr) {
            ADD_FAILURE() << "voucher " << number << " did not open";
            return nullptr;
        }
        form->xCmdBtn_Click(0);
        // Time is moved on by hand, as the switch to editing is not expected to be complete when
        // the click returns; the caption read next proves that it happened.
        fixture.env.advance(600);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中")) << shown().toStdString();
        form->Picture3()->setVisible(false);
        return form;
    }
    // Keeps the mileage question out of tests about other steps, since equal mileages never ask.
    // It reads gcolVehi, so the voucher must already be open.
    static void sameMileage(FQV2XD122& form) { form.xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm")); }
    QStringList rows(const QString& sql) {
        // Reads through the connection of the form now open, so a voucher must be open when it is
        // called. Each row comes back as one string with its fields joined by "|", for instance
        // "0|4321|0|0".
        return gv::db::testing::joined(gv::db::testing::rowsOf(fixture.entry->form()->connection(), sql));
    }
    QString shown() const { return testing::shownTexts(fixture.env); }
    // Searches the boxes shown since the last clearMessages(), wherever the question stands among
    // them.
    bool asked() const {
        for (const gv::ui::MsgBox& box : fixture.env.messages()) {
            if (box.text == kMileageQuestion) {
                return true;
            }
        }
        return false;
    }

    VoucherFixture fixture;
};

// --- the mileage question --------------------------------------------------------------------

struct MileageCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    int env1057;  // 1: every type asks, else intakes and later types only
    int type;     // 1 estimate, 3 intake, 4 sale
    int mileage;  // the voucher's; the vehicle has 40,000 km
    bool asks;
    // Used only where asks is true; the other cases carry Yes as a filler.
    Answer answer;
    const char* kept;  // the vehicle's mileage after the save
};

class MileageQuestion : public SaveSteps, public ::testing::WithParamInterface<MileageCase> {};

TEST_P(MileageQuestion, IsAskedBeforeTheTransactionAndDecidesTheVehiclesMileage) {
    const MileageCase& c = GetParam();
    // Runs before the voucher is opened, so that the form finds the setting and the 40,000 km
    // already in place.
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1057] = %1;"
                                   "UPDATE TVehiInfo SET [TVehi-ActKm] = 40000 WHERE [TVehi-No] = 1")
                        .arg(c.env1057));
    FQV2XD122* form = editing();
    ASSERT_NE(form, nullptr);
    // The update above and the check at the end both name vehicle 1, so the voucher has to belong
    // to it.
    ASSERT_EQ(dblOf(gcolDenBase, u"TDenBase-VehiNo"), 1);
    // The type is changed in the open record, which lets intake 101 serve as estimate, intake and
    // sale alike.
    ASSERT_TRUE(gcolDenBase->SetValue(u"TDenBase-Type", c.type));
    form->xNDen(1)->setValue(c.mileage);
    fixture.env.clearMessages();
    if (c.asks) {
        fixture.env.answer(c.answer);
    }
    // The save succeeds after No as well: the answer decides only whether the vehicle takes the
    // voucher's mileage, not whether the voucher is stored.
    ASSERT_EQ(form->DenInfo_Setting(), 0) << shown().toStdString();
    EXPECT_EQ(asked(), c.asks) << shown().toStdString();
    if (c.asks) {
        // Takes the first box, so the mileage question has to come ahead of anything else the save
        // shows.
        const gv::ui::MsgBox box = gv::test::firstOf(fixture.env.messages());
        EXPECT_EQ(box.buttons, gv::ui::MsgButtons::YesNo);
        EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
        EXPECT_EQ(box.defaultButton, 1);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVehi-ActKm] FROM TVehiInfo WHERE [TVehi-No] = 1")),
              QStringList{QString::fromLatin1(c.kept)});
}

// With the setting at 0, type 1 is not asked while types 3 and 4 are; with 1, type 1 is asked too.
// A voucher mileage of 0 counts as none entered: it neither asks nor overwrites the 40,000 km.
INSTANTIATE_TEST_SUITE_P(
    Cases, MileageQuestion,
    ::testing::Values(MileageCase{"EstimateNotAskedByDefault", 0, 1, 41000, false, Answer::Yes, "40000"},
                      MileageCase{"IntakeAskedYes", 0, 3, 41000, true, Answer::Yes, "41000"},
                      MileageCase{"IntakeAskedNo", 0, 3, 41000, true, Answer::No, "40000"},
                      MileageCase{"SaleAskedYes", 0, 4, 41000, true, Answer::Yes, "41000"},
                      MileageCase{"EstimateAskedWhenEveryTypeAsks", 1, 1, 41000, true, Answer::Yes, "41000"},
                      MileageCase{"NoMileageNeverAsks", 1, 3, 0, false, Answer::Yes, "40000"},
                      MileageCase{"SameMileageNeverAsks", 1, 3, 40000, false, Answer::Yes, "40000"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- the key codes of the customer edition ---------------------------------------------------

struct KeyCodeCase {
    const char* name;
    const char* settings;  // the environment section of Vantril.ini, or nullptr for no file
    // What DenInfo_Setting returns: 0 for a completed save, -13 for a type mismatch.
    std::int32_t result;
    const char* customerKeys;  // TUser-KeyCD1..4 of the customer afterwards
    const char* vehicleKeys;   // TVehi-KeyCD1..2 of the vehicle afterwards
};

class KeyCodes : public SaveSteps, public ::testing::WithParamInterface<KeyCodeCase> {};

// The supplement closed with confirmation: the customer's and the vehicle's key-code columns
// named in the settings take the supplement's two codes.
TEST_P(KeyCodes, GoIntoTheColumnsTheSettingsName) {
    const KeyCodeCase& c = GetParam();
    // A file left by an earlier case would otherwise supply columns to the case that runs without
    // settings.
    QFile::remove(gv::InstallRoot::programsDir() + QStringLiteral("/Vantril.ini"));
    if (c.settings != nullptr) {
        QDir().mkpath(gv::InstallRoot::programsDir());
        QFile ini(gv::InstallRoot::programsDir() + QStringLiteral("/Vantril.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The section heading is added here, so the cases hold only the key lines.
        ini.write(QByteArray("[EnvironmentSection]\r\n") + c.settings);
        // Closing flushes the text to disk before the save reads it.
        ini.close();
    }
    // Stands in for the supplement until the end of the test. It is declared before the voucher
    // opens, and its last member gives the test the instance the form created.
    Doubled<RecordingSupplement> supplement(kSupplement);
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1011] = 1"));
    FQV2XD122* form = editing();
    ASSERT_NE(form, nullptr);
    sameMileage(*form);
    form->xfCmdBtn_Click(3);
    ASSERT_NE(supplement.last, nullptr);
    // Plays the supplement's closing with confirmation. The form keeps the 10 in plusCloseBtn(),
    // which is checked before the save relies on it.
    emit supplement.last->TerminateForm(10);
    ASSERT_EQ(form->plusCloseBtn(), 10);
    // Long03 is the customer's code and Long04 the vehicle's. With UserKubun=4 and VehiKubun=1,
    // 4321 lands in TUser-KeyCD4 and 8765 in TVehi-KeyCD1.
    ASSERT_TRUE(gcolDenPlus2->SetValue(u"TDenPlus-Long03", 4321));
    ASSERT_TRUE(gcolDenPlus2->SetValue(u"TDenPlus-Long04", 8765));
    fixture.env.clearMessages();
    // A failing save shows a box, which needs its answer queued beforehand.
    if (c.result != 0) {
        fixture.env.answer(Answer::Ok);
    }
    EXPECT_EQ(form->DenInfo_Setting(), c.result) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TUser-KeyCD1], [TUser-KeyCD2], [TUser-KeyCD3], [TUser-KeyCD4] "
                                  "FROM TUserInfo WHERE [TUser-No] = %1")
                       .arg(dblOf(gcolDenBase, u"TDenBase-TokuNo"))),
              QStringList{QString::fromLatin1(c.customerKeys)});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVehi-KeyCD1], [TVehi-KeyCD2] FROM TVehiInfo WHERE [TVehi-No] = 1")),
        QStringList{QString::fromLatin1(c.vehicleKeys)});
}

// UserKubun counts for 1 to 4 and VehiKubun for 1 to 2; 0 and the first number past each range, 5
// and 3, leave the columns at 0. In the last case the vehicle's setting is valid, yet its column
// stays 0 because the customer's setting fails the save.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCodes,
    ::testing::Values(
        KeyCodeCase{"CustomerSecondOnly", "UserKubun=2\r\nVehiKubun=0\r\n", 0, "0|4321|0|0", "0|0"},
        KeyCodeCase{"CustomerFourthVehicleFirst", "UserKubun=4\r\nVehiKubun=1\r\n", 0, "0|0|0|4321",
                    "8765|0"},
        KeyCodeCase{"OutOfRangeColumnsWriteNothing", "UserKubun=5\r\nVehiKubun=3\r\n", 0, "0|0|0|0", "0|0"},
        KeyCodeCase{"NoSettingsFileWritesNothing", nullptr, 0, "0|0|0|0", "0|0"},
        // A column that is no number fails the save (type mismatch) and writes nothing.
        KeyCodeCase{"ANonNumberFailsTheSave", "UserKubun=two\r\nVehiKubun=1\r\n", -13, "0|0|0|0", "0|0"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- the sample rows -------------------------------------------------------------------------

struct SampleCase {
    const char* name;
    int ticked;           // the totals dialog's sample box
    // Has an effect only when the box is ticked, since the dialog is scripted for those cases
    // alone.
    bool registered;      // the sample dialog closed registering the sample
    bool moved;           // saved in branch 2: under a new number
    const char* samples;  // TDenSample afterwards: "number|folder|name" or "" (the voucher's new number as N)
};

class SampleRows : public SaveSteps, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleRows, FollowTheBoxAndTheDialog) {
    const SampleCase& c = GetParam();
    fixture.execute(QStringLiteral(
        "UPDATE TSelfInfo SET [TSelfInfo-Env1064] = 1;"
        "INSERT INTO TBillInfo ([TBill-BranchCD], [TBill-Day], [TBill-CurTuki]) VALUES (2, 20, 202412)"));
    // The dialog as the person leaves it: a folder and a name chosen and registered, or closed.
    const gv::outside::test::ScopedEntryClass dialog(QStringLiteral("FQV2XD122_4"), [] {
        // A plain form under the dialog's name, by which onModal finds it. release() hands the
        // ownership to the returned pointer.
        auto form = std::make_unique<gv::ui::Form>(QStringLiteral("FQV2XD122_4"));
        return std::unique_ptr<QObject>(form.release());
    });
    if (c.ticked == 1) {
        fixture.env.onModal(QStringLiteral("FQV2XD122_4"), [&c](gv::ui::Form& shown) {
            if (c.registered) {
                // The apostrophe in the name would end an SQL string literal early, so the stored
                // row also shows that the save writes such text correctly.
                gcolDenSample->SetValue(u"TDenSam-FolderNo", 2);
                gcolDenSample->SetValue(u"TDenSam-Name", QStringLiteral("O'Brien の車検"));
            }
            // Set before the unload, so that the save finds the outcome when the modal dialog
            // returns.
            gintSampleRet = c.registered ? 1 : 0;
            shown.unload();
        });
    }
    FQV2XD122* form = editing(130);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(gcolDenSample, nullptr);
    // Confirms the starting row "130|7|…", without which the cases that expect a removal would
    // prove nothing.
    ASSERT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), 7);  // the sample database files it
    if (c.moved) {
        ASSERT_TRUE(testing::moveToBranch(*form, 2)) << shown().toStdString();
        ASSERT_NE(gcolDenSample, nullptr);
    }
    sameMileage(*form);
    gintSampleFlag = c.ticked;
    fixture.env.clearMessages();
    const std::int32_t result = form->DenInfo_Setting();
    // Reset before the result is asserted, so a failed save cannot leave the global flag set for
    // the next test.
    gintSampleFlag = 0;
    ASSERT_EQ(result, 0) << shown().toStdString();
    // Read after the save, when a voucher moved to branch 2 has its new number; an unmoved one
    // still gives 130.
    const QString number = QString::number(dblOf(gcolDenBase, u"TDenBase-No"));
    // Looks under the old and the new number together, so a row left behind at 130 would show as
    // an extra one.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TDenSam-DenNo], [TDenSam-FolderNo], [TDenSam-Name] FROM TDenSample "
                            "WHERE [TDenSam-DenNo] IN (130, %1)")
                 .arg(number)),
        QString::fromUtf8(c.samples).isEmpty()
            ? QStringList()
            : QStringList{QString::fromUtf8(c.samples).replace(QStringLiteral("N|"), number + u'|')});
}

// For an unmoved voucher N becomes 130, so the first case expects "130|2|O'Brien の車検". Closing the
// dialog without registering keeps the row only while the number stays the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleRows,
    ::testing::Values(SampleCase{"TickedAndRegistered", 1, true, false, "N|2|O'Brien の車検"},
                      SampleCase{"TickedAndRegisteredUnderANewNumber", 1, true, true, "N|2|O'Brien の車検"},
                      SampleCase{"TickedAndClosedChangesNothing", 1, false, false, "130|7|後整備ありの売上"},
                      SampleCase{"TickedAndClosedUnderANewNumberLosesTheOldRow", 1, false, true, ""},
                      SampleCase{"UntickedRemovesTheSample", 0, false, false, ""},
                      SampleCase{"UntickedUnderANewNumberRemovesTheSample", 0, false, true, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// --- a sale saved again unchanged ------------------------------------------------------------

TEST_F(SaveSteps, ASaleSavedAgainUnchangedLeavesItsCustomersTotals) {
    // Ordering by the first column fixes the row order, so that the two readings can be compared
    // as lists.
    const QString totals = QStringLiteral(
        "SELECT [TCredit-Kubun], [TCredit-UriZan0], [TCredit-UriZei0], [TCredit-HiyoZan0], [TCredit-UriKen0] "
        "FROM TCreditInfo WHERE [TCredit-TokuNo] = 1002 AND [TCredit-BranchCD] = 1 ORDER BY 1");
    const QString ledger = QStringLiteral(
        "SELECT [TLedger-Kingaku1], [TLedger-Kingaku2], [TLedger-Zero] FROM TLedger WHERE [TLedger-Type] = 1 "
        "AND [TLedger-DenNo] = 130");
    FQV2XD122* form = editing(130);
    ASSERT_NE(form, nullptr);
    sameMileage(*form);
    // The first save posts the sale the way the save keeps it; a second changes nothing more.
    ASSERT_EQ(form->DenInfo_Setting(), 0) << shown().toStdString();
    const QStringList credit = rows(totals);
    const QStringList ledgerRows = rows(ledger);
    // The row counts are asserted because two empty results would also compare equal.
    ASSERT_EQ(credit.size(), 2);
    ASSERT_EQ(ledgerRows.size(), 1);
    // Closed, and opened for correction again.
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Yes);
    form->unload();
    // The first form is unloaded by now, so the second save works through the newly opened one.
    FQV2XD122* again = editing(130);
    ASSERT_NE(again, nullptr);
    sameMileage(*again);
    ASSERT_EQ(again->DenInfo_Setting(), 0) << shown().toStdString();
    // Posting the sale a second time would raise these amounts or add a ledger row; equality rules
    // out both.
    EXPECT_EQ(rows(totals), credit);
    EXPECT_EQ(rows(ledger), ledgerRows);
}

// --- the links of pending work taken up by a later voucher -----------------------------------

struct PendingLinkCase {
    const char* name;
    bool swap;           // the brake-pad work and the pads change places
    bool removePads;     // the pads' line is deleted
    // Commas separate the lines and "|" the fields; the text is split at the commas before
    // comparing.
    const char* copies;  // 131's copies afterwards: "seq|link number|item|sequence" per line
};

class PendingLinks : public SaveSteps, public ::testing::WithParamInterface<PendingLinkCase> {};

// Intake 131 took up both lines of sale 130's pending item; 130 is then corrected.
TEST_P(PendingLinks, FollowTheLinesOfTheCorrectedVoucher) {
    const PendingLinkCase& c = GetParam();
    fixture.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], "
        "[TDenBase-VehiNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-DlDate]) "
        "VALUES (131, 3, 1002, 1002, 3, 1, 1, 0);"
        "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], "
        "[TDenDet-Name], "
        "[TDenAft-No], [TDenAft-No2], [TDenAft-ASeq]) VALUES "
        "(131, 1, 0, 2, '一般整備', 0, 0, 0), (131, 2, 1, 103, 'ブレーキパッド交換（前）', 130, 1, 1), "
        "(131, 3, 2, 5004, 'ブレーキパッド', 130, 1, 2);"
        "UPDATE TDenDetInfo SET [TDenAft-DenNo] = 131 WHERE [TDenDet-No] = 130 AND [TDenAft-No] = 130"));
    FQV2XD122* form = editing(130);
    ASSERT_NE(form, nullptr);
    sameMileage(*form);
    gv::ui::Grid& lines = *form->vsDenpyo();
    // The swap and the deletion below address grid rows 4 and 5 by number, so their contents are
    // confirmed first.
    ASSERT_EQ(lines.text(4, 5), QStringLiteral("ブレーキパッド交換（前）"));
    ASSERT_EQ(lines.text(5, 5), QStringLiteral("ブレーキパッド"));
    if (c.swap) {
        lines.moveRow(5, 4);
        // Column 0 holds the line number, which travels with the moved row; both are retyped so
        // that the numbers run in order again.
        lines.setText(4, 0, QStringLiteral("4"));
        lines.setText(5, 0, QStringLiteral("5"));
    }
    // Row 5 holds the pads only while the lines are unswapped, so no case sets both flags.
    if (c.removePads) {
        lines.removeRow(5);
    }
    fixture.env.clearMessages();
    ASSERT_EQ(form->DenInfo_Setting(), 0) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenDet-Seq], [TDenAft-No], [TDenAft-No2], [TDenAft-ASeq] FROM "
                                  "TDenDetInfo WHERE [TDenDet-No] = 131 AND [TDenDet-Seq] > 1 ORDER BY 1")),
              QString::fromUtf8(c.copies).split(u','));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PendingLinks,
    ::testing::Values(PendingLinkCase{"Unchanged", false, false, "2|130|1|1,3|130|1|2"},
                      PendingLinkCase{"OwnLineDeleted", false, true, "2|130|1|1,3|0|0|0"},
                      PendingLinkCase{"LinesSwapped", true, false, "2|130|1|2,3|130|1|1"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace garavio::voucher::save
