/*
 * Gives the library's shared state its storage and its starting values: numbers at zero, strings
 * empty, records and form pointers null.
 */
#include "voucher_supplement/mqv2xd12k.h"

#include "platform/suite/clsccol.h"
#include "platform/ui/form.h"
#include "voucher_supplement/fqv2xd12k.h"

namespace garavio::voucher_supplement {

std::int32_t glngBCODE = 0;
std::int32_t glngID = 0;
QString gstrComputerName;
QString gstrUserName;
std::int32_t glngShowMode = 0;
QString gstrTitleName1;
QString gstrTitleName2;
QString gstrTitleName3;
QPointer<gv::ui::Form> gobjOwnerForm;
Record gcolVehi;
Record gcolUser;
Record gcolSelf;
Record gcolDenPlus1;
Record gcolDenPlus2;
Record gcolDenPlus3;
Record gcolDenSelf;
QString gstrPNameStr;

std::int32_t glngNextProc = 0;
std::int16_t gintUnloadDelay = 0;
// A QPointer does not own the form and turns null when the form is destroyed.
QPointer<FQV2XD12K> gfrmQV2XD12K;

}  // namespace garavio::voucher_supplement
