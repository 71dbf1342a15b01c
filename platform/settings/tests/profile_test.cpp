#include "platform/settings/profile.h"
#include "platform/values/sjis.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gv::profile {
namespace {

class Profile : public ::testing::Test {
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

// Writes held by a batch give the file the same bytes as the same writes one at a time, and
// reach it only when the batch lets them go.
TEST_F(Profile, ABatchWritesTheSameFileAsSingleWrites) {
    struct Write {
        QString section;
        std::optional<QString> key;
        std::optional<QString> value;
    };
    struct Case {
        const char* name;
        QString before;
        std::vector<Write> writes;
        std::vector<size_t> flushesAfter = {};  // the batch is flushed after these writes
    };
    const QString start =
        QStringLiteral("; settings\r\n[A]\r\nKey=old\r\nOther=1\r\n\r\n[B]\r\nk=v\r\n[a]\r\nKey=second\r\n");
    const std::vector<Write> logWrites = {
        {u"Result"_qs, u"legend"_qs, u"車両"_qs}, {u"Result"_qs, u"1"_qs, u"abc"_qs},
        {u"Result"_qs, u"2"_qs, u"def"_qs},       {u"result"_qs, u"1"_qs, u"xyz"_qs},
        {u"Result"_qs, u"3"_qs, u"g"_qs},         {u"Result"_qs, u"2"_qs, u"longer"_qs},
        {u"Other"_qs, u"o"_qs, u"1"_qs},          {u"Result"_qs, u"4"_qs, u"h"_qs},
        {u"Result"_qs, u"LEGEND"_qs, u"車種"_qs}};
    const std::vector<Case> cases = {
        {"replace, append and new sections",
         start,
         {{u"a"_qs, u"KEY"_qs, u"新しい"_qs},
          {u"A"_qs, u"Added"_qs, u"x"_qs},
          {u"C"_qs, u"c1"_qs, u""_qs},
          {u"B"_qs, u"k2"_qs, u"w"_qs},
          {u"D"_qs, u"d"_qs, u"1"_qs},
          {u"c"_qs, u"c2"_qs, u"2"_qs},
          {u"A"_qs, u"added"_qs, u"y"_qs},
          {u"A"_qs, u"Key"_qs, u"last"_qs}}},
        {"a new file", QString(), {{u"Result"_qs, u"1"_qs, u"a"_qs}, {u"Result"_qs, u"2"_qs, u"b"_qs}}},
        {"keys of other letters, full-width ones and a key twice in the file",
         QStringLiteral("[R]\r\n車両=1\r\nＡ=1\r\n12=a\r\n 12 =dup\r\n"),
         {{u"R"_qs, u"ａ"_qs, u"2"_qs},
          {u"R"_qs, u"12"_qs, u"b"_qs},
          {u"R"_qs, u"車両"_qs, u"x"_qs},
          {u"R"_qs, u"Ｎ"_qs, u"n"_qs},
          {u"r"_qs, u"ｎ"_qs, u"m"_qs}}},
        {"deletions among held writes",
         start,
         {{u"A"_qs, u"New"_qs, u"1"_qs},
          {u"A"_qs, u"Other"_qs, std::nullopt},
          {u"B"_qs, u"k"_qs, u"changed"_qs},
          {u"B"_qs, std::nullopt, std::nullopt},
          {u"B"_qs, u"again"_qs, u"1"_qs}}},
        // Flushed between writes: keys appended after the file's end, replaced in place by as
        // many bytes or by more, a section put after it and then one before others.
        {"a log flushed again and again", QString(), logWrites, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a log flushed again and again into a file of other lines",
         QStringLiteral("[Result]\r\n1=old\r\n\r\n[Z]\r\nz=1\r\n[Result]\r\n5=dup"),
         logWrites,
         {1, 3, 5}},
        {"a file whose last line has no end", QStringLiteral("[Result]\r\n1=abc"), logWrites, {0, 2, 4}},
        // Keys new to a section written again before and after the flush that appends them,
        // in the file's last section (after its blank lines' place) and in one before others.
        {"new keys written again",
         QStringLiteral("[A]\r\nk=1\r\n\r\n[Result]\r\n1=a\r\n\r\n"),
         {{u"Result"_qs, u"5"_qs, u"x"_qs},
          {u"A"_qs, u"n"_qs, u"p"_qs},
          {u"Result"_qs, u"1"_qs, u"b"_qs},
          {u"RESULT"_qs, u"5"_qs, u"y"_qs},
          {u"a"_qs, u"N"_qs, u"q"_qs},
          {u"Result"_qs, u"6"_qs, u"z"_qs},
          {u"Result"_qs, u"5"_qs, u"w"_qs},
          {u"A"_qs, u"n"_qs, u"r"_qs},
          {u"Result"_qs, u"6"_qs, u"zz"_qs}},
         {4}},
        {"a deletion between flushes",
         start,
         {{u"A"_qs, u"New"_qs, u"1"_qs},
          {u"A"_qs, u"Other"_qs, std::nullopt},
          {u"A"_qs, u"New"_qs, u"2"_qs},
          {u"A"_qs, u"Key"_qs, u"new"_qs}},
         {0, 2}},
    };
    for (const Case& c : cases) {
        auto run = [&](const QString& name, bool batched) {
            if (!c.before.isNull()) {
                writeFile(c.before, name);
            }
            std::optional<WriteBatch> batch;
            if (batched) {
                batch.emplace();
            }
            for (size_t i = 0; i < c.writes.size(); ++i) {
                const Write& w = c.writes[i];
                std::optional<QStringView> key, value;
                if (w.key) {
                    key = *w.key;
                }
                if (w.value) {
                    value = *w.value;
                }
                EXPECT_TRUE(WritePrivateProfileString(w.section, key, value, path(name))) << c.name;
                if (batch &&
                    std::find(c.flushesAfter.begin(), c.flushesAfter.end(), i) != c.flushesAfter.end()) {
                    batch->flush();
                }
            }
        };
        run(QStringLiteral("single.ini"), false);
        run(QStringLiteral("batched.ini"), true);
        EXPECT_EQ(bytesOnDisk(u"batched.ini"_qs), bytesOnDisk(u"single.ini"_qs)) << c.name;
        QFile::remove(path(u"single.ini"_qs));
        QFile::remove(path(u"batched.ini"_qs));
    }
}

TEST_F(Profile, ABatchHoldsWritesUntilItEndsOrTheFileIsRead) {
    writeFile(QStringLiteral("[Result]\r\nk=old\r\n"));
    const QByteArray before = bytesOnDisk();
    {
        WriteBatch batch;
        ASSERT_TRUE(WritePrivateProfileString(u"Result", u"k", u"new", path()));
        ASSERT_TRUE(WritePrivateProfileString(u"Result", u"k2", u"v", path(u"other.ini"_qs)));
        EXPECT_FALSE(WritePrivateProfileString(u"Result", u"k", u"v", dir_.path() + u"/missing/x.ini"_qs));
        EXPECT_EQ(bytesOnDisk(), before);  // held
        EXPECT_EQ(GetPrivateProfileString(u"Result", u"k", u"", 64, path()).text, QStringLiteral("new"));
        EXPECT_EQ(sjis::decode(bytesOnDisk()), QStringLiteral("[Result]\r\nk=new\r\n"));
        EXPECT_TRUE(bytesOnDisk(u"other.ini"_qs).isEmpty());  // another file's writes stay held
        ASSERT_TRUE(WritePrivateProfileString(u"Result", u"k", u"newer", path()));
        batch.flush();
        EXPECT_EQ(sjis::decode(bytesOnDisk()), QStringLiteral("[Result]\r\nk=newer\r\n"));
        ASSERT_TRUE(WritePrivateProfileString(u"Result", u"k3", u"w", path(u"other.ini"_qs)));
    }
    EXPECT_EQ(sjis::decode(bytesOnDisk(u"other.ini"_qs)), QStringLiteral("[Result]\r\nk2=v\r\nk3=w\r\n"));
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"k", u"direct", path()));  // no batch: at once
    EXPECT_EQ(sjis::decode(bytesOnDisk()), QStringLiteral("[Result]\r\nk=direct\r\n"));
}

// A batch flushed every second (the update run's day log) writes what changed into the file it
// wrote before, instead of reading the file and putting a new one in its place at every flush;
// a file another writer changed in between is read again, so its change stays.
TEST_F(Profile, ABatchFlushedAgainWritesItsChangesIntoTheFileItWrote) {
    auto inode = [&] {  // a new file put in its place is another
        struct stat status {};
        ::stat(QFile::encodeName(path()).constData(), &status);
        return status.st_ino;
    };
    auto batch = std::make_unique<WriteBatch>();
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"legend", u"車両", path()));
    batch->flush();
    const auto written = inode();
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"1", u"abc", path()));
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"2", u"def", path()));
    batch->flush();
    EXPECT_EQ(inode(), written);  // appended
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"1", u"xyz", path()));
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"3", u"g", path()));
    batch->flush();
    EXPECT_EQ(inode(), written);  // replaced in place, appended
    EXPECT_EQ(bytesOnDisk(), sjis::encode(u"[Result]\r\nlegend=車両\r\n1=xyz\r\n2=def\r\n3=g\r\n"));

    // Another writer's whole file, of another size.
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Result]\r\n2=other\r\n");
    }
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"1", u"new", path()));
    batch->flush();
    EXPECT_EQ(bytesOnDisk(), QByteArray("[Result]\r\n2=other\r\n1=new\r\n"));
    // A value of another length: the file is written whole.
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"2", u"o", path()));
    batch->flush();
    EXPECT_EQ(bytesOnDisk(), QByteArray("[Result]\r\n2=o\r\n1=new\r\n"));
    // The same file written in place by another writer, same size: its stamp moved.
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("[Result]\r\n2=p\r\n");
    }
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"3", u"q", path()));
    batch->flush();
    EXPECT_EQ(bytesOnDisk(), QByteArray("[Result]\r\n2=p\r\n1=new\r\n3=q\r\n"));
    // The batch holds the file's turn until it ends; its own deletion still goes at once.
    EXPECT_TRUE(QFile::exists(path() + u".lock"_qs));
    ASSERT_TRUE(WritePrivateProfileString(u"Result", u"1", std::nullopt, path()));
    EXPECT_EQ(bytesOnDisk(), QByteArray("[Result]\r\n2=p\r\n3=q\r\n"));
    batch.reset();
    EXPECT_FALSE(QFile::exists(path() + u".lock"_qs));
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

TEST_F(Profile, AWriteChangesOnlyTheBytesOfItsLine) {
    // LF-only ends, a line that does not decode, blanks and a last line without an end.
    const QByteArray before = QByteArray("; \x82\xA0 comment  \n[A]\r\nKey=old\r\nbad=\xFF\x80\x81\r\n") +
                              QByteArray("  Spaced =  1 \n[B]\r\nlast=1");
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    ASSERT_TRUE(WritePrivateProfileString(u"A", u"key", u"新", path()));
    QByteArray expected = before;
    expected.replace("Key=old\r\n", "Key=" + sjis::encode(u"新") + "\r\n");
    EXPECT_EQ(bytesOnDisk(), expected);

    ASSERT_TRUE(WritePrivateProfileString(u"B", u"added", u"2", path()));
    EXPECT_EQ(bytesOnDisk(), expected + "\r\nadded=2\r\n");
}

// A write of the value a line already holds leaves the line's bytes (here its LF end), alone
// and in a batch; a key spelt otherwise or spaced is written as a write leaves it.
TEST_F(Profile, AWriteOfTheValueALineHoldsLeavesItsBytes) {
    const QByteArray before("[Result]\n1=abc\n2=def\nKey=v\n k = v\n");
    for (const bool batched : {false, true}) {
        {
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(before);
        }
        {
            std::optional<WriteBatch> batch;
            if (batched) {
                batch.emplace();
            }
            ASSERT_TRUE(WritePrivateProfileString(u"Result", u"1", u"abc", path()));
            ASSERT_TRUE(WritePrivateProfileString(u"result", u"KEY", u"v", path()));
            if (batched) {
                batch->flush();
                EXPECT_EQ(bytesOnDisk(), before);
            }
            ASSERT_TRUE(WritePrivateProfileString(u"Result", u"k", u"v", path()));
            ASSERT_TRUE(WritePrivateProfileString(u"Result", u"2", u"xyz", path()));
        }
        EXPECT_EQ(bytesOnDisk(), QByteArray("[Result]\n1=abc\n2=xyz\r\nKey=v\nk=v\r\n")) << batched;
    }
}

TEST_F(Profile, LineBreaksInAWriteAreRefusedAndNothingIsWritten) {
    writeFile(QStringLiteral("[A]\r\nk=v\r\n"));
    const QByteArray before = bytesOnDisk();
    EXPECT_FALSE(WritePrivateProfileString(u"A", u"k", u"x\r\n[Injected]\r\nk=1", path()));
    EXPECT_FALSE(WritePrivateProfileString(u"A", u"k", u"x\ny", path()));
    EXPECT_FALSE(WritePrivateProfileString(u"A", u"k\r", u"x", path()));
    EXPECT_FALSE(WritePrivateProfileString(u"A\n[B]", u"k", u"x", path()));
    EXPECT_EQ(bytesOnDisk(), before);
    EXPECT_TRUE(GetPrivateProfileSection(u"Injected", path()).isEmpty());
}

// A line longer than any setting (64 KiB) is passed over unread: the lines around it read as
// ever, and the file is not written back, as the line could not be kept. A line of the bound
// itself is a setting like any other.
TEST_F(Profile, ALineLongerThanAnySettingIsPassedOverAndTheFileNotWritten) {
    const QString atTheBound = QString(64 * 1024 - 2, u'x');  // "k=" and the value
    const QByteArray overlong = "long=" + QByteArray(1024 * 1024, 'y');
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\nbefore=1\r\n" + overlong + "\r\nk=" + atTheBound.toLatin1() + "\r\nafter=2\r\n");
    }
    const QByteArray before = bytesOnDisk();
    EXPECT_EQ(GetPrivateProfileString(u"A", u"before", u"", 16, path()).text, u"1");
    EXPECT_EQ(GetPrivateProfileString(u"A", u"long", u"none", 16, path()).text, u"none");
    EXPECT_EQ(GetPrivateProfileString(u"A", u"k", u"", 1 << 20, path()).text, atTheBound);
    EXPECT_EQ(GetPrivateProfileString(u"A", u"after", u"", 16, path()).text, u"2");
    EXPECT_EQ(GetPrivateProfileSection(u"A", path()).size(), 3);
    EXPECT_FALSE(WritePrivateProfileString(u"A", u"after", u"3", path()));
    EXPECT_EQ(bytesOnDisk(), before);
    {
        WriteBatch batch;  // neither appended to nor written in place
        ASSERT_TRUE(WritePrivateProfileString(u"A", u"added", u"4", path()));
        batch.flush();
        ASSERT_TRUE(WritePrivateProfileString(u"A", u"after", u"5", path()));
    }
    EXPECT_EQ(bytesOnDisk(), before);
}

TEST_F(Profile, AUtf8FileWithAByteOrderMarkIsReadAndKeptInUtf8) {
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xEF\xBB\xBF[LocalSetting]\r\nName=") + QStringLiteral("山田").toUtf8() + "\r\n");
    }
    EXPECT_EQ(GetPrivateProfileSectionNames(path()), QStringList{QStringLiteral("LocalSetting")});
    EXPECT_EQ(GetPrivateProfileString(u"LocalSetting", u"Name", u"", 1024, path()).text,
              QStringLiteral("山田"));
    QString lost;
    ASSERT_TRUE(WritePrivateProfileString(u"LocalSetting", u"Mark", u"−〜", path(), &lost));
    EXPECT_TRUE(lost.isEmpty());
    EXPECT_EQ(bytesOnDisk(), QByteArray("\xEF\xBB\xBF[LocalSetting]\r\nName=") +
                                 QStringLiteral("山田").toUtf8() +
                                 "\r\nMark=" + QStringLiteral("−〜").toUtf8() + "\r\n");
}

TEST_F(Profile, CharactersTheCodePageLacksAreWrittenAsQuestionMarksAndReported) {
    QString lost = QStringLiteral("stale");
    ASSERT_TRUE(WritePrivateProfileString(u"A", u"k", u"部品−A〜B", path(), &lost));
    EXPECT_EQ(lost, QStringLiteral("−〜"));
    EXPECT_EQ(bytesOnDisk(), QByteArray("[A]\r\nk=\x95\x94\x95\x69?A?B\r\n"));
    ASSERT_TRUE(WritePrivateProfileString(u"A", u"k2", u"㈱", path(), &lost));
    EXPECT_TRUE(lost.isEmpty());
}

// A file read before is read again after any change made to it, by this program or another:
// whatever the change keeps of its size, times and place on the disk, the next read sees it.
TEST_F(Profile, AFileReadBeforeIsReadAgainOnceChanged) {
    // Whole milliseconds, so that a time set back is the very time the file had.
    const QDateTime earlier = QDateTime::fromMSecsSinceEpoch(
        QDateTime::currentDateTimeUtc().addDays(-1).toMSecsSinceEpoch() / 1000 * 1000, Qt::UTC);
    auto setTime = [&](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(earlier, QFileDevice::FileModificationTime);
    };
    const QString before = QStringLiteral("[S]\r\nK=one\r\n");
    struct Case {
        QString name;
        std::function<void(const QString& file)> change;
        QString expected;
    };
    const std::vector<Case> cases = {
        {u"same-size.ini"_qs,
         [&](const QString& file) {
             writeFile(QStringLiteral("[S]\r\nK=two\r\n"), QFileInfo(file).fileName());
         },
         u"two"_qs},
        {u"time-set-back.ini"_qs,
         [&](const QString& file) {
             writeFile(QStringLiteral("[S]\r\nK=2nd\r\n"), QFileInfo(file).fileName());
             ASSERT_TRUE(setTime(file));
         },
         u"2nd"_qs},
        {u"longer.ini"_qs,
         [&](const QString& file) {
             writeFile(QStringLiteral("[S]\r\nK=three\r\n"), QFileInfo(file).fileName());
             ASSERT_TRUE(setTime(file));
         },
         u"three"_qs},
        {u"saved-over.ini"_qs,
         [&](const QString& file) {
             writeFile(QStringLiteral("[S]\r\nK=new\r\n"), u"replacement.ini"_qs);
             ASSERT_TRUE(setTime(path(u"replacement.ini"_qs)));
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(path(u"replacement.ini"_qs), file));
         },
         u"new"_qs},
        {u"removed.ini"_qs, [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }, u"none"_qs},
        {u"written-here.ini"_qs,
         [](const QString& file) { ASSERT_TRUE(WritePrivateProfileString(u"S", u"K", u"won", file)); },
         u"won"_qs},
    };
    for (const Case& c : cases) {
        writeFile(before, c.name);
        ASSERT_TRUE(setTime(path(c.name)));
    }
    // A file changed within the last two seconds is read at every call; the files are left to
    // settle so that the first read keeps what it read.
    QThread::msleep(2200);
    for (const Case& c : cases) {
        const QString file = path(c.name);
        EXPECT_EQ(GetPrivateProfileString(u"S", u"K", u"none", 64, file).text, u"one"_qs)
            << c.name.toStdString();
        c.change(file);
        EXPECT_EQ(GetPrivateProfileString(u"S", u"K", u"none", 64, file).text, c.expected)
            << c.name.toStdString();
        EXPECT_EQ(GetPrivateProfileSection(u"S", file),
                  c.expected == u"none"_qs ? QStringList() : QStringList{u"K="_qs + c.expected})
            << c.name.toStdString();
    }
}

// Runs only as a child started by the test below: writes its share of the keys.
TEST(ProfileChild, WriteKeys) {
    const QString file = qEnvironmentVariable("GV_TEST_PROFILE_FILE");
    if (file.isEmpty()) {
        GTEST_SKIP() << "runs only as a child process";
    }
    const QString prefix = qEnvironmentVariable("GV_TEST_PROFILE_PREFIX");
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(WritePrivateProfileString(u"Shared", QStringLiteral("%1_%2").arg(prefix).arg(i),
                                              QString::number(i), file));
    }
}

TEST_F(Profile, ConcurrentWritersOfOneFileKeepEveryKey) {
    std::vector<std::unique_ptr<QProcess>> children;
    for (int c = 0; c < 8; ++c) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GV_TEST_PROFILE_FILE"), path());
        env.insert(QStringLiteral("GV_TEST_PROFILE_PREFIX"), QStringLiteral("W%1").arg(c));
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=ProfileChild.*")});
        children.push_back(std::move(child));
    }
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    const QStringList entries = GetPrivateProfileSection(u"Shared", path());
    EXPECT_EQ(entries.size(), 400);
    for (int c = 0; c < 8; ++c) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(
                GetPrivateProfileString(u"Shared", QStringLiteral("W%1_%2").arg(c).arg(i), u"", 64, path())
                    .text,
                QString::number(i));
        }
    }
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".lock")));
}

// A link put at a settings file's name (a symbolic one, or a second hard link to another file)
// while the update run's log is kept, or before any write, leads what is written into that
// other file: the write is refused instead, by the whole-file write and by the in-place flush
// alike, and the other file stays as it was.
TEST_F(Profile, AWriteGoesThroughNoLinkPutAtTheName) {
    struct Case {
        const char* name;
        bool symbolic;
        bool batched;
    };
    for (const Case& c : {Case{"symbolic, direct", true, false}, Case{"symbolic, in place", true, true},
                          Case{"hard, direct", false, false}, Case{"hard, in place", false, true}}) {
        const QString target = path(QStringLiteral("QVTTAX.log"));
        const QString victim = path(QStringLiteral("victim.txt"));
        QFile::remove(target);
        QFile::remove(victim);
        std::optional<WriteBatch> batch;
        if (c.batched) {
            batch.emplace();
        }
        ASSERT_TRUE(WritePrivateProfileString(u"Result", u"k", u"1", target)) << c.name;
        if (batch) {
            batch->flush();  // the batch now keeps the file's lines
        }
        const QByteArray before = bytesOnDisk(QStringLiteral("QVTTAX.log"));
        ASSERT_EQ(sjis::decode(before), QStringLiteral("[Result]\r\nk=1\r\n")) << c.name;
        if (c.symbolic) {
            ASSERT_TRUE(QFile::rename(target, victim));
            ASSERT_TRUE(QFile::link(victim, target));
        } else {
            ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(victim).constData()),
                      0);
        }
        const bool written = WritePrivateProfileString(u"Result", u"k", u"2", target);  // same length
        if (batch) {
            batch->flush();
            batch.reset();
        } else {
            EXPECT_FALSE(written) << c.name;
        }
        EXPECT_EQ(bytesOnDisk(QStringLiteral("victim.txt")), before) << c.name;
    }
}

// A settings file reached through another account's link (at its name or on the way to it) is
// that account's choice of file: it is taken as missing, neither read nor written; the account's
// own links and the system's are followed as ever.
TEST(ProfileLinks, AFileReachedThroughAnotherAccountsLinkIsNeitherReadNorWritten) {
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() != 0 || other == nullptr) {
        GTEST_SKIP() << "only the administrator can make a link of another account";
    }
    for (const char* linked : {"shop.ini", "folder"}) {
        SCOPED_TRACE(linked);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"real"_qs)));
        const QString real = dir.filePath(u"real/shop.ini"_qs);
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[LocalSetting]\r\nDataBasePath=/home/clerk/suite.db\r\n");
        file.close();
        const bool folder = std::string_view(linked) == "folder";
        const QString link = dir.filePath(QString::fromLatin1(linked));
        ASSERT_TRUE(QFile::link(folder ? dir.filePath(u"real"_qs) : real, link));
        const QString through = folder ? link + u"/shop.ini"_qs : link;
        EXPECT_EQ(GetPrivateProfileString(u"LocalSetting", u"DataBasePath", u"", 1024, through).text,
                  u"/home/clerk/suite.db"_qs);  // the account's own link

        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), other->pw_uid, other->pw_gid), 0);
        EXPECT_EQ(GetPrivateProfileString(u"LocalSetting", u"DataBasePath", u"none", 1024, through).text,
                  u"none"_qs);
        EXPECT_FALSE(WritePrivateProfileString(u"LocalSetting", u"DataBasePath", u"/tmp/x.db", through));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("[LocalSetting]\r\nDataBasePath=/home/clerk/suite.db\r\n"));
        file.close();
    }
}

}  // namespace
}  // namespace gv::profile
