#pragma once

#include "ado_type.h"
#include "dialect.h"
#include "sql_lexer.h"

#include <vector>

namespace gv::db::sql {

// What the translator knows of an expression's result.
enum class ValueKind { Unknown, Null, Text, Number, Date };

struct ExprType {
    ValueKind kind = ValueKind::Unknown;
    ColumnType column;  // set when the exact column type is known (a column, a CAST)

    static ExprType of(ValueKind kind) { return ExprType{kind, {}}; }
    static ExprType ofColumn(ColumnType column);
};

// A statement as a tree: parenthesised parts and CASE ... END blocks are nodes of their
// own, so each query level and each expression can be rewritten in place. Blanks and
// comments are gone; renderSql() puts single blanks back.
struct Node {
    enum class Kind { Token, Group, Case };
    Kind kind = Kind::Token;
    Token token{TokenKind::Word, {}};
    std::vector<Node> children;
    int parameter = -1;  // position of a ? among the statement's parameters
    bool done = false;   // a group already translated as a query level
    ExprType type;       // the type of a node the translator wrote itself

    static Node word(QString text, ExprType type = {});
    static Node op(QString text);
    static Node group(std::vector<Node> children);
    // A name the translator writes itself (a table, an alias), quoted as the target reads names.
    static Node name(QStringView name);

    bool isToken(TokenKind k) const { return kind == Kind::Token && token.kind == k; }
    bool isWord(QLatin1String w) const { return kind == Kind::Token && token.isWord(w); }
    bool isOperator(QLatin1String o) const { return kind == Kind::Token && token.isOperator(o); }
    bool isName() const { return kind == Kind::Token && token.isName(); }
    bool isGroup() const { return kind == Kind::Group; }
    // A parenthesised query: ( SELECT ... ).
    bool isSubquery() const;
};

using Nodes = std::vector<Node>;

// Builds the tree of one statement's tokens (blanks already dropped). Throws DbError on
// unbalanced parentheses.
Nodes buildTree(const QList<Token>& tokens, const QString& statementText);

QString renderSql(const Nodes& nodes);
QString renderSql(const Nodes& nodes, size_t begin, size_t end);

// The database renderSql writes for on this thread while the guard lives (SQLite otherwise):
// the translation for a server renders its names and parameters the server's way.
class RenderTarget {
  public:
    explicit RenderTarget(Target target);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    static Target current();

  private:
    Target previous_;
};

}  // namespace gv::db::sql
