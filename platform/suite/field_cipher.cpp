#include "field_cipher.h"

#include "db_access.h"

#include "platform/settings/profile.h"

#include <QCryptographicHash>

#include <cctype>

namespace gv::suite {

namespace {

// The site key a workstation uses unless its settings name another.
const QString kDefaultSiteKey = QStringLiteral("GaravioReferenceData");
constexpr qsizetype kBlockBytes = 32;  // of the stream, one SHA-256 digest each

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

QByteArray FieldCipher::keystream(int length, int mode1, int mode2) const {
    QByteArray& stream = streams_[mode1][mode2];
    if (stream.size() < length) {
        const QByteArray seed =
            siteKey_.toUtf8() + '\x1f' + key_.toUtf8() + '\x1f' + char('0' + mode1) + char('0' + mode2);
        for (quint32 block = quint32(stream.size() / kBlockBytes); stream.size() < length; ++block) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(seed);
            hash.addData(QByteArray::number(block));
            stream += hash.resultView();
        }
    }
    return stream.left(length);
}

QString FieldCipher::Encipher(QStringView plain, int mode1, int mode2) {
    if ((mode1 != 0 && mode1 != 1) || (mode2 != 0 && mode2 != 1)) {
        fail(kBadSelector, QStringLiteral("The selectors must be 0 or 1"));
    }
    QByteArray bytes = plain.toUtf8();
    const QByteArray stream = keystream(int(bytes.size()), mode1, mode2);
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
    const QByteArray hex = stored.trimmed().toLatin1();
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            fail(kNotStored, QStringLiteral("The stored text is not enciphered"));
        }
    }
    if (hex.size() % 2 != 0) {
        fail(kNotStored, QStringLiteral("The stored text is not enciphered"));
    }
    QByteArray bytes = QByteArray::fromHex(hex);
    const QByteArray stream = keystream(int(bytes.size()), mode1, mode2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(bytes[i] ^ stream[i]);
    }
    const QString plain = QString::fromUtf8(bytes);
    if (plain.toUtf8() != bytes) {
        fail(kNotStored, QStringLiteral("The stored text does not read under this key"));
    }
    lastErrorNumber_ = 0;
    lastErrorText_.clear();
    return plain;
}

}  // namespace gv::suite
