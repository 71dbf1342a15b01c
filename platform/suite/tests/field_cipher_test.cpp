/*
 * Tests the field cipher from the outside: round trips, the influence of site key, key and
 * selectors, reuse of one object, and which stored texts are refused. Most tests compare the
 * stored texts of several ciphers that differ in one input. The strictest one works out the
 * cipher's byte stream first, so that it can store byte sequences of its own choosing.
 */
#include "platform/suite/field_cipher.h"

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

namespace {

using gv::suite::FieldCipher;

// Equal plain texts must give equal stored texts, so a stored field can be compared without
// deciphering it.
TEST(FieldCipher, RoundTripsDeterministicallyAndSafeForSql) {
    FieldCipher cipher(QStringLiteral("site"));
    cipher.SetKey(QStringLiteral("abcdefghijklmnopqrstuvwx"));
    const QStringList plains = {QStringLiteral("000123"), QStringLiteral("東京都港区"),
                                QStringLiteral("O'Brien"), QString()};
    for (int m1 = 0; m1 <= 1; ++m1) {
        for (const QString& plain : plains) {
            const QString stored = cipher.Encipher(plain, m1, 1);
            EXPECT_EQ(stored, cipher.Encipher(plain, m1, 1));  // the same every time
            // Without an apostrophe the stored text can stand between single quotes of a statement
            // as it is.
            EXPECT_FALSE(stored.contains(u'\''));
            EXPECT_EQ(cipher.Decipher(stored, m1, 1), plain);
            // The empty text is left out because the test does not require its stored form to
            // differ from it.
            if (!plain.isEmpty()) {
                EXPECT_NE(stored, plain);
            }
        }
    }
}

// Against the first cipher, the second differs only in its key and the third only in its site key;
// the last comparison changes only the first selector.
TEST(FieldCipher, KeysAndSelectorsMatter) {
    FieldCipher a(QStringLiteral("site")), b(QStringLiteral("site")), c(QStringLiteral("other site"));
    a.SetKey(QStringLiteral("key-one"));
    b.SetKey(QStringLiteral("key-two"));
    c.SetKey(QStringLiteral("key-one"));
    const QString stored = a.Encipher(u"000123", 0, 1);
    EXPECT_NE(stored, b.Encipher(u"000123", 0, 1));
    EXPECT_NE(stored, c.Encipher(u"000123", 0, 1));
    EXPECT_NE(stored, a.Encipher(u"000123", 1, 1));

    EXPECT_THROW(a.Decipher(u"not hex", 0, 1), FieldCipher::Error);
    // The error number and text stay readable on the object after the exception, for callers that
    // look there.
    EXPECT_EQ(a.LastErrorNumber(), FieldCipher::kNotStored);
    EXPECT_FALSE(a.LastErrorText().isEmpty());
    EXPECT_THROW(a.Encipher(u"x", 2, 1), FieldCipher::Error);
    EXPECT_EQ(a.LastErrorNumber(), FieldCipher::kBadSelector);
}

TEST(FieldCipher, OneCipherReadsTextsOfAnyLengthAndKeyAsFreshCiphersDo) {
    // A cipher reading a whole file keeps its streams between texts: a short text after a long
    // one, a text longer than any before, the other selectors and a new key must each read as
    // a cipher made for that text alone reads it.
    const QString longText = QString(QStringLiteral("ﾌﾞﾚｰｷﾊﾟｯﾄﾞ-")).repeated(9);
    // The order of the rows is the test: 99 characters, then 2, then 297, then 2 again under the
    // other selector, followed by key changes and a return to the first key. Sorting or merging
    // rows would lose these transitions.
    const struct {
        const char* key;
        QString plain;
        int mode1;
    } texts[] = {
        {"key-one", longText, 0},
        {"key-one", QStringLiteral("12"), 0},
        {"key-one", longText.repeated(3), 0},
        {"key-one", QStringLiteral("12"), 1},
        {"key-two", QStringLiteral("12"), 0},
        {"key-two", longText, 1},
        {"key-one", QStringLiteral("12"), 0},
    };
    FieldCipher shared(QStringLiteral("site"));
    for (const auto& t : texts) {
        SCOPED_TRACE(std::string(t.key) + " " + std::to_string(t.plain.size()) + " " +
                     std::to_string(t.mode1));
        // The fresh cipher has no earlier text behind it, so its result is the measure for the
        // shared one.
        FieldCipher fresh(QStringLiteral("site"));
        fresh.SetKey(QString::fromLatin1(t.key));
        const QString stored = fresh.Encipher(t.plain, t.mode1, 1);
        shared.SetKey(QString::fromLatin1(t.key));
        EXPECT_EQ(shared.Encipher(t.plain, t.mode1, 1), stored);
        EXPECT_EQ(shared.Decipher(stored, t.mode1, 1), t.plain);
    }
}

TEST(FieldCipher, DecipherAnswersTheUtf8TextOfTheBytesOrFailsAsNotStored) {
    FieldCipher cipher(QStringLiteral("site"));
    cipher.SetKey(QStringLiteral("key"));
    // The stream under these keys, read back from a text of known bytes.
    const QByteArray known(64, 'A');
    // Enciphering XORs each byte with a stream byte, so XOR with the known "A" (0x41) leaves the
    // stream: a stored 0x10 gives 0x51. The result holds only for this key, this site key and the
    // selectors 0 and 1.
    QByteArray stream = QByteArray::fromHex(cipher.Encipher(QString::fromLatin1(known), 0, 1).toLatin1());
    for (qsizetype i = 0; i < stream.size(); ++i) {
        stream[i] = char(stream[i] ^ 'A');
    }
    // Stores raw bytes, including invalid UTF-8 that Encipher could not be given as a text. With
    // the stream byte 0x51, "0" (0x30) is stored as 61. The input may not be longer than the 64
    // bytes of known stream.
    const auto storedOf = [&](const QByteArray& bytes) {
        QByteArray enciphered = bytes;
        for (qsizetype i = 0; i < enciphered.size(); ++i) {
            enciphered[i] = char(enciphered[i] ^ stream[i]);
        }
        return QString::fromLatin1(enciphered.toHex().toUpper());
    };
    const struct {
        QByteArray bytes;
        std::optional<QString> plain;  // none: not stored under this key
    } cases[] = {
        {QByteArray("000123"), QStringLiteral("000123")},
        {QByteArray("\xef\xbe\x8c\xef\xbe\x9e", 6), QStringLiteral("ﾌﾞ")},
        {QByteArray("\xef\xbb\xbf"
                    "a"),
         QString(QChar(0xFEFF)) + u'a'},  // a byte-order mark stays
        {QByteArray("\xef\xbf\xbd"), QString(QChar(0xFFFD))},
        {QByteArray("a\0b", 3), QString::fromUtf16(u"a\0b", 3)},
        {QByteArray(), QString()},
        {QByteArray("\xe3\x81"), std::nullopt},  // cut short
        {QByteArray("\xff"
                    "a"),
         std::nullopt},
        {QByteArray("\xc0\xaf"), std::nullopt},      // overlong
        {QByteArray("\xed\xa0\x80"), std::nullopt},  // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString stored = storedOf(c.bytes);
        if (c.plain) {
            EXPECT_EQ(cipher.Decipher(stored, 0, 1), *c.plain);
            EXPECT_EQ(cipher.LastErrorNumber(), 0);
            // Blanks and tabs around the stored text and lower-case hex digits must not change the
            // answer.
            EXPECT_EQ(cipher.Decipher(QStringLiteral("  ") + stored.toLower() + QStringLiteral("\t"), 0, 1),
                      *c.plain);
        } else {
            EXPECT_THROW(cipher.Decipher(stored, 0, 1), FieldCipher::Error);
            EXPECT_EQ(cipher.LastErrorNumber(), FieldCipher::kNotStored);
        }
    }
    const QString good = storedOf("12");
    // Four ways to spoil the hex digits of "12": an odd count, a letter beyond F, full-width
    // digits, and a blank in the middle. The last shows that only outer blanks are forgiven.
    for (const QString& bad : {good.left(3), good.left(2) + QStringLiteral("G1"), good.left(2) + u'１' + u'2',
                               good.left(1) + u' ' + good.mid(1)}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(cipher.Decipher(bad, 0, 1), FieldCipher::Error);
        EXPECT_EQ(cipher.LastErrorNumber(), FieldCipher::kNotStored);
    }
}

// A cipher made without a site key takes the one in force, so two such ciphers with the same key
// differ once the setting has changed.
TEST(FieldCipher, SiteKeyIsASettingWithABuiltInDefault) {
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    const QString builtIn = FieldCipher::siteKey();
    EXPECT_FALSE(builtIn.isEmpty());
    FieldCipher byDefault;
    byDefault.SetKey(QStringLiteral("k"));
    const QString stored = byDefault.Encipher(u"000001", 0, 1);

    gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"CipherKey"),
                                           QStringView(u"another"), gv::suite::DbAccess().SettingsFilePath());
    // The built-in key was already read above, so this also shows that the setting is looked up
    // anew and not remembered from the first call.
    EXPECT_EQ(FieldCipher::siteKey(), QStringLiteral("another"));
    FieldCipher configured;
    configured.SetKey(QStringLiteral("k"));
    EXPECT_NE(configured.Encipher(u"000001", 0, 1), stored);
}

}  // namespace
