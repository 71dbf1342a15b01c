#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

#include "platform/values/value.h"

namespace gv::outside {

// The outside accounting link's sales class (library "LktSalesLink"): a saved sale or reversal
// is posted (mode 1), an earlier posting of the same voucher number corrected (mode 2) or an
// earlier posting cancelled (mode 3). The lists are texts of values joined by "," without
// blanks: billing numbers, names and totals (five entries or one per billing party), class
// amounts 1 to 10 and 11 to 20, and the cost sums of classes 21 to 30. Every argument is the
// caller's variable; the link may write `message`. Answers 0 when it accepted the call; any
// other answer refuses it, with `message` for the operator.
class LktSalesLink : public QObject {
    Q_OBJECT

  public:
    ~LktSalesLink() override = default;

    virtual std::int16_t PostSales(std::int16_t& mode, gv::Value& salesDate, gv::Value& previousSalesDate,
                                   gv::Value& voucherNo, std::int32_t& workGroup, std::int32_t& receptionist,
                                   std::int32_t& mechanic, QString& billingNumbers, QString& billingNames,
                                   QString& billingTotals, QString& classAmounts1, QString& classAmounts2,
                                   QString& costClasses, double& salesTax, double& costTax,
                                   QString& message) = 0;
};

}  // namespace gv::outside
