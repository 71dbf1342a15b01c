#include "platform/rows/packed_cells.h"

#include "platform/values/value.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace gv {

namespace {

// The kind of a cell's value: the low five bits of its tag byte. Integers are kept as zigzag
// varints (seven bits a byte, the sign in the lowest bit), so small ones of either sign take
// a byte.
enum ValueKind : quint8 {
    kEmpty = 0,  // an invalid variant
    kNull,       // the database's Null
    kFalse,
    kTrue,
    kShort,         // qint16, varint
    kInt,           // qint32, varint
    kLongLong,      // qint64, varint
    kFloat,         // 4 bytes
    kDouble,        // 8 bytes
    kWholeDouble,   // a double holding a whole number, varint
    kCurrency,      // its count of ten-thousandths, varint
    kDate,          // its serial, 8 bytes
    kWholeDate,     // a serial of midnight, varint
    kNullString,    // a null QString
    kLatin1String,  // varint length, then a byte a character
    kUtf16String,   // varint length, then two bytes a character
    kAside          // a value of another type, kept aside by column
};

// The kind of a cell's text: the tag's high bits. A text's bytes are laid out as a string
// value's, so a text and a string value of the same characters have the same bytes.
enum TextKind : quint8 { kNullText = 0, kTextIsValue = 1, kLatin1Text = 2, kUtf16Text = 3 };

constexpr int kTextShift = 5;
constexpr quint8 kValueBits = (1 << kTextShift) - 1;
constexpr int kMarkEvery = 8;
// Whole doubles below this magnitude are kept as varints; larger ones take fewer bytes raw.
constexpr double kWholeLimit = double(qint64(1) << 48);

// The most bytes a varint, a string and a value take when packed.
constexpr std::size_t kMostVarint = 10;

std::size_t mostStringBytes(QStringView s) {
    return kMostVarint + std::size_t(s.size()) * 2;
}

std::size_t mostValueBytes(const QVariant& v) {
    return typeIdOf(v) == QMetaType::QString ? mostStringBytes(*static_cast<const QString*>(v.constData()))
                                             : kMostVarint;
}

// One cell's bytes as they are packed, in room made at the start for the most its parts can
// take (its own, or the row's own room after its last cell): packing then writes without
// checking for room at every byte, which a growing array did and which cost more than the
// packing itself.
class CellBytes {
  public:
    explicit CellBytes(std::size_t most) {
        if (most > sizeof local_) {
            heap_ = std::make_unique<char[]>(most);
            bytes_ = heap_.get();
        }
    }
    explicit CellBytes(char* room) : bytes_(room) {}
    CellBytes(const CellBytes&) = delete;
    CellBytes& operator=(const CellBytes&) = delete;

    void append(char c) { bytes_[size_++] = c; }
    void append(const void* from, std::size_t length) {
        std::memcpy(bytes_ + size_, from, length);
        size_ += length;
    }
    // Room for `length` more bytes, to be written by the caller.
    char* extend(std::size_t length) {
        char* at = bytes_ + size_;
        size_ += length;
        return at;
    }
    char* data() { return bytes_; }
    std::size_t size() const { return size_; }

  private:
    char local_[256];
    std::unique_ptr<char[]> heap_;
    char* bytes_ = local_;
    std::size_t size_ = 0;
};

void putVarint(CellBytes& out, quint64 v) {
    while (v >= 0x80) {
        out.append(char(v | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

void putSigned(CellBytes& out, qint64 v) {
    putVarint(out, (quint64(v) << 1) ^ quint64(v >> 63));
}

const char* getVarint(const char* p, quint64& v) {
    v = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*p++);
        v |= quint64(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return p;
        }
    }
}

qint64 getSigned(const char* p) {
    quint64 raw;
    getVarint(p, raw);
    return qint64(raw >> 1) ^ -qint64(raw & 1);
}

template <class T>
T getRaw(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool fitsLatin1(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// A string's length and characters; answers whether they went as Latin-1 (else as UTF-16).
bool putString(CellBytes& out, QStringView s) {
    putVarint(out, quint64(s.size()));
    if (fitsLatin1(s)) {
        std::transform(s.begin(), s.end(), out.extend(std::size_t(s.size())),
                       [](QChar c) { return char(c.unicode()); });
        return true;
    }
    out.append(s.utf16(), std::size_t(s.size()) * 2);
    return false;
}

// The empty text and the texts of one Latin-1 character, made once: most cells of a wide table
// hold a flag, a digit or nothing, and a copy of one of these costs no allocation.
const QString& shortLatin1(const char* p, quint64 length) {
    static const QString empty = QStringLiteral("");  // empty, not null
    static const std::array<QString, 256> single = [] {
        std::array<QString, 256> texts;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            texts[c] = QString(QChar(char16_t(c)));
        }
        return texts;
    }();
    return length == 0 ? empty : single[quint8(*p)];
}

QString getString(const char* p, bool latin1) {
    quint64 length;
    p = getVarint(p, length);
    if (latin1) {
        if (length <= 1) {
            return shortLatin1(p, length);
        }
        return QString::fromLatin1(p, qsizetype(length));
    }
    QString s(qsizetype(length), Qt::Uninitialized);
    std::memcpy(s.data(), p, length * 2);
    return s;
}

bool stringIs(const char* p, bool latin1, QStringView s) {
    quint64 length;
    p = getVarint(p, length);
    if (length != quint64(s.size())) {
        return false;
    }
    if (latin1) {
        return std::equal(s.begin(), s.end(), p, [](QChar c, char b) { return c.unicode() == quint8(b); });
    }
    return std::memcmp(p, s.utf16(), length * 2) == 0;
}

const char* skipString(const char* p, bool latin1) {
    quint64 length;
    p = getVarint(p, length);
    return p + length * (latin1 ? 1 : 2);
}

bool isString(quint8 kind) {
    return kind == kNullString || kind == kLatin1String || kind == kUtf16String;
}

// The text kind whose bytes are those of a string value of this kind.
quint8 textKindOf(quint8 stringKind) {
    return stringKind == kLatin1String ? kLatin1Text : stringKind == kUtf16String ? kUtf16Text : kNullText;
}

quint8 putText(CellBytes& out, const QString& text) {
    if (text.isNull()) {
        return kNullText;
    }
    return putString(out, text) ? kLatin1Text : kUtf16Text;
}

quint8 putNumber(CellBytes& out, double d, ValueKind raw, ValueKind whole) {
    if (d > -kWholeLimit && d < kWholeLimit) {
        const auto v = qint64(d);
        if (double(v) == d && !(v == 0 && std::signbit(d))) {
            putSigned(out, v);
            return whole;
        }
    }
    out.append(&d, sizeof d);
    return raw;
}

quint8 putValue(CellBytes& out, const QVariant& v) {
    const void* data = v.constData();
    switch (typeIdOf(v)) {
        case QMetaType::UnknownType:
            return kEmpty;
        case QMetaType::Bool:
            return *static_cast<const bool*>(data) ? kTrue : kFalse;
        case QMetaType::Short:
            putSigned(out, *static_cast<const qint16*>(data));
            return kShort;
        case QMetaType::Int:
            putSigned(out, *static_cast<const qint32*>(data));
            return kInt;
        case QMetaType::LongLong:
            putSigned(out, *static_cast<const qint64*>(data));
            return kLongLong;
        case QMetaType::Float:
            out.append(data, sizeof(float));
            return kFloat;
        case QMetaType::Double:
            return putNumber(out, *static_cast<const double*>(data), kDouble, kWholeDouble);
        case QMetaType::QString: {
            const auto& s = *static_cast<const QString*>(data);
            if (s.isNull()) {
                return kNullString;
            }
            return putString(out, s) ? kLatin1String : kUtf16String;
        }
        default:
            break;
    }
    const QMetaType type = v.metaType();
    if (type == QMetaType::fromType<DbNull>()) {
        return kNull;
    }
    if (type == QMetaType::fromType<Currency>()) {
        putSigned(out, static_cast<const Currency*>(data)->raw());
        return kCurrency;
    }
    if (type == QMetaType::fromType<OaDate>()) {
        return putNumber(out, static_cast<const OaDate*>(data)->serial, kDate, kWholeDate);
    }
    return kAside;
}

QVariant getValue(quint8 kind, const char* p) {
    switch (kind) {
        case kNull:
            return null();
        case kFalse:
            return QVariant(false);
        case kTrue:
            return QVariant(true);
        case kShort:
            return integer(qint16(getSigned(p)));
        case kInt:
            return QVariant(qint32(getSigned(p)));
        case kLongLong:
            return QVariant(qint64(getSigned(p)));
        case kFloat:
            return QVariant(getRaw<float>(p));
        case kDouble:
            return QVariant(getRaw<double>(p));
        case kWholeDouble:
            return QVariant(double(getSigned(p)));
        case kCurrency:
            return value(Currency::fromRaw(getSigned(p)));
        case kDate:
            return value(OaDate(getRaw<double>(p)));
        case kWholeDate:
            return value(OaDate(double(getSigned(p))));
        case kNullString:
            return QVariant(QString());
        case kLatin1String:
        case kUtf16String:
            return QVariant(getString(p, kind == kLatin1String));
        default:
            return {};
    }
}

const char* skipValue(quint8 kind, const char* p) {
    switch (kind) {
        case kShort:
        case kInt:
        case kLongLong:
        case kWholeDouble:
        case kCurrency:
        case kWholeDate:
            while (quint8(*p++) >= 0x80) {
            }
            return p;
        case kFloat:
            return p + sizeof(float);
        case kDouble:
        case kDate:
            return p + sizeof(double);
        case kLatin1String:
        case kUtf16String:
            return skipString(p, kind == kLatin1String);
        default:
            return p;
    }
}

// One packed cell taken apart: its kinds and where its value's and its text's bytes lie.
struct Cell {
    quint8 value = kEmpty;
    quint8 text = kNullText;
    const char* valueBytes = nullptr;
    const char* textBytes = nullptr;
    const char* end = nullptr;
};

Cell parseCell(const char* p) {
    Cell cell;
    const auto tag = quint8(*p);
    cell.value = tag & kValueBits;
    cell.text = tag >> kTextShift;
    cell.valueBytes = p + 1;
    cell.textBytes = skipValue(cell.value, cell.valueBytes);
    cell.end = cell.text == kLatin1Text || cell.text == kUtf16Text
                   ? skipString(cell.textBytes, cell.text == kLatin1Text)
                   : cell.textBytes;
    return cell;
}

// The first of the values kept aside (by column, ascending) at column col or after it.
template <class Aside>
auto asideFrom(Aside& aside, int col) {
    return std::lower_bound(aside.begin(), aside.end(), col,
                            [](const auto& entry, int c) { return entry.first < c; });
}

}  // namespace

PackedCells::PackedCells(const PackedCells& other)
    : count_(other.count_), marks_(other.marks_), aside_(other.aside_) {
    if (other.size_ > 0) {
        cells_ = static_cast<char*>(std::malloc(other.size_));
        if (cells_ == nullptr) {
            throw std::bad_alloc();
        }
        std::memcpy(cells_, other.cells_, other.size_);
        size_ = capacity_ = other.size_;
    }
}

PackedCells::PackedCells(PackedCells&& other) noexcept
    : cells_(std::exchange(other.cells_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      count_(std::exchange(other.count_, 0)),
      marks_(std::exchange(other.marks_, {})),
      aside_(std::exchange(other.aside_, {})) {}

PackedCells& PackedCells::operator=(const PackedCells& other) {
    if (this != &other) {
        *this = PackedCells(other);
    }
    return *this;
}

PackedCells& PackedCells::operator=(PackedCells&& other) noexcept {
    if (this != &other) {
        std::free(cells_);
        cells_ = std::exchange(other.cells_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        count_ = std::exchange(other.count_, 0);
        marks_ = std::exchange(other.marks_, {});
        aside_ = std::exchange(other.aside_, {});
    }
    return *this;
}

PackedCells::~PackedCells() {
    std::free(cells_);
}

const char* PackedCells::cellAt(int col) const {
    const int mark = col / kMarkEvery;
    const char* p = cells_ + (mark == 0 ? 0 : marks_[std::size_t(mark - 1)]);
    for (int i = mark * kMarkEvery; i < col; ++i) {
        p = parseCell(p).end;
    }
    return p;
}

namespace {

QString textOf(const Cell& cell) {
    switch (cell.text) {
        case kTextIsValue:
            return cell.value == kNullString ? QString()
                                             : getString(cell.valueBytes, cell.value == kLatin1String);
        case kLatin1Text:
        case kUtf16Text:
            return getString(cell.textBytes, cell.text == kLatin1Text);
        default:
            return {};
    }
}

// Whether the cell's text has a character, read from its length alone.
bool hasTextOf(const Cell& cell) {
    const char* bytes = nullptr;
    switch (cell.text) {
        case kTextIsValue:
            bytes = cell.value == kNullString ? nullptr : cell.valueBytes;
            break;
        case kLatin1Text:
        case kUtf16Text:
            bytes = cell.textBytes;
            break;
        default:
            break;
    }
    quint64 length = 0;
    if (bytes != nullptr) {
        getVarint(bytes, length);
    }
    return length > 0;
}

// The value of a parsed cell of column col, with the values kept aside by column.
template <class Aside>
QVariant valueOfCell(const Cell& cell, const Aside& aside, int col) {
    if (cell.value == kAside) {
        const auto kept = asideFrom(aside, col);
        return kept != aside.end() && kept->first == col ? kept->second : QVariant();
    }
    return getValue(cell.value, cell.valueBytes);
}

}  // namespace

QString PackedCells::text(int col) const {
    if (col < 0 || col >= count_) {
        return {};
    }
    return textOf(parseCell(cellAt(col)));
}

bool PackedCells::hasText(int col) const {
    return col >= 0 && col < count_ && hasTextOf(parseCell(cellAt(col)));
}

QVariant PackedCells::data(int col) const {
    if (col < 0 || col >= count_) {
        return {};
    }
    return valueOfCell(parseCell(cellAt(col)), aside_, col);
}

void PackedCells::read(int count, quint64 textsWanted, quint64 valuesWanted, QString* texts,
                       QVariant* values) const {
    count = std::min(count, 64);
    const char* p = cells_;
    for (int col = 0; col < count; ++col) {
        const quint64 bit = quint64(1) << col;
        if (col >= count_) {
            if ((textsWanted & bit) != 0) {
                texts[col] = QString();
            }
            if ((valuesWanted & bit) != 0) {
                values[col] = QVariant();
            }
            continue;
        }
        const Cell cell = parseCell(p);
        if ((textsWanted & bit) != 0) {
            texts[col] = textOf(cell);
        }
        if ((valuesWanted & bit) != 0) {
            values[col] = valueOfCell(cell, aside_, col);
        }
        p = cell.end;
    }
}

void PackedCells::readTexts(const std::vector<int>& cols, QString* texts) const {
    const char* p = cells_;
    int at = 0;  // the column p stands at
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const int col = cols[i];
        if (col < 0 || col >= count_) {
            texts[i] = QString();
            continue;
        }
        if (col < at || col / kMarkEvery != at / kMarkEvery) {
            p = cellAt(col);  // from the mark before it: no further than walking on
        } else {
            for (; at < col; ++at) {
                p = parseCell(p).end;
            }
        }
        at = col;
        texts[i] = textOf(parseCell(p));
    }
}

namespace {

// Packs a whole cell: its tag, its value and, unless it is the value's own string, its text.
// Answers the kind of its value.
quint8 packCell(CellBytes& cell, const QString& text, const QVariant& data) {
    cell.append(0);
    const quint8 value = putValue(cell, data);
    quint8 textKind;
    if (isString(value) && static_cast<const QString*>(data.constData())->isNull() == text.isNull() &&
        *static_cast<const QString*>(data.constData()) == text) {
        textKind = kTextIsValue;
    } else {
        textKind = putText(cell, text);
    }
    cell.data()[0] = char(value | textKind << kTextShift);
    return value;
}

}  // namespace

void PackedCells::set(int col, const QString& text, const QVariant& data) {
    if (col < 0 || (col >= count_ && text.isNull() && !data.isValid())) {
        return;  // an empty cell stays as it is
    }
    const std::size_t most = 1 + mostValueBytes(data) + mostStringBytes(text);
    if (appendsInPlace(col, most)) {
        // A row written in column order, as a load writes it, packs each cell in its place
        // while its room lasts (the room is only ever grown by what a cell takes).
        CellBytes cell(appendRoom(col, most));
        const quint8 value = packCell(cell, text, data);
        appended(col, cell.size());
        if (value == kAside) {
            keepAside(col, data);
        }
        return;
    }
    CellBytes cell(most);
    if (packCell(cell, text, data) == kAside) {
        keepAside(col, data);
    } else {
        dropAside(col);
    }
    replace(col, cell.data(), cell.size());
}

void PackedCells::setNull(int col) {
    if (col < 0) {
        return;
    }
    if (!appendsInPlace(col, 1)) {
        set(col, QString(), null());
        return;
    }
    *appendRoom(col, 1) = char(kNull | kNullText << kTextShift);
    appended(col, 1);
}

void PackedCells::setString(int col, QUtf8StringView utf8) {
    if (col < 0) {
        return;
    }
    const auto length = std::size_t(utf8.size());
    // A UTF-8 text has no more UTF-16 units than bytes.
    const std::size_t most = 1 + kMostVarint + length * 2;
    if (!appendsInPlace(col, most)) {
        const QString text = QString::fromUtf8(utf8.data(), utf8.size());
        set(col, text, text);
        return;
    }
    CellBytes cell(appendRoom(col, most));
    cell.append(0);
    const char* bytes = utf8.data();
    bool latin1;
    if (std::all_of(bytes, bytes + length, [](char c) { return quint8(c) < 0x80; })) {
        // ASCII, the most of a load's texts: the bytes are the characters.
        putVarint(cell, quint64(length));
        cell.append(bytes, length);
        latin1 = true;
    } else {
        // Decoded as QString::fromUtf8 decodes (a leading byte-order mark dropped, each bad
        // sequence a replacement character).
        QStringDecoder utf8Decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QVarLengthArray<QChar, 256> decoded(utf8Decoder.requiredSpace(qsizetype(length)));
        const QChar* end =
            utf8Decoder.appendToBuffer(decoded.data(), QByteArrayView(bytes, qsizetype(length)));
        latin1 = putString(cell, QStringView(decoded.data(), end - decoded.data()));
    }
    cell.data()[0] = char((latin1 ? kLatin1String : kUtf16String) | kTextIsValue << kTextShift);
    appended(col, cell.size());
}

void PackedCells::setWhole(int col, qint32 number) {
    if (col < 0) {
        return;
    }
    constexpr std::size_t kMostDigits = 11;  // "-2147483648"
    constexpr std::size_t most = 1 + kMostVarint + 1 + kMostDigits;
    if (!appendsInPlace(col, most)) {
        set(col, QString::number(number), QVariant(number));
        return;
    }
    CellBytes cell(appendRoom(col, most));
    cell.append(char(kInt | kLatin1Text << kTextShift));
    putSigned(cell, number);
    char digits[kMostDigits];
    const auto written = std::to_chars(digits, digits + kMostDigits, number);
    const auto count = std::size_t(written.ptr - digits);
    putVarint(cell, quint64(count));
    cell.append(digits, count);
    appended(col, cell.size());
}

void PackedCells::setText(int col, const QString& text) {
    if (col < 0 || (col >= count_ && text.isNull())) {
        return;
    }
    const Cell old = col < count_ ? parseCell(cellAt(col)) : Cell{};
    const auto valueLength = std::size_t(old.textBytes - old.valueBytes);
    CellBytes cell(1 + valueLength + mostStringBytes(text));
    cell.append(0);
    if (valueLength > 0) {
        cell.append(old.valueBytes, valueLength);
    }
    const bool sameAsValue = old.value == kNullString
                                 ? text.isNull()
                                 : isString(old.value) && !text.isNull() &&
                                       stringIs(old.valueBytes, old.value == kLatin1String, text);
    const quint8 textKind = sameAsValue ? quint8(kTextIsValue) : putText(cell, text);
    cell.data()[0] = char(old.value | textKind << kTextShift);
    replace(col, cell.data(), cell.size());
}

void PackedCells::setData(int col, const QVariant& data) {
    if (col < 0 || (col >= count_ && !data.isValid())) {
        return;
    }
    const Cell old = col < count_ ? parseCell(cellAt(col)) : Cell{};
    // The text stays: when it was the old value's string, those bytes become its own.
    quint8 textKind = old.text;
    const char* textBegin = old.textBytes;
    const char* textEnd = old.end;
    if (old.text == kTextIsValue) {
        textKind = textKindOf(old.value);
        textBegin = old.valueBytes;
        textEnd = old.textBytes;
    }
    const auto textLength = std::size_t(textEnd - textBegin);
    CellBytes cell(1 + mostValueBytes(data) + textLength);
    cell.append(0);
    const quint8 value = putValue(cell, data);
    const std::size_t valueLength = cell.size() - 1;
    if (isString(value) && textKindOf(value) == textKind && valueLength == textLength &&
        (valueLength == 0 || std::memcmp(cell.data() + 1, textBegin, valueLength) == 0)) {
        textKind = kTextIsValue;  // a string's packing is unique: equal bytes, equal strings
    } else if (textLength > 0) {
        cell.append(textBegin, textLength);
    }
    cell.data()[0] = char(value | textKind << kTextShift);
    if (value == kAside) {
        keepAside(col, data);
    } else if (old.value == kAside) {
        dropAside(col);
    }
    replace(col, cell.data(), cell.size());
}

void PackedCells::truncate(int col) {
    col = std::max(col, 0);
    if (col >= count_) {
        return;
    }
    size_ = std::size_t(cellAt(col) - cells_);
    count_ = col;
    marks_.resize(col > 0 ? std::size_t((col - 1) / kMarkEvery) : 0);
    aside_.erase(asideFrom(aside_, col), aside_.end());
    squeeze();
}

void PackedCells::reserve(std::size_t bytes, int cells) {
    // A row that already holds cells (a cleared row keeps its fixed columns) is given the room
    // too, else it would grow step by step as it is written.
    if (bytes > capacity_) {
        auto* moved = static_cast<char*>(std::realloc(cells_, bytes));
        if (moved == nullptr) {
            throw std::bad_alloc();
        }
        cells_ = moved;
        capacity_ = bytes;
    }
    if (marks_.capacity() == 0 && cells > kMarkEvery) {
        marks_.reserve(std::size_t((cells - 1) / kMarkEvery));
    }
}

void PackedCells::squeeze() {
    if (size_ == 0) {
        std::free(cells_);
        cells_ = nullptr;
        capacity_ = 0;
    } else if (capacity_ > size_) {
        if (auto* shrunk = static_cast<char*>(std::realloc(cells_, size_))) {
            cells_ = shrunk;
            capacity_ = size_;
        }
    }
    if (marks_.capacity() > marks_.size()) {
        marks_.shrink_to_fit();
    }
}

void PackedCells::grow(std::size_t needed) {
    if (needed <= capacity_) {
        return;
    }
    if (needed > std::numeric_limits<quint32>::max()) {
        throw std::length_error("a table row's cells do not fit into 4 GB");
    }
    const std::size_t wanted = std::max({needed, capacity_ + capacity_ / 2, std::size_t(32)});
    auto* moved = static_cast<char*>(std::realloc(cells_, wanted));
    if (moved == nullptr) {
        throw std::bad_alloc();
    }
    cells_ = moved;
    capacity_ = wanted;
}

char* PackedCells::appendRoom(int col, std::size_t most) {
    grow(size_ + std::size_t(col - count_) + most);
    for (int i = count_; i <= col; ++i) {
        if (i > 0 && i % kMarkEvery == 0) {
            marks_.push_back(quint32(size_));
        }
        if (i < col) {
            cells_[size_++] = char(kEmpty | kNullText << kTextShift);
        }
    }
    count_ = col;  // the empty cells before it are written
    return cells_ + size_;
}

void PackedCells::appended(int col, std::size_t length) {
    size_ += length;
    count_ = col + 1;
}

void PackedCells::replace(int col, const char* cell, std::size_t length) {
    if (col >= count_) {
        std::memcpy(appendRoom(col, length), cell, length);
        appended(col, length);
        return;
    }
    const auto start = std::size_t(cellAt(col) - cells_);
    const auto oldLength = std::size_t(parseCell(cells_ + start).end - (cells_ + start));
    if (length != oldLength) {
        grow(size_ - oldLength + length);
        std::memmove(cells_ + start + length, cells_ + start + oldLength, size_ - start - oldLength);
        size_ = size_ - oldLength + length;
        // The cells after this one moved with it.
        for (std::size_t k = std::size_t(col / kMarkEvery); k < marks_.size(); ++k) {
            marks_[k] = quint32(std::size_t(marks_[k]) + length - oldLength);
        }
    }
    std::memcpy(cells_ + start, cell, length);
}

void PackedCells::keepAside(int col, const QVariant& data) {
    const auto at = asideFrom(aside_, col);
    if (at != aside_.end() && at->first == col) {
        at->second = data;
    } else {
        aside_.insert(at, {col, data});
    }
}

void PackedCells::dropAside(int col) {
    if (aside_.empty()) {
        return;
    }
    const auto at = asideFrom(aside_, col);
    if (at != aside_.end() && at->first == col) {
        aside_.erase(at);
    }
}

}  // namespace gv
