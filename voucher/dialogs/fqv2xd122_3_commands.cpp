/*
 * Carries out the dialog's buttons and hands the finished split back to the list. Search opens the
 * picker, whose answer arrives later in mclsQV2XD101_TerminateForm and goes through Seikyu_Check
 * into the cursor's row. Delete returns the removed party's share to row 1 through Anbun_Calc.
 * Confirm runs SaveRows, which drops parties with nothing billed, settles the apportionment
 * numbers and then copies the grid into gvsTDenBaseSInfo, all before the close timer is armed.
 */
#include "foundation/sys_round_amount.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/apportion_keys.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/mqv2xd122.h"
#include "voucher/voucher_libraries.h"

// The apportionment's commands (confirm, billing-party search, delete, back), the customer
// picker's answer, the check every new billing party goes through and the write-back into the
// voucher's apportionment rows.

namespace garavio::voucher {

using namespace apportion_key;
using gv::ui::Grid;

namespace {

// The highest number FreeANo_Get hands out; the further parties share 1 to 4.
constexpr std::int16_t kApportionNumbers = 4;

}  // namespace

void FQV2XD122_3::runCommand(int index) {
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    switch (index) {
        case 0:
            SaveRows();
            armCloseTimer();
            break;
        case 4:
            // Receipts are matched to the party in this row, so its customer cannot be exchanged
            // once there are some.
            if (cells.amount(grid.Row(), Hikiate) == gv::Currency()) {
                openCustomerPicker();
            }
            break;
        case 10: {
            // Read before deleteRow, because afterwards the cursor may stand on another party's
            // row.
            const bool matched = cells.amount(grid.Row(), Hikiate) != gv::Currency();
            deleteRow();
            // The cursor rules need the bar enabled to open the editor again.
            enableCommandBar();
            if (matched) {
                grid.SetFocus();
            } else {
                const int nameCol = cells.col(SeikyuNM);
                grid.select(2, nameCol);
                grid.setCellBackColor(2, nameCol, kCurrentColour);
                grid.EditCell();
                grid.SetFocus();
            }
            break;
        }
        case 11:
            // Closes without SaveRows, so the edits in the grid do not reach the list.
            armCloseTimer();
            break;
        default:
            break;
    }
}

void FQV2XD122_3::deleteRow() {
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    const int row = grid.Row();
    if (cells.amount(row, Hikiate) != gv::Currency()) {
        return;  // a party with matched receipts stays
    }
    const QString name = cells.text(row, SeikyuNM);
    // Row 1 is the voucher's own customer and cannot be deleted; a row without a name holds no
    // party.
    if (row < 2 || name.isEmpty()) {
        return;
    }
    if (!confirmDelete(name)) {
        return;
    }
    grid.removeRow(row);
    // Row 2 has to exist, as runCommand puts the cursor there next. In a grid that was full, the
    // last row still holds a party after the removal, so a new input row is added.
    if (grid.Rows() < 3) {
        grid.setRows(3);
    } else if (!cells.text(lastRow(), SeikyuNM).isEmpty()) {
        grid.addRow();
    }
    // No row was edited, so 0 is passed and no party is cut. With sales of 10,000 and parties at
    // 3,000 and 2,000, deleting the first raises row 1 from 5,000 to 8,000. Running after addRow,
    // this also gives the new row its voucher number.
    std::int32_t none = 0;
    Anbun_Calc(none);
    ColSum_Calc();
}

void FQV2XD122_3::openCustomerPicker() {
    // Connected once per picker, so that an answer is handled once. The answer releases the
    // picker, and the next search creates another.
    if (mclsQV2XD101 == nullptr) {
        mclsQV2XD101 = createLibrary(kCustomerPicker);
        // The picker answers through its close; an answer after this dialog closed goes nowhere.
        QObject::connect(mclsQV2XD101.get(), &CustomerPickerLibrary::TerminateForm, this,
                         [this](std::int32_t next, double customer, const QString&, std::int32_t,
                                const QString&) { mclsQV2XD101_TerminateForm(next, customer); });
    }
    CustomerPickerLibrary& picker = *mclsQV2XD101;
    picker.hand(QStringLiteral("OwnerForm"), QVariant::fromValue(static_cast<QObject*>(this)));
    picker.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    picker.hand(QStringLiteral("TitleName2"), QStringLiteral("請求先選択／伝票按分情報 - "));
    picker.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    picker.hand(QStringLiteral("PickMode"), 2);
    picker.show(0);
}

void FQV2XD122_3::mclsQV2XD101_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD) {
    Grid& grid = *vsTDenBaseInfo();
    // 1 is passed on in glngNextProc and closes this dialog too. A customer number of 0 or less
    // changes nothing, and editing resumes in the same cell.
    if (lngNextProc == 1) {
        glngNextProc = 1;
        armCloseTimer();
    } else if (dblSelUserCD > 0) {
        Seikyu_Check(dblSelUserCD);
        grid.setCol(KeyedCells(grid).col(Ritu));
    }
    grid.EditCell();
    grid.SetFocus();
    // Released once the answer is handled: the picker's own close is still running.
    mclsQV2XD101.release()->deleteLater();
}

void FQV2XD122_3::Seikyu_Check(double customer) {
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    const int row = grid.Row();
    // A name is stored only when its customer is accepted, so the stored value is the last valid
    // one and replaces what was typed.
    auto refuse = [&] { cells.setText(row, SeikyuNM, gv::vb::cstr(cells.stored(row, SeikyuNM))); };
    // Starts at row 1, so the voucher's own customer cannot be entered as a further party either.
    for (int r = 1; r <= lastRow(); ++r) {
        const QString text = cells.text(r, SeikyuNo);
        if (!text.isEmpty() && gv::vb::isNumeric(text) && gv::vb::cdbl(TextToValue(text)) == customer) {
            refuse();
            return;
        }
    }
    const QString number = gv::vb::cstr(customer);
    const QList<gv::Value> values = mobjDbAccess->ReadRow(
        mcnAnbun, u"TUserInfo",
        {QStringLiteral("TUser-Name1"), QStringLiteral("TUser-Name2"), QStringLiteral("TUser-SyoTen")},
        QStringLiteral("[TUser-No]=") + number);
    if (CustomerTaxPassOn(values.value(2)) == kNoTaxOnTheVoucher) {
        gv::ui::messageBox({.text = QStringLiteral("指定された請求先は消費税転嫁上、サポートされません。"),
                            .title = gstrFormTitle,
                            .icon = gv::ui::MsgIcon::Exclamation});
        refuse();
        return;
    }
    const QString name1 = gv::vb::cstr(gv::vb::nz(values.value(0), QString()));
    if (name1.isEmpty()) {
        refuse();  // no such customer
        return;
    }
    const QString name = name1 + u' ' + gv::vb::cstr(gv::vb::nz(values.value(1), QString()));
    cells.set(row, SeikyuNo, number, customer);
    cells.set(row, SeikyuNM, name, name);
}

void FQV2XD122_3::SaveRows() {
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    // The last row is the input row when it holds no customer; a party there stays (a full
    // grid, or a list loaded with more parties than the grid grows to).
    if (cells.text(lastRow(), SeikyuNo).isEmpty()) {
        grid.removeRow(lastRow());
    }
    // Runs from the bottom up, because removing a row moves the ones below it.
    for (int row = lastRow(); row >= 2; --row) {
        if (cells.text(row, SeikyuNo).isEmpty() || cells.amount(row, TotalKin) == gv::Currency()) {
            grid.removeRow(row);
        } else if (cells.amount(row, Hikiate) != gv::Currency() && gvsTDenBaseSInfoB != nullptr) {
            // A party with matched receipts keeps the number they were matched under.
            KeyedCells loaded(*gvsTDenBaseSInfoB);
            const int k = gvsTDenBaseSInfoB->FindRow(cells.text(row, SeikyuNo), 0, loaded.col(SeikyuNo));
            if (k > 0) {
                const QVariant number = loaded.stored(k, apportion_key::ANo);
                cells.set(row, apportion_key::ANo, gv::vb::cstr(number), number);
                // The mark keeps the numbering pass below off this row even if the loaded number
                // is empty.
                grid.setRowData(row, QStringLiteral("*"));
            }
        }
    }
    // A separate pass, since the matched parties must have their numbers back before free ones are
    // given out. Each number is written at once so that the next search finds it taken: with 1 and
    // 3 in use, two new parties get 2 and 4.
    for (int row = 2; row <= lastRow(); ++row) {
        if (cells.text(row, apportion_key::ANo).isEmpty() && grid.RowData(row).toString() != u"*") {
            const std::int16_t number = FreeANo_Get();
            cells.setStored(row, apportion_key::ANo, number);
            cells.setText(row, apportion_key::ANo, QString::number(number));
        }
    }
    if (gvsTDenBaseSInfo == nullptr) {
        return;
    }
    gv::ui::Grid& list = *gvsTDenBaseSInfo;
    // The list takes the grid's row count, so removed parties leave it as well.
    list.setRows(grid.Rows());
    for (int row = 1; row <= lastRow(); ++row) {
        for (int c = 0; c < grid.Cols(); ++c) {
            const int lc = list.ColIndex(grid.ColKey(c));
            if (lc >= 0) {
                list.setData(row, lc, grid.data(row, c));
                list.setText(row, lc, grid.text(row, c));
            }
        }
    }
}

std::int16_t FQV2XD122_3::FreeANo_Get() {
    Grid& grid = *vsTDenBaseInfo();
    const int col = KeyedCells(grid).col(apportion_key::ANo);
    for (std::int16_t n = 1; n <= kApportionNumbers; ++n) {
        // The search starts below the heading. With all four numbers taken the result is 0.
        if (grid.FindRow(QString::number(n), 1, col) < 0) {
            return n;
        }
    }
    return 0;
}

}  // namespace garavio::voucher
