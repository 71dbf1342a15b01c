
/*
 * Fills the totals dialog from the voucher's shared collections: work classes from gcolDenSum,
 * costs from gcolDenHiyo, header values from gcolDenBase. The combos must have their lists before
 * LoadTotals runs, because stored codes are turned into list positions by searching those lists.
 * LoadTotals then fills the boxes, restores the three dates through loadDate and builds the
 * billing sums. The kept oil balance and the deposit locks depend on the voucher's type and on its
 * earlier saved state in gcolDenBaseOld, so they are worked out separately from the plain values.
 */
#include "foundation/era_fields.h"
#include "foundation/list_combos.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"

namespace garavio::voucher {

// --- lists ---------------------------------------------------------------------------------

void FQV2XD122_1::LoadTagLists() {
    // One recordset serves both loops, so it is closed after each list before the next statement
    // is opened on it.
    gv::db::Recordset rs;
    for (gv::ui::Combo* combo : xCDen.all()) {
        styleListCombo(*combo, 60, 2);
        if (combo->ListSql().isEmpty()) {
            continue;
        }
        rs.open(combo->ListSql(), mCon);
        fillListCombo(*combo, rs);
        rs.close();
    }
    // A grid's Tag holds its list statement; a grid with an empty Tag keeps its rows and size as
    // they are.
    for (gv::ui::Grid* navi : vsNavi.all()) {
        if (navi->Tag().isEmpty()) {
            continue;
        }
        rs.open(navi->Tag(), mCon);
        const int records = int(rs.recordCount());
        navi->setRows(records);
        // Up to 7 records the grid is as tall as its rows, so 3 records give 804 and none gives 0.
        // Beyond that the height stays at about 7 rows and the rest is reached by scrolling.
        if (records <= 7) {
            navi->setHeight(268 * records);
        } else {
            navi->setWidth(navi->Width() + 200);
            // A negative row height means that none was set for the row, so the default height is
            // used in the sum below.
            const int rowHeight =
                navi->RowHeight(0) < 0 ? gv::ui::Grid::kDefaultRowHeight : navi->RowHeight(0);
            navi->setHeight(7 * rowHeight - 30);
        }
        const int fields = rs.fieldCount();
        navi->setCols(fields);
        for (int c = 0; c < fields; ++c) {
            // With 3 to 5 fields only the first two columns are shown; the others still carry
            // their data for code that reads the chosen row. With 2 fields or fewer, or with 6 or
            // more, no column is hidden.
            navi->setColHidden(c, fields >= 3 && fields <= 5 && c >= 2);
        }
        // Each cell gets both the raw value and its text, since the grid keeps the two apart.
        for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
            for (int c = 0; c < fields; ++c) {
                navi->setData(row, c, rs.value(c));
                navi->setText(row, c, gv::vb::cstr(rs.value(c)));
            }
        }
        rs.close();
        // The names are shown whole ("自賠責保険料" is wider than a column is by default), the
        // codes beside them in the room left.
        navi->AutoSize(0, 1);
    }
    // The panel takes its size from the first grid, so this must follow the loop that sets that
    // grid's height and width.
    Navi_panel()->setHeight(vsNavi(0)->Height() + 50);
    Navi_panel()->setWidth(vsNavi(0)->Width());
}

// Compares the whole text of column 0. The loop runs on after a match, so with duplicates the last
// matching row is selected; without a match the current row stays.
void FQV2XD122_1::SelectGridRowByText(const QString& text, gv::ui::Grid& grid) {
    for (int i = 0; i < grid.Rows(); ++i) {
        if (grid.text(i, 0) == text) {
            grid.setRow(i);
        }
    }
}

// --- values --------------------------------------------------------------------------------

void FQV2XD122_1::LoadTotals() {
    // Class names: the line total's design label names the class-code column.
    gv::db::Recordset names;
    // Opened once and searched again from the first record for each of the 20 classes.
    names.open(u"SELECT * FROM TJPSumName WHERE [TJPSum-DlDate] = 0", mCon);
    for (int i = 1; i <= 20; ++i) {
        // The caption is a column name only until the setCaption below replaces it with the class
        // name. Running this a second time on the same dialog would look up class names as
        // columns. A code without a record leaves the caption empty.
        const QString code = gv::vb::cstr(gcolDenSum->GetValue(xNSum(i)->Caption()));
        QString name;
        for (names.moveFirst(); !names.eof(); names.moveNext()) {
            if (gv::vb::cstr(names.value(u"TJPSum-Code")) == code) {
                name = gv::vb::cstr(names.value(u"TJPSum-Name"));
                break;
            }
        }
        xNSum(i)->setCaption(name);
    }
    names.close();

    for (int i = 1; i <= 20; ++i) {
        for (gv::ui::Num* box : {xNSum(i), xNPer(i), xNNeb(i), xNUri(i), xNGen(i)}) {
            box->setValue(gv::vb::cdbl(gcolDenSum->GetValue(box->DataField())));
        }
        // A row without a line total has nothing to take a percentage of. Its discount box is
        // closed only when the discount is 0 too, so a stored discount can still be changed.
        if (gv::vb::cdbl(xNSum(i)->Value()) == 0) {
            xNPer(i)->setEnabled(false);
            if (gv::vb::cdbl(xNNeb(i)->Value()) == 0) {
                xNNeb(i)->setEnabled(false);
            }
        }
    }

    for (int k = 1; k <= 10; ++k) {
        gv::ui::Num& box = *xNSyohi(k);
        // As with the classes, the design caption names the column that holds the cost's name, and
        // it is overwritten here.
        const QString name = gv::vb::cstr(gcolDenHiyo->GetValue(box.Caption()));
        box.setCaption(name);
        // No amount can be typed into a row until a cost is chosen for it.
        box.setLocked(name.isEmpty());
        box.setValue(gv::vb::cdbl(gcolDenHiyo->GetValue(box.DataField())));
        // This caption is more than a display: SumCosts compares it with the same text to decide
        // whether the row's amount is taxable, so the two texts must stay equal.
        xFSZei(k)->setCaption(gv::vb::cdbl(gcolDenHiyo->GetValue(xFSZei(k)->DataField())) != 0
                                  ? QStringLiteral("課税")
                                  : QString());
    }

    // The record stores a code, not a position, so the code is searched for among the item data of
    // the filled list.
    for (gv::ui::Combo* combo : xCDen.all()) {
        if (!combo->DataField().isEmpty()) {
            combo->setListIndex(
                FindItemDataIndex(gv::vb::cstr(gcolDenBase->GetValue(combo->DataField())), *combo));
        }
    }
    for (gv::ui::Num* box : xNSeikyu.all()) {
        if (!box->DataField().isEmpty()) {
            box->setValue(gv::vb::cdbl(gcolDenBase->GetValue(box->DataField())));
        }
    }
    // Besides its text, each box takes the size of its column as its input limit, so that what is
    // typed fits the column when it is saved.
    for (gv::ui::Field* field : xFSeikyu.all()) {
        field->setText(gv::vb::cstr(gcolDenBase->GetValue(field->DataField())));
        QString valueText;
        QString type;
        long size = 0;
        gcolDenBase->FieldInfo(field->DataField(), valueText, size, type);
        field->setMaxLengthB(int(size));
    }

    // A new voucher opened for the first time takes the default notes of the store (or of the
    // company when the branch has none).
    if (dblOf(gcolDenBase, u"TDenBase-No") == 0 && gintTotalsCloseBtn == 0) {
        // The choice rests on glngBCODE alone: above 0 the notes come from gcolTenpo, otherwise
        // from gcolSelf.
        const bool store = glngBCODE > 0;
        if (xFSeikyu(0)->Text().isEmpty()) {
            xFSeikyu(2)->setText(store ? gv::vb::cstr(gcolTenpo->GetValue(u"TTen-Biko1"))
                                       : gv::vb::cstr(gcolSelf->GetValue(u"TSelfInfo-Biko1")));
        }
        if (xFSeikyu(1)->Text().isEmpty()) {
            xFSeikyu(3)->setText(store ? gv::vb::cstr(gcolTenpo->GetValue(u"TTen-Biko2"))
                                       : gv::vb::cstr(gcolSelf->GetValue(u"TSelfInfo-Biko2")));
        }
    }

    // The arguments are the era combo, the first of three consecutive date boxes and the column.
    // The inspection date, for example, uses combo 2 and boxes 3, 4 and 5.
    loadDate(2, 3, QStringLiteral("TDenBase-ShakenDT"));
    loadDate(3, 6, QStringLiteral("TDenBase-JibaiDT"));
    loadDate(1, 0, QStringLiteral("TDenBase-NyukinDT"));

    // Fills the total row 21 including line totals and costs, which later calls with false leave
    // alone.
    SumRows(true);
    auto value = [this](int i) { return gv::vb::ccur(xNSeikyu(i)->Value()); };
    // Box 11 is built from boxes 3 and 8, so the order counts. With a subtotal of 10,000 and tax
    // of 1,000, box 3 is 11,000; costs of 500 and 5,000 with tax of 500 make box 8 6,000; a
    // deposit of 2,000 leaves 15,000 in box 11.
    xNSeikyu(3)->setValue((value(0) + value(2)).toDouble());
    xNSeikyu(8)->setValue((value(4) + value(5) + value(7)).toDouble());
    xNSeikyu(11)->setValue((value(3) + value(8) - value(9)).toDouble());

    if (dblOf(gcolDenBase, u"TDenBase-VehiNo") != 0 && gcolVehi != nullptr) {
        // All three conditions must hold for Frame2(1) to replace Frame2(0). Without a vehicle on
        // the voucher neither frame is touched.
        const bool lease = lngOf(gcolVehi, u"TVehi-Type") == 1000 && lngOf(gcolUser, u"TUser-Type") == 1000 &&
                           option(8) == 1;
        Frame2(1)->setVisible(lease);
        Frame2(0)->setVisible(!lease);
    }
}

// Puts a stored date into an era combo and three boxes. The combo first goes to its first entry,
// or to none when its list is empty, and stays there when the column holds no date or a serial of
// 0 or less.
void FQV2XD122_1::loadDate(int era, int year, const QString& column) {
    gv::ui::Combo& combo = *xCDen(era);
    combo.setListIndex(combo.ListCount() > 0 ? 0 : -1);
    const gv::Value stored = gcolDenBase->GetValue(column);
    if (!gv::vb::isDate(stored) && !gv::vb::isNumeric(stored)) {
        return;
    }
    const gv::OaDate date = gv::vb::cdate(gv::vb::nz(stored, 0));
    if (date.serial <= 0) {
        return;
    }
    DateToEraFields(*mclsSysHelper, date, combo, *xNDate(year), *xNDate(year + 1), *xNDate(year + 2));
    // The era code is kept in the Tag so that the combo can go back to it when a text that matches
    // no era is typed.
    combo.setTag(QString::number(combo.ItemData(combo.ListIndex())));
    // Only the deposit's own date, era combo 1, leads to this check, and only when one is stored,
    // because the returns above come first. A flag of 7 or more on the linked deposit record locks
    // the deposit.
    if (era == 1 && dblOf(gcolDenBase, u"TDenBase-NyukinNo") != 0) {
        const QList<gv::Value> flags = mclsDbAccess->ReadRow(
            mCon, u"TDepoInfo",
            QStringList{QStringLiteral("TDepo-SeikyuFLG"), QStringLiteral("TDepo-JissekiFLG")},
            QStringLiteral("[TDepo-No]=") + gv::db::sqlNumber(dblOf(gcolDenBase, u"TDenBase-NyukinNo")));
        if (gv::vb::cdbl(flags.value(0)) >= 7 || gv::vb::cdbl(flags.value(1)) >= 7) {
            lockDeposit(true);
        }
    }
}

// --- rules after the values ------------------------------------------------------------------

void FQV2XD122_1::loadKeptOil() {
    // The balance is read from the voucher form's box, while the results go into this dialog's
    // boxes of the same name, so the form's own figure stays unchanged. Without that form the
    // balance counts as 0.
    const gv::Currency refill = curOf(gcolDenBase, u"TDenBase-PlusOil");
    const gv::Currency use = curOf(gcolDenBase, u"TDenBase-MinusOil");
    const gv::Currency balance =
        gfrmDenpyo != nullptr ? gv::vb::ccur(gv::vb::nz(gfrmDenpyo->xNDen(5)->Value(), 0)) : gv::Currency();
    xNDen(6)->setValue(refill.toDouble());
    xNDen(7)->setValue(use.toDouble());
    gv::Currency shown = balance;
    switch (lngOf(gcolDenBase, u"TDenBase-Type")) {
        case 1:
        case 2:
        case 3:
            // A balance of 100 with a refill of 20 and a use of 5 shows 115.
            shown = balance + refill - use;
            break;
        case 4:
        case 5:
        case 9:
            // A sale saved before posted its own refill and use already: they are taken out
            // of the balance before this voucher's are put in.
            if (lngOf(gcolDenBaseOld, u"TDenBase-Type") >= 4) {
                // With a balance of 100, an old refill of 30 and use of 10, and a new refill of 20
                // and use of 5, this gives 100 - 30 + 20 + 10 - 5 = 95.
                shown = balance - curOf(gcolDenBaseOld, u"TDenBase-PlusOil") + refill +
                        curOf(gcolDenBaseOld, u"TDenBase-MinusOil") - use;
            } else {
                shown = balance + refill - use;
            }
            break;
        default:
            break;
    }
    xNDen(5)->setValue(shown.toDouble());
}

// Runs on loaded values, since it overwrites the deposit box. Both rules can only lock the
// deposit; neither unlocks it.
void FQV2XD122_1::applyLoadRules() {
    if (lngOf(gcolDenBase, u"TDenBase-Type") == 5) {
        lockDeposit(true);
        const gv::Currency old = curOf(gcolDenBaseOld, u"TDenBase-Azukari");
        if (old != gv::Currency()) {
            // A transfer takes no deposit: the one it carried is cleared as if the person had.
            xNSeikyu(9)->setTag(gv::vb::cstr(gv::value(old)));
            // The Tag already holds the old amount, as it would after getting the focus, so the
            // LostFocus call finds 0 as a change. Setting the value without that Tag would look
            // like an untouched box.
            xNSeikyu(9)->setValue(0.0);
            xNSeikyu_LostFocus(9);
        }
    }
    if (lngOf(gcolDepo, u"TDepo-SeikyuFLG") > 6 || lngOf(gcolDepo, u"TDepo-JissekiFLG") > 6) {
        lockDeposit(true);
    }
}

}  // namespace garavio::voucher
