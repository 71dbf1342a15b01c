/*
 * Registers the entry class under QV2XVSJAAINet and runs the appraisal window on two handed
 * records. hand() keeps each member and picks out the records, show() builds the vehicle's name
 * from the first and gives the second to the window, and windowClosed() reports the outcome. The
 * records must be handed before show(), which reads them once.
 */
#include "outside/cqv2xvsjaainet.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xvsjaainet.h"
#include "platform/suite/clsccol.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XVSJAAINet", CQV2XVSJAAINet);

CQV2XVSJAAINet::CQV2XVSJAAINet()
    : OutsideEntry(QStringLiteral("QV2XVSJAAINet"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("CCOLVH"), QStringLiteral("CCOLVH2"),
                    QStringLiteral("TitleName1"), QStringLiteral("TitleName3"), QStringLiteral("ID"),
                    QStringLiteral("BCODE"), QStringLiteral("TCODE")}) {}

void CQV2XVSJAAINet::hand(const QString& member, const QVariant& value) {
    keep(member, value);
    if (member == QStringLiteral("CCOLVH")) {
        vehicle_ = value.value<Record>();
    } else if (member == QStringLiteral("CCOLVH2")) {
        appraisal_ = value.value<Record>();
    }
}

bool CQV2XVSJAAINet::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XVSJAAINet();
    window->setCaption(title(QStringLiteral("査定協会 - ")));
    QString vehicle;
    if (vehicle_ != nullptr) {
        auto text = [this](QStringView column) {
            return gv::vb::cstr(gv::vb::nz(vehicle_->GetValue(column), QString())).trimmed();
        };
        // The outer trim drops the joining space when one part is empty, so a blank model name
        // with grade "G" gives "G".
        vehicle = (text(u"TVehi-Aishou2") + u' ' + text(u"TVehi-Grade")).trimmed();
    }
    window->start(appraisal_, vehicle);
    return open(window);
}

void CQV2XVSJAAINet::windowClosed(StandInForm& closed) {
    const auto& window = static_cast<const FQV2XVSJAAINet&>(closed);
    // Taking wins: 10 is answered whatever nextProc() holds.
    emit TerminateForm(window.taken() ? kTaken : window.nextProc());
}

}  // namespace gv::outside
