#include "tsql_translator.h"

#include "catalogue.h"
#include "date_text.h"
#include "db_error.h"
#include "sql_tree.h"

#include <QSet>

namespace gv::db {

using namespace sql;

namespace {

constexpr size_t npos = size_t(-1);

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
        QStringLiteral("PARTITION"),
    };
    return words;
}

bool isReservedWord(const Node& node) {
    return node.isToken(TokenKind::Word) && reservedWords().contains(node.token.text.toUpper());
}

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

// A word that starts a join: LEFT and RIGHT are functions too when a parenthesis follows.
bool startsJoin(const Nodes& seq, size_t i) {
    if (!isJoinWord(seq[i])) {
        return false;
    }
    return !(i + 1 < seq.size() && seq[i + 1].isGroup());
}

ValueKind functionKind(const QString& upperName) {
    static const QSet<QString> text = {
        QStringLiteral("CHAR"),   QStringLiteral("NCHAR"),      QStringLiteral("UPPER"),
        QStringLiteral("LOWER"),  QStringLiteral("LTRIM"),      QStringLiteral("RTRIM"),
        QStringLiteral("TRIM"),   QStringLiteral("SUBSTRING"),  QStringLiteral("SUBSTR"),
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),      QStringLiteral("REPLACE"),
        QStringLiteral("STR"),    QStringLiteral("SPACE"),      QStringLiteral("REPLICATE"),
        QStringLiteral("PRINTF"), QStringLiteral("GV_FIXCHAR"),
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

bool takesTypeOfFirstArgument(const QString& upperName) {
    static const QSet<QString> names = {QStringLiteral("MIN"),      QStringLiteral("MAX"),
                                        QStringLiteral("SUM"),      QStringLiteral("AVG"),
                                        QStringLiteral("ISNULL"),   QStringLiteral("IFNULL"),
                                        QStringLiteral("COALESCE"), QStringLiteral("NULLIF")};
    return names.contains(upperName);
}

// Splits [begin, end) of a sequence at its top-level commas.
std::vector<std::pair<size_t, size_t>> splitAtCommas(const Nodes& seq, size_t begin, size_t end) {
    std::vector<std::pair<size_t, size_t>> items;
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        if (seq[i].isOperator(QLatin1String(","))) {
            items.emplace_back(start, i);
            start = i + 1;
        }
    }
    if (start < end) {
        items.emplace_back(start, end);
    }
    return items;
}

size_t findWord(const Nodes& seq, QLatin1String word, size_t from = 0, size_t end = npos) {
    end = std::min(end, seq.size());
    for (size_t i = from; i < end; ++i) {
        if (seq[i].isWord(word)) {
            return i;
        }
    }
    return npos;
}

// Splits a text into statements: at semicolons, and where a statement word (SELECT,
// INSERT, UPDATE, DELETE, CREATE, ALTER, DROP) begins a new statement after a complete
// one, as the server reads several statements sent in one text without separators.
QList<QList<Token>> splitStatements(const QList<Token>& tokens) {
    QList<QList<Token>> statements;
    QList<Token> current;
    int depth = 0;
    QString first;
    bool sawSource = false;
    bool sawInnerAlter = false;  // ALTER TABLE t ALTER COLUMN: the second ALTER continues it
    Token previous{TokenKind::Space, {}};
    auto finish = [&] {
        if (!first.isEmpty()) {
            statements.append(current);
        }
        current.clear();
        first.clear();
        sawSource = false;
        sawInnerAlter = false;
        previous = Token{TokenKind::Space, {}};
    };
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Space) {
            current.append(token);
            continue;
        }
        if (depth == 0) {
            if (token.isOperator(QLatin1String(";"))) {
                finish();
                continue;
            }
            if (token.kind == TokenKind::Word && !first.isEmpty()) {
                const QString word = token.text.toUpper();
                bool starts = false;
                if (word == QLatin1String("SELECT")) {
                    const bool continues = previous.isWord(QLatin1String("UNION")) ||
                                           previous.isWord(QLatin1String("ALL")) ||
                                           previous.isWord(QLatin1String("EXCEPT")) ||
                                           previous.isWord(QLatin1String("INTERSECT"));
                    const bool awaitsSource =
                        (first == QLatin1String("INSERT") || first == QLatin1String("CREATE") ||
                         first == QLatin1String("ALTER")) &&
                        !sawSource;
                    starts = !continues && !awaitsSource;
                } else if (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") ||
                           word == QLatin1String("DELETE") || word == QLatin1String("CREATE") ||
                           word == QLatin1String("ALTER") || word == QLatin1String("DROP")) {
                    starts = !previous.isWord(QLatin1String("ON")) &&
                             !previous.isWord(QLatin1String("FOR")) &&
                             !previous.isWord(QLatin1String("DO"));  // ON CONFLICT ... DO UPDATE
                    if (word == QLatin1String("ALTER") && first == QLatin1String("ALTER") && !sawInnerAlter) {
                        starts = false;
                        sawInnerAlter = true;
                    }
                }
                if (starts) {
                    finish();
                } else if (word == QLatin1String("SELECT") || word == QLatin1String("VALUES")) {
                    sawSource = true;
                }
            }
        }
        if (first.isEmpty()) {
            first = token.text.toUpper();
        }
        if (token.kind == TokenKind::OpenParen) {
            ++depth;
        } else if (token.kind == TokenKind::CloseParen) {
            --depth;
        }
        current.append(token);
        previous = token;
    }
    finish();
    return statements;
}

// Drops the owner prefix "dbo." before names: the suite database has one owner.
QList<Token> withoutOwnerPrefix(const QList<Token>& tokens) {
    QList<Token> out;
    out.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isWord(QLatin1String("dbo"))) {
            qsizetype j = i + 1;
            while (j < tokens.size() && tokens[j].kind == TokenKind::Space) {
                ++j;
            }
            if (j < tokens.size() && tokens[j].isOperator(QLatin1String("."))) {
                i = j;
                continue;
            }
        }
        out.append(tokens[i]);
    }
    return out;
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

class StatementTranslator {
  public:
    StatementTranslator(const Catalogue& catalogue, Dialect dialect, QString text, QStringList& unknownTables,
                        QList<TranslatedStatement::Literal>& literals)
        : catalogue_(catalogue),
          dialect_(dialect),
          text_(std::move(text)),
          unknown_(unknownTables),
          literals_(literals) {}

    QList<TranslatedStatement> translate(Nodes nodes);

  private:
    struct OutputColumn {
        QString name;
        ExprType type;
    };
    struct Source {
        QString alias;
        QString tableName;
        const CatalogueTable* table = nullptr;
        bool derived = false;
        std::vector<OutputColumn> columns;  // of a derived table
    };
    struct Scope {
        std::vector<Source> sources;
        const Scope* parent = nullptr;
    };
    struct FromEntry {
        QString join;  // "" first source, "," or the first join word
        size_t begin = 0, sourceBegin = 0, sourceEnd = 0, onBegin = npos, onEnd = npos, end = 0;
    };
    struct SelectInfo {
        std::vector<OutputColumn> columns;
        QString into;
    };

    [[noreturn]] void fail(const QString& what) const {
        throw DbError(QStringLiteral("Cannot translate %1").arg(what), text_);
    }

    // Query levels.
    void processSelect(Nodes& seq, const Scope* parent, SelectInfo* info, bool allowInto);
    void processLevel(Nodes& seq, const Scope* parent, SelectInfo* info, bool allowInto, bool compoundMember);
    std::vector<FromEntry> parseFrom(Nodes& seq, size_t begin, size_t end, Scope& scope);
    std::vector<OutputColumn> outputColumns(const Nodes& seq, size_t begin, size_t end, const Scope& scope);
    void expandStar(const Source& source, std::vector<OutputColumn>& out) const;

    // Statements other than queries.
    TranslatedStatement processInsert(Nodes& nodes);
    TranslatedStatement processUpdate(Nodes& nodes);
    TranslatedStatement processDelete(Nodes& nodes);
    QList<TranslatedStatement> processCreateView(Nodes& nodes);

    // Expressions.
    void processExpressions(Nodes& seq, const Scope& scope);
    void rewriteDateLiterals(Nodes& seq, const Scope& scope);
    void rewriteTextNumberComparisons(Nodes& seq, const Scope& scope);
    void collateOrderBy(Nodes& seq, const Scope& scope);
    void collateTextComparisons(Nodes& seq, const Scope& scope);
    void rewritePlus(Nodes& seq, const Scope& scope);
    void rewriteCasts(Nodes& seq);
    void fixDateOperand(Node& node);
    void storeAsDate(Nodes& seq, size_t begin, size_t end);

    // Types.
    ExprType typeOfRange(const Nodes& seq, size_t begin, size_t end, const Scope& scope) const;
    ExprType typeOfPrimary(const Nodes& seq, size_t begin, size_t end, const Scope& scope) const;
    ExprType typeOfCase(const Nodes& children, const Scope& scope) const;
    ExprType typeOfColumnRef(const Nodes& seq, size_t begin, size_t end, const Scope& scope) const;
    std::optional<ColumnType> resolveColumn(const Scope* scope, const QString& qualifier,
                                            const QString& column) const;
    ColumnType castTarget(const Nodes& args, size_t asIndex) const;
    size_t parsePrimary(const Nodes& seq, size_t i, size_t end) const;
    size_t parseTerm(const Nodes& seq, size_t i, size_t end) const;
    size_t columnRefStartingAt(const Nodes& seq, size_t i) const;
    size_t columnRefEndingAt(const Nodes& seq, size_t last) const;

    const CatalogueTable* lookupTable(const QString& name) {
        const CatalogueTable* table = catalogue_.table(name);
        if (table == nullptr && !unknown_.contains(name, Qt::CaseInsensitive)) {
            unknown_.append(name);
        }
        return table;
    }

    const Catalogue& catalogue_;
    Dialect dialect_;
    QString text_;
    QStringList& unknown_;
    QList<TranslatedStatement::Literal>& literals_;  // lifted out of this statement
    TranslatedStatement* current_ = nullptr;
};

// ---------------------------------------------------------------------------------------
// Statements

QList<TranslatedStatement> StatementTranslator::translate(Nodes nodes) {
    if (nodes.empty()) {
        return {};
    }
    TranslatedStatement statement;
    current_ = &statement;
    const Node& head = nodes.front();
    if (head.isWord(QLatin1String("SELECT"))) {
        SelectInfo info;
        processSelect(nodes, nullptr, &info, true);
        statement.kind =
            info.into.isEmpty() ? TranslatedStatement::Kind::Query : TranslatedStatement::Kind::SelectInto;
        statement.intoTable = info.into;
        for (const OutputColumn& column : info.columns) {
            const ColumnType hint = hintFor(column.type);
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
        statement.sql = renderSql(nodes, 6, nodes.size());
    } else if (head.isWord(QLatin1String("CREATE")) || head.isWord(QLatin1String("DROP")) ||
               head.isWord(QLatin1String("ALTER"))) {
        statement.kind = TranslatedStatement::Kind::Definition;
        statement.sql = renderSql(nodes);
    } else {
        // PRAGMA answers rows; anything else runs as written.
        statement.kind = head.isWord(QLatin1String("PRAGMA")) ? TranslatedStatement::Kind::Query
                                                              : TranslatedStatement::Kind::Command;
        statement.sql = renderSql(nodes);
    }
    return {statement};
}

TranslatedStatement StatementTranslator::processInsert(Nodes& nodes) {
    TranslatedStatement& statement = *current_;
    statement.kind = TranslatedStatement::Kind::Command;
    if (nodes.size() < 2 || !nodes[1].isWord(QLatin1String("INTO"))) {
        nodes.insert(nodes.begin() + 1, Node::word(QStringLiteral("INTO")));
    }
    size_t i = 2;
    if (i >= nodes.size() || !nodes[i].isName()) {
        fail(QStringLiteral("an INSERT without a table"));
    }
    QString tableName = unquotedName(nodes[i].token);
    ++i;
    while (i + 1 < nodes.size() && nodes[i].isOperator(QLatin1String(".")) && nodes[i + 1].isName()) {
        tableName = unquotedName(nodes[i + 1].token);
        i += 2;
    }
    const CatalogueTable* table = lookupTable(tableName);
    QList<ColumnType> targetTypes;
    if (i < nodes.size() && nodes[i].isGroup() && !nodes[i].isSubquery()) {
        for (const auto& [b, e] : splitAtCommas(nodes[i].children, 0, nodes[i].children.size())) {
            ColumnType type;
            if (table != nullptr && e == b + 1 && nodes[i].children[b].isName()) {
                if (const CatalogueColumn* column = table->column(unquotedName(nodes[i].children[b].token))) {
                    type = column->type;
                }
            }
            targetTypes.append(type);
        }
        ++i;
    } else if (table != nullptr) {
        for (const CatalogueColumn& column : table->columns) {
            targetTypes.append(column.type);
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
            for (size_t k = std::min(items.size(), size_t(targetTypes.size())); k-- > 0;) {
                if (items[k].second == items[k].first + 1 &&
                    values[items[k].first].kind == Node::Kind::Token && isDateType(targetTypes[k].type)) {
                    fixDateOperand(values[items[k].first]);
                } else if (isDateType(targetTypes[k].type)) {
                    storeAsDate(values, items[k].first, items[k].second);
                }
            }
            processExpressions(values, empty);
        }
    } else if (i < nodes.size() && nodes[i].isWord(QLatin1String("SELECT"))) {
        Nodes query(nodes.begin() + i, nodes.end());
        size_t listBegin = 1;
        if (listBegin < query.size() && (query[listBegin].isWord(QLatin1String("DISTINCT")) ||
                                         query[listBegin].isWord(QLatin1String("ALL")))) {
            ++listBegin;
        }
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
    if (set != 2) {
        fail(QStringLiteral("an UPDATE whose SET does not follow the table name"));
    }
    if (const CatalogueTable* table = lookupTable(target)) {
        const size_t setEnd = std::min({findWord(nodes, QLatin1String("FROM"), set),
                                        findWord(nodes, QLatin1String("WHERE"), set), nodes.size()});
        const auto items = splitAtCommas(nodes, set + 1, setEnd);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const auto [b, e] = *it;
            size_t equals = b;
            while (equals < e && !nodes[equals].isOperator(QLatin1String("="))) {
                ++equals;
            }
            const bool single = equals + 2 == e && nodes[equals + 1].kind == Node::Kind::Token;
            if (equals == b || equals + 1 >= e || single || !nodes[equals - 1].isName()) {
                continue;  // no expression: a single value is read as a date where it is compared
            }
            const CatalogueColumn* column = table->column(unquotedName(nodes[equals - 1].token));
            if (column != nullptr && isDateType(column->type.type)) {
                storeAsDate(nodes, equals + 1, e);
            }
        }
    }
    const size_t from = findWord(nodes, QLatin1String("FROM"), set);
    size_t where = findWord(nodes, QLatin1String("WHERE"), set);
    Scope scope;
    if (from == npos) {
        scope.sources.push_back(Source{{}, target, lookupTable(target), false, {}});
        processExpressions(nodes, scope);
        statement.sql = renderSql(nodes);
        return statement;
    }
    const size_t fromEnd = where == npos ? nodes.size() : where;
    const std::vector<FromEntry> entries = parseFrom(nodes, from + 1, fromEnd, scope);
    const Source& first = scope.sources.front();
    const bool firstIsTarget = sameName(first.alias.isEmpty() ? first.tableName : first.alias, target) ||
                               (!first.derived && sameName(first.tableName, target));
    if (!firstIsTarget) {
        // SQLite's UPDATE ... FROM joins the target with the FROM sources as the server does.
        scope.sources.insert(scope.sources.begin(), Source{{}, target, lookupTable(target), false, {}});
        processExpressions(nodes, scope);
        statement.sql = renderSql(nodes);
        return statement;
    }
    // The server lets the FROM list repeat the target and join to it; SQLite wants the
    // other sources only, with the join condition moved into WHERE.
    Nodes rebuilt;
    rebuilt.push_back(nodes[0]);
    if (!first.alias.isEmpty() && !sameName(first.alias, first.tableName)) {
        // The conditions name the target by its alias.
        rebuilt.push_back(Node::word(bracketName(first.tableName)));
        rebuilt.push_back(Node::word(QStringLiteral("AS")));
        rebuilt.push_back(Node::word(bracketName(first.alias)));
    } else {
        rebuilt.push_back(nodes[1]);
    }
    rebuilt.insert(rebuilt.end(), nodes.begin() + set, nodes.begin() + from);
    Nodes condition;
    if (entries.size() > 1) {
        const FromEntry& second = entries[1];
        if (second.join != QLatin1String(",") && second.join != QLatin1String("INNER") &&
            second.join != QLatin1String("JOIN")) {
            fail(QStringLiteral("an UPDATE whose FROM joins the target with an outer join"));
        }
        rebuilt.push_back(nodes[from]);
        rebuilt.insert(rebuilt.end(), nodes.begin() + second.sourceBegin, nodes.begin() + second.sourceEnd);
        if (second.onBegin != npos) {
            condition.assign(nodes.begin() + second.onBegin, nodes.begin() + second.onEnd);
        }
        rebuilt.insert(rebuilt.end(), nodes.begin() + second.end, nodes.begin() + fromEnd);
    }
    if (!condition.empty()) {
        rebuilt.push_back(Node::word(QStringLiteral("WHERE")));
        rebuilt.push_back(Node::group(condition));
        if (where != npos) {
            rebuilt.push_back(Node::word(QStringLiteral("AND")));
            rebuilt.push_back(Node::group(Nodes(nodes.begin() + where + 1, nodes.end())));
        }
    } else if (where != npos) {
        rebuilt.insert(rebuilt.end(), nodes.begin() + where, nodes.end());
    }
    nodes = std::move(rebuilt);
    processExpressions(nodes, scope);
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
    statement.sql = renderSql(nodes);
    return statement;
}

QList<TranslatedStatement> StatementTranslator::processCreateView(Nodes& nodes) {
    const size_t as = findWord(nodes, QLatin1String("AS"), 2);
    if (as == npos || as + 1 >= nodes.size() || !nodes[as + 1].isWord(QLatin1String("SELECT"))) {
        fail(QStringLiteral("a CREATE VIEW without AS SELECT"));
    }
    Nodes query(nodes.begin() + as + 1, nodes.end());
    processSelect(query, nullptr, nullptr, false);
    size_t nameEnd = 3;
    while (nameEnd + 1 < as && nodes[nameEnd].isOperator(QLatin1String("."))) {
        nameEnd += 2;
    }
    TranslatedStatement drop;
    drop.kind = TranslatedStatement::Kind::Definition;
    drop.sql = QStringLiteral("DROP VIEW IF EXISTS ") + renderSql(nodes, 2, nameEnd);
    TranslatedStatement create;
    create.kind = TranslatedStatement::Kind::Definition;
    create.sql =
        QStringLiteral("CREATE VIEW ") + renderSql(nodes, 2, as) + QStringLiteral(" AS ") + renderSql(query);
    return {drop, create};
}

// ---------------------------------------------------------------------------------------
// Query levels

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
    for (size_t k = 0; k <= cuts.size(); ++k) {
        const size_t end = k < cuts.size() ? cuts[k] : seq.size();
        Nodes member(seq.begin() + begin, seq.begin() + end);
        if (member.empty() || !member.front().isWord(QLatin1String("SELECT"))) {
            fail(QStringLiteral("a compound query whose part is not a SELECT"));
        }
        processLevel(member, parent, k == 0 ? info : nullptr, false, true);
        rebuilt.insert(rebuilt.end(), member.begin(), member.end());
        if (k < cuts.size()) {
            size_t next = cuts[k] + 1;
            rebuilt.push_back(seq[cuts[k]]);
            if (next < seq.size() && seq[next].isWord(QLatin1String("ALL"))) {
                rebuilt.push_back(seq[next]);
                ++next;
            }
            begin = next;
        }
    }
    seq = std::move(rebuilt);
}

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
        if (compoundMember && !count.isEmpty()) {
            fail(QStringLiteral("TOP inside a UNION"));
        }
        limit = count;
        seq.erase(seq.begin() + listBegin, seq.begin() + j);
    }
    size_t from = findWord(seq, QLatin1String("FROM"), listBegin);
    const size_t into = findWord(seq, QLatin1String("INTO"), listBegin, from);
    if (into != npos) {
        if (!allowInto || into + 1 >= seq.size() || !seq[into + 1].isName()) {
            fail(QStringLiteral("SELECT ... INTO here"));
        }
        if (info != nullptr) {
            info->into = unquotedName(seq[into + 1].token);
        }
        seq.erase(seq.begin() + into, seq.begin() + into + 2);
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
        parseFrom(seq, from + 1, fromEnd, scope);
    }
    if (info != nullptr) {
        info->columns = outputColumns(seq, listBegin, from == npos ? seq.size() : from, scope);
    }
    processExpressions(seq, scope);
    collateOrderBy(seq, scope);
    if (!limit.isEmpty()) {
        seq.push_back(Node::word(QStringLiteral("LIMIT")));
        seq.push_back(Node::word(limit));
    }
}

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
            processSelect(seq[i].children, scope.parent, &info, false);
            seq[i].done = true;
            source.derived = true;
            source.columns = std::move(info.columns);
            ++i;
        } else if (seq[i].isGroup()) {
            // A parenthesised join: its tables join the scope; its conditions are
            // translated with the rest of the level.
            Scope inner;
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
                source.tableName = unquotedName(seq[i + 1].token);
                i += 2;
            }
            source.table = lookupTable(source.tableName);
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
        if (i < end && seq[i].isWord(QLatin1String("ON"))) {
            entry.onBegin = ++i;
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

void StatementTranslator::expandStar(const Source& source, std::vector<OutputColumn>& out) const {
    if (source.derived) {
        out.insert(out.end(), source.columns.begin(), source.columns.end());
    } else if (source.table != nullptr) {
        for (const CatalogueColumn& column : source.table->columns) {
            out.push_back(OutputColumn{column.name, ExprType::ofColumn(column.type)});
        }
    }
}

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
                if (sameName(source.alias.isEmpty() ? source.tableName : source.alias, qualifier)) {
                    expandStar(source, out);
                }
            }
            continue;
        }
        OutputColumn column;
        size_t exprEnd = e;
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
            column.name = unquotedName(seq[e - 1].token);
        }
        column.type = typeOfRange(seq, b, exprEnd, scope);
        out.push_back(column);
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Expressions

void StatementTranslator::processExpressions(Nodes& seq, const Scope& scope) {
    for (Node& node : seq) {
        if (node.kind == Node::Kind::Group && !node.done) {
            if (node.isSubquery()) {
                processSelect(node.children, &scope, nullptr, false);
                node.done = true;
            } else {
                processExpressions(node.children, scope);
            }
        } else if (node.kind == Node::Kind::Case) {
            processExpressions(node.children, scope);
        }
    }
    rewriteDateLiterals(seq, scope);
    rewriteTextNumberComparisons(seq, scope);
    collateTextComparisons(seq, scope);
    rewriteCasts(seq);
    rewritePlus(seq, scope);
    if (dialect_ == Dialect::Jet) {
        for (Node& node : seq) {
            if (node.isOperator(QLatin1String("&"))) {
                node.token.text = QStringLiteral("||");  // Jet joins texts with &
            }
        }
    }
}

void StatementTranslator::fixDateOperand(Node& node) {
    if (node.isToken(TokenKind::String) && node.token.literal >= 0) {
        // A lifted text: the date it names is bound in its place.
        for (TranslatedStatement::Literal& literal : literals_) {
            if (literal.literal == node.token.literal) {
                literal.asDate = true;
            }
        }
    } else if (node.isToken(TokenKind::String)) {
        const QString value = stringValue(node.token);
        const std::optional<QString> literal = dateLiteral(value);
        if (!literal) {
            throw DbError(QStringLiteral("The text '%1' is not a date").arg(value), text_);
        }
        node.token.kind = *literal == QLatin1String("NULL") ? TokenKind::Word : TokenKind::String;
        node.token.text = *literal;
    } else if (node.isToken(TokenKind::Parameter) && current_ != nullptr) {
        if (!current_->dateParameters.contains(node.parameter)) {
            current_->dateParameters.append(node.parameter);
        }
    }
}

// An expression whose value goes into a date column is stored as a date: the text it
// makes ('2024/1/5' out of a CASE, say) becomes the canonical date text.
void StatementTranslator::storeAsDate(Nodes& seq, size_t begin, size_t end) {
    Nodes value(seq.begin() + begin, seq.begin() + end);
    Node call = Node::word(QStringLiteral("gv_date"), ExprType::of(ValueKind::Date));
    seq.erase(seq.begin() + begin, seq.begin() + end);
    seq.insert(seq.begin() + begin, {call, Node::group(std::move(value))});
}

size_t StatementTranslator::columnRefStartingAt(const Nodes& seq, size_t i) const {
    if (i >= seq.size() || !seq[i].isName() || isReservedWord(seq[i])) {
        return npos;
    }
    size_t j = i + 1;
    while (j + 1 < seq.size() && seq[j].isOperator(QLatin1String(".")) && seq[j + 1].isName()) {
        j += 2;
    }
    if (j < seq.size() && (seq[j].isGroup() || seq[j].isOperator(QLatin1String(".")))) {
        return npos;  // a function call, not a column
    }
    return j;
}

size_t StatementTranslator::columnRefEndingAt(const Nodes& seq, size_t last) const {
    if (last >= seq.size() || !seq[last].isName() || isReservedWord(seq[last])) {
        return npos;
    }
    size_t b = last;
    while (b >= 2 && seq[b - 1].isOperator(QLatin1String(".")) && seq[b - 2].isName()) {
        b -= 2;
    }
    if (b >= 1 && seq[b - 1].isOperator(QLatin1String("."))) {
        return npos;
    }
    return b;
}

ExprType StatementTranslator::typeOfColumnRef(const Nodes& seq, size_t begin, size_t end,
                                              const Scope& scope) const {
    const QString column = unquotedName(seq[end - 1].token);
    const QString qualifier = end - begin >= 3 ? unquotedName(seq[end - 3].token) : QString();
    if (const auto type = resolveColumn(&scope, qualifier, column)) {
        return ExprType::ofColumn(*type);
    }
    return {};
}

void StatementTranslator::rewriteDateLiterals(Nodes& seq, const Scope& scope) {
    auto isOperand = [](const Node& node) {
        return node.isToken(TokenKind::String) || node.isToken(TokenKind::Parameter);
    };
    auto leftIsDate = [&](size_t opIndex) {
        if (opIndex == 0) {
            return false;
        }
        const size_t b = columnRefEndingAt(seq, opIndex - 1);
        return b != npos && typeOfColumnRef(seq, b, opIndex, scope).kind == ValueKind::Date;
    };
    for (size_t i = 0; i < seq.size(); ++i) {
        if (isComparison(seq[i])) {
            if (i + 1 < seq.size() && isOperand(seq[i + 1]) && leftIsDate(i)) {
                fixDateOperand(seq[i + 1]);
            } else if (i >= 1 && isOperand(seq[i - 1])) {
                const size_t e = columnRefStartingAt(seq, i + 1);
                if (e != npos && typeOfColumnRef(seq, i + 1, e, scope).kind == ValueKind::Date) {
                    fixDateOperand(seq[i - 1]);
                }
            }
        } else if (seq[i].isWord(QLatin1String("BETWEEN"))) {
            const size_t columnEnd = i >= 1 && seq[i - 1].isWord(QLatin1String("NOT")) ? i - 1 : i;
            if (leftIsDate(columnEnd) && i + 3 < seq.size() && seq[i + 2].isWord(QLatin1String("AND"))) {
                if (isOperand(seq[i + 1])) {
                    fixDateOperand(seq[i + 1]);
                }
                if (isOperand(seq[i + 3])) {
                    fixDateOperand(seq[i + 3]);
                }
            }
        } else if (seq[i].isWord(QLatin1String("IN")) && i + 1 < seq.size() && seq[i + 1].isGroup() &&
                   !seq[i + 1].isSubquery()) {
            const size_t columnEnd = i >= 1 && seq[i - 1].isWord(QLatin1String("NOT")) ? i - 1 : i;
            if (leftIsDate(columnEnd)) {
                for (Node& item : seq[i + 1].children) {
                    if (isOperand(item)) {
                        fixDateOperand(item);
                    }
                }
            }
        }
    }
}

// A text column compared with a number compares as a number, as the server converts the
// text to the number's type ("01234" = 1234); a text that is not a number matches nothing.
void StatementTranslator::rewriteTextNumberComparisons(Nodes& seq, const Scope& scope) {
    auto isNumberLiteral = [&](size_t at, size_t& end) {
        size_t k = at;
        if (k < seq.size() &&
            (seq[k].isOperator(QLatin1String("-")) || seq[k].isOperator(QLatin1String("+")))) {
            ++k;
        }
        if (k < seq.size() && seq[k].isToken(TokenKind::Number)) {
            end = k + 1;
            return true;
        }
        return false;
    };
    auto isTextColumn = [&](size_t b, size_t e) {
        return typeOfColumnRef(seq, b, e, scope).kind == ValueKind::Text;
    };
    auto wrap = [&](size_t b, size_t e) {
        Nodes args(seq.begin() + b, seq.begin() + e);
        Node call = Node::word(QStringLiteral("gv_number"), ExprType::of(ValueKind::Number));
        Node group = Node::group(std::move(args));
        group.done = true;
        seq.erase(seq.begin() + b, seq.begin() + e);
        seq.insert(seq.begin() + b, {call, group});
    };
    for (size_t i = 0; i < seq.size(); ++i) {
        size_t literalEnd = 0;
        if (isComparison(seq[i])) {
            if (i == 0) {
                continue;
            }
            const size_t left = columnRefEndingAt(seq, i - 1);
            const bool precededByOperator = left != npos && left > 0 &&
                                            seq[left - 1].kind == Node::Kind::Token &&
                                            seq[left - 1].token.kind == TokenKind::Operator &&
                                            !seq[left - 1].isOperator(QLatin1String(","));
            if (left != npos && !precededByOperator && isNumberLiteral(i + 1, literalEnd) &&
                isTextColumn(left, i)) {
                wrap(left, i);
                i = left + 2;
                continue;
            }
            const size_t right = columnRefStartingAt(seq, i + 1);
            if (right != npos && seq[i - 1].isToken(TokenKind::Number) && isTextColumn(i + 1, right) &&
                (right == seq.size() || seq[right].kind != Node::Kind::Token ||
                 seq[right].token.kind != TokenKind::Operator || isComparison(seq[right]) ||
                 seq[right].isOperator(QLatin1String(",")))) {
                wrap(i + 1, right);
            }
        } else if (seq[i].isWord(QLatin1String("IN")) && i + 1 < seq.size() && seq[i + 1].isGroup() &&
                   !seq[i + 1].isSubquery()) {
            const size_t columnEnd = i >= 1 && seq[i - 1].isWord(QLatin1String("NOT")) ? i - 1 : i;
            const size_t left = columnEnd == 0 ? npos : columnRefEndingAt(seq, columnEnd - 1);
            if (left == npos || !isTextColumn(left, columnEnd)) {
                continue;
            }
            const Nodes& items = seq[i + 1].children;
            bool numbers = !items.empty();
            for (const auto& [b, e] : splitAtCommas(items, 0, items.size())) {
                numbers = numbers && e == b + 1 && items[b].isToken(TokenKind::Number);
            }
            if (numbers) {
                wrap(left, columnEnd);
                i += 1;
            }
        }
    }
}

// A text compared with a quoted text or a parameter follows the suite's equality rule even
// where no column states it (an expression, a view column, a local file's column): the
// literal carries the collation. Numbers and dates compare as they are.
void StatementTranslator::collateTextComparisons(Nodes& seq, const Scope& scope) {
    auto isValue = [](const Node& node) {
        return node.isToken(TokenKind::String) || node.isToken(TokenKind::Parameter);
    };
    auto continuesExpression = [](const Node& node) {
        return node.isWord(QLatin1String("COLLATE")) ||
               (node.kind == Node::Kind::Token && node.token.kind == TokenKind::Operator &&
                !node.isOperator(QLatin1String(",")) && !isComparison(node));
    };
    auto kindBefore = [&](size_t end) {
        if (end >= 2 && seq[end - 1].isGroup() && seq[end - 2].isToken(TokenKind::Word)) {
            return typeOfPrimary(seq, end - 2, end, scope).kind;  // a function call
        }
        const size_t column = columnRefEndingAt(seq, end - 1);
        return column != npos ? typeOfColumnRef(seq, column, end, scope).kind
                              : typeOfPrimary(seq, end - 1, end, scope).kind;
    };
    auto kindAfter = [&](size_t begin) {
        const size_t end = parsePrimary(seq, begin, seq.size());
        return end == npos ? ValueKind::Unknown : typeOfPrimary(seq, begin, end, scope).kind;
    };
    auto comparesAsText = [](ValueKind kind) { return kind != ValueKind::Number && kind != ValueKind::Date; };
    auto collateAfter = [&](size_t at) {
        seq.insert(seq.begin() + at + 1,
                   {Node::word(QStringLiteral("COLLATE")), Node::word(QStringLiteral("NOCASE"))});
    };
    for (size_t i = 1; i + 1 < seq.size(); ++i) {
        if (!isComparison(seq[i])) {
            continue;
        }
        const bool rightIsValue =
            isValue(seq[i + 1]) && (i + 2 == seq.size() || !continuesExpression(seq[i + 2]));
        const bool leftIsValue = isValue(seq[i - 1]) && (i < 2 || !continuesExpression(seq[i - 2]));
        if (rightIsValue && !leftIsValue && comparesAsText(kindBefore(i))) {
            collateAfter(i + 1);
            i += 2;
        } else if (leftIsValue && !rightIsValue && comparesAsText(kindAfter(i + 1))) {
            collateAfter(i - 1);
            i += 2;
        }
    }
}

// ORDER BY follows the Japanese order of texts; numbers and dates keep their own.
void StatementTranslator::collateOrderBy(Nodes& seq, const Scope& scope) {
    size_t order = npos;
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        if (seq[i].isWord(QLatin1String("ORDER")) && seq[i + 1].isWord(QLatin1String("BY"))) {
            order = i;
            break;
        }
    }
    if (order == npos) {
        return;
    }
    size_t end = order + 2;
    while (end < seq.size() && !seq[end].isWord(QLatin1String("LIMIT")) &&
           !seq[end].isWord(QLatin1String("OFFSET"))) {
        ++end;
    }
    const auto terms = splitAtCommas(seq, order + 2, end);
    for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
        auto [b, e] = *it;
        if (e > b && (seq[e - 1].isWord(QLatin1String("ASC")) || seq[e - 1].isWord(QLatin1String("DESC")))) {
            --e;
        }
        if (e == b || findWord(seq, QLatin1String("COLLATE"), b, e) != npos) {
            continue;
        }
        const ValueKind kind = typeOfRange(seq, b, e, scope).kind;
        if (kind == ValueKind::Number || kind == ValueKind::Date) {
            continue;
        }
        seq.insert(seq.begin() + e,
                   {Node::word(QStringLiteral("COLLATE")), Node::word(QStringLiteral("GV_ORDER"))});
    }
}

void StatementTranslator::rewritePlus(Nodes& seq, const Scope& scope) {
    size_t i = 0;
    while (i < seq.size()) {
        const size_t firstEnd = parseTerm(seq, i, seq.size());
        if (firstEnd == npos) {
            ++i;
            continue;
        }
        std::vector<std::pair<size_t, size_t>> terms{{i, firstEnd}};
        std::vector<size_t> ops;
        size_t t = firstEnd;
        bool hasPlus = false;
        while (t < seq.size() &&
               (seq[t].isOperator(QLatin1String("+")) || seq[t].isOperator(QLatin1String("-")))) {
            const size_t next = parseTerm(seq, t + 1, seq.size());
            if (next == npos) {
                break;
            }
            hasPlus = hasPlus || seq[t].isOperator(QLatin1String("+"));
            ops.push_back(t);
            terms.emplace_back(t + 1, next);
            t = next;
        }
        if (!hasPlus) {
            i = t;
            continue;
        }
        std::vector<ExprType> types;
        for (const auto& [b, e] : terms) {
            types.push_back(typeOfRange(seq, b, e, scope));
        }
        // Left to right, as the server evaluates: text + anything is a concatenation.
        std::vector<bool> concat;
        ValueKind accumulated = types[0].kind;
        for (size_t k = 0; k < ops.size(); ++k) {
            const bool plus = seq[ops[k]].isOperator(QLatin1String("+"));
            const ValueKind right = types[k + 1].kind;
            const bool isConcat = plus && (accumulated == ValueKind::Text || right == ValueKind::Text);
            if (!isConcat && plus && (accumulated == ValueKind::Date || right == ValueKind::Date)) {
                fail(QStringLiteral("+ on a date"));
            }
            if (plus && accumulated == ValueKind::Unknown && right == ValueKind::Unknown) {
                // Neither side's type is known (columns of no known table): adding and joining
                // texts would both be guesses.
                fail(QStringLiteral("+ between '%1' and '%2', whose types are unknown")
                         .arg(renderSql(seq, terms[k].first, terms[k].second),
                              renderSql(seq, terms[k + 1].first, terms[k + 1].second)));
            }
            concat.push_back(isConcat);
            accumulated = isConcat ? ValueKind::Text : ValueKind::Number;
        }
        if (std::find(concat.begin(), concat.end(), true) == concat.end()) {
            i = t;
            continue;
        }
        auto termNodes = [&](size_t k, bool wrap) {
            Nodes nodes(seq.begin() + terms[k].first, seq.begin() + terms[k].second);
            if (wrap && nodes.size() > 1) {
                Node group = Node::group(std::move(nodes));
                group.done = true;
                return Nodes{group};
            }
            return nodes;
        };
        Nodes out = termNodes(0, concat[0]);
        for (size_t k = 0; k < ops.size(); ++k) {
            if (k > 0 && concat[k] != concat[k - 1]) {
                Node group = Node::group(std::move(out));
                group.done = true;
                out = Nodes{group};
            }
            out.push_back(concat[k] ? Node::op(QStringLiteral("||")) : seq[ops[k]]);
            Nodes term = termNodes(k + 1, concat[k]);
            out.insert(out.end(), term.begin(), term.end());
        }
        seq.erase(seq.begin() + i, seq.begin() + t);
        seq.insert(seq.begin() + i, out.begin(), out.end());
        i += out.size();
    }
}

void StatementTranslator::rewriteCasts(Nodes& seq) {
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        if (!seq[i].isWord(QLatin1String("CAST")) || !seq[i + 1].isGroup()) {
            continue;
        }
        const Nodes& args = seq[i + 1].children;
        const size_t as = findWord(args, QLatin1String("AS"));
        if (as == npos || as == 0 || as + 1 >= args.size()) {
            fail(QStringLiteral("a CAST without AS"));
        }
        const ColumnType target = castTarget(args, as);
        const QString inner = renderSql(args, 0, as);
        const QString size = QString::number(target.definedSize);
        QString text;
        switch (target.type) {
            case AdoType::Char:
            case AdoType::WChar:
                text = QStringLiteral("gv_fixchar(%1, %2)").arg(inner, size);
                break;
            case AdoType::VarChar:
            case AdoType::VarWChar:
                text = QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2)").arg(inner, size);
                break;
            case AdoType::LongVarChar:
            case AdoType::LongVarWChar:
                text = QStringLiteral("CAST(%1 AS TEXT)").arg(inner);
                break;
            case AdoType::SmallInt:
            case AdoType::Integer:
            case AdoType::BigInt:
                text = QStringLiteral("CAST(%1 AS INTEGER)").arg(inner);
                break;
            case AdoType::Single:
            case AdoType::Double:
                text = QStringLiteral("CAST(%1 AS REAL)").arg(inner);
                break;
            case AdoType::Currency:
                text = QStringLiteral("round(CAST(%1 AS REAL), 4)").arg(inner);
                break;
            case AdoType::Decimal:
            case AdoType::Numeric:
                text = QStringLiteral("round(CAST(%1 AS REAL), %2)").arg(inner).arg(target.scale);
                break;
            case AdoType::Boolean:
                text = QStringLiteral("(CAST(%1 AS INTEGER) <> 0)").arg(inner);
                break;
            case AdoType::Date:
            case AdoType::DBDate:
            case AdoType::DBTimeStamp:
                if (as == 1 && args[0].isWord(QLatin1String("NULL"))) {
                    text = QStringLiteral("NULL");
                } else if (as == 1 && args[0].isToken(TokenKind::String)) {
                    const std::optional<QString> literal = dateLiteral(stringValue(args[0].token));
                    if (!literal) {
                        throw DbError(
                            QStringLiteral("The text '%1' is not a date").arg(stringValue(args[0].token)),
                            text_);
                    }
                    text = *literal;
                } else {
                    fail(QStringLiteral("CAST of an expression AS a date"));
                }
                break;
            default:
                fail(QStringLiteral("CAST AS %1").arg(renderSql(args, as + 1, args.size())));
        }
        seq[i] = Node::word(text, ExprType::ofColumn(target));
        seq.erase(seq.begin() + i + 1);
    }
}

// ---------------------------------------------------------------------------------------
// Types

ColumnType StatementTranslator::castTarget(const Nodes& args, size_t asIndex) const {
    QString declared = args[asIndex + 1].token.text;
    const bool hasSize = asIndex + 2 < args.size() && args[asIndex + 2].isGroup();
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

std::optional<ColumnType> StatementTranslator::resolveColumn(const Scope* scope, const QString& qualifier,
                                                             const QString& column) const {
    auto columnOf = [&](const Source& source) -> std::optional<ColumnType> {
        if (source.derived) {
            for (const OutputColumn& output : source.columns) {
                if (sameName(output.name, column)) {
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
    if (!qualifier.isEmpty()) {
        if (const CatalogueTable* table = catalogue_.table(qualifier)) {
            if (const CatalogueColumn* found = table->column(column)) {
                return found->type;
            }
        }
    }
    return catalogue_.typeOfColumnAnywhere(column);
}

size_t StatementTranslator::parsePrimary(const Nodes& seq, size_t i, size_t end) const {
    if (i >= end) {
        return npos;
    }
    const Node& node = seq[i];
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
    if (node.type.kind != ValueKind::Unknown || node.isWord(QLatin1String("NULL"))) {
        return i + 1;
    }
    const bool call = i + 1 < end && seq[i + 1].isGroup() && node.token.kind == TokenKind::Word;
    if (isReservedWord(node) &&
        !(call && (node.isWord(QLatin1String("LEFT")) || node.isWord(QLatin1String("RIGHT"))))) {
        return npos;
    }
    if (call) {
        return i + 2;
    }
    size_t j = i + 1;
    while (j + 1 < end && seq[j].isOperator(QLatin1String(".")) && seq[j + 1].isName()) {
        j += 2;
    }
    return j;
}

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
        if (next == npos) {
            break;
        }
        p = next;
    }
    return p;
}

ExprType StatementTranslator::typeOfPrimary(const Nodes& seq, size_t begin, size_t end,
                                            const Scope& scope) const {
    const Node& node = seq[begin];
    if (node.type.kind != ValueKind::Unknown) {
        return node.type;
    }
    switch (node.kind) {
        case Node::Kind::Group:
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
        if (takesTypeOfFirstArgument(name)) {
            const auto items = splitAtCommas(args, 0, args.size());
            return items.empty() ? ExprType{} : typeOfRange(args, items[0].first, items[0].second, scope);
        }
        return ExprType::of(functionKind(name));
    }
    return typeOfColumnRef(seq, begin, end, scope);
}

ExprType StatementTranslator::typeOfCase(const Nodes& children, const Scope& scope) const {
    bool text = false, date = false, number = false;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i].isWord(QLatin1String("THEN")) && !children[i].isWord(QLatin1String("ELSE"))) {
            continue;
        }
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

ExprType StatementTranslator::typeOfRange(const Nodes& seq, size_t begin, size_t end,
                                          const Scope& scope) const {
    if (begin >= end) {
        return {};
    }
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
    const size_t primaryEnd = parsePrimary(seq, begin, end);
    ExprType result = primaryEnd == t ? typeOfPrimary(seq, begin, t, scope) : ExprType::of(ValueKind::Number);
    while (t < end && (seq[t].isOperator(QLatin1String("+")) || seq[t].isOperator(QLatin1String("-")))) {
        const bool plus = seq[t].isOperator(QLatin1String("+"));
        const size_t next = parseTerm(seq, t + 1, end);
        if (next == npos) {
            return {};
        }
        const ExprType right = typeOfRange(seq, t + 1, next, scope);
        if (plus && (result.kind == ValueKind::Text || right.kind == ValueKind::Text)) {
            result = ExprType::of(ValueKind::Text);
        } else {
            result = ExprType::of(ValueKind::Number);
        }
        t = next;
    }
    return t == end ? result : ExprType{};
}

}  // namespace

namespace {

// Marks the tokens of the lifted literals (the shape scanner found them at these offsets).
void markLifted(QList<Token>& tokens, const std::vector<LiftedLiteral>& lifted) {
    size_t next = 0;
    for (Token& token : tokens) {
        while (next < lifted.size() && lifted[next].offset < token.position) {
            ++next;  // no token starts there: that literal stays unbound
        }
        if (next == lifted.size()) {
            return;
        }
        const bool kindMatches = lifted[next].kind == LiftedLiteral::Kind::Text
                                     ? token.kind == TokenKind::String
                                     : token.kind == TokenKind::Number;
        if (lifted[next].offset == token.position && kindMatches) {
            token.literal = int(next);
            token.liftedText = token.text;
            ++next;
        }
    }
}

// The SQLite parameter numbers a statement's SQL uses.
QSet<int> slotsIn(const QString& sql) {
    QSet<int> used;
    const QList<Token> tokens = tokenize(sql);
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Parameter && tokens[i + 1].kind == TokenKind::Number &&
            tokens[i + 1].position == tokens[i].position + 1) {
            used.insert(tokens[i + 1].text.toInt());
        }
    }
    return used;
}

}  // namespace

Translation translate(QStringView text, const Catalogue& catalogue, Dialect dialect,
                      const std::vector<LiftedLiteral>& lifted) {
    Translation translation;
    const QString original = text.toString();
    QList<Token> tokens = withoutOwnerPrefix(tokenize(text, dialect));
    if (!lifted.empty()) {
        markLifted(tokens, lifted);
    }
    QSet<int> bound;
    for (QList<Token>& statementTokens : splitStatements(tokens)) {
        int parameters = 0;
        for (const Token& token : statementTokens) {
            parameters += token.kind == TokenKind::Parameter ? 1 : 0;
        }
        // Lifted literals are numbered after the statement's own parameters.
        QList<TranslatedStatement::Literal> literals;
        for (Token& token : statementTokens) {
            if (token.literal >= 0) {
                token.slot = parameters + int(literals.size()) + 1;
                literals.append(TranslatedStatement::Literal{token.literal, token.slot, false});
            }
        }
        StatementTranslator translator(catalogue, dialect, original, translation.unknownTables, literals);
        Nodes nodes = buildTree(statementTokens, original);
        QList<TranslatedStatement> statements = translator.translate(std::move(nodes));
        for (TranslatedStatement& statement : statements) {
            const bool definition = statement.kind == TranslatedStatement::Kind::Definition;
            statement.parameterCount = definition ? 0 : parameters;
            if (!literals.isEmpty() && !definition) {
                const QSet<int> used = slotsIn(statement.sql);
                for (const TranslatedStatement::Literal& literal : std::as_const(literals)) {
                    if (used.contains(literal.slot)) {
                        statement.literals.append(literal);
                        bound.insert(literal.literal);
                    }
                }
            }
            translation.statements.append(std::move(statement));
        }
    }
    translation.servesShape = bound.size() == qsizetype(lifted.size());
    return translation;
}

}  // namespace gv::db
