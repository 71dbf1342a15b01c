#include "column_fit.h"

#include "db_error.h"
#include "statement_cache.h"
#include "tsql_translator.h"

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

QString textMessage(const QString& column, int size, qsizetype length) {
    return QStringLiteral("[%1] に入る文字は %2 文字までです（%3 文字の値は保存できません）")
        .arg(column)
        .arg(size)
        .arg(length);
}

QString numberMessage(const QString& column, const QString& low, const QString& high, const QString& value) {
    return QStringLiteral("[%1] に入る数は %2 から %3 までです（%4 は保存できません）")
        .arg(column, low, high, value);
}

std::optional<double> numberOf(const Value& value) {
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Currency>()) {
        return value.value<Currency>().toDouble();
    }
    if (type == QMetaType::fromType<QString>()) {
        const QString text = value.toString();
        // Most statements' numbers are plain digits: read without the general parse, which
        // costs more than the rest of the check.
        if (!text.isEmpty() && text.size() <= 15) {
            qint64 whole = 0;
            qsizetype i = text.front() == u'-' ? 1 : 0;
            for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
                whole = whole * 10 + (text[i].unicode() - u'0');
            }
            if (i == text.size() && (text.front() != u'-' || text.size() > 1)) {
                return double(text.front() == u'-' ? -whole : whole);
            }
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

QString numberText(double number) {
    return std::abs(number) < 1e18 && number == std::trunc(number) ? QString::number(qint64(number))
                                                                   : QString::number(number, 'g', 17);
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
    return isSizedText(type) || wholeNumberRange(type.type) || type.type == AdoType::Currency;
}

QString unfitValueMessage(const Value& value, const QString& column, const ColumnType& type) {
    if (isSizedText(type)) {
        const QMetaType kind = value.metaType();
        if (kind != QMetaType::fromType<QString>()) {
            return {};
        }
        const QString text = value.toString();
        if (text.size() <= type.definedSize) {
            return {};
        }
        for (qsizetype i = type.definedSize; i < text.size(); ++i) {
            if (text[i] != u' ') {
                return textMessage(column, type.definedSize, text.size());
            }
        }
        return {};
    }
    if (const auto range = wholeNumberRange(type.type)) {
        const std::optional<double> number = numberOf(value);
        // A fraction is rounded to the whole number stored.
        if (number &&
            (std::round(*number) < double(range->first) || std::round(*number) > double(range->second))) {
            return numberMessage(column, QString::number(range->first), QString::number(range->second),
                                 numberText(*number));
        }
        return {};
    }
    if (type.type == AdoType::Currency) {
        const std::optional<double> number = numberOf(value);
        if (number && std::abs(*number) > kMoneyLimit) {
            return numberMessage(column, QStringLiteral("-922337203685477.5808"),
                                 QStringLiteral("922337203685477.5807"), numberText(*number));
        }
    }
    return {};
}

void requireValuesFit(const TranslatedStatement& statement, const Parameters& parameters, int firstParameter,
                      const StatementPlan& plan) {
    for (const TranslatedStatement::CheckedValue& checked : statement.checkedValues) {
        Value value;
        switch (checked.source) {
            case TranslatedStatement::CheckedValue::Source::Parameter:
                if (firstParameter + checked.index >= parameters.size()) {
                    continue;  // the binding reports the missing parameter
                }
                value = parameters[firstParameter + checked.index];
                break;
            case TranslatedStatement::CheckedValue::Source::Literal: {
                const LiftedLiteral& literal = plan.shape.literals[size_t(checked.index)];
                const QStringView token = QStringView(plan.text).sliced(literal.offset, literal.length);
                if (literal.kind == LiftedLiteral::Kind::Number) {
                    value = token.toString();
                } else {
                    QString text = token.sliced(1, token.size() - 2).toString();
                    text.replace(QStringLiteral("''"), QStringLiteral("'"));
                    value = text;
                }
                break;
            }
            case TranslatedStatement::CheckedValue::Source::Written:
                value = checked.written;
                break;
        }
        if (const QString message = unfitValueMessage(value, checked.column, checked.type);
            !message.isEmpty()) {
            throw DbError(message, plan.text);
        }
    }
}

}  // namespace gv::db
