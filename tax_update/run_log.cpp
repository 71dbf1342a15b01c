#include "tax_update/run_log.h"

#include "foundation/sys_settings.h"
#include "platform/settings/install_root.h"
#include "platform/values/clock.h"

namespace garavio::tax_update {

namespace {

const QString kSection = QStringLiteral("Result");

}  // namespace

QString RunLogPath(const QString& programFolder, QDate day) {
    const qsizetype at = programFolder.indexOf(QLatin1String("Programs"), 0, Qt::CaseSensitive);
    const QString root = at < 0 ? programFolder : programFolder.left(at);
    return root + QStringLiteral("Temp/QVTTAX") + day.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".log");
}

QString RunLogPath() {
    return RunLog().path();
}

RunLog::RunLog() : programFolder_(gv::InstallRoot::programsDir()) {}

QString RunLog::path() const {
    // Asked once per changed vehicle: the name is made again only when the day changes.
    const QDate day = gv::Clock::now().date();
    if (day != day_) {
        path_ = RunLogPath(programFolder_, day);
        day_ = day;
    }
    return path_;
}

void RunLog::writeLegend() const {
    SysSaveSetting(
        path(), kSection, QStringLiteral("車両管理番号"),
        QStringLiteral("車台番号>車両型式:SET 排ガス認定[TVehi-ExGas]、ハイブリッド[TVehi-Hybrid]、"
                       "燃料基準[TVehi-FuelCost]"));
}

void RunLog::writeLine(const QString& vehicleNo, const QString& value) const {
    SysSaveSetting(path(), kSection, vehicleNo, value);
}

}  // namespace garavio::tax_update
