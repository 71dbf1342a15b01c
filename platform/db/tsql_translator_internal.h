#pragma once

// What the topic files of the translator share: the statement translator class and the word
// classes of the suite's SQL. The parse and typing of a statement (statements, queries,
// typing) are kept apart from the rewrites that make its SQLite form (sqlite), so another
// database's rendering can be written over the same parse.

#include "catalogue.h"
#include "db_error.h"
#include "sql_tree.h"
#include "tsql_translator.h"

#include <QSet>

#include <optional>
#include <utility>
#include <vector>

namespace gv::db::translator {

using namespace sql;

constexpr size_t npos = size_t(-1);

bool isReservedWord(const Node& node);
bool isComparison(const Node& node);
bool isJoinWord(const Node& node);
// A word that starts a join: LEFT and RIGHT are functions too when a parenthesis follows.
bool startsJoin(const Nodes& seq, size_t i);
ValueKind functionKind(const QString& upperName);
bool takesTypeOfFirstArgument(const QString& upperName);
// Splits [begin, end) of a sequence at its top-level commas.
std::vector<std::pair<size_t, size_t>> splitAtCommas(const Nodes& seq, size_t begin, size_t end);
size_t findWord(const Nodes& seq, QLatin1String word, size_t from = 0, size_t end = npos);
// The column type a result column reports when SQLite cannot tell it.
ColumnType hintFor(const ExprType& type);

// Translates one statement, its tree rewritten in place into the SQLite form.
class StatementTranslator {
  public:
    StatementTranslator(const Catalogue& catalogue, Dialect dialect, QString text, QStringList& unknownTables,
                        QList<TranslatedStatement::Literal>& literals, QSet<int> numberParameters = {},
                        Target target = Target::Sqlite)
        : catalogue_(catalogue),
          dialect_(dialect),
          target_(target),
          text_(std::move(text)),
          unknown_(unknownTables),
          literals_(literals),
          numberParameters_(std::move(numberParameters)) {}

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
        QString join;          // "" first source, "," or the first join word
        bool applied = false;  // CROSS or OUTER APPLY, written as the server's lateral join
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
    void collateOrderBy(Nodes& seq, const Scope& scope, bool compoundMember);
    bool neverNull(const Nodes& seq, size_t b, size_t e, const Scope& scope) const;
    void collateTextComparisons(Nodes& seq, const Scope& scope);
    void rewritePlus(Nodes& seq, const Scope& scope);
    void rewriteCasts(Nodes& seq);
    QString serverCast(const Nodes& args, size_t as, const ColumnType& target, const QString& inner) const;
    void fixDateOperand(Node& node);
    void storeAsDate(Nodes& seq, size_t begin, size_t end);
    // Records a value written into a column for the check of its size or range.
    // Records the value nodes[begin, end) writes into the column for the check before the
    // statement runs: one token, or one after a sign (-5, -?).
    void checkFits(const Nodes& nodes, size_t begin, size_t end, const QString& column,
                   const ColumnType& type);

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

    bool server() const { return target_ == Target::Server; }
    // On a server whose workstation keeps its own views and tables in a schema off the search
    // path: a relation name that is not the suite's is named with that schema.
    void nameOwnRelation(Node& node) const;
    // The server's forms: LIKE by the equality rule, CHAR(n) as chr, COUNT as a whole number.
    void rewriteForServer(Nodes& seq);

    const Catalogue& catalogue_;
    Dialect dialect_;
    Target target_;
    QString text_;
    QStringList& unknown_;
    QList<TranslatedStatement::Literal>& literals_;  // lifted out of this statement
    QSet<int> numberParameters_;                     // the statement's parameters bound to numbers
    TranslatedStatement* current_ = nullptr;
};

}  // namespace gv::db::translator
