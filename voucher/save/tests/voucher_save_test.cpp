#include <gtest/gtest.h>
#include <QDebug>
#include "platform/values/vb.h"

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/cls_ccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

using testing::VoucherFixture;

class VoucherSaveTest : public ::testing::Test {
  protected:
    // A correction of a saved voucher under its edit lock.
    FQV2XD122& editing(double number) {
        FQV2XD122* form = fixture.open(1, number);
        form->xCmdBtn_Click(0);
        fixture.env.advance(600);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
        return *form;
    }
    QList<QStringList> rows(const QString& sql) {
        return gv::db::testing::rowsOf(fixture.entry->form()->connection(), sql);
    }

    QString shown() const {
        QStringList texts;
        for (const gv::ui::MsgBox& box : fixture.env.messages()) {
            texts << box.text;
        }
        return texts.join(u'|');
    }

    VoucherFixture fixture;
};

TEST_F(VoucherSaveTest, AnIntakeIsRewrittenUnderItsOwnNumber) {
    FQV2XD122& form = editing(101);
    form.Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    fixture.env.answer(gv::ui::Answer::No);
    const std::int32_t result = form.DenInfo_Setting();
    EXPECT_EQ(result, 0) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo WHERE [TDenBase-No]=101")),
              (QList<QStringList>{{QStringLiteral("1")}}));
}

TEST_F(VoucherSaveTest, AFailingStepRollsBackAndShowsOneMessage) {
    FQV2XD122& form = editing(101);
    const QList<QStringList> before =
        rows(QStringLiteral("SELECT [TDenBase-UpDate] FROM TDenBaseInfo WHERE [TDenBase-No]=101"));
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::No);
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_NE(form.DenInfo_Setting(), 0);
    EXPECT_EQ(fixture.env.messages().size(), 2);  // the mileage question and the one report
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-UpDate] FROM TDenBaseInfo WHERE [TDenBase-No]=101")),
              before);
    EXPECT_FALSE(form.connection().inTransaction());
}

}  // namespace
}  // namespace garavio::voucher
