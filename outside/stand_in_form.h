#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "platform/db/connection.h"
#include "platform/ui/form.h"

namespace gv::db {
class Recordset;
}
namespace gv::ui {
class CmdBtn;
class Grid;
}  // namespace gv::ui

namespace gv::outside {

struct HandedValue;

// The window of an outside library's stand-in, built from its design. The design holds the
// close button "戻る" as xCmdBtn(11) (F12). Every button that closes the window answers the
// caller 1 when it was clicked with Shift alone held (the caller closes as well), else 0; the
// close box and the function key answer 0.
class StandInForm : public gv::ui::Form {
  public:
    StandInForm(const QString& name, const gv::ui::FormDesign& design);

    std::int32_t nextProc() const { return nextProc_; }
    gv::ui::CmdBtn* button(int index) const;
    // Shows the window over the form that opened it, else in the middle of the screen: never at
    // the screen's top left corner, where a person would not look for it.
    void showOver(gv::ui::Form* owner);

    // Fills a two-column grid with what the caller handed, one row per value in order.
    static void showHanded(gv::ui::Grid& grid, const QList<HandedValue>& handed);

  protected:
    // Unloads the window answering nextProc from the shift state of the click that closed it.
    void closeWith(int shift);

    // The suite database, opened at the first call; False, with a message, when it cannot be.
    bool openDatabase();
    gv::db::Connection& database() { return database_; }
    // Sets the grid to a heading row and one row per record, a column per heading, each cell
    // the record's column of the same position as text (Null as ""); the data of each row's
    // first cell is the record's first column.
    static void fillGrid(gv::ui::Grid& grid, const QStringList& headings, gv::db::Recordset& rows);

  private:
    std::int32_t nextProc_ = 0;
    gv::db::Connection database_;
    bool databaseTried_ = false;
};

}  // namespace gv::outside
