#include "voucher/sample/fqv2xd122_4.h"

#include "platform/values/run_time_error.h"

namespace garavio::voucher {

std::int32_t FQV2XD122_4::GetTDenSample(std::int32_t /*lngFolderNo*/) {
    throw gv::RunTimeError(5, QStringLiteral("not built"));
}

}  // namespace garavio::voucher
