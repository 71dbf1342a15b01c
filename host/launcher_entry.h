#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace garavio::host {

class LauncherWindow;

// One thing a person can open from the launcher: a deliverable's screen, or a picker
// opened the way an editor would open it.
struct LauncherEntry {
    QString group;
    QString caption;
    QString description;
    // Opens it, the launcher playing the caller (the owner of pickers, the parent of panels).
    std::function<void(LauncherWindow& launcher)> open;
};

// Every entry the launcher shows, in the order shown. Each deliverable adds its own.
std::vector<LauncherEntry> launcherEntries();

}  // namespace garavio::host
