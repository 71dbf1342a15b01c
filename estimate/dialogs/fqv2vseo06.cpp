/*
 * Runs the trade-in dialog from opening to release: it creates the vehicle library and tax
 * objects, fills the lists, shows the records and handles the bar and the pickers. Edits go
 * straight into the shared trade-in records, so opened_ holds the copies that undo them unless the
 * dialog is confirmed. prepareDialog has to run before loadDialog, which already uses the library
 * object. The library's answers come back as signals connected there.
 */
#include "estimate/dialogs/fqv2vseo06.h"

#include "estimate/dialogs/dialog_bar.h"
#include "estimate/dialogs/fqv2vseo06_design.h"
#include "estimate/dialogs/load_combo_list.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/set_window_enabled.h"
#include "outside/outside_libraries.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/record_snapshot.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cttax.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// A question of this dialog: OK and Cancel, the information icon, OK the default.
bool confirmed(const QString& text) {
    // Any answer other than OK, such as closing the box, counts as a refusal.
    return gv::ui::Env::get().messageBox({text, QStringLiteral("確認"), gv::ui::MsgButtons::OkCancel,
                                          gv::ui::MsgIcon::Information, 1}) == gv::ui::Answer::Ok;
}

}  // namespace

FQV2VSEO06::FQV2VSEO06() : OwnedDialog(QStringLiteral("FQV2VSEO06"), tradeInDesign()) {
    // The bar's buttons stand at their function keys' places; 0, 1, 10 and 11 are used.
    for (int i = 2; i < kDialogBarButtons - 2; ++i) {
        // Makes the hidden buttons 2 to 9, since the loop ends before 12 - 2 = 10.
        add<gv::ui::CmdBtn>(QStringLiteral("xCmdBtn"), i, Frame1())->setVisible(false);
    }
    applyTradeInDesignDetails(*this);
    // The bar takes the buttons that exist at this moment, so the loop above has to come first.
    useCommandBar(xCmdBtn.all(), *Frame1());
    wireEvents();
}

FQV2VSEO06::~FQV2VSEO06() = default;

// --- opening and closing -------------------------------------------------------------------

void FQV2VSEO06::prepareDialog() {
    gclsQV2XCCVEHI = std::make_unique<CQV2CCMNVEHI>();
    // The sixth value of the signal is not used and is dropped here; the wide name follows it.
    connect(gclsQV2XCCVEHI.get(), &CQV2CCMNVEHI::MakerSelect, this,
            [this](bool chosen, const gv::Value& code, const gv::Value& name, const gv::Value& key,
                   const gv::Value& pet, const gv::Value&, const gv::Value& wide) {
                gclsQV2XCCVEHI_MakerSelect(chosen, code, name, key, pet, wide);
            });
    connect(gclsQV2XCCVEHI.get(), &CQV2CCMNVEHI::SikyokuSelect, this,
            [this](bool chosen, const gv::Value& code, const gv::Value& name) {
                gclsQV2XCCVEHI_SikyokuSelect(chosen, code, name);
            });
    connect(gclsQV2XCCVEHI.get(), &CQV2CCMNVEHI::SettingRuikataData, this,
            [this](std::int32_t status) { gclsQV2XCCVEHI_SettingRuikataData(status); });
    mclsTTax = std::make_unique<CTTax>();
}

void FQV2VSEO06::loadDialog() {
    setBackColor(glngModeBackColor);
    for (gv::ui::Frame* frame : all<gv::ui::Frame>()) {
        frame->setBackColor(glngModeBackColor);
    }
    // Loading the lists sets each filled era list to its first entry, so it must come before the
    // record is shown or it would overwrite the era shown.
    LoadTradeInLists();
    ShowTradeInData();
    // Points the library at the trade-in's record for as long as the dialog is open; releaseDialog
    // points it back.
    gclsQV2XCCVEHI->setVehiInfo(gclsCCOLSVHI);
    // Leaving a field writes the trade-in records at once (a type, a first registration and the
    // taxes they give): what the dialog opened with is kept to be put back unless it confirms.
    opened_.clear();
    // A record that does not exist is skipped here, and so has nothing to put back later.
    for (const Record& record : {gclsCCOLEOI, gclsCCOLSVHI, gclsCCOLSVHI2}) {
        if (record != nullptr) {
            opened_.emplace_back(*record);
        }
    }
}

void FQV2VSEO06::releaseDialog() {
    // 10 is the result of a confirmed dialog. Every other result puts the records back as they
    // were after loading.
    if (glngDlgResult != 10) {
        for (const gv::suite::RecordSnapshot& record : opened_) {
            record.restore();
        }
    }
    opened_.clear();
    // The vehicle library keeps one vehicle record for all its callers: the estimate form's
    // vehicle sold is its record again once the trade-in is no longer edited.
    if (gclsQV2XCCVEHI != nullptr && gclsCCOLSVH != nullptr) {
        gclsQV2XCCVEHI->setVehiInfo(gclsCCOLSVH);
    }
    if (gclsQV2XCCVEHI != nullptr) {
        // Deletion waits for the event loop, because the release may be running inside one of this
        // object's own signals.
        gclsQV2XCCVEHI.release()->deleteLater();
    }
    if (mclsQV2XD111 != nullptr) {
        mclsQV2XD111.release()->deleteLater();
    }
    mclsTTax.reset();
}

// --- lists ---------------------------------------------------------------------------------

void FQV2VSEO06::LoadTradeInLists() {
    for (gv::ui::Combo* era : xCDgg.all()) {
        LoadComboList(*era, DialogLists::TradeIn);
        // The eras come newest first.
        if (era->ListCount() > 0) {
            // An empty list has no entry 0 to select, hence the count check.
            era->setListIndex(0);
        }
    }
    for (gv::ui::Combo* list : xCVS.all()) {
        // The grade's code column lies outside its dropped list.
        LoadComboList(*list, DialogLists::TradeIn, list->index() == 1);
    }
}

// --- the command bar -----------------------------------------------------------------------

void FQV2VSEO06::runCommand(int index) {
    switch (index) {
        case 0:
            openVehicleSearch();
            break;
        case 1:
            if (confirmed(QStringLiteral("下取車両を無効にします。よろしいですか？"))) {
                ClearTradeIn();
                xCmdBtn(11)->setEnabled(false);
            }
            break;
        case 10:
            // An amount without a chassis number would not be kept: with 500000 in xNVS(2) and
            // xFVS(4) empty, the user is asked first. Cancel returns with the dialog open and the
            // input intact; OK clears the trade-in and then goes on to the ordinary command.
            if (gv::vb::numberOrZero(xNVS(2)->Value()) != 0 && xFVS(4)->Text().isEmpty()) {
                if (!confirmed(QStringLiteral(
                        "車台番号がセットされておりません。下取車両は無効になります。よろしいですか？"))) {
                    return;
                }
                ClearTradeIn();
            }
            OwnedDialog::runCommand(index);
            break;
        default:
            OwnedDialog::runCommand(index);
            break;
    }
}

// --- the vehicle library's pickers -----------------------------------------------------------

void FQV2VSEO06::xVSCmd_Click(int index) {
    gv::ui::CmdBtn* button = xVSCmd(index);
    if (!button->isEnabledInForm()) {
        return;
    }
    // Moving the focus makes the field being left finish its own rules, and doEvents lets them run
    // before the tags are read below. Without this, a picker could open on an outdated code.
    button->SetFocus();
    gv::ui::Env::get().doEvents();
    gclsQV2XCCVEHI->setTitleName1(gstrTitleName1);
    gclsQV2XCCVEHI->setTitleName2(gstrTitleName2);
    gclsQV2XCCVEHI->setTitleName3(gstrTitleName3);
    gclsQV2XCCVEHI->setOwnerForm(gfrmEstOrder);
    if (index == 0) {
        gclsQV2XCCVEHI->ShowSikyoku(gv::Value(xFVS(8)->Tag()));
    } else if (index == 1) {
        const QString key = xFVS(3)->Tag();
        // Only the part after the first comma is passed on: a tag of "3,45" has its comma at 1, so
        // mid(2) gives "45". Without a comma, ShowMaker gets the maker code alone.
        if (const qsizetype comma = key.indexOf(u','); comma >= 0) {
            gclsQV2XCCVEHI->ShowMaker(gv::Value(xFVS(2)->Tag()), gv::Value(key.mid(comma + 1)));
        } else {
            gclsQV2XCCVEHI->ShowMaker(gv::Value(xFVS(2)->Tag()));
        }
    }
}

void FQV2VSEO06::resumeAfterLibrary() {
    if (gfrmEstOrder != nullptr) {
        // The estimate form is disabled before the dialog is activated, so it cannot take input
        // while the dialog is open.
        SetWindowEnabled(gfrmEstOrder, 0);
    }
    activate();
}

}  // namespace garavio::estimate
