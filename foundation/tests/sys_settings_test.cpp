/*
 * Checks how settings files are found, read and written, and how a file name is looked up by
 * pattern. The fixture works in the real program folder, where bare names are resolved, and in a
 * temporary folder for full paths and for the current directory. Tests write files in code page
 * 932, call the function and compare the text or bytes that result. The calls also register with
 * the shared trace, so it has to be released after each test.
 */
#include "foundation/sys_settings.h"

#include "foundation/ctrace.h"
#include "foundation/module_file.h"
#include "platform/settings/install_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace garavio {
namespace {

// The file is closed when this returns, so the caller can read it at once. A failed ASSERT leaves
// just this helper, and the calling test goes on.
void writeCp932(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    QStringEncoder encoder("windows-31j");
    file.write(encoder.encode(text));
}

class SysGetSettingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gv::InstallRoot::ensureCreated());
        programs = gv::InstallRoot::programsDir();
        // The current directory belongs to the whole process and some tests move it, so it is kept
        // here for TearDown.
        previousCurrent = QDir::currentPath();
    }
    void TearDown() override {
        // This must come before the members are destroyed, or the process would still stand in the
        // temporary folder while it is being removed.
        QDir::setCurrent(previousCurrent);
        // The program folder is shared by the tests, so a file left here could answer a later
        // test's lookup.
        for (const QString& name : QDir(programs).entryList(QDir::Files)) {
            QFile::remove(programs + QLatin1Char('/') + name);
        }
        releaseCtrace();
    }

    QString programs;
    QString previousCurrent;
    QTemporaryDir elsewhere;
};

TEST_F(SysGetSettingTest, ReadsABareNameFromTheProgramFolder) {
    writeCp932(programs + QStringLiteral("/Vantril.ini"),
               QStringLiteral("[Setting]\r\nShopName=㈱ヴァントリル①\r\nEmpty=\r\n"));
    EXPECT_EQ(
        SysGetSetting(QStringLiteral("Vantril.ini"), QStringLiteral("Setting"), QStringLiteral("ShopName")),
        QStringLiteral("㈱ヴァントリル①"));
    // Section and key names match without regard to case.
    EXPECT_EQ(
        SysGetSetting(QStringLiteral("Vantril.ini"), QStringLiteral("setting"), QStringLiteral("SHOPNAME")),
        QStringLiteral("㈱ヴァントリル①"));
}

TEST_F(SysGetSettingTest, MissingOrEmptyKeysGiveTheDefaultWhenOneIsPassed) {
    writeCp932(programs + QStringLiteral("/Vantril.ini"), QStringLiteral("[Setting]\r\nEmpty=\r\n"));
    const QString file = QStringLiteral("Vantril.ini");
    const QString section = QStringLiteral("Setting");
    // A key that is present but empty counts as missing when a default is passed; without one both
    // give an empty text.
    EXPECT_EQ(SysGetSetting(file, section, QStringLiteral("Empty"), QStringLiteral("既定")),
              QStringLiteral("既定"));
    EXPECT_EQ(SysGetSetting(file, section, QStringLiteral("Empty")), QString());
    // A default may be a number and comes back as its text.
    EXPECT_EQ(SysGetSetting(file, section, QStringLiteral("Missing"), 5), QStringLiteral("5"));
    EXPECT_EQ(SysGetSetting(file, section, QStringLiteral("Missing")), QString());
    // A file that does not exist behaves like a missing key and raises no error.
    EXPECT_EQ(
        SysGetSetting(QStringLiteral("Absent.ini"), section, QStringLiteral("Missing"), QStringLiteral("0")),
        QStringLiteral("0"));
}

TEST_F(SysGetSettingTest, APlantedFileOutsideTheProgramFolderIsNotRead) {
    writeCp932(elsewhere.filePath(QStringLiteral("Fenmor.ini")),
               QStringLiteral("[Print]\r\nMode=planted\r\n"));
    // With the current directory moved here, a lookup relative to it would find the file, so the
    // empty answer shows that a bare name is not resolved that way.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_EQ(SysGetSetting(QStringLiteral("Fenmor.ini"), QStringLiteral("Print"), QStringLiteral("Mode")),
              QString());

    writeCp932(programs + QStringLiteral("/Fenmor.ini"), QStringLiteral("[Print]\r\nMode=installed\r\n"));
    EXPECT_EQ(SysGetSetting(QStringLiteral("Fenmor.ini"), QStringLiteral("Print"), QStringLiteral("Mode")),
              QStringLiteral("installed"));
}

TEST_F(SysGetSettingTest, NamesWithoutExtensionAndTheEmptyNameReadIniFiles) {
    writeCp932(programs + QStringLiteral("/SUNVALE.INI"), QStringLiteral("[A]\r\nK=sunvale\r\n"));
    // An empty file name stands for the running program's own name with ".INI" added.
    writeCp932(programs + QLatin1Char('/') + programName() + QStringLiteral(".INI"),
               QStringLiteral("[A]\r\nK=own\r\n"));
    EXPECT_EQ(SysGetSetting(QStringLiteral("SUNVALE"), QStringLiteral("A"), QStringLiteral("K")),
              QStringLiteral("sunvale"));
    EXPECT_EQ(SysGetSetting(QString(), QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("own"));
}

TEST_F(SysGetSettingTest, FullPathsAreReadAsGivenAndADotInAFolderKeepsTheNameBare) {
    QDir(elsewhere.path()).mkpath(QStringLiteral("local.d"));
    // The dot in "local.d" is enough for the path to be taken as it is, although the file name has
    // none. The neighbour with ".INI" holds 99, so reading 12 proves which file was used.
    const QString bareInDottedFolder = elsewhere.filePath(QStringLiteral("local.d/LocalSetting"));
    writeCp932(bareInDottedFolder, QStringLiteral("[LocalSetting]\r\nBranchCode=12\r\n"));
    writeCp932(bareInDottedFolder + QStringLiteral(".INI"),
               QStringLiteral("[LocalSetting]\r\nBranchCode=99\r\n"));
    EXPECT_EQ(SysGetSetting(bareInDottedFolder, QStringLiteral("LocalSetting"), QStringLiteral("BranchCode")),
              QStringLiteral("12"));

    QDir(elsewhere.path()).mkpath(QStringLiteral("plain"));
    const QString plain = elsewhere.filePath(QStringLiteral("plain/LocalSetting"));
    // The temporary folder's own path may contain a dot, and then no ".INI" would be added. The
    // check runs just when the whole path is free of dots.
    if (!plain.contains(QLatin1Char('.'))) {
        writeCp932(plain + QStringLiteral(".INI"), QStringLiteral("[LocalSetting]\r\nBranchCode=7\r\n"));
        EXPECT_EQ(SysGetSetting(plain, QStringLiteral("LocalSetting"), QStringLiteral("BranchCode")),
                  QStringLiteral("7"));
    }
}

// The writer finds its file as the reader does: a bare name in the program folder (where a
// name without "." gets ".INI"), a full path as given; a missing folder is not made.
TEST_F(SysGetSettingTest, SaveWritesTheFileTheReaderReads) {
    // Standing in another folder makes a bare name written to the wrong place show up there, which
    // the checks after the loop look for.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    struct Case {
        QString name;
        QString onDisk;
    };
    const Case cases[] = {
        {QStringLiteral("Run"), programs + QStringLiteral("/Run.INI")},
        {QStringLiteral("Log.txt"), programs + QStringLiteral("/Log.txt")},
        {elsewhere.filePath(QStringLiteral("QVTTAX20261214.log")),
         elsewhere.filePath(QStringLiteral("QVTTAX20261214.log"))},
    };
    for (const Case& c : cases) {
        // The value holds ">", ":" and a trailing blank. All are written unchanged, but reading
        // drops the trailing blank, so the two expectations below differ.
        SysSaveSetting(c.name, QStringLiteral("Result"), QStringLiteral("1024"),
                       QStringLiteral("車台>ABG-X1:SET "));
        QFile file(c.onDisk);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.onDisk.toStdString();
        QStringEncoder encoder("windows-31j");
        const QByteArray expected = encoder.encode(QStringLiteral("[Result]\r\n1024=車台>ABG-X1:SET \r\n"));
        EXPECT_EQ(file.readAll(), expected);
        EXPECT_EQ(SysGetSetting(c.name, QStringLiteral("Result"), QStringLiteral("1024")),
                  QStringLiteral("車台>ABG-X1:SET"));
    }
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("Run"))));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("Run.INI"))));
    const QString inMissing = elsewhere.filePath(QStringLiteral("Temp/QVTTAX.log"));
    // The missing folder raises no error here; the value is simply not stored.
    SysSaveSetting(inMissing, QStringLiteral("Result"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(QDir(elsewhere.filePath(QStringLiteral("Temp"))).exists());
}

TEST_F(SysGetSettingTest, LongValuesAreCutToTheBuffer) {
    writeCp932(programs + QStringLiteral("/Long.ini"),
               QStringLiteral("[A]\r\nK=") + QString(600, QChar(u'漢')));
    const QString value = SysGetSetting(QStringLiteral("Long.ini"), QStringLiteral("A"), QStringLiteral("K"));
    // The limit counts characters, not bytes: 511 of the 600 remain, though each takes two bytes
    // in the file.
    EXPECT_EQ(value, QString(511, QChar(u'漢')));
}

TEST_F(SysGetSettingTest, RegistersWithTheTraceAndLeavesItBalanced) {
    QTemporaryDir logDir;
    // Level and path are set before the calls so that their entries reach this log.
    ctrace().setLevel(2);
    ctrace().setLogPath(logDir.filePath(QStringLiteral("Error.log")));
    SysGetSetting(QStringLiteral("X.ini"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d"));
    SysDir(QStringLiteral("/nonexistent"));

    QFile log(ctrace().LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Only the end is compared, so whatever the log starts with does not matter. Both calls stand
    // at depth 1, which shows that the first had left the trace before the second entered.
    EXPECT_TRUE(
        text.endsWith("\t1:Call SysGetSetting(X.ini,S,K,d)\r\n\t1:Exit SysGetSetting\r\n"
                      "\t1:Call SysDir(/nonexistent)\r\n\t1:Exit SysDir\r\n"))
        << text.toStdString();
    // Removing from an empty trace throws, so this proves that neither call left an entry behind.
    EXPECT_THROW(ctrace().Remove(), CtraceError);
}

TEST(SysDir, AnswersTheNameOfTheFirstNormalFile) {
    QTemporaryDir dir;
    writeCp932(dir.filePath(QStringLiteral("b.ini")), QString());
    writeCp932(dir.filePath(QStringLiteral("a.ini")), QString());
    writeCp932(dir.filePath(QStringLiteral(".hidden.ini")), QString());
    QDir(dir.path()).mkpath(QStringLiteral("folder.ini"));

    struct Case {
        QString path;
        QString name;
    };
    // A pattern gives the first match by name, so a.ini wins although b.ini was written earlier.
    // Case counts in a plain name, and folders and dot files are passed over: ".hidden.ini" would
    // otherwise sort ahead of a.ini.
    const Case cases[] = {
        {QStringLiteral("b.ini"), QStringLiteral("b.ini")},
        {QStringLiteral("*.ini"), QStringLiteral("a.ini")},
        {QStringLiteral("?.ini"), QStringLiteral("a.ini")},
        {QStringLiteral("B.INI"), QString()},
        {QStringLiteral("c.ini"), QString()},
        {QStringLiteral("folder.ini"), QString()},
        {QStringLiteral(".hidden.ini"), QString()},
        {QStringLiteral("missing/a.ini"), QString()},
        {QStringLiteral("*/a.ini"), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SysDir(dir.filePath(c.path)), c.name) << c.path.toStdString();
    }
    // This test has no fixture, so it releases the trace itself.
    releaseCtrace();
}

}  // namespace
}  // namespace garavio
