#include "launcher_entry.h"

namespace garavio::host {

std::vector<LauncherEntry> launcherEntries() { return {}; }

}  // namespace garavio::host
