#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

#include "outside/outside_libraries.h"

namespace gv::db {
class Connection;
}
namespace gv::ui {
class Form;
class Grid;
}  // namespace gv::ui

namespace gv::outside {

// The selection library of the voucher's line grid (library "QV2XD123"): pickers that offer
// lines of earlier vouchers and work and parts items, and look-ups of one work or parts item by
// its code. The caller sets the context before every request: branch, operator and
// workstation, then, before a look-up, the import grid, the owner form and the work group's
// class. Chosen lines come back in the import grid from row 1 on, each cell with the text and
// data value the line grid holds (columns 1 to 13; a code cell with back colour &HFF00& for a
// line with a linked set), announced by one of the four answer signals with True; False means
// nothing was chosen. An answer can come during the request or later, always on the
// user-interface thread.
class QV2XD123 : public QObject {
    Q_OBJECT

  public:
    ~QV2XD123() override = default;

    virtual void setBCODE(std::int32_t branch) = 0;
    virtual void setID(std::int32_t operatorId) = 0;
    virtual void setComputerName(const QString& workstation) = 0;
    virtual void setDenIF(gv::ui::Grid* importGrid) = 0;
    virtual void setOwnerForm(gv::ui::Form* owner) = 0;
    virtual void setClassCode(std::int32_t workGroupClass) = 0;

    // The work item (answered by JobSelect) or parts item (PartsSelect) of a code; result is
    // handed in as 0 and not read by the caller.
    virtual void JobCodeSelect(std::int32_t code, gv::db::Connection& connection, std::int32_t& result) = 0;
    virtual void PartsCodeSelect(std::int32_t code, gv::db::Connection& connection, std::int32_t& result) = 0;

    // Whether the library holds a linked set for a line of that kind and code.
    virtual bool HasLinkedSet(std::int32_t kind, std::int32_t code, gv::db::Connection& connection) = 0;

    // The pickers' further context, handed after the import grid: the voucher's header, billing
    // customer and vehicle records; the customer's name (history); a name being typed to search
    // for; the vehicle's model (history); the class lists and whether the picker was opened from a
    // line's name (job and parts).
    virtual void setUserName(const QString& name) = 0;
    virtual void setDenBase(const Record& header) = 0;
    virtual void setUser(const Record& customer) = 0;
    virtual void setVehi(const Record& vehicle) = 0;
    virtual void setSearchText(const QString& text) = 0;
    virtual void setModelName(const QString& name) = 0;
    virtual void setClassLists(gv::ui::Grid* workClasses, gv::ui::Grid* partsClasses) = 0;
    virtual void setLineFlag(std::int32_t fromName) = 0;
    // The history picker over the vehicle's earlier voucher lines, answered by HistorySelect.
    virtual void ShowHistory() = 0;
    // The job-and-parts picker over the work and parts items and the set jobs, answered by
    // JobPartsSelect: True for a choice, False once it is closed.
    virtual void ShowJobParts() = 0;

  signals:
    void HistorySelect(bool selected);
    void JobPartsSelect(bool selected);
    void JobSelect(bool selected);
    void PartsSelect(bool selected);
};

}  // namespace gv::outside
