#include "platform/db/sql_literal.h"

#include "platform/values/vb.h"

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

}  // namespace gv::db

namespace gv::db::sql {

QString bracketName(QStringView name) {
    QString quoted = name.toString();
    quoted.replace(QStringLiteral("]"), QStringLiteral("]]"));
    return u'[' + quoted + u']';
}

QString sqliteName(QStringView name) {
    if (!name.contains(u']')) {
        return u'[' + name.toString() + u']';
    }
    QString quoted = name.toString();
    quoted.replace(QStringLiteral("`"), QStringLiteral("``"));
    return u'`' + quoted + u'`';
}

}  // namespace gv::db::sql
