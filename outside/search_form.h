#pragma once

#include <QString>

#include <cstdint>

#include "outside/stand_in_form.h"

namespace gv::ui {
class Combo;
class Field;
class Grid;
}  // namespace gv::ui

namespace gv::outside {

// The window of a search stand-in: the search mode and key at the top, the rows found below.
// Enter in the key, or 検索 (F1), searches; Enter or a double click on a row, or 選択 (F11),
// chooses it and closes; 戻る (F12) closes choosing nothing.
class SearchForm : public StandInForm {
  public:
    // The search modes offered, as text and the mode number answered for each.
    struct Mode {
        QString text;
        std::int32_t number;
    };
    SearchForm(const QString& name, const QList<Mode>& modes);

    // Starts with this search (an unknown mode takes the first one); a key that is not empty
    // is searched at once. The focus goes to the rows found, or to the key when none were.
    void start(std::int32_t selMode, const QString& selKey);
    // Searches again; answers how many rows were found.
    int search();

    gv::ui::Combo* xCSelMode() const;
    gv::ui::Field* xFSelKey() const;
    gv::ui::Grid* vsList() const;

    std::int32_t selMode() const;
    QString selKey() const;
    // The row chosen when the window closed; 0 when none was.
    int chosenRow() const { return chosenRow_; }

  protected:
    // Fills the grid (heading row first) with the rows the search finds.
    virtual void fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) = 0;
    // Whether fill reads the suite database (opened before the first search); a stand-in that
    // searches a list of its own needs none.
    virtual bool readsDatabase() const { return true; }

    // Chooses the current row, when there is one, and closes answering nextProc by shift.
    void choose(int shift);

  private:
    int chosenRow_ = 0;
};

}  // namespace gv::outside
