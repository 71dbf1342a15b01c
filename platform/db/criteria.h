#pragma once

#include "comparison.h"

#include "platform/values/value.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace gv::db {

// A search criteria text as the recordset search and filter take it:
// "[column] op literal" joined by AND, op one of = <> < > <= >= LIKE, the literal a
// number, a quoted text or NULL (with = / <>). Values compare as in SQL (comparison.h);
// LIKE patterns are read in the given language: the suite's recordsets take * or % for any
// run of characters, the local files' recordsets Jet's patterns.
class Criteria {
  public:
    // Throws DbError for a text it cannot read.
    Criteria(QStringView text, comparison::LikeSyntax likeSyntax);

    bool isEmpty() const { return clauses_.isEmpty(); }
    // The first clause "[column] = number", if any: only rows whose column equals that number
    // can match, which an index of the column answers without looking at every row.
    struct NumberEquality {
        QString column;
        double value;
    };
    std::optional<NumberEquality> numberEquality() const;
    // The number a field equals under "= number" (a number, or a text that reads as one); none
    // for Null, dates and other texts, which equal no number.
    static std::optional<double> numberKey(const Value& field);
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
    comparison::LikeSyntax likeSyntax_;
};

}  // namespace gv::db
