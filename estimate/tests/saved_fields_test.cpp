// Fields of the estimate form saved through the form and shown again, on both databases: the
// body colour chosen from its list, ドア数 after an entry it refused, and the chome the save copies
// into the vehicle sold.
#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"

namespace garavio::estimate {
namespace {

class SavedFields : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    SavedFields() : fixture(GetParam()) {}

    QList<QStringList> rows(const QString& sql) {
        return gv::db::testing::rowsOf(fixture.workstation.db(), sql);
    }
    QString shown() const { return fixture.env.messageTexts().join(u'|'); }
    // Order 1 opened and put in correction.
    FQV2VSEO01& edit() { return *fixture.openClean(1, 1, true); }
    void update(FQV2VSEO01& form) {
        fixture.env.clearMessages();
        form.xCmdBtn_Click(0);
        ASSERT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    }

    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, SavedFields, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// A colour chosen from the list keeps its name as listed (without the blanks the list pads it
// with) and its number, saved again and again; an estimate an earlier build saved with the name
// narrowed finds its colour again.
TEST_P(SavedFields, TheBodyColourKeepsItsChoiceAndNumber) {
    const QString colour = QStringLiteral(
        "SELECT [TVSE-ColorNM], [TVSE-ColorNo] FROM TVSEstOrderInfo WHERE "
        "[TVSE-OrderNo] = 1");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        FQV2VSEO01& form = edit();
        gv::ui::Combo& list = *form.xCVS(2);
        if (round == 0) {
            list.setListIndex(FindComboIndexByData(QStringLiteral("1"), list));
        }
        ASSERT_GE(list.ListIndex(), 0) << "shown chosen";
        EXPECT_EQ(list.ItemData(list.ListIndex()), 1);
        update(form);
        EXPECT_EQ(rows(colour), (QList<QStringList>{{"ホワイトパール", "1"}}));
        if (round == 1) {
            fixture.workstation.db().execute(
                u"UPDATE TVSEstOrderInfo SET [TVSE-ColorNM] = 'ﾎﾜｲﾄﾊﾟｰﾙ' WHERE [TVSE-OrderNo] = 1");
        }
    }
}

// The chome goes into the vehicle sold's owner, user and location chome, which hold 10 bytes:
// the field takes no more, and a new estimate with 20 digits typed there is registered.
TEST_P(SavedFields, TheChomeTakesWhatTheVehicleHolds) {
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    form->xFVS(14)->setText(QStringLiteral("佐藤 花子"));
    gv::ui::Field& chome = *form->xFVS(16);
    chome.SetFocus();
    fixture.env.type(QStringLiteral("12345678901234567890"));
    EXPECT_EQ(chome.Text(), QStringLiteral("1234567890"));
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVehi-OwnerTyome], [TVehi-UserTyome], [TVehi-HonTyome] FROM "
                                  "TVSVehiInfo WHERE [TVSE-OrderNo] = %1 AND [TVSE-OrderNo2] = 0")
                       .arg(form->orderNo())),
              (QList<QStringList>{{"1234567890", "1234567890", "1234567890"}}));
}

// A Japanese entry ドア数 refuses keeps the number it had, though the input method's reading took
// the selected number away first, and 更新 stores that number.
TEST_P(SavedFields, ARefusedEntryOfTheDoorsKeepsTheirNumber) {
    FQV2VSEO01& form = edit();
    gv::ui::Field& doors = *form.xFVS(4);
    ASSERT_EQ(doors.Text(), QStringLiteral("5"));
    doors.SetFocus();
    doors.setSelStart(0);
    doors.setSelLength(1);  // the number selected: what is typed replaces it
    fixture.env.answerBoxesByDefault(true);
    fixture.env.compose(&doors, QStringLiteral("ご"), QStringLiteral("五"));
    fixture.env.answerBoxesByDefault(false);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages().first().text.startsWith(QStringLiteral("「ドア数」に入力できるのは")));
    EXPECT_EQ(doors.Text(), QStringLiteral("5"));
    form.xCmdBtn(11)->SetFocus();
    update(form);
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVSE-Doors] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 1")),
              QList<QStringList>{{"5"}});
}

}  // namespace
}  // namespace garavio::estimate
