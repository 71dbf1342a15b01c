#pragma once

namespace garavio::host {

struct CallerContext;
class LauncherWindow;

// Opens the reminder screen (QV2XDP11) as the host does: the workstation's reminder view made
// for the context, the context handed to the entry class, ShowForm called; TerminateForm and a
// database the screen cannot use are reported in the launcher.
void openReminders(LauncherWindow& launcher, const CallerContext& context);

}  // namespace garavio::host
