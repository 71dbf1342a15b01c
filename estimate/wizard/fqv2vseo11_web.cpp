// The wizard's two outside sources of a vehicle: the online appraisal (button 8) and the
// estimate open on the car maker's dealer pages (button 6).
#include "estimate/record_values.h"
#include "estimate/wizard/csuzukiinp.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/ctrace.h"
#include "foundation/sys_settings.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "outside/release_later.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {

namespace {

constexpr int kSoldVehicleStep = 1;
constexpr int kAppraisalButton = 8;

void notice(const QString& text) {
    gv::ui::messageBox({.text = text, .title = gstrCaption, .icon = gv::ui::MsgIcon::Exclamation});
}

// A type designation or class number as the appraisal writes it, spaces removed, as a number;
// a vehicle without a class number has none (0), not an error.
std::int32_t numberWithoutSpaces(const Record& record, QStringView column) {
    const QString text = textIn(record, column).remove(u' ');
    return text.isEmpty() ? 0 : gv::vb::clng(gv::Value(text));
}

}  // namespace

void FQV2VSEO11::importFromDealerWeb() {
    if (mclsSuzukiInp == nullptr) {
        mclsSuzukiInp = std::make_unique<CSuzukiInp>();
    }
    CSuzukiInp& import = *mclsSuzukiInp;
    import.setCCOLEO(gclsQCCOLEO);
    import.setCCOLEOA(gclsQCCOLEOA);
    import.setCCOLEOAI(gclsQCCOLEOAI);
    import.setCCOLEOI(gclsQCCOLEOI);
    import.setCCOLEOL(gclsQCCOLEOL);
    import.setCCOLEOP(gclsQCCOLEOP);
    import.setCCOLSVH(gclsQCCOLSVH);
    import.setCCOLSVHI(gclsQCCOLSVHI);
    import.setvsTVSSuzukiIF(vsTVSSuzukiIF());
    const std::int32_t result = import.GetSuzukiData();
    if (!isLoaded()) {
        return;  // closed while the page was read: the import changed nothing
    }
    if (result == 0) {
        // The imported copy is shown without its fields' change handlers, then the amounts are
        // totalled once: from the body price (a page gives the price, not the price after the
        // discount, which the totals start from), then from the free amounts.
        mblnLoading = true;
        ShowEstimateData();
        mblnLoading = false;
        xNVSw5(0)->raise(gv::ui::Ev::Change);
        xNVSw5(5)->raise(gv::ui::Ev::Change);
        notice(QStringLiteral("スズキメーカーサイトから取込ました。"));
    } else if (result == 100) {
        notice(QStringLiteral("スズキメーカーサイトが存在しません。"));
    }
}

void FQV2VSEO11::requestAppraisal() {
    if (!xFVSw0(0)->Text().isEmpty() && currentStep() != kTradeInStep) {
        return;
    }
    if (gobjDbAccess == nullptr ||
        SysGetSetting(gobjDbAccess->SettingsFilePath(), QStringLiteral("LocalSetting"),
                      QStringLiteral("JAAINetURL"), QString())
            .isEmpty()) {
        return;
    }
    if (mclsQV2XVSJAAINet == nullptr) {
        mclsQV2XVSJAAINet =
            gv::outside::createEntryObject<gv::outside::AppraisalLibrary>(QStringLiteral("QV2XVSJAAINet"));
        connect(mclsQV2XVSJAAINet.get(), &gv::outside::AppraisalLibrary::TerminateForm, this,
                [this](std::int32_t next) { mclsQV2XVSJAAINet_TerminateForm(next); });
    }
    CollectEstimateData();
    gv::outside::AppraisalLibrary& appraisal = *mclsQV2XVSJAAINet;
    appraisal.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    if (currentStep() == kTradeInStep) {
        appraisal.hand(QStringLiteral("CCOLVH"), QVariant::fromValue(gclsQCCOLSVHI));
        appraisal.hand(QStringLiteral("CCOLVH2"), QVariant::fromValue(gclsQCCOLSVHI2));
        appraisal.hand(QStringLiteral("TitleName1"), gstrTitleName1 + QStringLiteral("【下取車両】"));
    } else {
        xOption1(kSoldVehicleStep)->setValue(true);
        xOption1_Click(kSoldVehicleStep);
        appraisal.hand(QStringLiteral("CCOLVH"), QVariant::fromValue(gclsQCCOLSVH));
        appraisal.hand(QStringLiteral("CCOLVH2"), QVariant::fromValue(gclsQCCOLSVH2));
        appraisal.hand(QStringLiteral("TitleName1"), gstrTitleName1 + QStringLiteral("【販売車両】"));
    }
    appraisal.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    appraisal.hand(QStringLiteral("ID"), glngID);
    appraisal.hand(QStringLiteral("BCODE"), glngBCODE);
    appraisal.hand(QStringLiteral("TCODE"), glngTCODE);
    appraisal.show(1);
    xCmdBtn(kAppraisalButton)->setEnabled(false);
}

void FQV2VSEO11::mclsQV2XVSJAAINet_TerminateForm(std::int32_t lngNextProc) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, name(), QStringLiteral("mclsQV2XVSJAAINet_TerminateForm"));
    trace.setSEQ(100);
    try {
        if (lngNextProc == 10) {
            trace.setSEQ(200);
            // The type-designation answers refresh the screen after an appraisal even when the
            // look-up finds nothing; they clear the mark.
            xCmdBtn(kAppraisalButton)->setTag(QStringLiteral("GO"));
            if (xOption1(kTradeInStep)->Value() && !textIn(gclsQCCOLSVHI2, u"TVSE-SiteiNo").isEmpty()) {
                if (SetVehiJAAINet(*gclsQCCOLSVHI, *gclsQCCOLSVHI2)) {
                    xFVSw4(0)->setText(QString::number(numberWithoutSpaces(gclsQCCOLSVHI2, u"TVSE-SiteiNo")));
                    xFVSw4(1)->setText(
                        QString::number(numberWithoutSpaces(gclsQCCOLSVHI2, u"TVSE-RuibetuNo")));
                    gclsQV2XCCVEHII->setVehiInfo(gclsQCCOLSVHI);
                    gclsQV2XCCVEHII->setOwnerForm(this);
                    gclsQV2XCCVEHII->GetRuikataData(gv::Value(xFVSw4(0)->Text()),
                                                    gv::Value(xFVSw4(1)->Text()));
                }
            } else if (!xOption1(kTradeInStep)->Value() &&
                       !textIn(gclsQCCOLSVH2, u"TVSE-SiteiNo").isEmpty()) {
                // The appraisal's texts are converted first: a vehicle they do not describe keeps
                // its first registration, its header details and its class numbers.
                gv::suite::clsCCOL& vehicle = *gclsQCCOLSVH;
                trace.setSEQ(300);
                if (SetVehiJAAINet(vehicle, *gclsQCCOLSVH2)) {
                    trace.setSEQ(301);
                    SetVehiJAAINetDetail(*gclsQCCOLEO, *gclsQCCOLSVH2);
                    xNDate(6)->setValue(0);
                    xNDate(7)->setValue(0);
                    vehicle.SetValue(u"TVehi-ShodoNen", 0);
                    vehicle.SetValue(u"TVehi-ShodoTuki", 0);
                    trace.setSEQ(302);
                    const std::int32_t designation = numberWithoutSpaces(gclsQCCOLSVH2, u"TVSE-SiteiNo");
                    const std::int32_t classNumber = numberWithoutSpaces(gclsQCCOLSVH2, u"TVSE-RuibetuNo");
                    xFVSw1(0)->setText(QString::number(designation));
                    trace.setSEQ(303);
                    xFVSw1(1)->setText(QString::number(classNumber));
                    trace.setSEQ(304);
                    vehicle.SetValue(u"TVehi-Ruibetu1", designation);
                    trace.setSEQ(305);
                    vehicle.SetValue(u"TVehi-Ruibetu2", classNumber);
                    trace.setSEQ(306);
                    gclsQV2XCCVEHI->setVehiInfo(gclsQCCOLSVH);
                    trace.setSEQ(307);
                    gclsQV2XCCVEHI->setOwnerForm(this);
                    trace.setSEQ(308);
                    gclsQV2XCCVEHI->GetRuikataData(gv::Value(xFVSw1(0)->Text()),
                                                   gv::Value(xFVSw1(1)->Text()));
                    trace.setSEQ(309);
                }
            }
        }
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
    }
    // On every return, an error's too: the next press opens a new appraisal.
    trace.setSEQ(400);
    gv::outside::releaseLater(mclsQV2XVSJAAINet);
    xCmdBtn(kAppraisalButton)->setEnabled(true);
    trace.setSEQ(401);
}

}  // namespace garavio::estimate
