/*
 * Opens the helper windows of the voucher screen from its two button arrays: labour points,
 * insurance link, line pickers, customer and vehicle pickers, and the supplement. Each click
 * passes the current records and titles to a library object and then shows it; the customer,
 * vehicle and supplement libraries report back through a TerminateForm signal. Paths that work on
 * the vehicle record stop when it is null. Everything a library needs is set before its show call.
 */
#include "outside/insurance_link.h"
#include "outside/qv2xd123.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

// One handler serves each button array, and the index in the event tells it which button was
// clicked.
void FQV2XD122::wirePickers() {
    for (gv::ui::CmdBtn* button : xCmdBtn1.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn1_Click(e.index); });
    }
    for (gv::ui::CmdBtn* button : xfCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xfCmdBtn_Click(e.index); });
    }
}

// Voucher lines start at row 2, so a cursor on row 0 or 1 is moved to the first line before a
// picker uses it.
void FQV2XD122::lineRowAtLeastTwo() {
    if (vsDenpyo()->Row() <= 1) {
        vsDenpyo()->setRow(2);
    }
}

void FQV2XD122::xCmdBtn1_Click(int index) {
    switch (index) {
        case 0:
            // The labour-point table works on the vehicle record: nothing while it is released.
            if (gcolVehi == nullptr) {
                return;
            }
            // Titles, owner and vehicle are set on every click, before ShowTensu, because the
            // shared object may still hold values from an earlier use.
            gclsQV2XCCVEHI->setTitleName1(gstrTitleName1);
            gclsQV2XCCVEHI->setTitleName2(gstrTitleName2);
            gclsQV2XCCVEHI->setTitleName3(gstrTitleName3);
            gclsQV2XCCVEHI->setOwnerForm(this);
            gclsQV2XCCVEHI->setVehiInfo(gcolVehi);
            gclsQV2XCCVEHI->ShowTensu();
            break;
        case 1:
            // Each number is an argument of its own; no shell reads them. Nothing starts when
            // the program is not installed.
            if (mdblUserNo != 0 && mdblVehiNo != 0) {
                gv::outside::startInsuranceLink(mdblUserNo, mdblVehiNo, glngBCODE, glngTCODE);
            }
            break;
        case 2:
        case 3:
            selectionPicker(index);
            break;
        case 4:
            lines().openPendingList();
            break;
        default:
            break;
    }
}

// Serves index 2 (jobs and parts) and index 3 (history). Both share the preparation and the common
// records; history then returns early, without class lists or a line flag.
void FQV2XD122::selectionPicker(int index) {
    // The pickers hand over the vehicle record: nothing while it is released, nor while cut
    // lines wait in the import grid that the pickers fill.
    if (gcolVehi == nullptr || lines().refusesImport()) {
        return;
    }
    // Fetched before the grid reference below, whose name lines hides the lines() method for the
    // rest of this function.
    gv::outside::QV2XD123& selection = lines().selectionLibrary();
    gv::ui::Grid& lines = *vsDenpyo();
    expandHeader();
    // For jobs and parts the header changes before the focus moves; for history it changes only
    // after the row has been settled.
    if (index == 2) {
        DenHeader_Put(1);
        lines.setColHidden(colCode, true);
    }
    gv::ui::Env::get().doEvents();
    lines.SetFocus();
    lineRowAtLeastTwo();
    if (index == 3) {
        DenHeader_Put(0);
    }
    // Read only after the focus and row adjustment above, so that the row is at least 2 when it is
    // used as the target line.
    const int row = lines.Row();
    const bool onName = lines.Col() == colName && row > 1;
    // Text still in the open cell editor wins over the stored cell text, so a search word counts
    // before it is committed.
    const QString searchText = lines.EditText().isEmpty() ? lines.text(row, colName) : lines.EditText();
    selection.setBCODE(glngBCODE);
    selection.setID(glngID);
    selection.setComputerName(mstrComputerName);
    if (index == 3) {
        const QString customer = xFDen(1)->Text();
        // Takes the part between the first and second mark: "A※B※C" gives "B", and "A※B" gives "B"
        // as well. Without a mark no name is set.
        const qsizetype mark = customer.indexOf(u'※');
        if (mark >= 0) {
            selection.setUserName(customer.mid(mark + 1).section(u'※', 0, 0));
        }
    }
    selection.setDenIF(vsDenIF());
    selection.setDenBase(gcolDenBase);
    selection.setUser(gcolUser);
    selection.setVehi(gcolVehi);
    selection.setOwnerForm(this);
    if (index == 3) {
        if (onName) {
            selection.setSearchText(searchText);
        }
        selection.setModelName(xFDen(3)->Text());
        selection.setClassCode(workGroupClass());
        selection.ShowHistory();
        return;
    }
    selection.setClassLists(vsNavi(1), vsNavi(2));
    selection.setClassCode(workGroupClass());
    std::int32_t lineFlag = 0;
    // The flag is 1 whenever the cursor is on the name column of a line, but the search text goes
    // along only if that line has no code yet.
    if (onName) {
        lineFlag = 1;
        if (lines.text(row, colCode).isEmpty()) {
            selection.setSearchText(searchText);
            // The picked lines go in from the line the person is on.
            if (row + 1 < lines.Rows() && lines.RowData(row + 1).toString() == QStringLiteral("*")) {
                // Moves the "*" marker up one row. With the cursor on row 5 and the marker on row
                // 6, row 6 is cleared and row 5 gets it; a marker anywhere else stays put.
                lines.setRowData(row + 1, QString());
                lines.setRowData(row, QStringLiteral("*"));
            }
        }
    }
    selection.setLineFlag(lineFlag);
    selection.ShowJobParts();
}

void FQV2XD122::xfCmdBtn_Click(int index) {
    // Typed as QObject* so that the QVariant below holds a QObject pointer and not a pointer to
    // this form class.
    QObject* const self = this;
    switch (index) {
        case 0: {
            // Created on first use and kept. The connection is made in the same block, so
            // reopening the picker doesn't add a second one and the choice is handled once.
            if (mclsQV2XD101 == nullptr) {
                mclsQV2XD101 = createLibrary(kCustomerPicker);
                QObject::connect(mclsQV2XD101.get(), &CustomerPickerLibrary::TerminateForm, this,
                                 [this](std::int32_t next, double customer, const QString&, std::int32_t mode,
                                        const QString& key) { customerChosen(next, customer, mode, key); });
            }
            CustomerPickerLibrary& picker = *mclsQV2XD101;
            picker.hand(QStringLiteral("OwnerForm"), QVariant::fromValue(self));
            picker.hand(QStringLiteral("TitleName1"), gstrTitleName1);
            picker.hand(QStringLiteral("TitleName2"), QStringLiteral("請求先選択／伝票情報 - "));
            picker.hand(QStringLiteral("TitleName3"), gstrTitleName3);
            picker.hand(QStringLiteral("PickMode"), 2);
            picker.hand(QStringLiteral("SelMode"), mlngSelMode);
            picker.hand(QStringLiteral("SelKey"), mstrSelKey);
            picker.show(0);
            break;
        }
        case 1: {
            // Same create-once pattern as the customer picker: creation and connection belong
            // together.
            if (mclsQV2XD111 == nullptr) {
                mclsQV2XD111 = createLibrary(kVehiclePicker);
                QObject::connect(mclsQV2XD111.get(), &VehiclePickerLibrary::TerminateForm, this,
                                 [this](std::int32_t next, double customer, double vehicle, std::int32_t,
                                        const QString&) { vehicleChosen(next, customer, vehicle); });
            }
            VehiclePickerLibrary& picker = *mclsQV2XD111;
            picker.hand(QStringLiteral("OwnerForm"), QVariant::fromValue(self));
            picker.hand(QStringLiteral("TitleName1"), gstrTitleName1);
            picker.hand(QStringLiteral("TitleName2"), QStringLiteral("車両選択／伝票情報 - "));
            picker.hand(QStringLiteral("TitleName3"), gstrTitleName3);
            picker.hand(QStringLiteral("PickMode"), 2);
            picker.hand(QStringLiteral("SelMode"), 99);
            // The search key comes from the Tag of the customer field, while the customer picker
            // gets the key stored in the form.
            picker.hand(QStringLiteral("SelKey"), xFDen(1)->Tag());
            picker.show(0);
            break;
        }
        case 2:
            Picture2()->setVisible(false);
            vsDenpyo()->SetFocus();
            break;
        case 3: {
            // The supplement edits the vehicle record too: nothing while it is released.
            if (gcolVehi == nullptr) {
                return;
            }
            if (mclsQV2XD12K == nullptr) {
                mclsQV2XD12K = createLibrary(kSupplement);
                QObject::connect(mclsQV2XD12K.get(), &SupplementLibrary::TerminateForm, this,
                                 [this](std::int32_t next) { supplementClosed(next); });
            }
            // The same screen preparation as for the jobs and parts picker, but the cursor row is
            // left as it is.
            expandHeader();
            DenHeader_Put(1);
            vsDenpyo()->setColHidden(colCode, true);
            gv::ui::Env::get().doEvents();
            vsDenpyo()->SetFocus();
            SupplementLibrary& supplement = *mclsQV2XD12K;
            supplement.setBCODE(glngBCODE);
            supplement.setID(glngID);
            supplement.setComputerName(mstrComputerName);
            supplement.setCCOLDENSELF(gcolDenBase);
            supplement.setCCOLSU(gcolUser);
            supplement.setCCOLVH(gcolVehi);
            supplement.setCCOLDENPL1(gcolDenPlus1);
            supplement.setCCOLDENPL2(gcolDenPlus2);
            supplement.setCCOLDENPL3(gcolDenPlus3);
            supplement.setOwnerForm(this);
            // The mode is read from the button caption that SetScreenMode writes, so these texts
            // must stay identical in both places. 編集中 gives 1, 登録中 gives 2, and any other caption,
            // such as 編集 or 参照, gives 3.
            const QString state = xCmdBtn(0)->Caption();
            supplement.setShowMode(state == QStringLiteral("編集中")   ? 1
                                   : state == QStringLiteral("登録中") ? 2
                                                                       : 3);
            supplement.ShowForm(0);
            break;
        }
        default:
            break;
    }
}

}  // namespace garavio::voucher
