/*
 * Reads dates written in several layouts into checked parts, and writes them back in one canonical
 * layout or as a quoted SQL literal. parseDateText tries the fixed canonical layout first, which
 * needs no regular expression, and then the looser patterns in turn. Each successful reading
 * passes through make, which refuses impossible dates and times, so the parts returned hold a real
 * calendar day and clock time.
 */
#include "date_text.h"

#include <QDate>
#include <QRegularExpression>

namespace gv::db {

namespace {

bool validTime(int h, int m, int s) {
    return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60;
}

// February 30, hour 24 and second 60 give nothing; no value is carried over into the next day or
// minute.
std::optional<DateTimeParts> make(int y, int mo, int d, int h, int mi, int s) {
    if (!QDate::isValid(y, mo, d) || !validTime(h, mi, s)) {
        return std::nullopt;
    }
    return DateTimeParts{y, mo, d, h, mi, s};
}

// Reads exactly `count` digits, or answers -1 at the first other character. It checks no bounds:
// the caller must know that the text reaches at + count.
template <class Text>
int digitsAt(Text text, qsizetype at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[at + i];
        if (!c.isDigit()) {
            return -1;
        }
        value = value * 10 + c.digitValue();
    }
    return value;
}

template <class Text>
std::optional<DateTimeParts> canonicalDate(Text text) {
    // The length is tested first, which makes the fixed positions here and in digitsAt valid. The
    // layout is that of "2024-03-05 07:08:09".
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':') {
        return std::nullopt;
    }
    const int y = digitsAt(text, 0, 4), mo = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    const int h = digitsAt(text, 11, 2), mi = digitsAt(text, 14, 2), s = digitsAt(text, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0) {
        return std::nullopt;
    }
    return make(y, mo, d, h, mi, s);
}

}  // namespace

QString DateTimeParts::canonical() const {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}

std::optional<DateTimeParts> parseCanonicalDate(QStringView text) {
    return canonicalDate(text);
}

std::optional<DateTimeParts> parseCanonicalDate(QLatin1StringView text) {
    return canonicalDate(text);
}

std::optional<DateTimeParts> parseDateText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (auto canonical = parseCanonicalDate(trimmed)) {
        return canonical;
    }
    // A fraction of a second is accepted and dropped: "7:08:09.75" after a date gives second 9.
    static const QRegularExpression timePart(
        QStringLiteral(R"((\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)"));
    static const QRegularExpression yearFirst(
        QStringLiteral(R"(^(\d{4})[/\-.](\d{1,2})[/\-.](\d{1,2})(?:[ T]+(.*))?$)"));
    static const QRegularExpression compact(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})(?:[ T]+(.*))?$)"));
    static const QRegularExpression monthFirst(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(.*))?$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));

    auto withTime = [](int y, int mo, int d, QStringView time) -> std::optional<DateTimeParts> {
        if (time.isEmpty()) {
            return make(y, mo, d, 0, 0, 0);
        }
        const auto match = timePart.match(time, 0, QRegularExpression::NormalMatch,
                                          QRegularExpression::AnchorAtOffsetMatchOption);
        // The match is anchored only at its start; comparing lengths refuses anything left over,
        // as in "7:08 pm".
        if (!match.hasMatch() || match.capturedLength(0) != time.trimmed().size()) {
            return std::nullopt;
        }
        // Without seconds the third capture is empty and toInt gives 0, so "7:08" is 07:08:00.
        return make(y, mo, d, match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt());
    };

    if (auto m = yearFirst.match(trimmed); m.hasMatch()) {
        return withTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                        m.capturedView(4));
    }
    if (auto m = compact.match(trimmed); m.hasMatch()) {
        return withTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                        m.capturedView(4));
    }
    // With the year last, the month comes first: "3/5/2024" is March 5.
    if (auto m = monthFirst.match(trimmed); m.hasMatch()) {
        return withTime(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt(),
                        m.capturedView(4));
    }
    if (auto m = timeOnly.match(trimmed); m.hasMatch()) {
        // A time alone falls on day zero of OLE dates: "7:30" becomes 1899-12-30 07:30:00.
        return make(1899, 12, 30, m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return std::nullopt;
}

// Empty text and "0" mean no date and give NULL, while an unreadable text gives no literal at all;
// callers must tell the two apart.
std::optional<QString> dateLiteral(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == u"0") {
        return QStringLiteral("NULL");
    }
    // A run of statements often carries one stamp thousands of times: the last text read is
    // answered again without parsing it anew.
    thread_local QString lastText;
    // Kept per thread, so no lock is needed. An unreadable text is remembered too, as an empty
    // optional.
    thread_local std::optional<QString> lastLiteral;
    if (trimmed == lastText && !lastText.isNull()) {
        return lastLiteral;
    }
    std::optional<QString> literal;
    if (auto parts = parseDateText(trimmed)) {
        // The canonical form holds only digits, hyphens, colons and a space, so nothing in it
        // needs escaping.
        literal = u'\'' + parts->canonical() + u'\'';
    }
    lastText = trimmed.toString();
    lastLiteral = literal;
    return literal;
}

}  // namespace gv::db
