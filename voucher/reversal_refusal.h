#pragma once

#include <QString>

namespace gv::db {
class Connection;
}

namespace garavio::voucher {

// Why the voucher `number` may not be reversed, as the message the person reads; empty when it
// is a live sale that no live voucher reverses yet. A sale is taken back once: a second
// reversal would take the money back twice.
//
// `holdSale` holds the sale's row for the rest of the caller's transaction first, so that two
// workstations saving a reversal of the same sale go one after the other and the second sees
// the first's reversal.
QString reversalRefusal(gv::db::Connection& db, double number, bool holdSale = false);

}  // namespace garavio::voucher
