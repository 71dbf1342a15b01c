/*
 * Puts scripted fakes in the place of the sales and deposit links. Each fake turns its arguments
 * into one line of text and hands it to the LktScript it was built with, which stores the line and
 * supplies the return code and message. When both fakes are given the same script, their calls
 * keep their relative order and draw on the same queue of answers, so a test can script a sale
 * followed by a deposit.
 */
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "outside/lktdepositlink.h"
#include "outside/lktsaleslink.h"
#include "platform/values/vb.h"

namespace gv::outside::test {

// The accounting link as a test scripts it: both classes record every call in one list, as
// "PostSales(mode|date|previous|number|...)" with the arguments joined by "|", and answer from
// the script's queue of (answer, message); with the queue empty they accept.
struct LktScript {
    QStringList calls;
    QList<QPair<std::int16_t, QString>> answers;

    // The call is recorded before the queue is looked at, so refused calls are listed too. With
    // answers (0, "") and (5, "x") queued, the first call gets 0, the second gets 5 with "x", and
    // a third gets 0 again.
    std::int16_t answer(const QString& call, QString& message) {
        calls << call;
        if (answers.isEmpty()) {
            // The message is not touched here, so text the caller left in it stays.
            return 0;
        }
        const auto [code, text] = answers.takeFirst();
        message = text;
        return code;
    }
};

// Null, a value never set and an empty string all give empty text, so a recorded call does not
// tell them apart.
inline QString lktText(const gv::Value& value) {
    return gv::vb::isNull(value) || !value.isValid() ? QString() : gv::vb::cstr(value);
}

class ScriptedLktSalesLink : public LktSalesLink {
  public:
    explicit ScriptedLktSalesLink(LktScript& script) : script_(script) {}

    std::int16_t PostSales(std::int16_t& mode, gv::Value& salesDate, gv::Value& previousSalesDate,
                           gv::Value& voucherNo, std::int32_t& workGroup, std::int32_t& receptionist,
                           std::int32_t& mechanic, QString& billingNumbers, QString& billingNames,
                           QString& billingTotals, QString& classAmounts1, QString& classAmounts2,
                           QString& costClasses, double& salesTax, double& costTax,
                           QString& message) override {
        // In parameter order without the message, which is output only. An empty value keeps its
        // place: mode 1, two Null dates and voucher 102 begin "PostSales(1|||102|". The taxes go
        // through lktText() so that they are written the way the other values are.
        const QStringList args{QString::number(mode),
                               lktText(salesDate),
                               lktText(previousSalesDate),
                               lktText(voucherNo),
                               QString::number(workGroup),
                               QString::number(receptionist),
                               QString::number(mechanic),
                               billingNumbers,
                               billingNames,
                               billingTotals,
                               classAmounts1,
                               classAmounts2,
                               costClasses,
                               lktText(gv::Value(salesTax)),
                               lktText(gv::Value(costTax))};
        return script_.answer(QStringLiteral("PostSales(") + args.join(u'|') + u')', message);
    }

  private:
    // Held by reference: the script must outlive the fake, and the test reads the calls from its
    // own copy of the variable.
    LktScript& script_;
};

class ScriptedLktDepositLink : public LktDepositLink {
  public:
    explicit ScriptedLktDepositLink(LktScript& script) : script_(script) {}

    std::int16_t PostDeposit(std::int16_t& mode, gv::Value& depositDate, gv::Value& previousDepositDate,
                             gv::Value& receiptNo, std::int32_t& receptionist, gv::Currency& customer,
                             QString& customerName, std::int32_t& reserved, QString& amounts,
                             QString& message) override {
        // The same layout as for sales, with nine values; the customer number is a Currency and
        // writes itself as text.
        const QStringList args{
            QString::number(mode), lktText(depositDate),          lktText(previousDepositDate),
            lktText(receiptNo),    QString::number(receptionist), customer.toString(),
            customerName,          QString::number(reserved),     amounts};
        return script_.answer(QStringLiteral("PostDeposit(") + args.join(u'|') + u')', message);
    }

  private:
    LktScript& script_;
};

}  // namespace gv::outside::test
