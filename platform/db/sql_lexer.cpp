/*
 * Cuts a statement text into tokens in one pass from left to right, and turns name and string
 * tokens back into plain text or into the server's quoted form. Each branch of tokenize starts at
 * the current offset, appends one token and moves past it, so the order of the branches decides
 * what a character means. Quoted pieces go through scanDelimited and keep their delimiters until
 * unquotedName or stringValue strips them. An unclosed quote or comment, or a name too long for
 * the server, ends in a DbError.
 */
#include "sql_lexer.h"

#include "db_error.h"
#include "sql_literal.h"

namespace gv::db::sql {

namespace {

// Reads a literal or quoted name that ends with `close`, where a doubled `close` stands
// for one character. Returns the position after the closing character.
qsizetype scanDelimited(QStringView text, qsizetype start, QChar close) {
    // `start` is the offset of the opening character, so the search begins one after it. In
    // 'it''s' the pair at 3 and 4 is skipped as a whole and the apostrophe at 6 ends the literal:
    // the result is 7.
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    throw DbError(QStringLiteral("Unterminated %1 in the statement").arg(close), text.toString());
}

const QStringView kTwoCharOperators[] = {u"<=", u">=", u"<>", u"!=", u"!<", u"!>", u"||"};

}  // namespace

QList<Token> tokenize(QStringView text, Dialect dialect) {
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto push = [&](TokenKind kind, qsizetype from, qsizetype to) {
        tokens.append(Token{kind, text.sliced(from, to - from).toString(), from});
    };
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i + 1;
            while (j < n && text[j].isSpace()) {
                ++j;
            }
            push(TokenKind::Space, i, j);
            i = j;
        } else if (c == u'-' && next == u'-') {
            // The line feed is left for the next round, where it becomes a Space token of its own.
            // The comment's token is a single blank whose position stays 0, not the comment's
            // offset.
            qsizetype j = i + 2;
            while (j < n && text[j] != u'\n') {
                ++j;
            }
            tokens.append(Token{TokenKind::Space, QStringLiteral(" ")});
            i = j;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            if (end < 0) {
                throw DbError(QStringLiteral("Unterminated comment in the statement"), text.toString());
            }
            tokens.append(Token{TokenKind::Space, QStringLiteral(" ")});
            i = end + 2;
        } else if (c == u'\'') {
            const qsizetype j = scanDelimited(text, i, u'\'');
            push(TokenKind::String, i, j);
            i = j;
        } else if ((c == u'N' || c == u'n') && next == u'\'' &&
                   (tokens.isEmpty() || tokens.last().kind != TokenKind::Word)) {
            // Tested before the word branch, which would take the N as a name. The token starts at
            // the apostrophe, so text and position are those of a plain literal.
            const qsizetype j = scanDelimited(text, i + 1, u'\'');
            push(TokenKind::String, i + 1, j);
            i = j;
        } else if (c == u'[') {
            const qsizetype j = scanDelimited(text, i, u']');
            push(TokenKind::QuotedName, i, j);
            i = j;
        } else if (c == u'"') {
            const qsizetype j = scanDelimited(text, i, u'"');
            if (dialect == Dialect::Jet) {
                // Jet writes string literals between double quotes too.
                const QString inner = text.sliced(i + 1, j - i - 2)
                                          .toString()
                                          .replace(QStringLiteral("\"\""), QStringLiteral("\""));
                // "it's" becomes 'it''s', so stringValue finds the same form in both dialects. The
                // token's text can therefore differ in length from the source it stands for.
                tokens.append(Token{TokenKind::String, sqlLiteral(inner), i});
            } else {
                push(TokenKind::QuotedName, i, j);
            }
            i = j;
        } else if (c == u'`') {
            const qsizetype j = scanDelimited(text, i, u'`');
            push(TokenKind::QuotedName, i, j);
            i = j;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            // A sign is not part of the number: -5 gives an operator and the number 5. For .5 this
            // loop takes nothing and the point is read next.
            qsizetype j = i;
            while (j < n && text[j].isDigit()) {
                ++j;
            }
            if (j < n && text[j] == u'.') {
                ++j;
                while (j < n && text[j].isDigit()) {
                    ++j;
                }
            }
            if (j < n && (text[j] == u'e' || text[j] == u'E')) {
                // `j` moves on only when a digit follows the e and its sign: 1e+3 is one number,
                // while 1e+ gives the number 1, the word e and the operator +.
                qsizetype k = j + 1;
                if (k < n && (text[k] == u'+' || text[k] == u'-')) {
                    ++k;
                }
                if (k < n && text[k].isDigit()) {
                    j = k;
                    while (j < n && text[j].isDigit()) {
                        ++j;
                    }
                }
            }
            push(TokenKind::Number, i, j);
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(text[j])) {
                ++j;
            }
            push(TokenKind::Word, i, j);
            i = j;
        } else if (c == u'?') {
            push(TokenKind::Parameter, i, i + 1);
            ++i;
        } else if (c == u'(') {
            push(TokenKind::OpenParen, i, i + 1);
            ++i;
        } else if (c == u')') {
            push(TokenKind::CloseParen, i, i + 1);
            ++i;
        } else {
            // A character that no branch above took becomes an operator of length one, so the loop
            // advances on unknown input too.
            qsizetype length = 1;
            for (QStringView op : kTwoCharOperators) {
                if (text.sliced(i).startsWith(op)) {
                    length = 2;
                    break;
                }
            }
            push(TokenKind::Operator, i, i + length);
            i += length;
        }
    }
    return tokens;
}

QList<Token> significantTokens(QStringView text, Dialect dialect) {
    QList<Token> tokens = tokenize(text, dialect);
    tokens.removeIf([](const Token& token) { return token.kind == TokenKind::Space; });
    return tokens;
}

QString unquotedName(const Token& token) {
    if (token.kind != TokenKind::QuotedName) {
        return token.text;
    }
    // Only [ closes with a different character; the other delimiters close with themselves. [a]]b]
    // gives a]b.
    const QChar close = token.text.front() == u'[' ? u']' : token.text.front();
    QString inner = token.text.mid(1, token.text.size() - 2);
    inner.replace(QString(2, close), QString(close));
    return inner;
}

QString stringValue(const Token& token) {
    // The token's kind is not checked: the text must have its quotes at both ends, as tokenize
    // leaves it.
    QString inner = token.text.mid(1, token.text.size() - 2);
    inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    return inner;
}

QString serverName(QStringView name) {
    QString folded;
    folded.reserve(name.size() + 2);
    folded += u'"';
    for (const QChar c : name) {
        if (c >= u'A' && c <= u'Z') {
            // Only A to Z are folded, 32 being the distance to the small letter: TMaker and TMAKER
            // both give "tmaker", while letters beyond ASCII stay as they are.
            folded += QChar(c.unicode() + 32);
        } else {
            folded += c;
            if (c == u'"') {
                folded += c;
            }
        }
    }
    folded += u'"';
    // The limit counts the UTF-8 bytes of the name itself, without the added quotes: 21 Japanese
    // characters of three bytes each just fit, 22 make 66 bytes and throw.
    if (name.toUtf8().size() > 63) {
        throw DbError(QStringLiteral("The name %1 is longer than the database server keeps (63 bytes)")
                          .arg(name.toString()));
    }
    return folded;
}

QString serverName(QStringView schema, QStringView name) {
    // The schema's capitals are kept and its length is not checked; folding and the limit apply to
    // the name alone.
    return u'"' + schema.toString().replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\".") +
           serverName(name);
}

}  // namespace gv::db::sql
