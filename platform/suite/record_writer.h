#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

#include <QList>

#include "platform/db/ado_type.h"
#include "platform/values/value.h"

namespace gv::suite {

class DbAccess;
class clsCCOL;

// The SQL literal of a value text for a column of the type code ("202", "14", "135", "11" ...),
// as the suite writes whole rows: apostrophes doubled, then the database class's literal of the
// type. A text that is no number in a numeric column is a type-mismatch error: it fails the
// write instead of being stored as 0.
QString literalOf(const QString& valueText, const QString& typeCode, const DbAccess& access);

// The value of that literal, to bind in its place: a statement written with it as a parameter
// stores what the one with the literal written in stores, and refuses the same texts.
Value valueOf(const QString& valueText, const QString& typeCode, const DbAccess& access);

// The value a record field (or a grid cell) holding `value` binds as in a column of the type: what
// valueOf makes of the field's text (a flag made 1 or 0 in a number column), made without the
// text where the two agree exactly (a text, a flag, a whole number, an amount).
Value fieldValue(const Value& value, db::AdoType type, const DbAccess& access);

// The INSERT of every field of a record into a table, its first column given `firstValue` (the
// key the writer decided, whatever the record holds), the others their literals in the record's
// order. A flag kept as True or False goes into a number column as 1 or 0, as the suite stores
// its flags. A field the record cannot hand out ends the list: the row is still written, with the
// table's defaults for the rest, and `answer` becomes -100.
QString insertOf(const clsCCOL& record, QStringView table, const QString& firstValue, const DbAccess& access,
                 std::int32_t& answer);

// The same INSERT as a statement with a parameter per field and the fields' values (valueOf) to
// bind: a record written again and again is one statement shape, prepared once.
struct BoundStatement {
    QString text;
    QList<Value> values;
};
BoundStatement boundInsertOf(const clsCCOL& record, QStringView table, const Value& firstValue,
                             const DbAccess& access, std::int32_t& answer);

}  // namespace gv::suite
