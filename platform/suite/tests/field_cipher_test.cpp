#include "platform/suite/field_cipher.h"

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using gv::suite::FieldCipher;

TEST(FieldCipher, RoundTripsDeterministicallyAndSafeForSql) {
    FieldCipher cipher(QStringLiteral("site"));
    cipher.SetKey(QStringLiteral("abcdefghijklmnopqrstuvwx"));
    const QStringList plains = {QStringLiteral("000123"), QStringLiteral("東京都港区"),
                                QStringLiteral("O'Brien"), QString()};
    for (int m1 = 0; m1 <= 1; ++m1) {
        for (const QString& plain : plains) {
            const QString stored = cipher.Encipher(plain, m1, 1);
            EXPECT_EQ(stored, cipher.Encipher(plain, m1, 1));  // the same every time
            EXPECT_FALSE(stored.contains(u'\''));
            EXPECT_EQ(cipher.Decipher(stored, m1, 1), plain);
            if (!plain.isEmpty()) {
                EXPECT_NE(stored, plain);
            }
        }
    }
}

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
    EXPECT_EQ(a.LastErrorNumber(), FieldCipher::kNotStored);
    EXPECT_FALSE(a.LastErrorText().isEmpty());
    EXPECT_THROW(a.Encipher(u"x", 2, 1), FieldCipher::Error);
    EXPECT_EQ(a.LastErrorNumber(), FieldCipher::kBadSelector);
}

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
    EXPECT_EQ(FieldCipher::siteKey(), QStringLiteral("another"));
    FieldCipher configured;
    configured.SetKey(QStringLiteral("k"));
    EXPECT_NE(configured.Encipher(u"000001", 0, 1), stored);
}

}  // namespace
