/*
 * Holds the one definition of each variable the voucher library shares across its forms and
 * dialogs. Nothing here resets them, so a value stays until some code overwrites it, even after a
 * form has closed.
 */
#include "voucher/mqv2xd122.h"

#include "platform/suite/clsccol.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/form.h"
#include "voucher/fqv2xd122.h"

namespace garavio::voucher {

std::int32_t glngShowMode = 0;
double gdblDenNo = 0;
double gdblUserNo = 0;
double gdblVehiNo = 0;
std::int32_t glngID = 0;
std::int32_t glngTCODE = 0;
std::int32_t glngBCODE = 0;
QString gstrTitleName1;
QString gstrTitleName2;
QString gstrTitleName3;
// A QPointer does not own its form and turns null by itself when the form is destroyed.
QPointer<gv::ui::Form> gfrmOwner;

QPointer<FQV2XD122> gfrmDenpyo;
QString gstrFormTitle;
std::int16_t gintUnloadDelay = 0;
std::shared_ptr<gv::suite::SysOption> goptSystem;

// Records start null; dblOf, lngOf and curOf read a null record as 0.
Record gcolDenBase;
Record gcolDenBaseOld;
Record gcolDenHiyo;
Record gcolDenSum;
Record gcolDenPlus1;
Record gcolDenPlus2;
Record gcolDenPlus3;
Record gcolVehi;
Record gcolUser;
Record gcolSelf;
Record gcolTenpo;
Record gcolDenSample;
Record gcolDepo;

QPointer<gv::ui::Grid> gvsTDenEmploInfo;
QPointer<gv::ui::Grid> gvsTDenBaseSInfo;
QPointer<gv::ui::Grid> gvsTDenBaseSInfoB;

std::int32_t glngNextProc = 0;
std::int32_t gintTotalsCloseBtn = 0;
std::int16_t gintSampleFlag = 0;
std::int16_t gintSampleRet = 0;
std::int32_t gintJyuryoZeiIdx = 0;
gv::Currency gcurHikiate1;
gv::Currency gcurHikiate2;

}  // namespace garavio::voucher
