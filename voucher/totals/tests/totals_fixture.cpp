/*
 * Implements the base that the totals dialog's tests share. openVoucher() has to come first,
 * because both ways of opening the dialog work on the form it sets; press() and leave() in turn
 * need the dialog. Global values outlive a single test, so the constructor and destructor reset
 * those the dialog works with.
 */
#include "voucher/totals/tests/totals_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form.h"
#include "platform/ui/msg_box.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/totals/fqv2xd122_1.h"

namespace garavio::voucher::testing {

TotalsTest::TotalsTest() {
    gintTotalsCloseBtn = 0;
    gintSampleFlag = 0;
}

TotalsTest::~TotalsTest() {
    // The form may already be gone or unloaded when a test closed it itself, so it is checked
    // before its button is touched.
    if (dialogOpen()) {
        // Closed as a voucher that is only shown: no closing check asks anything.
        if (form != nullptr && form->isLoaded()) {
            form->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        }
        dialog->unload();
    }
    gcurHikiate1 = gv::Currency();
    gcurHikiate2 = gv::Currency();
}

FQV2XD122& TotalsTest::openVoucher(double denNo, bool edit, double vehiNo, double userNo) {
    form = fixture.open(denNo == 0 ? 2 : 1, denNo, vehiNo, userNo);
    if (denNo != 0 && edit) {
        form->xCmdBtn_Click(0);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    }
    // saveAnswer is read when the save runs, so a test may still change it after opening the
    // voucher.
    form->setSaveRoutine([this] {
        ++saves;
        return saveAnswer;
    });
    return *form;
}

FQV2XD122_1& TotalsTest::openTotals() {
    form->xCmdBtn_Click(1);
    dialog = dynamic_cast<FQV2XD122_1*>(form->totalsDialog());
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

FQV2XD122_1& TotalsTest::openDialogOnRecords() {
    dialog = new FQV2XD122_1();
    dialog->show(form);
    return *dialog;
}

void TotalsTest::press(int button) {
    dialog->xCmdBtn_Click(button);
    // The 600 ms exceed the command pause of 500 ms (kCommandPauseMs), so the delayed command has
    // run on return.
    fixture.env.advance(600);
}

bool TotalsTest::dialogOpen() const {
    return dialog != nullptr && dialog->isLoaded();
}

void TotalsTest::leave() {
    dialog->xCmdBtn(11)->SetFocus();
}

QStringList TotalsTest::messages() const {
    QStringList texts;
    for (const gv::ui::MsgBox& box : fixture.env.messages()) {
        texts.append(box.text);
    }
    return texts;
}

QString TotalsTest::cell(const QString& sql) {
    gv::db::Connection connection;
    connection.open(gv::suite::DbAccess().DataBasePath());
    return gv::db::testing::rowsOf(connection, sql).value(0).value(0);
}

}  // namespace garavio::voucher::testing
