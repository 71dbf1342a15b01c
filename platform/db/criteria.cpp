/*
 * Turns a search text into a list of clauses once, in the constructor, and then tests rows against
 * them. The matches method asks its caller for the value of a clause's column and stops at the
 * first clause that fails; a text without tokens gives no clauses and matches every row. With
 * numberEquality and numberKey a caller can find candidate rows by number first, so their idea of
 * equality has to stay the one matches uses.
 */
#include "criteria.h"

#include "comparison.h"
#include "date_text.h"
#include "db_error.h"
#include "sql_lexer.h"

#include "platform/values/vb.h"

namespace gv::db {

namespace {

// Boolean counts as a number here, but Date does not: dates have their own comparison in matches.
bool isNumberValue(const Value& v) {
    const auto kind = vb::kindOf(v);
    return kind == vb::Kind::Integer || kind == vb::Kind::Long || kind == vb::Kind::Single ||
           kind == vb::Kind::Double || kind == vb::Kind::Currency || kind == vb::Kind::Boolean;
}

// A value compared with a number: a number, or a text that reads as one.
std::optional<double> numberOf(const Value& v) {
    if (isNumberValue(v)) {
        return vb::cdbl(v);
    }
    if (vb::kindOf(v) == vb::Kind::String) {
        return comparison::numberFromText(v.toString());
    }
    return std::nullopt;
}

// A value compared with a date: a date, or a text that reads as one.
std::optional<double> dateOf(const Value& v) {
    if (vb::kindOf(v) == vb::Kind::Date) {
        return v.value<OaDate>().serial;
    }
    if (vb::kindOf(v) == vb::Kind::String) {
        if (const auto parts = parseDateText(v.toString())) {
            return OaDate::fromParts(QDate(parts->year, parts->month, parts->day),
                                     QTime(parts->hour, parts->minute, parts->second))
                .serial;
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads clause by clause with i at the column name. In "[a] = -5 AND b <> NULL" the minus moves v
// from 2 to 3, i goes to the AND at 4, and the next clause starts at 5.
Criteria::Criteria(QStringView text, comparison::LikeSyntax likeSyntax)
    : text_(text.toString()), likeSyntax_(likeSyntax) {
    QList<sql::Token> tokens;
    for (const sql::Token& token : sql::tokenize(text)) {
        if (token.kind != sql::TokenKind::Space) {
            tokens.append(token);
        }
    }
    // Always throws, so the code after a call to it may rely on the condition just checked.
    auto fail = [&] { throw DbError(QStringLiteral("Cannot read the search criteria"), text_); };
    qsizetype i = 0;
    while (i < tokens.size()) {
        // A clause needs at least a column, an operator and a literal; this check also keeps the
        // reads at i + 1 and i + 2 inside the list.
        if (i + 2 >= tokens.size() || !tokens[i].isName()) {
            fail();
        }
        Clause clause;
        clause.column = sql::unquotedName(tokens[i]);
        const sql::Token& op = tokens[i + 1];
        if (op.isOperator(QLatin1String("="))) {
            clause.op = Op::Equal;
        } else if (op.isOperator(QLatin1String("<>")) || op.isOperator(QLatin1String("!="))) {
            clause.op = Op::NotEqual;
        } else if (op.isOperator(QLatin1String("<"))) {
            clause.op = Op::Less;
        } else if (op.isOperator(QLatin1String(">"))) {
            clause.op = Op::Greater;
        } else if (op.isOperator(QLatin1String("<="))) {
            clause.op = Op::LessOrEqual;
        } else if (op.isOperator(QLatin1String(">="))) {
            clause.op = Op::GreaterOrEqual;
        } else if (op.isWord(QLatin1String("LIKE"))) {
            clause.op = Op::Like;
        } else {
            fail();
        }
        qsizetype v = i + 2;
        bool negative = false;
        // The sign is a token of its own. Only a number may follow it: the String and NULL
        // branches below refuse a negative.
        if (tokens[v].isOperator(QLatin1String("-")) && v + 1 < tokens.size()) {
            negative = true;
            ++v;
        }
        const sql::Token& literal = tokens[v];
        if (literal.kind == sql::TokenKind::Number) {
            bool ok = false;
            const double number = literal.text.toDouble(&ok);
            if (!ok) {
                fail();
            }
            clause.literal = QVariant::fromValue(negative ? -number : number);
        } else if (literal.kind == sql::TokenKind::String && !negative) {
            clause.literal = QVariant::fromValue(sql::stringValue(literal));
        } else if (literal.isWord(QLatin1String("NULL")) && !negative &&
                   (clause.op == Op::Equal || clause.op == Op::NotEqual)) {
            clause.literal = null();
        } else {
            fail();
        }
        clauses_.append(clause);
        i = v + 1;
        if (i < tokens.size()) {
            if (!tokens[i].isWord(QLatin1String("AND"))) {
                fail();
            }
            ++i;
        }
    }
}

// Clauses are joined by AND, so one equality is enough to narrow the rows: "name = 'x' AND id = 7"
// gives id and 7. The rows found must still pass matches for the other clauses.
std::optional<Criteria::NumberEquality> Criteria::numberEquality() const {
    for (const Clause& clause : clauses_) {
        if (clause.op == Op::Equal && isNumberValue(clause.literal)) {
            return NumberEquality{clause.column, vb::cdbl(clause.literal)};
        }
    }
    return std::nullopt;
}

// Has to agree with matches: a date field never equals a number there, so it has no key here,
// although a date is stored as a serial number.
std::optional<double> Criteria::numberKey(const Value& field) {
    if (vb::isNull(field) || vb::kindOf(field) == vb::Kind::Date) {
        return std::nullopt;
    }
    const auto number = numberOf(field);
    if (number && *number == 0) {
        return 0.0;  // -0 equals 0
    }
    return number;
}

bool Criteria::matches(const std::function<Value(const QString& column)>& valueOf) const {
    for (const Clause& clause : clauses_) {
        const Value field = valueOf(clause.column);
        if (vb::isNull(clause.literal)) {
            // Unlike SQL, = NULL and <> NULL test for Null: a Null field passes the first and
            // fails the second.
            if (vb::isNull(field) != (clause.op == Op::Equal)) {
                return false;
            }
            continue;
        }
        // A Null field fails every clause with a literal other than NULL, <> included.
        if (vb::isNull(field)) {
            return false;
        }
        // LIKE works on the text of both sides, so it is settled before the kinds of the values
        // choose a comparison.
        if (clause.op == Op::Like) {
            if (!comparison::likeMatches(vb::cstr(field), vb::cstr(clause.literal), likeSyntax_)) {
                return false;
            }
            continue;
        }
        int order;
        // The field's kind decides first: a date field against a number literal ends here without
        // a match, since dateOf reads no number.
        if (vb::kindOf(field) == vb::Kind::Date) {
            // As in SQL: a date text meets a date as the date it reads as.
            const auto a = dateOf(field), b = dateOf(clause.literal);
            if (!a || !b) {
                return false;
            }
            order = *a < *b ? -1 : (*a > *b ? 1 : 0);
        } else if (isNumberValue(clause.literal) || isNumberValue(field)) {
            // As in SQL: a text meets a number as the number it reads as, and one that
            // reads as none meets nothing.
            const auto a = numberOf(field), b = numberOf(clause.literal);
            // No match whatever the operator: a text that reads as no number fails <> 5 as well as
            // = 5.
            if (!a || !b) {
                return false;
            }
            order = *a < *b ? -1 : (*a > *b ? 1 : 0);
        } else {
            // Only the sign of the result counts below, as with the -1, 0 and 1 of the other
            // branches.
            order = comparison::compareTexts(vb::cstr(field), vb::cstr(clause.literal));
        }
        bool ok = false;
        switch (clause.op) {
            case Op::Equal:
                ok = order == 0;
                break;
            case Op::NotEqual:
                ok = order != 0;
                break;
            case Op::Less:
                ok = order < 0;
                break;
            case Op::Greater:
                ok = order > 0;
                break;
            case Op::LessOrEqual:
                ok = order <= 0;
                break;
            case Op::GreaterOrEqual:
                ok = order >= 0;
                break;
            // Settled before the switch; listed so that the switch names every operator.
            case Op::Like:
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace gv::db
