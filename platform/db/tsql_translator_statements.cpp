// Statements other than queries (INSERT, UPDATE, DELETE, CREATE VIEW, ALTER) and the
// choice of what a statement is.
#include "tsql_translator_internal.h"

#include "column_fit.h"
#include "server_schema.h"

#include <algorithm>

namespace gv::db::translator {

// Turns one parsed statement, held as a list of nodes, into the SQL and metadata that the
// connection runs. translate picks the kind of statement by its leading words. The helpers for
// INSERT, UPDATE and DELETE rewrite the nodes in place and fill the statement that current_ points
// to, which is also where checkFits records the values to be checked against their columns. The
// order inside a helper matters: values are checked as written first, dates and expressions are
// rewritten next, relations are given their schema after their names have been read, and rendering
// comes last. A view is the one case that yields two statements, a drop and a create.
QList<TranslatedStatement> StatementTranslator::translate(Nodes nodes) {
    if (nodes.empty()) {
        return {};
    }
    TranslatedStatement statement;
    current_ = &statement;
    const Node& head = nodes.front();
    if (head.isWord(QLatin1String("SELECT"))) {
        SelectInfo info;
        // processSelect has to run before anything is read from info or rendered: it fills the
        // output columns and the INTO name, and it works on the same nodes that renderSql turns
        // into text below.
        processSelect(nodes, nullptr, &info, true);
        statement.kind =
            info.into.isEmpty() ? TranslatedStatement::Kind::Query : TranslatedStatement::Kind::SelectInto;
        statement.intoTable = info.into;
        for (const OutputColumn& column : info.columns) {
            statement.resultNames.append(column.name);
            statement.resultTypes.append(hintFor(column.type));
            const ColumnType hint = hintFor(column.type);
            // resultNames and resultTypes get an entry for every column, so they stay aligned by
            // position. The hints are looked up by folded name instead, so a column without a name
            // or with an unknown type gets none.
            if (hint.isKnown() && !column.name.isEmpty()) {
                statement.columnHints.insert(foldName(column.name), hint);
            }
        }
        statement.sql = renderSql(nodes);
    } else if (head.isWord(QLatin1String("INSERT"))) {
        statement = processInsert(nodes);
    } else if (head.isWord(QLatin1String("UPDATE"))) {
        statement = processUpdate(nodes);
    } else if (head.isWord(QLatin1String("DELETE"))) {
        statement = processDelete(nodes);
    } else if ((head.isWord(QLatin1String("CREATE")) || head.isWord(QLatin1String("ALTER"))) &&
               nodes.size() > 1 && nodes[1].isWord(QLatin1String("VIEW"))) {
        // ALTER VIEW takes the same path as CREATE VIEW, so it too becomes a drop followed by a
        // create. The local statement is not used here.
        return processCreateView(nodes);
    } else if (head.isWord(QLatin1String("ALTER")) && nodes.size() > 6 &&
               nodes[1].isWord(QLatin1String("TABLE")) && nodes[3].isWord(QLatin1String("ALTER")) &&
               nodes[4].isWord(QLatin1String("COLUMN"))) {
        // SQLite cannot change a column's declaration in place: the connection remakes the
        // table with the new declaration (sizes are not enforced, so widening loses nothing).
        if (!nodes[2].isName() || !nodes[5].isName()) {
            fail(QStringLiteral("ALTER COLUMN without a table or column name"));
        }
        statement.kind = TranslatedStatement::Kind::AlterColumn;
        statement.intoTable = unquotedName(nodes[2].token);
        statement.alteredColumn = unquotedName(nodes[5].token);
        // Only the new declaration is rendered, not a runnable statement. In ALTER TABLE t ALTER
        // COLUMN c varchar(20) the nodes from position 6 on are the type, so sql holds just that,
        // while intoTable is t and alteredColumn is c. The size test above guarantees that
        // position 6 exists.
        statement.sql = renderSql(nodes, 6, nodes.size());
    } else if (head.isWord(QLatin1String("CREATE")) || head.isWord(QLatin1String("DROP")) ||
               head.isWord(QLatin1String("ALTER"))) {
        statement.kind = TranslatedStatement::Kind::Definition;
        const bool makesTable =
            head.isWord(QLatin1String("CREATE")) && nodes.size() > 2 &&
            (nodes[1].isWord(QLatin1String("TABLE")) || nodes[1].isWord(QLatin1String("INDEX")) ||
             (nodes[1].isWord(QLatin1String("UNIQUE")) && nodes[2].isWord(QLatin1String("INDEX"))));
        if (server() && makesTable) {
            // The server's types, collations and the comments that keep the declarations.
            QString declared;
            {
                // serverDdl takes the declaration in its SQLite rendering, so this render is done
                // under that target in a block of its own.
                const RenderTarget asWritten(Target::Sqlite);
                declared = renderSql(nodes);
            }
            // Only a CREATE TABLE whose name the catalogue does not know gets the workstation's
            // schema. An index, or a table the catalogue already lists, passes an empty schema.
            const bool ownTable = nodes[1].isWord(QLatin1String("TABLE")) && nodes[2].isName() &&
                                  catalogue_.table(unquotedName(nodes[2].token)) == nullptr;
            // One declaration can become several server statements. They travel as a single text,
            // separated by semicolons.
            statement.sql = serverDdl(declared, ownTable ? catalogue_.ownSchema() : QString())
                                .join(QStringLiteral(";\n"));
        } else {
            // DROP, ALTER of a view or table: the workstation's own in its schema.
            size_t named = 2;
            if (nodes.size() > 4 && nodes[2].isWord(QLatin1String("IF")) &&
                nodes[3].isWord(QLatin1String("EXISTS"))) {
                named = 4;
            }
            if (nodes.size() > named &&
                (nodes[1].isWord(QLatin1String("VIEW")) || nodes[1].isWord(QLatin1String("TABLE")))) {
                nameOwnRelation(nodes[named]);
            }
            statement.sql = renderSql(nodes);
        }
    } else {
        // PRAGMA answers rows; anything else runs as written.
        statement.kind = head.isWord(QLatin1String("PRAGMA")) ? TranslatedStatement::Kind::Query
                                                              : TranslatedStatement::Kind::Command;
        statement.sql = renderSql(nodes);
    }
    return {statement};
}

namespace {

using Term = TranslatedStatement::CheckedValue::Term;

bool isSign(const Node& node) {
    return node.isOperator(QLatin1String("+")) || node.isOperator(QLatin1String("-"));
}

// The numbers of a constant written as numbers joined by + and -, each term a number or a product
// or quotient of numbers (signs and parentheses allowed), each with whether it is subtracted;
// false for any other expression.
bool sumTerms(const Nodes& nodes, size_t begin, size_t end, bool subtracted, int depth, QList<Term>* terms) {
    // An empty range, such as an empty pair of parentheses or an operator with nothing after it,
    // is not a number. The depth limit bounds the recursion on deeply nested or very long input.
    // After a false result terms may already hold some entries, so the caller must discard it.
    if (begin >= end || depth > 32) {
        return false;
    }
    // The last operand is split off at the last + or - that follows an operand.
    for (size_t i = end - 1; i > begin; --i) {
        if (isSign(nodes[i]) && !isSign(nodes[i - 1])) {
            return sumTerms(nodes, begin, i, subtracted, depth + 1, terms) &&
                   sumTerms(nodes, i + 1, end, subtracted != nodes[i].isOperator(QLatin1String("-")),
                            depth + 1, terms);
        }
    }
    if (isSign(nodes[begin])) {
        // A leading minus flips the flag for everything behind it. In -(2-5) the 2 ends up
        // subtracted and the 5 added, which totals 3.
        return sumTerms(nodes, begin + 1, end, subtracted != nodes[begin].isOperator(QLatin1String("-")),
                        depth + 1, terms);
    }
    // A product or quotient: the factors before the last * or /, then that one number.
    for (size_t i = end - 1; i > begin; --i) {
        const bool times = nodes[i].isOperator(QLatin1String("*"));
        if (!times && !nodes[i].isOperator(QLatin1String("/"))) {
            continue;
        }
        // terms can already hold earlier parts of the sum, such as the 5 in 5+2*3. Remembering the
        // size lets the test below count only what this product adds.
        const qsizetype first = terms->size();
        QList<Term> factor;
        // The left side must bring exactly one term that starts a product, and the right side must
        // be one plain number. So (1+2)*3 is refused for its two added terms, and 2*(3*4) because
        // its right side has two factors. The sign of the whole product goes to the left side
        // alone; passing it to both would cancel it.
        if (!sumTerms(nodes, begin, i, subtracted, depth + 1, terms) ||
            !sumTerms(nodes, i + 1, end, false, depth + 1, &factor) || factor.size() != 1 ||
            factor.front().joins != Term::Joins::Adds ||
            std::count_if(terms->begin() + first, terms->end(),
                          [](const Term& t) { return t.joins == Term::Joins::Adds; }) != 1) {
            return false;  // a sum inside a product: not one of these
        }
        factor.front().joins = times ? Term::Joins::Multiplies : Term::Joins::Divides;
        terms->append(factor.front());
        return true;
    }
    const Node& node = nodes[begin];
    if (end != begin + 1) {
        return false;
    }
    // Parentheses are transparent: their content is read with the sign that applies to the group.
    // A subquery is no constant and falls through to false.
    if (node.isGroup() && !node.isSubquery()) {
        return sumTerms(node.children, 0, node.children.size(), subtracted, depth + 1, terms);
    }
    if (!node.isToken(TokenKind::Number)) {
        return false;
    }
    terms->append({node.token.literal, node.token.text, subtracted});
    return true;
}

}  // namespace

// Records a value bound for a column so that it can later be checked against the column's type;
// nothing is compared here. The value is noted as a parameter, a lifted literal, written text or a
// sum of numbers. Other expressions are left out. It must run before the date rewriting, because
// it looks at the tokens as they were written.
void StatementTranslator::checkFits(const Nodes& nodes, size_t begin, size_t end, const QString& column,
                                    const ColumnType& type) {
    if (current_ == nullptr || !isCheckedColumn(type)) {
        return;
    }
    // A sign before the value is an operator of its own: the value is checked with it.
    bool negated = false;
    if (end == begin + 2 &&
        (nodes[begin].isOperator(QLatin1String("-")) || nodes[begin].isOperator(QLatin1String("+")))) {
        negated = nodes[begin].isOperator(QLatin1String("-"));
        ++begin;
    }
    using Source = TranslatedStatement::CheckedValue::Source;
    TranslatedStatement::CheckedValue checked{Source::Written, 0, {}, column, type, negated};
    if (end != begin + 1 || nodes[begin].kind != Node::Kind::Token) {
        // A sum of numbers (-(5), 0-7) is checked as its total.
        QList<Term> terms;
        // begin has moved past a leading sign, so a minus is taken back in here: -(5) is read as
        // one subtracted 5. A plus stays dropped since it does not change the total.
        if (sumTerms(nodes, negated ? begin - 1 : begin, end, false, 0, &terms)) {
            for (TranslatedStatement::Literal& literal : literals_) {
                // literals_ is shared by the whole statement, so a literal that is already marked
                // stays marked. The others are marked when their index occurs among the terms.
                literal.asNumber = literal.asNumber ||
                                   std::any_of(terms.begin(), terms.end(),
                                               [&](const Term& t) { return t.literal == literal.literal; });
            }
            checked.source = Source::Sum;
            // The minus is already carried by the terms; leaving the flag set would apply it
            // twice.
            checked.negated = false;
            checked.terms = terms;
            current_->checkedValues.append(checked);
        }
        return;
    }
    const Node& value = nodes[begin];
    if (value.parameter >= 0) {
        checked.source = Source::Parameter;
        checked.index = value.parameter;
    } else if (value.token.literal >= 0 && value.token.text == value.token.liftedText) {
        checked.source = Source::Literal;
        checked.index = value.token.literal;
    } else if (value.isToken(TokenKind::String)) {
        checked.written = stringValue(value.token);
    } else if (value.isToken(TokenKind::Number)) {
        checked.written = value.token.text;
    } else {
        return;  // a name, NULL or a keyword
    }
    current_->checkedValues.append(checked);
}

TranslatedStatement StatementTranslator::processInsert(Nodes& nodes) {
    TranslatedStatement& statement = *current_;
    statement.kind = TranslatedStatement::Kind::Command;
    if (nodes.size() < 2 || !nodes[1].isWord(QLatin1String("INTO"))) {
        // T-SQL allows INSERT t without INTO. Adding the word puts the table name at position 2
        // for all the code below.
        nodes.insert(nodes.begin() + 1, Node::word(QStringLiteral("INTO")));
    }
    size_t i = 2;
    if (i >= nodes.size() || !nodes[i].isName()) {
        fail(QStringLiteral("an INSERT without a table"));
    }
    QString tableName = unquotedName(nodes[i].token);
    ++i;
    // Steps over qualifiers and keeps the last part as the table name: for dbo.t the name is t and
    // i ends at 5.
    while (i + 1 < nodes.size() && nodes[i].isOperator(QLatin1String(".")) && nodes[i + 1].isName()) {
        tableName = unquotedName(nodes[i + 1].token);
        i += 2;
    }
    const CatalogueTable* table = lookupTable(tableName);
    // i is 3 only when the name had a single part. A name written with a qualifier keeps it.
    if (i == 3) {
        nameOwnRelation(nodes[2]);
    }
    QList<ColumnType> targetTypes;
    QStringList targetNames;
    // The parenthesized column list sets the order of the targets. A subquery in parentheses is
    // not such a list.
    if (i < nodes.size() && nodes[i].isGroup() && !nodes[i].isSubquery()) {
        for (const auto& [b, e] : splitAtCommas(nodes[i].children, 0, nodes[i].children.size())) {
            ColumnType type;
            QString name;
            if (table != nullptr && e == b + 1 && nodes[i].children[b].isName()) {
                if (const CatalogueColumn* column = table->column(unquotedName(nodes[i].children[b].token))) {
                    type = column->type;
                    name = column->name;
                }
            }
            // An unknown column still adds an empty type and name, so that the n-th value keeps
            // matching the n-th target.
            targetTypes.append(type);
            targetNames.append(name);
        }
        ++i;
    } else if (table != nullptr) {
        // Without a column list the values go to the table's columns in catalogue order.
        for (const CatalogueColumn& column : table->columns) {
            targetTypes.append(column.type);
            targetNames.append(column.name);
        }
    }
    const Scope empty;
    if (i < nodes.size() && nodes[i].isWord(QLatin1String("VALUES"))) {
        for (size_t v = i + 1; v < nodes.size(); ++v) {
            if (!nodes[v].isGroup()) {
                continue;
            }
            Nodes& values = nodes[v].children;
            const auto items = splitAtCommas(values, 0, values.size());
            // Values are paired with targets by position, and any beyond the shorter list are left
            // alone. Going backwards keeps the ranges of the earlier items right even if
            // storeAsDate changes the number of nodes.
            for (size_t k = std::min(items.size(), size_t(targetTypes.size())); k-- > 0;) {
                checkFits(values, items[k].first, items[k].second, targetNames[k], targetTypes[k]);
                // A single token in a date column is adjusted itself, while a longer expression is
                // handled as a range.
                if (items[k].second == items[k].first + 1 &&
                    values[items[k].first].kind == Node::Kind::Token && isDateType(targetTypes[k].type)) {
                    fixDateOperand(values[items[k].first]);
                } else if (isDateType(targetTypes[k].type)) {
                    storeAsDate(values, items[k].first, items[k].second);
                }
            }
            // Runs after the date steps, since the item ranges were taken from the nodes before
            // any rewriting. The scope is empty because a VALUES row has no source tables to name.
            processExpressions(values, empty);
        }
    } else if (i < nodes.size() && nodes[i].isWord(QLatin1String("SELECT"))) {
        // The SELECT is worked on as a copy, so positions in it count from its own first word, and
        // it replaces the original tail once processed.
        Nodes query(nodes.begin() + i, nodes.end());
        size_t listBegin = 1;
        if (listBegin < query.size() && (query[listBegin].isWord(QLatin1String("DISTINCT")) ||
                                         query[listBegin].isWord(QLatin1String("ALL")))) {
            ++listBegin;
        }
        // Without a FROM, as in SELECT 1, 2, the list runs to the end of the query.
        const size_t listEnd = std::min(findWord(query, QLatin1String("FROM")), query.size());
        const auto items = splitAtCommas(query, listBegin, listEnd);
        for (size_t k = std::min(items.size(), size_t(targetTypes.size())); k-- > 0;) {
            if (items[k].second == items[k].first + 1 && query[items[k].first].kind == Node::Kind::Token &&
                isDateType(targetTypes[k].type)) {
                fixDateOperand(query[items[k].first]);
            } else if (isDateType(targetTypes[k].type)) {
                storeAsDate(query, items[k].first, items[k].second);
            }
        }
        processSelect(query, nullptr, nullptr, false);
        nodes.erase(nodes.begin() + i, nodes.end());
        nodes.insert(nodes.end(), query.begin(), query.end());
    }
    if (findWord(nodes, QLatin1String("RETURNING")) != npos) {
        statement.kind = TranslatedStatement::Kind::Query;  // answers the rows it wrote
    }
    statement.sql = renderSql(nodes);
    return statement;
}

TranslatedStatement StatementTranslator::processUpdate(Nodes& nodes) {
    TranslatedStatement& statement = *current_;
    statement.kind = TranslatedStatement::Kind::Command;
    if (nodes.size() < 4 || !nodes[1].isName()) {
        fail(QStringLiteral("an UPDATE without a table"));
    }
    const QString target = unquotedName(nodes[1].token);
    const size_t set = findWord(nodes, QLatin1String("SET"));
    // SET at position 2 means that the target is a one-part name with no alias before SET. A
    // missing SET fails here too.
    if (set != 2) {
        fail(QStringLiteral("an UPDATE whose SET does not follow the table name"));
    }
    if (const CatalogueTable* table = lookupTable(target)) {
        const size_t setEnd = std::min({findWord(nodes, QLatin1String("FROM"), set),
                                        findWord(nodes, QLatin1String("WHERE"), set), nodes.size()});
        const auto items = splitAtCommas(nodes, set + 1, setEnd);
        // Last assignment first, so that a rewrite which changes the number of nodes does not
        // shift the ranges still to be visited.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const auto [b, e] = *it;
            size_t equals = b;
            while (equals < e && !nodes[equals].isOperator(QLatin1String("="))) {
                ++equals;
            }
            const bool single = equals + 2 == e && nodes[equals + 1].kind == Node::Kind::Token;
            if (equals > b && equals + 1 < e && nodes[equals - 1].isName()) {
                if (const CatalogueColumn* column = table->column(unquotedName(nodes[equals - 1].token))) {
                    // The column is the name just before the equals sign, so a qualified o.price =
                    // 5 is looked up as price. This comes before storeAsDate, which may replace
                    // the expression.
                    checkFits(nodes, equals + 1, e, column->name, column->type);
                }
            }
            if (equals == b || equals + 1 >= e || single || !nodes[equals - 1].isName()) {
                continue;  // no expression: a single value is read as a date where it is compared
            }
            const CatalogueColumn* column = table->column(unquotedName(nodes[equals - 1].token));
            if (column != nullptr && isDateType(column->type.type)) {
                storeAsDate(nodes, equals + 1, e);
            }
        }
    }
    // Searched again because the date rewriting above can move the later keywords.
    const size_t from = findWord(nodes, QLatin1String("FROM"), set);
    size_t where = findWord(nodes, QLatin1String("WHERE"), set);
    Scope scope;
    if (from == npos) {
        scope.sources.push_back(Source{{}, target, lookupTable(target), false, {}});
        processExpressions(nodes, scope);
        nameOwnRelation(nodes[1]);
        statement.sql = renderSql(nodes);
        return statement;
    }
    const size_t fromEnd = where == npos ? nodes.size() : where;
    // The entries hold positions in nodes, so nodes must keep its layout until the last of them
    // has been used below.
    const std::vector<FromEntry> entries = parseFrom(nodes, from + 1, fromEnd, scope);
    if (std::any_of(entries.begin(), entries.end(), [](const FromEntry& entry) { return entry.applied; })) {
        fail(QStringLiteral("an UPDATE whose FROM applies a subquery"));
    }
    const Source& first = scope.sources.front();
    // The FROM list repeats the target when its first source goes by the target's name or is that
    // table under an alias. Both UPDATE o ... FROM Orders o and UPDATE Orders ... FROM Orders o
    // count.
    const bool firstIsTarget = sameName(first.alias.isEmpty() ? first.tableName : first.alias, target) ||
                               (!first.derived && sameName(first.tableName, target));
    if (!firstIsTarget) {
        // SQLite's UPDATE ... FROM joins the target with the FROM sources as the server does.
        scope.sources.insert(scope.sources.begin(), Source{{}, target, lookupTable(target), false, {}});
        processExpressions(nodes, scope);
        nameOwnRelation(nodes[1]);
        statement.sql = renderSql(nodes);
        return statement;
    }
    // The server lets the FROM list repeat the target and join to it; SQLite wants the
    // other sources only, with the join condition moved into WHERE.
    Nodes rebuilt;
    rebuilt.push_back(nodes[0]);
    if (!first.alias.isEmpty() && !sameName(first.alias, first.tableName)) {
        // The conditions name the target by its alias.
        rebuilt.push_back(Node::name(first.tableName));
        rebuilt.push_back(Node::word(QStringLiteral("AS")));
        rebuilt.push_back(Node::name(first.alias));
    } else {
        rebuilt.push_back(nodes[1]);
    }
    rebuilt.insert(rebuilt.end(), nodes.begin() + set, nodes.begin() + from);
    Nodes condition;
    // With the target as the only source, no FROM is written at all and the WHERE is kept as it
    // was.
    if (entries.size() > 1) {
        const FromEntry& second = entries[1];
        // Only inner joins can be moved this way. As part of WHERE, the condition of an outer join
        // would drop the target rows that have no match, which the join was meant to keep.
        if (second.join != QLatin1String(",") && second.join != QLatin1String("INNER") &&
            second.join != QLatin1String("JOIN")) {
            fail(QStringLiteral("an UPDATE whose FROM joins the target with an outer join"));
        }
        rebuilt.push_back(nodes[from]);
        rebuilt.insert(rebuilt.end(), nodes.begin() + second.sourceBegin, nodes.begin() + second.sourceEnd);
        if (second.onBegin != npos) {
            condition.assign(nodes.begin() + second.onBegin, nodes.begin() + second.onEnd);
        }
        // Further sources and their joins follow unchanged; only the join to the target itself is
        // taken apart.
        rebuilt.insert(rebuilt.end(), nodes.begin() + second.end, nodes.begin() + fromEnd);
    }
    if (!condition.empty()) {
        rebuilt.push_back(Node::word(QStringLiteral("WHERE")));
        rebuilt.push_back(Node::group(condition));
        // Both conditions are grouped so that an OR inside one of them does not combine with the
        // AND that joins them.
        if (where != npos) {
            rebuilt.push_back(Node::word(QStringLiteral("AND")));
            rebuilt.push_back(Node::group(Nodes(nodes.begin() + where + 1, nodes.end())));
        }
    } else if (where != npos) {
        rebuilt.insert(rebuilt.end(), nodes.begin() + where, nodes.end());
    }
    nodes = std::move(rebuilt);
    // The scope from parseFrom still includes the target as its first source, so names and aliases
    // resolve although the target has left the FROM list.
    processExpressions(nodes, scope);
    // The table name is at position 1 with or without the alias, and an alias after it is not
    // touched.
    nameOwnRelation(nodes[1]);
    statement.sql = renderSql(nodes);
    return statement;
}

TranslatedStatement StatementTranslator::processDelete(Nodes& nodes) {
    TranslatedStatement& statement = *current_;
    statement.kind = TranslatedStatement::Kind::Command;
    if (nodes.size() < 2) {
        fail(QStringLiteral("a DELETE without a table"));
    }
    if (!nodes[1].isWord(QLatin1String("FROM"))) {
        // DELETE o FROM Orders o has a FROM further on and is refused. A plain DELETE t only lacks
        // the word, which is added so that the table is at position 2.
        if (findWord(nodes, QLatin1String("FROM"), 1) != npos) {
            fail(QStringLiteral("DELETE ... FROM with a join"));
        }
        nodes.insert(nodes.begin() + 1, Node::word(QStringLiteral("FROM")));
    }
    if (nodes.size() < 3 || !nodes[2].isName()) {
        fail(QStringLiteral("a DELETE without a table"));
    }
    const QString target = unquotedName(nodes[2].token);
    Scope scope;
    scope.sources.push_back(Source{{}, target, lookupTable(target), false, {}});
    processExpressions(nodes, scope);
    nameOwnRelation(nodes[2]);
    statement.sql = renderSql(nodes);
    return statement;
}

// Replaces a relation's name by its schema-qualified form when the target is the server, and does
// nothing otherwise. Names starting with # are temporary tables and stay as they are. A name the
// catalogue does not know counts as the workstation's own. Callers read the plain name before this
// call, since the node no longer holds it afterwards.
void StatementTranslator::nameOwnRelation(Node& node) const {
    if (!server() || !node.isName()) {
        return;
    }
    const QString schema = catalogue_.ownSchema();
    const QString name = unquotedName(node.token);
    if (schema.isEmpty() || name.startsWith(u'#')) {
        return;
    }
    if (const CatalogueTable* table = catalogue_.table(name); table != nullptr && !table->own) {
        return;  // the suite's
    }
    node = Node::word(serverName(schema, name));
}

QList<TranslatedStatement> StatementTranslator::processCreateView(Nodes& nodes) {
    // The search starts at the view's name, and what follows AS must be a plain SELECT.
    const size_t as = findWord(nodes, QLatin1String("AS"), 2);
    if (as == npos || as + 1 >= nodes.size() || !nodes[as + 1].isWord(QLatin1String("SELECT"))) {
        fail(QStringLiteral("a CREATE VIEW without AS SELECT"));
    }
    Nodes query(nodes.begin() + as + 1, nodes.end());
    SelectInfo info;
    processSelect(query, nullptr, &info, false);
    size_t nameEnd = 3;
    // Moves past a qualified name: in CREATE VIEW dbo.v AS the name ends at 5 and its last part,
    // v, is at 4. A column list in parentheses stops the loop.
    while (nameEnd + 1 < as && nodes[nameEnd].isOperator(QLatin1String("."))) {
        nameEnd += 2;
    }
    QString madeName;
    if (nodes[nameEnd - 1].isName()) {
        madeName = unquotedName(nodes[nameEnd - 1].token);
    }
    if (nameEnd == 3) {
        // Done before either text is rendered, so that the drop and the create name the same
        // relation.
        nameOwnRelation(nodes[2]);
    }
    TranslatedStatement drop;
    drop.kind = TranslatedStatement::Kind::Definition;
    // The drop takes the name alone, while the create below renders everything up to AS, including
    // a column list. IF EXISTS lets the first creation of a view pass.
    drop.sql = QStringLiteral("DROP VIEW IF EXISTS ") + renderSql(nodes, 2, nameEnd);
    TranslatedStatement create;
    create.kind = TranslatedStatement::Kind::Definition;
    create.sql =
        QStringLiteral("CREATE VIEW ") + renderSql(nodes, 2, as) + QStringLiteral(" AS ") + renderSql(query);
    create.intoTable = madeName;
    for (const OutputColumn& column : info.columns) {
        create.resultNames.append(column.name);
        create.resultTypes.append(hintFor(column.type));
    }
    // The drop has to run before the create, so the order of this list matters to whoever runs it.
    return {drop, create};
}

}  // namespace gv::db::translator
