// Printing the estimate or order through the print component: the view and the record's kind
// agreed first, the type's auxiliary text on the vehicles' types, then every record handed over.
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/combo.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// Appends the auxiliary text to the vehicle's type unless the type already carries it, so a
// second print does not add it twice.
void appendToType(const Record& vehicle, const QString& auxiliary) {
    const QString type = gv::vb::cstr(gv::vb::nz(vehicle->GetValue(u"TVehi-Katasiki"), QString()));
    if (!type.contains(auxiliary)) {
        vehicle->SetValue(u"TVehi-Katasiki", gv::Value(type + auxiliary));
    }
}

}  // namespace

void FQV2VSEO01::printCommand() {
    if (mobjOutput == nullptr) {
        mobjOutput =
            gv::outside::createEntryObject<gv::outside::HandOffLibrary>(QStringLiteral("VSEstOutput"));
    }
    // An order shown as an estimate prints as an estimate; an estimate always prints in the
    // estimate view.
    const double making = gv::vb::numberOrZero(gclsCCOLEO->GetValue(u"TVSE-Making"));
    if (making == 2 && !orderView()) {
        gclsCCOLEO->SetValue(u"TVSE-Making", gv::Value(1));
        SetEstimateOrderMode(0);
    } else if (making == 1 && orderView()) {
        SetEstimateOrderMode(0);
    }
    if (gv::vb::numberOrZero(gclsCCOLSVH->GetValue(u"TVehi-Katasiki2")) > 0) {
        // The list pads its names to one width: the type takes the name alone.
        appendToType(gclsCCOLSVH, xCVS(13)->Text().trimmed());
    }
    const double tradeInAuxiliary = gv::vb::numberOrZero(gclsCCOLSVHI->GetValue(u"TVehi-Katasiki2"));
    if (tradeInAuxiliary > 0) {
        const gv::Value text =
            mobjDbAccess->ReadRow(*mcnEstOrder, u"TGuide", u"TGuide-Title",
                                  QStringLiteral("[TGuide-TitleNo]=305 AND [TGuide-Code]=") +
                                      QString::number(tradeInAuxiliary, 'f', 0));
        appendToType(gclsCCOLSVHI, gv::vb::cstr(gv::vb::nz(text, QString())));
    }
    gv::outside::HandOffLibrary& output = *mobjOutput;
    auto record = [](const Record& r) { return QVariant::fromValue<gv::outside::Record>(r); };
    output.hand(QStringLiteral("BCODE"), glngBCODE);
    output.hand(QStringLiteral("ID"), glngID);
    output.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    output.hand(QStringLiteral("TitleName2"), gstrTitleName2);
    output.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    output.hand(QStringLiteral("LoginName"), mstrLoginName);
    output.hand(QStringLiteral("EstOrderInfo"), record(gclsCCOLEO));
    output.hand(QStringLiteral("EstOrderPayment"), record(gclsCCOLEOP));
    output.hand(QStringLiteral("EstOrderAgency"), record(gclsCCOLEOA));
    output.hand(QStringLiteral("EstOrderLitigation"), record(gclsCCOLEOL));
    output.hand(QStringLiteral("EstOrderKeepDoc"), record(gclsCCOLEOK));
    output.hand(QStringLiteral("EstOrderInVehi"), record(gclsCCOLEOI));
    output.hand(QStringLiteral("EstOrderAttachItem"), record(gclsCCOLEOAI));
    output.hand(QStringLiteral("VehiInfo"), record(gclsCCOLSVH));
    output.hand(QStringLiteral("InVehiInfo"), record(gclsCCOLSVHI));
    output.hand(QStringLiteral("SelfInfo"), record(gclsCCOLSL));
    output.hand(QStringLiteral("TenpoInfo"), record(gclsCCOLTM));
    output.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    output.show(0);
}

}  // namespace garavio::estimate
