/*
 * Builds the two run-time errors the library raises itself, each pairing a number with its fixed
 * message.
 */
#include "vehicle_library/runtime_errors.h"

namespace garavio::vehicle {

gv::VbError objectNotSet() {
    return gv::VbError(91, QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
}

gv::VbError invalidUseOfNull() {
    return gv::VbError(94, QStringLiteral("Null の使い方が不正です。"));
}

}  // namespace garavio::vehicle
