#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

namespace gv::ui {
class Form;
}

namespace garavio::vehicle_info {

class FQV2XD112;

// The vehicle information library's state, once per process: the context the entry class
// hands in and what the form sets up for every handler and message box. The library serves one
// vehicle form at a time; the last entry class to set a value sets it for all.

// --- context handed in by the entry class ---------------------------------------------------
extern QPointer<gv::ui::Form> gfrmOwner;  // kept, never read
extern std::int32_t glngShowMode;         // 1 existing, 2 new, 3 reference only, 4 without side functions
extern double gdblUserNo;                 // customer of a new vehicle
extern double gdblVehiNo;
extern std::int32_t glngID;     // operator: owner of the edit lock
extern std::int32_t glngTCODE;  // store; below 1 no store
extern std::int32_t glngBCODE;  // branch; the form replaces it by the workstation's
extern QString gstrTitleName1;
extern QString gstrTitleName2;
extern QString gstrTitleName3;

// --- set up by the vehicle form -------------------------------------------------------------
extern QPointer<FQV2XD112> gfrmVehiInfo;
// What TerminateForm carries: 1 asks the caller to close as well. Never reset by a new form.
extern std::int32_t glngNextProc;
extern QString gstrFormTitle;         // the first caption and the title of every box
extern std::int16_t gintUnloadDelay;  // ms of the close timer

}  // namespace garavio::vehicle_info
