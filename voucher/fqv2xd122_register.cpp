/*
 * Carries a voucher from the totals dialog through its save to the entry that may follow it. The
 * dialog's unload leads to registerClose, which reads gintTotalsCloseBtn to choose between going
 * back to the lines, saving, and leaving the form. saveVoucher has to succeed before openPostSave
 * is tried, since that hands on the voucher and vehicle records as they stand after the save.
 */
#include "foundation/sys_settings.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb_error.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/voucher_save.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

void FQV2XD122::openTotalsDialog() {
    // The dialog deletes itself when it unloads.
    gv::ui::Form* dialog = createLibrary(kTotalsDialog).release();
    mfrmQV2XD122_1 = dialog;
    // Attached before show, so that a close is not missed. A cancelled unload leaves the dialog
    // open, and registering then would act on a choice that is not final.
    dialog->on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            registerClose();
        }
    });
    dialog->show(this);
}

std::int32_t FQV2XD122::DenInfo_Setting() {
    // A routine set in mSaveRoutine takes the place of VoucherSave. From either one, saveVoucher
    // takes 0 as committed and any other answer as not.
    if (mSaveRoutine) {
        return mSaveRoutine();
    }
    return save::VoucherSave(*this).DenInfo_Setting();
}

bool FQV2XD122::saveVoucher(bool refreshWeightTax) {
    // A save that did not commit leaves the voucher as it is on the screen, still being edited
    // under its lock, so the person can mend it and register again.
    if (DenInfo_Setting() != 0) {
        return false;
    }
    // Mode 1 is also what this method sets after a save, so saving the same voucher again passes
    // here. The lock to release is found by the number in the old record, not the one being saved.
    if (mlngShowMode == 1) {
        releaseEditLock(dblOf(gcolDenBaseOld, u"TDenBase-No"));
    }
    mdblDenNo = dblOf(gcolDenBase, u"TDenBase-No");
    // A new voucher shows the number the save has just given it.
    xNDen(0)->setValue(mdblDenNo);
    std::int32_t loadMode = 1;
    TDenDetInfo_Get(mdblDenNo, loadMode);
    vsDenpyo()->setRow(1);
    mlngShowMode = 1;
    SetScreenMode(false, 1);
    if (refreshWeightTax) {
        JyuryoZei_Get();
    }
    return true;
}

bool FQV2XD122::openPostSave() {
    if (gcolVehi == nullptr) {
        return false;
    }
    const QString program = SysGetSetting(mclsDbAccess->SettingsFilePath(), QStringLiteral("LocalSetting"),
                                          QStringLiteral("SLPath"), QString());
    if (program.isEmpty() || dblOf(gcolVehi, u"TVehi-No") <= 0 || lngOf(gcolDenBase, u"TDenBase-Type") != 3 ||
        lngOf(gcolDenBase, u"TDenBase-JGrpClass") != 1) {
        return false;
    }
    // Connected only on creation: connecting again on a later call would run postSaveClosed twice
    // for one close. postSaveClosed empties the member, so the next call builds a new library.
    if (mclsQV2XD12SL == nullptr) {
        mclsQV2XD12SL = createLibrary(kPostSave);
        QObject::connect(mclsQV2XD12SL.get(), &HandOffLibrary::TerminateForm, this,
                         [this](std::int32_t) { postSaveClosed(); });
    }
    HandOffLibrary& postSave = *mclsQV2XD12SL;
    postSave.hand(QStringLiteral("BCODE"), glngBCODE);
    postSave.hand(QStringLiteral("TCODE"), glngTCODE);
    postSave.hand(QStringLiteral("ID"), glngID);
    postSave.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    postSave.hand(QStringLiteral("TitleName2"), gstrTitleName2);
    postSave.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    postSave.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    postSave.hand(QStringLiteral("VehiInfo"), QVariant::fromValue(gcolVehi));
    postSave.hand(QStringLiteral("UserInfo"), QVariant::fromValue(gcolUser));
    postSave.hand(QStringLiteral("DenBaseInfo"), QVariant::fromValue(gcolDenBase));
    postSave.show(0);
    return true;
}

void FQV2XD122::registerClose() {
    DenHiyo_Disp();
    DenTotal_Disp();
    const QString state = xCmdBtn(0)->Caption();
    // The edit state is read from the button's caption, so a change to either caption text must be
    // made here too.
    const bool editing = state == QStringLiteral("登録中") || state == QStringLiteral("編集中");
    switch (gintTotalsCloseBtn) {
        case 11:
            vsDenpyo()->setRow(1);
            vsDenpyo()->SetFocus();
            break;
        case 1:
            if (saveVoucher(true)) {
                openPostSave();
            }
            break;
        case 0:
            // Outside an edit there is nothing to save. After a save, button 10 is pressed here
            // only if the follow-up entry did not open; otherwise postSaveClosed presses it when
            // that entry closes.
            if (!editing) {
                xCmdBtn_Click(10);
            } else if (saveVoucher(false) && !openPostSave()) {
                xCmdBtn_Click(10);
            }
            break;
        default:
            break;
    }
}

}  // namespace garavio::voucher
