/*
 * Sets voucher lines aside as pending work, or brings pending lines back into a voucher's import
 * grid. startMarking() and startList() choose between the two modes through marking_, and
 * confirm() then runs markLines() or handChosenLines() before it closes the form. Marking moves a
 * line's numbers into its TDenAft columns and ties the line to the current row of the items grid.
 * The list mode does the reverse: it reads open lines of one customer and vehicle and hands their
 * pending numbers over as the line's own. Results are left in the caller's grids; nothing here
 * writes to the database.
 */
#include "outside/fqv2xd122a.h"

#include <QStringList>

#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

constexpr gv::ui::ControlDesign kXd122aControls[] = {
    {kind<gv::ui::Label>, u"xLInfo", -1, {120, 120, 7200, 330}},
    {kind<gv::ui::Field>, u"xFNextDT", -1, {7440, 90, 2400, 330}, {}, u"次回日付"},
    {kind<gv::ui::Grid>, u"vsList", -1, {120, 540, 10920, 4500}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 10, {8520, 5220, 1200, 450}, {}, u"確定"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {9840, 5220, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kXd122aDesign{11280, 6210, u"", {u"ＭＳ ゴシック", 9.75}, kXd122aControls};

// The index is the kind code: 0 is 後日整備, 1 is 次回予定 and 2 is 部品待ち. kindName() gives empty text for
// other codes.
const QString kKindNames[] = {QStringLiteral("後日整備"), QStringLiteral("次回予定"),
                              QStringLiteral("部品待ち")};

// Columns of the list: what the person reads, then (hidden) what goes into the import grid.
enum ListCol {
    lcItem,
    lcKind,
    lcNextDate,
    lcName,
    lcQuantity,
    lcAmount,
    lcFirstHidden,
};

// The line fields handed over in list mode: the import grid's column key, the field read and
// the pattern of the text of a number.
struct Handed {
    // The key names the target column in the import grid and the field names the column read from
    // the query; they differ where a pending number becomes a line number again.
    QStringView key;
    QStringView field;
    QStringView pattern;
};
// Entry i lives in the hidden list column lcFirstHidden + i, so startList() and handChosenLines()
// must both walk this table. The five numbers from Suryo to Genka are read from TDenAft and handed
// over under TDenDet, the opposite direction of kMoved. TDenDet-ClassNM carries the class code as
// its data and the class name as its text.
constexpr Handed kHanded[] = {
    {u"TDenDet-Kubun", u"TDenDet-Kubun", u""},
    {u"TDenDet-Code", u"TDenDet-Code", u""},
    {u"TDenDet-Code2", u"TDenDet-Code2", u""},
    {u"TDenDet-Code3", u"TDenDet-Code3", u""},
    {u"TDenDet-Name", u"TDenDet-Name", u""},
    {u"TDenDet-ClassNM", u"TDenDet-ClassCD", u""},
    {u"TDenDet-SumCD", u"TDenDet-SumCD", u""},
    {u"TDenDet-Suryo", u"TDenAft-Suryo", u"##0.00"},
    {u"TDenDet-Tanka", u"TDenAft-Tanka", u"#,###"},
    {u"TDenDet-Kingaku", u"TDenAft-Kingaku", u"#,###"},
    {u"TDenDet-GenTanka", u"TDenAft-GenTanka", u"#,###"},
    {u"TDenDet-Genka", u"TDenAft-Genka", u"#,###"},
    {u"TDenAft-No", u"TDenAft-No", u""},
    {u"TDenAft-No2", u"TDenAft-No2", u""},
    {u"TDenAft-ASeq", u"TDenAft-ASeq", u""},
};
constexpr int kHandedCount = int(std::size(kHanded));

// A line's numbers and the pending columns they move to when the line is set aside.
struct Moved {
    QStringView line;
    QStringView pending;
};
constexpr Moved kMoved[] = {
    {u"TDenDet-Suryo", u"TDenAft-Suryo"},     {u"TDenDet-Tanka", u"TDenAft-Tanka"},
    {u"TDenDet-Kingaku", u"TDenAft-Kingaku"}, {u"TDenDet-GenTanka", u"TDenAft-GenTanka"},
    {u"TDenDet-Genka", u"TDenAft-Genka"},
};

QString kindName(std::int32_t kind) {
    return kind >= 0 && kind <= 2 ? kKindNames[kind] : QString();
}

QString lineKindText(std::int32_t kind) {
    return kind == 1 ? QStringLiteral("作業") : kind == 2 ? QStringLiteral("部品") : QString();
}

// Text and data are always set together here, so what is shown and what is stored do not drift
// apart. A negative column is skipped, which lets callers pass the result of ColIndex() straight
// in.
void setCell(gv::ui::Grid& grid, int row, int col, const QString& text, const Value& data) {
    if (col < 0) {
        return;
    }
    grid.setText(row, col, text);
    grid.setData(row, col, data);
}

// Null and text that is no number give 0, which the marking code reads as "no sequence yet".
double number(const Value& value) {
    return gv::vb::isNull(value) || !gv::vb::isNumeric(value) ? 0.0 : gv::vb::cdbl(value);
}

}  // namespace

FQV2XD122A::FQV2XD122A() : StandInForm(QStringLiteral("FQV2XD122A"), kXd122aDesign) {
    gv::ui::Grid* list = vsList();
    list->setEditable(false);
    list->setFixedCols(0);
    list->setRows(1);
    gv::ui::CmdBtn* ok = button(10);
    ok->setVKeyName(QStringLiteral("VK_F11"));
    // Passes on the shift state of the click, which closeWith() takes when the form closes.
    ok->on(gv::ui::Ev::Click, [this](gv::ui::Event& event) { confirm(event.shift); });
}

gv::ui::Label* FQV2XD122A::xLInfo() const {
    return item<gv::ui::Label>(u"xLInfo");
}

gv::ui::Field* FQV2XD122A::xFNextDT() const {
    return item<gv::ui::Field>(u"xFNextDT");
}

gv::ui::Grid* FQV2XD122A::vsList() const {
    return item<gv::ui::Grid>(u"vsList");
}

// Both grids stay the caller's: only their pointers are kept, and markLines() writes through them
// later, so they have to live until the form is confirmed. The members are set before the null
// check because confirm() may run even without an import grid. The list built here is for reading;
// marking takes in all filled lines, not a selection.
void FQV2XD122A::startMarking(std::int32_t kind, double customer, double vehicle, gv::ui::Grid* items,
                              gv::ui::Grid* importGrid) {
    marking_ = true;
    kind_ = kind;
    customer_ = customer;
    vehicle_ = vehicle;
    items_ = items;
    import_ = importGrid;
    xLInfo()->setCaption(QStringLiteral("%1として登録する明細").arg(kindName(kind)));
    // Proposes the same day next month; addMonths() falls back to the month's last day, so 31
    // January gives 28 or 29 February.
    xFNextDT()->setText(gv::Clock::today().date().addMonths(1).toString(QStringLiteral("yyyy/MM/dd")));
    gv::ui::Grid& list = *vsList();
    list.setCols(3);
    list.setRows(1);
    const QStringList headings{QStringLiteral("区分"), QStringLiteral("作業名・部品名"),
                               QStringLiteral("金額")};
    for (int col = 0; col < 3; ++col) {
        list.setText(0, col, headings[col]);
    }
    if (importGrid == nullptr) {
        return;
    }
    const int kindCol = importGrid->ColIndex(QStringLiteral("TDenDet-Kubun"));
    const int nameCol = importGrid->ColIndex(QStringLiteral("TDenDet-Name"));
    const int amountCol = importGrid->ColIndex(QStringLiteral("TDenAft-Kingaku"));
    const int lineAmountCol = importGrid->ColIndex(QStringLiteral("TDenDet-Kingaku"));
    const int seqCol = importGrid->ColIndex(QStringLiteral("TDenAft-ASeq"));
    for (int row = 1; row < importGrid->Rows(); ++row) {
        // A row without a kind text is an empty line. markLines() skips rows by the same test, so
        // the list shows the lines it will mark.
        if (importGrid->text(row, kindCol).isEmpty()) {
            continue;
        }
        // A line already set aside shows its pending amount, a free one its own.
        const bool linked = seqCol >= 0 && number(importGrid->data(row, seqCol)) != 0;
        const Value amount = importGrid->data(row, linked ? amountCol : lineAmountCol);
        const int at = list.Rows();
        list.setRows(at + 1);
        list.setText(at, 0, importGrid->text(row, kindCol));
        list.setText(at, 1, importGrid->text(row, nameCol));
        // The cell's data may be text, as markLines() itself stores "0" there, so it is turned
        // into a value before the number pattern is applied.
        list.setText(at, 2,
                     gv::vb::format(gv::vb::textToValue(gv::vb::cstr(gv::vb::nz(amount, 0))), u"#,##0"));
    }
    list.setColWidth(1, 6000);
    list.setColWidth(2, 1500);
}

// Does not set kind_ or items_, which only the marking mode uses. The headings and columns are
// ready before the database is opened, so a failure to open leaves an empty list.
void FQV2XD122A::startList(double customer, double vehicle, gv::ui::Grid* importGrid) {
    marking_ = false;
    customer_ = customer;
    vehicle_ = vehicle;
    import_ = importGrid;
    xFNextDT()->setVisible(false);
    xLInfo()->setCaption(QStringLiteral("後整備（得意先 %1・車両 %2）")
                             .arg(gv::vb::cstr(Value(customer)), gv::vb::cstr(Value(vehicle))));
    gv::ui::Grid& list = *vsList();
    list.setSelectionMode(gv::ui::SelectionMode::ListBox);
    // 6 visible columns and 15 hidden ones make 21; the hidden ones start at column 6.
    list.setCols(lcFirstHidden + kHandedCount);
    list.setRows(1);
    const QStringList headings{QStringLiteral("伝票-№"), QStringLiteral("区分"),
                               QStringLiteral("予定"),   QStringLiteral("作業名・部品名"),
                               QStringLiteral("数量"),   QStringLiteral("金額")};
    for (int col = 0; col < lcFirstHidden; ++col) {
        list.setText(0, col, headings[col]);
    }
    for (int i = 0; i < kHandedCount; ++i) {
        list.setColHidden(lcFirstHidden + i, true);
    }
    const int widths[] = {1300, 1200, 1300, 4800, 900, 1300};
    for (int col = 0; col < lcFirstHidden; ++col) {
        list.setColWidth(col, widths[col]);
    }
    if (!openDatabase()) {
        return;
    }
    gv::db::Recordset rows;
    // The inner joins and the two delete dates drop lines whose pending item or voucher is missing
    // or deleted. A line must also belong to the voucher that its TDenAft-No names and have a
    // TDenAft-DenNo of 0. Ordering by item and then by sequence keeps the lines of one item
    // together.
    rows.open(QStringLiteral(
                  "SELECT TDenDetInfo.*, TDenAfterInfo.[TDenAfter-GType] FROM TDenDetInfo "
                  "INNER JOIN TDenAfterInfo ON TDenDetInfo.[TDenAft-No] = TDenAfterInfo.[TDenAfter-No] "
                  "AND TDenDetInfo.[TDenAft-No2] = TDenAfterInfo.[TDenAfter-No2] "
                  "INNER JOIN TDenBaseInfo ON TDenBaseInfo.[TDenBase-No] = TDenDetInfo.[TDenDet-No] "
                  "WHERE TDenAfterInfo.[TDenAfter-DlDate] = 0 AND TDenBaseInfo.[TDenBase-DlDate] = 0 "
                  "AND TDenDetInfo.[TDenAft-No] <> 0 AND TDenDetInfo.[TDenDet-No] = TDenDetInfo.[TDenAft-No] "
                  "AND TDenDetInfo.[TDenAft-DenNo] = 0 AND TDenAfterInfo.[TDenAfter-Type] IN (4,5) "
                  "AND TDenAfterInfo.[TDenAfter-TokuNo] = ? AND TDenAfterInfo.[TDenAfter-VehiNo] = ? "
                  "ORDER BY TDenDetInfo.[TDenAft-No], TDenDetInfo.[TDenAft-No2], TDenDetInfo.[TDenAft-ASeq]"),
              database(), {customer, vehicle});
    for (; !rows.eof(); rows.moveNext()) {
        const int row = list.Rows();
        list.setRows(row + 1);
        const std::int32_t lineKind = gv::vb::clng(gv::vb::nz(rows.value(u"TDenDet-Kubun"), 0));
        const Value next = rows.value(u"TDenAft-NextDT");
        list.setText(row, lcItem,
                     QStringLiteral("%1-%2").arg(gv::vb::cstr(rows.value(u"TDenAft-No")),
                                                 gv::vb::cstr(rows.value(u"TDenAft-No2"))));
        // Null becomes -1 and so shows no name; a default of 0 would show 後日整備.
        list.setText(row, lcKind, kindName(gv::vb::clng(gv::vb::nz(rows.value(u"TDenAfter-GType"), -1))));
        list.setText(row, lcNextDate,
                     gv::vb::isDate(next) ? gv::vb::cdate(next).date().toString(QStringLiteral("yyyy/MM/dd"))
                                          : QString());
        list.setText(row, lcName, gv::vb::cstr(gv::vb::nz(rows.value(u"TDenDet-Name"), QString())));
        list.setText(row, lcQuantity, gv::vb::format(rows.value(u"TDenAft-Suryo"), u"##0.00"));
        list.setText(row, lcAmount, gv::vb::format(rows.value(u"TDenAft-Kingaku"), u"#,##0"));
        for (int i = 0; i < kHandedCount; ++i) {
            // The data is the field as read, Null included, while the text has Null replaced by
            // empty text. The patterns of kHanded are applied only when a line is handed over.
            const Value value = rows.value(kHanded[i].field);
            list.setData(row, lcFirstHidden + i, value);
            list.setText(row, lcFirstHidden + i,
                         kHanded[i].key == u"TDenDet-ClassNM"
                             ? gv::vb::cstr(gv::vb::nz(rows.value(u"TDenDet-ClassNM"), QString()))
                             : gv::vb::cstr(gv::vb::nz(value, QString())));
        }
        // This column shows the kind of the pending item but carries the kind of the line, 1 for
        // work and 2 for a part, as its data.
        list.setData(row, lcKind, lineKind);
    }
}

void FQV2XD122A::confirm(int shift) {
    if (marking_) {
        // A refused date keeps the form open, with nothing changed in the grids.
        if (!markLines()) {
            return;
        }
    } else {
        handChosenLines();
    }
    // Set before closing, and to the index of the 確定 button; a marking that was refused never gets
    // here.
    selProc_ = 10;
    closeWith(shift);
}

// Checks the date first, then stamps the current item row, then goes through the lines twice: once
// to find the highest sequence and once to mark them. False is returned for a bad date only.
bool FQV2XD122A::markLines() {
    const QDate next = QDate::fromString(xFNextDT()->Text().trimmed(), QStringLiteral("yyyy/M/d"));
    // A day that does not exist, such as 2025/2/30, is refused in the same way as text that is no
    // date.
    if (!next.isValid()) {
        gv::ui::MsgBox box;
        box.text = QStringLiteral("次回日付を「年/月/日」で入力してください。");
        box.title = Caption();
        box.icon = gv::ui::MsgIcon::Exclamation;
        gv::ui::Env::get().messageBox(box);
        xFNextDT()->SetFocus();
        return false;
    }
    // Without both grids, or with no item row below the headings selected, there is nothing to
    // mark. The answer is still true, so the form closes.
    if (items_ == nullptr || import_ == nullptr || items_->Row() < 1) {
        return true;
    }
    gv::ui::Grid& items = *items_;
    gv::ui::Grid& lines = *import_;
    const int item = items.Row();
    const auto itemValue = [&](QStringView key) { return items.data(item, items.ColIndex(key.toString())); };
    const auto setItem = [&](QStringView key, const Value& value) {
        setCell(items, item, items.ColIndex(key.toString()), gv::vb::cstr(value), value);
    };
    setItem(u"TDenAfter-GType", gv::integer(qint16(kind_)));
    setItem(u"TDenAfter-TokuNo", customer_);
    setItem(u"TDenAfter-VehiNo", vehicle_);
    // Read from the item row, not drawn here: the row must already carry both numbers when the
    // form is confirmed, as the lines are tied to the item by them.
    const Value owner = itemValue(u"TDenAfter-No");
    const Value itemNo = itemValue(u"TDenAfter-No2");
    const auto col = [&](QStringView key) { return lines.ColIndex(key.toString()); };
    const OaDate nextDate = OaDate::fromDate(next);
    // New lines follow the highest sequence the item already has.
    std::int32_t sequence = 0;
    for (int row = 1; row < lines.Rows(); ++row) {
        sequence = std::max(sequence, gv::vb::clng(number(lines.data(row, col(u"TDenAft-ASeq")))));
    }
    for (int row = 1; row < lines.Rows(); ++row) {
        if (lines.text(row, col(u"TDenDet-Kubun")).isEmpty()) {
            continue;
        }
        // Sequences of 2, 0, 5 and 0 have 5 as their highest, so the two free lines get 6 and 7. A
        // line that has a sequence is left out of the move: its own numbers are already zero, and
        // moving them again would overwrite the pending ones.
        if (number(lines.data(row, col(u"TDenAft-ASeq"))) == 0) {
            ++sequence;
            setCell(lines, row, col(u"TDenAft-ASeq"), QString::number(sequence), sequence);
            // The line's numbers become the pending work's; the line itself is empty till
            // the work is done.
            for (const Moved& moved : kMoved) {
                // With a quantity of 2, a unit price of 1500 and an amount of 3000, the pending
                // columns take these three numbers. The line's own cells then show nothing and
                // hold "0.00" for the quantity and "0" for the others. The value has to be read
                // before the cell is emptied.
                const Value value = lines.data(row, col(moved.line));
                setCell(lines, row, col(moved.pending), gv::vb::cstr(gv::vb::nz(value, 0)),
                        gv::vb::nz(value, 0));
                const bool quantity = moved.line == u"TDenDet-Suryo";
                setCell(lines, row, col(moved.line), QString(),
                        quantity ? Value(QStringLiteral("0.00")) : Value(QStringLiteral("0")));
            }
        }
        // Outside the condition above, so lines set aside earlier are also tied to this item and
        // take the new date.
        setCell(lines, row, col(u"TDenAft-No"), gv::vb::cstr(owner), owner);
        setCell(lines, row, col(u"TDenAft-No2"), gv::vb::cstr(itemNo), itemNo);
        setCell(lines, row, col(u"TDenAft-NextDT"), gv::vb::cstr(gv::value(nextDate)), gv::value(nextDate));
    }
    return true;
}

// Replaces the content of the import grid with the selected lines, one row for each. Grid columns
// are found by key, so their order there does not matter, and a key with a negative index is
// passed over by setCell().
void FQV2XD122A::handChosenLines() {
    if (import_ == nullptr) {
        return;
    }
    gv::ui::Grid& list = *vsList();
    gv::ui::Grid& lines = *import_;
    // Happens before the selection is looked at: confirming with nothing selected leaves the
    // import grid with its heading row alone.
    lines.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
    lines.setRows(1);
    for (int i = 0; i < list.SelectedRows(); ++i) {
        const int chosen = list.SelectedRow(i);
        // A selection may include the heading row, which is not a line.
        if (chosen < 1) {
            continue;
        }
        const int row = lines.Rows();
        lines.setRows(row + 1);
        for (int h = 0; h < kHandedCount; ++h) {
            const int col = lines.ColIndex(kHanded[h].key.toString());
            const Value value = list.data(chosen, lcFirstHidden + h);
            QString text = list.text(chosen, lcFirstHidden + h);
            // The import grid shows the kind in words, 作業 for 1 and 部品 for 2, while the code stays
            // as data. The text matters beyond display, because startMarking() and markLines()
            // take a row with an empty kind text for an empty line.
            if (kHanded[h].key == u"TDenDet-Kubun") {
                text = lineKindText(gv::vb::clng(gv::vb::nz(value, 0)));
            } else if (!kHanded[h].pattern.isEmpty()) {
                // The pattern changes the text only: a quantity of 2 reads "2.00" and an amount of
                // 3000 reads "3,000", while the data keeps the unformatted value.
                text = gv::vb::format(value, kHanded[h].pattern);
            }
            setCell(lines, row, col, text, value);
        }
    }
}

}  // namespace gv::outside
