/*
 * Checks one rule for comparing texts, numbers and dates at three levels: the comparison functions
 * called directly, statements run by the database, and a recordset's own filter and find. The
 * first tests feed fixed tables, and random texts checked against ICU, to the functions. The
 * fixture then fills a small table and two views, and its three helpers run one criterion by three
 * routes that must return the same row numbers. The last tests cover date storage and sorting.
 * Random texts come from fixed seeds, so a failure comes back on the next run.
 */
#include "platform/db/comparison.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include "platform/values/vb.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <QRandomGenerator>

namespace {

using gv::db::Connection;
using gv::db::Recordset;
namespace comparison = gv::db::comparison;

// Brings a comparison result down to -1, 0 or 1, because callers may rely on its sign alone; the
// tables below can then state the expected answer as one of these three numbers.
int sign(int n) {
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Each pair is judged by two rules that may disagree: compareTexts decides whether texts are
// equal, orderTexts where they stand in a sorted list. A change to one must not leak into the
// other.
TEST(Comparison, TextsCompareIgnoringCaseWidthKanaTypeAndTrailingBlanks) {
    struct Case {
        const char* a;
        const char* b;
        int equality;  // root rules
        int order;     // Japanese rules
    };
    // "カー" against "カア" shows the two rules apart: the root rules put the long-vowel mark before
    // the vowel (-1), while the Japanese rules read it as the vowel it lengthens (0). The hyphen
    // of "a-b" carries weight too, or the pair with "ab" would be equal.
    const Case cases[] = {
        {"ｶｰ", "カー", 0, -1},  // the Japanese rules keep the long-vowel marks apart
        {"か", "カ", 0, 0},      {"Ａ", "a", 0, 0},       {"ｶ", "カ", 0, 0},
        {"ｶﾞ", "ガ", 0, 0},      {"ガ", "カ", 1, 1},      {"ヴェゼル", "ウ", 1, 1},
        {"abc  ", "ABC", 0, 0},  {"abc　", "abc", 0, 0},  // an ideographic blank at the end
        {" abc", "abc", -1, -1},                          // blanks in front count
        {"a-b", "ab", -1, -1},   {"カー", "カア", -1, 0}, {"01234", "1234", -1, -1},
        {"", "  ", 0, 0},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
        EXPECT_EQ(sign(comparison::compareTexts(a, b)), c.equality);
        EXPECT_EQ(sign(comparison::compareTextsUtf8(c.a, c.b)), c.equality);
        // Swapping the texts must turn the sign round: "ガ" against "カ" gives 1, so "カ" against "ガ"
        // must give -1, and equal pairs stay at 0.
        EXPECT_EQ(sign(comparison::compareTexts(b, a)), -c.equality);
        EXPECT_EQ(sign(comparison::orderTexts(a, b)), c.order);
        EXPECT_EQ(sign(comparison::orderTextsUtf8(c.a, c.b)), c.order);
    }
}

// Texts of ASCII characters alone skip ICU; the answer must be ICU's all the same.
TEST(Comparison, AsciiTextsCompareAsIcuDoes) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* root = ucol_open("", &status);
    // Secondary strength compares letters and their accents or voicing marks and leaves out the
    // third level, where ICU tells case and width apart.
    ucol_setAttribute(root, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    UCollator* japanese = ucol_open("ja", &status);
    ucol_setAttribute(japanese, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    // ICU functions do nothing when the status they are handed already holds an error, so this one
    // check covers the four calls above.
    ASSERT_TRUE(U_SUCCESS(status));
    // The blank in the alphabet makes texts that end in blanks, and the control characters \x01
    // and \x7f have no weight in ICU, so a shortcut that compared plain character codes would be
    // caught here.
    const QString alphabet = QStringLiteral("aAbBzZ09-_ .,'[]%*\t\x01\x7f~`@^|");
    QRandomGenerator random(20240105);
    auto randomText = [&] {
        QString text;
        // bounded(6) gives 0 to 5, so texts have at most five characters and some are empty.
        for (int n = int(random.bounded(6)); n > 0; --n) {
            text += alphabet[random.bounded(int(alphabet.size()))];
        }
        return text;
    };
    // The reference answer. ICU gives a blank a weight of its own, so the blanks at the end are
    // cut from copies first; "a  " and "a" then compare equal, as the rule wants. Only the ASCII
    // blank needs cutting, since the alphabet has no other.
    auto icu = [](UCollator* collator, const QString& a, const QString& b) {
        QString x = a, y = b;
        while (x.endsWith(u' ')) {
            x.chop(1);
        }
        while (y.endsWith(u' ')) {
            y.chop(1);
        }
        return ucol_strcoll(collator, reinterpret_cast<const UChar*>(x.utf16()), int32_t(x.size()),
                            reinterpret_cast<const UChar*>(y.utf16()), int32_t(y.size()));
    };
    for (int i = 0; i < 20000; ++i) {
        // Two random texts are seldom equal, so every fifth pair is made equal on purpose: "ab"
        // meets "AB  ", which differs only in case and trailing blanks. That gives 4000 such pairs
        // in the 20000.
        const QString a = randomText(), b = i % 5 == 0 ? a.toUpper() + QStringLiteral("  ") : randomText();
        SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
        // An ASSERT ends the test at the first pair that differs, where an EXPECT could report
        // thousands.
        ASSERT_EQ(sign(comparison::compareTexts(a, b)), sign(icu(root, a, b)));
        ASSERT_EQ(sign(comparison::compareTextsUtf8(a.toStdString(), b.toStdString())),
                  sign(icu(root, a, b)));
        ASSERT_EQ(sign(comparison::orderTexts(a, b)), sign(icu(japanese, a, b)));
    }
    ucol_close(root);
    ucol_close(japanese);
}

// The same sign means different things in the three languages, so each row names its syntax. A
// pattern has to cover the whole value: "A##" does not match "A1x".
TEST(Comparison, LikePatternsInEachLanguage) {
    using enum comparison::LikeSyntax;
    struct Case {
        const char* value;
        const char* pattern;
        comparison::LikeSyntax syntax;
        bool matches;
    };
    // TSql has % and _ as wildcards and reads [ as itself. Filter takes both % and * for a run of
    // characters, but _ and ? stand for themselves. Jet has *, # for a digit and bracketed sets,
    // with ! in front for "none of these".
    const Case cases[] = {
        {"ｶｰｺﾞ", "カー%", TSql, true},
        {"かーご", "カ_ゴ", TSql, true},
        {"ガーゴ", "カ%", TSql, false},
        {"ＡＢＣ  ", "abc", TSql, true},  // trailing blanks of the value do not count
        {"abc", "abc ", TSql, false},     // those of the pattern do
        {"[A]1", "[A]%", TSql, true},     // a [ typed into a pattern is itself
        {"A1", "[A]%", TSql, false},
        {"50%off", "50!%%", TSql, true},  // with ESCAPE '!' below
        {"50xoff", "50!%%", TSql, false},
        {"ＡＢ", "a%", Filter, true},
        {"AB", "*b", Filter, true},
        {"A_B", "A_B", Filter, true},
        {"AxB", "A_B", Filter, false},
        {"AxB", "A?B", Filter, false},
        {"50%off", "50%*", Jet, true},  // Jet: % and _ are themselves
        {"50xoff", "50%*", Jet, false},
        {"x_y", "x_y", Jet, true},
        {"xzy", "x_y", Jet, false},
        {"A12", "A##", Jet, true},
        {"A1x", "A##", Jet, false},
        {"Ａ１２", "A##", Jet, true},  // full-width digits are digits
        {"b7", "[abc]#", Jet, true},
        {"d7", "[abc]#", Jet, false},
        {"d7", "[!abc]#", Jet, true},
        {"ｲ", "[ア-オ]", Jet, true},
        {"カ", "[ア-オ]", Jet, false},
        {"*x", "[*]*", Jet, true},
        {"ab", "[*]*", Jet, false},
        {"株式会社ガラビオ", "*会社*", Jet, true},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value), pattern = QString::fromUtf8(c.pattern);
        SCOPED_TRACE((value + QStringLiteral(" LIKE ") + pattern).toStdString());
        // The syntax is part of the test because the Jet pattern "[!abc]#" also holds a !, which
        // there negates the set. In "50!%%" the escaped % is a plain percent sign and the second
        // one is the wildcard, so "50%off" matches and "50xoff" does not.
        const bool escaped = pattern.contains(u'!') && c.syntax == TSql;
        EXPECT_EQ(comparison::likeMatches(value, pattern, c.syntax,
                                          escaped ? std::optional<char32_t>(U'!') : std::nullopt),
                  c.matches);
    }
}

// No expected answers are written down: the reading of the raw bytes is held against the reading
// of the decoded text, whichever answer that gives.
TEST(Comparison, ALikeReadsARowsUtf8AsItReadsTheText) {
    using enum comparison::LikeSyntax;
    const std::pair<const char*, comparison::LikeSyntax> patterns[] = {
        {"*山田*", Jet}, {"*ｶﾞﾗﾋﾞｵ*", Jet}, {"カ_ゴ", TSql}, {"%abc%", TSql}, {"[ア-オ]*", Jet}, {"*", Jet},
    };
    // The broken sequences matter because fromUtf8 puts a replacement character where bytes cannot
    // be decoded; matching on the bytes has to treat them in the same way to agree.
    const QByteArray values[] = {
        "山田太郎",
        "やまだ 山田",
        "ガラビオ商会",
        "ｶﾞﾗﾋﾞｵ",  // half-width: read as full-width after normalising
        "\xe3\x81\x8b\xe3\x82\x99\xe3\x83\xbc\xe3\x81\x94",  // か with a combining mark
        "ＡＢＣ　",                                          // full-width letters, an ideographic blank
        "abc  ",
        "ｲ",
        "イ😀",
        "\xe5\xb1",  // cut short
        "\xff\xfe山田",
        "",
    };
    for (const auto& [pattern, syntax] : patterns) {
        // One pattern object serves all the values, so this also shows that a match leaves nothing
        // behind that would change the next one.
        const comparison::LikePattern like(QString::fromUtf8(pattern), syntax);
        for (const QByteArray& value : values) {
            // The value is shown in hex, as some of these bytes are not valid text.
            SCOPED_TRACE(std::string(pattern) + " / " + value.toHex().toStdString());
            EXPECT_EQ(like.matchesUtf8(std::string_view(value.constData(), size_t(value.size()))),
                      like.matches(QString::fromUtf8(value)));
        }
    }
}

// The whole text must be a number, apart from blanks around it. "12a" gives no value instead of
// 12, and an empty text gives none instead of 0; the searches on [PlateNo] further down depend on
// both.
TEST(Comparison, NumbersInTexts) {
    EXPECT_EQ(comparison::numberFromText(u"01234"), 1234.0);
    EXPECT_EQ(comparison::numberFromText(u" -12.5 "), -12.5);
    EXPECT_EQ(comparison::numberFromText(u"1e3"), 1000.0);
    EXPECT_EQ(comparison::numberFromText(u"1,234"), std::nullopt);
    EXPECT_EQ(comparison::numberFromText(u"１２"), std::nullopt);
    EXPECT_EQ(comparison::numberFromText(u"."), std::nullopt);
    EXPECT_EQ(comparison::numberFromText(u""), std::nullopt);
    EXPECT_EQ(comparison::numberFromText(u"12a"), std::nullopt);
}

// One table of searches, run in SQL and through the recordset's Filter and Find: each
// must find the same rows.
class SameAnswerEverywhere : public ::testing::Test {
  protected:
    void SetUp() override {
        db.open(QString(), Connection::Options{false, true});
        // Rows 1 to 3 hold one name in three spellings, and rows 5 and 6 another. Plates '01234'
        // and '1234 ' are one number but two texts, and the plates '12a', '' and NULL are there to
        // be left out of number searches. The tests below count on these exact rows.
        db.executeNative(
            QStringLiteral("CREATE TABLE TCmp ([No] INT, [Name] NVARCHAR(40) COLLATE NOCASE, "
                           "[PlateNo] NVARCHAR(8) COLLATE NOCASE, [Code] INT, [DT] DATETIME);"
                           "INSERT INTO TCmp VALUES (1, 'ｶｰｺﾞ', '01234', 7, '2024-01-05 00:00:00');"
                           "INSERT INTO TCmp VALUES (2, 'カーゴ', '1234 ', 8, '2024-01-06 00:00:00');"
                           "INSERT INTO TCmp VALUES (3, 'かーご', '12a', 9, NULL);"
                           "INSERT INTO TCmp VALUES (4, 'ガーゴ', '', 10, '2023-12-31 00:00:00');"
                           "INSERT INTO TCmp VALUES (5, 'ABC  ', NULL, 11, NULL);"
                           "INSERT INTO TCmp VALUES (6, 'ａｂｃ', '9', 12, NULL);"
                           "INSERT INTO TCmp VALUES (7, 'abd', '09', 13, NULL);"
                           "INSERT INTO TCmp VALUES (8, '[A]', '10', 14, NULL);"
                           "INSERT INTO TCmp VALUES (9, 'x_y', 'A1', 15, NULL);"));
        // Only rows 1 and 2 keep their date in CaseDT. A column made by an expression has no
        // declared type in SQLite, so it has to be recognised as a date in another way.
        db.execute(
            u"CREATE VIEW VCmp AS SELECT [No], CASE WHEN [No] < 3 THEN [DT] ELSE NULL END AS CaseDT, "
            u"[Name] FROM TCmp");
        // [Code] differs in each row, so each group is a single row and MaxDT is that row's own
        // date. [No] in this view holds the code: row 1 appears as 7 and row 2 as 8.
        db.execute(
            u"CREATE VIEW VCmpMax AS SELECT [Code] AS [No], MAX([DT]) AS MaxDT FROM TCmp GROUP BY [Code]");
    }

    QList<int> bySql(const QString& source, const QString& criteria) {
        Recordset rs;
        // The two-argument arg() fills both places in one pass, so a % inside the criteria, as in
        // LIKE 'ab%', is not taken for another place to fill.
        rs.open(QStringLiteral("SELECT [No] FROM %1 WHERE %2 ORDER BY [No]").arg(source, criteria), db);
        QList<int> found;
        for (; !rs.eof(); rs.moveNext()) {
            found.append(gv::vb::clng(rs.value(0)));
        }
        return found;
    }

    // Reads the whole source first and lets the recordset choose the rows, so the criteria never
    // reach the SQL. The loop begins without a move and relies on setFilter leaving the recordset
    // at its first matching row.
    QList<int> byFilter(const QString& source, const QString& criteria) {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM %1 ORDER BY [No]").arg(source), db);
        rs.setFilter(criteria);
        QList<int> found;
        for (; !rs.eof(); rs.moveNext()) {
            found.append(gv::vb::clng(rs.value(u"No")));
        }
        return found;
    }

    // Collects the matches one at a time. find starts with the current row itself, so without the
    // moveNext after a hit it would return the same row for ever; the eof check stops before a
    // search with no current row.
    QList<int> byFind(const QString& source, const QString& criteria) {
        Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM %1 ORDER BY [No]").arg(source), db);
        QList<int> found;
        while (rs.find(criteria)) {
            found.append(gv::vb::clng(rs.value(u"No")));
            rs.moveNext();
            if (rs.eof()) {
                break;
            }
        }
        return found;
    }

    // GoogleTest makes a new fixture object for each test, so rows one test adds or changes are
    // not seen by the next.
    Connection db;
};

TEST_F(SameAnswerEverywhere, SearchesFindTheSameRowsInSqlAndInTheRecordset) {
    struct Case {
        const char* source;
        const char* criteria;
        QList<int> expected;
    };
    // Expected numbers are in [No] order, the order the three helpers read in. "[PlateNo] < 10"
    // finds only rows 6 and 7: the empty plate is not read as 0, and '12a' and 'A1' are no
    // numbers. "[Name] > 'abc'" leaves out row 8 because a bracket sorts before letters.
    const Case cases[] = {
        {"TCmp", "[Name] = 'カーゴ'", {1, 2, 3}},  // width, kana type, long-vowel mark
        {"TCmp", "[Name] = 'ガーゴ'", {4}},        // a voicing mark counts
        {"TCmp", "[Name] = 'abc'", {5, 6}},        // case, width, trailing blanks
        {"TCmp", "[Name] <> 'abc'", {1, 2, 3, 4, 7, 8, 9}},
        {"TCmp", "[Name] LIKE 'ab%'", {5, 6, 7}},
        {"TCmp", "[Name] LIKE 'ｶ%'", {1, 2, 3}},
        {"TCmp", "[Name] LIKE '[A]%'", {8}},  // [ stands for itself
        {"TCmp", "[Name] > 'abc'", {1, 2, 3, 4, 7, 9}},
        {"TCmp", "[PlateNo] = 1234", {1, 2}},  // text against a number: as numbers
        {"TCmp", "[PlateNo] = '1234'", {2}},   // text against text: as texts
        {"TCmp", "[PlateNo] < 10", {6, 7}},
        {"TCmp", "[PlateNo] >= 10 AND [Code] < 15", {1, 2, 8}},
        {"TCmp", "[Code] = '8'", {2}},
        {"TCmp", "[PlateNo] = 9", {6, 7}},  // '9' and '09' read as the number
        {"TCmp", "[PlateNo] = 1234 AND [Code] >= 8", {2}},
        {"TCmp", "[Code] >= 9 AND [Code] = 9 AND [PlateNo] = '12a'", {3}},
        {"TCmp", "[DT] = '2024/1/5'", {1}},
        {"TCmp", "[DT] >= '2024/01/05'", {1, 2}},
        {"VCmp", "[CaseDT] = '2024/1/6'", {2}},  // a view column made by CASE is a date
        {"VCmp", "[CaseDT] < '2024/01/06'", {1}},
        {"VCmpMax", "[MaxDT] >= '2024/1/1'", {7, 8}},  // ... and one made by MAX
        {"VCmp", "[Name] = 'ｶｰｺﾞ'", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const QString source = QString::fromUtf8(c.source), criteria = QString::fromUtf8(c.criteria);
        SCOPED_TRACE((source + QStringLiteral(": ") + criteria).toStdString());
        EXPECT_EQ(bySql(source, criteria), c.expected);
        EXPECT_EQ(byFilter(source, criteria), c.expected);
        EXPECT_EQ(byFind(source, criteria), c.expected);
    }
}

// A statement reads its pattern once and keeps it: a parameter bound anew, or a pattern that is
// each row's own, is read again.
TEST_F(SameAnswerEverywhere, APatternKeptWithItsStatementIsReadAgainWhenItChanges) {
    // The first pattern comes back at the end, after two others have gone through the same
    // statement text, so a stale pattern would show in either direction.
    const std::pair<QString, QList<int>> searches[] = {{QStringLiteral("ab%"), {5, 6, 7}},
                                                       {QStringLiteral("ｶ%"), {1, 2, 3}},
                                                       {QStringLiteral("%_y"), {9}},
                                                       {QStringLiteral("ab%"), {5, 6, 7}}};
    for (const auto& [pattern, expected] : searches) {
        SCOPED_TRACE(pattern.toStdString());
        Recordset rs;
        rs.open(u"SELECT [No] FROM TCmp WHERE [Name] LIKE ? ORDER BY [No]", db, {pattern});
        QList<int> found;
        for (; !rs.eof(); rs.moveNext()) {
            found.append(gv::vb::clng(rs.value(0)));
        }
        EXPECT_EQ(found, expected);
    }

    QList<std::pair<int, QString>> names;
    Recordset all;
    all.open(u"SELECT [No], [Name] FROM TCmp ORDER BY [No]", db);
    for (; !all.eof(); all.moveNext()) {
        names.append({gv::vb::clng(all.value(0)), gv::vb::cstr(all.value(1))});
    }
    // Built by calling likeMatches for each pair of names, value first and pattern second. The
    // loops run in the order of the ORDER BY below, so the two lists can be compared as they are.
    QList<std::pair<int, int>> expected;
    for (const auto& [no, name] : names) {
        for (const auto& [patternNo, pattern] : names) {
            if (comparison::likeMatches(name, pattern, comparison::LikeSyntax::TSql)) {
                expected.append({no, patternNo});
            }
        }
    }
    // The three spellings in rows 1 to 3 all match one another, which makes nine pairs before any
    // other row is counted.
    ASSERT_GT(expected.size(), names.size());  // some names match others than themselves
    Recordset rs;
    // Here the pattern is a column, so it changes from row to row within a single run of the
    // statement.
    rs.open(u"SELECT a.[No], b.[No] FROM TCmp a, TCmp b WHERE a.[Name] LIKE b.[Name] ORDER BY a.[No], b.[No]",
            db);
    QList<std::pair<int, int>> found;
    for (; !rs.eof(); rs.moveNext()) {
        found.append({gv::vb::clng(rs.value(0)), gv::vb::clng(rs.value(1))});
    }
    EXPECT_EQ(found, expected);
}

// Where no column states the rule (an expression, a view column made by CASE), a quoted
// text or a parameter brings it.
TEST_F(SameAnswerEverywhere, ExpressionsCompareByTheSameRule) {
    // [No] > 0 holds for all nine rows, so CaseName has the same texts as [Name], but comes from
    // an expression and not straight from the column.
    db.execute(
        u"CREATE VIEW VCmpText AS SELECT [No], CASE WHEN [No] > 0 THEN [Name] END AS CaseName FROM TCmp");
    const char* const queries[] = {
        "SELECT COUNT(*) FROM TCmp WHERE [Name] + '' = 'abc'",
        "SELECT COUNT(*) FROM TCmp WHERE 'ABC' = [Name] + ''",
        "SELECT COUNT(*) FROM VCmpText WHERE CaseName = 'abc'",
        "SELECT COUNT(*) FROM VCmpText WHERE CaseName = ?",
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        Recordset rs;
        // Only the last query has a place for the parameter, though the loop passes it to each.
        // The count of 2 stands for rows 5 and 6, 'ABC  ' and 'ａｂｃ'.
        rs.open(QString::fromUtf8(query), db, {QStringLiteral("ａｂｃ")});
        EXPECT_EQ(gv::vb::clng(rs.value(0)), 2);
    }
}

// A search could succeed by comparing texts, so this looks at the kind of the value handed back:
// it must be a date although the view column is an expression.
TEST_F(SameAnswerEverywhere, ViewColumnsMadeByCaseOrMaxReadBackAsDates) {
    Recordset rs;
    rs.open(u"SELECT CaseDT FROM VCmp WHERE [No] = 1", db);
    EXPECT_EQ(gv::vb::kindOf(rs.value(0)), gv::vb::Kind::Date);
    rs.open(u"SELECT * FROM VCmpMax WHERE [No] = 8", db);
    EXPECT_EQ(gv::vb::kindOf(rs.value(u"MaxDT")), gv::vb::Kind::Date);
    // An unflagged parameter compared with such a column is a date too.
    rs.open(u"SELECT [No] FROM VCmp WHERE CaseDT = ?", db, {QStringLiteral("2024/1/5")});
    EXPECT_EQ(rs.recordCount(), 1);
}

TEST_F(SameAnswerEverywhere, DatesStoredThroughExpressionsAreDates) {
    // Each statement here hides the date text in an expression, a CASE, a MAX or a COALESCE around
    // a parameter, so the text is not directly the value given to [DT].
    db.execute(
        u"UPDATE TCmp SET [Code] = 30, [DT] = CASE WHEN [No] = 3 THEN '2024/2/1' ELSE [DT] END "
        u"WHERE [No] = 3");
    db.execute(u"INSERT INTO TCmp ([No], [DT]) VALUES (10, CASE WHEN 1 = 1 THEN '2024/3/1 9:05:00' END)");
    db.execute(u"INSERT INTO TCmp ([No], [DT]) SELECT 11, MAX('2024/4/1') FROM TCmp");
    db.execute(u"INSERT INTO TCmp ([No], [DT]) VALUES (12, COALESCE(?, NULL))", {QStringLiteral("2024/5/1")});
    db.execute(u"INSERT INTO TCmp ([No], [DT]) VALUES (13, COALESCE(?, NULL))", {QString()});
    Recordset rs;
    // The cast to TEXT shows the characters as stored, before the recordset can turn them into a
    // date.
    rs.open(u"SELECT [No], CAST([DT] AS TEXT) FROM TCmp WHERE [No] IN (3, 10, 11, 12, 13) ORDER BY [No]", db);
    QStringList stored;
    for (; !rs.eof(); rs.moveNext()) {
        stored.append(gv::vb::cstr(rs.value(1)));
    }
    // '2024/3/1 9:05:00' must be stored as '2024-03-01 09:05:00'. With fixed widths and the year
    // first, comparing the stored texts gives the order of the dates; '2024/12/1' would otherwise
    // sort before '2024/3/1'.
    EXPECT_EQ(stored, (QStringList{"2024-02-01 00:00:00", "2024-03-01 09:05:00", "2024-04-01 00:00:00",
                                   "2024-05-01 00:00:00", ""}));
    EXPECT_EQ(bySql(u"TCmp"_qs, u"[DT] = '2024/2/1'"_qs), (QList<int>{3}));
    // Row 13, stored from an empty text, must not count as a date on or after the one sought.
    EXPECT_EQ(byFilter(u"TCmp"_qs, u"[DT] >= '2024/3/1'"_qs), (QList<int>{10, 11, 12}));
    // A text that is no date is refused, as the server refuses it, and nothing is written.
    EXPECT_THROW(db.execute(u"UPDATE TCmp SET [DT] = CASE WHEN [No] = 1 THEN 'soon' END WHERE [No] = 1"),
                 gv::db::DbError);
    EXPECT_EQ(bySql(u"TCmp"_qs, u"[DT] = '2024/1/5'"_qs), (QList<int>{1}));
}

TEST_F(SameAnswerEverywhere, OrderByFollowsTheJapaneseOrder) {
    db.executeNative(QStringLiteral(
        "CREATE TABLE TCar ([Name] NVARCHAR(40) COLLATE NOCASE);"
        "INSERT INTO TCar VALUES ('エスティマ'), ('ｱﾙﾌｧｰﾄﾞ'), ('ヴェゼル'), ('Zeta'), ('イスト'), "
        "('アルファード'), ('ウィッシュ'), ('オデッセイ');"));
    // "ヴェゼル" sorts among the ウ names, since voicing weighs less than the letters: after "ウィッシュ"
    // because エ follows イ, and before "エスティマ". The two spellings of one name have a fixed order
    // because the Japanese rules tell their long-vowel marks apart.
    const QStringList expected = {QStringLiteral("Zeta"),         QStringLiteral("ｱﾙﾌｧｰﾄﾞ"),
                                  QStringLiteral("アルファード"), QStringLiteral("イスト"),
                                  QStringLiteral("ウィッシュ"),   QStringLiteral("ヴェゼル"),
                                  QStringLiteral("エスティマ"),   QStringLiteral("オデッセイ")};
    // The sort column is given by name, position, alias and expression, and last over a UNION ALL,
    // whose first half drops 'Zeta' so that the second can add it back. All five must return the
    // same eight names.
    const char* const queries[] = {
        "SELECT [Name] FROM TCar ORDER BY [Name]",
        "SELECT [Name] FROM TCar ORDER BY 1",
        "SELECT [Name] AS N FROM TCar ORDER BY N ASC",
        "SELECT [Name] + '' AS N FROM TCar ORDER BY [Name] + ''",
        "SELECT [Name] FROM TCar WHERE [Name] <> 'Zeta' UNION ALL SELECT 'Zeta' ORDER BY 1",
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        Recordset rs;
        rs.open(QString::fromUtf8(query), db);
        QStringList names;
        for (; !rs.eof(); rs.moveNext()) {
            names.append(rs.value(0).toString());
        }
        EXPECT_EQ(names.join(u','), expected.join(u','));
    }
}

// ORDER BY compares texts through sort keys it keeps; a sort of more names than it keeps
// (so it starts afresh midway) still follows the rule as compared directly, and so does
// every pair compared again from kept keys.
TEST_F(SameAnswerEverywhere, OrderByKeepsTheRuleOverManyNames) {
    const struct {
        const char* a;
        const char* b;
    } pairs[] = {{"ｱﾙﾌｧｰﾄﾞ", "アルファード"},
                 {"ヴェゼル", "ウ"},
                 {"ヴェゼル", "エ"},
                 {"カー ", "カー"},
                 {"abc", "ABC"},
                 {"ガ", "カ"},
                 {"か", "カア"},
                 {"Ｚ", "a"}};
    // The second round meets the same texts again, when their sort keys may already be kept, and
    // must give the same answers as the first.
    for (int round = 0; round < 2; ++round) {
        for (const auto& pair : pairs) {
            const QString a = QString::fromUtf8(pair.a), b = QString::fromUtf8(pair.b);
            SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
            const int direct = gv::db::comparison::orderTexts(a, b);
            const int viaKeys = gv::db::comparison::orderTextsUtf8(pair.a, pair.b);
            // Only the signs are compared, as the two functions need not return the same number.
            EXPECT_EQ((direct > 0) - (direct < 0), (viaKeys > 0) - (viaKeys < 0));
        }
    }
    db.executeNative(u"CREATE TABLE TMany ([Name] NVARCHAR(40) COLLATE NOCASE)");
    // Half-width voicing marks are letters of their own here, so a name can hold ｶ followed by ﾞ,
    // or begin with the mark alone. The blank at the end of the list makes names that end in
    // blanks.
    const QString letters = QStringLiteral("アイウエオカキクケコガギグゲゴヴァィゥーｱｲｳｶｷｸｶﾞﾊﾟabcＡＢＣ ");
    QRandomGenerator random(11);
    // One transaction holds all the inserts; otherwise each of the 20000 would be committed by
    // itself, which is far slower.
    db.beginTrans();
    for (int i = 0; i < 20000; ++i) {
        QString name;
        // Names have 2 to 7 characters, as bounded(6) adds 0 to 5.
        for (int n = 2 + int(random.bounded(6)); n > 0; --n) {
            name += letters[random.bounded(int(letters.size()))];
        }
        db.execute(u"INSERT INTO TMany VALUES (?)", {name});
    }
    db.commitTrans();
    Recordset rs;
    rs.open(u"SELECT [Name] FROM TMany ORDER BY [Name]", db);
    // Starts empty, and no name sorts before an empty text, so the first row adds nothing to the
    // count.
    QString previous;
    int outOfOrder = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.value(0).toString();
        // Comparing neighbours is enough to prove the whole list sorted. A result of 0 is
        // accepted, because names equal under the rule may come in either order.
        outOfOrder += gv::db::comparison::orderTexts(previous, name) > 0 ? 1 : 0;
        previous = name;
    }
    EXPECT_EQ(outOfOrder, 0);
}

}  // namespace
