/*
 * Saves whole vouchers through the form and checks the credit, receipt, allocation and ledger rows
 * that result. A test opens a voucher, which fills the global record gcolDenBase, changes fields
 * there, queues the answers to the questions the save will ask, calls DenInfo_Setting and then
 * reads the tables through a second connection, so that it sees committed data. Company switches
 * are set in the database before the form opens. The voucher's number is read from gcolDenBase
 * after the save, because new sales and reversals are stored under a number of their own.
 */
#include <gtest/gtest.h>

#include "outside/testing/scoped_entry_class.h"
#include "outside/testing/scripted_lkt_link.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/case_name.h"
#include "platform/ui/cmd_btn.h"
#include "platform/values/oa_date.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/postings.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/tests/voucher_fixture.h"

// Whole saves of sales and reversals, read back from the database: what the postings leave.

namespace garavio::voucher::save {
namespace {

using testing::money;
using voucher::testing::VoucherFixture;

class SavePostings : public ::testing::Test {
  protected:
    // The destructor's body runs before the members are destroyed, so the link is let go while the
    // fixture still exists.
    ~SavePostings() override { ReleaseAccountingLink(); }

    // A new sale of 鈴木 花子 (1004, no credit in branch 1): 10,000 and 1,000 tax, costs of 12,000
    // without tax, and the deposit given.
    FQV2XD122& newSale(std::int64_t deposit) {
        // Mode 2 with number 0 starts a new voucher; mode 2 with a sale's number, as in the tests
        // below, opens its reversal, and mode 1 a saved voucher for correction.
        FQV2XD122* form = fixture.open(2, 0, 0, 1004);
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_NE(form, nullptr);
        set(u"TDenBase-Type", 4);
        set(u"TDenBase-SeikyuNo", 1004.0);
        set(u"TDenBase-UriDT", gv::value(gv::OaDate::fromDate(QDate(2024, 12, 10))));
        set(u"TDenBase-UriKei", money(10000));
        set(u"TDenBase-UriZeiGaku", money(1000));
        set(u"TDenBase-HikaZeiKei", money(12000));
        set(u"TDenBase-Azukari", money(deposit));
        set(u"TDenBase-NyukinDT", gv::value(gv::OaDate::fromDate(QDate(2024, 12, 9))));
        return *form;
    }
    // A correction of a saved voucher under its edit lock.
    FQV2XD122& editing(double number) {
        FQV2XD122* form = fixture.open(1, number);
        // The form is in editing only after the click and the advance; the caption checked below
        // proves it.
        form->xCmdBtn_Click(0);
        fixture.env.advance(600);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中")) << shown().toStdString();
        return *form;
    }
    // Writes to the global record that the save reads, so a voucher must be open. A field that is
    // refused fails the test but ends only this helper.
    static void set(QStringView field, const gv::Value& value) {
        ASSERT_TRUE(gcolDenBase->SetValue(field, value)) << field.toString().toStdString();
    }
    // Read on a connection of the test's own, as another workstation would see the database.
    QStringList rows(const QString& sql) { return testing::rowsSeenElsewhere(reader, sql); }
    QString shown() const { return testing::shownTexts(fixture.env); }
    // Meaningful after DenInfo_Setting: until then the record does not hold the number a new
    // voucher is stored under.
    double saved() const { return dblOf(gcolDenBase, u"TDenBase-No"); }

    VoucherFixture fixture;
    // Declared after the fixture, so it is destroyed before it.
    gv::db::Connection reader;
};

// The expected strings follow this column order: sale, tax, costs, count of sales, deposit set
// against the sale, deposit set against the costs, deposit received, count of receipts. The
// customer has two rows per branch, Kubun 1 and 2, and both must carry the same sums.
const QString kCredit1004 = QStringLiteral(
    "SELECT [TCredit-Kubun], [TCredit-UriZan0], [TCredit-UriZei0], [TCredit-HiyoZan0], [TCredit-UriKen0], "
    "[TCredit-UriAzuHiki0], [TCredit-HiyoAzuHiki0], [TCredit-AzukariNyukin], [TCredit-NyukinKen0] "
    "FROM TCreditInfo WHERE [TCredit-TokuNo] = 1004 AND [TCredit-BranchCD] = 1 ORDER BY [TCredit-Kubun]");

TEST_F(SavePostings, ANewSaleInsertsTheCustomersCreditAndItsSaleRow) {
    // Without apportionment the voucher is posted as a whole.
    fixture.execute(QStringLiteral("UPDATE QVSysOption SET Value = 0 WHERE OptNo = 14"));
    FQV2XD122& form = newSale(0);
    ASSERT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    // Customer 1004 starts without credit in branch 1, so the save has to insert both rows, not
    // just add to them.
    EXPECT_EQ(rows(kCredit1004),
              (QStringList{"1|10000|1000|12000|1|0|0|0|0", "2|10000|1000|12000|1|0|0|0|0"}));
    // The ledger row keeps the costs apart, 12,000, from the sale with its tax, 10,000 + 1,000 =
    // 11,000.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TLedger-Type], [TLedger-DenNo2], [TLedger-BranchCD], [TLedger-TokuNo], "
                            "[TLedger-Kingaku1], [TLedger-Kingaku2], [TLedger-Zero] FROM TLedger "
                            "WHERE [TLedger-DenNo] = %1")
                 .arg(saved())),
        QStringList{"1|0|1|1004|12000|11000|1"});
}

TEST_F(SavePostings, ANewSaleWithADepositPostsItsReceiptAllocationAndLedgerRow) {
    FQV2XD122& form = newSale(30000);
    ASSERT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    // The deposit covers the costs first: 12,000 of the 30,000. The whole remainder, 18,000, is
    // set against the sale, although the sale with tax comes to 11,000.
    EXPECT_EQ(rows(kCredit1004), (QStringList{"1|10000|1000|12000|1|18000|12000|30000|1",
                                              "2|10000|1000|12000|1|18000|12000|30000|1"}));
    const QStringList voucher = rows(QStringLiteral("SELECT [TDenBase-NyukinNo], [TDenBase-NyukinType] FROM "
                                                    "TDenBaseInfo WHERE [TDenBase-No] = %1")
                                         .arg(saved()));
    ASSERT_EQ(voucher.size(), 1);
    // The receipt number is drawn during the save, so the test takes it from the voucher's row, as
    // the text before the first bar, and looks up the other tables by it.
    const QString receipt = voucher[0].section(u'|', 0, 0);
    EXPECT_EQ(voucher[0], receipt + QStringLiteral("|2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDepo-Type], [TDepo-TokuNo], [TDepo-Genkin], [TDepo-Azukari], "
                                  "[TDepo-Total], [TDepo-NyukinType] FROM TDepoInfo WHERE [TDepo-No] = ") +
                   receipt),
              QStringList{"1|1004|30000|30000|30000|2"});
    // The allocation is dated with the sale's day, 10 December, not with the 9th on which the
    // deposit was received.
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT [TBalance-Date], [TBalance-NyuNo], [TBalance-Hikiate1], [TBalance-Hikiate2], "
                       "[Tbalance-Kubun] FROM TBalance WHERE [TBalance-UriNo] = %1")
                       .arg(saved())),
              QStringList{QStringLiteral("2024/12/10|") + receipt + QStringLiteral("|12000|18000|1")});
    // The deposit's ledger row has type 2 and is filed under the receipt number, while the sale's
    // row has type 1 and the voucher number.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TLedger-Name], [TLedger-Kingaku1], [TLedger-Kingaku2] FROM TLedger "
                            "WHERE [TLedger-Type] = 2 AND [TLedger-DenNo] = ") +
             receipt),
        QStringList{"預り金入金（現金）|0|30000"});
}

TEST_F(SavePostings, AReceiptClosedSinceLoadingIsLeftAlone) {
    // Joins the deposit amounts of four tables into one row: credit, receipts, the allocation of
    // sale 114 and the deposit rows of the ledger. A changed, added or removed amount changes the
    // text.
    const QString depositTables = QStringLiteral(
        "SELECT (SELECT GROUP_CONCAT([TCredit-AzukariNyukin]) FROM TCreditInfo WHERE [TCredit-TokuNo] = "
        "1001), "
        "(SELECT GROUP_CONCAT([TDepo-Genkin]) FROM TDepoInfo), (SELECT GROUP_CONCAT([TBalance-Hikiate2]) "
        "FROM "
        "TBalance WHERE [TBalance-UriNo] = 114), (SELECT GROUP_CONCAT([TLedger-Kingaku2]) FROM TLedger WHERE "
        "[TLedger-Type] = 2)");
    const QStringList before = rows(depositTables);
    fixture.env.answer(gv::ui::Answer::Yes);  // edit although receipts are matched to it
    FQV2XD122& form = editing(114);
    set(u"TDenBase-Azukari", money(8000));
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::No);  // the vehicle's mileage stays
    ASSERT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    EXPECT_EQ(rows(depositTables), before);
    // The voucher itself does take the new deposit of 8,000 and keeps its receipt number 604; only
    // the tables compared above stay as they were.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-Azukari], [TDenBase-NyukinNo] FROM TDenBaseInfo "
                                  "WHERE [TDenBase-No] = 114")),
              QStringList{"8000|604"});
}

TEST_F(SavePostings, ARefusedAccountingLinkRollsBackAndShowsItsMessageAfterwards) {
    // Declared before the entry class, whose factory holds a reference to it, so the script
    // outlives the factory.
    gv::outside::test::LktScript script;
    // A nonzero code refuses the posting, and the text is what the person gets to see.
    script.answers.append({5, QStringLiteral("締め処理中です。")});
    gv::outside::test::ScopedEntryClass salesLink(QStringLiteral("LktSalesLink"), [&script] {
        return std::unique_ptr<QObject>(new gv::outside::test::ScriptedLktSalesLink(script));
    });
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1066] = 1"));
    const QString credit = QStringLiteral("SELECT * FROM TCreditInfo ORDER BY 1, 2, 3");
    const QStringList before = rows(credit);
    // Branch 2's sale, saved from branch 1, moves there under a new number: posted as new (301).
    FQV2XD122& form = editing(112);
    // Drops what opening has shown, so that message 0 is the mileage question and message 1 the
    // link's refusal. The two answers below are queued in that order.
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::No);  // the vehicle's mileage stays
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(form.DenInfo_Setting(), 100);
    ASSERT_EQ(fixture.env.messages().size(), 2);
    EXPECT_EQ(fixture.env.messages()[1].text, QStringLiteral("<301>締め処理中です。"));
    // The refusal ends the posting: no further call is made to the link.
    EXPECT_EQ(script.calls.size(), 1);
    EXPECT_EQ(rows(credit), before);
    EXPECT_FALSE(form.connection().inTransaction());
}

// One setting of the company switch with the zero marks it must leave on both sides of the
// reversal.
struct ReversalCase {
    std::int32_t env1005;
    const char* newRow;    // the reversal's sale row: zero mark
    const char* reversed;  // the sale rows of 108
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReversalCase.
void PrintTo(const ReversalCase& c, std::ostream* os) {
    *os << "switch " << c.env1005;
}

class SaveReversal : public SavePostings, public ::testing::WithParamInterface<ReversalCase> {};

// Sale 108 was stored without apportionment rows: with apportionment on, as the sample has it, its
// reversal is posted as a whole as the sale was.
TEST_P(SaveReversal, MarksItsSaleRowByTheCompanySwitchAndTakesTheSaleOff) {
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1005] = %1").arg(GetParam().env1005));
    FQV2XD122* form = fixture.open(2, 108);
    ASSERT_NE(form, nullptr);
    // Type 9 is the reversal's type; without this check, a form opened as something else would
    // fail later and less clearly.
    ASSERT_EQ(lngOf(gcolDenBase, u"TDenBase-Type"), 9);
    fixture.env.clearMessages();
    // A reversal asks nothing about the vehicle's mileage.
    ASSERT_EQ(form->DenInfo_Setting(), 0) << shown().toStdString();
    // The amount is the sale with tax, negated: 2,200 + 220 = 2,420. The same 2,200 takes the
    // credit checked below from 27,800 to 25,600, and the count from 4 to 3.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TLedger-Kingaku2], [TLedger-Zero] FROM TLedger WHERE [TLedger-Type] = 1 "
                            "AND [TLedger-DenNo] = %1")
                 .arg(saved())),
        QStringList{QStringLiteral("-2420|") + QLatin1String(GetParam().newRow)});
    EXPECT_EQ(rows(QStringLiteral("SELECT [TLedger-Zero] FROM TLedger WHERE [TLedger-DenNo] = 108")),
              QStringList{QString::fromLatin1(GetParam().reversed)});
    // 1001 had four sales of 27,800 in branch 1.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TCredit-UriZan0], [TCredit-UriZei0], [TCredit-UriKen0] FROM TCreditInfo "
                            "WHERE [TCredit-TokuNo] = 1001 AND [TCredit-BranchCD] = 1")),
        QStringList(2, QStringLiteral("25600|2460|3")));
}

// With 0 both rows keep mark 1, with 1 only the reversal's row gets 9, and with 2 the reversed
// sale's row is changed to 9 as well.
INSTANTIATE_TEST_SUITE_P(Env1005, SaveReversal,
                         ::testing::Values(ReversalCase{0, "1", "1"}, ReversalCase{1, "9", "1"},
                                           ReversalCase{2, "9", "9"}),
                         gv::test::CaseName());

TEST_F(SavePostings, AReversalOfADepositTakesItBackWithAReceiptOfItsOwn) {
    // No answers are scripted, and the link then accepts both postings.
    gv::outside::test::LktScript script;
    gv::outside::test::ScopedEntryClass salesLink(QStringLiteral("LktSalesLink"), [&script] {
        return std::unique_ptr<QObject>(new gv::outside::test::ScriptedLktSalesLink(script));
    });
    gv::outside::test::ScopedEntryClass depositLink(QStringLiteral("LktDepositLink"), [&script] {
        return std::unique_ptr<QObject>(new gv::outside::test::ScriptedLktDepositLink(script));
    });
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1066] = 1"));
    FQV2XD122* form = fixture.open(2, 112);
    ASSERT_NE(form, nullptr);
    // Opening the reversal has already turned the deposit's sign, before anything is saved.
    ASSERT_EQ(curOf(gcolDenBase, u"TDenBase-Azukari"), gv::Currency::fromLong(-30000));
    fixture.env.clearMessages();
    // A reversal asks nothing about the vehicle's mileage.
    ASSERT_EQ(form->DenInfo_Setting(), 0) << shown().toStdString();
    // Taken off 1003's credit in branch 2: the sale, its count and the receipt's.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TCredit-UriZan0], [TCredit-HiyoZan0], [TCredit-UriKen0], "
                                  "[TCredit-UriAzuHiki0], [TCredit-HiyoAzuHiki0], [TCredit-AzukariNyukin], "
                                  "[TCredit-NyukinKen0] FROM TCreditInfo WHERE [TCredit-TokuNo] = 1003")),
              QStringList(2, QStringLiteral("0|0|0|0|0|0|0")));
    // The receipt number goes to the reversal's row, and to its record for the link.
    const double receipt = dblOf(gcolDenBase, u"TDenBase-NyukinNo");
    // The reversal must get a newly drawn receipt number, above the 604 that voucher 114 holds.
    ASSERT_GT(receipt, 604);
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-NyukinNo], [TDenBase-NyukinType] FROM TDenBaseInfo "
                                  "WHERE [TDenBase-No] = %1")
                       .arg(saved())),
              QStringList{QStringLiteral("%1|2").arg(receipt)});
    // The receipt that takes the deposit back has type 9 and a negative amount, where the receipt
    // of a new deposit has type 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDepo-Type], [TDepo-Genkin] FROM TDepoInfo WHERE [TDepo-No] = %1")
                       .arg(receipt)),
              QStringList{"9|-30000"});
    // The split mirrors that of a new sale with the same sums: -12,000 against the costs and
    // -18,000 against the sale make -30,000.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TBalance-Hikiate1], [TBalance-Hikiate2] FROM TBalance "
                                  "WHERE [TBalance-UriNo] = %1")
                       .arg(saved())),
              QStringList{"-12000|-18000"});
    // With the link on, the reversal and its receipt are posted anew.
    ASSERT_EQ(script.calls.size(), 2);
    // The order counts: the sale is posted before its deposit.
    EXPECT_TRUE(script.calls[0].startsWith(QStringLiteral("PostSales(1|")));
    EXPECT_TRUE(script.calls[1].startsWith(QStringLiteral("PostDeposit(1|")))
        << script.calls[1].toStdString();
}

}  // namespace
}  // namespace garavio::voucher::save
