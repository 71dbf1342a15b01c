/*
 * Builds a tree from a flat token list and writes a tree back as SQL for SQLite or the server.
 * buildTree nests parentheses and CASE expressions as nodes and numbers the bound parameters in
 * text order; a rewrite may then move nodes before renderSql and renderNode, calling each other,
 * produce the text. Which database the text is for is a setting of the thread, changed for the
 * lifetime of a RenderTarget object.
 */
#include "sql_tree.h"

#include "db_error.h"

namespace gv::db::sql {

ExprType ExprType::ofColumn(ColumnType column) {
    ValueKind kind = ValueKind::Unknown;
    if (isTextType(column.type)) {
        kind = ValueKind::Text;
    } else if (isDateType(column.type)) {
        kind = ValueKind::Date;
    } else if (isNumericType(column.type)) {
        kind = ValueKind::Number;
    }
    // The column is kept whole beside the kind, even when its type fits no group and the kind
    // stays Unknown.
    return ExprType{kind, column};
}

Node Node::word(QString text, ExprType type) {
    Node node;
    node.token = Token{TokenKind::Word, std::move(text)};
    node.type = type;
    return node;
}

Node Node::op(QString text) {
    Node node;
    node.token = Token{TokenKind::Operator, std::move(text)};
    return node;
}

Node Node::group(std::vector<Node> children) {
    Node node;
    node.kind = Kind::Group;
    node.children = std::move(children);
    return node;
}

Node Node::name(QStringView name) {
    Node node;
    // Stored in brackets like a name read from a statement, so renderNode can requote it for
    // either target.
    node.token = Token{TokenKind::QuotedName, bracketName(name)};
    return node;
}

bool Node::isSubquery() const {
    // Looks at the first child only: in ((SELECT 1)) the inner group is the subquery, the outer
    // one is not.
    return kind == Kind::Group && !children.empty() && children.front().isWord(QLatin1String("SELECT"));
}

Nodes buildTree(const QList<Token>& tokens, const QString& statementText) {
    // One entry for each open level, the statement itself at the bottom. `kinds` runs parallel to
    // it and must be pushed and popped together with it.
    std::vector<Nodes> stack(1);
    std::vector<Node::Kind> kinds{Node::Kind::Group};
    int parameter = 0;
    auto closeLevel = [&](Node::Kind kind) {
        Node node;
        node.kind = kind;
        // The children are moved out before the pop destroys their level; the finished node then
        // goes to the level below, which must exist.
        node.children = std::move(stack.back());
        stack.pop_back();
        kinds.pop_back();
        stack.back().push_back(std::move(node));
    };
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Space) {
            continue;
        }
        if (token.kind == TokenKind::OpenParen) {
            stack.emplace_back();
            kinds.push_back(Node::Kind::Group);
        } else if (token.kind == TokenKind::CloseParen) {
            // The bottom level counts as a Group too, so the size test is what catches a stray
            // closing parenthesis. The kind test catches one that comes before the END of an open
            // CASE.
            if (kinds.back() != Node::Kind::Group || stack.size() == 1) {
                throw DbError(QStringLiteral("Unbalanced parentheses in the statement"), statementText);
            }
            closeLevel(Node::Kind::Group);
        } else if (token.isWord(QLatin1String("CASE"))) {
            stack.emplace_back();
            kinds.push_back(Node::Kind::Case);
        } else if (token.isWord(QLatin1String("END")) && kinds.back() == Node::Kind::Case) {
            // CASE and END are not stored as nodes; renderNode writes them again. An END with no
            // CASE open at this level stays an ordinary word.
            closeLevel(Node::Kind::Case);
        } else {
            Node node;
            node.token = token;
            if (token.kind == TokenKind::Parameter) {
                node.parameter = parameter++;
            }
            stack.back().push_back(std::move(node));
        }
    }
    if (stack.size() != 1) {
        // The innermost open level decides the message.
        throw DbError(kinds.back() == Node::Kind::Case
                          ? QStringLiteral("CASE without END in the statement")
                          : QStringLiteral("Unbalanced parentheses in the statement"),
                      statementText);
    }
    return std::move(stack.front());
}

namespace {

// Each thread starts with SQLite and has its own target, so rendering for the server on one thread
// does not affect another.
thread_local Target renderTarget = Target::Sqlite;

QString renderNode(const Node& node) {
    const bool server = renderTarget == Target::Server;
    switch (node.kind) {
        case Node::Kind::Token:
            // A lifted literal is written as its slot only while its text is unchanged; after a
            // rewrite the new text itself is written below. The slot is used as it stands, while
            // parameters count from 0 and get 1 added.
            if (node.token.literal >= 0 && node.token.text == node.token.liftedText) {
                return (server ? u'$' : u'?') + QString::number(node.token.slot);
            }
            if (node.parameter >= 0) {
                // Numbered, so a rewrite that moves or repeats a parameter binds it right.
                return (server ? u'$' : u'?') + QString::number(node.parameter + 1);
            }
            if (server && node.token.kind == TokenKind::QuotedName) {
                // Removes whichever delimiters the name has, then folds and quotes it: [TVehi-No]
                // becomes "tvehi-no". A name over the server's limit throws here.
                return serverName(unquotedName(node.token));
            }
            if (node.token.kind == TokenKind::QuotedName && node.token.text.startsWith(u'[') &&
                node.token.text.contains(QStringLiteral("]]"))) {
                return sqliteName(unquotedName(node.token));  // SQLite reads no ]] inside brackets
            }
            return node.token.text;
        case Node::Kind::Group:
            return u'(' + renderSql(node.children) + u')';
        case Node::Kind::Case:
            return QStringLiteral("CASE ") + renderSql(node.children) + QStringLiteral(" END");
    }
    return {};
}

}  // namespace

// Keeps the target it replaces, so these objects can be nested; they must end in reverse order, on
// the thread that made them.
RenderTarget::RenderTarget(Target target) : previous_(renderTarget) {
    renderTarget = target;
}

RenderTarget::~RenderTarget() {
    renderTarget = previous_;
}

Target RenderTarget::current() {
    return renderTarget;
}

QString renderSql(const Nodes& nodes, size_t begin, size_t end) {
    QString out;
    for (size_t i = begin; i < end; ++i) {
        const Node& node = nodes[i];
        // No blank goes before a point or comma, nor after a point: a.b, c. The test for the first
        // node comes first because nodes[i - 1] does not exist when i is 0.
        const bool glued = i == begin || node.isOperator(QLatin1String(".")) ||
                           node.isOperator(QLatin1String(",")) || nodes[i - 1].isOperator(QLatin1String("."));
        if (!glued) {
            out += u' ';
        }
        out += renderNode(node);
    }
    return out;
}

QString renderSql(const Nodes& nodes) {
    return renderSql(nodes, 0, nodes.size());
}

}  // namespace gv::db::sql
