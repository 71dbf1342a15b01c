#include <QList>

#include "foundation/ctrace.h"
#include "outside/outside_libraries.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/grid_cells.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/voucher_libraries.h"

// Pending work: lines a voucher sets aside for later (後日), for the next visit (次回) or until
// parts arrive (部待). The pending-work list QV2XD122A links the selected lines to an item of
// the voucher (marking), or hands back the open pending lines of the customer's vehicle to take
// into this voucher (list). The lines go back and forth through the import grid vsDenIF.

namespace garavio::voucher {

namespace {

// The pending-work list's modes, and its answer when the person confirmed.
constexpr std::int32_t kListMode = 1;
constexpr std::int32_t kMarkingMode = 3;
constexpr std::int32_t kConfirmed = 10;

double valueOfText(const QString& text) {
    const gv::Value value = gv::vb::textToValue(text);
    return gv::vb::isNumeric(value) ? gv::vb::cdbl(value) : 0.0;
}

void copyCell(gv::ui::Grid& to, int toRow, int toCol, const gv::ui::Grid& from, int fromRow, int fromCol) {
    if (toCol < 0 || fromCol < 0) {
        return;
    }
    setCell(to, toRow, toCol, from.text(fromRow, fromCol), from.data(fromRow, fromCol));
}

}  // namespace

std::int32_t LineGrid::SetAftInfo(int index) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, QStringLiteral("FQV2XD122"), QStringLiteral("SetAftInfo"));
    try {
        trace.setSEQ(100);
        gv::ui::Grid& lines = grid();
        gv::ui::Grid& import = *form_.vsDenIF();
        gv::ui::Grid& items = *form_.vsTDenAfterInfo();
        const int itemCol = lines.ColIndex(QStringLiteral("TDenAft-No2"));
        const int seqCol = lines.ColIndex(QStringLiteral("TDenAft-ASeq"));
        const QList<int> rows = selectedRows(lines);
        import.setRows(int(rows.size()) + 1);
        int taken = 0;
        for (int d = 0; d < rows.size(); ++d) {
            const int row = rows[d];
            const QString number = lines.text(row, colSeq);
            if (number.isEmpty()) {
                continue;
            }
            if (number == u"1") {
                import.setRows(import.Rows() - 1);
                continue;
            }
            if (valueOfText(lines.text(row, seqCol)) == 0) {
                ++taken;
                for (int col = 1; col < lines.Cols(); ++col) {
                    copyCell(import, taken, col, lines, row, col);
                }
                lines.setCellBackColor(row, colSeq, kMarkedLineColour);
                ++mlngMarkedRows;
            } else if (d == 0 && valueOfText(lines.text(row, itemCol)) != 0) {
                // The first line belongs to an item: that item is reopened as a whole.
                mlngMarkedRows = -std::int32_t(valueOfText(lines.text(row, itemCol)));
                break;
            } else {
                import.setRows(import.Rows() - 1);
            }
        }
        if (mlngMarkedRows == 0) {
            return 100;
        }
        const int itemsNo2 = items.ColIndex(QStringLiteral("TDenAfter-No2"));
        if (mlngMarkedRows < 0) {
            const QString item = QString::number(-mlngMarkedRows);
            import.setRows(1);
            for (int hit = lines.FindRow(item, 1, itemCol); hit >= 0;
                 hit = lines.FindRow(item, hit + 1, itemCol)) {
                const int row = import.addRow();
                for (int col = 1; col < lines.Cols(); ++col) {
                    copyCell(import, row, col, lines, hit, col);
                }
            }
            const int found = itemsNo2 < 0 ? -1 : items.FindRow(item, 1, itemsNo2);
            if (found < 0) {
                return 100;
            }
            items.setRow(found);
            return 0;
        }
        const int row = items.addRow();
        items.setRow(row);
        appendedItemRow_ = row;
        const std::int32_t itemNo =
            row == 1 ? 1 : gv::vb::clng(gv::vb::nz(items.data(row - 1, itemsNo2), 0)) + 1;
        gv::ui::Combo& type = *form_.xCDen(0);
        setKeyedCell(items, row, QStringLiteral("TDenAfter-No"), form_.mdblDenNo);
        setKeyedCell(items, row, QStringLiteral("TDenAfter-No2"), itemNo);
        setKeyedCell(items, row, QStringLiteral("TDenAfter-Type"), type.ItemData(type.ListIndex()));
        setKeyedCell(items, row, QStringLiteral("TDenAfter-GType"), gv::integer(qint16(index - 3)));
        return 0;
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
        return -error.number;
    }
}

void LineGrid::openPendingMarking(std::int32_t kind) {
    // Marking reuses the list it opened before.
    PendingWorkLibrary& list = form_.mclsQV2XD122A != nullptr ? *form_.mclsQV2XD122A : createPendingList();
    handPendingContext(list, kMarkingMode);
    list.hand(QStringLiteral("GType"), kind);
    list.hand(QStringLiteral("ComputerName"), form_.mclsSysHelper->WorkstationName());
    list.hand(QStringLiteral("PendingItems"), QVariant::fromValue<QObject*>(form_.vsTDenAfterInfo()));
    list.hand(QStringLiteral("ImportGrid"), QVariant::fromValue<QObject*>(form_.vsDenIF()));
    markingOpen_ = true;
    list.show(0);
}

void LineGrid::openPendingList() {
    // Cut lines wait in the import grid that the list fills.
    if (form_.mdblVehiNo == 0 || form_.mdblUserNo == 0 || refusesImport()) {
        return;
    }
    // The lines come in before the current line: never before the work-group line.
    form_.lineRowAtLeastTwo();
    releasePendingList();
    PendingWorkLibrary& list = createPendingList();
    handPendingContext(list, kListMode);
    list.hand(QStringLiteral("ImportGrid"), QVariant::fromValue<QObject*>(form_.vsDenIF()));
    list.show(0);
}

PendingWorkLibrary& LineGrid::createPendingList() {
    form_.mclsQV2XD122A = createLibrary(kPendingWork);
    PendingWorkLibrary& list = *form_.mclsQV2XD122A;
    QObject::connect(
        &list, &PendingWorkLibrary::Terminate122ADDDenBaseForm, &form_,
        [this](std::int32_t next, std::int32_t chosen) { Terminate122ADDDenBaseForm(next, chosen); });
    QObject::connect(&list, &PendingWorkLibrary::Terminate122AForm, &form_,
                     [this](std::int32_t next, std::int32_t chosen) { Terminate122AForm(next, chosen); });
    return list;
}

void LineGrid::handPendingContext(PendingWorkLibrary& list, std::int32_t mode) {
    QObject* const owner = &form_;
    list.hand(QStringLiteral("OwnerForm"), QVariant::fromValue(owner));
    list.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    list.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    list.hand(QStringLiteral("BCODE"), glngBCODE);
    list.hand(QStringLiteral("ID"), glngID);
    list.hand(QStringLiteral("UserNo"), form_.mdblUserNo);
    list.hand(QStringLiteral("VehiNo"), form_.mdblVehiNo);
    list.hand(QStringLiteral("Mode"), mode);
}

void LineGrid::releasePendingList() {
    // The list object may be the one whose signal is running: it goes once that returns.
    if (form_.mclsQV2XD122A != nullptr) {
        form_.mclsQV2XD122A->disconnect(&form_);
        form_.mclsQV2XD122A.release()->deleteLater();
    }
}

bool LineGrid::hasNextDate(std::int32_t row) const {
    const gv::Value next = grid().data(row, grid().ColIndex(QStringLiteral("TDenAft-NextDT")));
    if (gv::vb::isNull(next) || gv::vb::isEmpty(next)) {
        return false;
    }
    if (gv::vb::isDate(next)) {
        return gv::vb::cdate(next).serial != 0;
    }
    return gv::vb::isNumeric(next) && gv::vb::cdbl(next) != 0;
}

void LineGrid::Terminate122ADDDenBaseForm(std::int32_t /*lngNextProc*/, std::int32_t lngSelProc) {
    markingOpen_ = false;
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& import = *form_.vsDenIF();
    // The lines SetAftInfo took are the ones it marked green, in grid order: the voucher stays
    // usable while the list is open, so the selection may no longer be the one they came from.
    QList<int> marked;
    for (int row = 1; row < lines.Rows(); ++row) {
        if (lines.cellBackColor(row, colSeq) == kMarkedLineColour) {
            marked.append(row);
        }
    }
    if (lngSelProc == kConfirmed) {
        const QString itemKey = QStringLiteral("TDenAft-No2");
        const QString seqKey = QStringLiteral("TDenAft-ASeq");
        const int itemCol = lines.ColIndex(itemKey);
        const int seqCol = lines.ColIndex(seqKey);
        const int importItemCol = import.ColIndex(itemKey);
        const int importSeqCol = import.ColIndex(seqKey);
        const int amountCol = lines.ColIndex(QStringLiteral("TDenDet-Kingaku"));
        if (mlngMarkedRows < 0) {
            // The reopened item's lines, matched in grid order by item and sequence.
            const int lastCol = lines.ColIndex(QStringLiteral("TDenAft-NextDT"));
            int i = 1;
            for (int row = 1; row < lines.Rows() && i < import.Rows(); ++row) {
                if (lines.text(row, colSeq).isEmpty()) {
                    break;
                }
                if (lines.text(row, itemCol) == import.text(i, importItemCol) &&
                    lines.text(row, seqCol) == import.text(i, importSeqCol)) {
                    for (int col = 1; col <= lastCol; ++col) {
                        copyCell(lines, row, col, import, i, col);
                    }
                    if (hasNextDate(row)) {
                        lines.setText(row, amountCol, AftMark_Text(row));
                    }
                    ++i;
                }
            }
        } else {
            // The new item's lines, in the order they were taken: free lines proper only.
            int i = 1;
            for (int row : marked) {
                if (i >= import.Rows()) {
                    break;
                }
                const QString number = lines.text(row, colSeq);
                if (number.isEmpty() || number == u"1" || valueOfText(lines.text(row, itemCol)) != 0) {
                    continue;
                }
                for (int col = 1; col < lines.Cols(); ++col) {
                    copyCell(lines, row, col, import, i, col);
                }
                if (hasNextDate(row)) {
                    lines.setText(row, amountCol, AftMark_Text(row));
                }
                ++i;
            }
        }
        DenSum_Calc(0);
    } else if (appendedItemRow_ > 0 && appendedItemRow_ < form_.vsTDenAfterInfo()->Rows()) {
        // A cancelled marking leaves no empty item for the save to write.
        form_.vsTDenAfterInfo()->removeRow(appendedItemRow_);
    }
    appendedItemRow_ = -1;
    for (int row : marked) {
        lines.setCellBackColor(row, colSeq, 0);
    }
    if (marked.contains(lines.Row())) {
        // The current line's number shows the highlight again, not the plain fixed colour under
        // the highlight's text colour.
        drawHighlight();
    }
    form_.PSubMenu()->setVisible(false);
    releasePendingList();
}

void LineGrid::Terminate122AForm(std::int32_t /*lngNextProc*/, std::int32_t lngSelProc) {
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& import = *form_.vsDenIF();
    // Lines come in before the current line: never over the work-group line, and never while
    // cut lines wait in the import grid.
    const bool refused = refusesImport();
    if (lngSelProc == kConfirmed && lines.Row() > 1 && !refused) {
        // An edit still open would write its text over the first line brought in.
        lines.FinishEditing();
        const int n = import.Rows();
        const int at = lines.Row();
        for (int i = 1; i < n; ++i) {
            lines.addRow(at);
            lines.setText(at, colSeq, QString::number(at));
        }
        const int first = lines.Row();
        for (int i = 1; i < n; ++i) {
            const int row = first + i - 1;
            std::int32_t unused = 0;
            NaviGetName(gv::vb::clng(gv::vb::nz(import.data(i, colKind), 0)), *form_.vsNavi(0), unused);
            bool keepMechanic = false;
            SetLineInitialize(row, keepMechanic);
            lines.setData(row, colSeq, row);
            lines.setText(row, colSeq, QString::number(row));
            for (int col = colKind; col <= colName; ++col) {
                copyCell(lines, row, col, import, i, col);
            }
            lines.setText(row, colCode, gv::vb::format(gv::vb::textToValue(import.text(i, colCode)), u"#"));
            // The listed class only; a line the initialisation gave the outsourced class keeps it.
            takeListedClass(row, i, true);
            for (int col = colQuantity; col <= colCost; ++col) {
                copyCell(lines, row, col, import, i, col);
            }
            for (const QString& key : {QStringLiteral("TDenAft-No"), QStringLiteral("TDenAft-No2"),
                                       QStringLiteral("TDenAft-ASeq")}) {
                copyCell(lines, row, lines.ColIndex(key), import, i, import.ColIndex(key));
            }
        }
        // Back on the line that was current before the insertion.
        lines.setRow(first + n - 1);
        ResetLineCells(lines);
        const int last = first + n - 1;
        if (last > 23) {
            lines.setTopRow(last - 22);
        }
        DenSum_Calc(0);
        emptyImportGrid();
        lines.setCol(colName);
        if (lines.Row() > 1 && !lines.Editing()) {
            lines.EditCell();
        }
        lines.SetFocus();
    }
    releasePendingList();
}

}  // namespace garavio::voucher
