#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

#include "platform/values/currency.h"
#include "platform/values/value.h"

namespace gv::outside {

// The outside accounting link's deposit class (library "LktDepositLink"): a deposit receipt
// of a saved voucher is posted (mode 1), corrected (mode 2) or cancelled (mode 3). `amounts` is
// ten entries joined by ",": the deposit, then nine "0". `reserved` is always 0. Answers 0 when
// it accepted the call; any other answer refuses it, with `message` for the operator.
class LktDepositLink : public QObject {
    Q_OBJECT

  public:
    ~LktDepositLink() override = default;

    virtual std::int16_t PostDeposit(std::int16_t& mode, gv::Value& depositDate,
                                     gv::Value& previousDepositDate, gv::Value& receiptNo,
                                     std::int32_t& receptionist, gv::Currency& customer,
                                     QString& customerName, std::int32_t& reserved, QString& amounts,
                                     QString& message) = 0;
};

}  // namespace gv::outside
