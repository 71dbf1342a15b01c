#include "column_fit.h"

#include "db_error.h"
#include "failure_text.h"
#include "statement_cache.h"
#include "tsql_translator.h"

#include "platform/values/vb.h"

#include <array>
#include <cmath>
#include <limits>

namespace gv::db {

namespace {

// The largest MONEY value (SQL Server's range, within the server's numeric(19,4)).
constexpr double kMoneyLimit = 922337203685477.5807;

// Text types whose declared size bounds what they hold (NTEXT and MAX do not).
bool isSizedText(const ColumnType& type) {
    switch (type.type) {
        case AdoType::Char:
        case AdoType::WChar:
        case AdoType::VarChar:
        case AdoType::VarWChar:
            return type.definedSize > 0 && type.definedSize < 1073741823;
        default:
            return false;
    }
}

// 10 to the power of `exponent` (0 to 38, the places a DECIMAL column has), looked up: a
// statement checks one for every value it writes into such a column.
double powerOfTen(int exponent) {
    static const std::array<double, 39> powers = [] {
        std::array<double, 39> table{};
        double power = 1;
        for (double& entry : table) {
            entry = power;
            power *= 10;
        }
        return table;
    }();
    return exponent >= 0 && exponent < int(powers.size()) ? powers[size_t(exponent)]
                                                          : std::pow(10.0, exponent);
}

// The value of a whole, floating-point or Currency number; nullopt for any other kind.
std::optional<double> binaryNumber(const Value& value) {
    // Read as stored, without the general conversions.
    switch (typeIdOf(value)) {
        case QMetaType::Short:
            return double(*static_cast<const short*>(value.constData()));
        case QMetaType::Int:
            return double(*static_cast<const int*>(value.constData()));
        case QMetaType::LongLong:
            return double(*static_cast<const qlonglong*>(value.constData()));
        case QMetaType::Float:
            return double(*static_cast<const float*>(value.constData()));
        case QMetaType::Double:
            return *static_cast<const double*>(value.constData());
        default:
            if (value.metaType() == QMetaType::fromType<Currency>()) {
                return value.value<Currency>().toDouble();
            }
            return std::nullopt;
    }
}

// The number a value is checked against a numeric column as; nullopt for none.
std::optional<double> numberToFit(const Value& value) {
    // The kinds most statements bind, read as they are stored, without the general conversion.
    if (const auto binary = binaryNumber(value)) {
        return binary;
    }
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Currency>()) {
        return value.value<Currency>().toDouble();
    }
    if (type == QMetaType::fromType<QString>()) {
        const QString text = value.toString();
        // Most statements' numbers are plain digits: read without the general parse, which
        // costs more than the rest of the check.
        if (const auto whole = vb::plainWholeNumber(text)) {
            return double(*whole);
        }
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    if (type == QMetaType::fromType<bool>() || type == QMetaType::fromType<DbNull>() || !value.isValid() ||
        type == QMetaType::fromType<OaDate>()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The value with its sign turned, for a value written after a minus sign.
Value negatedValue(const Value& value) {
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>()) {
        const QString text = value.toString().trimmed();
        return QVariant(text.startsWith(u'-') ? text.mid(1) : u'-' + text);
    }
    if (type == QMetaType::fromType<Currency>()) {
        return gv::value(-value.value<Currency>());
    }
    switch (typeIdOf(value)) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QVariant(-value.toLongLong());
        case QMetaType::Float:
        case QMetaType::Double:
            return QVariant(-value.toDouble());
        default:
            return value;
    }
}

QString numberText(double number) {
    return std::abs(number) < 1e18 && number == std::trunc(number) ? QString::number(qint64(number))
                                                                   : QString::number(number, 'g', 17);
}

bool isDecimal(const ColumnType& type) {
    return (type.type == AdoType::Decimal || type.type == AdoType::Numeric) && type.precision > 0;
}

// A number as its significant digits d1 d2 ... and the power of ten of the place just before
// d1: the value is 0.d1d2... x 10^exponent. Zero has no digits.
struct DecimalDigits {
    QString digits;
    int exponent = 0;
};

// The digits of a number written in decimal ("-12.50", "1e12", " 3 "); nullopt for a text
// that is no number.
std::optional<DecimalDigits> parseDecimal(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    DecimalDigits out;
    int wholeDigits = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            if (out.digits.isEmpty() && c == u'0') {
                // A leading zero: before the point it adds no place, after it moves d1 right.
                if (point) {
                    --out.exponent;
                }
                continue;
            }
            out.digits.append(c);
            if (!point) {
                ++wholeDigits;
            }
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E') {
            return std::nullopt;
        }
        bool ok = false;
        const int power = text.sliced(i + 1).toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
        out.exponent += power;
    }
    if (out.digits.isEmpty()) {
        return DecimalDigits{};
    }
    out.exponent += wholeDigits;
    return out;
}

// Whether a number fits DECIMAL(precision, scale) once rounded to its scale (half away from
// zero, as both targets' servers round): at most precision - scale digits before the point.
bool fitsDecimal(const DecimalDigits& number, int precision, int scale) {
    if (number.digits.isEmpty()) {
        return true;
    }
    const qsizetype kept = qsizetype(number.exponent) + scale;  // digits left after rounding
    if (kept < 0) {
        return true;  // rounds to zero
    }
    int wholeDigits = number.exponent;
    if (kept < number.digits.size() && number.digits[kept] >= u'5') {
        // Rounding up carries into a new place only when every kept digit is 9.
        bool allNines = true;
        for (qsizetype i = 0; i < kept; ++i) {
            allNines = allNines && number.digits[i] == u'9';
        }
        if (allNines) {
            ++wholeDigits;
        }
    }
    return wholeDigits <= precision - scale;
}

// The digits of a value written into a DECIMAL column; nullopt for what is no number.
std::optional<DecimalDigits> decimalDigitsOf(const Value& value) {
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>()) {
        return parseDecimal(value.toString());
    }
    if (type == QMetaType::fromType<Currency>()) {
        return parseDecimal(value.value<Currency>().toString());
    }
    if (type == QMetaType::fromType<qint64>() || type == QMetaType::fromType<qint32>() ||
        type == QMetaType::fromType<qint16>()) {
        return parseDecimal(QString::number(value.toLongLong()));
    }
    const std::optional<double> number = numberToFit(value);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return parseDecimal(QString::number(*number, 'g', 17));
}

QString decimalMessage(const QString& column, const ColumnType& type, const Value& value) {
    const QString limit = largestDecimal(type);
    const QMetaType kind = value.metaType();
    QString shown;
    if (kind == QMetaType::fromType<QString>()) {
        shown = value.toString().trimmed();
    } else if (kind == QMetaType::fromType<Currency>()) {
        shown = value.value<Currency>().toString();
    } else {
        shown = numberText(numberToFit(value).value_or(0));
    }
    return numberOutOfRangeText(column, u'-' + limit, limit, shown);
}

// Whether a lifted literal surely fits its column, read from the statement's text without
// making it a value: the number or text most statements write, which the full check would pass.
// False where that check must decide (and name the value as written).
bool literalSurelyFits(QStringView token, const LiftedLiteral& literal, bool negated,
                       const ColumnType& type) {
    if (literal.kind == LiftedLiteral::Kind::Text) {
        const QStringView inner = token.sliced(1, token.size() - 2);
        return !negated && isTextType(type.type) && !inner.contains(u'\'') && !inner.contains(QChar(u'\0')) &&
               (!isSizedText(type) || inner.size() <= type.definedSize);
    }
    if (isTextType(type.type)) {
        return false;  // its digits are checked as a text
    }
    std::optional<double> number = plainDecimal(token);
    if (!number) {
        return false;
    }
    if (negated) {
        *number = -*number;
    }
    if (const auto range = wholeNumberRange(type.type)) {
        return std::round(*number) >= double(range->first) && std::round(*number) <= double(range->second);
    }
    if (type.type == AdoType::Currency) {
        return std::abs(*number) <= kMoneyLimit;
    }
    if (isDecimal(type)) {
        return std::abs(*number) < powerOfTen(type.precision - type.scale) - 1;
    }
    return true;
}

}  // namespace

std::optional<std::pair<qint64, qint64>> wholeNumberRange(AdoType type) {
    switch (type) {
        case AdoType::SmallInt:
        case AdoType::Boolean:
            return std::pair<qint64, qint64>{std::numeric_limits<qint16>::min(),
                                             std::numeric_limits<qint16>::max()};
        case AdoType::Integer:
            return std::pair<qint64, qint64>{std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max()};
        default:
            return std::nullopt;
    }
}

bool isBoundedColumn(const ColumnType& type) {
    return isSizedText(type) || wholeNumberRange(type.type) || type.type == AdoType::Currency ||
           isDecimal(type);
}

QString largestDecimal(const ColumnType& type) {
    if (!isDecimal(type)) {
        return {};
    }
    const int whole = std::max(type.precision - type.scale, 0);
    QString limit = whole > 0 ? QString(whole, u'9') : QStringLiteral("0");
    if (type.scale > 0) {
        limit += u'.' + QString(type.scale, u'9');
    }
    return limit;
}

bool isCheckedColumn(const ColumnType& type) {
    return isBoundedColumn(type) || isTextType(type.type);
}

QString unfitValueMessage(const Value& value, const QString& column, const ColumnType& type) {
    if (isTextType(type.type)) {
        if (typeIdOf(value) != QMetaType::QString) {
            return {};
        }
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.contains(QChar(u'\0'))) {
            return nulCharacterText(column);
        }
        if (!isSizedText(type)) {
            return {};
        }
        if (text.size() <= type.definedSize) {
            return {};
        }
        for (qsizetype i = type.definedSize; i < text.size(); ++i) {
            if (text[i] != u' ') {
                return textTooLongText(column, type.definedSize, text.size());
            }
        }
        return {};
    }
    if (const auto range = wholeNumberRange(type.type)) {
        const std::optional<double> number = numberToFit(value);
        // A fraction is rounded to the whole number stored.
        if (number &&
            (std::round(*number) < double(range->first) || std::round(*number) > double(range->second))) {
            return numberOutOfRangeText(column, QString::number(range->first), QString::number(range->second),
                                        numberText(*number));
        }
        return {};
    }
    if (type.type == AdoType::Currency) {
        const std::optional<double> number = numberToFit(value);
        if (number && std::abs(*number) > kMoneyLimit) {
            return numberOutOfRangeText(column, QStringLiteral("-922337203685477.5808"),
                                        QStringLiteral("922337203685477.5807"), numberText(*number));
        }
        return {};
    }
    if (isDecimal(type)) {
        // A binary number well inside the column's whole places fits however it rounds (by half
        // a unit at most): most numbers a statement writes are, and writing them out digit by
        // digit cost more than the rest of the statement's check.
        if (const auto binary = binaryNumber(value);
            binary && std::abs(*binary) < powerOfTen(type.precision - type.scale) - 1) {
            return {};
        }
        const std::optional<DecimalDigits> digits = decimalDigitsOf(value);
        if (digits && !fitsDecimal(*digits, type.precision, type.scale)) {
            return decimalMessage(column, type, value);
        }
    }
    return {};
}

bool FittingLiterals::known(const StatementPlan& plan, const TranslatedStatement& statement) const {
    return statement_ == &statement && translation_ == plan.translation && text_ == plan.text;
}

void FittingLiterals::remember(const StatementPlan& plan, const TranslatedStatement& statement) {
    translation_ = plan.translation;
    statement_ = &statement;
    text_ = plan.text;
}

namespace {

// The total of a sum of numbers as written, each term a number or a product or quotient of
// numbers: whole numbers exactly, others (quotients among them) to the most decimals of its
// numbers; nullopt when a number cannot be read or a divisor is 0.
std::optional<QString> sumOf(const QList<TranslatedStatement::CheckedValue::Term>& terms,
                             const StatementPlan& plan) {
    using Joins = TranslatedStatement::CheckedValue::Term::Joins;
    __int128 whole = 0;
    long double decimal = 0;
    bool fraction = false;
    bool exact = true;  // the whole total holds without overflow
    int scale = 0;
    __int128 productWhole = 0;
    long double product = 0;
    bool inProduct = false;
    const auto addProduct = [&] {
        if (inProduct) {
            exact = exact && !__builtin_add_overflow(whole, productWhole, &whole);
            decimal += product;
        }
    };
    for (const TranslatedStatement::CheckedValue::Term& term : terms) {
        QString text = term.written;
        if (term.literal >= 0) {
            const LiftedLiteral& literal = plan.shape.literals[size_t(term.literal)];
            text = plan.text.mid(literal.offset, literal.length);
        }
        const int sign = term.subtracted ? -1 : 1;
        bool ok = false;
        long double number = 0;
        __int128 wholeNumber = 0;
        if (const qlonglong n = text.toLongLong(&ok); ok) {
            wholeNumber = sign * __int128(n);
            number = sign * static_cast<long double>(n);
        } else {
            const double read = text.toDouble(&ok);
            if (!ok) {
                return std::nullopt;
            }
            fraction = true;
            if (const qsizetype point = text.indexOf(u'.');
                point >= 0 && !text.contains(u'e', Qt::CaseInsensitive)) {
                scale = std::max(scale, int(text.size() - point - 1));
            }
            number = sign * static_cast<long double>(read);
        }
        if (term.joins == Joins::Adds) {
            addProduct();
            inProduct = true;
            productWhole = wholeNumber;
            product = number;
            continue;
        }
        if (term.joins == Joins::Multiplies) {
            exact = exact && !__builtin_mul_overflow(productWhole, wholeNumber, &productWhole);
            product *= number;
            continue;
        }
        if (number == 0) {
            return std::nullopt;  // the database refuses a division by zero in its own way
        }
        // Checked as the server works it out (its numbers sent as numeric, never cut to a whole
        // number), so that a quotient either database would refuse is refused on both.
        fraction = true;
        product /= number;
    }
    addProduct();
    if (!fraction && exact && whole >= std::numeric_limits<qint64>::min() &&
        whole <= std::numeric_limits<qint64>::max()) {
        return QString::number(qlonglong(whole));
    }
    return QString::number(double(decimal), 'f', scale);
}

}  // namespace

void requireValuesFit(const TranslatedStatement& statement, const Parameters& parameters, int firstParameter,
                      const StatementPlan& plan, FittingLiterals* literals) {
    const bool literalsFit = literals != nullptr && literals->known(plan, statement);
    bool anyLiteral = false;
    Value made;
    for (const TranslatedStatement::CheckedValue& checked : statement.checkedValues) {
        const Value* value = nullptr;
        switch (checked.source) {
            case TranslatedStatement::CheckedValue::Source::Parameter:
                if (firstParameter + checked.index >= parameters.size()) {
                    continue;  // the binding reports the missing parameter
                }
                value = &parameters[firstParameter + checked.index];
                break;
            case TranslatedStatement::CheckedValue::Source::Literal: {
                anyLiteral = true;
                if (literalsFit) {
                    continue;
                }
                const LiftedLiteral& literal = plan.shape.literals[size_t(checked.index)];
                const QStringView token = QStringView(plan.text).sliced(literal.offset, literal.length);
                if (literalSurelyFits(token, literal, checked.negated, checked.type)) {
                    continue;
                }
                if (literal.kind == LiftedLiteral::Kind::Number) {
                    made = token.toString();
                } else {
                    QString text = token.sliced(1, token.size() - 2).toString();
                    text.replace(QStringLiteral("''"), QStringLiteral("'"));
                    made = text;
                }
                value = &made;
                break;
            }
            case TranslatedStatement::CheckedValue::Source::Written:
                made = checked.written;
                value = &made;
                break;
            case TranslatedStatement::CheckedValue::Source::Sum: {
                anyLiteral = true;
                if (literalsFit) {
                    continue;
                }
                const std::optional<QString> total = sumOf(checked.terms, plan);
                if (!total) {
                    continue;  // the database says what it makes of it
                }
                made = *total;
                value = &made;
                break;
            }
        }
        if (checked.negated) {
            made = negatedValue(*value);
            value = &made;
        }
        if (const QString message = unfitValueMessage(*value, checked.column, checked.type);
            !message.isEmpty()) {
            throw DbError(message, plan.text);
        }
    }
    if (literals != nullptr && anyLiteral && !literalsFit) {
        literals->remember(plan, statement);
    }
}

}  // namespace gv::db
