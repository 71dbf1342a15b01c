// Showing a vehicle (VehiInfo_Display) on an open vehicle form, offscreen, against the bare
// SQLite C API running the same statements and reading every field. The vehicle is the sample's
// vehicle 1 with its due dates, sales, customer and cost strip, shown again as the edit command
// and a save show it. The statements are the ones the display sends to SQLite, recorded once by
// a trace on every connection, then replayed in order.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target vehi_info_display_benchmark
//   build-release/vehicle_info/benchmarks/vehi_info_display_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/statement_trace.h"
#include "schema/testing/sample_installation.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"

namespace {

constexpr double kVehicle = 1;

// The vehicle form open on the vehicle, as the host opens it.
garavio::vehicle_info::CQV2XD112& entry() {
    static garavio::vehicle_info::CQV2XD112* opened = [] {
        auto* vehicle = new garavio::vehicle_info::CQV2XD112;
        vehicle->setID(1);
        vehicle->setBCODE(1);
        vehicle->setShowMode(1);
        vehicle->setVehiNo(kVehicle);
        vehicle->ShowForm();
        return vehicle;
    }();
    return *opened;
}

void display() {
    entry().form()->VehiInfo_Display(kVehicle, 0);
}

void ThroughTheForm(benchmark::State& state) {
    if (entry().form() == nullptr) {
        state.SkipWithError("the vehicle form did not open");
        return;
    }
    for (auto _ : state) {
        display();
    }
}

// The same statements on the bare C API, reading every field of every row.
void BareSqlite(benchmark::State& state) {
    gv::bench::replayStatements(state, gv::bench::StatementTrace::statements(),
                                [](const std::string&) { return gv::db::sql::Dialect::TSql; });
}

BENCHMARK(ThroughTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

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

    // The form's load shows the vehicle once; a second display with the trace on records what
    // every later display runs.
    gv::bench::StatementTrace::install();
    if (entry().form() == nullptr) {
        std::fprintf(stderr, "The vehicle form did not open\n");
        return 1;
    }
    gv::bench::StatementTrace::setRecording(true);
    display();
    gv::bench::StatementTrace::setRecording(false);
    gv::bench::StatementTrace::uninstall();
    std::printf("statements recorded: %zu\n", gv::bench::StatementTrace::statements().size());
    return gv::bench::runWithRatios(argc, argv, 7,
                                    {{"ThroughTheForm", "BareSqlite", "vehicle display / bare SQLite", 3.0}});
}
