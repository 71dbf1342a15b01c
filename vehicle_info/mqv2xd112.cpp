/*
 * Holds the single definitions and start values of the library's shared state; the two form
 * pointers are QPointers, which become null when their form is destroyed.
 */
#include "vehicle_info/mqv2xd112.h"

#include "platform/ui/form.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

QPointer<gv::ui::Form> gfrmOwner;
std::int32_t glngShowMode = 0;
double gdblUserNo = 0;
double gdblVehiNo = 0;
std::int32_t glngID = 0;
std::int32_t glngTCODE = 0;
std::int32_t glngBCODE = 0;
QString gstrTitleName1;
QString gstrTitleName2;
QString gstrTitleName3;

QPointer<FQV2XD112> gfrmVehiInfo;
std::int32_t glngNextProc = 0;
QString gstrFormTitle;
std::int16_t gintUnloadDelay = 0;

}  // namespace garavio::vehicle_info
