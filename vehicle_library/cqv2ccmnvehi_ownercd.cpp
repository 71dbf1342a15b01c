// The members of the entry class that its pickers and reference files share: the owner
// reference every launcher takes, and the owner-code look-up. The launchers live with the
// pickers (pickers/cqv2ccmnvehi_pickers.cpp).
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/cvehiownercd.h"
#include "vehicle_library/library_context.h"

namespace garavio {

void CQV2CCMNVEHI::takeOwnerReference() {
    vehicle::context().ownerReference = ownerForm_;
}

gv::Value CQV2CCMNVEHI::GetOwnerCD(const gv::Value& vntMode, std::int32_t lngOwnerCd) {
    // The reader lives for this one call.
    vehicle::CVehiOwnerCD owners;
    return owners.GetOwnerCD(vntMode, lngOwnerCd);
}

}  // namespace garavio
