#include "outside/stand_in_form.h"

#include "outside/outside_entry.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"

namespace gv::outside {

StandInForm::StandInForm(const QString& name, const gv::ui::FormDesign& design) : gv::ui::Form(name) {
    // Must come first: button(11) is looked up among the controls the design creates.
    applyDesign(design);
    gv::ui::CmdBtn* close = button(11);
    close->setVKeyName(QStringLiteral("VK_F12"));
    close->on(gv::ui::Ev::Click, [this](gv::ui::Event& event) { closeWith(event.shift); });
}

void StandInForm::showOver(gv::ui::Form* owner) {
    if (owner != nullptr) {
        centerOn(*owner);
    } else {
        centerOnScreen();
    }
    show(owner);
}

gv::ui::CmdBtn* StandInForm::button(int index) const {
    return item<gv::ui::CmdBtn>(u"xCmdBtn", index);
}

void StandInForm::showHanded(gv::ui::Grid& grid, const QList<HandedValue>& handed) {
    grid.setCols(2);
    grid.setFixedCols(0);
    grid.setRows(int(handed.size()) + 1);
    grid.setText(0, 0, QStringLiteral("項目"));
    grid.setText(0, 1, QStringLiteral("受け取った値"));
    for (int i = 0; i < handed.size(); ++i) {
        grid.setText(i + 1, 0, handed[i].member);
        grid.setText(i + 1, 1, handed[i].text);
    }
}

void StandInForm::closeWith(int shift) {
    // An equality, not a bit test: Shift together with another shift key answers 0.
    nextProc_ = shift == gv::ui::ShiftKey ? 1 : 0;
    unload();
}

bool StandInForm::openDatabase() {
    if (!databaseTried_) {
        // Marked before the attempt, so a failed connection shows its message once and later calls
        // answer false without trying again.
        databaseTried_ = true;
        gv::suite::DbAccess access;
        if (access.OpenConnection(database_) != 0) {
            gv::ui::MsgBox box;
            box.text = QStringLiteral("データベースに接続できません。");
            box.title = Caption();
            box.icon = gv::ui::MsgIcon::Exclamation;
            gv::ui::Env::get().messageBox(box);
        }
    }
    return database_.isOpen();
}

void StandInForm::fillGrid(gv::ui::Grid& grid, const QStringList& headings, gv::db::Recordset& rows) {
    grid.setCols(int(headings.size()));
    // Drops the rows of an earlier fill; each record then adds one row, the first becoming row 1.
    grid.setRows(1);
    for (int col = 0; col < headings.size(); ++col) {
        grid.setText(0, col, headings[col]);
    }
    for (; !rows.eof(); rows.moveNext()) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        // The shorter side sets the limit: five headings over three fields leave the last two
        // cells unfilled.
        for (int col = 0; col < headings.size() && col < rows.fieldCount(); ++col) {
            const Value value = rows.value(col);
            grid.setText(row, col, gv::vb::isNull(value) ? QString() : gv::vb::cstr(value));
        }
        grid.setData(row, 0, rows.value(0));
    }
}

}  // namespace gv::outside
