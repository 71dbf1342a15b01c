/*
 * Runs a search window whose results come from the derived class's fill(). Enter in the key field
 * and button 0 lead to search(), which empties the grid to its heading row, opens the database if
 * readsDatabase() asks for it, and calls fill(). Enter or a double click in the grid and button 10
 * lead to choose(), which notes the row and closes. The constructor only wires these handlers;
 * start() sets the mode and key and may run the first search.
 */
#include "outside/search_form.h"

#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"

namespace gv::outside {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;

namespace {

// The number after each name is the control's index: xLSel and xCmdBtn are shared names told apart
// by it, and -1 marks a control that stands alone. The base class constructor looks up xCmdBtn 11,
// so that entry must stay.
constexpr gv::ui::ControlDesign kSearchControls[] = {
    {kind<gv::ui::Label>, u"xLSel", 0, {120, 120, 1080, 330}, {}, u"検索方法"},
    {kind<gv::ui::Drop>, u"xCSelMode", -1, {1230, 120, 1500, 330}},
    {kind<gv::ui::Label>, u"xLSel", 1, {2880, 120, 1080, 330}, {}, u"検索キー"},
    {kind<gv::ui::Field>, u"xFSelKey", -1, {3990, 120, 3300, 330}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {7440, 90, 1200, 390}, {}, u"検索"},
    {kind<gv::ui::Grid>, u"vsList", -1, {120, 600, 10920, 5280}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 10, {8580, 6060, 1200, 450}, {}, u"選択"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {9840, 6060, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kSearchDesign{11280, 7050, u"", {u"ＭＳ ゴシック", 9.75}, kSearchControls};

}  // namespace

SearchForm::SearchForm(const QString& name, const QList<Mode>& modes) : StandInForm(name, kSearchDesign) {
    for (const Mode& mode : modes) {
        // The mode number travels as item data, so selMode() answers that number and not the
        // position in the list.
        xCSelMode()->AddItem(mode.text, mode.number);
    }
    xCSelMode()->setListIndex(0);
    vsList()->setRows(1);

    xFSelKey()->on(Ev::KeyDown, [this](Event& event) {
        if (event.keyCode == gv::ui::VkReturn) {
            // Cleared before the search runs, so whatever reads this event afterwards no longer
            // sees Enter.
            event.keyCode = 0;
            search();
        }
    });
    button(0)->setVKeyName(QStringLiteral("VK_F1"));
    button(0)->on(Ev::Click, [this](Event&) { search(); });
    button(10)->setVKeyName(QStringLiteral("VK_F11"));
    button(10)->on(Ev::Click, [this](Event& event) { choose(event.shift); });
    vsList()->on(Ev::KeyDown, [this](Event& event) {
        if (event.keyCode == gv::ui::VkReturn) {
            event.keyCode = 0;
            choose(event.shift);
        }
    });
    vsList()->on(Ev::DblClick, [this](Event& event) { choose(event.shift); });
}

gv::ui::Combo* SearchForm::xCSelMode() const {
    return item<gv::ui::Combo>(u"xCSelMode");
}

gv::ui::Field* SearchForm::xFSelKey() const {
    return item<gv::ui::Field>(u"xFSelKey");
}

gv::ui::Grid* SearchForm::vsList() const {
    return item<gv::ui::Grid>(u"vsList");
}

std::int32_t SearchForm::selMode() const {
    return xCSelMode()->ItemData(xCSelMode()->ListIndex());
}

QString SearchForm::selKey() const {
    return xFSelKey()->Text();
}

// The last matching entry wins. With modes 1, 2 and 3, mode 3 selects index 2, while mode 7 leaves
// index 0.
void SearchForm::start(std::int32_t mode, const QString& key) {
    gv::ui::Combo* modes = xCSelMode();
    modes->setListIndex(0);
    for (int i = 0; i < modes->ListCount(); ++i) {
        if (modes->ItemData(i) == mode) {
            modes->setListIndex(i);
        }
    }
    // Set before searching, because search() reads the key back from the field. A key of blanks
    // alone still counts as not empty and is searched as its trimmed text.
    xFSelKey()->setText(key);
    // The person goes on where the search stands: choosing among the rows found, or typing a key.
    if (!key.isEmpty() && search() > 0) {
        vsList()->SetFocus();
    } else {
        xFSelKey()->SetFocus();
    }
}

// When the database cannot be opened, fill() is skipped and the answer is 0. A heading and three
// rows found make Rows() 4 and the answer 3.
int SearchForm::search() {
    gv::ui::Grid* grid = vsList();
    grid->setRows(1);
    if (!readsDatabase() || openDatabase()) {
        fill(*grid, selMode(), selKey().trimmed());
    }
    if (grid->Rows() > 1) {
        grid->setRow(1);
    }
    return grid->Rows() - 1;
}

void SearchForm::choose(int shift) {
    const int row = vsList()->Row();
    // Row 0 is the heading, so with nothing found the window stays open and chosenRow_ keeps its
    // value.
    if (row < 1 || row >= vsList()->Rows()) {
        return;
    }
    chosenRow_ = row;
    closeWith(shift);
}

}  // namespace gv::outside
