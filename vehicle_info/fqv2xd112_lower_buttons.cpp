// The row of small buttons above the command bar: the labour-point table, the two programs of
// their own, the inspection-line screen, the plate re-entry, the lease, recall and after-service
// screens and the maintenance-information look-up.
#include <QUrl>

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "foundation/sys_settings.h"
#include "outside/insurance_link.h"
#include "outside/outside_libraries.h"
#include "platform/browser/browser.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/fqv2xd112_constants.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::vehicle_info {

namespace {

// The plate label's colour for a vehicle of category 1, which the lease screen is told of.
constexpr gv::ui::OleColor kCategoryOneColour = 0xECFFEC;

// The failure of the browser to open an address, as the automation reported it (E_FAIL).
constexpr std::int32_t kBrowserRefused = -2147467259;

// The search of the maintenance-information service: every kind of information, by model code.
const QString kFainesSearch = QStringLiteral(
    "maintenance_search?label="
    "&information_type[score]=score"
    "&information_type[manual]=manual"
    "&information_type[trouble]=trouble"
    "&information_type[diagnosis]=diagnosis"
    "&information_type[maintenance_e]=maintenance_e"
    "&information_type[maintenance_f]=maintenance_f"
    "&information_type[maintenance_g]=maintenance_g"
    "&information_type[maintenance_h]=maintenance_h"
    "&information_type[maintenance_i]=maintenance_i"
    "&information_type[maintenance_j]=maintenance_j"
    "&information_type[maintenance_k]=maintenance_k"
    "&information_type[recall]=recall"
    "&select_method=2&car_model_text=@katasiki@&and_or=1&free_word=&query_count=1");

// The model of a type designation: the part after its first "-" up to the next one, or the whole
// designation without "-".
QString modelCode(const QString& typeDesignation) {
    const qsizetype dash = typeDesignation.indexOf(u'-');
    return dash < 0 ? typeDesignation : typeDesignation.mid(dash + 1).section(u'-', 0, 0);
}

}  // namespace

void FQV2XD112::xCmdBtn1_Click(int index) {
    gv::ui::CmdBtn& pressed = *xCmdBtn1(index);
    pressed.setEnabled(false);
    bool ended = false;
    try {
        ended = lowerButtonCommand(index);
    } catch (...) {
        pressed.setEnabled(true);
        throw;
    }
    // A command that ended early leaves its button disabled until the screen mode is set again.
    if (ended) {
        pressed.setEnabled(true);
    }
}

bool FQV2XD112::lowerButtonCommand(int index) {
    const double shownVehicle = gv::vb::cdbl(gv::vb::nz(TextToValue(xFVehi(63)->Text()), 0));
    switch (index) {
        case 0: {
            CQV2CCMNVEHI& vehicles = *gclsQV2XCCMNVEHI;
            vehicles.setTitleName1(gstrTitleName1);
            vehicles.setTitleName2(gstrTitleName2);
            vehicles.setTitleName3(gstrTitleName3);
            vehicles.setOwnerForm(this);
            vehicles.setVehiInfo(mcolVehi);
            vehicles.ShowTensu();
            break;
        }
        case 1:
            if (mdblUserNo != 0 && mdblVehiNo != 0) {
                gv::outside::startInsuranceLink(mdblUserNo, mdblVehiNo, glngBCODE, glngTCODE);
            }
            break;
        case 2: {
            if (SysGetSetting(mobjDbAccess->SettingsFilePath(), kLocalSetting, QStringLiteral("SLPath"),
                              QString())
                    .isEmpty()) {
                return false;
            }
            // The screen still open from an earlier press is shown again.
            gv::outside::HandOffLibrary* line =
                holdsLibrary(kPostSave)
                    ? dynamic_cast<gv::outside::HandOffLibrary*>(mLibraries.at(kPostSave).get())
                    : openHandOff(kPostSave);
            handContext(*line, {u"BCODE", u"TCODE", u"ID", u"TitleName1", u"TitleName2", u"TitleName3",
                                u"OwnerForm"});
            line->hand(QStringLiteral("VehiInfo"), QVariant::fromValue(mcolVehi));
            line->show(0);
            break;
        }
        case 3:
            for (int field : {0, 1, 2, 3, 107}) {
                xFVehi(field)->setEnabled(true);
            }
            xFVehi(3)->setMaxLengthB(option(13) == 1 ? 5 : 4);
            xfCmdBtn(0)->setEnabled(true);
            xFVehi(0)->SetFocus();
            break;
        case 4: {
            gv::outside::HandOffLibrary& lease = *openHandOff(QStringLiteral("QV2XD11L"));
            lease.hand(QStringLiteral("VehiNo"), shownVehicle);
            lease.hand(QStringLiteral("PlateName"), xFVehi(0)->Text() + u' ' + xFVehi(1)->Text() + u' ' +
                                                        xFVehi(2)->Text() + u' ' + xFVehi(3)->Text());
            lease.hand(QStringLiteral("VehiName"), xFVehi(5)->Text() + u' ' + xFVehi(19)->Text());
            if (xLabel(0)->BackColor() == kCategoryOneColour) {
                lease.hand(QStringLiteral("ShubetuFlg"), 1);
            }
            lease.hand(QStringLiteral("UserNo"), mdblUserNo);
            lease.hand(QStringLiteral("UserName"), xFVehi(60)->Text());
            handContext(lease, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE", u"OwnerForm"});
            lease.show(0);
            break;
        }
        case 5: {
            if (shownVehicle == 0) {
                return false;
            }
            gv::outside::HandOffLibrary& recall = *openHandOff(QStringLiteral("QV2XD10R"));
            recall.hand(QStringLiteral("VehiNo"), shownVehicle);
            handContext(recall, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE", u"OwnerForm"});
            recall.show(0);
            break;
        }
        case 6:
            if (mdblVehiNo != 0) {
                gv::outside::startDiagnosisReport(mdblVehiNo);
            }
            break;
        case 7:
        case 8: {
            if (mdblVehiNo == 0 || mdblUserNo == 0) {
                break;
            }
            gv::outside::PendingWorkLibrary& pending = *openPendingWork();
            handContext(pending, {u"OwnerForm", u"TitleName1", u"TitleName3", u"BCODE", u"ID"});
            pending.hand(QStringLiteral("UserNo"), mdblUserNo);
            pending.hand(QStringLiteral("VehiNo"), mdblVehiNo);
            if (index == 8) {
                // The form comes back when the marking screen answers.
                hide();
            }
            pending.hand(QStringLiteral("Mode"), index == 7 ? 1 : 2);
            pending.show(0);
            break;
        }
        case 9:
            if (!xFVehi(31)->Text().isEmpty()) {
                FainesIERun2();
            }
            break;
        default:
            break;
    }
    return true;
}

void FQV2XD112::FainesIERun2() {
    Ctrace::Scope scope(ctrace(), QStringLiteral("FQV2XD112"), QStringLiteral("FainesIERun2"));
    ctrace().setSEQ(100);
    QString base = SysGetSetting(mobjDbAccess->SettingsFilePath(), kLocalSetting, QStringLiteral("FAINESURL"),
                                 QString());
    if (base.isEmpty()) {
        return;
    }
    const qsizetype user = base.indexOf(QStringLiteral("/user"));
    if (user >= 0) {
        base.truncate(user);
    }
    if (!base.endsWith(u'/')) {
        base += u'/';
    }
    ctrace().setSEQ(200);
    // Encoded, so that a designation holding "&", "#", "?" or a blank cannot change the query.
    const QString model = QString::fromLatin1(QUrl::toPercentEncoding(modelCode(xFVehi(31)->Text())));
    QString search = kFainesSearch;
    search.replace(QStringLiteral("@katasiki@"), model);
    ctrace().setSEQ(300);
    const QString address = base + search;
    const QUrl url(address);
    // Every press opens a new window of the browser, in front of this form.
    if (!url.isValid() || !gv::browser::current().open(url)) {
        ctrace().TraceLogOut(kBrowserRefused,
                             QStringLiteral("ブラウザでアドレスを開けませんでした。（") + address + u'）',
                             true);
    }
}

}  // namespace garavio::vehicle_info
