// The suite's SQL Server statements run on SQLite with the same results: each construct
// the code uses, run on a small fixture and compared with the rows the server answers.
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;

// The tests count on these rows: the second branch of company 1 has no name, TTen-DlDate is the
// one column declared NOT NULL, and TDenDetInfo starts empty. An UPDATE of TDenDetInfo therefore
// meets no row unless a test inserts one first.
const char* const kTranslatorFixture = R"(
CREATE TABLE TTenpoInfo (BranchCD INT, TCODE INT, TNAME NVARCHAR(40) COLLATE NOCASE, Youto SMALLINT,
                         [TTen-DlDate] INT NOT NULL DEFAULT 0);
CREATE TABLE TSelfInfo ([TSelfInfo-BranchCD] INT, [TSelfInfo-Env1071] NVARCHAR(40) COLLATE NOCASE);
CREATE TABLE TDenBaseInfo ([TDenBase-No] FLOAT, [TDenBase-UriDT] DATETIME, [TDenBase-YoDT] DATETIME,
                           [TDenBase-TotalKin] MONEY, [TDenBase-UpDate] DATETIME,
                           [TDenBase-PltNo] NVARCHAR(4) COLLATE NOCASE);
CREATE TABLE TUser2Info ([TUser-No] FLOAT, [TUser-KeepOil] INT);
CREATE TABLE TDenDetInfo ([TDenDet-No] FLOAT, [TDenDet-Suryo] DECIMAL(10,2), [TDenDet-Kingaku] DECIMAL(12,0),
                          [TDenDet-Name] NVARCHAR(60) COLLATE NOCASE, [TDenDet-Memo] NTEXT COLLATE NOCASE);
CREATE TABLE TPPriceWork ([TPWork-Code] NVARCHAR(20) COLLATE NOCASE, [TPWork-Name] NVARCHAR(40) COLLATE NOCASE,
                          [TPWork-MID] NVARCHAR(20) COLLATE NOCASE);
CREATE TABLE TPName ([TPNM-Code] NVARCHAR(20) COLLATE NOCASE, [TPNM-Alias] NVARCHAR(40) COLLATE NOCASE);
CREATE TABLE TJPrice ([TJPrice-Code] INT, [TJPrice-Class] INT, [TJPrice-Price] MONEY);
CREATE TABLE TUserInfo ([TUser-No] FLOAT, [TUser-Name1] NVARCHAR(40) COLLATE NOCASE,
                        [TUser-Tyome] INT, [TUser-Adr1] NVARCHAR(40) COLLATE NOCASE,
                        [TUser-Adr2] NVARCHAR(40) COLLATE NOCASE);
INSERT INTO TTenpoInfo VALUES (1, 1, '本店', 0, 0), (1, 2, NULL, 0, 0), (2, 1, '北店', 1, 0);
INSERT INTO TSelfInfo VALUES (1, 'ガラビオ自動車'), (2, 'ガラビオ販売');
INSERT INTO TDenBaseInfo VALUES
    (1, '2019-03-20 00:00:00', '2019-03-25 10:30:00', 15000, NULL, '12'),
    (2, '2019-04-02 00:00:00', NULL, 8000.5, NULL, '3456'),
    (3, '2019-05-31 00:00:00', '2019-06-01 00:00:00', 0, NULL, NULL);
INSERT INTO TUser2Info VALUES (10, 7);
INSERT INTO TPPriceWork VALUES ('P1', '', 'PC01'), ('P2', '', 'PC01'), ('P1', '', 'PC02');
INSERT INTO TPName VALUES ('P1', 'オイルフィルター'), ('P2', 'ワイパー');
INSERT INTO TJPrice VALUES (100, 1, 1000), (100, 3, 3000), (200, 2, 2000);
INSERT INTO TUserInfo VALUES (1, 'O''Brien', 3, '東京都', '港区'), (2, '@@見本', 12, '大阪府', NULL);
)";

// On both targets: SQLite, and the database server (where the fixture's statements are
// translated too, as the server's own SQL would read them otherwise).
class TranslatorTest : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    void SetUp() override { fixture(QString::fromUtf8(kTranslatorFixture)); }

    // Tests also call this after SetUp to add rows or tables of their own, so a table made there
    // needs a name the common fixture does not use.
    void fixture(const QString& statements) {
        if (target.isServer()) {
            db.execute(statements);
        } else {
            db.executeNative(statements);
        }
    }

    // Gives each row as a list of texts, which is the form the expected values are written in:
    // "<null>" for Null, "2019/06/01" for a date at midnight, "2020/01/06 9:05:03" for a date with
    // a time.
    QList<QStringList> rows(const QString& sql, const gv::db::Parameters& parameters = {}) {
        return gv::db::testing::rowsOf(db, sql, parameters);
    }

    // Must stay declared before db. Members are initialised in the order of their declaration, and
    // db is bound to the connection this object holds.
    gv::db::testing::TestTarget target{GetParam()};
    Connection& db = target.db();
};

// Runs each TEST_P of this suite once for every value in kTargets, so an expectation has to hold
// on both databases unless the test asks target.isServer().
INSTANTIATE_TEST_SUITE_P(BothTargets, TranslatorTest, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// One statement with the rows it must give. The lists are compared in order, so the same rows in
// another order count as a failure.
struct QueryCase {
    const char* construct;
    const char* sql;
    QList<QStringList> expected;
};

// The plus sign is the hardest of these constructs: SQL Server joins texts and adds numbers with
// it, while SQLite's + only adds. The meaning therefore has to come from the operands' types: 'x'
// + TNAME joins and stays Null when TNAME is Null, while [TUser-KeepOil] + 5 gives 7 + 5 = 12.
TEST_P(TranslatorTest, QueriesAnswerWhatTheServerAnswers) {
    // STR is the case with the most steps. 123.45 with two decimals needs six places, so a length
    // of 5 leaves one decimal, "123.5", and a length of 4 leaves none, " 123" with a blank in
    // front. -12.375 in six places becomes "-12.38". 12345 has five whole digits and cannot fit in
    // four, so four stars come back. For 2.5 with 20 decimals asked, the length of 8 decides:
    // "2.500000".
    const QueryCase cases[] = {
        {"TOP n after ORDER BY",
         "SELECT TOP 2 [TDenBase-No] FROM TDenBaseInfo ORDER BY [TDenBase-No] DESC",
         {{"3"}, {"2"}}},
        {"Top in mixed case", "SELECT Top 1 TNAME FROM TTenpoInfo WHERE Youto=0 ORDER BY TCODE", {{"本店"}}},
        {"TOP (1) correlated inside IN",
         "SELECT [TJPrice-Code],[TJPrice-Class] FROM dbo.TJPrice WHERE [TJPrice-Class] IN (SELECT TOP (1) "
         "TJPrice2.[TJPrice-Class] FROM dbo.TJPrice AS TJPrice2 WHERE "
         "(TJPrice.[TJPrice-Code]=TJPrice2.[TJPrice-Code]) "
         "ORDER BY TJPrice2.[TJPrice-Class] DESC) ORDER BY [TJPrice-Code]",
         {{"100", "3"}, {"200", "2"}}},
        {"dbo. before table and column",
         "SELECT dbo.TTenpoInfo.TNAME FROM dbo.TTenpoInfo WHERE TCODE=1 AND BranchCD=2",
         {{"北店"}}},
        {"text + CASE over a derived table named like its table",
         "SELECT [TSelfInfo-Env1071] + CASE WHEN TTenpoInfo.[TNAME] IS NULL THEN '' ELSE '/' + "
         "TTenpoInfo.[TNAME] END "
         "FROM TSelfInfo LEFT JOIN (SELECT BranchCD, TCODE, TNAME FROM TTenpoInfo WHERE Youto=0) AS "
         "TTenpoInfo "
         "ON TTenpoInfo.BranchCD=TSelfInfo.[TSelfInfo-BranchCD] ORDER BY [TSelfInfo-BranchCD], TCODE",
         {{"ガラビオ自動車/本店"}, {"ガラビオ自動車"}, {"ガラビオ販売"}}},
        {"text + NULL stays NULL", "SELECT 'x' + TNAME FROM TTenpoInfo WHERE TCODE=2", {{"<null>"}}},
        {"number + number adds", "SELECT [TUser-KeepOil] + 5, 1 + 2 * 3 FROM TUser2Info", {{"12", "7"}}},
        {"CHAR(13) + CHAR(10) between texts",
         "SELECT [TUser-Adr1] + CHAR(13) + CHAR(10) + [TUser-Adr2] FROM TUserInfo WHERE [TUser-No]=1",
         {{"東京都\r\n港区"}}},
        {"CAST AS nchar pads to 30",
         "SELECT CAST([TUser-Tyome] AS nchar) + '丁目' FROM TUserInfo WHERE [TUser-No]=1",
         {{QStringLiteral("3") + QString(29, u' ') + QStringLiteral("丁目")}}},
        {"CAST AS INT, REAL, Varchar",
         "SELECT CAST(888 AS INT) AS SOURCE, CAST(0 AS REAL) AS R, CAST('' AS Varchar) AS PNAME",
         {{"888", "0", ""}}},
        {"CAST(null AS datetime)", "SELECT CAST(null AS datetime) AS SortManki", {{"<null>"}}},
        {"date literal yyyy/mm/dd compared with a date column",
         "SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-UriDT] >= '2019/04/02' ORDER BY 1",
         {{"2"}, {"3"}}},
        {"date literal on the left and date-time text",
         "SELECT [TDenBase-No] FROM TDenBaseInfo WHERE '2019/3/25 10:30:00' = [TDenBase-YoDT]",
         {{"1"}}},
        {"BETWEEN two dates",
         "SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-UriDT] BETWEEN '2019/03/01' AND '04/30/2019 "
         "23:59:59'",
         {{"1"}, {"2"}}},
        {"Month() of a date column",
         "SELECT [TDenBase-No] FROM TDenBaseInfo WHERE Month([TDenBase-UriDT]) IN(4,5,6) ORDER BY "
         "[TDenBase-No]",
         {{"2"}, {"3"}}},
        {"REPLACE(STR(x,4,0),' ','0')",
         "SELECT REPLACE(STR([TUser-Tyome],4,0),' ','0') FROM TUserInfo ORDER BY 1",
         {{"0003"}, {"0012"}}},
        {"STR of a text column of digits, as the plate look-up reads a plate number",
         "SELECT REPLACE(STR([TDenBase-PltNo],4,0),' ','0') FROM TDenBaseInfo ORDER BY [TDenBase-No]",
         {{"0012"}, {"3456"}, {"<null>"}}},
        {"STR of a text that is no number reads it as 0",
         "SELECT STR([TSelfInfo-Env1071],4,0) FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=2",
         {{"   0"}}},
        {"STR gives up decimals, one at a time, to fit its length; stars only when the whole part "
         "cannot fit",
         "SELECT STR(123.45,5,2), STR(123.45,6,2), STR(123.45,4,2), STR(-12.375,6,3), STR(12345,4,0), "
         "STR(0.5,1,0), STR(2.5,8,20)",
         {{"123.5", "123.45", " 123", "-12.38", "****", "1", "2.500000"}}},
        {"LIKE with a prefix", "SELECT [TUser-No] FROM TUserInfo WHERE [TUser-Name1] LIKE '@@%'", {{"2"}}},
        {"LEFT OUTER JOIN with two blanks and no blank before FROM",
         "SELECT TOP 1 TTenpoInfo.TNAME,TSelfInfo.[TSelfInfo-Env1071]FROM TTenpoInfo  LEFT OUTER JOIN "
         "TSelfInfo ON TTenpoInfo.BranchCD=TSelfInfo.[TSelfInfo-BranchCD] WHERE TTenpoInfo.Youto=1",
         {{"北店", "ガラビオ販売"}}},
        {"texts compare without case and trailing blanks",
         "SELECT COUNT(*) FROM TPPriceWork WHERE [TPWork-MID]='pc01  '",
         {{"2"}}},
        {"UNION in a derived table with TOP outside",
         "SELECT TOP 1 UriDT FROM (SELECT [TDenBase-UriDT] AS UriDT FROM TDenBaseInfo WHERE [TDenBase-No]=1 "
         "UNION "
         "SELECT [TDenBase-YoDT] FROM TDenBaseInfo WHERE [TDenBase-No]=3) AS KMDAT ORDER BY UriDT DESC",
         {{"2019/06/01"}}},
        {"trailing semicolon", "SELECT COUNT(*) FROM TJPrice;", {{"3"}}},
        {"a negative number",
         "SELECT [TUser-No] FROM TUser2Info WHERE [TUser-KeepOil] > -5 AND -1 < 0",
         {{"10"}}},
    };
    for (const QueryCase& c : cases) {
        // The cases share one loop, so the trace is what tells which construct a failed comparison
        // belongs to.
        SCOPED_TRACE(c.construct);
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected);
    }
}

// Null sorts first, as on the suite's database, wherever a row can hold it: in a nullable column,
// a column of an outer join's missing rows, an output column named like a column that cannot.
TEST_P(TranslatorTest, NullSortsFirstWhereverARowCanHoldIt) {
    // Company 3 has no row in TTenpoInfo, so the outer joins below give it a missing row whose
    // columns are all Null.
    fixture(QStringLiteral("INSERT INTO TSelfInfo VALUES (3, 'ガラビオ商会')"));
    // In the join cases a.[TTen-DlDate] is declared NOT NULL, yet it is Null for company 3 and 0
    // for companies 1 and 2. Ascending order must give 3, 1, 2, so the declaration alone cannot
    // decide whether Nulls need ordering. In the alias case [TTen-DlDate] means the output column,
    // which holds TNAME and can be Null, not the table's column of that name.
    const QueryCase cases[] = {
        {"a nullable column",
         "SELECT TCODE FROM TTenpoInfo WHERE BranchCD = 1 ORDER BY TNAME",
         {{"2"}, {"1"}}},
        {"a nullable column, descending",
         "SELECT TCODE FROM TTenpoInfo WHERE BranchCD = 1 ORDER BY TNAME DESC",
         {{"1"}, {"2"}}},
        {"a column that cannot be Null, of an outer join's missing row",
         "SELECT TSelfInfo.[TSelfInfo-BranchCD] FROM TSelfInfo LEFT JOIN TTenpoInfo AS a ON a.BranchCD = "
         "TSelfInfo.[TSelfInfo-BranchCD] AND a.TCODE = 1 ORDER BY a.[TTen-DlDate], "
         "TSelfInfo.[TSelfInfo-BranchCD]",
         {{"3"}, {"1"}, {"2"}}},
        {"the same, descending",
         "SELECT TSelfInfo.[TSelfInfo-BranchCD] FROM TSelfInfo LEFT JOIN TTenpoInfo AS a ON a.BranchCD = "
         "TSelfInfo.[TSelfInfo-BranchCD] AND a.TCODE = 1 ORDER BY a.[TTen-DlDate] DESC, "
         "TSelfInfo.[TSelfInfo-BranchCD]",
         {{"1"}, {"2"}, {"3"}}},
        {"an output column named like a column that cannot be Null",
         "SELECT TNAME AS [TTen-DlDate] FROM TTenpoInfo WHERE BranchCD = 1 ORDER BY [TTen-DlDate]",
         {{"<null>"}, {"本店"}}},
        {"a column that cannot be Null",
         "SELECT TCODE FROM TTenpoInfo ORDER BY [TTen-DlDate], BranchCD, TCODE",
         {{"1"}, {"2"}, {"1"}}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.construct);
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected);
    }
}

// A subquery applied to each row of the sources before it, as the server's lateral join: an outer
// apply keeps a row it finds nothing for, a cross apply drops it. SQLite has no lateral join and
// refuses it, as both refuse an apply of a table or with a join condition.
TEST_P(TranslatorTest, AnAppliedSubqueryRunsForEachRowBeforeIt) {
    // Company 3 has no row in TTenpoInfo, which is what separates the two kinds: the outer apply
    // returns it with Nulls and the cross apply leaves it out.
    fixture(QStringLiteral("INSERT INTO TSelfInfo VALUES (3, 'ガラビオ商会')"));
    // In the first case company 1 gives a Null name with TCODE 2, a row that was found, while
    // company 3 gives Null for both. In the third, company 1 has one branch with a TCODE above 1,
    // so n is 1 and the later join finds two rows for it. Company 2 has none, so n is 0 and the
    // join finds nothing. In the last, company 1's name is another one, company 2's matches, and
    // company 3 stays through IS NULL.
    const QueryCase cases[] = {
        {"an outer apply, one row of the newest",
         "SELECT s.[TSelfInfo-BranchCD], t.TNAME, t.TCODE FROM TSelfInfo AS s OUTER APPLY (SELECT TOP 1 "
         "TNAME, TCODE FROM TTenpoInfo WHERE BranchCD = s.[TSelfInfo-BranchCD] ORDER BY TCODE DESC) AS t "
         "ORDER BY s.[TSelfInfo-BranchCD]",
         {{"1", "<null>", "2"}, {"2", "北店", "1"}, {"3", "<null>", "<null>"}}},
        {"a cross apply",
         "SELECT s.[TSelfInfo-BranchCD], t.TNAME FROM TSelfInfo s CROSS APPLY (SELECT TOP 1 TNAME FROM "
         "TTenpoInfo WHERE BranchCD = s.[TSelfInfo-BranchCD] ORDER BY TCODE) t ORDER BY "
         "s.[TSelfInfo-BranchCD]",
         {{"1", "本店"}, {"2", "北店"}}},
        {"an apply reading two sources before it, a join after it",
         "SELECT s.[TSelfInfo-BranchCD], c.n, x.TNAME FROM TSelfInfo AS s INNER JOIN TTenpoInfo AS b ON "
         "b.BranchCD = s.[TSelfInfo-BranchCD] AND b.TCODE = 1 OUTER APPLY (SELECT COUNT(*) AS n FROM "
         "TTenpoInfo AS o WHERE o.BranchCD = s.[TSelfInfo-BranchCD] AND o.TCODE > b.TCODE) AS c LEFT JOIN "
         "TTenpoInfo AS x ON x.BranchCD = c.n ORDER BY s.[TSelfInfo-BranchCD], x.TCODE",
         {{"1", "1", "本店"}, {"1", "1", "<null>"}, {"2", "0", "<null>"}}},
        {"an applied value compared as the suite compares texts",
         "SELECT s.[TSelfInfo-BranchCD] FROM TSelfInfo AS s OUTER APPLY (SELECT TOP 1 TNAME AS Name FROM "
         "TTenpoInfo WHERE BranchCD = s.[TSelfInfo-BranchCD] AND TNAME IS NOT NULL) AS t WHERE t.Name = "
         "'北店' OR t.Name IS NULL ORDER BY s.[TSelfInfo-BranchCD]",
         {{"2"}, {"3"}}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.construct);
        if (target.isServer()) {
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected);
        } else {
            // On SQLite the statement must fail with a message that names APPLY, so a bare syntax
            // error from the database would not pass. ADD_FAILURE records that no error came and
            // does not throw, so the catch below does not swallow it.
            try {
                rows(QString::fromUtf8(c.sql));
                ADD_FAILURE() << "no error";
            } catch (const DbError& error) {
                EXPECT_TRUE(error.description().contains(u"APPLY"_s)) << error.description().toStdString();
            }
        }
    }
    // These must fail on both targets, the server included, although it runs the applied
    // subqueries above.
    const char* const refused[] = {
        "SELECT s.[TSelfInfo-BranchCD] FROM TSelfInfo AS s OUTER APPLY TTenpoInfo AS t",
        "SELECT s.[TSelfInfo-BranchCD] FROM TSelfInfo AS s OUTER APPLY (SELECT TNAME FROM TTenpoInfo) AS t "
        "ON t.TNAME = s.[TSelfInfo-Env1071]",
        "UPDATE TTenpoInfo SET TNAME = t.TNAME FROM TTenpoInfo CROSS APPLY (SELECT TOP 1 TNAME FROM "
        "TTenpoInfo AS o WHERE o.BranchCD = 2) AS t",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(db.execute(QString::fromUtf8(sql)), DbError);
    }
    // One branch has had no name since SetUp. Had the refused UPDATE run, it would have written
    // company 2's branch name over that Null and the count would be 0.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TTenpoInfo WHERE TNAME IS NULL"_s), (QList<QStringList>{{"1"}}));
}

// The steps build on one another, so their order matters. The first call runs three deletes and
// returns the sum of their rows, 1 + 1 + 0 = 2, which leaves row 3 of TDenBaseInfo for the date
// checks further down.
TEST_P(TranslatorTest, StatementsChangeWhatTheServerChanges) {
    // Blank-separated statements in one text run in order.
    EXPECT_EQ(
        db.execute(u"DELETE TDenBaseInfo WHERE [TDenBase-No]=1 DELETE TDenBaseInfo WHERE [TDenBase-No]=2 "
                   u"DELETE TUser2Info WHERE [TUser-No]=99"),
        2);
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo")), (QList<QStringList>{{"3"}}));

    // Arithmetic on a number column stays arithmetic.
    db.execute(u"UPDATE TUser2Info SET [TUser-KeepOil]=([TUser-KeepOil]+(5))-(2) WHERE [TUser-No]=10");
    // The fixture's 7 becomes (7 + 5) - 2 = 10. If + had been taken as joining texts, the result
    // would differ.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TUser-KeepOil] FROM TUser2Info")), (QList<QStringList>{{"10"}}));

    // Dates written in the forms the code writes them: due date, stamp, no date.
    db.execute(
        QStringLiteral("INSERT INTO TDenBaseInfo ([TDenBase-No],[TDenBase-UriDT],[TDenBase-UpDate],"
                       "[TDenBase-YoDT]) VALUES (4,'2020/1/5','01/06/2020 09:05:03','')"));
    // A time without a date falls on day zero of the OLE date count, 1899/12/30. The search for
    // '1899/12/30' further down finds row 3 through this.
    db.execute(QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-YoDT]='0:00:00' WHERE [TDenBase-No]=3"));
    // '01/06/2020' is read with the month first, so it is 6 January, and '2020/1/5' comes back
    // with its month and day padded to two digits.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TDenBase-UriDT],[TDenBase-UpDate],[TDenBase-YoDT] FROM TDenBaseInfo "
                            "WHERE [TDenBase-No]=4")),
        (QList<QStringList>{{"2020/01/05", "2020/01/06 9:05:03", "<null>"}}));
    Recordset stored;
    // The cast to text goes round the reading of the column as a date and shows the stored form:
    // year first, padded to two digits and with a midnight time. In that form the order of the
    // texts is also the order of the dates.
    stored.open(u"SELECT CAST([TDenBase-UriDT] AS TEXT) FROM TDenBaseInfo WHERE [TDenBase-No]=4", db);
    EXPECT_EQ(stored.value(0).toString(), QStringLiteral("2020-01-05 00:00:00"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-YoDT]='1899/12/30'")),
        (QList<QStringList>{{"3"}}));

    // UPDATE ... FROM with the target in its own FROM list.
    db.execute(QStringLiteral(
        "UPDATE TPPriceWork SET [TPWork-Name]=[TPNM-Alias] FROM TPPriceWork INNER JOIN TPName "
        "ON TPPriceWork.[TPWork-Code]=TPName.[TPNM-Code] WHERE TPPriceWork.[TPWork-MID]='PC01'"));
    // P1 under PC02 has an alias in TPName as well, but the WHERE leaves it out, so its name must
    // be unchanged. This shows that the join's filter still limits which rows are written.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TPWork-Code],[TPWork-MID],[TPWork-Name] FROM TPPriceWork "
                                  "ORDER BY [TPWork-MID],[TPWork-Code]")),
              (QList<QStringList>{
                  {"P1", "PC01", "オイルフィルター"}, {"P2", "PC01", "ワイパー"}, {"P1", "PC02", ""}}));

    // SELECT ... INTO makes a table with the columns' types.
    db.execute(u"SELECT [TUser-No], [TUser-Name1] INTO TUserCopy FROM TUserInfo WHERE [TUser-No]=1");
    Recordset copy;
    copy.open(u"SELECT * FROM TUserCopy", db);
    EXPECT_EQ(copy.value(u"TUser-Name1").toString(), QStringLiteral("O'Brien"));
    // Columns count from 0, so this is the name. The copied column must report a text type of
    // variable length as in the source table, not merely hold the right value.
    EXPECT_EQ(copy.column(1).type.type, gv::db::AdoType::VarWChar);
}

// On this data layer a CREATE VIEW for a name already in use replaces the view, where SQLite by
// itself would report that the view exists.
TEST_P(TranslatorTest, CreateViewReplacesAViewOfTheSameName) {
    db.execute(
        u"CREATE VIEW [VJPrice_1_PC01_5] AS SELECT [TJPrice-Code] AS Code FROM dbo.TJPrice WHERE "
        u"[TJPrice-Class]=1");
    // This view reads the first one, so the replacement that follows may neither fail because of
    // it nor drop it.
    db.execute(u"CREATE VIEW [VJPriceSum_1_PC01_5] AS SELECT COUNT(*) AS N FROM [VJPrice_1_PC01_5]");
    // Replaced while another view reads it.
    db.execute(
        u"CREATE VIEW [VJPrice_1_PC01_5] AS SELECT TOP 100 PERCENT [TJPrice-Code] AS Code FROM TJPrice");
    // The first definition kept class 1 alone, which is one row. The answer 3 shows that the
    // dependent view reads the new definition, which covers all rows of TJPrice.
    EXPECT_EQ(rows(QStringLiteral("SELECT N FROM [VJPriceSum_1_PC01_5]")), (QList<QStringList>{{"3"}}));
}

TEST_P(TranslatorTest, AViewReplacedWithOtherColumnsKeepsTheViewsReadingIt) {
    db.execute(u"CREATE VIEW [VJNameNo2Count_1_PC01_5] AS SELECT [TJPrice-Code] AS Code FROM TJPrice"_s);
    db.execute(
        u"CREATE VIEW [VJNamePriceSum_1_PC01_5] AS SELECT COUNT(*) AS N FROM [VJNameNo2Count_1_PC01_5]"_s);
    // Other names, types and order: the view is made anew and the view reading it made again.
    db.execute(
        u"CREATE VIEW [VJNameNo2Count_1_PC01_5] AS SELECT [TJPrice-Price] AS Price, [TJPrice-Code] AS Code "
        u"FROM TJPrice WHERE [TJPrice-Class] > 1"_s);
    // The rows with classes 3 and 2 pass the new filter and the row with class 1 does not, so the
    // count through the dependent view is 2.
    EXPECT_EQ(rows(u"SELECT N FROM [VJNamePriceSum_1_PC01_5]"_s), (QList<QStringList>{{"2"}}));
    Recordset view;
    view.open(u"SELECT * FROM [VJNameNo2Count_1_PC01_5] ORDER BY Code"_s, db);
    EXPECT_EQ(view.column(0).name, u"Price"_s);
    // The column's type has to reach the caller through the view: Price is MONEY in the table and
    // must arrive as Currency, not as a plain floating-point number.
    EXPECT_EQ(view.column(0).type.type, gv::db::AdoType::Currency);
    EXPECT_EQ(view.value(u"Code"_s).toInt(), 100);
}

// The suite's equality and order of texts, in the database's own comparisons.
TEST_P(TranslatorTest, TextsCompareAndSortByTheSuitesRules) {
    // The words come in pairs that differ in one respect: half and full width, voiced and
    // unvoiced, trailing blanks, a backslash. The Null row must match none of the conditions below
    // and must still take its place in the order.
    fixture(
        u"CREATE TABLE TWords ([Id] INT, [Word] NVARCHAR(20) COLLATE NOCASE);"
        u"INSERT INTO TWords VALUES (1, 'ｶｰ'), (2, 'ガ'), (3, 'ab  '), (4, 'a\\b'), (5, '井'), (6, '安'),"
        u" (7, 'ｱﾙﾌｧｰﾄﾞ'), (8, 'アルファード'), (9, 'ヴェゼル'), (10, 'ウ'), (11, NULL);"_s);
    // One condition on Word with the ids it must select. Conditions that hold a ? take their value
    // from the parameters, so literal and bound texts are held to the same rules.
    struct Case {
        const char* condition;
        gv::db::Parameters parameters;
        QList<QStringList> ids;
    };
    // 'カー' equals the half-width 'ｶｰ', but 'カ' equals neither that nor the voiced 'ガ'. 'AB' and
    // the full-width 'Ａｂ' both find 'ab  ', so width, case and trailing blanks do not count. In
    // LIKE the backslash is an ordinary character and not an escape, and 'A_' finds 'ab  ' because
    // its trailing blanks do not count there either.
    const Case cases[] = {
        {"[Word] = 'カー'", {}, {{"1"}}},
        {"[Word] = ?", {u"カー"_s}, {{"1"}}},
        {"[Word] = 'カ'", {}, {}},
        {"[Word] = 'AB'", {}, {{"3"}}},
        {"[Word] = ?", {u"Ａｂ"_s}, {{"3"}}},
        {"[Word] LIKE 'a\\b'", {}, {{"4"}}},
        {"[Word] LIKE 'ｶ%'", {}, {{"1"}}},
        {"[Word] LIKE 'A_'", {}, {{"3"}}},
        {"[Word] NOT LIKE '%ー%' AND [Id] < 5", {}, {{"2"}, {"3"}, {"4"}}},
        {"[Word] = 'ｱﾙﾌｧｰﾄﾞ'", {}, {{"7"}, {"8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(
            rows(u"SELECT [Id] FROM TWords WHERE %1 ORDER BY [Id]"_s.arg(QString::fromUtf8(c.condition)),
                 c.parameters),
            c.ids);
    }
    // The half-width and full-width spellings of one word are equal in the order, so Id decides
    // between them. 安 comes before 井 although its code point, U+5B89, is above U+4E95, so an order
    // by code points would fail here.
    EXPECT_EQ(rows(u"SELECT [Word] FROM TWords WHERE [Id] >= 5 ORDER BY [Word], [Id]"_s),
              (QList<QStringList>{
                  {"<null>"}, {"ｱﾙﾌｧｰﾄﾞ"}, {"アルファード"}, {"ウ"}, {"ヴェゼル"}, {"安"}, {"井"}}));
    // Descending order turns the whole list round, so the Null row moves from the first place to
    // the last.
    EXPECT_EQ(rows(u"SELECT [Word] FROM TWords WHERE [Id] IN (5, 6, 11) ORDER BY [Word] DESC"_s),
              (QList<QStringList>{{"井"}, {"安"}, {"<null>"}}));
    // Grouping uses the same equality as the comparisons: the two spellings form one group of 2,
    // not two groups of 1.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TWords WHERE [Id] IN (7, 8) GROUP BY [Word]"_s),
              (QList<QStringList>{{"2"}}));
}

// Rows 2 and 3 are dated on or after 1 April and the second parameter removes row 3, so one
// remains. Compared as plain text, '2019/04/01' would sort after each stored '2019-…' date,
// because "/" follows "-", and the count on SQLite would be 0.
TEST_P(TranslatorTest, BoundParametersMeetDateColumnsAsDates) {
    EXPECT_EQ(
        rows(QStringLiteral(
                 "SELECT COUNT(*) FROM TDenBaseInfo WHERE [TDenBase-UriDT] >= ? AND [TDenBase-No] <> ?"),
             {QStringLiteral("2019/04/01"), 3}),
        (QList<QStringList>{{"1"}}));
    // The quote, the bracket and the "--" are part of the bound value and must be stored character
    // for character. Nothing in the value may be read as part of the statement.
    db.execute(u"UPDATE TUserInfo SET [TUser-Name1]=? WHERE [TUser-No]=?",
               {QStringLiteral("O'Hara'); DROP TABLE x;--"), 2});
    EXPECT_EQ(rows(QStringLiteral("SELECT [TUser-Name1] FROM TUserInfo WHERE [TUser-No]=2")),
              (QList<QStringList>{{"O'Hara'); DROP TABLE x;--"}}));
}

// A text column meets a bound number as the server meets it: the text converted to a number
// (blanks around it, leading zeros and trailing decimals do not count; a text that is not a
// number matches nothing). A bound text meets a text column as text and a number column as the
// number it reads as.
TEST_P(TranslatorTest, BoundNumbersMeetTextColumnsAsNumbers) {
    // '5', '05' and '5 ' are all the number 5 but are not all equal as texts, and 'five' is no
    // number. The two ways of comparing therefore give different counts.
    fixture(
        u"CREATE TABLE TCodes (Txt NVARCHAR(10) COLLATE NOCASE, Num INT);"
        u"INSERT INTO TCodes VALUES ('5', 5), ('05', 5), ('5 ', 6), ('5.50', 7), ('five', 8);"_s);
    // The expected result is only a count, so each case is one condition, its parameters and the
    // number of rows of TCodes that meet it.
    struct Case {
        const char* name;
        const char* condition;
        gv::db::Parameters parameters;
        int rows;
    };
    // The number 5 finds '5', '05' and '5 ', so 3 rows, and 5.5 finds '5.50'. Below the number 10
    // lie four texts, but below the text '10' lies '05' alone, since '5' sorts after '1'. The text
    // '5' finds '5' and '5 ' but not '05', so 2. With 'FIVE' beside the number 5, each parameter
    // keeps its own rule: 3 + 1 = 4.
    const Case cases[] = {
        {"Long against text", "Txt = ?", {qint32(5)}, 3},
        {"Integer against text", "Txt = ?", {qint16(5)}, 3},
        {"Double against text", "Txt = ?", {5.0}, 3},
        {"Double with a fraction against text", "Txt = ?", {5.5}, 1},
        {"Currency against text", "Txt = ?", {gv::value(gv::Currency::fromLong(5))}, 3},
        {"Currency with a fraction against text", "Txt = ?", {gv::value(gv::Currency::fromDouble(5.5))}, 1},
        {"Long on the left", "? = Txt", {qint32(5)}, 3},
        {"Long ordered against text", "Txt < ?", {qint32(10)}, 4},
        {"Longs in a list", "Txt IN (?, ?)", {qint32(5), qint32(7)}, 3},
        {"Long beside a text parameter", "Txt = ? OR Txt = ?", {qint32(5), QStringLiteral("FIVE")}, 4},
        {"text digits against text", "Txt = ?", {QStringLiteral("5")}, 2},
        {"text digits ordered against text", "Txt < ?", {QStringLiteral("10")}, 1},
        {"text digits against a number", "Num = ?", {QStringLiteral("05")}, 2},
        {"Long against a number", "Num = ?", {qint32(5)}, 2},
        {"Double against a number", "Num = ?", {5.0}, 2},
        {"Currency against a number", "Num > ?", {gv::value(gv::Currency::fromDouble(6.5))}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TCodes WHERE %1").arg(QLatin1String(c.condition)),
                       c.parameters),
                  (QList<QStringList>{{QString::number(c.rows)}}));
    }
}

// SQLite keeps any text and any whole number, the server any text: the data layer refuses a
// value its column cannot hold on both targets alike, with one message naming the column.
TEST_P(TranslatorTest, ValuesBeyondTheirColumnsAreRefusedNamingTheColumn) {
    // Each case runs one statement that either must succeed or must fail with the exact text
    // given, the same on both targets.
    struct Case {
        const char* name;
        // The value to check may be a sum, product or quotient of constants, which is worked out
        // before it is compared. 5 - 3 * 1073741824 * 1 is -3221225467 and beyond INT, while -5 +
        // 0 - 2147483643 is exactly its lower end and is written. 4294967295 / 2 is refused for
        // its half, and 4294967292 / 2 = 2147483646 fits.
        const char* sql;
        // A bound value is held to its column after rounding to the column's places.
        // 99999999.99609375 would become 100000000.00, one digit too many for DECIMAL(10,2), and a
        // Currency of 999999999999.5 would become 10^12 in DECIMAL(12,0). -999999999999.4 rounds
        // towards zero and fits.
        gv::db::Parameters parameters;
        // The message gives the column, the limit and the refused value before rounding, such as
        // 32767.5 for a SMALLINT. A DECIMAL written as 1e12 is shown in that form, while 1e16 for
        // MONEY is shown with all its digits.
        const char* refusal;  // nullptr: written
    };
    // Exactly four characters, the full size of TDenBase-PltNo, so the parameter case can go one
    // beyond it by adding a single digit.
    const QString four = u"品川ナン"_s;
    // Lengths are those of the value, not of its spelling in the statement: 'O''Br' is four
    // characters and fits, N'O''Bri' is five and does not. A number written to a text column
    // counts its digits, so 1234 fits in four places and 12345 does not. A literal's decimals are
    // rounded first: 99999999.994 becomes .99 and fits, .995 goes past the end, and 32767.49 fits
    // SMALLINT where 32767.5 does not.
    const Case cases[] = {
        {"text of the size",
         "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-PltNo]) VALUES (10, '品川ナン')",
         {},
         nullptr},
        {"text one longer",
         "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-PltNo]) VALUES (10, '品川ナンバ')",
         {},
         "[TDenBase-PltNo] に入る文字は 4 文字までです（5 文字の値は保存できません）"},
        {"text of the size with a quote written doubled",
         "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-PltNo]) VALUES (10, 'O''Br')",
         {},
         nullptr},
        {"text one longer with a quote written doubled",
         "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-PltNo]) VALUES (10, N'O''Bri')",
         {},
         "[TDenBase-PltNo] に入る文字は 4 文字までです（5 文字の値は保存できません）"},
        {"blanks beyond the size",
         "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-PltNo]) VALUES (10, '12  ')",
         {},
         nullptr},
        {"a parameter",
         "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-PltNo]) VALUES (10, ?)",
         {four + u"1"_s},
         "[TDenBase-PltNo] に入る文字は 4 文字までです（5 文字の値は保存できません）"},
        {"every column of the table",
         "INSERT INTO TUserInfo VALUES (5, "
         "'ガラビオ自動車ガラビオ自動車ガラビオ自動車ガラビオ自動車ガラビオ自動車ガラビオ自動車', 1, '', '')",
         {},
         "[TUser-Name1] に入る文字は 40 文字までです（42 文字の値は保存できません）"},
        {"an update",
         "UPDATE TDenBaseInfo SET [TDenBase-PltNo] = 'ABCDE' WHERE [TDenBase-No] = 1",
         {},
         "[TDenBase-PltNo] に入る文字は 4 文字までです（5 文字の値は保存できません）"},
        {"an update by parameter",
         "UPDATE TDenBaseInfo SET [TDenBase-TotalKin] = 0, [TDenBase-PltNo] = ? WHERE [TDenBase-No] = 1",
         {u"ABCDE"_s},
         "[TDenBase-PltNo] に入る文字は 4 文字までです（5 文字の値は保存できません）"},
        {"a number that fits a sized text",
         "UPDATE TDenBaseInfo SET [TDenBase-PltNo] = 1234 WHERE [TDenBase-No] = 1",
         {},
         nullptr},
        {"a number parameter that fits a sized text",
         "UPDATE TDenBaseInfo SET [TDenBase-TotalKin] = 5, [TDenBase-PltNo] = ? WHERE [TDenBase-No] = 1",
         {qint32(1234)},
         nullptr},
        {"a number into a sized text",
         "UPDATE TDenBaseInfo SET [TDenBase-PltNo] = 12345 WHERE [TDenBase-No] = 1",
         {},
         "[TDenBase-PltNo] に入る文字は 4 文字までです（5 文字の値は保存できません）"},
        {"INT at its end",
         "INSERT INTO TTenpoInfo (BranchCD, TCODE) VALUES (2147483647, -2147483648)",
         {},
         nullptr},
        {"INT beyond",
         "INSERT INTO TTenpoInfo (BranchCD, TCODE) VALUES (1, 2147483648)",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（2147483648 は保存できません）"},
        {"INT beyond by parameter",
         "UPDATE TTenpoInfo SET TCODE = ? WHERE BranchCD = 2",
         {3e9},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（3000000000 は保存できません）"},
        {"SMALLINT beyond",
         "UPDATE TTenpoInfo SET Youto = 40000 WHERE BranchCD = 2",
         {},
         "[Youto] に入る数は -32768 から 32767 までです（40000 は保存できません）"},
        {"MONEY beyond",
         "UPDATE TDenBaseInfo SET [TDenBase-TotalKin] = 1e16 WHERE [TDenBase-No] = 1",
         {},
         "[TDenBase-TotalKin] に入る数は -922337203685477.5808 から 922337203685477.5807 までです"
         "（10000000000000000 は保存できません）"},
        {"DECIMAL(10,2) at its ends",
         "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Suryo], [TDenDet-Kingaku]) "
         "VALUES (1, -99999999.99, 999999999999)",
         {},
         nullptr},
        {"DECIMAL(10,2) beyond",
         "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Suryo]) VALUES (1, 1000000000)",
         {},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（1000000000 は保存できません）"},
        {"DECIMAL(10,2) beyond by parameter",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = ? WHERE [TDenDet-No] = 1",
         {1e9},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（1000000000 は保存できません）"},
        {"DECIMAL(10,2) negative beyond by text parameter",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = ? WHERE [TDenDet-No] = 1",
         {u"-123456789.5"_s},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（-123456789.5 "
         "は保存できません）"},
        {"DECIMAL(10,2) by a Double parameter just inside its places",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = ? WHERE [TDenDet-No] = 1",
         {-99999998.75},
         nullptr},
        {"DECIMAL(10,2) by a Double parameter rounding past the end",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = ? WHERE [TDenDet-No] = 1",
         {99999999.99609375},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（99999999.99609375 "
         "は保存できません）"},
        {"a third decimal rounded away",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = 99999999.994 WHERE [TDenDet-No] = 1",
         {},
         nullptr},
        {"a third decimal rounding past the end",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = 99999999.995 WHERE [TDenDet-No] = 1",
         {},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（99999999.995 "
         "は保存できません）"},
        {"DECIMAL(12,0) of 10^12",
         "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Kingaku]) VALUES (1, 1000000000000)",
         {},
         "[TDenDet-Kingaku] に入る数は -999999999999 から 999999999999 までです（1000000000000 "
         "は保存できません）"},
        {"DECIMAL(12,0) of 10^12 written with an exponent",
         "UPDATE TDenDetInfo SET [TDenDet-Kingaku] = 1e12 WHERE [TDenDet-No] = 1",
         {},
         "[TDenDet-Kingaku] に入る数は -999999999999 から 999999999999 までです（1e12 は保存できません）"},
        {"DECIMAL(12,0) by a Currency rounding up",
         "UPDATE TDenDetInfo SET [TDenDet-Kingaku] = ? WHERE [TDenDet-No] = 1",
         {gv::value(gv::Currency::fromDouble(999999999999.5))},
         "[TDenDet-Kingaku] に入る数は -999999999999 から 999999999999 までです（999999999999.5 "
         "は保存できません）"},
        {"DECIMAL(12,0) by a Currency rounding down",
         "UPDATE TDenDetInfo SET [TDenDet-Kingaku] = ? WHERE [TDenDet-No] = 1",
         {gv::value(gv::Currency::fromDouble(-999999999999.4))},
         nullptr},
        {"INT beyond below, written with a minus",
         "INSERT INTO TTenpoInfo (BranchCD, TCODE) VALUES (1, -2147483649)",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（-2147483649 は保存できません）"},
        {"INT beyond as a negated group",
         "INSERT INTO TTenpoInfo (BranchCD, TCODE) VALUES (1, -(2147483649))",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（-2147483649 は保存できません）"},
        {"INT beyond as a difference",
         "INSERT INTO TTenpoInfo (BranchCD, TCODE) VALUES (1, 0-2147483649)",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（-2147483649 は保存できません）"},
        {"INT beyond as a sum of groups",
         "UPDATE TTenpoInfo SET TCODE = (2147483647) - (-(1)) WHERE BranchCD = 2",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（2147483648 は保存できません）"},
        {"INT beyond as a product",
         "INSERT INTO TTenpoInfo (BranchCD, TCODE) VALUES (1, 2 * 2000000000)",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（4000000000 は保存できません）"},
        {"INT beyond as a product in a sum, negated",
         "UPDATE TTenpoInfo SET TCODE = 5 - 3 * (1073741824) * 1 WHERE BranchCD = 2",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（-3221225467 は保存できません）"},
        {"INT beyond as a quotient",
         "UPDATE TTenpoInfo SET TCODE = 9000000000 / 2 WHERE BranchCD = 2",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（4500000000 は保存できません）"},
        {"INT beyond as a quotient by its half",
         "UPDATE TTenpoInfo SET TCODE = 4294967295 / 2 WHERE BranchCD = 2",
         {},
         "[TCODE] に入る数は -2147483648 から 2147483647 までです（2147483648 は保存できません）"},
        {"INT within as a quotient",
         "UPDATE TTenpoInfo SET TCODE = 4294967292 / 2 WHERE BranchCD = 2",
         {},
         nullptr},
        {"SMALLINT beyond as a product of a fraction",
         "UPDATE TTenpoInfo SET Youto = 2.5 * 20000 WHERE BranchCD = 2",
         {},
         "[Youto] に入る数は -32768 から 32767 までです（50000 は保存できません）"},
        {"INT within as a negated group and a difference",
         "UPDATE TTenpoInfo SET TCODE = -(5) + 0-2147483643 WHERE BranchCD = 2",
         {},
         nullptr},
        {"SMALLINT by a fraction rounding to its end",
         "UPDATE TTenpoInfo SET Youto = 32767.49 WHERE BranchCD = 2",
         {},
         nullptr},
        {"SMALLINT by a fraction rounding beyond",
         "UPDATE TTenpoInfo SET Youto = 32767.5 WHERE BranchCD = 2",
         {},
         "[Youto] に入る数は -32768 から 32767 までです（32767.5 は保存できません）"},
        {"SMALLINT by a fraction after a minus rounding beyond",
         "UPDATE TTenpoInfo SET Youto = -32768.5 WHERE BranchCD = 2",
         {},
         "[Youto] に入る数は -32768 から 32767 までです（-32768.5 は保存できません）"},
        {"MONEY by a decimal inside its range",
         "UPDATE TDenBaseInfo SET [TDenBase-TotalKin] = -92233720368547.5 WHERE [TDenBase-No] = 1",
         {},
         nullptr},
        {"DECIMAL(10,2) by decimals well inside",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = -99999998.99 WHERE [TDenDet-No] = 1",
         {},
         nullptr},
        {"SMALLINT beyond below in an update",
         "UPDATE TTenpoInfo SET Youto = -40000 WHERE BranchCD = 2",
         {},
         "[Youto] に入る数は -32768 から 32767 までです（-40000 は保存できません）"},
        {"MONEY beyond below",
         "UPDATE TDenBaseInfo SET [TDenBase-TotalKin] = -1e16 WHERE [TDenBase-No] = 1",
         {},
         "[TDenBase-TotalKin] に入る数は -922337203685477.5808 から 922337203685477.5807 までです"
         "（-10000000000000000 は保存できません）"},
        {"DECIMAL(10,2) beyond below",
         "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Suryo]) VALUES (1, -1000000000)",
         {},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（-1000000000 は保存できません）"},
        {"DECIMAL(10,2) rounding past its end below",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = -99999999.995 WHERE [TDenDet-No] = 1",
         {},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（-99999999.995 "
         "は保存できません）"},
        {"DECIMAL(10,2) beyond by a parameter after a minus",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = -? WHERE [TDenDet-No] = 1",
         {1e9},
         "[TDenDet-Suryo] に入る数は -99999999.99 から 99999999.99 までです（-1000000000 は保存できません）"},
        {"a negative parameter after a minus that fits",
         "UPDATE TDenDetInfo SET [TDenDet-Suryo] = -? WHERE [TDenDet-No] = 1",
         {-5.5},
         nullptr},
        {"NUL in a sized text by parameter",
         "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Name]) VALUES (1, ?)",
         {u"ab"_s + QChar(0) + u"cd"_s},
         "[TDenDet-Name] に文字コード 0 の文字（NUL）を含む値は保存できません"},
        {"NUL in an unsized text",
         "UPDATE TDenDetInfo SET [TDenDet-Memo] = ? WHERE [TDenDet-No] = 1",
         {QChar(0) + u"memo"_s},
         "[TDenDet-Memo] に文字コード 0 の文字（NUL）を含む値は保存できません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = QString::fromUtf8(c.sql);
        // This transaction is not committed, so what an accepted case writes is undone when the
        // loop's body ends, and the next case finds the fixture's rows again.
        gv::db::ScopedTransaction save(db);
        try {
            db.execute(sql, c.parameters);
            // Reached only when the statement was accepted, so a case that names a refusal fails
            // here.
            EXPECT_EQ(c.refusal, nullptr);
        } catch (const DbError& error) {
            // An accepted case has a null refusal, and a std::string must not be compared with a
            // null pointer. The "" stands in for it, so an unwanted refusal fails the test and
            // prints its message.
            EXPECT_EQ(error.description().toStdString(), c.refusal == nullptr ? "" : c.refusal);
            // The error carries the statement as the caller passed it, not the text it was
            // translated to, so a caller can recognise its own statement.
            EXPECT_EQ(error.sql(), sql);
        }
    }
}

// The suite's writers put values into the statement's text: a text holding the character 0
// there is refused as a bound one is, and nothing is written on either target.
TEST_P(TranslatorTest, ATextHoldingNulInTheStatementIsRefusedNamingTheColumn) {
    // The text is put together at run time from its parts. A QString keeps its length apart from
    // its characters, so the zero character does not end it and the "cd" behind it still belongs
    // to the value.
    const QString nul = u"ab"_s + QChar(0) + u"cd"_s;
    // One statement writes a sized column and the other an unsized NTEXT with an N before the
    // quote. A check that looked at declared sizes alone would miss the second.
    const QString statements[] = {
        u"INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Name]) VALUES (2, '"_s + nul + u"')"_s,
        u"INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Memo]) VALUES (2, N'"_s + nul + u"')"_s,
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        try {
            db.execute(sql);
            ADD_FAILURE() << "written";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.description().contains(u"（NUL）を含む値は保存できません"_s))
                << error.description().toStdString();
            // The message has to begin with the column's name in brackets, since the caller has no
            // other hint which value of the statement was refused.
            EXPECT_TRUE(error.description().startsWith(u"[TDenDet-"_s)) << error.description().toStdString();
        }
    }
    // Reads the table after both refusals, as a value cut off at the zero character and stored as
    // 'ab' would otherwise go unnoticed.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TDenDetInfo"_s), (QList<QStringList>{{"0"}}));
}

// A save whose later statement writes a value too long for its column leaves nothing behind.
TEST_P(TranslatorTest, ASaveWithATextTooLongIsRolledBackWhole) {
    try {
        // Declared inside the try block, so an exception destroys it, and thereby rolls the save
        // back, before the catch block runs. The queries at the end then see the state after the
        // rollback.
        gv::db::ScopedTransaction save(db);
        db.execute(u"UPDATE TUser2Info SET [TUser-KeepOil] = 8 WHERE [TUser-No] = 10"_s);
        // TNAME holds 40 characters and the value has 41. The update before this one has already
        // succeeded by then, which gives the rollback something to undo.
        db.execute(u"INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME) VALUES (3, 1, ?)"_s,
                   {QString(41, u'店')});
        save.commit();
        ADD_FAILURE() << "saved";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.description().contains(u"[TNAME]"_s)) << error.description().toStdString();
    }
    // The fixture's 7 is back. An 8 here would mean that the first statement had outlived the
    // failed save.
    EXPECT_EQ(rows(u"SELECT [TUser-KeepOil] FROM TUser2Info"_s), (QList<QStringList>{{"7"}}));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TTenpoInfo WHERE BranchCD = 3"_s), (QList<QStringList>{{"0"}}));
}

// A text run again with new parameters (rows written one at a time) is not checked again for
// the literals it passed; another text of the same shape is, however often the first ran.
TEST_P(TranslatorTest, EveryTextsLiteralsAreCheckedHoweverOftenItsShapeRan) {
    // The two texts differ only in the name written as a literal. A check remembered by the
    // statement's shape, with its literals left out, would take the second for the first and let
    // it through.
    const QString fits = u"INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME) VALUES (3, ?, '短い名前')"_s;
    const QString tooLong =
        u"INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME) VALUES (3, ?, '"_s + QString(41, u'店') + u"')"_s;
    struct Run {
        // A reference, not a copy: the runs point at the two texts above, which live until the end
        // of the test.
        const QString& sql;
        bool refused;
    };
    // The accepted text runs twice before the long one comes, so its shape is well known by then.
    // The long one also runs twice in a row, so a refusal may not be remembered as a pass.
    const Run runs[] = {{fits, false}, {fits, false},   {tooLong, true},
                        {fits, false}, {tooLong, true}, {tooLong, true}};
    int code = 0;
    for (const Run& run : runs) {
        // The trace shows the counter before it is raised, so a failure traced as 2 belongs to the
        // run that wrote TCODE 3.
        SCOPED_TRACE(code);
        try {
            // The counter rises before the call and therefore also for refused runs. That is why
            // the accepted runs, the first, second and fourth, leave the codes 1, 2 and 4.
            db.execute(run.sql, {++code});
            EXPECT_FALSE(run.refused);
        } catch (const DbError& error) {
            EXPECT_TRUE(run.refused);
            EXPECT_TRUE(error.description().contains(u"[TNAME]"_s)) << error.description().toStdString();
        }
    }
    EXPECT_EQ(rows(u"SELECT TCODE FROM TTenpoInfo WHERE BranchCD = 3 ORDER BY TCODE"_s),
              (QList<QStringList>{{"1"}, {"2"}, {"4"}}));
}

TEST_P(TranslatorTest, ValuesWrittenBesideParametersAreCheckedUntilTheirTextFitsAndParametersAlways) {
    const QString fits = u"INSERT INTO TTenpoInfo (BranchCD, TCODE, Youto, TNAME) VALUES (4, ?, 1, ?)"_s;
    // 70000 is beyond SMALLINT, whose upper end is 32767. It is written as a literal, while the
    // name beside it is a parameter, so either one can be the cause of a refusal.
    const QString tooLarge =
        u"INSERT INTO TTenpoInfo (BranchCD, TCODE, Youto, TNAME) VALUES (4, ?, 70000, ?)"_s;
    const QString longName(41, u'店');
    struct Run {
        const QString& sql;
        QString name;
        const char* refusedColumn;  // nullptr: written
    };
    // In the second run the text has already passed, yet its new parameter is too long and must
    // still be refused. The fourth run repeats a refused text, which must be refused again. The
    // fifth shows that the refusals in between did not spoil the good text.
    const Run runs[] = {
        {fits, u"短い"_s, nullptr},       {fits, longName, "[TNAME]"}, {tooLarge, u"短い"_s, "[Youto]"},
        {tooLarge, u"短い"_s, "[Youto]"}, {fits, u"短い"_s, nullptr},  {fits, longName, "[TNAME]"},
    };
    int code = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(code);
        try {
            db.execute(run.sql, {++code, run.name});
            EXPECT_EQ(run.refusedColumn, nullptr);
        } catch (const DbError& error) {
            // Must be an ASSERT: QString::fromUtf8 turns a null pointer into an empty text, which
            // any message contains, so the check below would pass for a run that should have been
            // written.
            ASSERT_NE(run.refusedColumn, nullptr) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(run.refusedColumn)))
                << error.description().toStdString();
        }
    }
    // The first and fifth runs were accepted and the other four refused, so only the codes 1 and 5
    // are in the table.
    EXPECT_EQ(rows(u"SELECT TCODE FROM TTenpoInfo WHERE BranchCD = 4 ORDER BY TCODE"_s),
              (QList<QStringList>{{"1"}, {"5"}}));
}

TEST_P(TranslatorTest, UntranslatableStatementsFailNamingTheStatement) {
    // Each statement fails for its own reason: a percentage other than the 100 that views may
    // carry, arithmetic on a date column, a + between columns whose types are unknown, a text that
    // is no date beside a date column, and a bracket left open.
    const char* const statements[] = {
        "SELECT TOP 10 PERCENT TNAME FROM TTenpoInfo",
        "SELECT [TDenBase-UriDT] + 1 FROM TDenBaseInfo",
        "SELECT [NoSuchColumn] + [AnotherUnknown] FROM TTenpoInfo",
        "SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-UriDT] > 'next week'",
        "SELECT TNAME FROM TTenpoInfo WHERE (TCODE=1",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        try {
            db.execute(QString::fromUtf8(sql));
            // Records that no error came and lets the loop go on, so one statement that wrongly
            // succeeds does not hide the results of the others.
            ADD_FAILURE() << "no error";
        } catch (const DbError& error) {
            // The error must hold the text exactly as it was passed in, and the next check asks
            // for a message that is not empty.
            EXPECT_EQ(error.sql(), QString::fromUtf8(sql));
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
}

TEST_P(TranslatorTest, RepeatedStatementIsTranslatedOnce) {
    const QString sql = QStringLiteral("SELECT TNAME FROM TTenpoInfo WHERE TCODE=1");
    // The count is taken after SetUp, whose own statements may already have raised it, so only the
    // difference is compared. Five runs of the same text must add one translation, not five.
    const long before = db.translationCount();
    for (int i = 0; i < 5; ++i) {
        rows(sql);
    }
    EXPECT_EQ(db.translationCount(), before + 1);
}

}  // namespace

// A name may hold a ] (a workstation name in a view's name): the suite writes it doubled
// between brackets, and every statement that names it, rewritten or not, reaches the table.
TEST_P(TranslatorTest, NamesHoldingAClosingBracketAreWrittenWithItDoubled) {
    // Between brackets ]] stands for one ], so [Work_PC]]1] names the table Work_PC]1 and [No]]]
    // the column No] with its closing bracket. The statements depend on those before them: three
    // rows go in, row 2 becomes 'bx', row 1 becomes 'z' through the alias W, and row 3 is deleted.
    // The view, the copy made from it and the changed column then build on the two rows left.
    const char* const statements[] = {
        "CREATE TABLE [Work_PC]]1] ([Code]]No] INT, [Name] NVARCHAR(20))",
        "INSERT INTO [Work_PC]]1] ([Code]]No], [Name]) VALUES (1, 'a'), (2, 'b'), (3, 'c')",
        "UPDATE [Work_PC]]1] SET [Name] = [Name] + 'x' WHERE [Code]]No] = 2",
        ("UPDATE W SET [Name] = 'z' FROM [Work_PC]]1] AS W INNER JOIN TJPrice ON W.[Code]]No] = 1 "
         "WHERE TJPrice.[TJPrice-Code] = 100"),
        "DELETE FROM [Work_PC]]1] WHERE [Code]]No] = 3",
        "CREATE VIEW [V_PC]]1] AS SELECT [Code]]No] AS [No]]], [Name] FROM [Work_PC]]1]",
        "SELECT [No]]], [Name] INTO [Copy_PC]]1] FROM [V_PC]]1]",
        "ALTER TABLE [Copy_PC]]1] ALTER COLUMN [No]]] FLOAT",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        // Catches the error for each statement, so the failure is reported with its own trace and
        // the statements after it still run.
        try {
            db.execute(QString::fromUtf8(statement));
        } catch (const DbError& error) {
            ADD_FAILURE() << error.description().toStdString();
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT [No]]], [Name] FROM [V_PC]]1] ORDER BY [No]]]")),
              (QList<QStringList>{{"1", "z"}, {"2", "bx"}}));
    // The copy was made from the view and its column then changed to FLOAT, so this reads the name
    // through an alias after the table was altered.
    EXPECT_EQ(rows(QStringLiteral("SELECT C.[No]]] FROM [Copy_PC]]1] AS C WHERE C.[No]]] > 1")),
              (QList<QStringList>{{"2"}}));
    // These functions take the plain name, with a single ] and no brackets round it, unlike the
    // statements above. hasTable must answer true for a view as well.
    EXPECT_TRUE(db.hasTable(u"V_PC]1"));
    EXPECT_TRUE(db.hasColumn(u"Work_PC]1", u"Code]No"));
}
