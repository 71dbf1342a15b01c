// What the estimate form does with the answers of the vehicle library's pickers and of the
// libraries it opens: each answers when its own window closes, and the answer goes into the
// form's fields and the estimate's records in memory, never into the database. A close asked for
// with lngNextProc 1 runs up the chain: this form closes too and hands 1 on to its caller.

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "foundation/list_combos.h"
#include "outside/outside_libraries.h"
#include "outside/postal_codes.h"
#include "outside/release_later.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/field.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/type_designation.h"

namespace garavio::estimate {

using gv::outside::releaseLater;

// Wires the answers of the shared vehicle library and of the form's postal-code library to the
// handlers below. Both must exist by now, as the postal-code library is dereferenced here. Passing
// this as the context object ties each connection to the form's lifetime.
void FQV2VSEO01::connectLibraries() {
    CQV2CCMNVEHI* vehicles = gclsQV2XCCVEHI;
    connect(vehicles, &CQV2CCMNVEHI::BShapeSelect, this,
            [this](bool chosen, const gv::Value& code, const gv::Value& name) {
                gclsQV2XCCVEHI_BShapeSelect(chosen, code, name);
            });
    // The sixth argument of the signal is left unnamed and dropped; the handler takes the other
    // six and the chosen flag.
    connect(
        vehicles, &CQV2CCMNVEHI::MakerSelect, this,
        [this](bool chosen, const gv::Value& maker, const gv::Value& makerName, const gv::Value& indexCode,
               const gv::Value& modelCode, const gv::Value&, const gv::Value& modelNameWide) {
            gclsQV2XCCVEHI_MakerSelect(chosen, maker, makerName, indexCode, modelCode, modelNameWide);
        });
    connect(vehicles, &CQV2CCMNVEHI::SikyokuSelect, this,
            [this](bool chosen, const gv::Value& code, const gv::Value& name) {
                gclsQV2XCCVEHI_SikyokuSelect(chosen, code, name);
            });
    connect(vehicles, &CQV2CCMNVEHI::SettingShashuData, this,
            [this](std::int32_t status) { gclsQV2XCCVEHI_SettingShashuData(status); });
    connectPostalCodes(*mclsQV2CZIP);
}

// Separate from connectLibraries because a library handed over later by postalCodeLibrary needs
// the same two connections. Call it once for each library object: a second call would make every
// answer arrive twice.
void FQV2VSEO01::connectPostalCodes(gv::outside::PostalCodeLibrary& library) {
    connect(&library, &gv::outside::PostalCodeLibrary::JCdSelect, this,
            [this](bool chosen, const QString&, const QString&, const QString&, const QString& name1,
                   const QString& name2, const QString& name3,
                   const QString& zip) { mclsQV2CZIP_JCdSelect(chosen, name1, name2, name3, zip); });
    connect(&library, &gv::outside::PostalCodeLibrary::ZipSelect, this,
            [this](const QString& zip, const QString& address, const QString&) {
                mclsQV2CZIP_ZipSelect(zip, address);
            });
}

// The callback connects the library it is given, so that one answers this form just as the first
// one does.
gv::outside::PostalCodeLibrary& FQV2VSEO01::postalCodeLibrary() {
    return gv::outside::postalCodesFor(
        mclsQV2CZIP, {gstrTitleName1, gstrTitleName2, gstrTitleName3, this},
        [this](gv::outside::PostalCodeLibrary& made) { connectPostalCodes(made); });
}

// Does not close the form itself: it records the 1 for the caller and arms the timer with
// gintUnloadDelay, so the handler that called it can still finish its work.
void FQV2VSEO01::closeForNextProc() {
    glngNextProc = 1;
    mCloseTimer->arm(gintUnloadDelay);
}

// --- the vehicle library's pickers -------------------------------------------------------

void FQV2VSEO01::gclsQV2XCCVEHI_BShapeSelect(bool blnSelFlg, const gv::Value& vntBShapeCode,
                                             const gv::Value& vntBShapeName) {
    // The code goes into the tag, the name into the text, and the code also into the vehicle
    // record. A cancelled choice changes none of them and only brings the focus back.
    if (blnSelFlg) {
        xFVS(6)->setTag(gv::vb::cstr(vntBShapeCode));
        xFVS(6)->setText(gv::vb::cstr(vntBShapeName));
        gclsCCOLSVH->SetValue(u"TVehi-BodyKeijyo", gv::Value(gv::vb::cstr(vntBShapeCode)));
    }
    xFVS(6)->SetFocus();
}

void FQV2VSEO01::gclsQV2XCCVEHI_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                            const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                            const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide) {
    if (blnSelFlg) {
        xFVS(0)->setTag(gv::vb::cstr(vntMakerCode));
        xFVS(0)->setText(gv::vb::cstr(vntMakerName));
        const QString index = gv::vb::cstr(vntPetNmIdxCode);
        const QString model = gv::vb::cstr(vntPetNmCode);
        // The tag joins both codes with a comma: index 12 and model 345 give "12,345". If either
        // is empty the tag is emptied too, so half a key is never kept, while the name is still
        // shown.
        xFVS(1)->setTag(!index.isEmpty() && !model.isEmpty() ? index + u',' + model : QString());
        xFVS(1)->setText(gv::vb::cstr(vntPetNameWide));
    }
    xFVS(1)->SetFocus();
}

void FQV2VSEO01::gclsQV2XCCVEHI_SikyokuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                              const gv::Value& vntSikyokuName) {
    // Unlike the body shape, this choice is put only into the field and its tag; the vehicle
    // record is not touched here.
    if (blnSelFlg) {
        xFVS(8)->setTag(gv::vb::cstr(vntSikyokuCode));
        xFVS(8)->setText(gv::vb::cstr(vntSikyokuName));
    }
    xFVS(8)->SetFocus();
}

// Status 1 or 2 takes the vehicle over into the estimate, and -2 goes straight to the click of
// button 3 without touching the records. Any other status changes nothing and returns the focus to
// the model field.
void FQV2VSEO01::gclsQV2XCCVEHI_SettingShashuData(std::int32_t lngStatus) {
    if (lngStatus == -2) {
        xCmdBtn1_Click(3);
        return;
    }
    if (lngStatus != 1 && lngStatus != 2) {
        xFVS(1)->SetFocus();
        return;
    }
    // This comes first because the automobile tax code on the next line is worked out from the
    // same vehicle record.
    vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVH).SpecToInfoSet();
    gclsCCOLEO->SetValue(u"TVSE-JidoushaZei", gv::Value(gclsCJTax->GetJidousyaCD(*gclsCCOLSVH)));
    // The first registration and the new body price are set to 0 before ShowEstOrder, which comes
    // after all these record changes.
    gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", gv::Value(0));
    gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", gv::Value(0));
    gclsCCOLSVH->SetValue(u"TVehi-NewBodyPrice", gv::Value(0));
    ShowEstOrder(1);
    applyTypeDesignation(*mclsTTax, *gclsCCOLSVH, exGasEntriesOf(*xCVS(12)),
                         DesignationColumns::ExhaustGasAndHybrid);
    xCmdBtn1_Click(3);
}

// --- the postal-code library -------------------------------------------------------------

void FQV2VSEO01::mclsQV2CZIP_JCdSelect(bool blnSelFlg, const QString& strJCdNm1, const QString& strJCdNm2,
                                       const QString& strJCdNm3, const QString& strZip) {
    // A cancelled choice leaves the address as it was.
    if (!blnSelFlg) {
        return;
    }
    // All four lines are emptied because the new address is fitted into 15 and 17 only; old text
    // in 16 and 18 would otherwise stay beside it.
    for (int line = 15; line <= 18; ++line) {
        xFVS(line)->setText(QString());
    }
    gv::outside::fitAddressLines(strJCdNm1 + strJCdNm2 + strJCdNm3, *xFVS(15), *xFVS(17));
    xZip1()->setText(strZip);
}

void FQV2VSEO01::mclsQV2CZIP_ZipSelect(const QString& strZip7, const QString& strJyusho) {
    if (strZip7.isEmpty()) {
        return;
    }
    gv::outside::fitAddressLines(strJyusho, *xFVS(15), *xFVS(17));
    xZip1()->setText(strZip7);
}

// --- the customer libraries --------------------------------------------------------------

void FQV2VSEO01::mclsQV2XD101_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD) {
    // The close takes precedence: a customer number that comes with it is not read.
    if (lngNextProc == 1) {
        closeForNextProc();
        return;
    }
    // Number 0 means no customer was chosen. Mode 1 makes GetTUserInfo also fill the name,
    // telephone and address fields and take over the customer's tax rounding.
    if (dblSelUserCD != 0) {
        GetTUserInfo(dblSelUserCD, 1);
    }
    xFVS(14)->SetFocus();
    releaseLater(mclsQV2XD101);
}

void FQV2VSEO01::mclsQV2XD102_TerminateFormEX(std::int32_t lngNextProc, double dblUserNo) {
    // Released before the branches so that both ways out let the library go; nothing below uses
    // it.
    releaseLater(mclsQV2XD102);
    if (lngNextProc == 1) {
        closeForNextProc();
        return;
    }
    if (dblUserNo != 0) {
        GetTUserInfo(dblUserNo, 1);
    }
    // The card hid the form while it was open.
    show();
    xCmdBtn(0)->SetFocus();
}

// --- the vehicle selection -----------------------------------------------------------------

void FQV2VSEO01::mclsQV2XD111_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD,
                                            double gdblSelVehiCD) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, QStringLiteral("FQV2VSEO01"),
                              QStringLiteral("mclsQV2XD111_TerminateForm"));
    try {
        trace.setSEQ(100);
        if (lngNextProc == 1) {
            closeForNextProc();
        } else if (dblSelUserCD != 0 && gdblSelVehiCD != 0) {
            // Written with format f and no decimals because the number is a double: the default
            // format would turn 12345678 into 1.23457e+07 in the SQL.
            const QString number = QString::number(gdblSelVehiCD, 'f', 0);
            gv::suite::clsCCOL vehicle;
            {
                // The block ends the recordset's life before the next query runs on the same
                // connection.
                gv::db::Recordset rs;
                rs.open(QStringLiteral("SELECT TOP 1 * FROM TVehiInfo WHERE [TVehi-No]=") + number,
                        *mcnEstOrder);
                vehicle.LoadRecord(rs);
                rs.close();
            }
            const gv::Value expiry = mobjDbAccess->ReadRow(
                *mcnEstOrder, u"TVehi3Info", u"TVehi3-MankiBi",
                QStringLiteral("[TVehi3-FLG]=1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=") + number);
            // Null, an invalid value and empty text all count as no expiry date.
            if (!gv::vb::isNull(expiry) && expiry.isValid() && !gv::vb::cstr(expiry).isEmpty()) {
                gclsCCOLEO->SetValue(u"TVSE-ShakenDT", expiry);
                DateToEraFields(*mobjSysHelper, gv::vb::cdate(expiry), *xCDgg(4), *xNDate(11), *xNDate(12),
                                *xNDate(13));
            } else {
                // Without a date the record gets 0 and the three number fields are zeroed; the era
                // list keeps its selection.
                gclsCCOLEO->SetValue(u"TVSE-ShakenDT", gv::Value(0));
                for (int part = 11; part <= 13; ++part) {
                    xNDate(part)->setValue(0);
                }
            }
            QString name;
            QString valueText;
            // Positions count from 1. Only columns that the estimate's vehicle record also has are
            // copied, and the value is fetched by name because FieldAt gives just its text.
            for (long i = 1; i <= vehicle.FieldCount() && vehicle.FieldAt(i, name, valueText); ++i) {
                if (gclsCCOLSVH->Exists(name)) {
                    gclsCCOLSVH->SetValue(name, vehicle.GetValue(name));
                }
            }
            // Must follow the loop above: the fees are read from the vehicle record that has just
            // been filled, as is the tax code after them.
            for (const RecyclingFeeColumn& fee : kRecyclingFees) {
                gclsCCOLEOL->SetValue(fee.statutory, gclsCCOLSVH->GetValue(fee.vehicle));
            }
            gclsCCOLEO->SetValue(u"TVSE-JidoushaZei", gv::Value(gclsCJTax->GetJidousyaCD(*gclsCCOLSVH)));
            ShowEstOrder(1);
            // As if the first registration had just been typed: everything that hangs on it.
            xNDate(9)->setTag(QString());
            xNDate(9)->raise(gv::ui::Ev::LostFocus);
            xCmdBtn1_Click(3);
        }
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
        return;
    }
    releaseLater(mclsQV2XD111);
}

// --- delivery processing -------------------------------------------------------------------

void FQV2VSEO01::mclsQV2XVD51_TerminateProc(std::int32_t lngNextProc, std::int32_t lngTramProc) {
    if (lngNextProc == 1) {
        closeForNextProc();
        return;
    }
    releaseLater(mclsQV2XVD51);
    // Reads the estimate again under the same number, neither as new nor as a copy (last argument
    // 0), so the records in memory are replaced by the stored rows before the form changes to mode
    // 3.
    if (lngTramProc == 10) {
        mlngShowMode = 3;
        GetEstOrder(mdblOrderNo, 3, 0);
        SetFormMode(false, 3);
    }
    xCmdBtn(11)->SetFocus();
}

}  // namespace garavio::estimate
