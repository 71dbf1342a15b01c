#pragma once

#include <QString>
#include <QStringList>

#include "outside/lktdepositlink.h"
#include "outside/lktsaleslink.h"

namespace gv::outside {

// The stand-ins of the accounting link: they accept every call and journal it, one line per
// call, to "LktLink.log" in the Programs folder of the installation root (code page 932, CR LF),
// so that a person can see what the suite would have posted: the time, the operation and its
// arguments separated by tabs. A journal that cannot be written refuses the call with a
// message naming the file, so nothing is posted unseen.
class LktSalesLinkStandIn : public LktSalesLink {
    Q_OBJECT

  public:
    std::int16_t PostSales(std::int16_t& mode, gv::Value& salesDate, gv::Value& previousSalesDate,
                           gv::Value& voucherNo, std::int32_t& workGroup, std::int32_t& receptionist,
                           std::int32_t& mechanic, QString& billingNumbers, QString& billingNames,
                           QString& billingTotals, QString& classAmounts1, QString& classAmounts2,
                           QString& costClasses, double& salesTax, double& costTax,
                           QString& message) override;
};

class LktDepositLinkStandIn : public LktDepositLink {
    Q_OBJECT

  public:
    std::int16_t PostDeposit(std::int16_t& mode, gv::Value& depositDate, gv::Value& previousDepositDate,
                             gv::Value& receiptNo, std::int32_t& receptionist, gv::Currency& customer,
                             QString& customerName, std::int32_t& reserved, QString& amounts,
                             QString& message) override;
};

// The journal's path: Programs/LktLink.log under the installation root.
QString lktJournalPath();

}  // namespace gv::outside
