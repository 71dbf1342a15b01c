// The estimate form and each of its dialogs tried as a new user would: a long number, letters,
// full-width digits and a long Japanese text typed into every entry field, each left at once, then
// the estimate saved or the dialog confirmed. No run-time error box anywhere, and a refused value
// names its field.
#include <gtest/gtest.h>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/table_dump.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/testing/entry_walk.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using gv::ui::test::EntryWalk;

void expectNoRunTimeError(const EntryWalk& walk) {
    EXPECT_TRUE(walk.runTimeErrors.isEmpty()) << walk.runTimeErrors.join(u'\n').toStdString();
    for (const QString& refusal : walk.refusals) {
        EXPECT_FALSE(refusal.contains(QStringLiteral("この欄に"))) << refusal.toStdString();
    }
}

void expectNoRunTimeBox(const gv::ui::test::TestEnv& env) {
    for (const gv::ui::MsgBox& box : env.messages()) {
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("実行時エラー"))) << box.text.toStdString();
    }
}

// A new estimate (登録) and estimate 1 corrected after 編集 (更新); the dialogs on the file.
class EstimateEntryWalk : public ::testing::TestWithParam<int> {
  protected:
    FQV2VSEO01* open() {
        FQV2VSEO01* form = fixture.openIn(testing::EstimateFixture::kModes[GetParam()]);
        fixture.env.clearMessages();
        return form;
    }
    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(NewAndCorrected, EstimateEntryWalk, ::testing::Values(0, 1));

// The form itself, then its save, on both targets.
class EstimateFormWalk : public ::testing::TestWithParam<std::tuple<int, gv::db::sql::Target>> {
  protected:
    FQV2VSEO01* open() {
        FQV2VSEO01* form = fixture.openIn(testing::EstimateFixture::kModes[std::get<0>(GetParam())]);
        fixture.env.clearMessages();
        return form;
    }
    gv::db::testing::TableDump dump() {
        return gv::db::testing::dumpSavedTables(fixture.workstation.db(),
                                                testing::EstimateFixture::savedTables());
    }
    // Presses 登録 or 更新 with every question answered by its default; whether it saved (the form
    // back to 編集).
    bool save(FQV2VSEO01& form) {
        fixture.env.clearMessages();
        fixture.env.answerBoxesByDefault(true);
        form.xCmdBtn_Click(0);
        fixture.env.advance(1000);
        fixture.env.answerBoxesByDefault(false);
        expectNoRunTimeBox(fixture.env);
        return form.xCmdBtn(0)->Caption() == QStringLiteral("編集");
    }
    testing::EstimateFixture fixture{std::get<1>(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(NewAndCorrected, EstimateFormWalk,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::ValuesIn(gv::db::testing::kTargets)));

// Saved, or refused with a message and the stored estimates as they were.
TEST_P(EstimateFormWalk, TheFormThenItsSaveWholeOrRefused) {
    FQV2VSEO01* form = open();
    ASSERT_NE(form, nullptr);
    const EntryWalk walk = gv::ui::test::walkEntryControls(*form, fixture.env);
    EXPECT_GT(walk.typed, 300);
    expectNoRunTimeError(walk);

    const gv::db::testing::TableDump before = dump();
    if (!save(*form)) {
        EXPECT_FALSE(fixture.env.messages().isEmpty());
        EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), testing::EstimateFixture::savedTables()),
                  QString());
    }
}

// Twenty digits pasted into ドア数, a text field over a whole-number column, ended the save in
// error 6 inside "DELETE TVSEstOrderInfo", naming no field: now the paste is refused naming it, the
// field keeps its number, and the estimate saves with it.
TEST_P(EstimateFormWalk, ALongNumberInTheDoorCountIsRefusedNamingIt) {
    FQV2VSEO01* form = open();
    ASSERT_NE(form, nullptr);
    gv::ui::Field& doors = *form->xFVS(4);
    doors.setText(QStringLiteral("5"));
    doors.SetFocus();
    fixture.env.answerBoxesByDefault(true);
    fixture.env.compose(&doors, QStringLiteral("12345678901234567890"),
                        QStringLiteral("12345678901234567890"));
    fixture.env.answerBoxesByDefault(false);
    EXPECT_EQ(doors.Text(), QStringLiteral("5"));
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages().first().text.startsWith(QStringLiteral("「ドア数」に入力できるのは")))
        << fixture.env.messages().first().text.toStdString();

    ASSERT_TRUE(save(*form)) << (fixture.env.messages().isEmpty()
                                     ? std::string()
                                     : fixture.env.messages().first().text.toStdString());
    const double order = gv::vb::cdbl(gclsCCOLEO->GetValue(u"TVSE-OrderNo"));
    EXPECT_EQ(
        gv::db::testing::rowsOf(
            fixture.workstation.db(),
            QStringLiteral("SELECT [TVSE-Doors] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = %1").arg(order)),
        QList<QStringList>{{QStringLiteral("5")}});
}

TEST_P(EstimateEntryWalk, EachDialogThenItsConfirm) {
    for (const char* name :
         {"FQV2VSEO05", "FQV2VSEO06", "FQV2VSEO07", "FQV2VSEO08", "FQV2VSEO09", "FQV2VSEO10", "FQV2VSEO12",
          "FQV2VSEO13", "FQV2VSEO02", "FQV2VSEO03", "FQV2VSEO04"}) {
        SCOPED_TRACE(name);
        FQV2VSEO01* form = open();
        ASSERT_NE(form, nullptr);
        fixture.env.answerBoxesByDefault(true);
        QPointer<gv::ui::Form> dialog = form->openDialog(QString::fromLatin1(name));
        fixture.env.answerBoxesByDefault(false);
        if (dialog == nullptr) {
            ADD_FAILURE() << "the dialog did not open";
            fixture.close();
            continue;
        }
        const EntryWalk walk = gv::ui::test::walkEntryControls(*dialog, fixture.env);
        expectNoRunTimeError(walk);
        fixture.env.clearMessages();
        fixture.env.answerBoxesByDefault(true);
        if (auto* owned = dynamic_cast<OwnedDialog*>(dialog.data()); owned != nullptr && owned->isShown()) {
            owned->xCmdBtn_Click(10);
        }
        fixture.env.advance(1000);
        if (dialog != nullptr && dialog->isLoaded()) {
            dialog->unload();
        }
        fixture.env.answerBoxesByDefault(false);
        expectNoRunTimeBox(fixture.env);
        fixture.close();
    }
}

}  // namespace
}  // namespace garavio::estimate
