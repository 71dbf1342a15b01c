/*
 * Builds the path of the update program inside the suite's program folder and starts it with no
 * arguments, turning either kind of failure into one line on the launcher.
 */
#include "tax_update_launch.h"

#include <QDir>
#include <QFileInfo>

#include "launcher_window.h"
#include "outside/insurance_link.h"
#include "platform/ui/env.h"

namespace garavio::host {

QString taxUpdateProgram() {
    return QDir(gv::outside::programFolder()).filePath(QStringLiteral("QV2TTaxExc"));
}

void startTaxUpdate(LauncherWindow& launcher) {
    const QString program = taxUpdateProgram();
    const QFileInfo file(program);
    // A directory of that name or a file without execute permission is also reported as missing.
    if (!file.isFile() || !file.isExecutable()) {
        launcher.report(QStringLiteral("重量税特例更新のプログラムがありません：") + program);
        return;
    }
    if (!gv::ui::Env::get().startProgram(program, {})) {
        launcher.report(QStringLiteral("重量税特例更新を起動できません：") + program);
    }
}

}  // namespace garavio::host
