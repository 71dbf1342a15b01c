#include "foundation/era_fields.h"
#include "outside/entry_registry.h"
#include "outside/qv2xd123.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/grid_cells.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

namespace {

using gv::vb::format;

constexpr QStringView kMoney = u"#,###";
constexpr QStringView kQuantity = u"##0.00";

// The pending-work link columns of a line, in their order after column 16.
constexpr QStringView kPendingLink[] = {
    u"TDenAft-No",    u"TDenAft-No2",   u"TDenAft-ASeq",    u"TDenAft-NextDT",   u"TDenAft-DenNo",
    u"TDenAft-Suryo", u"TDenAft-Tanka", u"TDenAft-Kingaku", u"TDenAft-GenTanka", u"TDenAft-Genka"};

// The fields a line load reads, in the order of LineFields' members.
constexpr QStringView kLineFields[] = {
    u"TDenDet-Seq",     u"TDenDet-Kubun",   u"TDenDet-Code",    u"TDenDet-Code2",    u"TDenDet-Code3",
    u"TDenDet-Name",    u"TDenDet-ClassCD", u"TDenDet-ClassNM", u"TDenDet-SumCD",    u"TDenDet-SYKbn",
    u"TDenDet-Suryo",   u"TDenDet-Tanka",   u"TDenDet-Kingaku", u"TDenDet-GenTanka", u"TDenDet-Genka",
    u"TDenDet-MechaCD", u"TDenDet-MechaNM", u"TDenDet-MechaIO", u"TDenDet-SKbn"};

// The positions of the fields a line load reads, found once for all the lines.
struct LineFields {
    explicit LineFields(const std::vector<int>& at)
        : seq(at[0]),
          kind(at[1]),
          code(at[2]),
          code2(at[3]),
          code3(at[4]),
          name(at[5]),
          classCode(at[6]),
          className(at[7]),
          sumCode(at[8]),
          bracket(at[9]),
          quantity(at[10]),
          unitPrice(at[11]),
          amount(at[12]),
          costUnit(at[13]),
          cost(at[14]),
          mechanic(at[15]),
          mechanicName(at[16]),
          mechanicIO(at[17]),
          special(at[18]) {}

    const int seq, kind, code, code2, code3, name, classCode, className, sumCode, bracket, quantity,
        unitPrice, amount, costUnit, cost, mechanic, mechanicName, mechanicIO, special;
};

// Grid painting is switched back on and the selection library released however the load
// ends: a grid left unpainted after a failed query would look frozen.
class LoadScope {
  public:
    LoadScope(gv::ui::Grid& lines, std::unique_ptr<gv::outside::QV2XD123>& library)
        : lines_(lines), library_(library) {
        lines_.setRedraw(false);
    }
    ~LoadScope() {
        library_.reset();
        lines_.setRedraw(true);
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

  private:
    gv::ui::Grid& lines_;
    std::unique_ptr<gv::outside::QV2XD123>& library_;
};

}  // namespace

void LineGrid::TDenDetInfo_Get(double number, std::int32_t& mode) {
    gv::ui::Grid& lines = grid();
    lines.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
    // The marker of the voucher shown before must not stand above this voucher's.
    for (int r = lines.FixedRows(); r < lines.Rows(); ++r) {
        lines.setRowData(r, QVariant());
    }
    // No window messages are let through here: a paint now would show the new header above the
    // old voucher's costs and totals for a moment, and everything the load changes is painted
    // once when it returns to the event loop, input typed meanwhile then meeting the whole voucher.
    const LoadScope scope(lines, form_.gclsQV2XCSEL);

    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT TDenDetInfo.* ") + QStringLiteral("FROM TDenDetInfo ") +
                QStringLiteral("WHERE TDenDetInfo.[TDenDet-No] = ") + gv::db::sqlNumber(number) +
                QStringLiteral(" ") + QStringLiteral("ORDER BY TDenDetInfo.[TDenDet-Seq] ASC;"),
            *form_.mCon);

    const int records = int(rs.recordCount());
    if (lines.Rows() < records + 1) {
        lines.setRows(records + 11);
    } else if (records + 1 < 20) {
        lines.setRows(kLineRowsAtStart);
    } else {
        lines.setRows(records + 11);
    }

    gv::outside::QV2XD123& library = selectionLibrary();
    library.setBCODE(glngBCODE);
    library.setID(glngID);
    // The workstation's name as the form took it at its opening, as its locks and pickers use
    // it: asking the settings and the system again at every load would cost two system calls.
    library.setComputerName(form_.mstrComputerName);

    const bool pending = form_.mblnDenAfterInfo;
    const int keyed = pending ? kLineColumns : colPendingFirst;
    const LoadPositions& positions = loadPositions(rs, keyed);
    for (int c = 0; c < keyed; ++c) {
        lines.setColKey(c, rs.column(positions.keyed[size_t(c)]).name);
    }
    if (pending) {
        gv::ui::Grid& import = *form_.vsDenIF();
        for (int c = 0; c < import.Cols(); ++c) {
            import.setColKey(c, lines.ColKey(c));
        }
    }
    const int nameSize = rs.column(positions.name).type.definedSize;
    lines.setColData(colName, nameSize);

    if (records == 0) {
        lines.setRowData(2, kFirstEmptyTag);
        return;
    }
    lines.setRowData(records + 1, kFirstEmptyTag);

    // CLng and CCur of Nz(field, 0), without the copies Nz makes: a load reads thousands.
    const auto lng = [&rs](int field) {
        const gv::Value v = rs.value(field);
        return gv::vb::isNull(v) ? 0 : gv::vb::clng(v);
    };
    const auto cur = [&rs](int field) {
        const gv::Value v = rs.value(field);
        return gv::vb::isNull(v) ? gv::Currency() : gv::vb::ccur(v);
    };
    const auto text = [&rs](int field) { return gv::vb::cstr(rs.value(field)); };
    const LineFields f(lineFieldPositions(rs));

    // The first record is the work-group line: kind text "集計" whatever its kind, and only its
    // code, name, class and mechanic shown.
    const gv::Value firstSeq = lng(f.seq);
    setCell(lines, 1, colSeq, gv::vb::cstr(firstSeq), firstSeq);
    setCell(lines, 1, colKind, kindText(kindSummary), lng(f.kind));
    SetLineColor(lines, 1, kSummaryColour);
    setCell(lines, 1, colCode, format(lng(f.code), u"#"), lng(f.code));
    lines.setText(1, colName, text(f.name));
    setCell(lines, 1, colClass, text(f.className), lng(f.classCode));
    setCell(lines, 1, colMechanic, text(f.mechanicName), gv::value(cur(f.mechanic)));
    // The rest of the record is kept unshown, as the writer writes it back: a voucher saved
    // without a change stores its work-group line as it was.
    const bool firstInOut = gv::vb::cbool(gv::vb::nz(rs.value(f.mechanicIO), false));
    setCell(lines, 1, colMechanicIO, gv::vb::cstr(firstInOut), firstInOut);
    lines.setData(1, colCode2, lng(f.code2));
    lines.setData(1, colCode3, lng(f.code3));
    lines.setData(1, colSumCode, lng(f.sumCode));
    lines.setText(1, colBracket, text(f.bracket));
    // A reversal negates the quantity, amount and cost as it does those of every line.
    const std::int64_t sign = mode == 2 ? -1 : 1;
    lines.setData(1, colQuantity, gv::value(cur(f.quantity) * sign));
    lines.setData(1, colUnitPrice, gv::value(cur(f.unitPrice)));
    lines.setData(1, colAmount, gv::value(cur(f.amount) * sign));
    lines.setData(1, colCostUnit, gv::value(cur(f.costUnit)));
    lines.setData(1, colCost, gv::value(cur(f.cost) * sign));
    lines.setData(1, colSpecial, lng(f.special));
    rs.moveNext();

    // The link columns are found by their keys once, not for every line.
    struct PendingColumn {
        int field;
        int col;
        bool nextDate;
    };
    QList<PendingColumn> pendingColumns;
    if (pending) {
        pendingColumns.reserve(std::size(kPendingLink));
        for (size_t i = 0; i < std::size(kPendingLink); ++i) {
            const QStringView field = kPendingLink[i];
            pendingColumns.append(
                {positions.pending[i], lines.ColIndex(field.toString()), field == u"TDenAft-NextDT"});
        }
    }
    const int amountCol = lines.ColIndex(QStringLiteral("TDenDet-Kingaku"));
    const bool reversal = mode == 2;
    // The grid hears of the lines once, when they are all written.
    const gv::RowTable::HeldCellChanges held(lines);
    for (int r = 2; !rs.eof(); ++r, rs.moveNext()) {
        const std::int32_t seq = lng(f.seq);
        setCell(lines, r, colSeq, QString::number(seq), seq);
        const std::int32_t kind = lng(f.kind);
        setCell(lines, r, colKind, kindText(kind), kind);
        if (gv::ui::OleColor colour = 0; kindColour(kind, colour)) {
            SetLineColor(lines, r, colour);
        }
        const std::int32_t code = lng(f.code);
        setCell(lines, r, colCode, format(code, u"####"), code);
        if (library.HasLinkedSet(kind, code, *form_.mCon)) {
            lines.setCellBackColor(r, colCode, kLinkedSetColour);
        }
        const std::int32_t code2 = lng(f.code2);
        setCell(lines, r, colCode2, QString::number(code2), code2);
        const std::int32_t code3 = lng(f.code3);
        setCell(lines, r, colCode3, QString::number(code3), code3);
        const QString name = text(f.name);
        setCell(lines, r, colName, name, name);
        setCell(lines, r, colClass, text(f.className), lng(f.classCode));
        const std::int32_t sumCode = lng(f.sumCode);
        setCell(lines, r, colSumCode, QString::number(sumCode), sumCode);
        const QString bracket = text(f.bracket);
        setCell(lines, r, colBracket, bracket, bracket);

        const gv::Currency quantity = cur(f.quantity);
        const gv::Currency amount = cur(f.amount);
        const gv::Currency cost = cur(f.cost);
        const std::int32_t special = lng(f.special);
        // A quantity of nought keeps the text the clearing left: none.
        if (reversal) {
            // The reversal's quantities, amounts and costs are negated; unit prices are not.
            const gv::Value shown = gv::value(-quantity);
            setCell(lines, r, colQuantity, quantity != gv::Currency() ? format(shown, kQuantity) : QString(),
                    shown);
            setCell(lines, r, colAmount, format(gv::value(-amount), kMoney), gv::value(-amount));
            setCell(lines, r, colCost, format(gv::value(-cost), kMoney), gv::value(-cost));
        } else {
            const gv::Value shown = gv::value(quantity);
            setCell(lines, r, colQuantity, quantity != gv::Currency() ? format(shown, kQuantity) : QString(),
                    shown);
            std::int32_t unused = 0;
            setCell(lines, r, colAmount,
                    special != 0 ? NaviGetName(special, *form_.vsNavi(3), unused)
                                 : format(gv::value(amount), kMoney),
                    gv::value(amount));
            setCell(lines, r, colCost, format(gv::value(cost), kMoney), gv::value(cost));
        }
        if (quantity != gv::Currency()) {
            const gv::Value unitPrice = gv::value(cur(f.unitPrice));
            setCell(lines, r, colUnitPrice, format(unitPrice, kMoney), unitPrice);
        } else {
            setCell(lines, r, colUnitPrice, QString(), 0);
        }
        const gv::Value costUnit = gv::value(cur(f.costUnit));
        setCell(lines, r, colCostUnit, format(costUnit, kMoney), costUnit);
        setCell(lines, r, colMechanic, text(f.mechanicName), gv::value(cur(f.mechanic)));
        const bool inOut = gv::vb::cbool(gv::vb::nz(rs.value(f.mechanicIO), false));
        setCell(lines, r, colMechanicIO, gv::vb::cstr(inOut), inOut);
        setCell(lines, r, colSpecial, QString::number(special), special);

        if (pending && !reversal) {
            for (const PendingColumn& link : pendingColumns) {
                const gv::Value value = rs.value(link.field);
                if (link.nextDate) {
                    if (gv::vb::isNull(value)) {
                        setCell(lines, r, link.col, QStringLiteral("0"), 0);
                    } else {
                        setCell(lines, r, link.col, gv::vb::cstr(value), value);
                        lines.setText(r, amountCol, AftMark_Text(r));
                    }
                } else {
                    setCell(lines, r, link.col, gv::vb::cstr(value), value);
                }
            }
        }
    }
}

const LineGrid::LoadPositions& LineGrid::loadPositions(const gv::db::Recordset& rs, int keyedColumns) {
    LoadPositions& kept = loadPositions_;
    if (kept.of.isEmpty() || !kept.of.isSharedWith(rs.columns()) || int(kept.keyed.size()) != keyedColumns) {
        // Found as reading them by name finds them: a field the recordset lacks fails the load.
        LoadPositions found;
        for (int c = 0; c < keyedColumns; ++c) {
            found.keyed.push_back(rs.columnIndex(lineColumnKey(c)));
        }
        for (QStringView field : kPendingLink) {
            found.pending.push_back(rs.columnIndex(field));
        }
        found.name = rs.columnIndex(u"TDenDet-Name");
        found.of = rs.columns();
        kept = std::move(found);
    }
    return kept;
}

const std::vector<int>& LineGrid::lineFieldPositions(const gv::db::Recordset& rs) {
    // Asked only once the query has lines, for its columns as loadPositions last found them.
    LoadPositions& kept = loadPositions_;
    if (kept.fields.empty()) {
        std::vector<int> found;
        for (QStringView field : kLineFields) {
            found.push_back(rs.indexOf(field));
        }
        kept.fields = std::move(found);
    }
    return kept.fields;
}

QString LineGrid::AftMark_Text(std::int32_t row) {
    const gv::ui::Grid& lines = grid();
    const gv::ui::Grid& items = *form_.vsTDenAfterInfo();
    const gv::Value item = lines.data(row, lines.ColIndex(QStringLiteral("TDenAft-No2")));
    const int itemCol = items.ColIndex(QStringLiteral("TDenAfter-No2"));
    if (itemCol < 0) {
        return {};
    }
    const int found = items.FindRow(gv::vb::cstr(gv::vb::nz(item, 0)), 1, itemCol);
    if (found < 0) {
        return {};
    }
    QString mark;
    switch (
        gv::vb::clng(gv::vb::nz(items.data(found, items.ColIndex(QStringLiteral("TDenAfter-GType"))), -1))) {
        case 0:
            mark = QStringLiteral("後日:@");
            break;
        case 1:
            mark = QStringLiteral("次回:@");
            break;
        case 2:
            mark = QStringLiteral("部待:@");
            break;
        default:
            return {};
    }
    const gv::OaDate next = gv::vb::cdate(lines.data(row, lines.ColIndex(QStringLiteral("TDenAft-NextDT"))));
    const QString era = DateToEraText(*form_.mclsSysHelper, next, 1);
    if (era.isEmpty()) {
        return mark;
    }
    // Era year and month; the day is not shown.
    const QStringList parts = era.split(u'/');
    return mark.replace(u'@', parts.value(0) + u'/' + parts.value(1));
}

}  // namespace garavio::voucher
