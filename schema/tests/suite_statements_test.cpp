// The statements of the foundation, the tax calculators and the vehicle library, exactly as
// those libraries build them, run on a fixture of the suite schema and answer the rows the
// suite database answered.
#include "schema/suite_schema.h"
#include "schema/testing/target_database.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace {

using gv::db::Connection;
using gv::db::Recordset;

// Rows are picked so that a wrong condition changes an answer: deleted rows stand beside live ones
// (maker 5, model 13, body shape 4), and sort numbers run against insertion order. The raw literal
// keeps the backslashes in AdrExpCode, so '\001' is stored as four characters and the cases below
// expect "\\001". Columns left out of an INSERT take the schema's default: TVSShutokuZanka gets no
// [TVS-DlDate], yet its query asks for 0 there and finds the row. A new row can alter several
// expected lists at once, so check every case reading that table.
const char* const kRows = R"(
INSERT INTO TTax (ID, 型式指定番号, 類別区分番号FROM, 類別区分番号TO, TokureiResult) VALUES
    (80010, 12345, 1, 20, 1), (10010, 12345, 1, 20, 0), (20010, 12345, 21, 40, 1), (90010, 23456, 1, 9, 1);
INSERT INTO TJibaiRyokin01 (TJibaiKBN, TJibaiCode, TJibaiName, [TJibai-24M], [TJibai-25M]) VALUES
    (1, 3, '自家用乗用', 17650, 18160), (2, 3, '自家用乗用（離島）', 8330, NULL);
INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei]) VALUES (5, '検査手数料', 0), (6, '代行料', 1);
INSERT INTO THiyoPriceInfo ([THiyoPrice-Code], [THiyoPrice-Class], [THiyoPrice-Value]) VALUES
    (5, 0, 1700), (5, 5, 2300), (6, 0, 11000), (7, 0, 500);
INSERT INTO TJyuryoZei01 (TJyuryoZeiCode, TJyuryoZeiName, TJyuryo2Y1, TJyuryo2Y1n, TJyuryo2Y1o13, TJyuryo2Y1o) VALUES
    (103, '乗用 1.5t以下', 24600, 15000, 34200, 37800);
INSERT INTO TMaker (MakerCode, MakerName, MakerNameIdx, MakerJapan, MakerImport, MakerMemo, MakerPetNmIdx, MakerStdDisp,
                    MakerSort, MakerDlDate) VALUES
    (1, 'トヨタ', 'ﾄﾖﾀ', 1, 0, NULL, 1, 1, 1, 0), (2, 'ホンダ', 'ﾎﾝﾀﾞ', 1, 0, '', 2, 1, 3, 0),
    (3, 'ダイハツ', 'ﾀﾞｲﾊﾂ', 1, 0, NULL, 1, 0, 2, 0), (4, 'ＢＭＷ', 'BMW', 0, 1, '輸入', 4, 0, 9, 0),
    (5, '削除済', 'ｻｸｼﾞｮ', 1, 0, NULL, 5, 1, 5, 20200101);
INSERT INTO TPetName ([TPetNM-Code], [TPetNM-Name], [TPetNM-Maker], [TPetNM-DlDate]) VALUES
    (11, 'ﾌﾟﾘｳｽ', 1, 0), (12, 'ｱｸｱ', 1, 0), (13, 'ｶﾛｰﾗ', 1, 20190101), (21, 'ﾌｨｯﾄ', 2, 0);
INSERT INTO TBodyShape (BShapeCode, BShapeKubun, BShapeName, BShapeFlg35, BShapeFlg14, BShapeFlg22, BShapeFlg88,
                        BShapeFlg09, BShapeFlgSanrin, BShapeFlgNirin, BShapeBiko, BShape88Kubun, BShape88Descript,
                        BShapeDlDate) VALUES
    (1, 1, '箱型', 1, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0), (2, 3, 'バン', 0, 1, 0, 0, 0, 0, 0, NULL, 0, NULL, 0),
    (3, 3, 'ダンプ', 0, 1, 0, 0, 0, 0, 0, NULL, 0, NULL, 0), (9001, 999, 'その他', 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0),
    (4, 1, '削除', 1, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 20200101);
INSERT INTO TKankuInfo ([TKanku-Code], [TKanku-Name1], [TKanku-DlDate]) VALUES (3, '関東', 0), (1, '北海道', 0), (9, '旧', 1);
INSERT INTO TRikuInfo ([TRiku-Code], [TRiku-Name], [TRiku-Kanku], [TRiku-Sort], [TRiku-DlDate]) VALUES
    (31, '品川', 3, 2, 0), (32, '練馬', 3, 1, 0), (33, '足立', 3, 2, 20200101), (11, '札幌', 1, 1, 0);
INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME, Youto, [TTen-IniRKanku], [TTen-IniRCode]) VALUES
    (2, 5, '駅前店', 0, 3, 31), (2, 6, '北店', 0, 0, 0);
INSERT INTO TSelfInfo ([TSelfInfo-No], [TSelfInfo-BranchCD], [TSelfInfo-IniRKanku], [TSelfInfo-IniRCode]) VALUES (1, 2, 1, 11);
INSERT INTO ejbDakoku ([ejbDakoku-Code], [ejbDakoku-Name], [ejbDakoku-Kana], [ejbDakoku-Sikyoku], [ejbDakoku-Sort]) VALUES
    ('05', '品', 'しながわ', '東京運輸支局', 2), ('01', '本', 'ほんしょう', '本省', 1);
INSERT INTO AdrExpCode ([AdrExpCD-Code], [AdrExpCD-Code2], [AdrExpCD-Name]) VALUES
    ('001', '\001', '番地'), ('099', '\099', '号'), ('101', '\101', '丁目'), ('146', '\146', '番'),
    ('151', '\151', '棟'), ('901', '\901', '－'), ('200', '\200', '外');
INSERT INTO TDate (TDateCode, TDateRyaku, TDateGengo, TDateDlDate) VALUES (4, 'H', '平成', 0), (5, 'R', '令和', 0), (3, 'S', '昭和', 0);
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], [TGuide-DlDate]) VALUES
    (1400, 10, '10 電気自動車', 1, 0), (1400, 1230, '1230 H30基準50%低減', 2, 0), (1400, 99, '削除', 3, 1), (1300, 1, '他', 1, 0);
INSERT INTO TJPriceWork ([TJPrice-BranchCD], [TJPrice-MID], [TJPrice-ID]) VALUES (1, 'WS1', 7), (1, 'WS2', 7);
INSERT INTO TPPriceWork ([TPWork-BranchCD], [TPWork-MID], [TPWork-ID]) VALUES (1, 'WS1', 7), (1, 'WS1', 8);
INSERT INTO TVSJidoushaZei ([TVS-Code], [TVS-YearZei], [TVS-Month1], [TVS-DlDate]) VALUES (2, 36000, 3000, 0), (1, 30500, 2500, 0);
INSERT INTO TVSShutokuZanka_New ([TVS-Code], [TVS-TYear], [TVS-Aft010], [TVS-Aft015]) VALUES (2, '6', 0.681, 0.561), (1, '6', 0.681, 0.561);
INSERT INTO TVSShutokuZanka ([TVS-Code], [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer]) VALUES (1, 1, '普通', 1, 0.681);
INSERT INTO TVSSelfInfo ([TSelfInfo-No], [TSelfInfo-BranchCD], [TSelfInfo-JSLowKin], [TSelfInfo-JSZeiPer]) VALUES (1, 1, 500000, 0.03);
)";

// On both targets: the rows are written through the translator on the server (whose own
// SQL would read them otherwise), as they are on SQLite.
class SuiteStatementsTest : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    // gtest builds a new fixture object, and with it a new TargetDatabase, for every test on every
    // target, so the rows are loaded again each time. The members already exist when this runs. A
    // statement of the script that throws here fails the test before its body starts.
    void SetUp() override {
        if (GetParam() == gv::db::sql::Target::Server) {
            // The whole script goes through in one call, so the translator has to split the
            // statements and rewrite the bracketed names, which PostgreSQL does not accept as
            // identifiers. The literal holds Japanese names and values and must be read as UTF-8.
            db.execute(QString::fromUtf8(kRows));
        } else {
            // SQLite itself accepts names in square brackets, so the script can run as written.
            // The rows then do not depend on the translator that the queries under test go
            // through.
            db.executeNative(QString::fromUtf8(kRows));
        }
    }

    // Turns an answer into lists of strings, row by row, in the order the statement returns them.
    // Null comes back as "<null>" and an empty text as "", so the two stay apart: in the standard
    // maker list the memo of maker 1 is "<null>" and that of maker 2 is "". Numbers are compared
    // as text too, which is why the expected rates read "0.561" and "0.03".
    QList<QStringList> rows(const QString& sql) { return gv::db::testing::rowsOf(db, sql); }

    // Given no list of tables, this makes the whole suite schema, which the script needs because
    // it fills tables of many areas. GetParam() may be used in a member initializer because gtest
    // sets the parameter before it constructs the fixture.
    gv::schema::testing::TargetDatabase database{GetParam()};
    // Bound to the connection that the database member holds, so it must stay declared after it:
    // members are initialized in declaration order, and the other way round db() would be called
    // on an object not yet constructed.
    Connection& db = database.db();
};

// Runs each TEST_P of this class once for every entry of kTargets, with the same expected rows, so
// a statement that answers differently on one target fails there under its own case name.
INSTANTIATE_TEST_SUITE_P(BothTargets, SuiteStatementsTest, ::testing::ValuesIn(gv::schema::testing::kTargets),
                         gv::schema::testing::TargetCaseName());

// One statement with its complete answer. An empty expected list means that the statement must run
// and return no row, which is different from raising an error.
struct StatementCase {
    const char* what;
    // Holds the text just as the library puts it together, including doubled spaces and a bracket
    // running straight into FROM. Tidying it would stop the test from covering what the translator
    // really receives.
    const char* sql;
    QList<QStringList> expected;
};

// The fee cases show how a row is chosen: code 5 has 1700 for class 0 and 2300 for class 5, the
// descending order puts class 5 first and TOP 1 keeps 2300. Code 6 has only class 0, so the same
// statement falls back to 11000. Code 7 has no row in THiyoInfo, and the outer join still returns
// its 500 with a Null flag.
TEST_P(SuiteStatementsTest, AnswerTheExpectedRows) {
    // The TTax statements use Top 1 without ORDER BY, so their answer is fixed only because one
    // row at most matches each of them. With number 12345 and class 7, the ID block from 80001 to
    // 89999 finds 80010, whose classes run from 1 to 20. The block from 20001 to 79999 holds
    // 20010, but its classes start at 21, so nothing comes back. A second matching row in a block
    // would leave the choice to the database.
    const StatementCase cases[] = {
        {"special measures up to 2015-04",
         "SELECT Top 1 * FROM TTax WHERE [ID]>=80001 AND [ID]<=89999 AND [型式指定番号]=12345 AND "
         "[類別区分番号FROM]<=7 AND [類別区分番号TO]>=7",
         {{"80010", "12345", "1", "20", "1", "<null>"}}},
        {"special measures 2015-05 to 2017-04, row not qualifying",
         "SELECT Top 1 * FROM TTax WHERE [ID]>=1 AND [ID]<=19999 AND [型式指定番号]=12345 AND "
         "[類別区分番号FROM]<=7 AND [類別区分番号TO]>=7",
         {{"10010", "12345", "1", "20", "0", "<null>"}}},
        {"special measures from 2017-05, class outside the range",
         "SELECT Top 1 * FROM TTax WHERE [ID]>=20001 AND [ID]<=79999 AND [型式指定番号]=12345 AND "
         "[類別区分番号FROM]<=7 AND [類別区分番号TO]>=7",
         {}},
        {"vehicle library's block without upper bound",
         "SELECT Top 1 * FROM TTax WHERE [ID]>=90001 AND [型式指定番号]=23456 AND [類別区分番号FROM]<=3 AND "
         "[類別区分番号TO]>=3",
         {{"90010", "23456", "1", "9", "1", "<null>"}}},
        {"premium",
         "SELECT TJibaiRyokin01.[TJibai-24M] FROM TJibaiRyokin01 WHERE TJibaiRyokin01.TJibaiKBN=1 AND "
         "TJibaiRyokin01.TJibaiCode=3",
         {{"17650"}}},
        {"premium column holding Null",
         "SELECT TJibaiRyokin01.[TJibai-25M] FROM TJibaiRyokin01 WHERE TJibaiRyokin01.TJibaiKBN=2 AND "
         "TJibaiRyokin01.TJibaiCode=3",
         {{"<null>"}}},
        {"fee of the vehicle's class wins over class 0",
         "SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value] FROM THiyoPriceInfo WHERE "
         "THiyoPriceInfo.[THiyoPrice-Code]=5 "
         "AND (THiyoPriceInfo.[THiyoPrice-Class]=5 OR THiyoPriceInfo.[THiyoPrice-Class]=0) ORDER BY "
         "THiyoPriceInfo.[THiyoPrice-Class] DESC",
         {{"2300"}}},
        {"fee falling back to class 0",
         "SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value] FROM THiyoPriceInfo WHERE "
         "THiyoPriceInfo.[THiyoPrice-Code]=6 "
         "AND (THiyoPriceInfo.[THiyoPrice-Class]=5 OR THiyoPriceInfo.[THiyoPrice-Class]=0) ORDER BY "
         "THiyoPriceInfo.[THiyoPrice-Class] DESC",
         {{"11000"}}},
        {"fee with taxable flag through the LEFT OUTER JOIN",
         "SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value],THiyoInfo.[THiyo-Zei]FROM THiyoPriceInfo  LEFT "
         "OUTER JOIN "
         "THiyoInfo ON THiyoPriceInfo.[THiyoPrice-Code]=THiyoInfo.[THiyo-Code] WHERE "
         "THiyoPriceInfo.[THiyoPrice-Code]=6 AND (THiyoPriceInfo.[THiyoPrice-Class]=0 OR "
         "THiyoPriceInfo.[THiyoPrice-Class]=0) ORDER BY THiyoPriceInfo.[THiyoPrice-Class] DESC",
         {{"11000", "1"}}},
        {"fee without a master row: the flag is Null",
         "SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value],THiyoInfo.[THiyo-Zei]FROM THiyoPriceInfo  LEFT "
         "OUTER JOIN "
         "THiyoInfo ON THiyoPriceInfo.[THiyoPrice-Code]=THiyoInfo.[THiyo-Code] WHERE "
         "THiyoPriceInfo.[THiyoPrice-Code]=7 AND (THiyoPriceInfo.[THiyoPrice-Class]=3 OR "
         "THiyoPriceInfo.[THiyoPrice-Class]=0) ORDER BY THiyoPriceInfo.[THiyoPrice-Class] DESC",
         {{"500", "<null>"}}},
        {"weight tax plain",
         "SELECT TJyuryoZei01.[TJyuryo2Y1] FROM TJyuryoZei01 WHERE TJyuryoZei01.[TJyuryoZeiCode]=103",
         {{"24600"}}},
        {"maker list, standard",
         "SELECT "
         "TMaker.[MakerCode],TMaker.[MakerName],TMaker.[MakerNameIdx],TMaker.[MakerJapan],TMaker.["
         "MakerImport],"
         "TMaker.[MakerMemo],TMaker.[MakerPetNmIdx] FROM TMaker WHERE TMaker.[MakerDlDate] = 0 AND "
         "TMaker.[MakerStdDisp]=1 ORDER BY TMaker.[MakerSort],TMaker.[MakerNameIdx],TMaker.[MakerCode]",
         {{"1", "トヨタ", "ﾄﾖﾀ", "1", "0", "<null>", "1"}, {"2", "ホンダ", "ﾎﾝﾀﾞ", "1", "0", "", "2"}}},
        {"maker list, imports, maker alone",
         "SELECT "
         "TMaker.[MakerCode],TMaker.[MakerName],TMaker.[MakerNameIdx],TMaker.[MakerJapan],TMaker.["
         "MakerImport],"
         "TMaker.[MakerMemo],TMaker.[MakerPetNmIdx] FROM TMaker WHERE TMaker.[MakerDlDate] = 0 AND "
         "TMaker.[MakerImport]=1 AND TMaker.[MakerCode]=TMaker.[MakerPetNmIdx] ORDER BY "
         "TMaker.[MakerNameIdx],TMaker.[MakerCode]",
         {{"4", "ＢＭＷ", "BMW", "0", "1", "輸入", "4"}}},
        {"model list",
         "SELECT TPetName.[TPetNM-Code],TPetName.[TPetNM-Name] FROM TPetName WHERE TPetName.[TPetNM-DlDate] "
         "= 0 AND "
         "TPetName.[TPetNM-Maker] = 1 ORDER BY TPetName.[TPetNM-Name],TPetName.[TPetNM-Code]",
         {{"12", "ｱｸｱ"}, {"11", "ﾌﾟﾘｳｽ"}}},
        {"body shapes, cargo, with the codes from 9000",
         "SELECT "
         "TBodyShape.[BShapeCode],TBodyShape.[BShapeKubun],TBodyShape.[BShapeName],TBodyShape.[BShapeFlg35],"
         "TBodyShape.[BShapeFlg14],TBodyShape.[BShapeFlg22],TBodyShape.[BShapeFlg88],TBodyShape.[BShapeFlg09]"
         ","
         "TBodyShape.[BShapeFlgSanrin],TBodyShape.[BShapeFlgNirin],TBodyShape.[BShapeBiko],TBodyShape.["
         "BShape88Kubun],"
         "TBodyShape.[BShape88Descript] FROM TBodyShape WHERE (TBodyShape.[BShapeDlDate]=0 AND "
         "TBodyShape.[BShapeFlg14]=1 ) OR (TBodyShape.[BShapeDlDate]=0 AND TBodyShape.[BShapeCode]>=9000) "
         "ORDER BY "
         "TBodyShape.[BShapeKubun],TBodyShape.[BShape88Kubun],TBodyShape.[BShapeFlgSanrin],TBodyShape.["
         "BShapeFlgNirin],"
         "TBodyShape.[BShapeCode] ",
         {{"2", "3", "バン", "0", "1", "0", "0", "0", "0", "0", "<null>", "0", "<null>"},
          {"3", "3", "ダンプ", "0", "1", "0", "0", "0", "0", "0", "<null>", "0", "<null>"},
          {"9001", "999", "その他", "0", "0", "0", "0", "0", "0", "0", "<null>", "0", "<null>"}}},
        {"districts",
         "SELECT [TKanku-Code],[TKanku-Name1] FROM TKankuInfo WHERE [TKanku-DlDate] = 0 ORDER BY  "
         "[TKanku-Code]",
         {{"1", "北海道"}, {"3", "関東"}}},
        {"district of an office",
         "SELECT TRikuInfo.[TRiku-Kanku] FROM TRikuInfo WHERE TRikuInfo.[TRiku-Code] = 31",
         {{"3"}}},
        {"offices of a district, deleted ones too",
         "SELECT TRikuInfo.[TRiku-Code],TRikuInfo.[TRiku-Name] FROM TRikuInfo WHERE TRikuInfo.[TRiku-Kanku] "
         "= 3 "
         "ORDER BY TRikuInfo.[TRiku-Sort] ASC,TRikuInfo.[TRiku-Code] ASC",
         {{"32", "練馬"}, {"31", "品川"}, {"33", "足立"}}},
        {"engraving offices",
         "SELECT [ejbDakoku-Code],[ejbDakoku-Name],[ejbDakoku-Kana],[ejbDakoku-Sikyoku],[ejbDakoku-Sort] "
         "FROM ejbDakoku "
         "ORDER BY [ejbDakoku-Sort], [ejbDakoku-Code]",
         {{"01", "本", "ほんしょう", "本省", "1"}, {"05", "品", "しながわ", "東京運輸支局", "2"}}},
        {"address codes, whole table",
         "SELECT [AdrExpCD-Code],[AdrExpCD-Code2],[AdrExpCD-Name] FROM AdrExpCode ORDER BY [AdrExpCD-Code]",
         {{"001", "\\001", "番地"},
          {"099", "\\099", "号"},
          {"101", "\\101", "丁目"},
          {"146", "\\146", "番"},
          {"151", "\\151", "棟"},
          {"200", "\\200", "外"},
          {"901", "\\901", "－"}}},
        {"address codes, list 0",
         "SELECT [AdrExpCD-Code],[AdrExpCD-Code2],[AdrExpCD-Name] FROM AdrExpCode WHERE "
         "([AdrExpCD-Code]>='001' AND "
         "[AdrExpCD-Code]<='099') OR [AdrExpCD-Code]>='901' ORDER BY [AdrExpCD-Code]",
         {{"001", "\\001", "番地"}, {"099", "\\099", "号"}, {"901", "\\901", "－"}}},
        {"address codes, list 1",
         "SELECT [AdrExpCD-Code],[AdrExpCD-Code2],[AdrExpCD-Name] FROM AdrExpCode WHERE "
         "[AdrExpCD-Code]>='101' AND "
         "[AdrExpCD-Code]<='146' ORDER BY [AdrExpCD-Code]",
         {{"101", "\\101", "丁目"}, {"146", "\\146", "番"}}},
        {"address codes, list 2",
         "SELECT [AdrExpCD-Code],[AdrExpCD-Code2],[AdrExpCD-Name] FROM AdrExpCode WHERE "
         "[AdrExpCD-Code]>='151' AND "
         "[AdrExpCD-Code]<='196' ORDER BY [AdrExpCD-Code]",
         {{"151", "\\151", "棟"}}},
        {"eras",
         "SELECT TDateCode, TDateRyaku FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc",
         {{"5", "R"}, {"4", "H"}, {"3", "S"}}},
        {"exhaust-gas list",
         "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1400 AND [TGuide-DlDate] = "
         "0 ORDER BY  "
         "[TGuide-Sort],[TGuide-Code]",
         {{"10", "10 電気自動車"}, {"1230", "1230 H30基準50%低減"}}},
        {"automobile tax table",
         "SELECT [TVS-Code],[TVS-YearZei] FROM TVSJidoushaZei WHERE [TVS-DlDate]=0 ORDER BY [TVS-Code]",
         {{"1", "30500"}, {"2", "36000"}}},
        {"residual rates",
         "SELECT [TVS-Code],[TVS-Aft015] FROM TVSShutokuZanka_New ORDER BY [TVS-Code]",
         {{"1", "0.561"}, {"2", "0.561"}}},
        {"older residual rates",
         "SELECT [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer] FROM TVSShutokuZanka WHERE "
         "([TVS-DlDate] = 0) "
         "ORDER BY [TVS-SHubetu],[TVS-Code]",
         {{"1", "普通", "1", "0.681"}}},
        {"own company of the sales side",
         "SELECT TOP 1 [TSelfInfo-JSLowKin],[TSelfInfo-JSZeiPer] FROM TVSSelfInfo WHERE "
         "[TSelfInfo-BranchCD]=1",
         {{"500000", "0.03"}}},
    };
    // A mismatch is recorded and the loop goes on, so one run reports all differing answers. An
    // exception from a statement ends the test at that point and the cases after it are not run.
    for (const StatementCase& c : cases) {
        // Adds the case's description to any failure reported in this pass, since the assertion
        // below has the same source line for every statement.
        SCOPED_TRACE(c.what);
        // Compares the number of rows, their order and every column. The SELECT * cases therefore
        // also depend on the column order of TTax, including a sixth column that the script never
        // fills.
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected);
    }
}

// Reads a SELECT * by name instead of position, so the values must be found wherever the schema
// places the columns.
TEST_P(SuiteStatementsTest, WeightTaxRowIsReadByColumnName) {
    Recordset rs;
    rs.open(u"SELECT * FROM TJyuryoZei01 WHERE [TJyuryoZeiCode]=103", db);
    // The names differ only at the end: TJyuryo2Y1o13 holds 34200 and TJyuryo2Y1o holds 37800.
    // Getting 34200 shows that the full name was matched and not its beginning.
    EXPECT_EQ(gv::vb::clng(rs.value(u"TJyuryo2Y1o13")), 34200);
    EXPECT_EQ(gv::vb::clng(rs.value(u"TJyuryo2Y1n")), 15000);
    gv::suite::DbAccess access;
    // The script never fills this column, so the answer has to come from the table's definition
    // and not from stored data.
    EXPECT_TRUE(access.ColumnExists(db, u"TJyuryoZei01", u"TJyuryo3Y1o"));
    EXPECT_TRUE(access.TableExists(db, u"TTax"));
}

// Each statement must raise DbError itself; another exception type fails the check just as no
// exception does. No transaction is opened here: PostgreSQL refuses further statements in a
// transaction after an error, so inside one the later checks could pass without their own
// statement being at fault.
TEST_P(SuiteStatementsTest, FailingStatementsRaiseLikeTheServer) {
    // An empty category leaves nothing after "=": the server rejects it, and so do we.
    EXPECT_THROW(rows(QStringLiteral("SELECT TJibaiRyokin01.[TJibai-24M] FROM TJibaiRyokin01 WHERE "
                                     "TJibaiRyokin01.TJibaiKBN= AND TJibaiRyokin01.TJibaiCode=3")),
                 gv::db::DbError);
    // A period without a column.
    EXPECT_THROW(rows(QStringLiteral("SELECT TJibaiRyokin01.[TJibai-99M] FROM TJibaiRyokin01 WHERE "
                                     "TJibaiRyokin01.TJibaiKBN=1 AND TJibaiRyokin01.TJibaiCode=3")),
                 gv::db::DbError);
    // Row 103 exists, so the error can only come from the column name. A missing row would give an
    // empty answer, as in the TTax case, and no exception.
    EXPECT_THROW(rows(QStringLiteral("SELECT TJyuryoZei01.[TJyuryo4Y1] FROM TJyuryoZei01 WHERE "
                                     "TJyuryoZei01.[TJyuryoZeiCode]=103")),
                 gv::db::DbError);
}

// Covers the helper's single-row reads first, then two deletes in one transaction whose effect is
// checked by counting what is left.
TEST_P(SuiteStatementsTest, ReadsAndDeletesOfTheVehicleLibrary) {
    gv::suite::DbAccess access;
    // The condition is passed without the word WHERE, and the values come back in the order the
    // columns are named. Branch 2 also has store 6 with 0 and 0, so the condition on TCODE is what
    // selects 3 and 31.
    const QList<gv::Value> store =
        access.ReadRow(db, u"TTenpoInfo", {QStringLiteral("TTen-IniRKanku"), QStringLiteral("TTen-IniRCode")},
                       u"BranchCD=2 AND [Youto]=0 AND TCODE=5");
    EXPECT_EQ(gv::vb::clng(store[0]), 3);
    EXPECT_EQ(gv::vb::clng(store[1]), 31);
    const QList<gv::Value> own = access.ReadRow(
        db, u"TSelfInfo", {QStringLiteral("TSelfInfo-IniRKanku"), QStringLiteral("TSelfInfo-IniRCode")},
        u"[TSelfInfo-BranchCD]=2");
    // Index 1 is the second column asked for, the office code. The row's district is 1, so a
    // swapped order would show up as 1 instead of 11.
    EXPECT_EQ(gv::vb::clng(own[1]), 11);

    // Both work tables are cleared as one unit: if the second delete throws, the commit is never
    // reached.
    db.beginTrans();
    // Two rows share branch 1 and ID 7 and differ only in the workstation, WS1 and WS2, so this
    // delete must respect [TJPrice-MID]. It also calls execute with an empty parameter list, while
    // the next delete leaves that argument out.
    db.execute(QStringLiteral("DELETE FROM TJPriceWork WHERE TJPriceWork.[TJPrice-BranchCD]=1 AND "
                              "TJPriceWork.[TJPrice-MID]='WS1' AND TJPriceWork.[TJPrice-ID]=7"),
               {});
    // Here the two rows share branch and workstation and differ in the ID, 7 and 8, so the
    // condition on [TPWork-ID] decides which one goes.
    db.execute(
        QStringLiteral("DELETE FROM TPPriceWork WHERE TPPriceWork.[TPWork-BranchCD]=1 AND "
                       "TPPriceWork.[TPWork-MID]='WS1' AND TPPriceWork.[TPWork-ID]=7"));
    db.commitTrans();
    // An empty condition counts the whole table. Of the two rows only the one of WS2 is left, so
    // the result is 1; a delete that ignored the workstation would give 0.
    EXPECT_EQ(access.CountRows(db, u"TJPriceWork", u""), 1);
    // Counts the row with ID 8, which has to outlast the delete of ID 7 made for the same
    // workstation.
    EXPECT_EQ(access.CountRows(db, u"TPPriceWork", u"[TPWork-ID]=8"), 1);
}

}  // namespace
