// What saving a vehicle costs: the save of the sample's vehicle 1 open for correction on the
// vehicle form, offscreen, with both its inspection and insurance due dates changed (the lock
// check, the stored interval, the row deleted and inserted whole, three kinds of due-date history
// superseded and written, commit), against the bare SQLite C API running the same statements in
// one transaction. The statements are the ones the save sends to SQLite, recorded once by a trace
// on every connection, then replayed in order. The report ends with the ratio.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target vehi_info_save_benchmark
//   build-release/vehicle_info/benchmarks/vehi_info_save_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/statement_trace.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "schema/testing/sample_installation.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"

namespace {

using garavio::vehicle_info::FQV2XD112;

constexpr double kVehicle = 1;
constexpr int kReiwa = 3;

void typeDate(FQV2XD112& form, int eraCombo, int yearField, int year, int month, int day) {
    gv::ui::Combo& era = *form.xCVehi(eraCombo);
    for (int i = 0; i < era.ListCount(); ++i) {
        if (era.ItemData(i) == kReiwa) {
            era.setListIndex(i);
        }
    }
    form.xNVehi(yearField)->setValue(year);
    form.xNVehi(yearField + 1)->setValue(month);
    form.xNVehi(yearField + 2)->setValue(day);
}

// The vehicle form open on vehicle 1 under its edit lock, both due dates typed anew and the form
// gathered into the record, as the save command leaves it before writing.
FQV2XD112* openForCorrection() {
    static auto* entry = new garavio::vehicle_info::CQV2XD112;
    entry->setID(1);
    entry->setBCODE(1);
    entry->setShowMode(1);
    entry->setVehiNo(kVehicle);
    entry->ShowForm();
    FQV2XD112* form = entry->form();
    if (form == nullptr) {
        return nullptr;
    }
    QElapsedTimer waited;
    waited.start();
    while (form->xCmdBtn(0)->Caption() != QStringLiteral("更新") && waited.elapsed() < 5000) {
        form->xCmdBtn_Click(0);
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (form->xCmdBtn(0)->Caption() != QStringLiteral("更新")) {
        return nullptr;
    }
    typeDate(*form, 8, 6, 10, 4, 10);
    typeDate(*form, 9, 10, 10, 4, 11);
    return form->VehiInfo_Collect() == 0 ? form : nullptr;
}

FQV2XD112* gForm = nullptr;

bool save() {
    bool deletion = false;
    return gForm->VehiInfo_Setting(kVehicle, deletion) == 0;
}

void SaveThroughTheForm(benchmark::State& state) {
    for (auto _ : state) {
        if (!save()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

// The same statements on the bare C API, in one transaction.
void SaveBare(benchmark::State& state) {
    gv::bench::replayStatements(state, gv::bench::StatementTrace::statements(),
                                [](const std::string&) { return gv::db::sql::Dialect::TSql; });
}

BENCHMARK(SaveThroughTheForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    const QString databasePath = QDir(home.path()).filePath(QStringLiteral("suite.db"));
    if (!gv::schema::testing::makeSampleInstallation(databasePath)) {
        return 1;
    }
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"BranchCode", u"1",
                                           gv::suite::DbAccess().SettingsFilePath());
    gv::bench::StatementTrace::install();
    gForm = openForCorrection();
    if (gForm == nullptr) {
        std::fprintf(stderr, "The vehicle did not open for correction\n");
        return 1;
    }
    // A first save warms the statement caches; a second, recorded, is what every later save runs.
    if (!save()) {
        std::fprintf(stderr, "The first save failed\n");
        return 1;
    }
    gv::bench::StatementTrace::setRecording(true);
    const bool recorded = save();
    gv::bench::StatementTrace::setRecording(false);
    gv::bench::StatementTrace::uninstall();
    if (!recorded) {
        std::fprintf(stderr, "The recorded save failed\n");
        return 1;
    }
    std::printf("statements recorded: %zu\n", gv::bench::StatementTrace::statements().size());
    return gv::bench::runWithRatios(argc, argv, 7,
                                    {{"SaveThroughTheForm", "SaveBare", "vehicle save / bare SQLite", 2.0}});
}
