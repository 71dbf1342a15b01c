#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/suite/record.h"

namespace gv::ui {
class Form;
}

namespace garavio::voucher_supplement {

class FQV2XD12K;

using gv::suite::Record;

// The supplement library's state, once per process: what the entry class was handed and what
// the form sets up. The values stay from one use of the class to the next until a caller sets
// them again; creating the class resets only the caption parts, and a closing form clears
// nothing but its own reference.

// --- handed in by the entry class ------------------------------------------------------------
extern std::int32_t glngBCODE;     // kept, never read
extern std::int32_t glngID;        // kept, never read
extern QString gstrComputerName;   // kept, never read
extern QString gstrUserName;       // kept, never read
extern std::int32_t glngShowMode;  // 3 read only, anything else editable
extern QString gstrTitleName1;
extern QString gstrTitleName2;
extern QString gstrTitleName3;
extern QPointer<gv::ui::Form> gobjOwnerForm;
extern Record gcolVehi;       // TVehiInfo: the voucher's vehicle, read only
extern Record gcolUser;       // TUserInfo: kept, never read
extern Record gcolSelf;       // TSelfInfo: kept, never read
extern Record gcolDenPlus1;   // TDenPlus1: the four supplement dates
extern Record gcolDenPlus2;   // TDenPlus2: codes, numbers and check marks
extern Record gcolDenPlus3;   // TDenPlus3: texts
extern Record gcolDenSelf;    // TDenBaseInfo: the voucher header
extern QString gstrPNameStr;  // the caller's name, kept, never read

// --- set up by the form ----------------------------------------------------------------------
// The index of the button that closed the form last: 10 confirmed, 11 cancelled, 0 before the
// first click since the library was loaded. TerminateForm carries it.
extern std::int32_t glngNextProc;
extern std::int16_t gintUnloadDelay;  // ms of the close timer
extern QPointer<FQV2XD12K> gfrmQV2XD12K;

}  // namespace garavio::voucher_supplement
