#pragma once

#include <QString>

#include <cstdint>

#include "platform/db/connection.h"
#include "platform/values/currency.h"
#include "voucher/dialogs/split_dialog.h"

namespace gv::ui {
class Grid;
}

namespace garavio::voucher {

// The mechanic allocation dialog of the totals dialog ("《　メ　カ　按　分　》"): it splits the
// voucher's work sales and costs and parts sales and costs among the mechanics who did the job,
// each group by ratio or by amount. Row 1 is the voucher's main mechanic and keeps what the
// other rows leave. Mechanics are typed by code or chosen from a list under the name cell, in
// which each mechanic of the voucher form's list shows while it is not placed. It works only on
// the voucher's data in memory and writes its rows back into gvsTDenEmploInfo on "確定".
class FQV2XD122_2 : public SplitDialog {
  public:
    FQV2XD122_2();
    ~FQV2XD122_2() override;

    gv::ui::Item<gv::ui::Grid> vsTDenEmploInfo{this, u"vsTDenEmploInfo"};
    gv::ui::Array<gv::ui::Grid> vsNavi{this, u"vsNavi"};

    // --- routines ------------------------------------------------------------------------
    void MechaNavi_Load();
    void MechaNavi_Hide(std::int32_t code, bool hide);
    // The code of a shown list row of that code, made the list's current row; 0 when none.
    std::int32_t MechaNavi_FindCode(std::int32_t code);
    QString MechaNavi_GetName(std::int32_t code);
    void LoadDialogRows();
    void ColSum_Calc();
    // Serial numbers, the ratio modes' effects and row 1 as the rest; the edited row (0 for
    // none) absorbs a negative rest.
    void Anbun_Calc(std::int32_t editedRow);
    // Mode 0: a mechanic was just placed (row stamped, shares emptied); 1 empties the work
    // shares, 2 the parts shares.
    void AnbunRow_Clear(std::int32_t row, std::int16_t mode);
    void SaveRows();

    // --- handlers --------------------------------------------------------------------------
    void vsTDenEmploInfo_EnterCell();
    void vsTDenEmploInfo_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void vsTDenEmploInfo_AfterRowColChange(int newRow, int newCol);
    void vsTDenEmploInfo_KeyPressEdit(int row, int col, int& keyAscii);
    void vsTDenEmploInfo_KeyUp(int keyCode, int shift);
    void vsTDenEmploInfo_AfterEdit(int row, int col);
    void vsNavi_Choose();
    void vsNavi_KeyUp(int keyCode);

    // Ratio bases of the work and parts groups: 100 by ratio, 0 by amount.
    gv::Currency workRatioBase() const { return mcurSaRituTotal; }
    gv::Currency partsRatioBase() const { return mcurBuRituTotal; }

  protected:
    gv::db::Connection& dialogConnection() override { return mcnMecha; }
    void loadDialog() override;
    void enterGrid() override;
    void runCommand(int index) override;

  private:
    void mechanicEdited(int row, int col);
    void ratioEdited(int row, int col);
    void amountEdited(int row, int col);
    void placeMechanic(int row, std::int32_t code, const QString& name);
    void deleteRow();
    void startEdit();
    int lastRow() const;
    QVariant voucherNumber() const;

    gv::db::Connection mcnMecha;
    gv::Currency mcurSaRituTotal;
    gv::Currency mcurBuRituTotal;
};

}  // namespace garavio::voucher
