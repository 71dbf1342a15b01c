/*
 * Names the day's log and writes the run's entries into it as settings keys. Both writers go
 * through path(), which makes the name again and looks for a symbolic link when the day differs
 * from the one remembered; on a link the writers return without a word.
 */
#include "tax_update/run_log.h"

#include "foundation/sys_settings.h"
#include "platform/settings/install_root.h"
#include "platform/values/clock.h"

#include <QFileInfo>

namespace garavio::tax_update {

namespace {

const QString kSection = QStringLiteral("Result");

QString logIn(const QString& tempFolder, QDate day) {
    return tempFolder + QStringLiteral("/QVTTAX") + day.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".log");
}

}  // namespace

QString RunLogPath(QDate day) {
    return logIn(gv::InstallRoot::tempDir(), day);
}

QString RunLogPath() {
    return RunLog().path();
}

RunLog::RunLog() : tempFolder_(gv::InstallRoot::tempDir()) {}

QString RunLog::path() const {
    // Asked once per changed vehicle: the name is made again only when the day changes.
    const QDate day = gv::Clock::now().date();
    // A default QDate is null and equals no real day, so the first call, and the one after
    // writeLegend() clears day_, take this branch too.
    if (day != day_) {
        path_ = logIn(tempFolder_, day);
        day_ = day;
        linked_ = QFileInfo(path_).isSymLink();
    }
    return path_;
}

void RunLog::writeLegend() const {
    day_ = QDate();  // a run's start looks at the log's name afresh
    const QString log = path();
    if (linked_) {
        return;
    }
    SysSaveSetting(
        log, kSection, QStringLiteral("車両管理番号"),
        QStringLiteral("車台番号>車両型式:SET 排ガス認定[TVehi-ExGas]、ハイブリッド[TVehi-Hybrid]、"
                       "燃料基準[TVehi-FuelCost]"));
}

void RunLog::writeLine(const QString& vehicleNo, const QString& value) const {
    const QString log = path();
    if (linked_) {
        return;
    }
    SysSaveSetting(log, kSection, vehicleNo, value);
}

}  // namespace garavio::tax_update
