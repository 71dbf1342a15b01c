// The word classes of the suite's SQL and the types of expressions: which column a name
// means, what an expression yields.
#include "tsql_translator_internal.h"

namespace gv::db::translator {

namespace {

// Every entry is upper case, so a caller must upper-case the word before it looks it up. NULL is
// not in the set; parsePrimary and typeOfPrimary test for it by name.
const QSet<QString>& reservedWords() {
    static const QSet<QString> words = {
        QStringLiteral("SELECT"),    QStringLiteral("FROM"),     QStringLiteral("WHERE"),
        QStringLiteral("AND"),       QStringLiteral("OR"),       QStringLiteral("NOT"),
        QStringLiteral("ON"),        QStringLiteral("AS"),       QStringLiteral("WHEN"),
        QStringLiteral("THEN"),      QStringLiteral("ELSE"),     QStringLiteral("END"),
        QStringLiteral("CASE"),      QStringLiteral("IS"),       QStringLiteral("IN"),
        QStringLiteral("LIKE"),      QStringLiteral("BETWEEN"),  QStringLiteral("ORDER"),
        QStringLiteral("BY"),        QStringLiteral("GROUP"),    QStringLiteral("HAVING"),
        QStringLiteral("UNION"),     QStringLiteral("ALL"),      QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("SET"),      QStringLiteral("VALUES"),
        QStringLiteral("INTO"),      QStringLiteral("JOIN"),     QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),     QStringLiteral("INNER"),    QStringLiteral("OUTER"),
        QStringLiteral("CROSS"),     QStringLiteral("FULL"),     QStringLiteral("ASC"),
        QStringLiteral("DESC"),      QStringLiteral("DISTINCT"), QStringLiteral("TOP"),
        QStringLiteral("LIMIT"),     QStringLiteral("EXISTS"),   QStringLiteral("ESCAPE"),
        QStringLiteral("COLLATE"),   QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),    QStringLiteral("CREATE"),   QStringLiteral("DROP"),
        QStringLiteral("ALTER"),     QStringLiteral("WITH"),     QStringLiteral("OVER"),
        QStringLiteral("PARTITION"), QStringLiteral("APPLY"),    QStringLiteral("LATERAL"),
    };
    return words;
}

}  // namespace

// Only a bare word can be reserved. A quoted name has another token kind, so a column quoted as
// [ORDER] still passes as a name.
bool isReservedWord(const Node& node) {
    return node.isToken(TokenKind::Word) && reservedWords().contains(node.token.text.toUpper());
}

// Only the comparison symbols count here. LIKE, IN, IS and BETWEEN are words, not operator tokens,
// and give false.
bool isComparison(const Node& node) {
    if (node.kind != Node::Kind::Token || node.token.kind != TokenKind::Operator) {
        return false;
    }
    static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                      QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                      QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>")};
    return ops.contains(node.token.text);
}

bool isJoinWord(const Node& node) {
    return node.isWord(QLatin1String("JOIN")) || node.isWord(QLatin1String("INNER")) ||
           node.isWord(QLatin1String("LEFT")) || node.isWord(QLatin1String("RIGHT")) ||
           node.isWord(QLatin1String("FULL")) || node.isWord(QLatin1String("CROSS")) ||
           node.isWord(QLatin1String("OUTER"));
}

// Index i must lie inside seq, as it is read before any bounds test.
bool startsJoin(const Nodes& seq, size_t i) {
    if (!isJoinWord(seq[i])) {
        return false;
    }
    // A group right after the word means a call such as LEFT(name, 3) and not a join. In LEFT JOIN
    // (SELECT ...) the node after LEFT is the word JOIN, so that still counts as one.
    return !(i + 1 < seq.size() && seq[i + 1].isGroup());
}

// The lookup is exact, so the name must already be upper case. A name in neither set gives
// Unknown, which callers treat as no statement about the type rather than as an error.
ValueKind functionKind(const QString& upperName) {
    static const QSet<QString> text = {
        QStringLiteral("CHAR"),   QStringLiteral("NCHAR"),      QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),  QStringLiteral("LTRIM"),      QStringLiteral("RTRIM"),
        QStringLiteral("TRIM"),   QStringLiteral("SUBSTRING"),  QStringLiteral("SUBSTR"),
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),      QStringLiteral("REPLACE"),
        QStringLiteral("STR"),    QStringLiteral("SPACE"),      QStringLiteral("REPLICATE"),
        QStringLiteral("PRINTF"), QStringLiteral("GV_FIXCHAR"), QStringLiteral("CHR"),
    };
    static const QSet<QString> number = {
        QStringLiteral("COUNT"),   QStringLiteral("LEN"),        QStringLiteral("LENGTH"),
        QStringLiteral("MONTH"),   QStringLiteral("YEAR"),       QStringLiteral("DAY"),
        QStringLiteral("ABS"),     QStringLiteral("ROUND"),      QStringLiteral("FLOOR"),
        QStringLiteral("CEILING"), QStringLiteral("ROW_NUMBER"), QStringLiteral("CHARINDEX"),
        QStringLiteral("INSTR"),
    };
    if (text.contains(upperName)) {
        return ValueKind::Text;
    }
    if (number.contains(upperName)) {
        return ValueKind::Number;
    }
    return ValueKind::Unknown;
}

// For these functions the result follows the argument: MAX of a date column is a date, and
// ISNULL(name, '') has the type of name. typeOfPrimary therefore types the first argument instead
// of asking functionKind.
bool takesTypeOfFirstArgument(const QString& upperName) {
    static const QSet<QString> names = {QStringLiteral("MIN"),      QStringLiteral("MAX"),
                                        QStringLiteral("SUM"),      QStringLiteral("AVG"),
                                        QStringLiteral("ISNULL"),   QStringLiteral("IFNULL"),
                                        QStringLiteral("COALESCE"), QStringLiteral("NULLIF")};
    return names.contains(upperName);
}

// Gives half-open index ranges into seq, not copies. Commas inside parentheses are children of a
// group node and do not split: for "a, f(b, c)" the nodes are a, the comma, f and the group, which
// gives (0, 1) and (2, 4).
std::vector<std::pair<size_t, size_t>> splitAtCommas(const Nodes& seq, size_t begin, size_t end) {
    std::vector<std::pair<size_t, size_t>> items;
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        if (seq[i].isOperator(QLatin1String(","))) {
            items.emplace_back(start, i);
            start = i + 1;
        }
    }
    // A trailing comma adds no item and an empty input gives an empty list, but two commas in a
    // row do give an empty range, such as (2, 2) in "a,,b".
    if (start < end) {
        items.emplace_back(start, end);
    }
    return items;
}

// Looks at one level only: a word inside parentheses belongs to the children of a group and is not
// found. The end is cut to the size of seq, so a caller may pass a larger one.
size_t findWord(const Nodes& seq, QLatin1String word, size_t from, size_t end) {
    end = std::min(end, seq.size());
    for (size_t i = from; i < end; ++i) {
        if (seq[i].isWord(word)) {
            return i;
        }
    }
    return npos;
}

ColumnType hintFor(const ExprType& type) {
    if (type.column.isKnown()) {
        return type.column;
    }
    switch (type.kind) {
        case ValueKind::Text:
            return ColumnType{AdoType::VarWChar, 4000, 0};
        case ValueKind::Date:
            return ColumnType{AdoType::DBTimeStamp, 16, 0};
        default:
            return {};
    }
}

size_t StatementTranslator::columnRefStartingAt(const Nodes& seq, size_t i) const {
    if (i >= seq.size() || !seq[i].isName() || isReservedWord(seq[i])) {
        return npos;
    }
    size_t j = i + 1;
    while (j + 1 < seq.size() && seq[j].isOperator(QLatin1String(".")) && seq[j + 1].isName()) {
        j += 2;
    }
    // A dot left over here has no name after it, as in T.*, and that stands for no single column
    // either.
    if (j < seq.size() && (seq[j].isGroup() || seq[j].isOperator(QLatin1String(".")))) {
        return npos;  // a function call, not a column
    }
    return j;
}

// The mirror of columnRefStartingAt: given the last name it walks back over the dots and returns
// the index of the first part. For dbo.T.c with last at 4 it gives 0. It looks only backwards, so
// what follows last is for the caller to judge.
size_t StatementTranslator::columnRefEndingAt(const Nodes& seq, size_t last) const {
    if (last >= seq.size() || !seq[last].isName() || isReservedWord(seq[last])) {
        return npos;
    }
    size_t b = last;
    while (b >= 2 && seq[b - 1].isOperator(QLatin1String(".")) && seq[b - 2].isName()) {
        b -= 2;
    }
    // A dot that has no name before it means the reference is cut off at its front, so no start
    // can be given.
    if (b >= 1 && seq[b - 1].isOperator(QLatin1String("."))) {
        return npos;
    }
    return b;
}

// The range must be a whole reference that ends on a name, as parsePrimary delimits it. Only the
// last two parts are used: in dbo.T.c, five nodes, the column is at end - 1 and the qualifier T at
// end - 3, while dbo is ignored.
ExprType StatementTranslator::typeOfColumnRef(const Nodes& seq, size_t begin, size_t end,
                                              const Scope& scope) const {
    const QString column = unquotedName(seq[end - 1].token);
    const QString qualifier = end - begin >= 3 ? unquotedName(seq[end - 3].token) : QString();
    if (const auto type = resolveColumn(&scope, qualifier, column)) {
        return ExprType::ofColumn(*type);
    }
    return {};
}

// The node after AS must exist; typeOfPrimary checks that before it calls.
ColumnType StatementTranslator::castTarget(const Nodes& args, size_t asIndex) const {
    QString declared = args[asIndex + 1].token.text;
    const bool hasSize = asIndex + 2 < args.size() && args[asIndex + 2].isGroup();
    // The size stands in a group node of its own after the type word, so it is rendered back to
    // SQL and joined on, to hand over one declaration such as varchar(20).
    if (hasSize) {
        declared += u'(' + renderSql(args[asIndex + 2].children) + u')';
    }
    ColumnType type = columnTypeFromDeclaration(declared);
    if (!type.isKnown()) {
        fail(QStringLiteral("CAST AS %1").arg(declared));
    }
    if (isTextType(type.type) && !hasSize) {
        type.definedSize = 30;  // the server's length of CAST AS char/varchar without one
    }
    return type;
}

// Searches from the innermost scope outwards, so a subquery sees its own sources before those of
// the statement around it. Within a scope the sources are tried in order and the first that has
// the column decides, which matters for a name without a qualifier.
std::optional<ColumnType> StatementTranslator::resolveColumn(const Scope* scope, const QString& qualifier,
                                                             const QString& column) const {
    auto columnOf = [&](const Source& source) -> std::optional<ColumnType> {
        if (source.derived) {
            for (const OutputColumn& output : source.columns) {
                if (sameName(output.name, column)) {
                    // A derived source that has the column but no type for it returns an unknown
                    // ColumnType and not nullopt. That ends the search, so a column of the same
                    // name further out cannot lend its type to this one.
                    return output.type.column.isKnown()     ? output.type.column
                           : hintFor(output.type).isKnown() ? std::optional(hintFor(output.type))
                                                            : std::optional(ColumnType{});
                }
            }
        } else if (source.table != nullptr) {
            if (const CatalogueColumn* found = source.table->column(column)) {
                return found->type;
            }
        }
        return std::nullopt;
    };
    for (const Scope* s = scope; s != nullptr; s = s->parent) {
        for (const Source& source : s->sources) {
            if (!qualifier.isEmpty()) {
                // For FROM Orders o both o.c and Orders.c match, since a real table answers to its
                // own name beside its alias. A derived source is not matched by a table name once
                // it has an alias.
                const bool named =
                    sameName(source.alias.isEmpty() ? source.tableName : source.alias, qualifier) ||
                    (!source.derived && sameName(source.tableName, qualifier));
                if (!named) {
                    continue;
                }
            }
            if (auto type = columnOf(source)) {
                return type;
            }
        }
    }
    // No source in scope gave the column, so the qualifier is tried as the name of a catalogue
    // table. If that fails too, the last resort looks for the column name alone and leaves the
    // qualifier out of account.
    if (!qualifier.isEmpty()) {
        if (const CatalogueTable* table = catalogue_.table(qualifier)) {
            if (const CatalogueColumn* found = table->column(column)) {
                return found->type;
            }
        }
    }
    return catalogue_.typeOfColumnAnywhere(column);
}

// Returns the index after one operand starting at i, or npos if none starts there. It only
// measures; typeOfPrimary gives the type of the same range, so a new form of operand has to be
// added to both.
size_t StatementTranslator::parsePrimary(const Nodes& seq, size_t i, size_t end) const {
    if (i >= end) {
        return npos;
    }
    const Node& node = seq[i];
    // A parenthesised group or a CASE is a single node, however much it holds.
    if (node.kind != Node::Kind::Token) {
        return i + 1;
    }
    switch (node.token.kind) {
        case TokenKind::String:
        case TokenKind::Number:
        case TokenKind::Parameter:
            return i + 1;
        case TokenKind::Word:
        case TokenKind::QuotedName:
            break;
        default:
            return npos;
    }
    // A node that already carries a type stands for a whole operand, whatever its word. NULL is
    // taken here too, before the name rules below.
    if (node.type.kind != ValueKind::Unknown || node.isWord(QLatin1String("NULL"))) {
        return i + 1;
    }
    const bool call = i + 1 < end && seq[i + 1].isGroup() && node.token.kind == TokenKind::Word;
    // LEFT and RIGHT are reserved as join words but are operands when a group follows, as in
    // LEFT(code, 2). Any other reserved word ends the expression.
    if (isReservedWord(node) &&
        !(call && (node.isWord(QLatin1String("LEFT")) || node.isWord(QLatin1String("RIGHT"))))) {
        return npos;
    }
    // A call is two nodes, the name and its group of arguments.
    if (call) {
        return i + 2;
    }
    size_t j = i + 1;
    while (j + 1 < end && seq[j].isOperator(QLatin1String(".")) && seq[j + 1].isName()) {
        j += 2;
    }
    return j;
}

// Measures a chain of operands joined by *, / and %, each with any number of signs before it. Plus
// and minus between operands are left to typeOfRange, which gives the products their higher
// precedence.
size_t StatementTranslator::parseTerm(const Nodes& seq, size_t i, size_t end) const {
    auto unaryPrimary = [&](size_t at) {
        while (at < end &&
               (seq[at].isOperator(QLatin1String("-")) || seq[at].isOperator(QLatin1String("+")) ||
                seq[at].isOperator(QLatin1String("~")))) {
            ++at;
        }
        return parsePrimary(seq, at, end);
    };
    size_t p = unaryPrimary(i);
    if (p == npos) {
        return npos;
    }
    while (p < end && (seq[p].isOperator(QLatin1String("*")) || seq[p].isOperator(QLatin1String("/")) ||
                       seq[p].isOperator(QLatin1String("%")))) {
        const size_t next = unaryPrimary(p + 1);
        // With no operand after the operator, the term ends before it. The caller then finds nodes
        // left over and gives no type, instead of typing half an expression.
        if (next == npos) {
            break;
        }
        p = next;
    }
    return p;
}

// Expects a range that parsePrimary has measured, without leading signs. A type already set on the
// node goes before everything the syntax would say.
ExprType StatementTranslator::typeOfPrimary(const Nodes& seq, size_t begin, size_t end,
                                            const Scope& scope) const {
    const Node& node = seq[begin];
    if (node.type.kind != ValueKind::Unknown) {
        return node.type;
    }
    switch (node.kind) {
        case Node::Kind::Group:
            // A subquery is left untyped here, while plain parentheses take the type of what they
            // enclose.
            return node.isSubquery() ? ExprType{}
                                     : typeOfRange(node.children, 0, node.children.size(), scope);
        case Node::Kind::Case:
            return typeOfCase(node.children, scope);
        case Node::Kind::Token:
            break;
    }
    switch (node.token.kind) {
        case TokenKind::String:
            return ExprType::of(ValueKind::Text);
        case TokenKind::Number:
            return ExprType::of(ValueKind::Number);
        case TokenKind::Parameter:
            return {};
        default:
            break;
    }
    // Must come before the column lookup at the end, which would otherwise search the catalogue
    // for a column called NULL.
    if (node.isWord(QLatin1String("NULL"))) {
        return ExprType::of(ValueKind::Null);
    }
    if (begin + 1 < end && seq[begin + 1].isGroup() && node.token.kind == TokenKind::Word) {
        const QString name = node.token.text.toUpper();
        const Nodes& args = seq[begin + 1].children;
        if (name == QLatin1String("CAST")) {
            const size_t as = findWord(args, QLatin1String("AS"));
            if (as != npos && as + 1 < args.size()) {
                return ExprType::ofColumn(castTarget(args, as));
            }
            return {};
        }
        // Only the first item is typed, so ISNULL(price, 'x') has the type of price. A call
        // without arguments gives an unknown type.
        if (takesTypeOfFirstArgument(name)) {
            const auto items = splitAtCommas(args, 0, args.size());
            return items.empty() ? ExprType{} : typeOfRange(args, items[0].first, items[0].second, scope);
        }
        return ExprType::of(functionKind(name));
    }
    return typeOfColumnRef(seq, begin, end, scope);
}

// Only the results after THEN and ELSE count, not the conditions. Text outranks a date and a date
// outranks a number: THEN 0 ELSE 'x' gives Text. Branches that are NULL or unknown have no vote.
// Only the kind is returned, so the size of a column in a branch is not passed on.
ExprType StatementTranslator::typeOfCase(const Nodes& children, const Scope& scope) const {
    bool text = false, date = false, number = false;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i].isWord(QLatin1String("THEN")) && !children[i].isWord(QLatin1String("ELSE"))) {
            continue;
        }
        // The result of a branch runs up to the next WHEN or ELSE. A CASE nested in it is one
        // node, so its own words do not end the branch.
        size_t e = i + 1;
        while (e < children.size() && !children[e].isWord(QLatin1String("WHEN")) &&
               !children[e].isWord(QLatin1String("ELSE"))) {
            ++e;
        }
        const ValueKind kind = typeOfRange(children, i + 1, e, scope).kind;
        text = text || kind == ValueKind::Text;
        date = date || kind == ValueKind::Date;
        number = number || kind == ValueKind::Number;
    }
    if (text) {
        return ExprType::of(ValueKind::Text);
    }
    if (date) {
        return ExprType::of(ValueKind::Date);
    }
    return number ? ExprType::of(ValueKind::Number) : ExprType{};
}

// Types a whole expression in seq from begin up to, but not including, end. An unknown result
// means that no type could be given, and callers must allow for it.
ExprType StatementTranslator::typeOfRange(const Nodes& seq, size_t begin, size_t end,
                                          const Scope& scope) const {
    if (begin >= end) {
        return {};
    }
    // These operators bind more loosely than + and -, so one at this level settles the result
    // without parsing the operands. A condition counts as a number. Operators within parentheses
    // are inside a group and are not seen here.
    for (size_t i = begin; i < end; ++i) {
        if (seq[i].isOperator(QLatin1String("||"))) {
            return ExprType::of(ValueKind::Text);
        }
        if (isComparison(seq[i]) || seq[i].isWord(QLatin1String("AND")) ||
            seq[i].isWord(QLatin1String("OR"))) {
            return ExprType::of(ValueKind::Number);
        }
    }
    size_t t = parseTerm(seq, begin, end);
    if (t == npos) {
        return {};
    }
    // Tells a lone operand from a product or a signed one. For price alone both ends are 1 and the
    // column type is kept; for price * 2 they are 1 and 3, and for -price parsePrimary gives npos,
    // so both are plain numbers.
    const size_t primaryEnd = parsePrimary(seq, begin, end);
    ExprType result = primaryEnd == t ? typeOfPrimary(seq, begin, t, scope) : ExprType::of(ValueKind::Number);
    while (t < end && (seq[t].isOperator(QLatin1String("+")) || seq[t].isOperator(QLatin1String("-")))) {
        const bool plus = seq[t].isOperator(QLatin1String("+"));
        const size_t next = parseTerm(seq, t + 1, end);
        if (next == npos) {
            return {};
        }
        // The range is a single term with no binary + or - at its level, so this call does not
        // enter the loop again.
        const ExprType right = typeOfRange(seq, t + 1, next, scope);
        // In T-SQL + also joins texts, so one text operand makes the sum a text: 'No ' + code is
        // Text, and the kind then carries on through further additions. Minus always gives a
        // number.
        if (plus && (result.kind == ValueKind::Text || right.kind == ValueKind::Text)) {
            result = ExprType::of(ValueKind::Text);
        } else {
            result = ExprType::of(ValueKind::Number);
        }
        t = next;
    }
    // Nodes left over, such as a COLLATE after a name, mean the expression was not understood to
    // its end, so the type found for its front part is not given out.
    return t == end ? result : ExprType{};
}

}  // namespace gv::db::translator
