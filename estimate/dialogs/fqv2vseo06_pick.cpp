// The trade-in dialog's vehicle pick: the vehicle search opened over the estimate form, and its
// answer copying a customer's vehicle into the trade-in with its derived taxes and premium.
#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/cjtax.h"

namespace garavio::estimate {

namespace {

// The customer's columns an estimate without a customer takes from the vehicle's customer.
struct CustomerColumn {
    QStringView estimate;
    QStringView customer;
};
constexpr CustomerColumn kCustomerColumns[] = {
    {u"TVSE-Kana", u"TUser-Kana"}, {u"TVSE-UserNM", u"TUser-Name1"}, {u"TVSE-TEL", u"TUser-TEL1"},
    {u"TVSE-Post", u"TUser-Post"}, {u"TVSE-Adr1", u"TUser-Adr1"},    {u"TVSE-Adr2", u"TUser-Adr2"},
    {u"TVSE-Adr3", u"TUser-Adr3"}, {u"TVSE-Tyome", u"TUser-Tyome"},
};

}  // namespace

void FQV2VSEO06::openVehicleSearch() {
    // The search lies over the estimate form, as the estimate's own vehicle search does.
    OpenVehicleSearch(mclsQV2XD111, *this, gfrmEstOrder.data(),
                      [this](std::int32_t next, double customer, double vehicle) {
                          mclsQV2XD111_TerminateForm(next, customer, vehicle);
                      });
}

void FQV2VSEO06::mclsQV2XD111_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD,
                                            double gdblSelVehiCD) {
    Ctrace& trace = ctrace();
    {
        const Ctrace::Scope scope(trace, QStringLiteral("FQV2VSEO06"),
                                  QStringLiteral("mclsQV2XD111_TerminateForm"));
        trace.setSEQ(100);
        bool failed = false;
        try {
            if (lngNextProc == 1) {
                closeAtLibraryRequest();
            } else if (dblSelUserCD != 0 && gdblSelVehiCD != 0) {
                copyPickedVehicle(dblSelUserCD, gdblSelVehiCD);
            }
        } catch (...) {
            const gv::ErrorReport error = gv::currentErrorReport();
            trace.TraceLogOut(error.number, error.description, true);
            failed = true;
        }
        // The search is released after every answer it gave without a failure; after a failure
        // the next press of 得車両検索 uses it again.
        if (!failed && mclsQV2XD111 != nullptr) {
            mclsQV2XD111.release()->deleteLater();
        }
        resumeAfterLibrary();
    }
}

void FQV2VSEO06::copyPickedVehicle(double customer, double vehicle) {
    const QString vehicleNo = QString::number(vehicle, 'f', 0);
    gv::suite::clsCCOL picked;
    loadFirstRow(picked, QStringLiteral("SELECT TOP 1 * FROM TVehiInfo WHERE [TVehi-No]=") + vehicleNo,
                 *gcnEstOrder);
    gv::suite::clsCCOL user;
    loadFirstRow(
        user,
        QStringLiteral("SELECT TOP 1 * FROM TUserInfo WHERE [TUser-No]=") + QString::number(customer, 'f', 0),
        *gcnEstOrder);

    // The type-designation and class numbers as the look-up takes them.
    xFVS(0)->setText(gv::vb::format(picked.GetValue(u"TVehi-Ruibetu1"), u"00000"));
    xFVS(1)->setText(gv::vb::format(picked.GetValue(u"TVehi-Ruibetu2"), u"0000"));
    // Maker and pet name. A vehicle without pet-name codes leaves no codes of the vehicle
    // shown before behind.
    showCarName(picked.GetValue(u"TVehi-Shamei"));
    if (gv::vb::numberOrZero(picked.GetValue(u"TVehi-AishouMkCd")) == 0 ||
        gv::vb::numberOrZero(picked.GetValue(u"TVehi-Aishou")) == 0) {
        xFVS(3)->setTag(QString());
    }
    showPetName(picked.GetValue(u"TVehi-AishouMkCd"), picked.GetValue(u"TVehi-Aishou"),
                gv::vb::cstr(picked.GetValue(u"TVehi-Aishou2")));
    // Grade and first registration.
    xFVS(7)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-Grade")));
    showFirstRegistration(gv::vb::clng(gv::vb::nz(picked.GetValue(u"TVehi-ShodoNen"), 0)),
                          gv::vb::clng(gv::vb::nz(picked.GetValue(u"TVehi-ShodoTuki"), 0)));
    // The current inspection expiry.
    const QList<gv::Value> inspection = gobjDbAccess->ReadRow(
        *gcnEstOrder, u"TVehi3Info", {u"TVehi3-MankiBi"_qs, u"TVehi3-Cycle"_qs, u"TVehi3-Km"_qs},
        QStringLiteral("[TVehi3-FLG]=1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=") + vehicleNo);
    if (!inspection.isEmpty() && !gv::vb::isNull(inspection.first()) && inspection.first().isValid()) {
        DateToEraFields(*gobjSysHelper, gv::vb::cdate(inspection.first()), *xCDgg(2), *xNDate(6), *xNDate(7),
                        *xNDate(8));
    } else {
        for (int part = 6; part <= 8; ++part) {
            xNDate(part)->setValue(0);
        }
    }
    // Mileage and chassis number.
    xNVS(0)->setValue(picked.GetValue(u"TVehi-ActKm"));
    xFVS(4)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-ShataiNo")));
    // The registration number.
    if (const double office = gv::vb::numberOrZero(picked.GetValue(u"TVehi-PlateRiku")); office != 0) {
        const QString code = QString::number(office, 'f', 0);
        xFVS(8)->setTag(code);
        xFVS(8)->setText(readName(u"TRikuInfo", u"TRiku-Name", QStringLiteral("[TRiku-Code]=") + code));
        xFVS(9)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-PlateBunrui")));
        xFVS(10)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-PlateKana")));
        xFVS(11)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-PlateNo")));
    } else {
        xFVS(8)->setTag(QStringLiteral("0"));
        for (int part = 8; part <= 11; ++part) {
            xFVS(part)->setText(QString());
        }
    }
    // Type designation, user and owner.
    xFVS(5)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-Katasiki")));
    xFVS(6)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-SiyouShaMei")));
    xFVS(12)->setText(gv::vb::cstr(picked.GetValue(u"TVehi-ShoyuShaMei")));
    // Every column of the vehicle that the trade-in record has too.
    QString name;
    QString valueText;
    for (long i = 1; i <= picked.FieldCount() && picked.FieldAt(i, name, valueText); ++i) {
        if (gclsCCOLSVHI->Exists(name)) {
            gclsCCOLSVHI->SetValue(name, picked.GetValue(name));
        }
    }
    // The automobile-tax code and amount, the weight tax and the premium, from the trade-in record
    // as now filled.
    storeTaxCode();
    showAutomobileTax(false);
    showWeightTax();
    showPremium();
    // Displacement, private or commercial class and recycling; once a vehicle is taken, 戻る is
    // turned off.
    if (const QString displacement =
            displacementText(gv::vb::numberOrZero(picked.GetValue(u"TVehi-Haikiryo")),
                             gv::vb::clng(gv::vb::nz(picked.GetValue(u"TVehi-Haikiryo2"), 0)));
        !displacement.isEmpty()) {
        xFVS(14)->setText(displacement);
    }
    xCVS(0)->setListIndex(FindComboIndexByData(gv::vb::cstr(picked.GetValue(u"TVehi-JikaKubun")), *xCVS(0)));
    xCmdBtn(11)->setEnabled(false);
    xNVS(6)->setValue(picked.GetValue(u"TVehiRecycle-Total"));
    // An estimate without a customer takes the vehicle's.
    if (gv::vb::numberOrZero(gclsCCOLEO->GetValue(u"TVSE-TokuNo")) == 0) {
        gclsCCOLEO->SetValue(u"TVSE-TokuNo", customer);
        for (const CustomerColumn& column : kCustomerColumns) {
            gclsCCOLEO->SetValue(column.estimate, user.GetValue(column.customer));
        }
    }
}

QString FQV2VSEO06::displacementText(double litres, std::int32_t twin) {
    if (twin == 1) {
        return QString::number(litres * 2 * 1000, 'g', 12);
    }
    const double cc = litres * 1000;
    if (cc == 0) {
        return {};
    }
    if (cc >= 1 && cc <= 599) {
        return QStringLiteral("550");
    }
    if (cc >= 600 && cc <= 699) {
        return QStringLiteral("660");
    }
    return QString::number(gv::vb::fix(litres * 10 + 0.5) * 100, 'f', 0);
}

}  // namespace garavio::estimate
