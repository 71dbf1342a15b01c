#pragma once

#include <QString>

namespace garavio::host {

class LauncherWindow;

// The tax special-measure update utility's program file, beside the suite's libraries.
QString taxUpdateProgram();

// Starts the update utility as a program of its own, not waiting for it and without a shell;
// the launcher reports a program that is missing or could not be started.
void startTaxUpdate(LauncherWindow& launcher);

}  // namespace garavio::host
