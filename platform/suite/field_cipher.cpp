/*
 * Turns text into upper-case hex and back by XORing its UTF-8 bytes with a stream of SHA-256
 * digests, so both directions share keystream and differ only in the hex and UTF-8 steps around
 * it. The stream is derived from the site key, the caller's key and the two selectors, and is kept
 * per selector pair, growing on demand. The site key is settled at construction, while SetKey may
 * change the other key between calls. Failures are recorded before they are thrown, and a
 * successful call resets that record.
 */
#include "field_cipher.h"

#include "db_access.h"

#include "platform/settings/profile.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QVarLengthArray>

namespace gv::suite {

namespace {

// The site key a workstation uses unless its settings name another.
const QString kDefaultSiteKey = QStringLiteral("GaravioReferenceData");
constexpr qsizetype kBlockBytes = 32;  // of the stream, one SHA-256 digest each

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

}  // namespace

QString FieldCipher::siteKey() {
    const QString configured = profile::GetPrivateProfileString(u"LocalSetting", u"CipherKey", QString(),
                                                                1024, DbAccess().SettingsFilePath())
                                   .text;
    return configured.isEmpty() ? kDefaultSiteKey : configured;
}

FieldCipher::FieldCipher() : siteKey_(siteKey()) {}

FieldCipher::FieldCipher(const QString& siteKey) : siteKey_(siteKey) {}

void FieldCipher::SetKey(const QString& key) {
    // Setting the same key again keeps the streams already made; a new key must empty all four,
    // since each was derived from the old one.
    if (key != key_) {
        key_ = key;
        for (auto& pair : streams_) {
            for (QByteArray& stream : pair) {
                stream.clear();
            }
        }
    }
}

void FieldCipher::fail(long number, const QString& text) {
    lastErrorNumber_ = number;
    lastErrorText_ = text;
    throw Error(number, text);
}

QByteArrayView FieldCipher::keystream(qsizetype length, int mode1, int mode2) const {
    QByteArray& stream = streams_[mode1][mode2];
    if (stream.size() < length) {
        // The separators keep the key pairs "ab", "c" and "a", "bc" from giving one seed.
        const QByteArray seed =
            siteKey_.toUtf8() + '\x1f' + key_.toUtf8() + '\x1f' + char('0' + mode1) + char('0' + mode2);
        // Only whole digests are appended, so the size divides evenly and names the next block: a
        // first request for 40 bytes makes blocks 0 and 1 (64 bytes), and a later one for 70 adds
        // block 2 without changing the head.
        for (quint32 block = quint32(stream.size() / kBlockBytes); stream.size() < length; ++block) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(seed);
            hash.addData(QByteArray::number(block));
            stream += hash.resultView();
        }
    }
    return QByteArrayView(stream).first(length);
}

QString FieldCipher::Encipher(QStringView plain, int mode1, int mode2) {
    if ((mode1 != 0 && mode1 != 1) || (mode2 != 0 && mode2 != 1)) {
        fail(kBadSelector, QStringLiteral("The selectors must be 0 or 1"));
    }
    QByteArray bytes = plain.toUtf8();
    // Sized by UTF-8 bytes, not characters: "é" takes two bytes and becomes four hex digits.
    const QByteArrayView stream = keystream(bytes.size(), mode1, mode2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(bytes[i] ^ stream[i]);
    }
    lastErrorNumber_ = 0;
    lastErrorText_.clear();
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString FieldCipher::Decipher(QStringView stored, int mode1, int mode2) {
    if ((mode1 != 0 && mode1 != 1) || (mode2 != 0 && mode2 != 1)) {
        fail(kBadSelector, QStringLiteral("The selectors must be 0 or 1"));
    }
    // A price file holds thousands of short texts: they are read on the stack, not through
    // the several copies of a general hex and UTF-8 round trip.
    const QStringView hex = stored.trimmed();
    // Two digits make one byte, so an odd count is refused before the loop reads pairs. An empty
    // text passes and deciphers to an empty text.
    if (hex.size() % 2 != 0) {
        fail(kNotStored, QStringLiteral("The stored text is not enciphered"));
    }
    const qsizetype length = hex.size() / 2;
    QVarLengthArray<char, 256> bytes(length);
    const QByteArrayView stream = keystream(length, mode1, mode2);
    for (qsizetype i = 0; i < length; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            fail(kNotStored, QStringLiteral("The stored text is not enciphered"));
        }
        // The digits "4" and "1" give 0x41, which the stream byte at the same position turns back
        // into the plain byte.
        bytes[i] = char((high << 4 | low) ^ stream[i]);
    }
    // Bytes that are not UTF-8 were not enciphered under this key. A leading byte-order mark
    // is kept as a character, as it was enciphered.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString plain = utf8.decode(QByteArrayView(bytes.data(), length));
    // The decoder reports bad bytes only after decoding, so the result must not be returned before
    // this test.
    if (utf8.hasError()) {
        fail(kNotStored, QStringLiteral("The stored text does not read under this key"));
    }
    lastErrorNumber_ = 0;
    lastErrorText_.clear();
    return plain;
}

}  // namespace gv::suite
