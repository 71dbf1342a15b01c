#pragma once

#include "dialect.h"
#include "sql_literal.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace gv::db::sql {

enum class TokenKind {
    Word,        // keyword or plain name: SELECT, TMaker, 取得税（中古車）
    QuotedName,  // [TVehi-No], "name", `name`; text keeps the delimiters
    String,      // 'text' with doubled apostrophes; text keeps the quotes (N prefix dropped)
    Number,      // 12, 1.5, .5, 1e3
    Parameter,   // ? (a bound parameter)
    Operator,    // + - * / % = < > <= >= <> != !< !> || & | ^ ~ ,  . ;
    OpenParen,
    CloseParen,
    Space,  // blanks, line breaks and comments
};

struct Token {
    TokenKind kind;
    QString text;
    qsizetype position = 0;  // in the statement text
    // A literal lifted out of the text and bound instead (see StatementShape): its index
    // among the text's lifted literals and the SQLite parameter it is bound to.
    int literal = -1;
    int slot = 0;
    QString liftedText;  // the text when lifted: a rewrite that changes it keeps the literal

    bool isWord(QLatin1String word) const {
        return kind == TokenKind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isOperator(QLatin1String op) const { return kind == TokenKind::Operator && text == op; }
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedName; }
};

// The characters a word (keyword or plain name) starts with and goes on with; any character
// beyond ASCII counts, for the suite's Japanese table and column names.
inline bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#' || c.unicode() > 0x7f;
}
inline bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$' || c.unicode() > 0x7f;
}

// Splits a statement text into tokens; throws DbError for an unterminated literal,
// bracket or comment.
QList<Token> tokenize(QStringView text, Dialect dialect = Dialect::TSql);

// The tokens of a text without its blanks and comments.
QList<Token> significantTokens(QStringView text, Dialect dialect = Dialect::TSql);

// The name of a Word or QuotedName token without its delimiters.
QString unquotedName(const Token& token);

// The text of a String token without its quotes, apostrophes undoubled.
QString stringValue(const Token& token);

// A name as the server reads it: "name" with its ASCII letters in lower case and any " doubled.
// Throws DbError for a name longer than the server keeps (63 bytes): it would cut it silently.
QString serverName(QStringView name);
// A name in a schema as the server reads it: the schema's name exactly as the server keeps it,
// the name as serverName writes it.
QString serverName(QStringView schema, QStringView name);

}  // namespace gv::db::sql
