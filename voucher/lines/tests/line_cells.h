#pragma once

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {

// Empties every line of the grid (what a voucher without lines shows) and tags row 2.
inline void clearLines(gv::ui::Grid& lines) {
    lines.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
    for (int r = 0; r < lines.Rows(); ++r) {
        lines.setRowData(r, QVariant());
    }
    lines.setRowData(2, kFirstEmptyTag);
}

// A cell with its text and its data value.
inline void setCell(gv::ui::Grid& lines, int row, int col, const QString& text, const QVariant& data) {
    lines.setText(row, col, text);
    lines.setData(row, col, data);
}

// Selects the header mechanic with that code; none for a code the combo does not hold.
inline void selectHeaderMechanic(FQV2XD122& form, int code) {
    gv::ui::Combo& combo = *form.xCDen(3);
    combo.setListIndex(-1);
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.ItemData(i) == code) {
            combo.setListIndex(i);
        }
    }
}

// The stored voucher 101 open in the voucher form, its line grid emptied.
class OpenVoucherLines : public ::testing::Test {
  protected:
    void SetUp() override {
        form = fixture.open(1, 101);
        ASSERT_NE(form, nullptr);
        lines = form->vsDenpyo();
        clearLines(*lines);
    }

    testing::VoucherFixture fixture;
    FQV2XD122* form = nullptr;
    gv::ui::Grid* lines = nullptr;
};

}  // namespace garavio::voucher
