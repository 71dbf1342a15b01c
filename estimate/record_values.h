#pragma once

#include <QString>
#include <QStringView>

#include <cmath>
#include <cstdint>

#include "estimate/mqv2vsestorder.h"
#include "foundation/sys_round_amount.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"

// A column of one of the estimate's records read as the library's routines read it: as text
// Null and Empty as ""; as a number Null and Empty as 0, a date as its serial number, any
// other text as 0.
namespace garavio::estimate {

inline gv::Value valueIn(const Record& record, QStringView column) {
    return gv::vb::nz(record->GetValue(column), 0);
}

inline QString textIn(const Record& record, QStringView column) {
    return gv::vb::cstr(record->GetValue(column));
}

// A number Null, Empty, a date or a text that is no number leaves at 0 where a statement or a
// sum reads it (a date as its serial number).
inline double numberIn(const Record& record, QStringView column) {
    const gv::Value v = valueIn(record, column);
    if (gv::vb::isNumeric(v)) {
        return gv::vb::cdbl(v);
    }
    return gv::vb::isDate(v) ? gv::vb::cdate(v).serial : 0;
}

// The column as the runtime's CDbl reads it: Null as 0, a text that is no number a type
// mismatch.
inline double doubleIn(const Record& record, QStringView column) {
    return gv::vb::cdbl(valueIn(record, column));
}

inline gv::Currency currencyIn(const Record& record, QStringView column) {
    return gv::vb::ccur(valueIn(record, column));
}

inline std::int32_t longIn(const Record& record, QStringView column) {
    return gv::vb::clng(gv::Value(numberIn(record, column)));
}

// The rounding the estimate's taxes are worked with: its stored code, or whole yen cut off
// where the code stored names none (an estimate made for a branch or customer whose setting
// was never set).
inline std::int16_t taxRoundingIn(const Record& header) {
    return CustomerTaxRounding(header->GetValue(u"TVSE-SyoHasu"));
}

// Loads the first row the statement reads into the record (a record with no row when none).
inline void loadFirstRow(gv::suite::clsCCOL& record, const QString& sql, gv::db::Connection& connection) {
    gv::db::Recordset rs;
    rs.open(sql, connection);
    record.LoadRecord(rs);
    rs.close();
}

// A whole number (an order, branch or user number) as it enters a statement: no decimals.
inline QString wholeText(double n) {
    return QString::number(n, 'f', 0);
}

// Fix: the fraction dropped towards 0.
inline double fix(double value) {
    return std::trunc(value);
}

}  // namespace garavio::estimate
