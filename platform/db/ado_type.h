#pragma once

#include <QString>
#include <QStringView>

namespace gv::db {

// Data type codes of a column as the suite's code reports them (record field types, type
// codes handed to DbAccess::SqlLiteral, grid column data types). The numbers are fixed.
enum class AdoType {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Boolean = 11,
    Decimal = 14,
    BigInt = 20,
    Char = 129,
    WChar = 130,
    Numeric = 131,
    DBDate = 133,
    DBTimeStamp = 135,
    VarChar = 200,
    LongVarChar = 201,
    VarWChar = 202,
    LongVarWChar = 203,
};

// A column's type as declared in the schema: its type code, its defined size (characters
// for texts, bytes for numbers), its scale (decimals of DECIMAL/NUMERIC) and its precision
// (all digits of DECIMAL/NUMERIC, 18 when the declaration gives none; 0 for other types).
struct ColumnType {
    AdoType type = AdoType::Empty;
    int definedSize = 0;
    int scale = 0;
    int precision = 0;

    bool isKnown() const { return type != AdoType::Empty; }
    friend bool operator==(const ColumnType&, const ColumnType&) = default;
};

// Maps a declared type text ("NVARCHAR(40)", "DATETIME", "MONEY", "INT" ...) to its column
// type. Unknown or empty declarations give AdoType::Empty.
ColumnType columnTypeFromDeclaration(QStringView declared);
// The schema's declaration of a column of that type (INT, NVARCHAR(40), MONEY, ...); empty
// for a type no column is declared with.
QString declarationOf(const ColumnType& type);

bool isTextType(AdoType type);
bool isDateType(AdoType type);
bool isNumericType(AdoType type);

}  // namespace gv::db
