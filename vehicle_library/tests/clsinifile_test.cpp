/*
 * Exercises clsIniFile against a real Local.ini in a temporary folder: reading with defaults,
 * listing sections and entries, writing, deleting and integer conversion. A test writes the file's
 * text first and then works through instances from ini(). These share nothing but the file, so a
 * value written through one and read through the next must have reached the disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/values/sjis.h"
#include "vehicle_library/clsinifile.h"

namespace garavio {
namespace {

class IniFileTest : public ::testing::Test {
  protected:
    void write(const QString& text) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Encoded as Shift-JIS, the encoding in which the class is expected to read names such as
        // 東京本店.
        f.write(gv::sjis::encode(text));
    }
    QString path() const { return dir_.filePath(QStringLiteral("Local.ini")); }
    // Each call makes a new instance, so no state carries over from one expectation to the next.
    clsIniFile ini(const QString& section = QStringLiteral("LocalSetting")) const {
        clsIniFile file;
        file.setFileName(path());
        file.setSection(section);
        return file;
    }

  private:
    QTemporaryDir dir_;
};

TEST_F(IniFileTest, GetStringAnswersTheDefaultForMissingAndEmptyValues) {
    write("[LocalSetting]\r\nBranchCode=12\r\nTenpoCode=\r\nName=東京本店\r\n");
    const clsIniFile file = ini();
    EXPECT_EQ(file.GetString("BranchCode", "0"), "12");
    // A key that is present without a value gives the default, just like a missing key or a
    // missing section.
    EXPECT_EQ(file.GetString("TenpoCode", "0"), "0");
    EXPECT_EQ(file.GetString("Missing", "0"), "0");
    EXPECT_EQ(file.GetString("Name", ""), "東京本店");
    EXPECT_EQ(ini("Other").GetString("BranchCode", "x"), "x");
}

TEST_F(IniFileTest, EnumeratesSectionNamesAndLeavesTheArrayAloneWhenThereIsNone) {
    write("; no sections\r\n");
    QStringList names{"kept"};
    // With no section found the count is 0 and the caller's list keeps its old content; otherwise
    // the list is replaced, so "kept" is gone after the second call.
    EXPECT_EQ(ini().EmnumSection(names), 0);
    EXPECT_EQ(names, QStringList{"kept"});

    write("[A]\r\nk=1\r\n[B]\r\n[C]\r\nx=y\r\n");
    EXPECT_EQ(ini().EmnumSection(names), 3);
    EXPECT_EQ(names, (QStringList{"A", "B", "C"}));
}

TEST_F(IniFileTest, EnumeratesTheEntriesOfTheCurrentSection) {
    write("[A]\r\nk=1\r\nname=値\r\n[B]\r\nx=y\r\n");
    QStringList entries;
    EXPECT_EQ(ini("A").EnumSectionString(entries), 2);
    // Entries come back as whole key=value texts, in file order, and stop at the next section
    // header.
    EXPECT_EQ(entries, (QStringList{"k=1", "name=値"}));
}

TEST_F(IniFileTest, WritesAreSeenAtOnceByAnotherInstance) {
    write("[LocalSetting]\r\n");
    EXPECT_TRUE(ini().SetString("BranchCode", "7"));
    EXPECT_EQ(ini().GetString("BranchCode", "0"), "7");
    ini().DeleteKeyName("BranchCode");
    EXPECT_EQ(ini().GetString("BranchCode", "0"), "0");
}

TEST_F(IniFileTest, DeleteSectionWithAnEmptyNameDeletesTheCurrentOne) {
    write("[A]\r\nk=1\r\n[LocalSetting]\r\nx=y\r\n");
    // The name is passed in empty and comes back holding the section that was deleted, here the
    // instance's current one.
    QString name;
    ini().DeleteSection(name);
    EXPECT_EQ(name, "LocalSetting");
    QStringList names;
    EXPECT_EQ(ini().EmnumSection(names), 1);
    EXPECT_EQ(names, QStringList{"A"});
}

TEST_F(IniFileTest, SetStringFailsForAFileInAMissingFolder) {
    clsIniFile file;
    // The parent folder does not exist, so the write cannot create the file and must answer False
    // instead of raising.
    file.setFileName(path() + QStringLiteral("/missing/Local.ini"));
    file.setSection("S");
    EXPECT_FALSE(file.SetString("k", "v"));
}

TEST_F(IniFileTest, GetIntegerPassesOnlyTheLow16BitsOfTheDefault) {
    write("[LocalSetting]\r\nCount=42abc\r\n");
    // Reading stops at the first character that is no digit, so 42abc gives 42.
    EXPECT_EQ(ini().GetInteger("Count", 0), 42);
    EXPECT_EQ(ini().GetInteger("Missing", 7), 7);
    // The default is cut to 16 bits and read back as signed: 70000 - 65536 = 4464, while 40000 has
    // the top bit set and becomes 40000 - 65536 = -25536.
    EXPECT_EQ(ini().GetInteger("Missing", 70000), 4464);
    EXPECT_EQ(ini().GetInteger("Missing", 40000), -25536);
}

}  // namespace
}  // namespace garavio
