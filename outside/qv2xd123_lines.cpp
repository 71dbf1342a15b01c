/*
 * Collects lines a voucher can take over, from earlier vouchers, the work and parts items and the
 * set jobs, and writes them into an import grid. The queries all end in the same OfferedLine
 * structure, so putOfferedLines needs no knowledge of where a line came from. Work and parts share
 * one query builder, items(), and the set jobs call work() and parts() in turn to resolve their
 * coded lines. Apart from the database and the grid handed in, no state is kept between calls.
 */
#include "outside/qv2xd123_lines.h"

#include "platform/db/recordset.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

namespace {

// An OLE colour holds its bytes as blue, green, red; this is pure green, the &HFF00& the caller
// looks for.
constexpr gv::ui::OleColor kLinkedSetMark = 0x00FF00;
// The inspection work group's class: its work is priced at the inspection points and prices.
constexpr std::int32_t kInspectionWorkGroup = 1;

// This and the next three readers turn a database Null into zero or empty text. The LEFT JOINs
// below depend on that: an item without a class or price row has Null in those columns.
std::int32_t lng(const gv::db::Recordset& rs, QStringView field) {
    return gv::vb::clng(gv::vb::nz(rs.value(field), 0));
}
double dbl(const gv::db::Recordset& rs, QStringView field) {
    return gv::vb::cdbl(gv::vb::nz(rs.value(field), 0));
}
gv::Currency cur(const gv::db::Recordset& rs, QStringView field) {
    return gv::vb::ccur(gv::vb::nz(rs.value(field), 0));
}
QString str(const gv::db::Recordset& rs, QStringView field) {
    return gv::vb::cstr(gv::vb::nz(rs.value(field), QString()));
}

QString like(const QString& search) {
    return u'%' + search + u'%';
}

// The items of a statement narrowed to one code and to names holding the search text, in the
// order given, each read by item.
template <class Read>
QList<OfferedLine> items(gv::db::Connection& db, QString sql, QStringView codeField, std::int32_t code,
                         const QStringList& nameFields, const QString& search, QStringView order, Read read) {
    // Values must be appended in the order their question marks enter the statement. Code 12 and a
    // search over two name fields give "AND code = ? AND (a LIKE ? OR b LIKE ?)" with three
    // parameters: 12, then the pattern twice.
    gv::db::Parameters parameters;
    // A code of 0 or below means no narrowing, so the caller gets the items of all codes. The
    // statement passed in must already have a WHERE clause and end in a blank, because the
    // conditions are appended as they are.
    if (code > 0) {
        sql += QStringLiteral("AND %1 = ? ").arg(codeField);
        parameters.append(code);
    }
    if (!search.isEmpty()) {
        QStringList conditions;
        for (const QString& field : nameFields) {
            conditions << field + QStringLiteral(" LIKE ?");
            parameters.append(like(search));
        }
        // The brackets keep the OR among the name fields; without them, a hit on the second name
        // would bypass the code and deletion conditions.
        sql += QStringLiteral("AND (%1) ").arg(conditions.join(QStringLiteral(" OR ")));
    }
    sql += QStringLiteral("ORDER BY %1").arg(order);
    gv::db::Recordset rs;
    rs.open(sql, db, parameters);
    QList<OfferedLine> lines;
    for (; !rs.eof(); rs.moveNext()) {
        lines.append(read(rs));
    }
    return lines;
}

// The stored lines of a statement over TDenDetInfo (joined with its voucher).
QList<OfferedLine> storedLines(gv::db::Connection& db, const QString& sql,
                               const gv::db::Parameters& parameters) {
    // Expects the TDenDetInfo columns under their own names, as kStoredLines selects them. The
    // order of the rows is the statement's and is kept in the list.
    gv::db::Recordset rs;
    rs.open(sql, db, parameters);
    QList<OfferedLine> lines;
    for (; !rs.eof(); rs.moveNext()) {
        OfferedLine line;
        line.kind = lng(rs, u"TDenDet-Kubun");
        line.code = lng(rs, u"TDenDet-Code");
        line.code2 = lng(rs, u"TDenDet-Code2");
        line.code3 = lng(rs, u"TDenDet-Code3");
        line.name = str(rs, u"TDenDet-Name");
        line.classCode = lng(rs, u"TDenDet-ClassCD");
        line.className = str(rs, u"TDenDet-ClassNM");
        line.sumCode = lng(rs, u"TDenDet-SumCD");
        line.quantity = dbl(rs, u"TDenDet-Suryo");
        line.unitPrice = cur(rs, u"TDenDet-Tanka");
        line.amount = cur(rs, u"TDenDet-Kingaku");
        line.costUnit = cur(rs, u"TDenDet-GenTanka");
        line.cost = cur(rs, u"TDenDet-Genka");
        // The source of a stored line is the number of its voucher; for a set job's line the same
        // field holds the set number.
        line.source = dbl(rs, u"TDenDet-No");
        lines.append(line);
    }
    return lines;
}

// Ends inside the WHERE clause with a trailing blank, so that callers can append further AND
// conditions and an ORDER BY.
const QString kStoredLines = QStringLiteral(
    "SELECT TDenDetInfo.* FROM TDenDetInfo INNER JOIN TDenBaseInfo "
    "ON TDenBaseInfo.[TDenBase-No] = TDenDetInfo.[TDenDet-No] "
    "WHERE TDenDetInfo.[TDenDet-Kubun] IN (1, 2) AND TDenBaseInfo.[TDenBase-DlDate] = 0 ");

// A work item priced by its points (a quantity at the voucher's labour rate) or, without
// points, by its price.
OfferedLine workItem(const gv::db::Recordset& rs, std::int32_t workGroupClass) {
    // Chooses which pair of columns is read, TenkenS and TenkenP or IppanS and IppanP; both the
    // points and the price must come from the same pair.
    const bool inspection = workGroupClass == kInspectionWorkGroup;
    OfferedLine line;
    line.kind = 1;
    line.code = lng(rs, u"ItemCode");
    line.code2 = lng(rs, u"ItemCode2");
    line.name = str(rs, u"ItemName");
    line.classCode = lng(rs, u"ClassCode");
    line.className = str(rs, u"ClassName");
    line.sumCode = lng(rs, u"SumCode");
    line.quantity = dbl(rs, inspection ? u"TenkenS" : u"IppanS");
    // Only one of the two is filled from the row. Points of 1.5 with a price of 8000 give quantity
    // 1.5 and leave the amount at its default; points of 0 or Null give the amount 8000.
    if (line.quantity == 0) {
        line.amount = cur(rs, inspection ? u"TenkenP" : u"IppanP");
    }
    return line;
}

}  // namespace

namespace offered {

QList<OfferedLine> history(gv::db::Connection& db, double vehicle, double voucher, const QString& search) {
    // The order follows the question marks below: vehicle, then the voucher to leave out, then the
    // search text if there is one.
    gv::db::Parameters parameters{vehicle, voucher};
    QString sql =
        kStoredLines +
        QStringLiteral("AND TDenBaseInfo.[TDenBase-VehiNo] = ? AND TDenBaseInfo.[TDenBase-No] <> ? ");
    if (!search.isEmpty()) {
        sql += QStringLiteral("AND TDenDetInfo.[TDenDet-Name] LIKE ? ");
        parameters.append(like(search));
    }
    // Puts the highest voucher number first, while the lines within a voucher keep their own
    // sequence.
    sql += QStringLiteral("ORDER BY TDenBaseInfo.[TDenBase-No] DESC, TDenDetInfo.[TDenDet-Seq]");
    return storedLines(db, sql, parameters);
}

QList<OfferedLine> voucherLines(gv::db::Connection& db, double voucher) {
    // Reads one voucher through the same base statement as the history, so its deleted state and
    // line kinds are filtered alike: a deleted voucher gives an empty list.
    return storedLines(db,
                       kStoredLines + QStringLiteral("AND TDenBaseInfo.[TDenBase-No] = ? "
                                                     "ORDER BY TDenDetInfo.[TDenDet-Seq]"),
                       {voucher});
}

QList<OfferedLine> work(gv::db::Connection& db, std::int32_t workGroupClass, const QString& search,
                        std::int32_t code) {
    // The price conditions stand in the ON part of the join, not in WHERE. An item without a
    // current price row therefore still appears, with points and price read as 0; in WHERE, the
    // Null columns would drop it.
    const QString sql = QStringLiteral(
        "SELECT TJName.[TJNM-No] AS ItemCode, TJName.[TJNM-No2] AS ItemCode2, TJName.[TJNM-Name] AS "
        "ItemName, "
        "TJClsName.[TJCls-Code] AS ClassCode, TJClsName.[TJCls-Name] AS ClassName, "
        "TJClsName.[TJCls-Sum] AS SumCode, TJPrice.[TJPrice-TenkenS] AS TenkenS, "
        "TJPrice.[TJPrice-IppanS] AS IppanS, TJPrice.[TJPrice-TenkenP] AS TenkenP, "
        "TJPrice.[TJPrice-IppanP] AS IppanP FROM TJName "
        "LEFT JOIN TJClsName ON TJName.[TJNM-Class] = TJClsName.[TJCls-Code] "
        "LEFT JOIN TJPrice ON TJPrice.[TJPrice-Code] = TJName.[TJNM-No] "
        "AND TJPrice.[TJPrice-Code2] = TJName.[TJNM-No2] AND TJPrice.[TJPrice-Class] = 0 "
        "AND TJPrice.[TJPrice-DlDate] = 0 "
        "WHERE TJName.[TJNM-DlDate] = 0 AND TJName.[TJNM-No2] < 10000 ");
    // Sorted by code and then second code, so with a code given the first line is the one with the
    // lowest second code. setJobLines relies on this when it takes the first.
    return items(db, sql, u"TJName.[TJNM-No]", code, {QStringLiteral("TJName.[TJNM-Name]")}, search,
                 u"TJName.[TJNM-No], TJName.[TJNM-No2]",
                 [workGroupClass](const gv::db::Recordset& rs) { return workItem(rs, workGroupClass); });
}

QList<OfferedLine> parts(gv::db::Connection& db, const QString& search, std::int32_t code) {
    // The alias stands in for the name when it is filled; the CASE tests for Null and for empty
    // text, as either can mean that there is none.
    const QString sql = QStringLiteral(
        "SELECT TPName.[TPNM-No] AS ItemCode, TPName.[TPNM-No2] AS ItemCode2, "
        "CASE WHEN TPName.[TPNM-Alias] IS NULL OR TPName.[TPNM-Alias] = '' THEN TPName.[TPNM-Name] "
        "ELSE TPName.[TPNM-Alias] END AS ItemName, TPClsName.[TPCls-Code] AS ClassCode, "
        "TPClsName.[TPCls-Name] AS ClassName, TPClsName.[TPCls-Sum] AS SumCode, "
        "TPPrice.[TPPrice-Code3] AS Source, TPPrice.[TPPrice-Tanka] AS Tanka, TPPrice.[TPPrice-Genka] AS "
        "Genka "
        "FROM TPName LEFT JOIN TPClsName ON TPName.[TPNM-Class] = TPClsName.[TPCls-Code] "
        "LEFT JOIN TPPrice ON TPPrice.[TPPrice-Code] = TPName.[TPNM-No] "
        "AND TPPrice.[TPPrice-Code2] = TPName.[TPNM-No2] AND TPPrice.[TPPrice-Class] = 0 "
        "AND TPPrice.[TPPrice-DlDate] = 0 WHERE TPName.[TPNM-DlDate] = 0 ");
    // The search covers name and alias, so a part can be found by a name that its line does not
    // show. A part with several price rows gives one line for each, highest TPPrice-Code3 first,
    // and that first line is the one a set job picks up.
    return items(db, sql, u"TPName.[TPNM-No]", code,
                 {QStringLiteral("TPName.[TPNM-Name]"), QStringLiteral("TPName.[TPNM-Alias]")}, search,
                 u"TPName.[TPNM-No], TPName.[TPNM-No2], TPPrice.[TPPrice-Code3] DESC",
                 [](const gv::db::Recordset& rs) {
                     OfferedLine line;
                     line.kind = 2;
                     line.code = lng(rs, u"ItemCode");
                     line.code2 = lng(rs, u"ItemCode2");
                     line.code3 = lng(rs, u"Source");
                     line.name = str(rs, u"ItemName");
                     line.classCode = lng(rs, u"ClassCode");
                     line.className = str(rs, u"ClassName");
                     line.sumCode = lng(rs, u"SumCode");
                     line.unitPrice = cur(rs, u"Tanka");
                     line.costUnit = cur(rs, u"Genka");
                     return line;
                 });
}

QList<OfferedLine> setJobs(gv::db::Connection& db, std::int32_t workGroupClass) {
    gv::db::Recordset rs;
    rs.open(u"SELECT DISTINCT [TJFix-Code] FROM TJFixJob ORDER BY [TJFix-Code]", db);
    // The set numbers are gathered first, and the lines of each set are read afterwards with
    // queries of their own. The work grows with the sets and their lines: one query a set, plus
    // one for each coded line.
    QList<std::int32_t> sets;
    for (; !rs.eof(); rs.moveNext()) {
        sets.append(lng(rs, u"TJFix-Code"));
    }
    QList<OfferedLine> firsts;
    for (std::int32_t set : sets) {
        const QList<OfferedLine> lines = setJobLines(db, set, workGroupClass);
        // A set whose lines all refer to items no longer found gives an empty list and is not
        // offered; first() must not be called on it.
        if (!lines.isEmpty()) {
            // Each set is represented by its first usable line, whose source carries the set
            // number that setJobLines needs to fetch the rest.
            firsts.append(lines.first());
        }
    }
    return firsts;
}

QList<OfferedLine> setJobLines(gv::db::Connection& db, std::int32_t set, std::int32_t workGroupClass) {
    gv::db::Recordset rs;
    rs.open(u"SELECT * FROM TJFixJob WHERE [TJFix-Code] = ? ORDER BY [TJFix-Num]", db, {set});
    QList<OfferedLine> lines;
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t kind = lng(rs, u"TJFix-JP");
        const std::int32_t code = lng(rs, u"TJFix-JPCode");
        OfferedLine line;
        // A coded line takes its name, class and prices from the current item, and the texts and
        // figures stored in the set are not read. Code 0 has to go the other way: work() and
        // parts() would treat it as no narrowing and return an unrelated first item.
        if (code != 0) {
            const QList<OfferedLine> item =
                kind == 1 ? work(db, workGroupClass, {}, code) : parts(db, {}, code);
            if (item.isEmpty()) {
                // Drops just this line when its item is gone or marked deleted; the rest of the
                // set is still returned.
                continue;
            }
            line = item.first();
        } else {
            const bool inspection = workGroupClass == kInspectionWorkGroup;
            line.kind = kind;
            line.name = str(rs, u"TJFix-JPName");
            line.classCode = lng(rs, u"TJFix-Class");
            // The same two columns mean different things by kind. For work, TJFix-Lng1 and
            // TJFix-Lng2 are amounts, one of them chosen by the work group; for parts, they are
            // the unit cost and the unit price, and both are read.
            if (kind == 1) {
                line.quantity = dbl(rs, inspection ? u"TJFix-Sng1" : u"TJFix-Sng2");
                line.amount = cur(rs, inspection ? u"TJFix-Lng1" : u"TJFix-Lng2");
            } else {
                line.costUnit = cur(rs, u"TJFix-Lng1");
                line.unitPrice = cur(rs, u"TJFix-Lng2");
            }
        }
        // Set after both branches, because the line taken from an item replaces the whole
        // structure and knows nothing of the set.
        line.source = set;
        lines.append(line);
    }
    return lines;
}

}  // namespace offered

void putOfferedLines(gv::ui::Grid& importGrid, const QList<OfferedLine>& lines,
                     const std::function<bool(std::int32_t kind, std::int32_t code)>& linkedSet) {
    // Row 0 is left alone, so three lines need four rows; an empty list leaves one row and no
    // offered lines.
    importGrid.setRows(int(lines.size()) + 1);
    // Each cell gets a text to show and a data value, which can differ: the class column shows the
    // name but carries the class code.
    const auto put = [&importGrid](int row, int col, const QString& text, const gv::Value& data) {
        importGrid.setText(row, col, text);
        importGrid.setData(row, col, data);
    };
    // The # places show no digit for zero, so an amount of 0 appears blank and 12345 as "12,345".
    // The data value beside it keeps the amount itself.
    const auto money = [](gv::Currency amount) { return gv::vb::format(gv::value(amount), u"#,###"); };
    for (int i = 0; i < lines.size(); ++i) {
        const OfferedLine& line = lines[i];
        const int row = i + 1;
        // Any kind other than 1 is labelled as a part, while the data keeps the kind as it came.
        put(row, 1, line.kind == 1 ? QStringLiteral("作業") : QStringLiteral("部品"), line.kind);
        // A free-text line has code 0, shown as a blank cell but still readable as 0 from the
        // data.
        put(row, 2, line.code == 0 ? QString() : QString::number(line.code), line.code);
        put(row, 3, QString::number(line.code2), line.code2);
        put(row, 4, QString::number(line.code3), line.code3);
        put(row, 5, line.name, line.name);
        put(row, 6, line.className, line.classCode);
        put(row, 7, QString::number(line.sumCode), line.sumCode);
        put(row, 8, QString(), QString());
        // The data here is formatted text, not a number: quantity 1.5 gives "1.50" in both, and
        // quantity 0 gives a blank text with "0.00" as data.
        put(row, 9, line.quantity == 0 ? QString() : gv::vb::format(line.quantity, u"##0.00"),
            gv::vb::format(line.quantity, u"##0.00"));
        put(row, 10, money(line.unitPrice), gv::value(line.unitPrice));
        put(row, 11, money(line.amount), gv::value(line.amount));
        put(row, 12, money(line.costUnit), gv::value(line.costUnit));
        put(row, 13, money(line.cost), gv::value(line.cost));
        // The colour is written for every row, so a mark left from an earlier filling is replaced.
        // linkedSet is asked only for lines with a code, and must hold a callable then, since
        // calling an empty std::function throws.
        importGrid.setCellBackColor(row, 2,
                                    line.code != 0 && linkedSet(line.kind, line.code) ? kLinkedSetMark : 0);
    }
}

}  // namespace gv::outside
