/*
 * Carries a saved voucher's deposit into the tables that depend on it. DepositPostings compares
 * the voucher as loaded (gcolDenBaseOld) with the voucher as saved (gcolDenBase), first takes the
 * old deposit out of the customer's credit and posts the new one, then removes or rewrites the
 * receipt, its allocation, the voucher row and the ledger row. The receipt comes before the rest
 * because its number, possibly assigned on the way, is written into all of them. The table writers
 * run inside save_.writer, and a result other than 0 from one of them ends the sequence. Old rows
 * are mostly found by the loaded voucher's own numbers, so gcolDenBaseOld must still hold the
 * loaded state here.
 */
#include "foundation/ctrace.h"
#include "foundation/sys_text.h"
#include "platform/db/connection.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/grid.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/posting_text.h"
#include "voucher/save/postings.h"
#include "voucher/save/voucher_save.h"

// A voucher's deposit: the deposit credit, the receipt, its allocation to the voucher, the
// receipt number in the voucher row and the deposit ledger row.

namespace garavio::voucher::save {

namespace {

using posting::amount;
using posting::num;

// Stored as the name in the ledger row, so a change here makes new rows read differently from
// those already written.
const QString kDepositLedgerName = QStringLiteral("預り金入金（現金）");
// A negative apportionment number makes TLedger_Setting leave out the apportionment column and
// take the receipt to delete from the loaded voucher.
constexpr std::int32_t kNotApportioned = -99999999;

// The two parts of a deposit: the part that covers the costs and the part that goes to the
// service amount; they always add up to the deposit.
struct DepositSplit {
    gv::Currency cost;
    gv::Currency service;
};

// The deposit covers the costs first and the rest goes to the service amount; a reversal's
// negative amounts mirror the rule. The credit decides by the sign of the costs.
DepositSplit creditSplit(gv::Currency costs, gv::Currency deposit) {
    const gv::Currency zero;
    // Zero costs have no sign to decide by. Without this case a deposit of 100 would pass the test
    // 0 <= 100 below and be booked wholly as costs.
    if (costs == zero) {
        return {zero, deposit};
    }
    // Costs 300 and deposit 1000 give 300 and 700; deposit 200 gives 200 and 0. For a reversal,
    // costs -300 and deposit -1000 fail the test -300 <= -1000 and give -300 and -700.
    const bool coversAll = costs > zero ? costs >= deposit : costs <= deposit;
    return coversAll ? DepositSplit{deposit, zero} : DepositSplit{costs, deposit - costs};
}

// The allocation row decides by the voucher type instead.
DepositSplit allocationSplit(std::int32_t type, gv::Currency costs, gv::Currency deposit) {
    const gv::Currency zero;
    // Agrees with creditSplit while the costs have the sign the type implies. They part when it
    // differs: type 1 with costs -50 and deposit 100 gives -50 and 150 here, but 100 and 0 there.
    const bool coversAll = type == 9 ? costs <= deposit : costs >= deposit;
    return coversAll ? DepositSplit{deposit, zero} : DepositSplit{costs, deposit - costs};
}

// One version of the voucher (as loaded or as saved), as far as its deposit goes.
struct DepositVersion {
    double number = 0;
    std::int16_t type = 0;
    std::int32_t branch = 0;
    double customer = 0;
    gv::Currency deposit;
    gv::Currency costs;
    double receiptNo = 0;
    gv::Value receiptDate;
    gv::Value saleDate;

    // The costs are three voucher amounts added together, and both split rules work on that sum. A
    // null record yields empty dates, because GetValue cannot be called on it.
    explicit DepositVersion(const Record& record)
        : number(dblOf(record, u"TDenBase-No")),
          type(std::int16_t(lngOf(record, u"TDenBase-Type"))),
          branch(lngOf(record, u"TDenBase-BranchCD")),
          customer(dblOf(record, u"TDenBase-SeikyuNo")),
          deposit(curOf(record, u"TDenBase-Azukari")),
          costs(curOf(record, u"TDenBase-HikaZeiKei") + curOf(record, u"TDenBase-KaZeiKei") +
                curOf(record, u"TDenBase-HiyoZeiGaku")),
          receiptNo(dblOf(record, u"TDenBase-NyukinNo")),
          receiptDate(record == nullptr ? gv::Value() : record->GetValue(u"TDenBase-NyukinDT")),
          saleDate(record == nullptr ? gv::Value() : record->GetValue(u"TDenBase-UriDT")) {}
};

// A date joined into a statement between apostrophes: "" for none.
QString dateSqlText(const gv::Value& date) {
    return SysQuoteSql(gv::vb::cstr(date));
}

// The apportionment rows about to be written carry the voucher's receipt number in row 1.
void putReceiptIntoApportionment(double receiptNo) {
    // Row 1 exists only when the grid has at least two rows; with no grid or no such row there is
    // nothing to carry the number.
    if (gvsTDenBaseSInfo == nullptr || gvsTDenBaseSInfo->Rows() < 2) {
        return;
    }
    const int col = gvsTDenBaseSInfo->ColIndex(QStringLiteral("TDenBase-NyukinNo"));
    if (col < 0) {
        return;
    }
    // Value and display text are set together so that the cell reads the same whichever of the two
    // is used.
    gvsTDenBaseSInfo->setData(1, col, receiptNo);
    gvsTDenBaseSInfo->setText(1, col, gv::vb::cstr(gv::Value(receiptNo)));
}

}  // namespace

// Returns 0 or the first failing writer's result. A deposit changed from 500 to 800 is posted as
// minus 500 and plus 800, with the receipt count going down and up by one; a deposit present only
// before or only now runs just one of the two credit steps.
std::int32_t Postings::DepositPostings(gv::db::Connection& connection) {
    const DepositVersion old(gcolDenBaseOld);
    const DepositVersion now(gcolDenBase);
    const gv::Currency zero;

    // The deposit credit: the loaded voucher's taken back, the saved one's posted.
    if (old.deposit != zero && isSaleOrReversal(old.type)) {
        // Split with the old costs and posted to the old customer and branch, so a voucher moved
        // to another customer is corrected on both sides. Using the new values here would leave
        // the old customer's credit unbalanced.
        const DepositSplit split = creditSplit(old.costs, old.deposit);
        if (const std::int32_t r =
                TCreditInfo_AZSetting(connection, QStringLiteral("-"), old.type, old.customer, old.branch,
                                      split.service, split.cost, old.deposit);
            r != 0) {
            return r;
        }
    }
    if (now.deposit != zero) {
        const DepositSplit split = creditSplit(now.costs, now.deposit);
        // The service share goes before the cost share in this call, while TBalance_Setting takes
        // the cost share first. Both are the same currency type, so the compiler does not notice a
        // swap.
        if (const std::int32_t r =
                TCreditInfo_AZSetting(connection, QStringLiteral("+"), now.type, now.customer, now.branch,
                                      split.service, split.cost, now.deposit);
            r != 0) {
            return r;
        }
    }

    // The receipt, its allocation, the voucher row and the deposit ledger row.
    std::int32_t notApportioned = kNotApportioned;
    if (old.deposit != zero && now.deposit == zero) {
        // The deposit was taken off: the receipt stays, marked deleted; the rest goes.
        std::int16_t removeOnly = 1;
        // Only fills the reference parameter: with removeOnly set, TDepoInfo_Setting returns
        // before it would assign a number.
        double receiptNo = 0;
        if (const std::int32_t r = TDepoInfo_Setting(connection, gv::Value(0), 0, 0, 0, zero, zero,
                                                     old.receiptNo, removeOnly, receiptNo);
            r != 0) {
            return r;
        }
        std::int16_t deleteOnly = 1;
        if (const std::int32_t r = TBalance_Setting(connection, gv::Value(0), 0, 0, old.receiptNo, 0, zero,
                                                    zero, now.number, deleteOnly);
            r != 0) {
            return r;
        }
        // Clears the link so that the voucher no longer points to a receipt that is marked
        // deleted.
        connection.execute(
            QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-NyukinNo]=0,[TDenBase-NyukinType]=0 "
                           "WHERE [TDenBase-No]=") +
            num(now.number));
        putReceiptIntoApportionment(0);
        std::int16_t ledgerDeleteOnly = 1;
        // With delete-only set, the writer returns before its insert, so the zeros and the empty
        // name are not stored. The old receipt number switches the delete on.
        return TLedger_Setting(connection, 2, 0, 0, gv::Value(0), 0, QString(), zero, zero, old.receiptNo,
                               ledgerDeleteOnly, notApportioned);
    }
    // The removal case has already returned, so neither version has a deposit at this point.
    if (now.deposit == zero) {
        return 0;
    }

    // A receipt of the voucher's own: rewritten whole under the number it has, or under a new
    // number when the voucher itself got one.
    double receiptNo = now.receiptNo;
    std::int16_t removeOnly = 0;
    // The deposit is passed twice, as the cash amount and as the deposit amount of the receipt.
    if (const std::int32_t r =
            TDepoInfo_Setting(connection, now.receiptDate, now.type == 9 ? 9 : 1, now.branch, now.customer,
                              now.deposit, now.deposit, old.receiptNo, removeOnly, receiptNo);
        r != 0) {
        return r;
    }
    // Handed to the save object once the receipt is written, before the allocation and the ledger,
    // so it is set even when one of those fails.
    save_.depositNo = receiptNo;
    // Allocated on the later of the receipt and the sale.
    const bool receiptLater =
        !gv::vb::isNoDate(now.receiptDate) &&
        (gv::vb::isNoDate(now.saleDate) || gv::vb::cdate(now.receiptDate) > gv::vb::cdate(now.saleDate));
    const DepositSplit allocation = allocationSplit(now.type, now.costs, now.deposit);
    std::int16_t deleteOnly = 0;
    // A receipt of 10 May for a sale of 3 May is allocated on 10 May. The sale date is used when
    // both are equal or the receipt has no date, and the receipt date when only the sale date is
    // missing.
    if (const std::int32_t r = TBalance_Setting(connection, receiptLater ? now.receiptDate : now.saleDate,
                                                now.branch, now.number, receiptNo, now.customer,
                                                allocation.cost, allocation.service, now.number, deleteOnly);
        r != 0) {
        return r;
    }
    // An update alone, so the voucher's row must already be stored under now.number for the
    // receipt number to reach it.
    connection.execute(QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-NyukinNo]=") + num(receiptNo) +
                       QStringLiteral(",[TDenBase-NyukinType]=2 WHERE [TDenBase-No]=") + num(now.number));
    putReceiptIntoApportionment(receiptNo);
    std::int16_t ledgerDeleteOnly = 0;
    // The receipt number is also passed as the old number, but only to switch on the delete; the
    // row deleted is the one of the loaded voucher's receipt. The deposit goes into the second
    // amount and the first stays zero.
    return TLedger_Setting(connection, 2, receiptNo, now.branch, now.receiptDate, now.customer,
                           kDepositLedgerName, zero, now.deposit, receiptNo, ledgerDeleteOnly,
                           notApportioned);
}

// Changes existing rows and inserts none; TCreditInfo_Setting with mode "i" creates them. The
// condition names no TCredit-Kubun, so both rows of the customer and branch move alike.
std::int32_t Postings::TCreditInfo_AZSetting(gv::db::Connection& connection, const QString& sign,
                                             std::int16_t type, double customer, std::int32_t branch,
                                             gv::Currency serviceShare, gv::Currency costShare,
                                             gv::Currency deposit) {
    return save_.writer(QStringLiteral("TCreditInfo_AZSetting"), [&]() -> std::int32_t {
        // The sign is joined into the statement as an operator, so anything but plus or minus ends
        // here without a write and counts as success.
        if (sign != u"+" && sign != u"-") {
            return 0;
        }
        // A reversal's receipt counts the other way.
        const bool countUp = (sign == u"+") != (type == 9);
        // The space between sign and amount matters: taking back a reversal's -500 must read "-
        // -500", since "--" starts a comment in SQL. That case raises the balance by 500 and the
        // count by one; posting the same reversal with "+" lowers both.
        connection.execute(QStringLiteral("UPDATE TCreditInfo ") +
                           QStringLiteral("SET [TCredit-UriAzuHiki0]    = [TCredit-UriAzuHiki0]   ") + sign +
                           u' ' + amount(serviceShare) +
                           QStringLiteral(",[TCredit-HiyoAzuHiki0]  = [TCredit-HiyoAzuHiki0]  ") + sign +
                           u' ' + amount(costShare) +
                           QStringLiteral(",[TCredit-AzukariNyukin] = [TCredit-AzukariNyukin] ") + sign +
                           u' ' + amount(deposit) +
                           (countUp ? QStringLiteral(",[TCredit-NyukinKen0] = [TCredit-NyukinKen0] + 1 ")
                                    : QStringLiteral(",[TCredit-NyukinKen0] = [TCredit-NyukinKen0] - 1 ")) +
                           QStringLiteral("WHERE [TCredit-TokuNo] = ") + num(customer) +
                           QStringLiteral(" AND [TCredit-BranchCD] = ") + num(branch) +
                           QStringLiteral(" AND [TCredit-Tuki] = 0;"));
        return 0;
    });
}

// Either marks the loaded receipt deleted, or replaces it with a new row. The receiptNo parameter
// is both input and output.
std::int32_t Postings::TDepoInfo_Setting(gv::db::Connection& connection, const gv::Value& date,
                                         std::int16_t type, std::int32_t branch, double customer,
                                         gv::Currency cash, gv::Currency deposit, double oldReceipt,
                                         std::int16_t& removeOnly, double& receiptNo) {
    return save_.writer(QStringLiteral("TDepoInfo_Setting"), [&]() -> std::int32_t {
        // The loaded voucher's receipt: marked deleted when the deposit went, else replaced.
        if (oldReceipt != 0) {
            // The parameter oldReceipt only switches this step on; the receipt touched is the one
            // named in the loaded voucher.
            const double loaded = dblOf(gcolDenBaseOld, u"TDenBase-NyukinNo");
            if (removeOnly != 0) {
                if (loaded > 0) {
                    // The row is kept with the user and the day of deletion, the day as a bare
                    // number such as 20240131.
                    connection.execute(QStringLiteral("UPDATE TDepoInfo SET [TDepo-DlUser]= '") +
                                       SysQuoteSql(save_.loginName()) + QStringLiteral("',[TDepo-DlDate]=") +
                                       gv::Clock::now().toString(QStringLiteral("yyyyMMdd")) +
                                       QStringLiteral(" WHERE [TDepo-No]=") + num(loaded));
                }
                return 0;
            }
            if (loaded > 0) {
                // Deleted before the insert below, which may use the same number again.
                connection.execute(QStringLiteral("DELETE TDepoInfo WHERE [TDepo-No]=") + num(loaded));
            }
        }
        if (removeOnly != 0) {
            return 0;
        }
        // A new receipt is numbered for the form's branch; without a number nothing is
        // written, as for a voucher.
        if (receiptNo == 0) {
            // The branch must be set before NextRecordNumber is called, as the number is drawn for
            // the current branch.
            save_.dbAccess().setCurrentBranch(save_.form().branchCode());
            long error = 0;
            receiptNo = save_.dbAccess().NextRecordNumber(connection, u"TDepoInfo", error);
            if (receiptNo <= 0) {
                // Reset so that the caller is not left with a negative number; the -100 stops
                // DepositPostings before the allocation, voucher row and ledger are touched.
                receiptNo = 0;
                return -100;
            }
        }
        // The receipt's row.
        connection.execute(
            QStringLiteral("INSERT INTO TDepoInfo ([TDepo-No],[TDepo-Date],[TDepo-Type],[TDepo-BranchCD],"
                           "[TDepo-TokuNo],[TDepo-Genkin],[TDepo-Azukari],[TDepo-NyukinType],[TDepo-Total],"
                           "[TDepo-TCODE])") +
            QStringLiteral(" VALUES (") + num(receiptNo) + QStringLiteral(",'") + dateSqlText(date) +
            QStringLiteral("',") + num(type) + u',' + num(branch) + u',' + num(customer) + u',' +
            amount(cash) + u',' + amount(deposit) + QStringLiteral(",2,") + amount(cash) + u',' +
            num(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-TCODE"), 0)) + u')');
        return 0;
    });
}

// Replaces the row that ties one receipt to one voucher, or only deletes it.
std::int32_t Postings::TBalance_Setting(gv::db::Connection& connection, const gv::Value& date,
                                        std::int32_t branch, double voucherNo, double receiptNo,
                                        double customer, gv::Currency costShare, gv::Currency serviceShare,
                                        double oldRows, std::int16_t& deleteOnly) {
    return save_.writer(QStringLiteral("TBalance_Setting"), [&]() -> std::int32_t {
        // Like oldReceipt above, oldRows is a switch and not the key.
        if (oldRows != 0) {
            const double loaded = dblOf(gcolDenBaseOld, u"TDenBase-No");
            if (loaded > 0) {
                // Both numbers are in the condition, so allocations of other receipts to the same
                // voucher stay.
                connection.execute(QStringLiteral("DELETE TBalance WHERE [TBalance-UriNo]=") + num(loaded) +
                                   QStringLiteral(" AND [TBalance-NyuNo]=") +
                                   num(dblOf(gcolDenBaseOld, u"TDenBase-NyukinNo")));
            }
            if (deleteOnly != 0) {
                return 0;
            }
        }
        // Taken once, so the added and updated stamps of the new row are identical.
        const QString now = VoucherSave::stampNow();
        const QString login = SysQuoteSql(save_.loginName());
        connection.execute(
            QStringLiteral("INSERT INTO TBalance ([TBalance-Date],[TBalance-BranchCD],[TBalance-UriNo],"
                           "[TBalance-NyuNo],[TBalance-NyuNo2],[TBalance-TokuNo],[TBalance-Hikiate1],"
                           "[TBalance-Hikiate2],[TBalance-Kubun],[TBalance-AdDate],[TBalance-AdUser],"
                           "[TBalance-UpDate],[TBalance-UpUser])") +
            QStringLiteral(" VALUES ('") + dateSqlText(date) + QStringLiteral("',") + num(branch) + u',' +
            num(voucherNo) + u',' + num(receiptNo) + QStringLiteral(",1,") + num(customer) + u',' +
            amount(costShare) + u',' + amount(serviceShare) + QStringLiteral(",1,'") + now +
            QStringLiteral("','") + login + QStringLiteral("','") + now + QStringLiteral("','") + login +
            QStringLiteral("')"));
        return 0;
    });
}

}  // namespace garavio::voucher::save
