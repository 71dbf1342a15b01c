// The launchers of the modeless pickers and the other members whose services come with the
// picker, type-designation and price parts of the library. Each picker's form and unload handler
// (which raises the picker's signal) plug in here; until a picker exists its launcher opens
// nothing and answers false. The launchers of the pickers that exist live with them
// (pickers/show_pickers.cpp).
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/cvehiownercd.h"
#include "vehicle_library/library_context.h"

namespace garavio {

void CQV2CCMNVEHI::takeOwnerReference() {
    vehicle::context().ownerReference = ownerForm_;
}

bool CQV2CCMNVEHI::ShowShashu() {
    takeOwnerReference();
    return false;
}

std::int32_t CQV2CCMNVEHI::GetRuikataData(const std::optional<gv::Value>&, const std::optional<gv::Value>&) {
    return 0;
}

gv::Value CQV2CCMNVEHI::GetOwnerCD(const gv::Value& vntMode, std::int32_t lngOwnerCd) {
    // The reader lives for this one call.
    vehicle::CVehiOwnerCD owners;
    return owners.GetOwnerCD(vntMode, lngOwnerCd);
}

}  // namespace garavio
