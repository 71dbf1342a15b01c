// Query levels: compound queries, TOP, SELECT ... INTO, the FROM clause and its scope,
// the result columns and their types.
#include "tsql_translator_internal.h"

namespace gv::db::translator {

// Cuts a query at its own UNION, EXCEPT and INTERSECT words, has processLevel translate each
// SELECT, and joins the parts again around the same words. A set operator inside parentheses
// belongs to a group's children and is not seen here. Only the first part fills info, because the
// first SELECT names the columns of a compound query. A closing ORDER BY travels with the last
// part.
void StatementTranslator::processSelect(Nodes& seq, const Scope* parent, SelectInfo* info, bool allowInto) {
    std::vector<size_t> cuts;  // positions of UNION / EXCEPT / INTERSECT
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].isWord(QLatin1String("UNION")) || seq[i].isWord(QLatin1String("EXCEPT")) ||
            seq[i].isWord(QLatin1String("INTERSECT"))) {
            cuts.push_back(i);
        }
    }
    if (cuts.empty()) {
        processLevel(seq, parent, info, allowInto, false);
        return;
    }
    Nodes rebuilt;
    size_t begin = 0;
    // One part more than there are cuts: for a UNION b, k runs over 0 and 1, and the last part
    // ends at seq.size().
    for (size_t k = 0; k <= cuts.size(); ++k) {
        const size_t end = k < cuts.size() ? cuts[k] : seq.size();
        // Each part is translated as a copy, so the positions in cuts stay true for seq until the
        // rebuilt list replaces it.
        Nodes member(seq.begin() + begin, seq.begin() + end);
        if (member.empty() || !member.front().isWord(QLatin1String("SELECT"))) {
            fail(QStringLiteral("a compound query whose part is not a SELECT"));
        }
        processLevel(member, parent, k == 0 ? info : nullptr, false, true);
        rebuilt.insert(rebuilt.end(), member.begin(), member.end());
        if (k < cuts.size()) {
            size_t next = cuts[k] + 1;
            rebuilt.push_back(seq[cuts[k]]);
            // ALL moves over together with its UNION; left at the head of the next part, it would
            // stand where SELECT is required.
            if (next < seq.size() && seq[next].isWord(QLatin1String("ALL"))) {
                rebuilt.push_back(seq[next]);
                ++next;
            }
            begin = next;
        }
    }
    seq = std::move(rebuilt);
}

// Translates one SELECT in place, in a fixed order: TOP and INTO come out, parseFrom fills the
// scope, outputColumns reads the list, and only then are expressions and ORDER BY rewritten, as
// they need the types that the scope gives. seq[0] is taken to be SELECT without a check. info may
// be null.
void StatementTranslator::processLevel(Nodes& seq, const Scope* parent, SelectInfo* info, bool allowInto,
                                       bool compoundMember) {
    size_t listBegin = 1;
    if (listBegin < seq.size() &&
        (seq[listBegin].isWord(QLatin1String("DISTINCT")) || seq[listBegin].isWord(QLatin1String("ALL")))) {
        ++listBegin;
    }
    QString limit;
    if (listBegin < seq.size() && seq[listBegin].isWord(QLatin1String("TOP"))) {
        size_t j = listBegin + 1;
        QString count;
        if (j < seq.size() && seq[j].isToken(TokenKind::Number)) {
            count = seq[j].token.text;
            ++j;
        } else if (j < seq.size() && seq[j].isGroup() && seq[j].children.size() == 1 &&
                   (seq[j].children[0].isToken(TokenKind::Number))) {
            count = seq[j].children[0].token.text;
            ++j;
        } else {
            // fail must not return: the lines below would go on with an empty count and read it as
            // no limit at all.
            fail(QStringLiteral("TOP without a number"));
        }
        if (j < seq.size() && seq[j].isWord(QLatin1String("PERCENT"))) {
            if (count.toDouble() < 100) {
                fail(QStringLiteral("TOP n PERCENT"));
            }
            count.clear();  // TOP 100 PERCENT is every row
            ++j;
        }
        if (j < seq.size() && seq[j].isWord(QLatin1String("WITH"))) {
            fail(QStringLiteral("TOP ... WITH TIES"));
        }
        // A LIMIT belongs to a compound query as a whole, not to one part, so a real count is
        // refused. TOP 100 PERCENT, whose count is empty by now, still passes.
        if (compoundMember && !count.isEmpty()) {
            fail(QStringLiteral("TOP inside a UNION"));
        }
        // SELECT TOP 5 a FROM t ORDER BY a loses its TOP nodes here and gets LIMIT 5 at the very
        // end, behind ORDER BY.
        limit = count;
        seq.erase(seq.begin() + listBegin, seq.begin() + j);
    }
    size_t from = findWord(seq, QLatin1String("FROM"), listBegin);
    const size_t into = findWord(seq, QLatin1String("INTO"), listBegin, from);
    if (into != npos) {
        if (!allowInto || into + 1 >= seq.size() || !seq[into + 1].isName()) {
            fail(QStringLiteral("SELECT ... INTO here"));
        }
        // The target's name reaches the caller through info alone; the statement goes on as a
        // plain SELECT.
        if (info != nullptr) {
            info->into = unquotedName(seq[into + 1].token);
        }
        seq.erase(seq.begin() + into, seq.begin() + into + 2);
        // Two nodes before FROM are gone, so its old position is two too high.
        from = findWord(seq, QLatin1String("FROM"), listBegin);
    }
    Scope scope;
    scope.parent = parent;
    if (from != npos) {
        size_t fromEnd = seq.size();
        for (size_t i = from + 1; i < seq.size(); ++i) {
            if (seq[i].isWord(QLatin1String("WHERE")) || seq[i].isWord(QLatin1String("GROUP")) ||
                seq[i].isWord(QLatin1String("HAVING")) || seq[i].isWord(QLatin1String("ORDER")) ||
                seq[i].isWord(QLatin1String("LIMIT"))) {
                fromEnd = i;
                break;
            }
        }
        // parseFrom may insert nodes, which makes fromEnd stale; from lies before them and stays
        // right.
        parseFrom(seq, from + 1, fromEnd, scope);
    }
    if (info != nullptr) {
        // Read before processExpressions, whose rewrites add and remove nodes: from would no
        // longer mark the end of the list.
        info->columns = outputColumns(seq, listBegin, from == npos ? seq.size() : from, scope);
    }
    processExpressions(seq, scope);
    collateOrderBy(seq, scope, compoundMember);
    if (!limit.isEmpty()) {
        seq.push_back(Node::word(QStringLiteral("LIMIT")));
        seq.push_back(Node::word(limit));
    }
}

// Reads [begin, end) source by source, adds the tables to scope and records their node ranges, all
// half-open, in the entries it returns. end is a local copy that grows with the nodes inserted
// here, so a caller has to find the end of the clause again. Join conditions are only bounded
// here; processExpressions translates them later.
std::vector<StatementTranslator::FromEntry> StatementTranslator::parseFrom(Nodes& seq, size_t begin,
                                                                           size_t end, Scope& scope) {
    std::vector<FromEntry> entries;
    size_t i = begin;
    while (i < end) {
        FromEntry entry;
        entry.begin = i;
        if (seq[i].isOperator(QLatin1String(","))) {
            entry.join = QStringLiteral(",");
            ++i;
        } else if (i + 1 < end &&
                   (seq[i].isWord(QLatin1String("CROSS")) || seq[i].isWord(QLatin1String("OUTER"))) &&
                   seq[i + 1].isWord(QLatin1String("APPLY"))) {
            // A subquery run for each row of the sources before it: the server's lateral join.
            // SQLite has none, and a correlated subquery cannot stand in the FROM clause there.
            entry.join = seq[i].token.text.toUpper();
            if (!server()) {
                fail(QStringLiteral("%1 APPLY for SQLite, which has no lateral join").arg(entry.join));
            }
            // CROSS APPLY becomes CROSS JOIN LATERAL and OUTER APPLY becomes LEFT JOIN LATERAL.
            // entry.join keeps the word first written, which the ON TRUE step below tests.
            seq[i] = Node::word(entry.join == QLatin1String("OUTER") ? QStringLiteral("LEFT") : entry.join);
            seq[i + 1] = Node::word(QStringLiteral("JOIN"));
            seq.insert(seq.begin() + std::ptrdiff_t(i + 2), Node::word(QStringLiteral("LATERAL")));
            ++end;
            i += 3;
            if (i >= end || !seq[i].isSubquery()) {
                fail(QStringLiteral("APPLY of anything but a subquery"));
            }
            entry.applied = true;
        } else if (startsJoin(seq, i)) {
            entry.join = seq[i].token.text.toUpper();
            while (i < end && isJoinWord(seq[i])) {
                ++i;
            }
        } else if (!entries.empty()) {
            fail(QStringLiteral("the FROM clause near '%1'").arg(renderSql(seq, i, std::min(i + 3, end))));
        }
        if (i >= end) {
            fail(QStringLiteral("a FROM clause without a table"));
        }
        entry.sourceBegin = i;
        Source source;
        if (seq[i].isSubquery()) {
            SelectInfo info;
            // An applied subquery sees the sources before it; a derived table only the levels
            // around this one.
            processSelect(seq[i].children, entry.applied ? &scope : scope.parent, &info, false);
            // Without this mark processExpressions would go through the subquery a second time and
            // rewrite its own output.
            seq[i].done = true;
            source.derived = true;
            source.columns = std::move(info.columns);
            ++i;
        } else if (seq[i].isGroup()) {
            // A parenthesised join: its tables join the scope; its conditions are
            // translated with the rest of the level.
            Scope inner;
            // The inner scope takes the outer parent, not scope itself, so a subquery in the
            // parentheses does not see the sources to their left. The group stays unmarked so that
            // processExpressions still reaches its conditions.
            inner.parent = scope.parent;
            parseFrom(seq[i].children, 0, seq[i].children.size(), inner);
            for (Source& s : inner.sources) {
                scope.sources.push_back(std::move(s));
            }
            ++i;
            entry.sourceEnd = i;
            entry.end = i;
            entries.push_back(entry);
            continue;
        } else if (seq[i].isName()) {
            source.tableName = unquotedName(seq[i].token);
            ++i;
            while (i + 1 < end && seq[i].isOperator(QLatin1String(".")) && seq[i + 1].isName()) {
                // The last part of a qualified name wins: dbo.orders is looked up as orders.
                source.tableName = unquotedName(seq[i + 1].token);
                i += 2;
            }
            source.table = lookupTable(source.tableName);
            if (i == entry.sourceBegin + 1) {
                nameOwnRelation(seq[entry.sourceBegin]);
            }
        } else {
            fail(QStringLiteral("the FROM clause near '%1'").arg(renderSql(seq, i, std::min(i + 3, end))));
        }
        if (i + 1 < end && seq[i].isWord(QLatin1String("AS")) && seq[i + 1].isName()) {
            source.alias = unquotedName(seq[i + 1].token);
            i += 2;
        } else if (i < end && seq[i].isName() && !isReservedWord(seq[i])) {
            source.alias = unquotedName(seq[i].token);
            ++i;
        }
        entry.sourceEnd = i;
        if (entry.applied) {
            if (i < end && seq[i].isWord(QLatin1String("ON"))) {
                fail(QStringLiteral("APPLY with a join condition"));
            }
            // An outer apply keeps every row before it: joined on a condition always true.
            if (entry.join == QLatin1String("OUTER")) {
                seq.insert(seq.begin() + std::ptrdiff_t(i),
                           {Node::word(QStringLiteral("ON")), Node::word(QStringLiteral("TRUE"))});
                end += 2;
                // ON went in at i and TRUE at i + 1, so the condition is the single node [i + 1, i
                // + 2).
                entry.onBegin = i + 1;
                entry.onEnd = i + 2;
                i += 2;
            }
        } else if (i < end && seq[i].isWord(QLatin1String("ON"))) {
            entry.onBegin = ++i;
            // A comma inside a call's parentheses is in a group's children and does not end the
            // condition.
            while (i < end && !seq[i].isOperator(QLatin1String(",")) && !startsJoin(seq, i)) {
                ++i;
            }
            entry.onEnd = i;
        }
        entry.end = i;
        scope.sources.push_back(std::move(source));
        entries.push_back(entry);
    }
    return entries;
}

// Appends the columns that a star stands for, in the source's own order. A source that is neither
// derived nor a known table adds nothing, so the list can be shorter than the real result.
void StatementTranslator::expandStar(const Source& source, std::vector<OutputColumn>& out) const {
    if (source.derived) {
        out.insert(out.end(), source.columns.begin(), source.columns.end());
    } else if (source.table != nullptr) {
        for (const CatalogueColumn& column : source.table->columns) {
            out.push_back(OutputColumn{column.name, ExprType::ofColumn(column.type)});
        }
    }
}

// Works out a name and a type for each item of the SELECT list without changing seq. The alias
// forms are tried from the most explicit down; an item that fits none, such as a sum without an
// alias, keeps an empty name.
std::vector<StatementTranslator::OutputColumn> StatementTranslator::outputColumns(const Nodes& seq,
                                                                                  size_t begin, size_t end,
                                                                                  const Scope& scope) {
    std::vector<OutputColumn> out;
    for (const auto& [b, e] : splitAtCommas(seq, begin, end)) {
        if (e == b + 1 && seq[b].isOperator(QLatin1String("*"))) {
            for (const Source& source : scope.sources) {
                expandStar(source, out);
            }
            continue;
        }
        if (e == b + 3 && seq[b].isName() && seq[b + 1].isOperator(QLatin1String(".")) &&
            seq[b + 2].isOperator(QLatin1String("*"))) {
            const QString qualifier = unquotedName(seq[b].token);
            for (const Source& source : scope.sources) {
                // An aliased table answers to its alias alone here: with FROM orders o, o.*
                // expands and orders.* adds nothing.
                if (sameName(source.alias.isEmpty() ? source.tableName : source.alias, qualifier)) {
                    expandStar(source, out);
                }
            }
            continue;
        }
        OutputColumn column;
        size_t exprEnd = e;
        // Three nodes at least: a value, AS and the name, which may also be a quoted text.
        if (e >= b + 3 && seq[e - 2].isWord(QLatin1String("AS")) &&
            (seq[e - 1].isName() || seq[e - 1].isToken(TokenKind::String))) {
            column.name =
                seq[e - 1].isName() ? unquotedName(seq[e - 1].token) : stringValue(seq[e - 1].token);
            exprEnd = e - 2;
        } else if (e >= b + 2 && seq[e - 1].isName() && !isReservedWord(seq[e - 1]) &&
                   !seq[e - 2].isOperator(QLatin1String(".")) && seq[e - 2].kind != Node::Kind::Token) {
            column.name = unquotedName(seq[e - 1].token);  // "expr alias" after a group or CASE
            exprEnd = e - 1;
        } else if (e >= b + 2 && seq[e - 1].isName() && !isReservedWord(seq[e - 1]) &&
                   (seq[e - 2].isName() || seq[e - 2].isToken(TokenKind::String) ||
                    seq[e - 2].isToken(TokenKind::Number)) &&
                   !isReservedWord(seq[e - 2])) {
            column.name = unquotedName(seq[e - 1].token);  // "column alias"
            exprEnd = e - 1;
        } else if (columnRefStartingAt(seq, b) == e) {
            // In t.price the node before the last is a dot, so the alias tests above pass it by
            // and the item is named price.
            column.name = unquotedName(seq[e - 1].token);
        }
        // The type is taken without the alias, which would otherwise read as part of the
        // expression.
        column.type = typeOfRange(seq, b, exprEnd, scope);
        out.push_back(column);
    }
    return out;
}

}  // namespace gv::db::translator
