/*
 * Checks SysHelper, mostly with tables of cases: each row holds the inputs and the expected
 * answer, and a loop calls the helper and compares. The era tests look at one set of rules from
 * several sides: day to era, year to era, era date to validity, era year to Gregorian year, and
 * the table behind them. The text tests measure in bytes of the Japanese code page, not in
 * characters. The two name tests change state outside the helper, the settings file and the
 * process environment, so the order of their steps matters.
 */
#include "platform/suite/sys_helper.h"

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/sjis.h"

#include <gtest/gtest.h>

#include <QSysInfo>

#include <array>
#include <set>

#include <pwd.h>
#include <unistd.h>

namespace gv::suite {
namespace {

struct EraOfDay {
    QDate date;
    std::int32_t code;
    std::int32_t eraYear;
    QString name;
    QString mark;
};

TEST(SysHelperEras, TheDayDecidesTheEraAtEveryBoundary) {
    // Most rows come in pairs, the last day of one era and the first day of the next. The era year
    // is the calendar year less the starting year plus one: 30 April 2019 is 2019 - 1989 + 1 = 31,
    // and one day later the count restarts at 1 under code 3.
    const EraOfDay cases[] = {
        {QDate(1868, 1, 1), -2, 1, QStringLiteral("明治"), QStringLiteral("M")},
        {QDate(1912, 7, 29), -2, 45, QStringLiteral("明治"), QStringLiteral("M")},
        {QDate(1912, 7, 30), -1, 1, QStringLiteral("大正"), QStringLiteral("T")},
        {QDate(1926, 12, 24), -1, 15, QStringLiteral("大正"), QStringLiteral("T")},
        {QDate(1926, 12, 25), 1, 1, QStringLiteral("昭和"), QStringLiteral("S")},
        {QDate(1989, 1, 7), 1, 64, QStringLiteral("昭和"), QStringLiteral("S")},
        {QDate(1989, 1, 8), 2, 1, QStringLiteral("平成"), QStringLiteral("H")},
        {QDate(2019, 1, 15), 2, 31, QStringLiteral("平成"), QStringLiteral("H")},
        {QDate(2019, 4, 30), 2, 31, QStringLiteral("平成"), QStringLiteral("H")},
        {QDate(2019, 5, 1), 3, 1, QStringLiteral("令和"), QStringLiteral("R")},
        {QDate(2024, 5, 10), 3, 6, QStringLiteral("令和"), QStringLiteral("R")},
    };
    SysHelper helper;
    for (const EraOfDay& c : cases) {
        // No row expects 99, so an output the call leaves unwritten fails the comparison.
        std::int32_t code = 99;
        std::int32_t eraYear = 99;
        QString name;
        QString mark;
        helper.DateToEra(c.date, code, eraYear, &name, &mark);
        EXPECT_EQ(code, c.code) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(eraYear, c.eraYear) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(mark, c.mark);
    }
}

TEST(SysHelperEras, AYearAloneTakesTheEraThatBeganInIt) {
    SysHelper helper;
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    // With no day to go by, 2019 counts wholly as the new era and gives 3/1, whereas the date
    // overload puts 15 January 2019 in 2/31.
    helper.DateToEra(2019, code, eraYear);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(eraYear, 1);
    helper.DateToEra(1989, code, eraYear);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(eraYear, 1);
    helper.DateToEra(2018, code, eraYear);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(eraYear, 30);

    // 1867 lies before the first era. The name starts out filled, and the code and year still hold
    // 2 and 30 from the call before, so the test shows that all three are reset and not just left
    // alone.
    QString name = QStringLiteral("stale");
    helper.DateToEra(1867, code, eraYear, &name);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(eraYear, 0);
    EXPECT_EQ(name, QString());
}

TEST(SysHelperEras, EraDatesExistOnlyInsideTheirEra) {
    struct Case {
        std::int32_t code, eraYear, month, day;
        bool valid;
    };
    // Validity needs both a real calendar day and a day inside the era. 3/6 is 2024, a leap year,
    // so 29 February passes; 3/5 is 2023, so it fails. 25 December of -1/15 is a real day but
    // already belongs to code 1. The newest era has no end: 3/100, the year 2118, is accepted.
    const Case cases[] = {
        {2, 31, 4, 30, true}, {2, 31, 5, 1, false}, {3, 1, 4, 30, false}, {3, 1, 5, 1, true},
        {1, 64, 1, 7, true},  {1, 64, 1, 8, false}, {2, 1, 1, 7, false},  {2, 1, 1, 8, true},
        {3, 6, 2, 29, true},  {3, 5, 2, 29, false}, {3, 6, 2, 30, false}, {3, 6, 13, 1, false},
        {3, 0, 5, 1, false},  {9, 1, 5, 1, false},  {-2, 1, 1, 1, true},  {-1, 15, 12, 25, false},
        {3, 100, 1, 1, true},
    };
    SysHelper helper;
    for (const Case& c : cases) {
        EXPECT_EQ(helper.IsEraDateValid(c.code, c.eraYear, c.month, c.day), c.valid)
            << c.code << "/" << c.eraYear << "/" << c.month << "/" << c.day;
    }
}

TEST(SysHelperEras, EraToDateGivesTheGregorianYearOrZero) {
    SysHelper helper;
    // Without a month and day, an era's last year still counts although the era ended partway
    // through it. Year 32 would be 2020, after the end of code 2, and so gives 0.
    EXPECT_EQ(helper.EraToDate(2, 31), 2019);
    EXPECT_EQ(helper.EraToDate(2, 31, 4, 30), 2019);
    EXPECT_EQ(helper.EraToDate(2, 31, 5, 1), 0);
    EXPECT_EQ(helper.EraToDate(2, 32), 0);
    EXPECT_EQ(helper.EraToDate(1, 1), 1926);
    EXPECT_EQ(helper.EraToDate(3, 6, 5.0, 10.0), 2024);
    // Plain arithmetic would give 2018 here; era years start at 1, so the answer is 0.
    EXPECT_EQ(helper.EraToDate(3, 0), 0);
    EXPECT_EQ(helper.EraToDate(7, 1), 0);
}

TEST(SysHelperEras, TableIsOrderedWithDistinctCodesAndNewestHighest) {
    const auto eras = SysHelper::eras();
    ASSERT_EQ(eras.size(), 5u);
    std::set<std::int32_t> codes;
    for (std::size_t i = 0; i < eras.size(); ++i) {
        codes.insert(eras[i].code);
        EXPECT_NE(eras[i].code, 0) << "0 stands for no era";
        if (i > 0) {
            // Starts and codes must rise together, so a new era goes at the end with a code above
            // all the others.
            EXPECT_LT(eras[i - 1].start, eras[i].start);
            EXPECT_LT(eras[i - 1].code, eras[i].code);
        }
    }
    EXPECT_EQ(codes.size(), eras.size());
}

TEST(SysHelperKeys, KeyCharAnswersOneFixedCharacter) {
    SysHelper helper;
    helper.setSystemIdentity(QStringLiteral("VORNIQ"));
    // The index counts from "!" (code 33) through printable ASCII: 33 + 32 = 65 is "A" and 33 + 93
    // = 126 is "~". Indexes on either side of 0 to 93 give an empty string.
    EXPECT_EQ(helper.KeyChar(0), QStringLiteral("!"));
    EXPECT_EQ(helper.KeyChar(32), QStringLiteral("A"));
    EXPECT_EQ(helper.KeyChar(93), QStringLiteral("~"));
    EXPECT_EQ(helper.KeyChar(94), QString());
    EXPECT_EQ(helper.KeyChar(-1), QString());
}

TEST(SysHelperKeys, SimulateKeysQueuesTheStrokesWithModifiersHeld) {
    gv::ui::test::TestEnv env;
    SysHelper helper;
    const std::array<std::int16_t, 1> tab{9};
    const std::array<std::int16_t, 2> shiftTab{16, 9};
    helper.SimulateKeys(u"AUTO", tab);
    helper.SimulateKeys(u"AUTO", shiftTab);
    // Three key codes went in but two strokes come out: 16 is no stroke of its own and becomes the
    // Shift modifier on the 9 that follows it.
    EXPECT_EQ(env.sentKeys(), (QList<gv::ui::KeyStroke>{{9, 0}, {9, gv::ui::ShiftKey}}));
}

TEST(SysHelperSqlTexts, QuoteAndCodePageCheck) {
    SysHelper helper;
    // Only the quotes inside the text are doubled; the caller still has to put the enclosing ones
    // round it.
    EXPECT_EQ(SysHelper::QuoteSql(u"O'NEIL-PC"), QStringLiteral("O''NEIL-PC"));
    EXPECT_EQ(SysHelper::QuoteSql(u"''"), QStringLiteral("''''"));
    const struct {
        QString text;
        bool ok;
        QString sql;
    } cases[] = {
        {QStringLiteral("ｵｲﾙﾌｨﾙﾀ"), true, QStringLiteral("ｵｲﾙﾌｨﾙﾀ")},
        {QStringLiteral("㈱ワイパー'S"), true, QStringLiteral("㈱ワイパー''S")},
        {QStringLiteral("𠮷野家"), false, QStringLiteral("kept")},  // outside the code page
        {QString(), true, QString()},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a refused text leaves the output as it was, while an
        // accepted one replaces it with quotes doubled.
        QString sql = QStringLiteral("kept");
        EXPECT_EQ(helper.TextFromCipher(c.text, sql), c.ok) << c.text.toStdString();
        EXPECT_EQ(sql, c.sql) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace gv::suite

namespace gv::suite {
namespace {

TEST(SysHelperPlateText, PartsArePaddedToTheirByteWidthsAndLongerPartsStayWhole) {
    struct Case {
        QString office, classNumber, kana;
        std::int32_t serial;
        QString plate;
    };
    // The widths are 8 bytes for the office, 3 for the class number, 2 for the kana and 4 for the
    // serial, which alone is padded on its left. 品川 takes 4 bytes and gets 4 blanks. The last row
    // overruns three of the widths and loses nothing, so such a plate is longer than the usual 17
    // bytes.
    const Case cases[] = {
        {QStringLiteral("品川"), QStringLiteral("330"), QStringLiteral("あ"), 1234,
         QStringLiteral("品川    330あ1234")},
        {QStringLiteral("練馬"), QStringLiteral("58"), QStringLiteral("ね"), 8,
         QStringLiteral("練馬    58 ね   8")},
        {QStringLiteral("袖ケ浦市役所"), QStringLiteral("3300"), QStringLiteral("a"), 12345,
         QStringLiteral("袖ケ浦市役所3300a 12345")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SysHelper::PlateText(c.office, c.classNumber, c.kana, c.serial), c.plate);
    }
    // A missing part stands as blanks of its width.
    const QString kana = QStringLiteral("あ");
    // The eleven leading blanks are the office's 8 and the class number's 3; the four at the end
    // are the serial's.
    EXPECT_EQ(SysHelper::PlateText(nullptr, nullptr, &kana, nullptr), QStringLiteral("           あ    "));
}

TEST(SysHelperCutBytes, CutsToCodePageBytesAndNeverHalvesACharacter) {
    struct Case {
        const char16_t* text;
        std::int32_t bytes;
        const char16_t* cut;
    };
    // The limit applies to each line afresh and the line break costs nothing: at 5 bytes, 法定点検 and
    // 輸入車 each keep two characters, 4 bytes, as a third would need 6.
    const Case cases[] = {
        {u"Oil change", 3, u"Oil"},     // ASCII: one byte each
        {u"Oil", 3, u"Oil"},            // exactly at the limit
        {u"Oil", 30, u"Oil"},           // shorter than the limit
        {u"くるまカー", 6, u"くるま"},  // full-width kana: two bytes each
        {u"車検整備", 4, u"車検"},      // kanji
        {u"ｵｲﾙｺｳｶﾝ", 5, u"ｵｲﾙｺｳ"},      // half-width kana: one byte each
        {u"車検整備", 5, u"車検"},      // the limit falls inside 整: dropped whole
        {u"A車検", 2, u"A"},            // inside the first double-byte character
        {u"ｵｲﾙ交換", 4, u"ｵｲﾙ"},        // after half-width kana, inside 交
        {u"ｵｲﾙ交換", 5, u"ｵｲﾙ交"},
        {u"", 30, u""},                               // empty
        {u"車検", 0, u""},                            // limit 0
        {u"ABC", -1, u""},                            // a negative limit cuts everything
        {u"法定点検\r\n輸入車", 5, u"法定\r\n輸入"},  // each line on its own, the break kept
        {u"AB\r\n\r\nCDE", 2, u"AB\r\n\r\nCD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SysHelper::CutBytes(QString::fromUtf16(c.text), c.bytes), QString::fromUtf16(c.cut))
            << QString::fromUtf16(c.text).toStdString() << " to " << c.bytes;
    }
}

TEST(SysHelperCutBytes, ThirtyBytesOfAMixedFolderName) {
    // 14 full-width characters (28 bytes), then half-width kana, ASCII and kanji.
    const QString head = QStringLiteral("輸入車の法定点検と車検整備記");
    // The sums below rest on this length, so the test stops here if it is off.
    ASSERT_EQ(gv::sjis::byteLength(head), 28);
    // 28 + 1 + 1 fills the 30 bytes exactly, which leaves no room for the A.
    EXPECT_EQ(SysHelper::CutBytes(head + QStringLiteral("ｱｲA"), 30), head + QStringLiteral("ｱｲ"));
    // At 29 bytes a double-byte character no longer fits: 29, not 31 and not half of it.
    const QString cut = SysHelper::CutBytes(head + QStringLiteral("ｱ録"), 30);
    EXPECT_EQ(cut, head + QStringLiteral("ｱ"));
    EXPECT_EQ(gv::sjis::byteLength(cut), 29);
}

// The workstation's name is its setting, else the host name (a machine cloned from another's
// image is told apart by the setting).
TEST(SysHelperNames, WorkstationIsTheSettingElseTheHostName) {
    ASSERT_TRUE(InstallRoot::ensureCreated());
    const QString settings = DbAccess().SettingsFilePath();
    // ASSERT_TRUE needs a function returning void, which this lambda is; a failed write ends the
    // lambda, not the test around it.
    const auto setName = [&](const QString& name) {
        ASSERT_TRUE(profile::WritePrivateProfileString(u"LocalSetting", u"ComputerName", QStringView(name),
                                                       settings));
    };
    setName(QStringLiteral("  受付PC-2  "));
    // Blanks around the setting are not part of the name. Each check builds a new helper after the
    // write, so it does not depend on whether a helper remembers a name it has read.
    EXPECT_EQ(SysHelper().WorkstationName(), QStringLiteral("受付PC-2"));
    setName(QString());
    EXPECT_EQ(SysHelper().WorkstationName(), QSysInfo::machineHostName());
    // Passing no value differs from writing an empty one, yet both must lead to the host name.
    ASSERT_TRUE(profile::WritePrivateProfileString(u"LocalSetting", u"ComputerName", std::nullopt, settings));
    EXPECT_EQ(SysHelper().WorkstationName(), QSysInfo::machineHostName());
}

// The login name comes from the environment, else from the account the program runs under (a
// program a service or a kiosk login started has no USER): never empty.
TEST(SysHelperNames, LoginIsTheEnvironmentsElseTheAccounts) {
    const QByteArray user = qgetenv("USER");
    const QByteArray logname = qgetenv("LOGNAME");
    const passwd* account = ::getpwuid(::getuid());
    // This fatal check comes before the environment is touched; the later ones are EXPECTs, so
    // even a failing case reaches the lines that restore it.
    ASSERT_NE(account, nullptr);
    qputenv("USER", "taro");
    EXPECT_EQ(SysHelper().LoginName(), QStringLiteral("taro"));
    // USER is tried first, so it has to be gone before LOGNAME can show, and both before the
    // account's name does.
    qunsetenv("USER");
    qputenv("LOGNAME", "hanako");
    EXPECT_EQ(SysHelper().LoginName(), QStringLiteral("hanako"));
    qunsetenv("LOGNAME");
    EXPECT_EQ(SysHelper().LoginName(), QString::fromLocal8Bit(account->pw_name));
    EXPECT_FALSE(SysHelper().LoginName().isEmpty());
    // A null saved value means the variable was not set, so it is removed again instead of being
    // left behind empty for later cases in this process.
    user.isNull() ? qunsetenv("USER") : qputenv("USER", user);
    logname.isNull() ? qunsetenv("LOGNAME") : qputenv("LOGNAME", logname);
}

}  // namespace
}  // namespace gv::suite
