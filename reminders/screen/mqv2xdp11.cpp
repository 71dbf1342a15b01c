/*
 * Defines the storage for the globals that mqv2xdp11.h declares: numbers start at zero, strings
 * empty and both QPointer objects null, turning null again once the object they watch is
 * destroyed.
 */
#include "reminders/screen/mqv2xdp11.h"

#include "platform/ui/grid.h"
#include "reminders/screen/fqv2xdp11.h"

namespace garavio::reminders {

std::int32_t glngID = 0;
std::int32_t glngTCODE = 0;
std::int32_t glngBCODE = 0;
QString gstrPGName;
QString gstrUserINSQL;
QString gstrVehiINSQL;
QString gstrTitleName1;
QString gstrTitleName2;
QString gstrTitleName3;

QString gstrCaption;
std::int32_t glngNextProc = 0;
std::int16_t gintUnloadDelay = 0;
QPointer<FQV2XDP11> gfrmReminder;
QPointer<gv::ui::Grid> gvsList;
QString gstrEnv1047;
std::int32_t glngEnv1055 = 0;
QString gstrEnv1072;

}  // namespace garavio::reminders
