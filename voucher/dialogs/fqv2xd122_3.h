#pragma once

#include <cstdint>
#include <memory>

#include "platform/db/connection.h"
#include "platform/values/currency.h"
#include "voucher/dialogs/split_dialog.h"

namespace gv::outside {
class CustomerPickerLibrary;
}
namespace gv::ui {
class Grid;
class Label;
class Num;
}  // namespace gv::ui

namespace garavio::voucher {

// The billing-party apportionment dialog of the totals dialog ("《　請　求　按　分　》"): it
// divides the voucher's sales amount and sales tax between the voucher's own billing customer
// (row 1, which keeps whatever the other rows leave and all the costs) and up to four further
// billing customers, by ratio or by amount, beside the receipts already matched against each
// party. It loads its grid from the voucher's apportionment rows (gvsTDenBaseSInfo) and writes
// it back only on "確定"; "戻る" drops the edits.
class FQV2XD122_3 : public SplitDialog {
  public:
    FQV2XD122_3();
    ~FQV2XD122_3() override;

    gv::ui::Item<gv::ui::Grid> vsTDenBaseInfo{this, u"vsTDenBaseInfo"};
    gv::ui::Array<gv::ui::Num> xNHead{this, u"xNHead"};
    gv::ui::Item<gv::ui::Label> xLabel1{this, u"xLabel1"};

    // --- routines ------------------------------------------------------------------------
    void LoadDialogRows();
    // Row 1 takes what rows 2 on leave of the voucher's ratio, sales and tax; a negative rest
    // is taken back from row p, the row just edited (1 at opening, 0 when none was).
    void Anbun_Calc(std::int32_t& p);
    void ColSum_Calc();
    // Mode 0 prepares a new input row, mode 1 clears a row's ratio, sales and tax.
    void AnbunRow_Clear(std::int32_t row, std::int16_t& mode);
    // 0 when the edited row may stand, 100 when it was refused and its figures put back.
    std::int16_t AnbunRow_Check(std::int32_t row, std::int32_t col);
    void Seikyu_Check(double customer);
    void SaveRows();
    std::int16_t FreeANo_Get();

    // --- handlers --------------------------------------------------------------------------
    void xNHead_Change(int index);
    void vsTDenBaseInfo_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void vsTDenBaseInfo_AfterRowColChange(int newRow, int newCol);
    void vsTDenBaseInfo_BeforeEdit(int col, bool& cancel);
    void vsTDenBaseInfo_KeyPressEdit(int col, int& keyAscii);
    void vsTDenBaseInfo_KeyUp(int keyCode, int shift);
    void vsTDenBaseInfo_Click();
    void vsTDenBaseInfo_AfterEdit(int row, int col);
    void mclsQV2XD101_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD);

    // Ratio base: 100 while the parties are split by ratio, 0 while by amount.
    gv::Currency ratioBase() const { return mcurRituTotal; }

  protected:
    gv::db::Connection& dialogConnection() override { return mcnAnbun; }
    void loadDialog() override;
    void enterGrid() override;
    void runCommand(int index) override;

  private:
    void reconcile();
    void deleteRow();
    void openCustomerPicker();
    void partyEdited(int row);
    void ratioEdited(int row, int col);
    void amountEdited(int row, int col);
    void checkAndRecompute(int row, int col);
    void editCell(int row, int col);
    int lastRow() const;
    gv::Currency voucherSales() const;
    gv::Currency voucherTax() const;
    gv::Currency voucherTotal() const;
    QString voucherNumberText() const;
    QVariant voucherNumber() const;

    gv::db::Connection mcnAnbun;
    gv::Currency mcurRituTotal;
    std::unique_ptr<gv::outside::CustomerPickerLibrary> mclsQV2XD101;
};

}  // namespace garavio::voucher
