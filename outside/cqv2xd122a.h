#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "outside/outside_libraries.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/values/value.h"

namespace gv::outside {

class FQV2XD122A;

// The stand-in of the pending-work list over the suite database. Its caller hands it, by
// member: OwnerForm, TitleName1, TitleName3, BCODE, ID, UserNo, VehiNo, Mode (1 list, 3
// marking, 2 marking opened from a vehicle, which has no lines to mark), for marking also GType
// (0 later, 1 next visit, 2 waiting for parts), ComputerName and PendingItems (the voucher's
// pending-work items, keyed by the columns of TDenAfterInfo, standing on the item the lines go
// to), and ImportGrid (the voucher's import grid).
// - Marking: the lines in the import grid from row 1 on come back in the same rows linked to
//   the item (TDenAft-No, -No2, -ASeq), with the date the work is pending for and the line's
//   numbers moved into the pending ones; closing raises Terminate122ADDDenBaseForm, or
//   Terminate122ADDForm when opened from a vehicle.
// - List: the open pending lines of the customer's vehicle are offered; those chosen stand in
//   the import grid from row 1 on with their pending numbers and the link of their item;
//   closing raises Terminate122AForm.
// In both, lngSelProc is 10 when the person confirmed, 0 when not; lngNextProc 1 when the
// window was closed with Shift held.
class CQV2XD122A : public PendingWorkLibrary {
    Q_OBJECT

  public:
    static constexpr std::int32_t kListMode = 1;
    static constexpr std::int32_t kMarkingMode = 3;
    // Marking opened from the vehicle form: closing raises Terminate122ADDForm.
    static constexpr std::int32_t kVehicleMarkingMode = 2;

    CQV2XD122A();
    ~CQV2XD122A() override;

    void hand(const QString& member, const QVariant& value) override;
    bool show(std::int32_t argument) override;

    // The window while it is open.
    FQV2XD122A* window() const;

  private:
    Value value(const QString& member) const { return values_.value(member); }
    gv::ui::Grid* grid(const QString& member) const { return grids_.value(member); }

    QStringList members_;
    QHash<QString, Value> values_;
    QHash<QString, QPointer<gv::ui::Grid>> grids_;
    QPointer<gv::ui::Form> owner_;
    QPointer<gv::ui::Form> window_;
};

}  // namespace gv::outside
