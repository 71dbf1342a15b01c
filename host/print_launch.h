#pragma once

namespace garavio::host {

struct CallerContext;
class LauncherWindow;

// Opens the cost statement (QV2XD681001) as an editor does: the context's vehicle (the first
// sample vehicle when it names none) with its customer and billing customer, the own company
// of the context's branch, the print number 681001 and the titles; TerminateForm and records
// that cannot be read are reported in the launcher.
void openCostStatement(LauncherWindow& launcher, const CallerContext& context);

}  // namespace garavio::host
