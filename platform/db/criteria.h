#pragma once

#include "platform/values/value.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace gv::db {

// A search criteria text as the recordset search and filter take it:
// "[column] op literal" joined by AND, op one of = <> < > <= >= LIKE, the literal a
// number, a quoted text or NULL (with = / <>). Texts compare without regard to ASCII case;
// LIKE takes * or % for any run of characters and ? or _ for one.
class Criteria {
  public:
    // Throws DbError for a text it cannot read.
    explicit Criteria(QStringView text);

    bool isEmpty() const { return clauses_.isEmpty(); }
    // `valueOf` gives the value of a column by name; throws DbError for an unknown column.
    bool matches(const std::function<Value(const QString& column)>& valueOf) const;

  private:
    enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like };
    struct Clause {
        QString column;
        Op op;
        Value literal;
    };
    QList<Clause> clauses_;
    QString text_;
};

}  // namespace gv::db
