/*
 * Records each accounting call in a log file instead of posting it. Both entry classes turn their
 * arguments into texts and pass them to journal, which appends one tab-separated Shift_JIS line
 * and whose result they return unchanged. Of the reference parameters only message is ever
 * written, and only on failure.
 */
#include "outside/lkt_link_stand_in.h"

#include <QDir>
#include <QFile>

#include "outside/entry_registry.h"
#include "platform/settings/install_root.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("LktSalesLink", LktSalesLinkStandIn);
GV_ENTRY_CLASS("LktDepositLink", LktDepositLinkStandIn);

namespace {

// A Null or unset value becomes an empty text instead of being left out, so the later values keep
// their place in the line.
QString field(const gv::Value& value) {
    return gv::vb::isNull(value) || !value.isValid() ? QString() : gv::vb::cstr(value);
}

// Appends one call to the journal; 0, or 1 with a message when the journal cannot be written.
std::int16_t journal(const QString& operation, const QStringList& arguments, QString& message) {
    const QString path = lktJournalPath();
    // Opening for append creates a missing file but not a missing folder. The result is not tested
    // here, because without the folder the open below fails and is reported.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const QString line = gv::Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + u'\t' +
                         operation + u'\t' + arguments.join(u'\t') + QStringLiteral("\r\n");
    const QByteArray bytes = gv::sjis::encode(line);
    // The count is compared with the encoded bytes, not the characters of the line, because most
    // Japanese characters take two bytes in Shift_JIS. A short write counts as a failure too.
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size()) {
        message = QStringLiteral("会計連携の記録ファイルに書き込めません。(%1)")
                      .arg(QDir::toNativeSeparators(path));
        return 1;
    }
    return 0;
}

}  // namespace

QString lktJournalPath() {
    return QDir(gv::InstallRoot::programsDir()).filePath(QStringLiteral("LktLink.log"));
}

std::int16_t LktSalesLinkStandIn::PostSales(
    std::int16_t& mode, gv::Value& salesDate, gv::Value& previousSalesDate, gv::Value& voucherNo,
    std::int32_t& workGroup, std::int32_t& receptionist, std::int32_t& mechanic, QString& billingNumbers,
    QString& billingNames, QString& billingTotals, QString& classAmounts1, QString& classAmounts2,
    QString& costClasses, double& salesTax, double& costTax, QString& message) {
    // The fifteen values follow the parameter order, after the time and the operation name; with
    // an unset previous date two tabs stand side by side.
    return journal(QStringLiteral("PostSales"),
                   {QString::number(mode), field(salesDate), field(previousSalesDate), field(voucherNo),
                    QString::number(workGroup), QString::number(receptionist), QString::number(mechanic),
                    billingNumbers, billingNames, billingTotals, classAmounts1, classAmounts2, costClasses,
                    field(gv::Value(salesTax)), field(gv::Value(costTax))},
                   message);
}

std::int16_t LktDepositLinkStandIn::PostDeposit(std::int16_t& mode, gv::Value& depositDate,
                                                gv::Value& previousDepositDate, gv::Value& receiptNo,
                                                std::int32_t& receptionist, gv::Currency& customer,
                                                QString& customerName, std::int32_t& reserved,
                                                QString& amounts, QString& message) {
    // Nine values in parameter order; customer is a Currency and is written through its own
    // toString, not through field.
    return journal(QStringLiteral("PostDeposit"),
                   {QString::number(mode), field(depositDate), field(previousDepositDate), field(receiptNo),
                    QString::number(receptionist), customer.toString(), customerName,
                    QString::number(reserved), amounts},
                   message);
}

}  // namespace gv::outside
