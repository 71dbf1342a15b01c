/*
 * Takes the voucher form on after one of its libraries closes or reports a choice. A lngNextProc
 * of 1 means the form is to close as well, which closeWithLibrary starts through a timer.
 * Otherwise a chosen customer or vehicle is written to the header fields, then rebuildPriceData
 * hands the new records to the vehicle library, and only then does xCDen_Change(1) run. Closed
 * entries are released, and the focus mostly returns to the line grid.
 */
#include <array>

#include "foundation/era_fields.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/voucher_colours.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher {

namespace {

// The access key the vehicle library hands on to its price builders, joined at run time.
constexpr std::array<std::int16_t, 5> kPriceKey = {26, 79, 86, 67, 28};

// Lets the entry object go once the signal that reported its close has returned.
template <class T>
void release(std::unique_ptr<T>& member) {
    // The member is empty at once while the object lives on until the event loop deletes it. A
    // test for null, such as the one in openPostSave, can therefore build a new object straight
    // away.
    if (member != nullptr) {
        member.release()->deleteLater();
    }
}

}  // namespace

// Must run again whenever gcolVehi or gcolUser has changed, because the library is given both here
// along with the terminal's identity.
void FQV2XD122::rebuildPriceData() {
    gclsQV2XCCVEHI->setBCODE(glngBCODE);
    gclsQV2XCCVEHI->setID(glngID);
    gclsQV2XCCVEHI->setComputerName(mclsSysHelper->WorkstationName());
    gclsQV2XCCVEHI->setVehiInfo(gcolVehi);
    gclsQV2XCCVEHI->setSeikyuInfo(gcolUser);
    gclsQV2XCCVEHI->SetOptionData(gv::suite::joinKeyChars(*mclsSysHelper, kPriceKey));
}

void FQV2XD122::closeWithLibrary() {
    // Set before the timer is armed, so the value is in place when it fires. Closing by timer lets
    // the library's signal handler return first.
    glngNextProc = 1;
    mCloseTimer->arm(gintUnloadDelay);
}

void FQV2XD122::backToLines() {
    if (!vsPanel(0)->Enabled()) {
        return;
    }
    gv::ui::Grid& lines = *vsDenpyo();
    lines.SetFocus();
    // In the two row-wise selection modes the focus is enough; in the others the current cell is
    // opened for typing.
    if (lines.selectionMode() != gv::ui::SelectionMode::ByRow &&
        lines.selectionMode() != gv::ui::SelectionMode::ListBox) {
        lines.EditCell();
    }
}

void FQV2XD122::libraryClosed(const QString& library, std::int32_t lngNextProc) {
    // Printing neither brings the form back nor releases an object here; the one thing it can ask
    // for is the close.
    if (library == kVoucherPrint.name) {
        if (lngNextProc == 1) {
            closeWithLibrary();
        }
        return;
    }
    if (lngNextProc == 1) {
        closeWithLibrary();
        return;
    }
    show();
    if (library == kCustomerCard.name) {
        release(mclsQV2XD102);
        backToLines();
    } else if (library == kVehicleInfo.name) {
        release(mclsQV2XD112);
        backToLines();
    } else if (library == kIntakeStatus.name) {
        release(mclsQV2XD10J);
    } else if (library == kPrintMenu.name) {
        release(mclsQV2XD601);
    } else if (library == kPrintMenuLease.name) {
        release(mclsQV2XD602);
    }
}

void FQV2XD122::customerChosen(std::int32_t lngNextProc, double dblSelUserCD, std::int32_t lngSelMode,
                               const QString& strSelKey) {
    if (lngNextProc == 1) {
        closeWithLibrary();
        return;
    }
    // Mode and key are kept even when no customer was picked, so they are stored before the test
    // for 0.
    mlngSelMode = lngSelMode;
    mstrSelKey = strSelKey;
    if (dblSelUserCD == 0) {
        return;
    }
    gv::ui::Field& billing = *xFDen(4);
    billing.setTag(gv::db::sqlNumber(dblSelUserCD));
    double billingParty = 0;
    billing.setText(TUserInfo_Get(dblSelUserCD, true, billingParty));
    billing.setBackColor(kFormColour);
    // Another billing customer of a saved voucher: its apportionment among billing parties no
    // longer stands.
    if (dblOf(gcolDenBaseOld, u"TDenBase-No") != 0 &&
        dblOf(gcolDenBaseOld, u"TDenBase-SeikyuNo") != dblOf(gcolDenBase, u"TDenBase-SeikyuNo") &&
        gvsTDenBaseSInfo != nullptr) {
        // Keeps rows 0 and 1 and drops the apportionment rows below them.
        gvsTDenBaseSInfo->setRows(2);
    }
    rebuildPriceData();
    xCDen_Change(1);
}

// When both codes are set, the name table's answer is final, even if it is empty. With maker 3 and
// model 0, say, the vehicle's own name is used, and if that is empty too, the text already shown
// stays.
QString FQV2XD122::modelNameOf(const Record& vehicle, const QString& current) {
    const double maker = dblOf(vehicle, u"TVehi-AishouMkCd");
    const double model = dblOf(vehicle, u"TVehi-Aishou");
    if (maker != 0 && model != 0) {
        return gv::vb::cstr(
            mclsDbAccess->ReadRow(*mCon, u"TPetName", u"TPetNM-Name",
                                  QStringLiteral(" [TPetNM-Maker]=") + gv::db::sqlNumber(maker) +
                                      QStringLiteral(" AND [TPetNM-Code]=") + gv::db::sqlNumber(model)));
    }
    const QString ownName = gv::vb::cstr(vehicle->GetValue(u"TVehi-Aishou2"));
    return ownName.isEmpty() ? current : ownName;
}

void FQV2XD122::vehicleChosen(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD) {
    if (lngNextProc == 1) {
        closeWithLibrary();
        return;
    }
    if (dblSelUserCD == 0) {
        return;
    }
    // The chosen number is stored before VehiToDen_Set runs; the plate, type and model fields are
    // then filled from the voucher and vehicle records.
    xfCmdBtn(1)->setTag(gv::db::sqlNumber(gdblSelVehiCD));
    mdblVehiNo = gdblSelVehiCD;
    VehiToDen_Set();
    const QString office = gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltRikuNM"));
    xFDen(0)->setText(office.isEmpty()
                          ? QString()
                          : gv::suite::SysHelper::PlateText(
                                gv::vb::cstr(gcolVehi->GetValue(u"TVehi-PlateGBunrui")) + office,
                                gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltBunrui")),
                                gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltKana")),
                                gv::vb::clng(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-PltNo"), 0))));
    xFDen(2)->setText(gv::vb::cstr(gcolVehi->GetValue(u"TVehi-Katasiki")));
    xFDen(3)->setText(modelNameOf(gcolVehi, xFDen(3)->Text()));
    rebuildPriceData();
    xCDen_Change(1);
}

void FQV2XD122::supplementClosed(std::int32_t lngNextProc) {
    if (lngNextProc == 1) {
        closeWithLibrary();
        return;
    }
    release(mclsQV2XD12K);
    vsDenpyo()->setColHidden(colCode, false);
    gv::ui::Env::get().doEvents();
    if (lngNextProc == 10) {
        const gv::Value reserved = gcolDenBase->GetValue(u"TDenBase-YoDT");
        // Serial 0 is 30 December 1899 in OLE dates and counts as no reservation, so the header
        // fields then keep what they show. A reservation at 14:30 puts 14 in the hour field and 30
        // in the minute field.
        if (gv::vb::isDate(reserved) && gv::vb::cdate(reserved).serial > 0) {
            const gv::OaDate when = gv::vb::cdate(reserved);
            DateToEraFields(*mclsSysHelper, when, *xCDen(6), *xNDate(3), *xNDate(4), *xNDate(5));
            xNDate(6)->setValue(when.time().hour());
            xNDate(7)->setValue(when.time().minute());
        }
        mlngPlusCloseBtn = 10;
    }
    backToLines();
}

// Finishes what registerClose left open: gintTotalsCloseBtn still holds the button that closed the
// totals dialog, and 0 there means the person was leaving the form, so button 10 is pressed now.
void FQV2XD122::postSaveClosed() {
    release(mclsQV2XD12SL);
    if (gintTotalsCloseBtn != 0) {
        xCmdBtn(0)->SetFocus();
    } else {
        xCmdBtn_Click(10);
    }
}

}  // namespace garavio::voucher
