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

#include <cstdio>
#include <string>

#include "platform/testsupport/benchmark_ratio.h"
#include "schema/testing/editor_benchmark.h"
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

// The same statements on the bare C API: each prepared at every run, every field read as text;
// and the floor, the same rows and fields read in their stored types, each statement prepared
// once, all in one read transaction.
void BareSqlite(benchmark::State& state) {
    gv::schema::testing::replayRecorded(state);
}

void BareFloor(benchmark::State& state) {
    gv::schema::testing::replayRecordedFloor(state);
}

BENCHMARK(ThroughTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const gv::schema::testing::BenchmarkInstallation installation(argc, argv, QStringLiteral("1"));
    if (!installation.ready()) {
        return 1;
    }

    // The form's load shows the vehicle once; a second display with the trace on records what
    // every later display runs.
    const bool recorded = gv::schema::testing::recordStatements(
        [] {
            if (entry().form() == nullptr) {
                std::fprintf(stderr, "The vehicle form did not open\n");
                return false;
            }
            return true;
        },
        [] {
            display();
            return true;
        });
    if (!recorded) {
        return 1;
    }
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{"ThroughTheForm", "BareFloor",
          "vehicle display / its floor (stored types, one read, prepared once)", 3.0},
         {"ThroughTheForm", "BareSqlite", "vehicle display / statements prepared at every run", 3.0}});
}
