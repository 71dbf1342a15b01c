#pragma once

#include <QString>

#include <cstdint>

#include "platform/values/currency.h"
#include "platform/values/value.h"

namespace gv::db {
class Connection;
}

namespace garavio::voucher::save {

class VoucherSave;

// The postings a saved voucher makes to other records: the billing customer's credit and the
// ledger, the deposit receipt with its allocation, the parts journal, the kept oil, the
// mechanic split, the apportionment rows and the accounting link. Each writer runs on the
// save's connection inside its transaction and answers 0, or the code that makes the save
// roll back (minus the run-time error number after reporting it).
class Postings {
  public:
    explicit Postings(VoucherSave& save) : save_(save) {}

    // --- credit and ledger ------------------------------------------------------------------
    // Posts one voucher's amounts to a billing customer's credit: "-" takes them off, "+" adds
    // them, "i" inserts the customer's two credit rows; any other mode does nothing.
    std::int32_t TCreditInfo_Setting(gv::db::Connection& connection, const QString& mode, std::int16_t type,
                                     double customer, std::int32_t branch, gv::Currency sales,
                                     gv::Currency salesTax, gv::Currency costs, gv::Currency costsTax);
    // Replaces the ledger rows of a voucher (type 1) or a deposit (type 2). An apportionment
    // number below 0 marks a row that is not apportioned.
    std::int32_t TLedger_Setting(gv::db::Connection& connection, std::int16_t ledgerType, double number,
                                 std::int32_t branch, const gv::Value& date, double customer,
                                 const QString& name, gv::Currency first, gv::Currency second,
                                 double oldNumber, std::int16_t& deleteOnly, std::int32_t& apportionNo);

    // --- deposit and balance ----------------------------------------------------------------
    // The deposit steps of a voucher posted as a whole, each under its own conditions: the
    // deposit credit, the receipt, its allocation, the receipt number in the header row and
    // the deposit ledger row. A receipt written becomes the run's deposit number.
    std::int32_t DepositPostings(gv::db::Connection& connection);
    std::int32_t TCreditInfo_AZSetting(gv::db::Connection& connection, const QString& sign, std::int16_t type,
                                       double customer, std::int32_t branch, gv::Currency serviceShare,
                                       gv::Currency costShare, gv::Currency deposit);
    std::int32_t TDepoInfo_Setting(gv::db::Connection& connection, const gv::Value& date, std::int16_t type,
                                   std::int32_t branch, double customer, gv::Currency cash,
                                   gv::Currency deposit, double oldReceipt, std::int16_t& removeOnly,
                                   double& receiptNo);
    std::int32_t TBalance_Setting(gv::db::Connection& connection, const gv::Value& date, std::int32_t branch,
                                  double voucherNo, double receiptNo, double customer, gv::Currency costShare,
                                  gv::Currency serviceShare, double oldRows, std::int16_t& deleteOnly);

    // --- parts journal, kept oil, mechanic split, apportionment rows ------------------------
    std::int32_t TPMngJrnl_Setting(gv::db::Connection& connection, double number);
    std::int32_t KeepOil_Setting(gv::db::Connection& connection);
    std::int32_t TDenEmploInfo_Setting(double number, gv::db::Connection& connection);
    std::int32_t TDenBaseSInfo_Setting(double number, gv::db::Connection& connection);

    // --- accounting link --------------------------------------------------------------------
    // Hands the sale and the deposit to the accounting link (PostSales, PostDeposit): 0 when
    // nothing is to be posted or every call was accepted, the link's answer on a refusal.
    std::int32_t SetLKTSystem();

  private:
    VoucherSave& save_;
};

// Lets go of the accounting link's objects, which the library otherwise keeps for its life.
void ReleaseAccountingLink();

}  // namespace garavio::voucher::save
