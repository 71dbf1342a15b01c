/*
 * Translates between the type texts of a schema and the column types the suite works with. Reading
 * a declaration splits it into a name, a size and a scale, looks the name up in one table, and
 * lets the text's numbers override the table's defaults only where they count for that type.
 * Writing one goes the other way through a switch, and several types share a spelling there. The
 * predicates sort type codes into texts, dates and numbers, and the reading relies on the text
 * one.
 */
#include "ado_type.h"

#include <QRegularExpression>

namespace gv::db {

namespace {

// Names must be written in upper case here, since the declared name is upper-cased and then
// compared whole: INT never matches INTEGER.
struct NamedType {
    const char* name;
    AdoType type;
    int size;  // defined size when the declaration gives none
};

// Type names of the schema's dialect (SQL Server names) and of SQLite's own declarations.
constexpr NamedType kNamedTypes[] = {
    {"SMALLINT", AdoType::SmallInt, 2},
    {"TINYINT", AdoType::SmallInt, 2},
    {"INT", AdoType::Integer, 4},
    {"INTEGER", AdoType::Integer, 4},
    {"BIGINT", AdoType::BigInt, 8},
    {"REAL", AdoType::Single, 4},
    {"FLOAT", AdoType::Double, 8},
    {"DOUBLE", AdoType::Double, 8},
    {"MONEY", AdoType::Currency, 8},
    {"SMALLMONEY", AdoType::Currency, 8},
    {"BIT", AdoType::Boolean, 2},
    {"BOOLEAN", AdoType::Boolean, 2},
    {"DECIMAL", AdoType::Decimal, 19},
    {"NUMERIC", AdoType::Numeric, 19},
    {"DATETIME", AdoType::DBTimeStamp, 16},
    {"SMALLDATETIME", AdoType::DBTimeStamp, 16},
    {"DATE", AdoType::DBDate, 6},
    {"CHAR", AdoType::Char, 1},
    {"NCHAR", AdoType::WChar, 1},
    {"VARCHAR", AdoType::VarChar, 1},
    {"NVARCHAR", AdoType::VarWChar, 1},
    {"TEXT", AdoType::LongVarChar, 2147483647},
    {"NTEXT", AdoType::LongVarWChar, 1073741823},
};

}  // namespace

ColumnType columnTypeFromDeclaration(QStringView declared) {
    // Anchored only at the start, so whatever follows the type is ignored: "NVARCHAR(40) NOT NULL"
    // gives the name NVARCHAR and the size 40. The bracketed part is optional as a whole.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+|MAX)\s*(?:,\s*(\d+)\s*)?\))?)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(declared);
    if (!match.hasMatch()) {
        return {};
    }
    const QString name = match.captured(1).toUpper();
    for (const NamedType& named : kNamedTypes) {
        if (name != QLatin1String(named.name)) {
            continue;
        }
        ColumnType result{named.type, named.size, 0};
        const QString size = match.captured(2);
        // Only texts take their size from the declaration: NVARCHAR(40) gets 40, while INT(11)
        // keeps its 4 bytes.
        if (!size.isEmpty() && (isTextType(named.type))) {
            result.definedSize =
                size.compare(QLatin1String("MAX"), Qt::CaseInsensitive) == 0 ? 1073741823 : size.toInt();
        }
        // DECIMAL(10,2) gets precision 10 and scale 2, its defined size staying 19. Without
        // brackets both captures are empty and toInt answers 0, hence precision 18 and scale 0.
        if (named.type == AdoType::Decimal || named.type == AdoType::Numeric) {
            const int digits = size.toInt();
            result.precision = digits > 0 ? digits : 18;
            result.scale = match.captured(3).toInt();
        }
        return result;
    }
    return {};
}

// Not an exact inverse of columnTypeFromDeclaration: a column read from TINYINT is written as
// SMALLINT, NUMERIC as DECIMAL and TEXT as NTEXT.
QString declarationOf(const ColumnType& type) {
    switch (type.type) {
        case AdoType::SmallInt:
            return QStringLiteral("SMALLINT");
        case AdoType::Integer:
            return QStringLiteral("INT");
        case AdoType::BigInt:
            return QStringLiteral("BIGINT");
        case AdoType::Single:
            return QStringLiteral("REAL");
        case AdoType::Double:
            return QStringLiteral("FLOAT");
        case AdoType::Currency:
            return QStringLiteral("MONEY");
        case AdoType::Boolean:
            return QStringLiteral("BIT");
        case AdoType::Decimal:
        case AdoType::Numeric:
            return QStringLiteral("DECIMAL(19,%1)").arg(type.scale);
        case AdoType::Date:
        case AdoType::DBTimeStamp:
            return QStringLiteral("DATETIME");
        case AdoType::DBDate:
            return QStringLiteral("DATE");
        case AdoType::Char:
            return QStringLiteral("CHAR(%1)").arg(type.definedSize);
        case AdoType::WChar:
            return QStringLiteral("NCHAR(%1)").arg(type.definedSize);
        case AdoType::VarChar:
            return QStringLiteral("VARCHAR(%1)").arg(type.definedSize);
        case AdoType::VarWChar:
            return QStringLiteral("NVARCHAR(%1)").arg(type.definedSize);
        case AdoType::LongVarChar:
        case AdoType::LongVarWChar:
            return QStringLiteral("NTEXT");
        default:
            return {};
    }
}

// A new text type belongs here too, or columnTypeFromDeclaration ignores its declared size.
bool isTextType(AdoType type) {
    switch (type) {
        case AdoType::Char:
        case AdoType::WChar:
        case AdoType::VarChar:
        case AdoType::LongVarChar:
        case AdoType::VarWChar:
        case AdoType::LongVarWChar:
            return true;
        default:
            return false;
    }
}

bool isDateType(AdoType type) {
    return type == AdoType::Date || type == AdoType::DBDate || type == AdoType::DBTimeStamp;
}

// Boolean and Currency count as numbers; dates do not.
bool isNumericType(AdoType type) {
    switch (type) {
        case AdoType::SmallInt:
        case AdoType::Integer:
        case AdoType::Single:
        case AdoType::Double:
        case AdoType::Currency:
        case AdoType::Boolean:
        case AdoType::Decimal:
        case AdoType::BigInt:
        case AdoType::Numeric:
            return true;
        default:
            return false;
    }
}

}  // namespace gv::db
