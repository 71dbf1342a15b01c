/*
 * Runs the credit and ledger postings one call at a time and reads the tables back as rows joined
 * by "|". Each test calls open first, because it sets the form and the save that connection() and
 * postings() use, and then adjusts the shared records gcolDenBase and gcolSelf where the posting
 * depends on them. Customer, branch and amounts go in as arguments, so the opened voucher need not
 * be the one posted. An answer of 0 means the posting went through.
 */
#include "platform/testsupport/case_name.h"
#include "voucher/save/tests/postings_fixture.h"

#include "platform/db/db_error.h"
#include "voucher/record_values.h"

namespace garavio::voucher::save::testing {
namespace {

// Goes in as the apportion number when a row belongs to no split; the apportioned test passes 1
// and 2 instead.
constexpr std::int32_t kNotApportioned = -99999999;

const QString kCreditOf1002 = QStringLiteral(
    "SELECT [TCredit-Kubun], [TCredit-UriZan0], [TCredit-UriZei0], [TCredit-HiyoZan0], [TCredit-HiyoZei0], "
    "[TCredit-UriKen0] FROM TCreditInfo WHERE [TCredit-TokuNo] = 1002 AND [TCredit-BranchCD] = 1 "
    "ORDER BY [TCredit-Kubun]");

struct CreditCase {
    const char* mode;
    std::int16_t type;
    std::int64_t sign;  // the amounts passed: a reversal carries them negated
    const char* after;  // sales|tax|costs|cost tax|count, on both rows
};

void PrintTo(const CreditCase& c, std::ostream* os) {
    // A std::string makes the comparisons below compare text; on the bare pointer == would compare
    // addresses.
    const std::string mode = c.mode;
    *os << "mode "
        << (mode == "+"    ? "plus"
            : mode == "-"  ? "minus"
            : mode.empty() ? "none"
                           : mode)
        << " type " << c.type;
}

class CreditPosting : public PostingsTest, public ::testing::WithParamInterface<CreditCase> {};

// 1002 in branch 1 starts at 20600|2060|0|0|2.
TEST_P(CreditPosting, ChangesBothRowsRelativeToTheirValues) {
    const CreditCase& c = GetParam();
    open(1, 102);
    // Mode and sign combine: "-" with negated amounts gives 20600 - (-1000) = 21600 and a count of
    // 3, the same rows as "+" with positive ones.
    EXPECT_EQ(postings().TCreditInfo_Setting(connection(), QString::fromLatin1(c.mode), c.type, 1002, 1,
                                             yen(1000 * c.sign), yen(100 * c.sign), yen(300 * c.sign),
                                             yen(30 * c.sign)),
              0);
    const QString after = QString::fromLatin1(c.after);
    // Both rows start equal and move alike, so one text serves for both. The extra parentheses
    // stop the macro from splitting the braced list at its comma.
    EXPECT_EQ(rows(kCreditOf1002), (QStringList{QStringLiteral("1|") + after, QStringLiteral("2|") + after}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CreditPosting,
    ::testing::Values(CreditCase{"+", 4, 1, "21600|2160|300|30|3"},
                      CreditCase{"-", 4, 1, "19600|1960|-300|-30|1"},
                      // a reversal's negated amounts lower the totals and take one sale off
                      CreditCase{"+", 9, -1, "19600|1960|-300|-30|1"},
                      CreditCase{"-", 9, -1, "21600|2160|300|30|3"},
                      // any other mode does nothing
                      CreditCase{"x", 4, 1, "20600|2060|0|0|2"}, CreditCase{"", 4, 1, "20600|2060|0|0|2"}),
    gv::test::CaseName());

// Mode "i" writes the amounts as passed. The count is 1 even though type 9 with negated amounts
// would lower it under "+", and TCredit-NyukinKen0 starts at 0.
TEST_F(PostingsTest, AFirstSaleInsertsBothRowsCountedOnceWhateverTheType) {
    open(1, 102);
    EXPECT_EQ(postings().TCreditInfo_Setting(connection(), QStringLiteral("i"), 9, 1004, 2, yen(-5000),
                                             yen(-500), yen(-1200), yen(-120)),
              0);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TCredit-Kubun], [TCredit-Tuki], [TCredit-UriZan0], [TCredit-UriZei0], "
                            "[TCredit-HiyoZan0], [TCredit-HiyoZei0], [TCredit-UriKen0], [TCredit-NyukinKen0] "
                            "FROM TCreditInfo WHERE [TCredit-TokuNo] = 1004 AND [TCredit-BranchCD] = 2 "
                            "ORDER BY [TCredit-Kubun]")),
        (QStringList{"1|0|-5000|-500|-1200|-120|1|0", "2|0|-5000|-500|-1200|-120|1|0"}));
}

// Customer 4711 has no credit rows, so there is nothing to lower. That counts as success, and no
// row with negative balances may appear.
TEST_F(PostingsTest, ARemovalWithoutCreditRowsChangesNothing) {
    open(1, 102);
    EXPECT_EQ(postings().TCreditInfo_Setting(connection(), QStringLiteral("-"), 4, 4711, 1, yen(1), yen(1),
                                             yen(1), yen(1)),
              0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TCreditInfo WHERE [TCredit-TokuNo] = 4711")),
              QStringList{"0"});
}

TEST_F(PostingsTest, AFailingStatementIsReportedOnceAndAnswersItsNegatedNumber) {
    open(1, 102);
    run(QStringLiteral("DROP TABLE TCreditInfo"));
    // Queued before the call, because the message box opens while the posting is still running.
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(postings().TCreditInfo_Setting(connection(), QStringLiteral("+"), 4, 1002, 1, yen(1), yen(1),
                                             yen(1), yen(1)),
              -gv::db::DbError::kNumber);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().first().icon, gv::ui::MsgIcon::Exclamation);
}

// --- ledger ---------------------------------------------------------------------------------

struct ZeroMarkCase {
    std::int32_t env1005;
    const char* newRow;    // zero mark of the reversal's sale row
    const char* reversed;  // the reversed voucher 102's rows: branch 1, then branch 2
};

void PrintTo(const ZeroMarkCase& c, std::ostream* os) {
    *os << "switch " << c.env1005;
}

class ReversalZeroMark : public PostingsTest, public ::testing::WithParamInterface<ZeroMarkCase> {};

TEST_P(ReversalZeroMark, FollowsTheCompanySwitch) {
    const ZeroMarkCase& c = GetParam();
    // The sale is opened as stored, then its loaded record is turned into a reversal of 102 by the
    // Type and AkaDenNo set below.
    open(1, 102);
    // A row of 102 in another branch than the library's keeps its mark.
    run(QStringLiteral(
        "INSERT INTO TLedger ([TLedger-Type], [TLedger-DenNo], [TLedger-BranchCD], [TLedger-Zero]) "
        "VALUES (1, 102, 2, 1)"));
    set(gcolSelf, QStringLiteral("TSelfInfo-Env1005"), c.env1005);
    set(gcolDenBase, QStringLiteral("TDenBase-Type"), 9);
    set(gcolDenBase, QStringLiteral("TDenBase-AkaDenNo"), 102.0);
    std::int16_t deleteOnly = 0;
    std::int32_t apportionNo = kNotApportioned;
    // The 0 before deleteOnly names no voucher whose rows should go, so both rows of 102 survive
    // to be checked for their marks.
    EXPECT_EQ(postings().TLedger_Setting(connection(), 1, 901, 1, gv::Value(QStringLiteral("2024/12/01")),
                                         1002, QStringLiteral("一般整備"), yen(0), yen(-11000), 0, deleteOnly,
                                         apportionNo),
              0);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TLedger-DenNo2], [TLedger-BranchCD], [TLedger-Date], [TLedger-TokuNo], "
                            "[TLedger-Name], [TLedger-Kingaku1], [TLedger-Kingaku2], [TLedger-Zero] "
                            "FROM TLedger WHERE [TLedger-DenNo] = 901")),
        QStringList{QStringLiteral("0|1|2024/12/01|1002|一般整備|0|-11000|") + QLatin1String(c.newRow)});
    // Sorted by branch, so "9,1" means that the row in branch 1 was marked and the one in branch 2
    // was left.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TLedger-Zero] FROM TLedger WHERE [TLedger-DenNo] = 102 "
                                  "ORDER BY [TLedger-BranchCD]")),
              QString::fromLatin1(c.reversed).split(u','));
}

// Values 1 and 2 give the new row the mark 9, and 2 alone also marks the reversed sale's row in
// branch 1. 0 and 3 leave 1 everywhere.
INSTANTIATE_TEST_SUITE_P(Env1005, ReversalZeroMark,
                         ::testing::Values(ZeroMarkCase{0, "1", "1,1"}, ZeroMarkCase{1, "9", "1,1"},
                                           ZeroMarkCase{2, "9", "9,1"}, ZeroMarkCase{3, "1", "1,1"}),
                         gv::test::CaseName());

TEST_F(PostingsTest, ASaleRowReplacesTheLoadedVouchersRowsAndKeepsItsNameAsTyped) {
    open(1, 102);
    // A second row of 102 in another branch shows that the deletion takes no account of the
    // branch: one row is left afterwards.
    run(QStringLiteral(
        "INSERT INTO TLedger ([TLedger-Type], [TLedger-DenNo], [TLedger-BranchCD]) VALUES (1, 102, 2)"));
    std::int16_t deleteOnly = 0;
    std::int32_t apportionNo = kNotApportioned;
    // The 102 before deleteOnly is the number whose old rows are removed. The name's apostrophe
    // must reach the table as one character and its full-width marks unconverted.
    EXPECT_EQ(postings().TLedger_Setting(connection(), 1, 102, 1, gcolDenBase->GetValue(u"TDenBase-UriDT"),
                                         1002, QStringLiteral("O'Brien様の＇点検”"), yen(100), yen(11000),
                                         102, deleteOnly, apportionNo),
              0);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TLedger-Type], [TLedger-BranchCD], [TLedger-Date], [TLedger-Name], "
                            "[TLedger-Kingaku1], [TLedger-Kingaku2], [TLedger-Zero] FROM TLedger "
                            "WHERE [TLedger-DenNo] = 102")),
        QStringList{QStringLiteral("1|1|2024/11/20|O'Brien様の＇点検”|100|11000|1")});
    // The deposit rows of other receipts stay.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TLedger WHERE [TLedger-Type] = 2")),
              QStringList{"3"});
}

TEST_F(PostingsTest, ApportionedRowsCarryTheirNumberAndOnlyTheFirstCallDeletes) {
    open(1, 115);
    std::int16_t deleteOnly = 0;
    for (std::int32_t party : {1, 2}) {
        std::int32_t apportionNo = party;
        // Only party 1 passes 115 as the number to delete. If party 2 passed it too, the row just
        // written for party 1 would go, and with it 24000 of the 30000.
        EXPECT_EQ(postings().TLedger_Setting(connection(), 1, 115, 1, gv::Value(QStringLiteral("2024/12/06")),
                                             party == 1 ? 9001 : 1005, QStringLiteral("一般整備"), yen(0),
                                             yen(party == 1 ? 24000 : 6000), party == 1 ? 115 : 0, deleteOnly,
                                             apportionNo),
                  0);
    }
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TLedger-ANo], [TLedger-TokuNo], [TLedger-Date], [TLedger-Kingaku2] "
                            "FROM TLedger WHERE [TLedger-DenNo] = 115 ORDER BY [TLedger-ANo]")),
        (QStringList{"1|9001|2024/12/06|24000", "2|1005|2024/12/06|6000"}));
}

TEST_F(PostingsTest, DeleteOnlyRemovesTheLoadedReceiptsRowAndInsertsNothing) {
    open(1, 113);
    std::int16_t deleteOnly = 1;
    std::int32_t apportionNo = kNotApportioned;
    // Type 2 and number 603 pick the row to delete; the other values stay zero or empty because no
    // row is built from them.
    EXPECT_EQ(postings().TLedger_Setting(connection(), 2, 0, 0, gv::Value(0), 0, QString(), yen(0), yen(0),
                                         603, deleteOnly, apportionNo),
              0);
    EXPECT_EQ(rows(QStringLiteral("SELECT [TLedger-DenNo] FROM TLedger WHERE [TLedger-Type] = 2 "
                                  "ORDER BY [TLedger-DenNo]")),
              (QStringList{"602", "604"}));
}

TEST_F(PostingsTest, ARefusedZeroMarkIsAnsweredUnchangedWithNothingInserted) {
    open(1, 102);
    // The trigger refuses updates but lets inserts through, so a missing row 901 shows that a
    // failed mark ends the posting before the insert. Env1005 has to be 2, the one value that
    // updates the reversed sale's row.
    fixture.execute(QStringLiteral(
        "CREATE TRIGGER NoMarks BEFORE UPDATE ON TLedger BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    set(gcolSelf, QStringLiteral("TSelfInfo-Env1005"), 2);
    set(gcolDenBase, QStringLiteral("TDenBase-Type"), 9);
    set(gcolDenBase, QStringLiteral("TDenBase-AkaDenNo"), 102.0);
    std::int16_t deleteOnly = 0;
    std::int32_t apportionNo = kNotApportioned;
    const std::int32_t answer = postings().TLedger_Setting(
        connection(), 1, 901, 1, gv::Value(), 1002, QString(), yen(0), yen(0), 0, deleteOnly, apportionNo);
    EXPECT_NE(answer, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TLedger WHERE [TLedger-DenNo] = 901")),
              QStringList{"0"});
    // Unlike the credit posting, this one shows no message of its own; the failure reaches the
    // caller through the answer.
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

}  // namespace
}  // namespace garavio::voucher::save::testing
