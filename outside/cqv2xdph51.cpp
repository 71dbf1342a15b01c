/*
 * Opens a print window for the marked rows of the caller's grid, named after the kind of output
 * asked for. That kind comes as the argument of show, while the grid and the other details come as
 * members handed beforehand.
 */
#include "outside/cqv2xdph51.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xdph51.h"
#include "platform/ui/grid.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XDPH51", CQV2XDPH51);

namespace {

QString printKindName(std::int32_t kind) {
    switch (kind) {
        case CQV2XDPH51::InspectionPostcard:
            return QStringLiteral("車検はがき");
        case CQV2XDPH51::CheckPostcard:
            return QStringLiteral("点検はがき");
        case CQV2XDPH51::Label:
            return QStringLiteral("DMラベル");
        case CQV2XDPH51::Envelope:
            return QStringLiteral("封筒");
        // An unlisted kind is not refused: 9, for instance, is named 出力種別 9.
        default:
            return QStringLiteral("出力種別 %1").arg(kind);
    }
}

}  // namespace

CQV2XDPH51::CQV2XDPH51()
    : StandInEntry(QStringLiteral("QV2XDPH51"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("List"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("PGName"),
                    QStringLiteral("BCODE"), QStringLiteral("CallerOption")}) {}

bool CQV2XDPH51::show(std::int32_t kind) {
    auto* window = new FQV2XDPH51(printKindName(kind), handed());
    window->setCaption(title(printKindName(kind) + QStringLiteral(" - ")));
    // The cast yields null when List holds no grid, and that null is passed on. The rows are
    // listed before the window opens.
    window->listMarkedRows(dynamic_cast<const gv::ui::Grid*>(handedObject(QStringLiteral("List"))));
    return open(window);
}

void CQV2XDPH51::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
