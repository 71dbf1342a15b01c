#pragma once

// The keys the voucher's grids and dialogs take while a number is typed.
namespace garavio::voucher {

inline bool isDigit(int keyAscii) {
    return keyAscii >= '0' && keyAscii <= '9';
}

}  // namespace garavio::voucher
