#include "statement_shape.h"

#include "db_error.h"
#include "sql_lexer.h"
#include "value_codec.h"

#include <sqlite3.h>

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <string_view>

namespace gv::db {

namespace {

// The words the shape depends on; every other word is Other.
enum class Word : quint8 {
    Other,
    Select,
    Insert,
    Update,
    Delete,
    Values,
    Clause,  // FROM, WHERE, HAVING, LIMIT, OFFSET, UNION, EXCEPT, INTERSECT, ORDER, GROUP
    Order,   // ORDER and GROUP also end a clause
    By,
    Top,
    As,
    Like,
    Escape,
    Limit,
    Compound,  // UNION, EXCEPT, INTERSECT, ALL: a SELECT after it continues the statement
    Keeps,     // ON, FOR, DO: an INSERT/UPDATE/DELETE after it continues the statement
    Sized,     // CAST, CONVERT and sized types: their arguments stay in the shape
    Exact,     // schema definitions and the like: the text keeps every literal
};

Word classify(QStringView word) {
    struct Entry {
        std::string_view text;
        Word word;
    };
    // In the order of their letters, so that the words of one first letter stand together.
    static constexpr std::array kWords = {
        Entry{"ALL", Word::Compound},   Entry{"ALTER", Word::Exact},        Entry{"ANALYZE", Word::Exact},
        Entry{"AS", Word::As},          Entry{"ATTACH", Word::Exact},       Entry{"BY", Word::By},
        Entry{"CAST", Word::Sized},     Entry{"CHAR", Word::Sized},         Entry{"CONVERT", Word::Sized},
        Entry{"CREATE", Word::Exact},   Entry{"DECIMAL", Word::Sized},      Entry{"DECLARE", Word::Exact},
        Entry{"DELETE", Word::Delete},  Entry{"DETACH", Word::Exact},       Entry{"DO", Word::Keeps},
        Entry{"DROP", Word::Exact},     Entry{"ESCAPE", Word::Escape},      Entry{"EXCEPT", Word::Compound},
        Entry{"EXEC", Word::Exact},     Entry{"EXECUTE", Word::Exact},      Entry{"FOR", Word::Keeps},
        Entry{"FROM", Word::Clause},    Entry{"GROUP", Word::Order},        Entry{"HAVING", Word::Clause},
        Entry{"INSERT", Word::Insert},  Entry{"INTERSECT", Word::Compound}, Entry{"LIKE", Word::Like},
        Entry{"LIMIT", Word::Limit},    Entry{"NCHAR", Word::Sized},        Entry{"NUMERIC", Word::Sized},
        Entry{"NVARCHAR", Word::Sized}, Entry{"OFFSET", Word::Limit},       Entry{"ON", Word::Keeps},
        Entry{"ORDER", Word::Order},    Entry{"PRAGMA", Word::Exact},       Entry{"REINDEX", Word::Exact},
        Entry{"SELECT", Word::Select},  Entry{"STR", Word::Sized},          Entry{"TOP", Word::Top},
        Entry{"TRUNCATE", Word::Exact}, Entry{"UNION", Word::Compound},     Entry{"UPDATE", Word::Update},
        Entry{"VACUUM", Word::Exact},   Entry{"VALUES", Word::Values},      Entry{"VARCHAR", Word::Sized},
        Entry{"WHERE", Word::Clause},
    };
    if (word.size() < 2 || word.size() > 9) {
        return Word::Other;
    }
    char upper[9];
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c > 0x7f) {
            return Word::Other;
        }
        upper[i] = (c >= u'a' && c <= u'z') ? char(c - 32) : char(c);
    }
    // Every word of a statement is classified: only the entries of its first letter are compared.
    struct Span {
        quint8 first = 0;
        quint8 end = 0;
    };
    static const std::array<Span, 26> byLetter = [] {
        std::array<Span, 26> spans{};
        for (size_t i = 0; i < kWords.size(); ++i) {
            Span& span = spans[size_t(kWords[i].text[0] - 'A')];
            if (span.end == 0) {
                span.first = quint8(i);
            }
            span.end = quint8(i + 1);
        }
        return spans;
    }();
    if (upper[0] < 'A' || upper[0] > 'Z') {
        return Word::Other;
    }
    const std::string_view text(upper, size_t(word.size()));
    const Span span = byLetter[size_t(upper[0] - 'A')];
    for (size_t i = span.first; i < span.end; ++i) {
        if (kWords[i].text == text) {
            return kWords[i].word;
        }
    }
    return Word::Other;
}

// The lexical rules below follow sql::tokenize, so that a literal found here is the token
// the translator finds at the same offset.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// End of a literal or quoted name closed by `close` (doubled inside); -1 when unterminated.
qsizetype endOfDelimited(QStringView text, qsizetype start, QChar close) {
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return -1;
}

// What the enclosing parentheses of a literal say about it.
struct Level {
    bool selectList = false;  // between SELECT and the end of its list
    bool orderBy = false;     // in ORDER BY or GROUP BY
    bool kept = false;        // the arguments of CAST, CONVERT, a sized type or TOP
};

class Scanner {
  public:
    explicit Scanner(QStringView text) : text_(text) {}

    // False when the text must keep every literal.
    bool scan();
    StatementShape shape() &&;

  private:
    void word(Word w);
    void newStatement(Word first);
    bool literalMayLift() const;
    void lift(qsizetype from, qsizetype to, LiftedLiteral::Kind kind, qsizetype prefix = 0);

    QStringView text_;
    QVarLengthArray<Level, 8> levels_{Level{}};
    std::vector<LiftedLiteral> literals_;
    Word previousWord_ = Word::Other;  // the last significant token when it was a word
    bool previousWasWord_ = false;
    bool previousWasOpen_ = false;
    bool started_ = false;  // the statement has its first word
    bool insert_ = false;   // ... and it is an INSERT
    bool sourceSeen_ = false;
};

void Scanner::newStatement(Word first) {
    levels_.clear();
    levels_.append(Level{});
    started_ = first != Word::Other;
    insert_ = first == Word::Insert;
    sourceSeen_ = false;
}

void Scanner::word(Word w) {
    Level& level = levels_.back();
    const bool top = levels_.size() == 1;
    switch (w) {
        case Word::Select:
            if (top) {
                const bool continues = previousWasWord_ && previousWord_ == Word::Compound;
                if (started_ && insert_ && !sourceSeen_) {
                    sourceSeen_ = true;  // INSERT ... SELECT: its values are the row's
                    level.selectList = false;
                    break;
                }
                if (started_ && !continues) {
                    newStatement(Word::Select);
                }
            }
            levels_.back().selectList = true;
            levels_.back().orderBy = false;
            break;
        case Word::Insert:
        case Word::Update:
        case Word::Delete:
            if (top && started_ && !(previousWasWord_ && previousWord_ == Word::Keeps)) {
                newStatement(w);
            } else if (!started_) {
                newStatement(w);
            }
            break;
        case Word::Values:
            sourceSeen_ = sourceSeen_ || (top && insert_);
            break;
        case Word::Clause:
        case Word::Limit:
        case Word::Compound:
        case Word::Order:
            level.selectList = false;
            level.orderBy = false;
            break;
        case Word::By:
            if (previousWasWord_ && previousWord_ == Word::Order) {
                level.orderBy = true;
            }
            break;
        default:
            break;
    }
    started_ = true;
}

bool Scanner::literalMayLift() const {
    for (const Level& level : levels_) {
        if (level.selectList || level.orderBy || level.kept) {
            return false;
        }
    }
    if (previousWasWord_) {
        switch (previousWord_) {
            case Word::Top:
            case Word::As:
            case Word::Like:
            case Word::Escape:
            case Word::Limit:
                return false;
            default:
                break;
        }
    }
    return true;
}

void Scanner::lift(qsizetype from, qsizetype to, LiftedLiteral::Kind kind, qsizetype prefix) {
    if (literals_.empty()) {
        literals_.reserve(8);  // a statement mostly has a few: one allocation, not one per doubling
    }
    literals_.push_back(LiftedLiteral{kind, from, to - from, prefix});
}

bool Scanner::scan() {
    const qsizetype n = text_.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text_[i];
        const QChar next = i + 1 < n ? text_[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\x01') {
            return false;  // the marker itself: the shape could not tell it from a literal
        }
        if (c == u'-' && next == u'-') {
            while (i < n && text_[i] != u'\n') {
                ++i;
            }
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = text_.indexOf(u"*/", i + 2);
            if (end < 0) {
                return false;
            }
            i = end + 2;
            continue;
        }
        bool wasWord = false, wasOpen = false;
        Word thisWord = Word::Other;
        if (c == u'\'' || ((c == u'N' || c == u'n') && next == u'\'')) {
            const qsizetype quote = c == u'\'' ? i : i + 1;
            const qsizetype end = endOfDelimited(text_, quote, u'\'');
            if (end < 0) {
                return false;
            }
            if (literalMayLift()) {
                lift(quote, end, LiftedLiteral::Kind::Text, quote - i);
            }
            i = end;
        } else if (c == u'[' || c == u'"' || c == u'`') {
            const qsizetype end = endOfDelimited(text_, i, c == u'[' ? QChar(u']') : c);
            if (end < 0) {
                return false;
            }
            i = end;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            qsizetype j = i;
            bool ascii = true;
            auto digits = [&] {
                while (j < n && text_[j].isDigit()) {
                    ascii = ascii && isAsciiDigit(text_[j]);
                    ++j;
                }
            };
            digits();
            if (j < n && text_[j] == u'.') {
                ++j;
                digits();
            }
            if (j < n && (text_[j] == u'e' || text_[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (text_[k] == u'+' || text_[k] == u'-')) {
                    ++k;
                }
                if (k < n && text_[k].isDigit()) {
                    j = k;
                    digits();
                }
            }
            // A number glued to a parameter mark or a following name is not one literal.
            const bool glued = (i > 0 && (text_[i - 1] == u'?' || text_[i - 1] == u':')) ||
                               (j < n && (sql::isWordPart(text_[j]) || text_[j] == u'.'));
            if (ascii && !glued && literalMayLift()) {
                lift(i, j, LiftedLiteral::Kind::Number);
            }
            i = j;
        } else if (sql::isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && sql::isWordPart(text_[j])) {
                ++j;
            }
            thisWord = classify(text_.sliced(i, j - i));
            if (thisWord == Word::Exact) {
                return false;
            }
            word(thisWord);
            wasWord = true;
            i = j;
        } else if (c == u'(') {
            Level level;
            level.kept = previousWasWord_ && (previousWord_ == Word::Sized || previousWord_ == Word::Top);
            levels_.push_back(level);
            wasOpen = true;
            ++i;
        } else if (c == u')') {
            if (levels_.size() > 1) {
                levels_.pop_back();
            }
            ++i;
        } else if (c == u';') {
            newStatement(Word::Other);
            ++i;
        } else {
            ++i;
        }
        previousWasWord_ = wasWord;
        previousWord_ = thisWord;
        previousWasOpen_ = wasOpen;
    }
    return true;
}

StatementShape Scanner::shape() && {
    StatementShape shape;
    // A number written again further on is marked as a repeat of the first: the translation
    // may then bind both places to one parameter (literalRepeats), which tells SQLite that
    // they hold one value, as the number written twice did, and texts whose numbers repeat
    // otherwise have shapes of their own.
    const std::vector<int> repeats = literalRepeats(text_, literals_);
    qsizetype size = text_.size();
    for (size_t i = 0; i < literals_.size(); ++i) {
        size -= literals_[i].prefix + literals_[i].length - (repeats[i] >= 0 ? 3 : 2);
    }
    // Written in place: appending piece by piece cost as much as the scan.
    shape.key.resize(size);
    QChar* out = shape.key.data();
    const auto copy = [&out](QStringView part) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    };
    qsizetype copied = 0;
    for (size_t i = 0; i < literals_.size(); ++i) {
        const LiftedLiteral& literal = literals_[i];
        copy(text_.sliced(copied, literal.offset - literal.prefix - copied));
        *out++ = u'\x01';
        if (repeats[i] >= 0) {
            *out++ = u'=';
            *out++ = QChar(char16_t(repeats[i] + 1));
        } else {
            *out++ = literal.kind == LiftedLiteral::Kind::Text ? u'\'' : u'#';
        }
        copied = literal.offset + literal.length;
    }
    copy(text_.sliced(copied));
    shape.literals = std::move(literals_);
    return shape;
}

}  // namespace

std::vector<int> literalRepeats(QStringView text, const std::vector<LiftedLiteral>& literals) {
    std::vector<int> repeats(literals.size(), -1);
    // Queries alone, with the few numbers of a look-up: the rows a save writes as texts of their
    // own, with their many numbers, keep sharing one shape whichever of their numbers repeat.
    constexpr size_t kMostNumbers = 16;
    if (literals.size() < 2 || literals.size() > kMostNumbers ||
        !text.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive)) {
        return repeats;
    }
    for (size_t i = 1; i < literals.size(); ++i) {
        if (literals[i].kind != LiftedLiteral::Kind::Number) {
            continue;
        }
        const QStringView number = text.sliced(literals[i].offset, literals[i].length);
        for (size_t j = 0; j < i; ++j) {
            if (literals[j].kind == LiftedLiteral::Kind::Number && repeats[j] < 0 &&
                text.sliced(literals[j].offset, literals[j].length) == number) {
                repeats[i] = int(j);
                break;
            }
        }
    }
    return repeats;
}

StatementShape shapeOf(QStringView text, sql::Dialect dialect) {
    if (dialect == sql::Dialect::TSql) {
        Scanner scanner(text);
        if (scanner.scan()) {
            return std::move(scanner).shape();
        }
    }
    return StatementShape{text.toString(), {}};
}

std::optional<double> plainDecimal(QStringView text) {
    static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.startsWith(u'-');
    qsizetype i = negative ? 1 : 0;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;  // none until the point
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + (c - u'0');
            ++count;
            decimals += decimals >= 0 ? 1 : 0;
        } else if (c == u'.' && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || count > 15) {
        return std::nullopt;
    }
    const double value = double(digits) / kPowers[size_t(std::max(decimals, 0))];
    return negative ? -value : value;
}

void bindLiteral(sqlite3_stmt* stmt, int parameter, QStringView text, const LiftedLiteral& literal,
                 bool asDate) {
    const QStringView token = text.sliced(literal.offset, literal.length);
    if (literal.kind == LiftedLiteral::Kind::Number) {
        bool whole = true;
        for (QChar c : token) {
            whole = whole && isAsciiDigit(c);
        }
        // Up to 18 digits cannot overflow: read them directly, as a row's numbers mostly are.
        if (whole && !token.isEmpty() && token.size() <= 18) {
            qlonglong value = 0;
            for (QChar c : token) {
                value = value * 10 + (c.unicode() - u'0');
            }
            sqlite3_bind_int64(stmt, parameter, value);
            return;
        }
        bool ok = false;
        if (whole) {
            const qlonglong value = token.toLongLong(&ok);
            if (ok) {
                sqlite3_bind_int64(stmt, parameter, value);
                return;
            }
        }
        const std::optional<double> plain = plainDecimal(token);
        sqlite3_bind_double(stmt, parameter, plain ? *plain : token.toDouble());
        return;
    }
    const QStringView inner = token.sliced(1, token.size() - 2);
    const bool doubledQuotes = inner.contains(u'\'');
    if (!asDate && !doubledQuotes) {
        // A text with surrogates keeps SQLite's own conversion, which writes a lone one
        // otherwise than Qt's encoder does.
        if (hasSurrogates(inner)) {
            sqlite3_bind_text16(stmt, parameter, inner.utf16(), int(inner.size() * 2), SQLITE_TRANSIENT);
        } else {
            bindUtf8Text(stmt, parameter, inner);
        }
        return;
    }
    QString value = inner.toString();
    if (doubledQuotes) {
        value.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    bindValue(stmt, parameter, value, asDate);
}

}  // namespace gv::db
