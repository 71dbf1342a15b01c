/*
 * Builds the readable form of a bound statement in one pass over its characters, copying quoted
 * and bracketed stretches untouched and putting the next value in place of each free question
 * mark.
 */
#include "platform/db/testing/written_statement.h"

#include "platform/db/sql_literal.h"
#include "platform/values/currency.h"

namespace gv::db::testing {

namespace {

QString written(const Value& value) {
    if (value.isNull()) {
        return QStringLiteral("NULL");
    }
    if (value.metaType() == QMetaType::fromType<QString>()) {
        return sqlLiteral(value.toString());
    }
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        return value.value<Currency>().toString();
    }
    if (value.metaType() == QMetaType::fromType<double>()) {
        return sqlNumber(value.toDouble());
    }
    return value.toString();
}

}  // namespace

QString writtenStatement(const QString& text, const Parameters& parameters) {
    QString out;
    qsizetype next = 0;
    QChar closing;  // the quote or bracket being read through, if any
    for (const QChar c : text) {
        // A doubled apostrophe closes the quote and opens it again at the next character, so a ?
        // in 'it''s ?' still counts as quoted.
        if (!closing.isNull()) {
            if (c == closing) {
                closing = QChar();
            }
            out += c;
        } else if (c == u'\'' || c == u'"') {
            closing = c;
            out += c;
        } else if (c == u'[') {
            closing = u']';
            out += c;
        } else if (c == u'?' && next < parameters.size()) {
            // Values are taken in order; once they run out, a further ? is copied as it stands.
            out += written(parameters.at(next++));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace gv::db::testing
