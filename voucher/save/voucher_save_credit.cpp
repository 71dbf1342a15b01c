#include <algorithm>

#include "foundation/ctrace.h"
#include "foundation/sys_text.h"
#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "voucher/record_values.h"
#include "voucher/save/posting_text.h"
#include "voucher/save/postings.h"
#include "voucher/save/voucher_save.h"

// The billing customer's credit and the ledger rows of a saved sale or reversal.

namespace garavio::voucher::save {

using posting::amount;
using posting::num;

std::int32_t Postings::TCreditInfo_Setting(gv::db::Connection& connection, const QString& mode,
                                           std::int16_t type, double customer, std::int32_t branch,
                                           gv::Currency sales, gv::Currency salesTax, gv::Currency costs,
                                           gv::Currency costsTax) {
    return save_.writer(QStringLiteral("TCreditInfo_Setting"), [&]() -> std::int32_t {
        if (mode == u"i") {
            // A customer's first sale in the branch: both rows of the key, counted once whatever the type.
            for (const char* kubun : {" VALUES (1,", " VALUES (2,"}) {
                connection.execute(
                    QStringLiteral(
                        "INSERT INTO TCreditInfo ([TCredit-Kubun],[TCredit-TokuNo],[TCredit-BranchCD],"
                        "[TCredit-Tuki],[TCredit-UriZan0],[TCredit-UriZei0],[TCredit-HiyoZan0],"
                        "[TCredit-HiyoZei0],[TCredit-UriKen0])") +
                    QLatin1String(kubun) + num(customer) + u',' + num(branch) + QStringLiteral(",0,") +
                    amount(sales) + u',' + amount(salesTax) + u',' + amount(costs) + u',' + amount(costsTax) +
                    QStringLiteral(",1)"));
            }
        } else if (mode == u"+" || mode == u"-") {
            // Relative updates only: both rows of the key change alike, and two saves for one
            // customer add up instead of overwriting each other.
            const QString sign = mode;
            // A reversal counts the other way: adding it takes one sale off.
            const bool countUp = (mode == u"+") != (type == 9);
            connection.execute(QStringLiteral("UPDATE TCreditInfo ") +
                               QStringLiteral("SET [TCredit-UriZan0]   = [TCredit-UriZan0]  ") + sign + u' ' +
                               amount(sales) + QStringLiteral(",[TCredit-UriZei0]  = [TCredit-UriZei0]  ") +
                               sign + u' ' + amount(salesTax) +
                               QStringLiteral(",[TCredit-HiyoZan0] = [TCredit-HiyoZan0] ") + sign + u' ' +
                               amount(costs) + QStringLiteral(",[TCredit-HiyoZei0] = [TCredit-HiyoZei0] ") +
                               sign + u' ' + amount(costsTax) +
                               (countUp ? QStringLiteral(",[TCredit-UriKen0] = [TCredit-UriKen0] + 1 ")
                                        : QStringLiteral(",[TCredit-UriKen0] = [TCredit-UriKen0] - 1 ")) +
                               QStringLiteral("WHERE [TCredit-TokuNo] = ") + num(customer) +
                               QStringLiteral(" AND [TCredit-BranchCD] = ") + num(branch) +
                               QStringLiteral(" AND [TCredit-Tuki] = 0;"));
        }
        return 0;
    });
}

std::int32_t Postings::TLedger_Setting(gv::db::Connection& connection, std::int16_t ledgerType, double number,
                                       std::int32_t branch, const gv::Value& date, double customer,
                                       const QString& name, gv::Currency first, gv::Currency second,
                                       double oldNumber, std::int16_t& deleteOnly,
                                       std::int32_t& apportionNo) {
    return save_.writer(QStringLiteral("TLedger_Setting"), [&]() -> std::int32_t {
        // The rows of the voucher or receipt as loaded go, whatever their branch or party.
        if (oldNumber != 0) {
            // An apportioned row names the number to delete; otherwise the old number only
            // switches the step on and the voucher as loaded names its sale or its receipt.
            double keyNo = 0;
            if (apportionNo >= 0) {
                keyNo = oldNumber;
            } else if (ledgerType == 1) {
                keyNo = std::max(dblOf(gcolDenBaseOld, u"TDenBase-No"), 0.0);
            } else if (ledgerType == 2) {
                keyNo = std::max(dblOf(gcolDenBaseOld, u"TDenBase-NyukinNo"), 0.0);
            }
            if (keyNo != 0) {
                connection.execute(QStringLiteral("DELETE TLedger WHERE [TLedger-Type]=") + num(ledgerType) +
                                   QStringLiteral(" AND [TLedger-DenNo]=") + num(keyNo));
            }
        }
        if (deleteOnly != 0) {
            return 0;
        }

        // The zero mark: a reversal's sale row is marked by company switch, and with 2 the
        // sale rows of the voucher it reverses as well.
        std::int32_t zero = 1;
        if (ledgerType == 1 && lngOf(gcolDenBase, u"TDenBase-Type") == 9) {
            const std::int32_t rule = lngOf(gcolSelf, u"TSelfInfo-Env1005");
            if (rule == 1 || rule == 2) {
                zero = 9;
            }
            if (rule == 2) {
                QString condition = QStringLiteral("[TLedger-Type]=") + num(ledgerType) +
                                    QStringLiteral(" AND [TLedger-BranchCD]=") + num(glngBCODE) +
                                    QStringLiteral(" AND [TLedger-DenNo]=") +
                                    num(dblOf(gcolDenBase, u"TDenBase-AkaDenNo"));
                if (apportionNo >= 0) {
                    condition += QStringLiteral(" AND [TLedger-Ano]=") + num(apportionNo);
                }
                const long answer = save_.dbAccess().UpdateColumns(
                    connection, u"TLedger", {QStringLiteral("[TLedger-Zero]=9")}, condition);
                if (answer != 0) {
                    return std::int32_t(answer);
                }
            }
        }

        // The ledger row, with its apportionment number where it has one.
        const bool apportioned = apportionNo >= 0;
        connection.execute(
            (apportioned
                 ? QStringLiteral("INSERT INTO TLedger ([TLedger-Type],[TLedger-DenNo],[TLedger-DenNo2],"
                                  "[TLedger-ANo],[TLedger-BranchCD],[TLedger-Date],[TLedger-TokuNo],"
                                  "[TLedger-Name],[TLedger-Kingaku1],[TLedger-Kingaku2],[TLedger-Zero])")
                 : QStringLiteral("INSERT INTO TLedger ([TLedger-Type],[TLedger-DenNo],[TLedger-DenNo2],"
                                  "[TLedger-BranchCD],[TLedger-Date],[TLedger-TokuNo],[TLedger-Name],"
                                  "[TLedger-Kingaku1],[TLedger-Kingaku2],[TLedger-Zero])")) +
            QStringLiteral(" VALUES (") + num(ledgerType) + u',' + num(number) + u',' + num(ledgerType - 1) +
            u',' + (apportioned ? num(apportionNo) + u',' : QString()) + num(branch) + QStringLiteral(",'") +
            SysQuoteSql(gv::vb::cstr(date)) + QStringLiteral("',") + num(customer) + QStringLiteral(",'") +
            SysQuoteSql(name) + QStringLiteral("',") + amount(first) + u',' + amount(second) + u',' +
            num(zero) + u')');
        return 0;
    });
}

}  // namespace garavio::voucher::save
