/*
 * Writes texts, numbers and names as pieces of SQL, and reads written literals back into values to
 * bind. On the way out, a stored value passes the checked sqlNumber, which refuses what is not
 * numeric, and names get the quoting of the dialect they are written for. On the way back,
 * literalValue tells Null, text and number apart and leaves the choice of number type to
 * numberValue.
 */
#include "platform/db/sql_literal.h"

#include "platform/db/db_error.h"
#include "platform/values/vb.h"

#include <algorithm>

namespace gv::db {

QString sqlText(QStringView text) {
    QString quoted;
    quoted.reserve(text.size());
    for (const QChar c : text) {
        quoted += c;
        if (c == u'\'') {
            quoted += c;
        }
    }
    return quoted;
}

QString sqlLiteral(QStringView text) {
    return u'\'' + sqlText(text) + u'\'';
}

QString sqlNumber(double number) {
    return vb::cstr(Value(number));
}

QString sqlNumber(const Value& value, QStringView what) {
    // Checked before any text is made, so that what is returned below is written from a parsed
    // number and not copied from the stored text.
    if (!vb::isNumeric(value)) {
        throw DbError(QStringLiteral("%1 の値「%2」は数値ではないため、検索に使えません。")
                          .arg(what, vb::isNull(value) ? QStringLiteral("Null") : vb::cstr(value)));
    }
    // Whole numbers as they are: a number of 64 bits keeps every digit.
    if (const int type = typeIdOf(value); type == QMetaType::LongLong || type == QMetaType::Int) {
        return QString::number(value.toLongLong());
    }
    // A whole number held as text skips the double as well, which would turn 9007199254740993 into
    // 9007199254740992.
    if (typeIdOf(value) == QMetaType::QString) {
        if (const std::optional<std::int64_t> whole = vb::plainWholeNumber(value.toString().trimmed())) {
            return QString::number(*whole);
        }
    }
    return sqlNumber(vb::cdbl(value));
}

Value numberValue(QStringView number) {
    // A minus is an operator of its own in the written statement: the number after it is read
    // as it would be alone, then negated.
    const bool negative = number.startsWith(u'-');
    const QStringView magnitude = negative ? number.sliced(1) : number;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (!magnitude.isEmpty() && std::all_of(magnitude.begin(), magnitude.end(), isDigit)) {
        bool ok = false;
        // Fails beyond 64 bits, and the number then becomes a double. The sign is already off, so
        // -9223372036854775808 takes that way too: its magnitude is one too large.
        const qlonglong whole = magnitude.toLongLong(&ok);
        if (ok) {
            return QVariant(negative ? -whole : whole);
        }
    }
    const qsizetype point = magnitude.indexOf(u'.');
    // Counts the digits after the point: 12.3456 has 7 - 2 - 1 = 4 and may be a Currency, 0.12345
    // has five and becomes a double. The character test keeps out exponents.
    if (point >= 0 && magnitude.size() - point - 1 <= 4 &&
        std::all_of(magnitude.begin(), magnitude.end(), [&](QChar c) { return isDigit(c) || c == u'.'; })) {
        // A whole number written with a point is a double, as the written one is.
        if (const std::optional<Currency> amount = Currency::parse(number);
            amount && amount->raw() % Currency::kScale != 0) {
            return value(*amount);
        }
    }
    // Text that is no number would silently give 0 here, so callers must pass a number;
    // literalValue tests that first.
    const double real = magnitude.toDouble();
    return QVariant(negative ? -real : real);
}

std::optional<Value> literalValue(QStringView literal) {
    if (literal.compare(u"NULL", Qt::CaseInsensitive) == 0) {
        return null();
    }
    // The size test keeps a lone apostrophe from counting as both the opening and the closing one.
    if (literal.size() >= 2 && literal.startsWith(u'\'') && literal.endsWith(u'\'')) {
        QString text = literal.sliced(1, literal.size() - 2).toString();
        text.replace(QStringLiteral("''"), QStringLiteral("'"));
        return QVariant(text);
    }
    const QStringView magnitude = literal.startsWith(u'-') ? literal.sliced(1) : literal;
    if (magnitude.isEmpty() || !(magnitude.front().isDigit() || magnitude.front() == u'.')) {
        return std::nullopt;
    }
    bool ok = false;
    static_cast<void>(magnitude.toDouble(&ok));
    return ok ? std::optional<Value>(numberValue(literal)) : std::nullopt;
}

}  // namespace gv::db

namespace gv::db::sql {

QString bracketName(QStringView name) {
    // Written once into room of its final size: statements name hundreds of columns.
    const qsizetype closing = name.count(u']');
    // The buffer starts uninitialized, so the size must match exactly what is written below: a]b
    // needs 3 + 1 + 2 = 6 characters for [a]]b].
    QString quoted(name.size() + closing + 2, Qt::Uninitialized);
    QChar* out = quoted.data();
    *out++ = u'[';
    if (closing == 0) {
        std::copy(name.begin(), name.end(), out);
        out += name.size();
    } else {
        for (const QChar c : name) {
            *out++ = c;
            if (c == u']') {
                *out++ = c;
            }
        }
    }
    *out = u']';
    return quoted;
}

QString sqliteName(QStringView name) {
    // A backtick needs no doubling between brackets, only in the other form: a]b becomes `a]b`.
    if (!name.contains(u']')) {
        return u'[' + name.toString() + u']';
    }
    QString quoted = name.toString();
    quoted.replace(QStringLiteral("`"), QStringLiteral("``"));
    return u'`' + quoted + u'`';
}

}  // namespace gv::db::sql
