/*
 * Collects the members a caller hands over, opens the pending-work window from them as a marking
 * or a list, and turns its unload into one of three signals. Values, grids and the owner form are
 * stored apart, and show reads them once, so members must be handed before it is called.
 */
#include "outside/cqv2xd122a.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xd122a.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD122A", CQV2XD122A);

CQV2XD122A::CQV2XD122A()
    : members_{QStringLiteral("OwnerForm"),    QStringLiteral("TitleName1"),   QStringLiteral("TitleName3"),
               QStringLiteral("BCODE"),        QStringLiteral("ID"),           QStringLiteral("UserNo"),
               QStringLiteral("VehiNo"),       QStringLiteral("Mode"),         QStringLiteral("GType"),
               QStringLiteral("ComputerName"), QStringLiteral("PendingItems"), QStringLiteral("ImportGrid")} {
}

CQV2XD122A::~CQV2XD122A() = default;

// An unknown name throws before anything is stored; names are compared with case. Handing a member
// again replaces its earlier value.
void CQV2XD122A::hand(const QString& member, const QVariant& value) {
    if (!members_.contains(member)) {
        throw VbError::memberNotSupported(member);
    }
    // The type of the value, not the member's name, picks the store. An object of the wrong class
    // is kept as a null pointer.
    if (value.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        QObject* object = value.value<QObject*>();
        if (member == QStringLiteral("OwnerForm")) {
            owner_ = dynamic_cast<gv::ui::Form*>(object);
        } else {
            grids_.insert(member, dynamic_cast<gv::ui::Grid*>(object));
        }
        return;
    }
    values_.insert(member, value);
}

// The cast holds because show stores no other form in window_. The pointer turns null by itself
// once the form is destroyed.
FQV2XD122A* CQV2XD122A::window() const {
    return static_cast<FQV2XD122A*>(window_.data());
}

bool CQV2XD122A::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XD122A();
    const std::int32_t mode = gv::vb::clng(gv::vb::nz(value(QStringLiteral("Mode")), 0));
    // The vehicle form marks work for later without lines of its own and hears of it by its own
    // signal.
    const bool ofVehicle = mode == kVehicleMarkingMode;
    // Mode 3 sets marking alone and mode 2 sets both flags; 1, 0 and Null leave both false and
    // open the list.
    const bool marking = mode == kMarkingMode || ofVehicle;
    const auto text = [this](const QString& member) {
        return gv::vb::cstr(gv::vb::nz(value(member), QString()));
    };
    window->setCaption(text(QStringLiteral("TitleName1")) +
                       (marking ? QStringLiteral("後整備登録 - ") : QStringLiteral("後整備参照 - ")) +
                       text(QStringLiteral("TitleName3")));
    window_ = window;
    window->setDeleteOnUnload(true);
    QPointer<CQV2XD122A> self(this);
    window->on(gv::ui::Ev::Unload, [self, window, marking, ofVehicle](gv::ui::Event& event) {
        // A cancelled unload leaves the window open, so nothing is answered. The other checks drop
        // the answer when this entry is already gone or a later show has put another window in
        // window_.
        if (event.cancel || self == nullptr || self->window_ != window) {
            return;
        }
        const std::int32_t next = window->nextProc();
        const std::int32_t chosen = window->selProc();
        // Tested before marking, because mode 2 sets both flags and would otherwise raise the
        // voucher's signal.
        if (ofVehicle) {
            emit self->Terminate122ADDForm(next, chosen);
        } else if (marking) {
            emit self->Terminate122ADDDenBaseForm(next, chosen);
        } else {
            emit self->Terminate122AForm(next, chosen);
        }
    });
    const double customer = gv::vb::cdbl(gv::vb::nz(value(QStringLiteral("UserNo")), 0));
    const double vehicle = gv::vb::cdbl(gv::vb::nz(value(QStringLiteral("VehiNo")), 0));
    if (marking) {
        window->startMarking(gv::vb::clng(gv::vb::nz(value(QStringLiteral("GType")), 0)), customer, vehicle,
                             grid(QStringLiteral("PendingItems")), grid(QStringLiteral("ImportGrid")));
    } else {
        window->startList(customer, vehicle, grid(QStringLiteral("ImportGrid")));
    }
    window->showOver(owner_);
    return true;
}

}  // namespace gv::outside
