// The voucher load (DenInfo_Get) of an open voucher form, offscreen, against the bare SQLite C
// API running the same statements and reading every field. The load is that of the sample's
// sale 102 in the reference state, as the edit and print commands repeat it on an open form:
// header, vehicle and customer, header display with its lists, pending work, lines, costs,
// class sums, deposit, weight-tax mark, mechanic split, apportionment and parts journal. The
// statements are the ones the load sends to SQLite, recorded once by a trace on every
// connection (the data layer's own look-ups of the schema left out), then replayed in order.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target den_info_get_benchmark
//   build-release/voucher/den_info_get_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <string>

#include "platform/testsupport/benchmark_ratio.h"
#include "schema/testing/editor_benchmark.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"

namespace {

constexpr double kVoucher = 102;

// The voucher form open on the sale, as the host opens it.
garavio::voucher::CQV2XD122& entry() {
    static garavio::voucher::CQV2XD122* opened = [] {
        auto* voucher = new garavio::voucher::CQV2XD122;
        voucher->setID(1);
        voucher->setBCODE(1);
        voucher->setTCODE(1);
        voucher->setShowMode(1);
        voucher->setDenNo(kVoucher);
        voucher->ShowForm();
        return voucher;
    }();
    return *opened;
}

void load() {
    std::int32_t mode = 1;
    entry().form()->DenInfo_Get(kVoucher, mode);
}

void ThroughTheForm(benchmark::State& state) {
    if (entry().form() == nullptr) {
        state.SkipWithError("the voucher form did not open");
        return;
    }
    for (auto _ : state) {
        load();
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
    const gv::schema::testing::BenchmarkInstallation installation(argc, argv);
    if (!installation.ready()) {
        return 1;
    }

    // The form's first load (the start-up) hands the vehicle library its context once; a second
    // load with the trace on records what every later load runs.
    const bool recorded = gv::schema::testing::recordStatements(
        [] {
            if (entry().form() == nullptr) {
                std::fprintf(stderr, "The voucher form did not open\n");
                return false;
            }
            return true;
        },
        [] {
            load();
            return true;
        });
    if (!recorded) {
        return 1;
    }
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{"ThroughTheForm", "BareFloor", "voucher load / its floor (stored types, one read, prepared once)",
          3.0},
         {"ThroughTheForm", "BareSqlite", "voucher load / statements prepared at every run", 3.0}});
}
