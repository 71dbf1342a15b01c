/*
 * Saves deposits through DepositPostings and checks the tables it keeps in step: credit, receipt,
 * allocation, voucher header and ledger. The call takes its input from gcolDenBase, so each test
 * opens a voucher, sets the deposit fields there and only then posts. What happens depends on the
 * receipt the voucher already has: with none a new one is written, a changed amount rewrites the
 * old one, and zero takes it back. The receipt number is left in save->depositNo, and the checks
 * look the other rows up by it.
 */
#include "platform/testsupport/case_name.h"
#include "voucher/save/tests/postings_fixture.h"

#include <QDate>

#include "platform/ui/grid.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "voucher/record_values.h"

namespace garavio::voucher::save::testing {
namespace {

gv::Value day(int y, int m, int d) {
    return gv::value(gv::OaDate::fromDate(QDate(y, m, d)));
}

// %1 is the customer and %2 the branch. Both credit rows must read alike, hence the doubled
// expected text.
const QString kDepositCredit = QStringLiteral(
    "SELECT [TCredit-UriAzuHiki0], [TCredit-HiyoAzuHiki0], [TCredit-AzukariNyukin], [TCredit-NyukinKen0] "
    "FROM TCreditInfo WHERE [TCredit-TokuNo] = %1 AND [TCredit-BranchCD] = %2 ORDER BY [TCredit-Kubun]");

struct SplitCase {
    std::int16_t type;
    std::int64_t costs;
    std::int64_t deposit;
    const char* credit;      // 1002's deposit credit after: service|cost|deposit|count (from 4400|0|4400|1)
    // Costs come first here and service second, the reverse of the credit text: 12000|18000 raises
    // 4400|0 to 22400|12000.
    const char* allocation;  // Hikiate1|Hikiate2
    const char* receiptType;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << "type " << c.type << " costs " << c.costs << " deposit " << c.deposit;
}

class DepositSplit : public PostingsTest, public ::testing::WithParamInterface<SplitCase> {};

// Sale 102 (no deposit so far) saved with a deposit: the deposit covers the costs first.
TEST_P(DepositSplit, PostsTheCreditReceiptAllocationAndLedgerRow) {
    const SplitCase& c = GetParam();
    open(1, 102);
    set(gcolDenBase, QStringLiteral("TDenBase-Type"), c.type);
    set(gcolDenBase, QStringLiteral("TDenBase-HikaZeiKei"), money(c.costs));
    set(gcolDenBase, QStringLiteral("TDenBase-Azukari"), money(c.deposit));
    set(gcolDenBase, QStringLiteral("TDenBase-NyukinDT"), day(2024, 12, 1));
    // Read before posting, because the posting draws the next number.
    const double lastReceipt =
        rows(QStringLiteral("SELECT [LastNo] FROM QVNumbering WHERE [TableName] = 'TDepoInfo'"))
            .value(0)
            .toDouble();
    ASSERT_EQ(postings().DepositPostings(connection()), 0);

    EXPECT_EQ(rows(kDepositCredit.arg(1002).arg(1)), QStringList(2, QString::fromLatin1(c.credit)));
    const double receipt = save->depositNo;
    // The next receipt number after the last one drawn.
    EXPECT_EQ(receipt, lastReceipt + 1);
    // Fills %2 three times in the receipt row: TDepo-Genkin, TDepo-Azukari and TDepo-Total all
    // carry the whole deposit.
    const QString d = QString::number(c.deposit);
    EXPECT_EQ(
        rows(QStringLiteral(
                 "SELECT [TDepo-Date], [TDepo-Type], [TDepo-BranchCD], [TDepo-TokuNo], [TDepo-Genkin], "
                 "[TDepo-Azukari], [TDepo-NyukinType], [TDepo-Total], [TDepo-TCODE], "
                 "[TDepo-SeikyuFLG], [TDepo-DlDate] FROM TDepoInfo WHERE [TDepo-No] = %1")
                 .arg(receipt)),
        QStringList{
            QStringLiteral("2024/12/01|%1|1|1002|%2|%2|2|%2|1|0|0").arg(QLatin1String(c.receiptType), d)});
    // Allocated on the later of the receipt (12/01) and the sale (11/20).
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TBalance-Date], [TBalance-BranchCD], [TBalance-NyuNo], [TBalance-NyuNo2], "
                  "[TBalance-TokuNo], [TBalance-Hikiate1], [TBalance-Hikiate2], [Tbalance-Kubun] "
                  "FROM TBalance WHERE [TBalance-UriNo] = 102 AND [Tbalance-Kubun] = 1")),
              QStringList{QStringLiteral("2024/12/01|1|%1|1|1002|").arg(receipt) +
                          QLatin1String(c.allocation) + QStringLiteral("|1")});
    // The voucher points to its receipt here, while the allocation row above names both numbers.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-NyukinNo], [TDenBase-NyukinType] FROM TDenBaseInfo "
                                  "WHERE [TDenBase-No] = 102")),
              QStringList{QStringLiteral("%1|2").arg(receipt)});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TLedger-DenNo2], [TLedger-BranchCD], [TLedger-Date], [TLedger-TokuNo], "
                            "[TLedger-Name], [TLedger-Kingaku1], [TLedger-Kingaku2], [TLedger-Zero] "
                            "FROM TLedger WHERE [TLedger-Type] = 2 AND [TLedger-DenNo] = %1")
                 .arg(receipt)),
        QStringList{QStringLiteral("1|1|2024/12/01|1002|預り金入金（現金）|0|") + d + QStringLiteral("|1")});
}

// A deposit of 30000 against costs of 12000 leaves 18000 for service, so 4400 + 18000 = 22400,
// while 10000 is used up by the costs and leaves service at 4400. With negative amounts, -30000
// against -40000 goes wholly to costs and the count falls from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    CostsFirst, DepositSplit,
    ::testing::Values(SplitCase{4, 12000, 30000, "22400|12000|34400|2", "12000|18000", "1"},
                      SplitCase{4, 12000, 10000, "4400|10000|14400|2", "10000|0", "1"},
                      SplitCase{4, 0, 30000, "34400|0|34400|2", "0|30000", "1"},
                      // a reversal's negative amounts mirror the rule and take one receipt off
                      SplitCase{9, -12000, -30000, "-13600|-12000|-25600|0", "-12000|-18000", "9"},
                      SplitCase{9, -40000, -30000, "4400|-30000|-25600|0", "-30000|0", "9"}),
    gv::test::CaseName());

TEST_F(PostingsTest, AChangedDepositRewritesItsReceiptUnderItsNumber) {
    // Voucher 112 already has receipt 602 over 30000, with costs of 12000.
    open(1, 112);
    set(gcolDenBase, QStringLiteral("TDenBase-Azukari"), money(20000));
    ASSERT_EQ(postings().DepositPostings(connection()), 0);
    // Taken back with the old split (18000 service, 12000 costs), posted with the new (8000, 12000).
    EXPECT_EQ(rows(kDepositCredit.arg(1003).arg(2)), QStringList(2, QStringLiteral("8000|12000|20000|1")));
    EXPECT_EQ(save->depositNo, 602);
    // Asking by customer rather than by number would also show a second receipt, had one been
    // written.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDepo-No], [TDepo-Genkin], [TDepo-DlDate] FROM TDepoInfo "
                                  "WHERE [TDepo-TokuNo] = 1003")),
              QStringList{"602|20000|0"});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TBalance-NyuNo], [TBalance-Hikiate1], [TBalance-Hikiate2] FROM TBalance "
                            "WHERE [TBalance-UriNo] = 112")),
        QStringList{"602|12000|8000"});
    EXPECT_EQ(rows(QStringLiteral("SELECT [TLedger-Kingaku2] FROM TLedger WHERE [TLedger-Type] = 2 AND "
                                  "[TLedger-DenNo] = 602")),
              QStringList{"20000"});
}

TEST_F(PostingsTest, ADepositTakenOffMarksItsReceiptDeletedAndRemovesTheRest) {
    // The name ends up in TDepo-DlUser; its apostrophe has to survive the SQL text.
    qputenv("USER", "o'neil");
    // Fixes the deletion date at 20241214; the pin has to be alive while the posting runs.
    gv::PinnedClock clock(QDateTime(QDate(2024, 12, 14), QTime(10, 0)));
    open(1, 112);
    set(gcolDenBase, QStringLiteral("TDenBase-Azukari"), money(0));
    if (gvsTDenBaseSInfo != nullptr) {
        // Gives the grid a row 1 below its heading, where the receipt number is expected to read 0
        // after the posting.
        gvsTDenBaseSInfo->setRows(2);
    }
    ASSERT_EQ(postings().DepositPostings(connection()), 0);
    qunsetenv("USER");
    EXPECT_EQ(rows(kDepositCredit.arg(1003).arg(2)), QStringList(2, QStringLiteral("0|0|0|0")));
    // The receipt keeps its 30000 and is only stamped with user and date; a live receipt carries 0
    // in TDepo-DlDate.
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDepo-Genkin], [TDepo-DlUser], [TDepo-DlDate] FROM TDepoInfo "
                                  "WHERE [TDepo-No] = 602")),
              QStringList{"30000|o'neil|20241214"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBalance WHERE [TBalance-UriNo] = 112")),
              QStringList{"0"});
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT COUNT(*) FROM TLedger WHERE [TLedger-Type] = 2 AND [TLedger-DenNo] = 602")),
              QStringList{"0"});
    EXPECT_EQ(rows(QStringLiteral("SELECT [TDenBase-NyukinNo], [TDenBase-NyukinType] FROM TDenBaseInfo "
                                  "WHERE [TDenBase-No] = 112")),
              QStringList{"0|0"});
    if (gvsTDenBaseSInfo != nullptr) {
        const int col = gvsTDenBaseSInfo->ColIndex(QStringLiteral("TDenBase-NyukinNo"));
        // Without the column there would be no cell to compare, so the test stops here.
        ASSERT_GE(col, 0);
        EXPECT_EQ(gvsTDenBaseSInfo->text(1, col), QStringLiteral("0"));
    }
}

TEST_F(PostingsTest, NoReceiptNumberWritesNoReceipt) {
    open(1, 102);
    // Without the numbering table no receipt number can be drawn.
    run(QStringLiteral("DROP TABLE QVNumbering"));
    set(gcolDenBase, QStringLiteral("TDenBase-Azukari"), money(5000));
    EXPECT_EQ(postings().DepositPostings(connection()), -100);
    // The sample's receipts in the ledger go up to 604, so a new one would be numbered above that.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TDepoInfo WHERE [TDepo-TokuNo] = 1002 AND "
                                  "[TDepo-No] > 604")),
              QStringList{"0"});
    EXPECT_EQ(save->depositNo, 0);
}

}  // namespace
}  // namespace garavio::voucher::save::testing
