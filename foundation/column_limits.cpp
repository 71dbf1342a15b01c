/*
 * Turns what database columns can store into limits on what can be typed into form controls. A
 * whole form or a single control can be limited, and both ways meet in limitControl, which finds
 * the column's type in the connection's catalogue, converts it with ColumnLimitOf and sets the
 * result on the control. Nothing is kept between calls.
 */
#include "foundation/column_limits.h"

#include "platform/db/ado_type.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/ui/input_control.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace garavio {

namespace {

// The named table is only a preference: if it is unknown or lacks the column, the search goes on
// through the whole catalogue, so a column of the same name in another table can supply the type.
std::optional<gv::db::ColumnType> schemaColumn(const gv::db::Catalogue& catalogue, QStringView table,
                                               QStringView column) {
    if (!table.isEmpty()) {
        if (const gv::db::CatalogueTable* t = catalogue.table(table)) {
            if (const gv::db::CatalogueColumn* c = t->column(column)) {
                return c->type;
            }
        }
    }
    return catalogue.typeOfColumnAnywhere(column);
}

void limitControl(gv::ui::InputControl& control, const gv::db::Catalogue& catalogue, QStringView table,
                  QStringView column) {
    if (const std::optional<gv::db::ColumnType> found = schemaColumn(catalogue, table, column)) {
        const gv::ui::ColumnLimit limit = ColumnLimitOf(*found);
        // A type without a limit must not be set, so that a limit the control already has stays in
        // place.
        if (limit.kind != gv::ui::ColumnLimit::Kind::None) {
            control.setColumnLimit(limit);
        }
    }
}

}  // namespace

gv::ui::ColumnLimit ColumnLimitOf(const gv::db::ColumnType& type) {
    using gv::db::AdoType;
    using gv::ui::ColumnLimit;
    // The arguments are whole digits, decimals, whether a sign is allowed, and the largest value.
    // The last is needed beside the digit count: five digits alone would let 99999 into a
    // SMALLINT.
    switch (type.type) {
        case AdoType::SmallInt:
            return ColumnLimit::number(5, 0, true, 32767);
        case AdoType::Integer:
            return ColumnLimit::number(10, 0, true, 2147483647);
        case AdoType::Boolean:
            return ColumnLimit::number(1, 0, false, 1);
        case AdoType::Single:
        case AdoType::Double:
            // A floating column stores any number a person types (record numbers, rates): digits,
            // a point and a sign, never letters; 15 digits are what it keeps exactly.
            return ColumnLimit::number(15, 6, true, 999999999999999.0);
        case AdoType::Currency:
            return ColumnLimit::number(15, 4, true, 922337203685477.5807);
        case AdoType::Decimal:
        case AdoType::Numeric: {
            // DECIMAL(9,2) leaves 7 whole digits and a largest value of 10000000 - 0.01 =
            // 9999999.99. A scale above the precision counts as no whole digits, not a negative
            // number of them.
            const int whole = std::max(type.precision - type.scale, 0);
            return ColumnLimit::number(whole, type.scale, true,
                                       std::pow(10.0, whole) - std::pow(10.0, -type.scale));
        }
        case AdoType::Char:
        case AdoType::WChar:
        case AdoType::VarChar:
        case AdoType::VarWChar:
            // Sizes of 0 or less, and from 1073741823 up, are taken as no usable length and set no
            // limit.
            if (type.definedSize > 0 && type.definedSize < 1073741823) {
                return ColumnLimit::text(type.definedSize);
            }
            return {};
        default:
            return {};
    }
}

void LimitFieldsToColumns(gv::ui::Form& form, const gv::db::Connection& connection, QStringView table) {
    const gv::db::Catalogue& catalogue = connection.catalogue();
    for (gv::ui::Control* control : form.controls()) {
        // Controls that take no input give null here and are passed over, as are unbound ones.
        auto* input = dynamic_cast<gv::ui::InputControl*>(control);
        if (input == nullptr || input->DataField().isEmpty()) {
            continue;
        }
        const QString& field = input->DataField();
        // The first colon splits the binding, so "TTax:ID" gives table TTax and column ID, and
        // that table wins over the `table` argument.
        const qsizetype colon = field.indexOf(u':');
        if (colon >= 0) {
            limitControl(*input, catalogue, QStringView(field).left(colon),
                         QStringView(field).mid(colon + 1));
        } else if (table.isEmpty() && catalogue.table(input->DataMember()) != nullptr) {
            // A binding may name its table in DataMember.
            limitControl(*input, catalogue, input->DataMember(), field);
        } else {
            // Also reached with an empty table, when schemaColumn goes straight to the search of
            // the whole catalogue.
            limitControl(*input, catalogue, table, field);
        }
    }
}

void LimitToColumn(gv::ui::InputControl& control, const gv::db::Connection& connection, QStringView table,
                   QStringView column) {
    limitControl(control, connection.catalogue(), table, column);
}

}  // namespace garavio
