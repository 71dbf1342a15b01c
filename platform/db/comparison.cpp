#include "comparison.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

namespace gv::db::comparison {

// LIKE: texts as sequences of units, one per character after compatibility normalisation
// (ｶﾞ is one unit, ガ), each unit carrying the class of characters equal to it under the
// equality rule; units of class 0 are characters the rule ignores. A pattern is a sequence
// of elements.
namespace like {

struct Unit {
    char32_t code;
    quint32 klass;
};

struct Element {
    enum class Kind { Literal, AnyRun, AnyOne, Digit, Set };
    Kind kind = Kind::Literal;
    Unit unit{};
    // A set: single units and ranges (by the equality rule's order), possibly negated.
    std::vector<Unit> members;
    std::vector<std::pair<QString, QString>> ranges;
    bool negated = false;
};

}  // namespace like

namespace {

using like::Element;
using like::Unit;

const UChar* ucharsOf(QStringView text) {
    return reinterpret_cast<const UChar*>(text.utf16());
}

// Blanks at the end of a text do not count: half-width and ideographic (the one is the
// other in full width, and width does not count either).
std::string_view withoutTrailingBlanks(std::string_view text) {
    for (;;) {
        if (!text.empty() && text.back() == ' ') {
            text.remove_suffix(1);
        } else if (text.size() >= 3 && text.substr(text.size() - 3) == "\xE3\x80\x80") {
            text.remove_suffix(3);
        } else {
            return text;
        }
    }
}

QStringView withoutTrailingBlanks(QStringView text) {
    qsizetype size = text.size();
    while (size > 0 && (text[size - 1] == u' ' || text[size - 1] == u'\x3000')) {
        --size;
    }
    return text.first(size);
}

// One collator with its ASCII characters ranked, so that texts of ASCII characters alone
// (codes, plate numbers, most names of the masters) compare without calling ICU: in the
// rules used here each such character has one primary weight and no secondary one, so
// comparing ranks character by character gives ICU's answer.
class Rule {
  public:
    explicit Rule(const char* locale) {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(locale, &status);
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        if (U_FAILURE(status)) {
            qFatal("The collation rules '%s' cannot be opened: %s", locale, u_errorName(status));
        }
        std::array<int, 128> codes;
        std::iota(codes.begin(), codes.end(), 0);
        auto icuCompare = [&](int a, int b) {
            const UChar ua = UChar(a), ub = UChar(b);
            return ucol_strcoll(collator_, &ua, 1, &ub, 1);
        };
        std::stable_sort(codes.begin(), codes.end(), [&](int a, int b) { return icuCompare(a, b) < 0; });
        int rank = 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            const UChar c = UChar(codes[i]);
            if (ucol_strcoll(collator_, &c, 1, nullptr, 0) == 0) {
                rank_[codes[i]] = 0;  // ignored altogether (control characters)
                continue;
            }
            if (rank == 0 || icuCompare(codes[i - 1], codes[i]) != 0) {
                ++rank;
            }
            rank_[codes[i]] = quint8(rank);
        }
    }
    ~Rule() { ucol_close(collator_); }
    Rule(const Rule&) = delete;
    Rule& operator=(const Rule&) = delete;

    const UCollator* collator() const { return collator_; }
    quint8 rank(unsigned char c) const { return rank_[c]; }

    template <typename Text, typename Char>
    int compare(Text a, Text b, int (*icu)(const UCollator*, Text, Text)) const {
        a = withoutTrailingBlanks(a);
        b = withoutTrailingBlanks(b);
        qsizetype i = 0, j = 0;
        const qsizetype na = qsizetype(a.size()), nb = qsizetype(b.size());
        for (;;) {
            while (i < na && isAscii<Char>(a[i]) && rank_[code<Char>(a[i])] == 0) {
                ++i;
            }
            while (j < nb && isAscii<Char>(b[j]) && rank_[code<Char>(b[j])] == 0) {
                ++j;
            }
            const bool endA = i == na, endB = j == nb;
            if ((!endA && !isAscii<Char>(a[i])) || (!endB && !isAscii<Char>(b[j]))) {
                return icu(collator_, a, b);
            }
            if (endA || endB) {
                if (endA && endB) {
                    return 0;
                }
                // The longer text has one more character that counts: whatever follows,
                // its weights are a longer sequence with the other's as a prefix.
                return endA ? -1 : 1;
            }
            const quint8 ra = rank_[code<Char>(a[i])], rb = rank_[code<Char>(b[j])];
            if (ra != rb) {
                return ra < rb ? -1 : 1;
            }
            ++i;
            ++j;
        }
    }

  private:
    template <typename Char>
    static bool isAscii(Char c) {
        if constexpr (std::is_same_v<Char, char>) {
            return static_cast<unsigned char>(c) < 0x80;
        } else {
            return c.unicode() < 0x80;
        }
    }
    template <typename Char>
    static unsigned char code(Char c) {
        if constexpr (std::is_same_v<Char, char>) {
            return static_cast<unsigned char>(c);
        } else {
            return static_cast<unsigned char>(c.unicode());
        }
    }

    UCollator* collator_ = nullptr;
    std::array<quint8, 128> rank_{};
};

const Rule& equalityRule() {
    static const Rule rule("");  // ICU's root rules
    return rule;
}

const Rule& orderRule() {
    static const Rule rule("ja");
    return rule;
}

int icuUtf8(const UCollator* collator, std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const int result =
        ucol_strcollUTF8(collator, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
    if (U_FAILURE(status)) {
        // Not UTF-8 (SQLite hands over what was stored): compare the bytes.
        const int bytes = a.compare(b);
        return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
    }
    return result;
}

// The sort keys of the texts ORDER BY meets, kept per thread: a sort compares each text
// with many others, and two keys compare as bytes where the rule would walk both texts
// through ICU again. Bounded: when full, it starts afresh.
class SortKeys {
  public:
    static constexpr qsizetype kCapacity = 16384;

    // The key of a text (without its trailing blanks); empty when it is not UTF-8.
    QByteArray keyOf(const UCollator* collator, std::string_view text) {
        const QByteArray raw = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
        if (const auto it = keys_.constFind(raw); it != keys_.cend()) {
            return it.value();
        }
        UErrorCode status = U_ZERO_ERROR;
        int32_t units = 0;
        u_strFromUTF8(nullptr, 0, &units, text.data(), int32_t(text.size()), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
            return {};
        }
        std::vector<UChar> utf16(size_t(units) + 1);
        status = U_ZERO_ERROR;
        u_strFromUTF8(utf16.data(), int32_t(utf16.size()), nullptr, text.data(), int32_t(text.size()),
                      &status);
        if (U_FAILURE(status)) {
            return {};
        }
        QByteArray key(64, Qt::Uninitialized);
        int32_t length = ucol_getSortKey(collator, utf16.data(), units,
                                         reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        if (length > key.size()) {
            key.resize(length);
            length = ucol_getSortKey(collator, utf16.data(), units, reinterpret_cast<uint8_t*>(key.data()),
                                     int32_t(key.size()));
        }
        key.resize(length);  // ends in its 0 byte
        if (keys_.size() >= kCapacity) {
            keys_.clear();
        }
        keys_.insert(QByteArray(text.data(), qsizetype(text.size())), key);
        return key;
    }

  private:
    QHash<QByteArray, QByteArray> keys_;
};

// ORDER BY's comparison of texts that are not plain ASCII, through their sort keys.
int icuUtf8Sorted(const UCollator* collator, std::string_view a, std::string_view b) {
    thread_local SortKeys keys;
    const QByteArray ka = keys.keyOf(collator, a);
    const QByteArray kb = keys.keyOf(collator, b);
    if (ka.isEmpty() || kb.isEmpty()) {
        return icuUtf8(collator, a, b);
    }
    const int order = std::strcmp(ka.constData(), kb.constData());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int icuUtf16(const UCollator* collator, QStringView a, QStringView b) {
    return ucol_strcoll(collator, ucharsOf(a), int32_t(a.size()), ucharsOf(b), int32_t(b.size()));
}

// ---------------------------------------------------------------------------------------
// LIKE

class UnitClasses {
  public:
    UnitClasses() {
        for (int c = 0; c < 128; ++c) {
            const Rule& rule = equalityRule();
            ascii_[c] = rule.rank(static_cast<unsigned char>(c)) == 0 ? 0 : classOfKey(sortKey(char32_t(c)));
        }
    }

    quint32 classOf(char32_t code) {
        if (code < 0x10000) {
            return classInPlane(basicPlane(), code);
        }
        thread_local QHash<char32_t, quint32> others;
        if (auto it = others.constFind(code); it != others.cend()) {
            return *it;
        }
        const quint32 klass = classOfCode(code);
        others.insert(code, klass);
        return klass;
    }

    // A LIKE looks up every character of every row it meets: the classes found are kept per
    // thread, those of the basic plane in a table by code, which a caller looking up many
    // takes once.
    std::vector<quint32>& basicPlane() {
        thread_local std::vector<quint32> basic;
        if (basic.empty()) {
            basic.assign(0x10000, kUnknown);
        }
        return basic;
    }

    quint32 classInPlane(std::vector<quint32>& plane, char32_t code) {
        if (code < 128) {
            return ascii_[code];
        }
        quint32& klass = plane[code];
        if (klass == kUnknown) {
            klass = classOfCode(code);
        }
        return klass;
    }

  private:
    static constexpr quint32 kUnknown = 0xFFFFFFFF;

    quint32 classOfCode(char32_t code) {
        const QByteArray key = sortKey(code);
        return key.isEmpty() ? 0 : classOfKey(key);
    }

    // The character's sort key at secondary strength; empty for a character the rule ignores.
    static QByteArray sortKey(char32_t code) {
        const char32_t codes[] = {code};
        const QString text = QString::fromUcs4(codes, 1);
        const UCollator* collator = equalityRule().collator();
        if (ucol_strcoll(collator, ucharsOf(text), int32_t(text.size()), nullptr, 0) == 0) {
            return {};
        }
        QByteArray key(64, Qt::Uninitialized);
        int32_t length = ucol_getSortKey(collator, ucharsOf(text), int32_t(text.size()),
                                         reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        if (length > key.size()) {
            key.resize(length);
            length = ucol_getSortKey(collator, ucharsOf(text), int32_t(text.size()),
                                     reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        }
        key.resize(length);
        return key;
    }

    quint32 classOfKey(const QByteArray& key) {
        std::lock_guard lock(mutex_);
        auto it = classes_.constFind(key);
        if (it == classes_.cend()) {
            it = classes_.insert(key, quint32(classes_.size() + 1));
        }
        return *it;
    }

    std::array<quint32, 128> ascii_{};
    std::mutex mutex_;
    QHash<QByteArray, quint32> classes_;
};

UnitClasses& unitClasses() {
    static UnitClasses classes;
    return classes;
}

// Whether the text is surely in compatibility normal form (ICU's quick check).
bool isNormalKc(QStringView text) {
    UErrorCode status = U_ZERO_ERROR;
    static const UNormalizer2* const normaliser = unorm2_getNFKCInstance(&status);
    if (normaliser == nullptr) {
        return false;
    }
    status = U_ZERO_ERROR;
    return unorm2_quickCheck(normaliser, ucharsOf(text), int32_t(text.size()), &status) == UNORM_YES &&
           U_SUCCESS(status);
}

// Whether every character of the text is ASCII, hiragana, katakana (not half-width) or a
// common kanji, each of which is its own compatibility normal form and composes with none of
// the others: most names are, and need not be asked of ICU, which costs more than the rest of
// a comparison.
bool isPlainJapaneseCode(char32_t u) {
    return u < 0x80 || (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC ||
           (u >= 0x4E00 && u <= 0x9FFF);
}

bool isPlainJapaneseText(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isPlainJapaneseCode(c.unicode()); });
}

// Appends the units of a literal text (characters that stand for themselves).
void appendUnits(QStringView text, std::vector<Unit>& out) {
    // Most texts (ASCII, kana and kanji names) are already in normal form: only others are
    // normalised, into a copy.
    QString normalised;
    if (!isPlainJapaneseText(text) && !isNormalKc(text)) {
        normalised = text.toString().normalized(QString::NormalizationForm_KC);
        text = normalised;
    }
    UnitClasses& classes = unitClasses();
    out.reserve(out.size() + size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isSurrogate(code)) {
            if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            } else {
                code = QChar::ReplacementCharacter;  // a lone half of a pair, as Qt reads it
            }
        }
        const quint32 klass = classes.classOf(code);
        if (klass != 0) {
            out.push_back(Unit{code, klass});
        }
    }
}

bool inRange(char32_t code, const std::pair<QString, QString>& range) {
    const char32_t codes[] = {code};
    const QString text = QString::fromUcs4(codes, 1);
    return compareTexts(range.first, text) <= 0 && compareTexts(text, range.second) <= 0;
}

bool matchesOne(const Element& element, const Unit& unit) {
    switch (element.kind) {
        case Element::Kind::Literal:
            return element.unit.klass == unit.klass;
        case Element::Kind::AnyOne:
            return true;
        case Element::Kind::Digit:
            return unit.code >= U'0' && unit.code <= U'9';
        case Element::Kind::Set: {
            bool found = std::any_of(element.members.begin(), element.members.end(),
                                     [&](const Unit& member) { return member.klass == unit.klass; });
            found = found || std::any_of(element.ranges.begin(), element.ranges.end(),
                                         [&](const auto& range) { return inRange(unit.code, range); });
            return found != element.negated;
        }
        case Element::Kind::AnyRun:
            break;
    }
    return false;
}

// Reads a Jet set after its "[" at `i`; answers the index after its "]", or -1 when the set
// is not closed (the "[" then stands for itself).
qsizetype readJetSet(QStringView pattern, qsizetype i, Element& set) {
    set.kind = Element::Kind::Set;
    if (i < pattern.size() && pattern[i] == u'!') {
        set.negated = true;
        ++i;
    }
    QString characters;
    const qsizetype start = i;
    while (i < pattern.size() && (pattern[i] != u']' || i == start)) {
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            set.ranges.emplace_back(QString(pattern[i]), QString(pattern[i + 2]));
            i += 3;
            continue;
        }
        characters += pattern[i];
        ++i;
    }
    if (i >= pattern.size()) {
        return -1;
    }
    appendUnits(characters, set.members);
    return i + 1;
}

std::vector<Element> parsePattern(QStringView pattern, LikeSyntax syntax, std::optional<char32_t> escape) {
    std::vector<Element> elements;
    QString literal;
    auto flush = [&] {
        if (literal.isEmpty()) {
            return;
        }
        std::vector<Unit> units;
        appendUnits(literal, units);
        for (const Unit& unit : units) {
            Element element;
            element.unit = unit;
            elements.push_back(std::move(element));
        }
        literal.clear();
    };
    auto push = [&](Element::Kind kind) {
        flush();
        Element element;
        element.kind = kind;
        elements.push_back(std::move(element));
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (escape && c.unicode() == *escape && i + 1 < pattern.size()) {
            literal += pattern[++i];
            continue;
        }
        switch (syntax) {
            case LikeSyntax::TSql:
                if (c == u'%') {
                    push(Element::Kind::AnyRun);
                } else if (c == u'_') {
                    push(Element::Kind::AnyOne);
                } else {
                    literal += c;
                }
                break;
            case LikeSyntax::Filter:
                if (c == u'%' || c == u'*') {
                    push(Element::Kind::AnyRun);
                } else {
                    literal += c;
                }
                break;
            case LikeSyntax::Jet:
                if (c == u'*') {
                    push(Element::Kind::AnyRun);
                } else if (c == u'?') {
                    push(Element::Kind::AnyOne);
                } else if (c == u'#') {
                    push(Element::Kind::Digit);
                } else if (c == u'[') {
                    Element set;
                    const qsizetype next = readJetSet(pattern, i + 1, set);
                    if (next < 0) {
                        literal += c;
                    } else {
                        flush();
                        elements.push_back(std::move(set));
                        i = next - 1;
                    }
                } else {
                    literal += c;
                }
                break;
        }
    }
    flush();
    // A set whose members are all ignored characters can match nothing but stays a set.
    return elements;
}

}  // namespace

int compareTexts(QStringView a, QStringView b) {
    return equalityRule().compare<QStringView, QChar>(a, b, icuUtf16);
}

int compareTextsUtf8(std::string_view a, std::string_view b) {
    return equalityRule().compare<std::string_view, char>(a, b, icuUtf8);
}

int orderTexts(QStringView a, QStringView b) {
    return orderRule().compare<QStringView, QChar>(a, b, icuUtf16);
}

int orderTextsUtf8(std::string_view a, std::string_view b) {
    return orderRule().compare<std::string_view, char>(a, b, icuUtf8Sorted);
}

struct LikePattern::Elements {
    std::vector<like::Element> list;
};

LikePattern::LikePattern(QStringView pattern, LikeSyntax syntax, std::optional<char32_t> escape)
    : elements_(std::make_unique<const Elements>(Elements{parsePattern(pattern, syntax, escape)})) {}

LikePattern::~LikePattern() = default;

bool likeMatches(QStringView value, QStringView pattern, LikeSyntax syntax, std::optional<char32_t> escape) {
    return LikePattern(pattern, syntax, escape).matches(value);
}

bool LikePattern::matches(QStringView value) const {
    // A pattern meets every row of a table: the value's units are read into room kept for the
    // thread.
    thread_local std::vector<Unit> units;
    units.clear();
    appendUnits(value, units);
    return matchesUnits(units);
}

bool LikePattern::matchesUtf8(std::string_view value) const {
    // A row's text as SQLite holds it, read without making a text of it first: ASCII, kana and
    // kanji go straight to their units; anything else (or bytes that are not UTF-8) is read
    // as a text and normalised first.
    thread_local std::vector<Unit> units;
    units.clear();
    UnitClasses& classes = unitClasses();
    std::vector<quint32>& plane = classes.basicPlane();
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    const size_t n = value.size();
    for (size_t i = 0; i < n;) {
        char32_t code = bytes[i];
        if (code < 0x80) {
            ++i;
        } else if ((code & 0xF0) == 0xE0 && i + 2 < n && (bytes[i + 1] & 0xC0) == 0x80 &&
                   (bytes[i + 2] & 0xC0) == 0x80) {
            code = (code & 0x0F) << 12 | char32_t(bytes[i + 1] & 0x3F) << 6 | char32_t(bytes[i + 2] & 0x3F);
            if (!isPlainJapaneseCode(code)) {
                return matches(QString::fromUtf8(value.data(), qsizetype(n)));
            }
            i += 3;
        } else {
            return matches(QString::fromUtf8(value.data(), qsizetype(n)));
        }
        if (const quint32 klass = classes.classInPlane(plane, code); klass != 0) {
            units.push_back(Unit{code, klass});
        }
    }
    return matchesUnits(units);
}

bool LikePattern::matchesUnits(std::vector<like::Unit>& units) const {
    const std::vector<Element>& elements = elements_->list;
    // Blanks at the end of the value do not count (after normalisation, an ideographic
    // blank is a half-width one).
    while (!units.empty() && units.back().code == U' ') {
        units.pop_back();
    }
    const size_t n = units.size(), m = elements.size();
    size_t p = 0, v = 0, runP = size_t(-1), runV = 0;
    while (v < n) {
        if (p < m && elements[p].kind != Element::Kind::AnyRun && matchesOne(elements[p], units[v])) {
            ++p;
            ++v;
        } else if (p < m && elements[p].kind == Element::Kind::AnyRun) {
            runP = p++;
            runV = v;
        } else if (runP != size_t(-1)) {
            p = runP + 1;
            v = ++runV;
        } else {
            return false;
        }
    }
    while (p < m && elements[p].kind == Element::Kind::AnyRun) {
        ++p;
    }
    return p == m;
}

std::optional<double> numberFromText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && trimmed[i] >= u'0' && trimmed[i] <= u'9') {
            ++i;
        }
        return i - start;
    };
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        ++i;
    }
    qsizetype mantissa = digits();
    if (i < n && trimmed[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return std::nullopt;
    }
    if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        ++i;
        if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
            ++i;
        }
        if (digits() == 0) {
            return std::nullopt;
        }
    }
    if (i != n) {
        return std::nullopt;
    }
    return std::strtod(trimmed.toLatin1().constData(), nullptr);
}

}  // namespace gv::db::comparison
