/*
 * Turns a text of one or several SQL statements into statements for the chosen target. The text is
 * tokenized, the owner prefix is dropped, lifted literals are marked by their offset, and the
 * tokens are split into statements. Each statement is built into a tree and handed to a
 * StatementTranslator, and the SQL that comes back is scanned again to see which parameters it
 * still names. Literal indexes and the unknown tables run across the whole text, while parameter
 * numbers start again at 1 in each statement. The SQL must be final before its key is made, so
 * renumbering comes first.
 */
#include "tsql_translator.h"

#include "tsql_translator_internal.h"

#include <algorithm>
#include <vector>

namespace gv::db {

using namespace sql;
using translator::StatementTranslator;

namespace {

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
    // A piece with no token but spaces has an empty `first` and is dropped, so an empty text or a
    // doubled semicolon adds no statement.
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
        // Words inside parentheses never split, so a subquery's SELECT stays with the statement
        // around it.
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
                    // INSERT INTO t SELECT a FROM u is one statement: its first SELECT is the
                    // awaited source. In INSERT INTO t VALUES (1) SELECT 2 the VALUES has already
                    // filled that role, so the SELECT begins a second statement.
                    const bool awaitsSource =
                        (first == QLatin1String("INSERT") || first == QLatin1String("CREATE") ||
                         first == QLatin1String("ALTER")) &&
                        !sawSource;
                    starts = !continues && !awaitsSource;
                } else if (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") ||
                           word == QLatin1String("DELETE") || word == QLatin1String("CREATE") ||
                           word == QLatin1String("ALTER") || word == QLatin1String("DROP")) {
                    // `previous` skips spaces, so the ON of ON DELETE CASCADE or the FOR of FOR
                    // UPDATE is seen however wide the gap.
                    starts = !previous.isWord(QLatin1String("ON")) &&
                             !previous.isWord(QLatin1String("FOR")) &&
                             !previous.isWord(QLatin1String("DO"));  // ON CONFLICT ... DO UPDATE
                    if (word == QLatin1String("ALTER") && first == QLatin1String("ALTER") && !sawInnerAlter) {
                        starts = false;
                        sawInnerAlter = true;
                    }
                }
                if (starts) {
                    // This clears `first`, so the word at hand falls through to become the first
                    // word of the new statement.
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
                // Jumps to the dot, which the loop's increment then passes; spaces between the
                // prefix and the dot go too. The remaining tokens keep their original positions,
                // which markLifted relies on.
                i = j;
                continue;
            }
        }
        out.append(tokens[i]);
    }
    return out;
}

// Marks the tokens of the lifted literals (the shape scanner found them at these offsets).
void markLifted(QList<Token>& tokens, const std::vector<LiftedLiteral>& lifted) {
    // One pass over both lists, which works because both run in order of offset. Matching is by
    // position rather than by index, so tokens dropped earlier do no harm.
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
        // Where the offset agrees but the kind does not, the token stays unmarked and the literal
        // is passed over at a later token. It then counts as unbound, and the translation does not
        // serve the whole shape.
        if (lifted[next].offset == token.position && kindMatches) {
            token.literal = int(next);
            token.liftedText = token.text;
            ++next;
        }
    }
}

// Numbers the server's parameters of a statement $1, $2, ... in the order the SQL first names
// them (the server refuses a parameter number it cannot type, as one the SQL never names),
// answering the numbered they stood for.
QList<int> compactServerSlots(QString& sql) {
    // The index in this list plus one is the new number. For a = $3 AND b = $1 AND c = $3 the SQL
    // becomes a = $1 AND b = $2 AND c = $1, and the list is 3, 1.
    QList<int> numbered;
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;  // a doubled quote closes and reopens
            out += c;
            continue;
        }
        // Quoted text and quoted names are copied untouched, so a $2 inside a string is not taken
        // for a parameter.
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
            continue;
        }
        if (c == u'$' && i + 1 < sql.size() && sql[i + 1].isDigit()) {
            qsizetype j = i + 1;
            while (j < sql.size() && sql[j].isDigit()) {
                ++j;
            }
            const int slot = sql.mid(i + 1, j - i - 1).toInt();
            qsizetype position = numbered.indexOf(slot);
            if (position < 0) {
                numbered.append(slot);
                position = numbered.size() - 1;
            }
            out += u'$' + QString::number(position + 1);
            // Stops on the last digit, since the loop's increment moves on to the character after
            // it.
            i = j - 1;
            continue;
        }
        out += c;
    }
    sql = out;
    return numbered;
}

// The SQLite parameter numbers a statement's SQL uses.
QSet<int> slotsIn(const QString& sql) {
    QSet<int> used;
    const QList<Token> tokens = tokenize(sql);
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        // A numbered parameter is two tokens, the mark and its digits. Requiring adjacent
        // positions keeps a bare mark from claiming a number that merely follows it.
        if (tokens[i].kind == TokenKind::Parameter && tokens[i + 1].kind == TokenKind::Number &&
            tokens[i + 1].position == tokens[i].position + 1) {
            used.insert(tokens[i + 1].text.toInt());
        }
    }
    return used;
}

// Binds each lifted number that repeats an earlier one of the statement (the same digits) to
// the earlier one's parameter, where both are bound as they were written (neither read into
// the SQL, neither written as a date or a sum): SQLite then knows both places hold one value,
// as it did with the number written twice (see literalRepeats).
void bindRepeatsOnce(TranslatedStatement& statement, const std::vector<int>& repeats) {
    // `repeats` is indexed by lifted literal and is negative where a number has no earlier twin,
    // so it needs an entry for each literal of the statement. Just those first numbers that the
    // SQL still names are entered here.
    QHash<int, int> slotOf;  // a first number's lifted index: its parameter
    QHash<int, int> renumbered;
    const QSet<int> used = slotsIn(statement.sql);
    for (const TranslatedStatement::Literal& literal : std::as_const(statement.literals)) {
        if (repeats[size_t(literal.literal)] < 0 && used.contains(literal.slot)) {
            slotOf.insert(literal.literal, literal.slot);
        }
    }
    for (TranslatedStatement::Literal& literal : statement.literals) {
        const int first = repeats[size_t(literal.literal)];
        const auto firstSlot = first >= 0 ? slotOf.constFind(first) : slotOf.cend();
        if (firstSlot == slotOf.cend() || literal.asDate || literal.asNumber ||
            !used.contains(literal.slot)) {
            continue;
        }
        // The earlier number must be plain as well: if it is bound as a date or as a typed number,
        // sharing its parameter would change how the later one is sent.
        const bool firstPlain = std::none_of(statement.literals.cbegin(), statement.literals.cend(),
                                             [&](const TranslatedStatement::Literal& l) {
                                                 return l.literal == first && (l.asDate || l.asNumber);
                                             });
        if (!firstPlain) {
            continue;
        }
        // With literals 0 and 1 in slots 1 and 2 and repeats of -1 and 0, slot 2 maps to 1. Both
        // literals stay in the list and now name slot 1. Other slots keep their numbers, so gaps
        // may remain.
        renumbered.insert(literal.slot, *firstSlot);
        literal.slot = *firstSlot;
    }
    if (renumbered.isEmpty()) {
        return;
    }
    const QList<Token> tokens = tokenize(statement.sql);
    QString out;
    out.reserve(statement.sql.size());
    // End of the part of the SQL already copied. Just the digits are replaced: from a = ?1 OR b =
    // ?2 everything up to the second mark is copied, then 1 is written.
    qsizetype copied = 0;
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Parameter || tokens[i + 1].kind != TokenKind::Number ||
            tokens[i + 1].position != tokens[i].position + 1) {
            continue;
        }
        const auto to = renumbered.constFind(tokens[i + 1].text.toInt());
        if (to == renumbered.cend()) {
            continue;
        }
        out += QStringView(statement.sql).sliced(copied, tokens[i + 1].position - copied);
        out += QString::number(*to);
        copied = tokens[i + 1].position + tokens[i + 1].text.size();
    }
    out += QStringView(statement.sql).sliced(copied);
    statement.sql = out;
}

}  // namespace

Translation translate(QStringView text, const Catalogue& catalogue, Dialect dialect,
                      const std::vector<LiftedLiteral>& lifted, const QList<int>& numberParameters,
                      Target target) {
    // A named local lives until the function returns, so it spans tree building and translation;
    // an unnamed temporary would end on this line.
    const RenderTarget rendering(target);
    Translation translation;
    const QString original = text.toString();
    QList<Token> tokens = withoutOwnerPrefix(tokenize(text, dialect));
    if (!lifted.empty()) {
        markLifted(tokens, lifted);
    }
    QSet<int> bound;
    // Left empty for a server, which also switches off bindRepeatsOnce below.
    const std::vector<int> repeats =
        target == Target::Sqlite ? literalRepeats(text, lifted) : std::vector<int>{};
    // Count of parameters in the statements before this one. It turns positions in the whole text,
    // counted from 0, into positions in the statement: with 2 parameters in the first statement
    // and 3 in the second, positions 1 and 3 become 1 in each.
    int firstParameter = 0;
    for (QList<Token>& statementTokens : splitStatements(tokens)) {
        int parameters = 0;
        for (const Token& token : statementTokens) {
            parameters += token.kind == TokenKind::Parameter ? 1 : 0;
        }
        QSet<int> numbers;  // by position within the statement
        for (const int position : numberParameters) {
            if (position >= firstParameter && position < firstParameter + parameters) {
                numbers.insert(position - firstParameter);
            }
        }
        firstParameter += parameters;
        // Lifted literals are numbered after the statement's own parameters.
        QList<TranslatedStatement::Literal> literals;
        for (Token& token : statementTokens) {
            if (token.literal >= 0) {
                // Slots count from 1: after 2 parameters the first literal gets slot 3 and the
                // next slot 4.
                token.slot = parameters + int(literals.size()) + 1;
                literals.append(TranslatedStatement::Literal{token.literal, token.slot, false});
            }
        }
        // The translator holds `literals` and the unknown tables by reference. Literals are
        // therefore copied into the results after translate() has run, so that flags set on them
        // meanwhile are carried over.
        StatementTranslator translator(catalogue, dialect, original, translation.unknownTables, literals,
                                       std::move(numbers), target);
        Nodes nodes = buildTree(statementTokens, original);
        QList<TranslatedStatement> statements = translator.translate(std::move(nodes));
        for (TranslatedStatement& statement : statements) {
            const bool definition = statement.kind == TranslatedStatement::Kind::Definition;
            // A definition binds nothing: it reports no parameters and takes none of the literals
            // below.
            statement.parameterCount = definition ? 0 : parameters;
            if (target == Target::Server && !definition) {
                // Must run before the used slots are gathered. Afterwards the SQL's $n no longer
                // equal the slots in `literals`, and serverSlots links the two: $2 followed by $1
                // becomes $1 and $2 with slots 2, 1.
                statement.serverSlots = compactServerSlots(statement.sql);
            }
            if (!literals.isEmpty() && !definition) {
                QSet<int> used;
                if (target == Target::Server) {
                    used = QSet<int>(statement.serverSlots.begin(), statement.serverSlots.end());
                } else {
                    used = slotsIn(statement.sql);
                }
                // One source statement can give several results, and each takes just the literals
                // its own SQL names. `bound` is a set, so a literal used by several results counts
                // once.
                for (const TranslatedStatement::Literal& literal : std::as_const(literals)) {
                    if (used.contains(literal.slot)) {
                        statement.literals.append(literal);
                        bound.insert(literal.literal);
                    }
                }
                if (!repeats.empty()) {
                    bindRepeatsOnce(statement, repeats);
                }
            }
            // Made after the last change to the SQL; a key taken before renumbering would stand
            // for another text.
            statement.sqlKey.emplace(statement.sql);
            translation.statements.append(std::move(statement));
        }
    }
    // With 3 literals lifted and 2 bound, the third is fixed in this text's SQL or gone from it,
    // so the result cannot serve other texts. With none lifted this is true.
    translation.servesShape = bound.size() == qsizetype(lifted.size());
    return translation;
}

}  // namespace gv::db
