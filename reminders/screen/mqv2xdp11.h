#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

namespace gv::ui {
class Grid;
}

namespace garavio::reminders {

class FQV2XDP11;

// The reminder library's state, once per process: the context its entry class hands in and
// what the screen sets up for its reports. Every instance of the entry class shares it, so the
// last value set wins. Everything starts empty; only the caption parts get values when an
// entry class is created.

// --- context handed in by the entry class ---------------------------------------------------
extern std::int32_t glngID;     // operator; names the per-workstation vehicle view
extern std::int32_t glngTCODE;  // store
extern std::int32_t glngBCODE;  // branch: its settings row, and the view's name
extern QString gstrPGName;      // the calling program; five names lock the theme combo
extern QString gstrUserINSQL;   // kept; nothing reads them
extern QString gstrVehiINSQL;
extern QString gstrTitleName1;
extern QString gstrTitleName2;
extern QString gstrTitleName3;

// --- set up by the screen -------------------------------------------------------------------
extern QString gstrCaption;
// What TerminateForm carries: 1 asks the caller to close as well. Never reset by a new screen.
extern std::int32_t glngNextProc;
extern std::int16_t gintUnloadDelay;  // ms of the screen's deferred close
extern QPointer<FQV2XDP11> gfrmReminder;
extern QPointer<gv::ui::Grid> gvsList;  // the result grid handed to a list report
// The branch's list-report settings: free items of the detailed inspection and periodic-check
// lists ("key=caption" separated by tabs) and the preview zoom.
extern QString gstrEnv1047;
extern std::int32_t glngEnv1055;
extern QString gstrEnv1072;

}  // namespace garavio::reminders
