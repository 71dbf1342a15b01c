/*
 * Answers each posting the save may ask for with a thrown run-time error instead of a result code.
 * Every member of Postings here passes its own name to one local helper, which puts it into the
 * message and throws, so no statement reaches the connection and no 0 is returned that a caller
 * could take for success. The writers share no state and need no order of calls among themselves.
 */
#include "voucher/save/postings.h"

#include "platform/values/run_time_error.h"

namespace garavio::voucher::save {

namespace {

// A posting whose writer is not there yet fails the save rather than pass for a written one.
[[noreturn]] void notBuilt(const char* writer) {
    // Error number 5 is the same for every writer; only the name filled in for %1 tells which
    // posting stopped the save. Since the helper is declared noreturn, the members below need no
    // return statement after calling it.
    throw gv::RunTimeError(5, QStringLiteral("%1: this posting is not built yet; the voucher was not saved")
                                  .arg(QLatin1String(writer)));
}

}  // namespace

std::int32_t Postings::TCreditInfo_Setting(gv::db::Connection&, const QString&, std::int16_t, double,
                                           std::int32_t, gv::Currency, gv::Currency, gv::Currency,
                                           gv::Currency) {
    notBuilt("TCreditInfo_Setting");
}

// The two reference parameters at the end keep whatever the caller put in them, because control
// leaves by the exception before anything is assigned.
std::int32_t Postings::TLedger_Setting(gv::db::Connection&, std::int16_t, double, std::int32_t,
                                       const gv::Value&, double, const QString&, gv::Currency, gv::Currency,
                                       double, std::int16_t&, std::int32_t&) {
    notBuilt("TLedger_Setting");
}

std::int32_t Postings::DepositPostings(gv::db::Connection&) {
    notBuilt("DepositPostings");
}

std::int32_t Postings::TCreditInfo_AZSetting(gv::db::Connection&, const QString&, std::int16_t, double,
                                             std::int32_t, gv::Currency, gv::Currency, gv::Currency) {
    notBuilt("TCreditInfo_AZSetting");
}

std::int32_t Postings::TDepoInfo_Setting(gv::db::Connection&, const gv::Value&, std::int16_t, std::int32_t,
                                         double, gv::Currency, gv::Currency, double, std::int16_t&, double&) {
    notBuilt("TDepoInfo_Setting");
}

std::int32_t Postings::TBalance_Setting(gv::db::Connection&, const gv::Value&, std::int32_t, double, double,
                                        double, gv::Currency, gv::Currency, double, std::int16_t&) {
    notBuilt("TBalance_Setting");
}

std::int32_t Postings::TPMngJrnl_Setting(gv::db::Connection&, double) {
    notBuilt("TPMngJrnl_Setting");
}

std::int32_t Postings::KeepOil_Setting(gv::db::Connection&) {
    notBuilt("KeepOil_Setting");
}

std::int32_t Postings::TDenEmploInfo_Setting(double, gv::db::Connection&) {
    notBuilt("TDenEmploInfo_Setting");
}

std::int32_t Postings::TDenBaseSInfo_Setting(double, gv::db::Connection&) {
    notBuilt("TDenBaseSInfo_Setting");
}

std::int32_t Postings::SetLKTSystem() {
    notBuilt("SetLKTSystem");
}

}  // namespace garavio::voucher::save
