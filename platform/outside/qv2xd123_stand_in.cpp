/*
 * Looks up a work or parts item by its code and lays it out as row 1 of a grid the voucher lends,
 * then tells the voucher by signal whether it was found. The grid must be set before the first
 * look-up. Questions about linked sets take another path: they are answered from a set kept in
 * memory, filled from the database once.
 */
#include "platform/outside/qv2xd123_stand_in.h"

#include "platform/db/recordset.h"
#include "platform/outside/entry_registry.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD123", QV2XD123StandIn);

namespace {

// The columns of a line as the voucher's grids number them.
constexpr int kKind = 1;
// The text of a cell is what is shown and its data the raw value: the class cell shows the class
// name and carries the class code.
constexpr int kCode = 2;
constexpr int kName = 5;
constexpr int kClass = 6;
constexpr int kSumCode = 7;
constexpr int kLastFilled = 13;

void setCell(gv::ui::Grid& grid, int col, const QString& text, const Value& data) {
    grid.setText(1, col, text);
    grid.setData(1, col, data);
}

}  // namespace

// The grid stays the caller's and is kept as a plain pointer, so it must live as long as look-ups
// are made, or be set to null, which makes them answer False.
void QV2XD123StandIn::setDenIF(gv::ui::Grid* importGrid) {
    importGrid_ = importGrid;
}

void QV2XD123StandIn::setOwnerForm(gv::ui::Form* owner) {
    owner_ = owner;
}

void QV2XD123StandIn::JobCodeSelect(std::int32_t code, gv::db::Connection& connection,
                                    std::int32_t& /*result*/) {
    // The look-up runs before the signal goes out, so on True a directly connected receiver finds
    // row 1 already filled.
    emit JobSelect(lookUp(1, code, connection));
}

void QV2XD123StandIn::PartsCodeSelect(std::int32_t code, gv::db::Connection& connection,
                                      std::int32_t& /*result*/) {
    emit PartsSelect(lookUp(2, code, connection));
}

bool QV2XD123StandIn::HasLinkedSet(std::int32_t kind, std::int32_t code, gv::db::Connection& connection) {
    // The set jobs' lines are read once: a voucher asks for each of its lines in turn.
    if (!linkedSetsRead_) {
        db::Recordset rs;
        rs.open(u"SELECT DISTINCT [TJFix-JP], [TJFix-JPCode] FROM TJFixJob", connection);
        for (; !rs.eof(); rs.moveNext()) {
            linkedSets_.insert(qMakePair(vb::clng(vb::nz(rs.value(0), 0)), vb::clng(vb::nz(rs.value(1), 0))));
        }
        // Set only after the whole read, so a read broken off by an exception is done again. An
        // empty table also counts as read. Later changes to TJFixJob are not seen by this object.
        linkedSetsRead_ = true;
    }
    return linkedSets_.contains(qMakePair(kind, code));
}

bool QV2XD123StandIn::lookUp(std::int32_t kind, std::int32_t code, gv::db::Connection& connection) {
    if (importGrid_ == nullptr) {
        return false;
    }
    db::Recordset rs;
    if (kind == 1) {
        // Only rows with a delete date of 0 count, and of several with the same number the lowest
        // TJNM-No2 wins. The left join keeps an item whose class is missing; its class then reads
        // as "" and 0.
        rs.open(
            u"SELECT TOP 1 TJName.[TJNM-Name] AS ItemName, TJClsName.[TJCls-Code] AS ClassCode, "
            u"TJClsName.[TJCls-Name] AS ClassName, TJClsName.[TJCls-Sum] AS SumCode FROM TJName "
            u"LEFT JOIN TJClsName ON TJName.[TJNM-Class] = TJClsName.[TJCls-Code] "
            u"WHERE TJName.[TJNM-No] = ? AND TJName.[TJNM-DlDate] = 0 ORDER BY TJName.[TJNM-No2]",
            connection, {code});
    } else {
        // A part shows its alias when it has one, otherwise its name.
        rs.open(
            u"SELECT TOP 1 CASE WHEN TPName.[TPNM-Alias] IS NULL OR TPName.[TPNM-Alias] = '' "
            u"THEN TPName.[TPNM-Name] ELSE TPName.[TPNM-Alias] END AS ItemName, "
            u"TPClsName.[TPCls-Code] AS ClassCode, TPClsName.[TPCls-Name] AS ClassName, "
            u"TPClsName.[TPCls-Sum] AS SumCode FROM TPName "
            u"LEFT JOIN TPClsName ON TPName.[TPNM-Class] = TPClsName.[TPCls-Code] "
            u"WHERE TPName.[TPNM-No] = ? AND TPName.[TPNM-DlDate] = 0 ORDER BY TPName.[TPNM-No2]",
            connection, {code});
    }
    // Leaves before the grid is touched, so after a False it still holds its former lines.
    if (rs.eof()) {
        return false;
    }
    gv::ui::Grid& lines = *importGrid_;
    lines.setRows(2);
    // Clears columns 1 to 13 first, so that columns 3, 4 and 8 to 13, which are not filled below,
    // keep nothing of an earlier item.
    for (int c = kKind; c <= kLastFilled; ++c) {
        setCell(lines, c, QString(), 0);
    }
    setCell(lines, kKind, kind == 1 ? QStringLiteral("作業") : QStringLiteral("部品"), kind);
    setCell(lines, kCode, QString::number(code), code);
    const QString name = vb::cstr(vb::nz(rs.value(u"ItemName"), QString()));
    setCell(lines, kName, name, name);
    setCell(lines, kClass, vb::cstr(vb::nz(rs.value(u"ClassName"), QString())),
            vb::clng(vb::nz(rs.value(u"ClassCode"), 0)));
    const std::int32_t sumCode = vb::clng(vb::nz(rs.value(u"SumCode"), 0));
    setCell(lines, kSumCode, QString::number(sumCode), sumCode);
    return true;
}

}  // namespace gv::outside
