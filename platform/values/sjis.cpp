#include "platform/values/sjis.h"

#include <algorithm>

namespace gv::sjis {

namespace {

constexpr auto kCodePage = "windows-31j";

// Encodes one code point (one or two UTF-16 units) at a time, "?" when the code page lacks
// it. The converter's error flag sticks, so a fresh converter follows each miss; it is
// constructed in place, because a move-assigned QStringEncoder stops reporting errors and
// hands out the converter's substitute bytes FC FC instead.
class CharEncoder {
  public:
    QByteArray operator()(QStringView ch) {
        if (ch.size() == 1 && ch[0] == QChar(0x00A5)) {
            return QByteArray(1, '\x5C');
        }
        if (ch.size() == 1 && ch[0] == QChar(0x203E)) {
            return QByteArray(1, '\x7E');
        }
        QByteArray bytes = encoder_->encode(ch);
        if (encoder_->hasError() || bytes.isEmpty()) {
            encoder_.emplace(kCodePage);
            return QByteArray(1, '?');
        }
        return bytes;
    }

  private:
    std::optional<QStringEncoder> encoder_{std::in_place, kCodePage};
};

template <typename Visit>
void forEachCodePoint(QStringView text, Visit visit) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        if (!visit(text.mid(i, len))) {
            return;
        }
        i += len;
    }
}

// Whether the text is printable ASCII (and tabs) alone, which the code page writes byte for
// byte: most lines of the settings files and logs are, and need no converter. Some control
// codes it writes otherwise (0x1A, 0x1C and 0x7F swap), so those go through the converter.
bool isPlainAsciiChar(QChar c) {
    return (c.unicode() >= 0x20 && c.unicode() < 0x7F) || c.unicode() == u'\t';
}

bool isPlainAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), isPlainAsciiChar);
}

// The same test of bytes read: they decode byte for byte, and a settings file's or a log's
// thousands of such lines are read without the converter.
bool isPlainAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return isPlainAsciiChar(QChar(uchar(b))); });
}

}  // namespace

QByteArray encode(QStringView text) {
    if (isPlainAscii(text)) {
        return text.toLatin1();
    }
    QStringEncoder encoder(kCodePage);
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError()) {
        return whole;
    }
    QByteArray out;
    CharEncoder encodeOne;
    forEachCodePoint(text, [&](QStringView ch) {
        out += encodeOne(ch);
        return true;
    });
    return out;
}

QString unmappable(QStringView text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray whole = encoder.encode(text);
    if (!encoder.hasError()) {
        return {};
    }
    QString lacking;
    CharEncoder encodeOne;
    forEachCodePoint(text, [&](QStringView ch) {
        if (encodeOne(ch) == "?" && ch != u"?") {
            lacking += ch;
        }
        return true;
    });
    return lacking;
}

QString decode(QByteArrayView bytes) {
    if (isPlainAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

bool roundTrips(QStringView text) {
    // Printable ASCII and half-width katakana take one byte each and read back as written: a
    // price file's thousands of names are nearly all so, and need no converter.
    const bool singleBytes = std::all_of(text.begin(), text.end(), [](QChar c) {
        return isPlainAsciiChar(c) || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
    });
    if (singleBytes) {
        return true;
    }
    thread_local Converter converter;
    return converter.decode(converter.encode(text)) == text;
}

namespace {

// ASCII takes one byte each in the code page: lists and names are counted often, and settings
// cut to their buffer's size, and opening a converter for every count cost more than the rest of
// a list's filling.
bool allAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

QString cutBytes(QStringView text, int bytes) {
    if (allAscii(text)) {
        return text.left(std::max(0, bytes)).toString();
    }
    CharEncoder encodeOne;
    int used = 0;
    qsizetype end = 0;
    forEachCodePoint(text, [&](QStringView ch) {
        const int len = ch.size() == 1 && ch[0].unicode() < 0x80 ? 1 : static_cast<int>(encodeOne(ch).size());
        if (used + len > bytes) {
            return false;
        }
        used += len;
        end += ch.size();
        return true;
    });
    return text.left(end).toString();
}

int byteLength(QStringView text) {
    if (allAscii(text)) {
        return static_cast<int>(text.size());
    }
    thread_local Converter converter;
    return static_cast<int>(converter.encode(text).size());
}

Converter::Converter() : decoder_(kCodePage), encoder_(std::in_place, kCodePage) {}

QString Converter::decode(QByteArrayView bytes) {
    if (isPlainAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    decoder_.resetState();  // nothing left over from the text before
    return decoder_.decode(bytes);
}

QByteArray Converter::encode(QStringView text) {
    if (isPlainAscii(text)) {
        return text.toLatin1();
    }
    encoder_->resetState();
    QByteArray whole = encoder_->encode(text);
    if (!encoder_->hasError()) {
        return whole;
    }
    // The error flag sticks: a fresh converter for the next text, and this one character by
    // character as encode() does it.
    encoder_.emplace(kCodePage);
    return gv::sjis::encode(text);
}

}  // namespace gv::sjis
