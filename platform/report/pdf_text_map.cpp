/*
 * Corrects the text maps of a finished PDF in two stages. drawnCharacterMap looks up the glyph of
 * each drawn character and notes where the lowest code point sharing that glyph is another
 * character. correctTextMaps then finds the map streams through the cross-reference table,
 * inflates and parses them, writes their entries anew and splices them into a copy of the file
 * with its offsets moved. Positions are kept in terms of the original bytes until that last step,
 * and the caller's array is assigned at the very end, so a false answer leaves it untouched. The
 * glyph tables are shared by the whole process behind a mutex.
 */
#include "platform/report/pdf_text_map.h"

#include <QRawFont>

#include <algorithm>
#include <mutex>
#include <vector>

namespace gv::report {

namespace {

// For every glyph of the font, the lowest code point of the basic plane the font draws with it:
// the one Qt's ToUnicode map names for that glyph.
std::vector<char16_t> lowestCodeOfGlyphs(const QRawFont& raw) {
    std::vector<QChar> chars;
    chars.reserve(0x10000);
    // Code points go in ascending, which the search for the lowest below relies on. Surrogates are
    // no characters on their own and are left out, so above them an index in `chars` is no longer
    // the code point less one.
    for (char32_t uc = 1; uc < 0x10000; ++uc) {
        if (uc < 0xD800 || uc > 0xDFFF) {
            chars.push_back(QChar(char16_t(uc)));
        }
    }
    std::vector<quint32> glyphs(chars.size());
    // Goes in as the room in `glyphs` and comes back as the number of glyphs Qt found.
    int count = int(glyphs.size());
    if (!raw.glyphIndexesForChars(chars.data(), int(chars.size()), glyphs.data(), &count)) {
        return {};
    }
    std::vector<char16_t> lowest;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const quint32 glyph = glyphs[i];
        // Glyph 0 is the font's missing-character glyph; recording it would tie together unrelated
        // characters the font lacks.
        if (glyph == 0) {
            continue;
        }
        if (glyph >= lowest.size()) {
            lowest.resize(glyph + 1, 0);
        }
        // 0 marks a glyph no character has claimed yet, and the first to claim it is the lowest:
        // U+2F47 (⽇) comes before U+65E5 (日), so a glyph both share keeps U+2F47.
        if (lowest[glyph] == 0) {
            lowest[glyph] = chars[i].unicode();
        }
    }
    return lowest;
}

// The table of a font, made once per process: a report prints in a handful of fonts.
const std::vector<char16_t>& lowestCodesOf(const QFont& font, const QRawFont& raw) {
    static std::mutex mutex;
    static QHash<QString, std::vector<char16_t>> tables;
    // The point size is not part of the key, because which glyph a character has does not depend
    // on it.
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName() + QLatin1Char('/') +
                        QString::number(font.weight());
    // Held while a missing table is built too, so two threads asking for the same font do not both
    // build it.
    const std::lock_guard lock(mutex);
    auto it = tables.find(key);
    if (it == tables.end()) {
        it = tables.insert(key, lowestCodeOfGlyphs(raw));
    }
    return *it;
}

// --- reading the file ----------------------------------------------------------------------

bool isDelimiter(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/' || c == '<' || c == '>' || c == '[' ||
           c == ']';
}

// The unsigned integer at `pos` after blanks; -1 when there is none. `pos` moves past it.
qint64 readInteger(const QByteArray& data, qsizetype& pos) {
    while (pos < data.size() && (data[pos] == ' ' || data[pos] == '\n' || data[pos] == '\r')) {
        ++pos;
    }
    // -1 lets the caller tell "no digits" from a real 0; the first digit replaces it, so "12" goes
    // -1, 1, 12. Blanks are consumed even when no number follows.
    qint64 value = -1;
    while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9') {
        value = (value < 0 ? 0 : value * 10) + (data[pos] - '0');
        ++pos;
    }
    return value;
}

// What the file's classic cross-reference table says, as positions in the original bytes.
// `offsets` serves to find objects, `entries` to write the moved offsets back in place.
struct CrossReference {
    qsizetype tablePos = -1;        // where "xref" starts
    qsizetype startNumberPos = -1;  // the number after "startxref"
    qsizetype startNumberEnd = -1;
    std::vector<qsizetype> entries;    // where each in-use entry's ten-digit offset starts
    QHash<qint64, qsizetype> offsets;  // object number -> offset of "n 0 obj"
};

bool readCrossReference(const QByteArray& data, CrossReference& xref) {
    // The last occurrence counts, since the number that leads to the table stands at the end of
    // the file.
    const qsizetype start = data.lastIndexOf("startxref");
    if (start < 0) {
        return false;
    }
    qsizetype pos = start + 9;
    while (pos < data.size() && (data[pos] == '\n' || data[pos] == '\r' || data[pos] == ' ')) {
        ++pos;
    }
    xref.startNumberPos = pos;
    const qint64 table = readInteger(data, pos);
    xref.startNumberEnd = pos;
    // A number that leads to a cross-reference stream instead of a plain table fails here, as no
    // "xref" stands at its target.
    if (table < 0 || table >= data.size() || !data.mid(table, 4).startsWith("xref")) {
        return false;
    }
    xref.tablePos = table;
    pos = table + 4;
    // Subsections "first count", each followed by count entries of 20 bytes.
    for (;;) {
        // Reads ahead on a copy of the position: the word "trailer" after the last subsection
        // gives no number and ends the loop.
        qsizetype probe = pos;
        const qint64 first = readInteger(data, probe);
        if (first < 0) {
            break;
        }
        const qint64 count = readInteger(data, probe);
        if (count < 0) {
            return false;
        }
        while (probe < data.size() && (data[probe] == ' ' || data[probe] == '\n' || data[probe] == '\r')) {
            ++probe;
        }
        for (qint64 i = 0; i < count; ++i) {
            const qsizetype entry = probe + qsizetype(i) * 20;
            if (entry + 20 > data.size()) {
                return false;
            }
            // An entry is a ten-digit offset, a blank, a five-digit generation and a blank, which
            // puts its letter at 17. Free entries ('f') hold no offset of an object, so they must
            // not be moved later.
            if (data[entry + 17] == 'n') {
                qsizetype p = entry;
                xref.offsets.insert(first + i, qsizetype(readInteger(data, p)));
                xref.entries.push_back(entry);
            }
        }
        pos = probe + qsizetype(count) * 20;
    }
    return !xref.entries.empty();
}

// A stream object: where its dictionary starts, where its data lies, and whether it is
// deflated.
struct StreamObject {
    qsizetype dictStart = -1;
    qsizetype dataStart = -1;
    qsizetype dataLength = -1;
    bool deflated = false;
};

// Locates the stream of an object without copying its data. Answers false for an unknown object, a
// length it cannot find, a filter it cannot undo, or data that would run past the end of the file.
bool readStreamObject(const QByteArray& data, const CrossReference& xref, qint64 number, StreamObject& out) {
    const qsizetype at = xref.offsets.value(number, -1);
    if (at < 0) {
        return false;
    }
    out.dictStart = data.indexOf("<<", at);
    const qsizetype keyword = data.indexOf("stream", out.dictStart);
    if (out.dictStart < 0 || keyword < 0) {
        return false;
    }
    const QByteArray dict = data.mid(out.dictStart, keyword - out.dictStart);
    const qsizetype lengthKey = dict.indexOf("/Length");
    if (lengthKey < 0) {
        return false;
    }
    qsizetype pos = lengthKey + 7;
    qint64 length = readInteger(dict, pos);
    qsizetype after = pos;
    // A second number followed by R tells a reference from a plain length: "/Length 12 0 R" names
    // object 12, while in "/Length 532 /Filter" no number follows and 532 is the length itself.
    const qint64 generation = readInteger(dict, after);
    if (generation >= 0 && dict.mid(after).trimmed().startsWith('R')) {
        // An indirect length: the number stands in its own object.
        const qsizetype lengthObject = xref.offsets.value(length, -1);
        if (lengthObject < 0) {
            return false;
        }
        qsizetype p = data.indexOf("obj", lengthObject) + 3;
        length = readInteger(data, p);
    }
    // Plain deflate is the one encoding undone here; DecodeParms may ask for a further step, such
    // as a predictor, after inflating.
    if (dict.contains("/Filter")) {
        if (!dict.contains("/FlateDecode") || dict.contains("/DecodeParms")) {
            return false;
        }
        out.deflated = true;
    }
    out.dataStart = keyword + 6;
    // The line end after the keyword is not part of the data, and counting it in would shift the
    // data against its length.
    if (data.mid(out.dataStart, 2) == "\r\n") {
        out.dataStart += 2;
    } else if (out.dataStart < data.size() && data[out.dataStart] == '\n') {
        ++out.dataStart;
    }
    out.dataLength = length;
    return length >= 0 && out.dataStart + length <= data.size();
}

// An empty result means the data could not be inflated. The size in front is four bytes, highest
// first: 1000 deflated bytes give a guess of 12096, written 00 00 2F 40.
QByteArray inflated(const QByteArray& deflated) {
    // qUncompress wants the expected size in front; it grows its buffer when that is short.
    const quint32 guess = quint32(std::min<qsizetype>(deflated.size() * 8 + 4096, 0x7fffffff));
    QByteArray framed;
    framed.append(char(guess >> 24)).append(char(guess >> 16)).append(char(guess >> 8)).append(char(guess));
    framed.append(deflated);
    return qUncompress(framed);
}

// --- the map itself ------------------------------------------------------------------------

struct Mapping {
    quint32 code = 0;
    // The code's width in the file, kept so that it is written back with its leading zeros: "0012"
    // is code 0x12 in 4 digits.
    int codeDigits = 4;
    // May hold several UTF-16 units, as for a ligature or a surrogate pair.
    QString text;
};

// Four hex digits make one UTF-16 unit, so "65E5" gives 日; a remainder of fewer than four digits
// is dropped.
QString textOfHex(const QByteArray& hex) {
    QString text;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
        text.append(QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16))));
    }
    return text;
}

QByteArray hexOfText(const QString& text) {
    QByteArray hex;
    for (const QChar c : text) {
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return hex;
}

// The bytes from blocksStart to blocksEnd are replaced as one piece, so `mappings` must hold the
// entries of each block between them.
struct ParsedMap {
    qsizetype blocksStart = -1;  // start of the line of the first "beginbf..."
    qsizetype blocksEnd = -1;    // just after the last "endbf..."
    std::vector<Mapping> mappings;
};

// Walks the map word by word: a begin or end word switches the mode, and hex tokens gather in
// `pending` until an entry is complete, which takes two in a bfchar block, and in a bfrange block
// three, or two and an array. Answers false when a token is not closed, a range runs backwards, an
// array stands out of place or no block is found.
bool parseMap(const QByteArray& cmap, ParsedMap& parsed) {
    enum class Mode { None, Char, Range } mode = Mode::None;
    std::vector<QByteArray> pending;  // hex tokens of the entry being read
    std::vector<QByteArray> array;
    bool inArray = false;
    qsizetype pos = 0;
    while (pos < cmap.size()) {
        const char c = cmap[pos];
        if (c == '<' && pos + 1 < cmap.size() && cmap[pos + 1] != '<') {
            const qsizetype end = cmap.indexOf('>', pos);
            if (end < 0) {
                return false;
            }
            const QByteArray hex = cmap.mid(pos + 1, end - pos - 1).trimmed();
            pos = end + 1;
            // Codespace ranges are passed over here. So is a dictionary: the second '<' of its
            // "<<" looks like the start of a token, which runs to the next '>'.
            if (mode == Mode::None) {
                continue;
            }
            if (inArray) {
                array.push_back(hex);
                continue;
            }
            pending.push_back(hex);
            if (mode == Mode::Char && pending.size() == 2) {
                parsed.mappings.push_back(
                    {pending[0].toUInt(nullptr, 16), int(pending[0].size()), textOfHex(pending[1])});
                pending.clear();
            } else if (mode == Mode::Range && pending.size() == 3) {
                const quint32 lo = pending[0].toUInt(nullptr, 16);
                const quint32 hi = pending[1].toUInt(nullptr, 16);
                QString text = textOfHex(pending[2]);
                if (hi < lo || text.isEmpty()) {
                    return false;
                }
                // <0010> <0012> <0041> becomes three entries: 0x10 A, 0x11 B and 0x12 C.
                for (quint32 code = lo; code <= hi; ++code) {
                    parsed.mappings.push_back({code, int(pending[0].size()), text});
                    // A range's text counts up in its last unit.
                    text.back() = QChar(char16_t(text.back().unicode() + 1));
                }
                pending.clear();
            }
            continue;
        }
        if (c == '[') {
            inArray = true;
            array.clear();
            ++pos;
            continue;
        }
        if (c == ']') {
            inArray = false;
            ++pos;
            if (mode != Mode::Range || pending.size() != 2) {
                return false;
            }
            // In the array form each code has its own text, counted from the low code: <0010>
            // <0011> [<0041> <0061>] gives 0x10 A and 0x11 a.
            const quint32 lo = pending[0].toUInt(nullptr, 16);
            for (std::size_t i = 0; i < array.size(); ++i) {
                parsed.mappings.push_back({lo + quint32(i), int(pending[0].size()), textOfHex(array[i])});
            }
            pending.clear();
            continue;
        }
        if (isDelimiter(c)) {
            ++pos;
            continue;
        }
        qsizetype end = pos;
        while (end < cmap.size() && !isDelimiter(cmap[end])) {
            ++end;
        }
        const QByteArray word = cmap.mid(pos, end - pos);
        if (word == "beginbfchar" || word == "beginbfrange") {
            if (parsed.blocksStart < 0) {
                // Going back to the start of the line takes in the entry count before the word,
                // since correctedMap writes counts of its own.
                parsed.blocksStart = cmap.lastIndexOf('\n', pos) + 1;
            }
            mode = word == "beginbfchar" ? Mode::Char : Mode::Range;
            pending.clear();
        } else if (word == "endbfchar" || word == "endbfrange") {
            mode = Mode::None;
            parsed.blocksEnd = end;
        }
        pos = end;
    }
    return parsed.blocksStart >= 0 && parsed.blocksEnd > parsed.blocksStart;
}

// The map with its entries written again one by one, or an empty array when no entry changes.
QByteArray correctedMap(const QByteArray& cmap, const QHash<char16_t, char16_t>& corrections) {
    ParsedMap parsed;
    // A map that cannot be parsed also comes back empty, so the caller leaves that stream as it
    // stands.
    if (!parseMap(cmap, parsed)) {
        return {};
    }
    bool changed = false;
    for (Mapping& m : parsed.mappings) {
        // Corrections are keyed by a single UTF-16 unit, so ligatures and surrogate pairs keep
        // their text.
        if (m.text.size() == 1) {
            const auto it = corrections.constFind(m.text.front().unicode());
            if (it != corrections.constEnd()) {
                m.text = QString(QChar(*it));
                changed = true;
            }
        }
    }
    if (!changed) {
        return {};
    }
    // Ranges are written out as single entries, because a corrected text in the middle of a range
    // would break its counting up. 250 entries make blocks of 100, 100 and 50.
    QByteArray blocks;
    constexpr std::size_t kPerBlock = 100;  // the most entries one block may hold
    for (std::size_t first = 0; first < parsed.mappings.size(); first += kPerBlock) {
        const std::size_t last = std::min(parsed.mappings.size(), first + kPerBlock);
        blocks += QByteArray::number(qulonglong(last - first)) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i) {
            const Mapping& m = parsed.mappings[i];
            blocks += '<' + QByteArray::number(m.code, 16).rightJustified(m.codeDigits, '0').toUpper() +
                      "> <" + hexOfText(m.text) + ">\n";
        }
        blocks += "endbfchar\n";
    }
    return cmap.left(parsed.blocksStart) + blocks + cmap.mid(parsed.blocksEnd);
}

// A replacement of the original bytes from `from` up to, but not including, `to`.
struct Edit {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray with;
};

}  // namespace

QHash<char16_t, char16_t> drawnCharacterMap(const QList<QFont>& fonts, const QString& drawn) {
    QHash<char16_t, char16_t> corrections;
    for (const QFont& font : fonts) {
        const QRawFont raw = QRawFont::fromFont(font);
        if (!raw.isValid()) {
            continue;
        }
        const std::vector<char16_t>& lowest = lowestCodesOf(font, raw);
        for (const QChar c : drawn) {
            // Half of a pair has no glyph of its own, and the tables cover the basic plane alone.
            if (c.isSurrogate()) {
                continue;
            }
            quint32 glyph = 0;
            int count = 1;
            // An empty table, left by a failed lookup for the font, is skipped here too, as no
            // glyph index is below its size.
            if (!raw.glyphIndexesForChars(&c, 1, &glyph, &count) || glyph == 0 || glyph >= lowest.size()) {
                continue;
            }
            const char16_t named = lowest[glyph];
            // With 日 drawn and ⽇ the lowest code of its glyph, ⽇ is mapped to 日. Inserting
            // replaces, so of several drawn characters with the same lowest code the last one
            // stands.
            if (named != 0 && named != c.unicode()) {
                corrections.insert(named, c.unicode());
            }
        }
    }
    return corrections;
}

bool correctTextMaps(QByteArray& pdf, const QHash<char16_t, char16_t>& corrections) {
    if (corrections.isEmpty()) {
        return true;
    }
    CrossReference xref;
    if (!readCrossReference(pdf, xref)) {
        return false;
    }
    // Every map once, even when several fonts share it.
    QList<qint64> maps;
    for (qsizetype pos = pdf.indexOf("/ToUnicode"); pos >= 0; pos = pdf.indexOf("/ToUnicode", pos + 1)) {
        // Past the ten characters of the key stands a reference such as "12 0 R", whose first
        // number is the object's.
        qsizetype p = pos + 10;
        const qint64 number = readInteger(pdf, p);
        if (number >= 0 && !maps.contains(number)) {
            maps.append(number);
        }
    }
    std::vector<Edit> edits;
    for (const qint64 number : maps) {
        StreamObject stream;
        if (!readStreamObject(pdf, xref, number, stream)) {
            return false;
        }
        QByteArray cmap = pdf.mid(stream.dataStart, stream.dataLength);
        if (stream.deflated) {
            cmap = inflated(cmap);
            if (cmap.isEmpty()) {
                return false;
            }
        }
        const QByteArray corrected = correctedMap(cmap, corrections);
        if (corrected.isEmpty()) {
            continue;
        }
        // Replaces the dictionary and the data, while "n 0 obj" before them and "endstream" after
        // them stay. The new text is stored undeflated, so the new dictionary needs a length and
        // no filter.
        edits.push_back(
            {stream.dictStart, stream.dataStart + stream.dataLength,
             "<<\n/Length " + QByteArray::number(corrected.size()) + "\n>>\nstream\n" + corrected});
    }
    if (edits.empty()) {
        return true;
    }
    // Maps were collected in the order they are referred to, not the order they lie in; the
    // copying and the running shift below need them front to back.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.from < b.from; });
    // The table must lie behind the last edit, because its own position and its entries are moved
    // by the full shift.
    if (edits.back().to > xref.tablePos) {
        return false;
    }
    // The bytes with the maps replaced; every offset after an edit moves by what it changed.
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype copied = 0;
    std::vector<std::pair<qsizetype, qsizetype>> shifts;  // (old end of an edit, shift after it)
    qsizetype shift = 0;
    for (const Edit& e : edits) {
        out += pdf.mid(copied, e.from - copied);
        out += e.with;
        copied = e.to;
        shift += e.with.size() - (e.to - e.from);
        shifts.emplace_back(e.to, shift);
    }
    out += pdf.mid(copied);
    // The last edit that ends at or before an offset decides its move. With edits ending at 500
    // (shift 300) and 900 (shift 250), 400 stays, 700 becomes 1000 and 950 becomes 1200. An edited
    // object's own offset lies before its edit, so that edit does not move it.
    auto moved = [&shifts](qsizetype offset) {
        qsizetype by = 0;
        for (const auto& [end, after] : shifts) {
            if (end <= offset) {
                by = after;
            }
        }
        return offset + by;
    };
    // Old offsets are read from the untouched bytes and written into the copy; the fixed ten
    // digits keep the table's layout as it was.
    for (const qsizetype entry : xref.entries) {
        qsizetype p = entry;
        const qsizetype offset = qsizetype(readInteger(pdf, p));
        out.replace(entry + shift, 10, QByteArray::number(qlonglong(moved(offset))).rightJustified(10, '0'));
    }
    // Comes after the entries because this number may change its width, as from 99950 to 100200,
    // and so move the bytes behind it.
    out.replace(xref.startNumberPos + shift, xref.startNumberEnd - xref.startNumberPos,
                QByteArray::number(qlonglong(xref.tablePos + shift)));
    pdf = out;
    return true;
}

}  // namespace gv::report
