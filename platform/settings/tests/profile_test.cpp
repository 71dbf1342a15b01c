#include "platform/settings/profile.h"
#include "platform/values/sjis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace gv::profile {
namespace {

class Profile : public testing::Test {
  protected:
    QString path(const QString& name = QStringLiteral("Local.ini")) const {
        return dir_.path() + u'/' + name;
    }

    void writeFile(const QString& text, const QString& name = QStringLiteral("Local.ini")) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sjis::encode(text));
    }

    QByteArray bytesOnDisk(const QString& name = QStringLiteral("Local.ini")) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(Profile, WritesCodePage932WithCrLf) {
    ASSERT_TRUE(WritePrivateProfileString(u"LocalSetting", u"BranchCode", u"3", path()));
    ASSERT_TRUE(WritePrivateProfileString(u"LocalSetting", u"Name", u"㈱山田ｱｲ～", path()));
    EXPECT_EQ(bytesOnDisk(), QByteArray("[LocalSetting]\r\nBranchCode=3\r\nName=") +
                                 sjis::encode(u"㈱山田ｱｲ～") + QByteArray("\r\n"));
    EXPECT_EQ(GetPrivateProfileString(u"LocalSetting", u"Name", u"", 32767, path()).text,
              QStringLiteral("㈱山田ｱｲ～"));
}

TEST_F(Profile, ReadsNamesCaseInsensitivelyWithTheUsualProfileParsing) {
    writeFile(
        QStringLiteral("top=ignored\n; comment=no\n[LocalSetting]\r\n  BranchCode =  12  \r\n"
                       "Quoted=\"  a b \"\r\nSingle='x'\r\nHalf=\"x\r\nnoequals\r\nbranchcode=99\r\n"
                       "[localsetting]\r\nTenpoCode=7\r\n[Other]\r\nTenpoCode=8\r\n"));
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"LocalSetting", u"BranchCode", u"12"},  // blanks trimmed, first duplicate wins
        {u"LOCALSETTING", u"branchcode", u"12"},
        {u"LocalSetting", u"Quoted", u"  a b "},  // matching quotes removed
        {u"LocalSetting", u"Single", u"x"},
        {u"LocalSetting", u"Half", u"\"x"},
        {u"LocalSetting", u"TenpoCode", u"DEF"},  // only the first of duplicate sections
        {u"Other", u"TenpoCode", u"8"},
        {u"LocalSetting", u"noequals", u"DEF"},
        {u"LocalSetting", u"; comment", u"DEF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, u"DEF", 1024, path()).text,
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.key).toStdString();
    }
}

TEST_F(Profile, DefaultsForMissingFileSectionOrKeyAndEmptyValues) {
    writeFile(QStringLiteral("[LocalSetting]\r\nSLPath=\r\n"));
    const Read missingFile =
        GetPrivateProfileString(u"LocalSetting", u"X", u"0  ", 1024, path(u"none.ini"_qs));
    EXPECT_EQ(missingFile.text, QStringLiteral("0"));  // trailing blanks of the default dropped
    EXPECT_EQ(missingFile.count, 1);
    EXPECT_EQ(GetPrivateProfileString(u"Nope", u"SLPath", u"d", 1024, path()).text, QStringLiteral("d"));
    EXPECT_EQ(GetPrivateProfileString(u"LocalSetting", u"Nope", u"d", 1024, path()).text,
              QStringLiteral("d"));
    const Read empty = GetPrivateProfileString(u"LocalSetting", u"SLPath", u"d", 1024, path());
    EXPECT_EQ(empty.text, QString());
    EXPECT_EQ(empty.count, 0);
}

TEST_F(Profile, BufferSizeCutsWholeCharactersAndCountsBytes) {
    writeFile(QStringLiteral("[S]\r\nName=山田ｱ太郎\r\n"));
    const std::tuple<int, const char16_t*, int> cases[] = {
        {1024, u"山田ｱ太郎", 9},
        {10, u"山田ｱ太郎", 9},
        {9, u"山田ｱ太", 7},
        {8, u"山田ｱ太", 7},
        {7, u"山田ｱ", 5},
        {6, u"山田ｱ", 5},
        {5, u"山田", 4},
        {4, u"山", 2},
        {1, u"", 0},
        {0, u"", 0},
    };
    for (const auto& [size, text, count] : cases) {
        const Read r = GetPrivateProfileString(u"S", u"Name", u"", size, path());
        EXPECT_EQ(r.text, QString::fromUtf16(text)) << size;
        EXPECT_EQ(r.count, count) << size;
    }
    EXPECT_EQ(GetPrivateProfileString(u"S", u"Missing", u"ABCDEF", 4, path()).text, QStringLiteral("ABC"));
}

TEST_F(Profile, IntegersTakeTheLeadingNumber) {
    writeFile(QStringLiteral("[E]\r\nA=42\r\nB=-5\r\nC=12abc\r\nD=abc\r\nE=\r\nF= 7 \r\nG=4294967297\r\n"));
    const std::pair<const char16_t*, long> cases[] = {
        {u"A", 42}, {u"B", -5}, {u"C", 12}, {u"D", 0}, {u"E", -3}, {u"F", 7}, {u"G", 1}, {u"Missing", -3},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(GetPrivateProfileInt(u"E", key, -3, path()), expected)
            << QString::fromUtf16(key).toStdString();
    }
    EXPECT_EQ(GetPrivateProfileInt(u"E", u"A", 9, path(u"none.ini"_qs)), 9);
}

TEST_F(Profile, EnumeratesSectionsAndEntriesInFileOrder) {
    writeFile(QStringLiteral("[One]\r\nb=2\r\n;c=3\r\na = 1\r\nplain\r\n[Two]\r\n[ Three ]\r\nx=\r\n"));
    EXPECT_EQ(GetPrivateProfileSectionNames(path()), QStringList({u"One"_qs, u"Two"_qs, u"Three"_qs}));
    EXPECT_EQ(GetPrivateProfileSection(u"one", path()), QStringList({u"b=2"_qs, u"a=1"_qs}));
    EXPECT_EQ(GetPrivateProfileSection(u"Three", path()), QStringList({u"x="_qs}));
    EXPECT_TRUE(GetPrivateProfileSection(u"Two", path()).isEmpty());
    writeFile(QStringLiteral("a=1\r\n"), QStringLiteral("flat.ini"));
    EXPECT_TRUE(GetPrivateProfileSectionNames(path(u"flat.ini"_qs)).isEmpty());
    EXPECT_TRUE(GetPrivateProfileSectionNames(path(u"none.ini"_qs)).isEmpty());
}

TEST_F(Profile, WritesReplaceInPlaceAppendToTheSectionAndKeepOtherLines) {
    writeFile(QStringLiteral("; settings\r\n[A]\r\nKey=old\r\nOther=1\r\n\r\n[B]\r\nk=v\r\n"));
    ASSERT_TRUE(WritePrivateProfileString(u"a", u"KEY", u"新しい", path()));
    ASSERT_TRUE(WritePrivateProfileString(u"A", u"Added", u"x", path()));
    ASSERT_TRUE(WritePrivateProfileString(u"C", u"c1", u"", path()));
    EXPECT_EQ(
        sjis::decode(bytesOnDisk()),
        QStringLiteral(
            "; settings\r\n[A]\r\nKey=新しい\r\nOther=1\r\nAdded=x\r\n\r\n[B]\r\nk=v\r\n[C]\r\nc1=\r\n"));
}

TEST_F(Profile, NullValueDeletesTheKeyAndNullKeyTheSection) {
    writeFile(QStringLiteral("[A]\r\nk1=1\r\nk2=2\r\n[B]\r\nk=v\r\n[C]\r\nz=9\r\n"));
    ASSERT_TRUE(WritePrivateProfileString(u"A", u"K1", std::nullopt, path()));
    ASSERT_TRUE(WritePrivateProfileString(u"b", std::nullopt, std::nullopt, path()));
    EXPECT_TRUE(WritePrivateProfileString(u"Missing", std::nullopt, std::nullopt, path()));
    EXPECT_TRUE(WritePrivateProfileString(u"A", u"missing", std::nullopt, path()));
    EXPECT_EQ(sjis::decode(bytesOnDisk()), QStringLiteral("[A]\r\nk2=2\r\n[C]\r\nz=9\r\n"));
}

TEST_F(Profile, NeverCreatesFolders) {
    const QString inMissing = dir_.path() + QStringLiteral("/missing/Local.ini");
    EXPECT_FALSE(WritePrivateProfileString(u"A", u"k", u"v", inMissing));
    EXPECT_FALSE(QDir(dir_.path() + QStringLiteral("/missing")).exists());
}

TEST_F(Profile, BareFileNamesLiveInTheWindowsFolder) {
    qputenv("windir", dir_.path().toLocal8Bit());
    ASSERT_TRUE(WritePrivateProfileString(u"A", u"k", u"v", u"Bare.ini"_qs));
    EXPECT_TRUE(QFile::exists(path(u"Bare.ini"_qs)));
    EXPECT_EQ(GetPrivateProfileString(u"A", u"k", u"", 1024, u"Bare.ini"_qs).text, QStringLiteral("v"));
    qunsetenv("windir");
}

}  // namespace
}  // namespace gv::profile
