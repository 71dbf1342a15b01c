// What saving an estimate costs: the save of the sample's order 2 open for correction on the
// estimate form, offscreen (the lock check, every estimate table replaced by its order number, the
// stock vehicle's rows by its stock number, the trade-in, the vehicle-2 rows, the cost prices,
// commit), against the bare SQLite C API running the same statements in one transaction. The
// statements are the ones the save sends to SQLite, recorded once by a trace on every connection,
// then replayed in order: each prepared anew (SaveBare), with each statement shape prepared once a
// run and its values bound (SaveBarePreparedOnce), and the floor, each shape kept prepared from
// run to run and what it reads read in its stored types (SaveFloor). The database lies in memory
// (/dev/shm), so the commit's wait for a disk does not dilute the ratios. The report ends with
// the ratios.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target est_order_save_benchmark
//   build-release/estimate/benchmarks/est_order_save_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <string>

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/testing/editor_benchmark.h"

namespace {

using garavio::estimate::FQV2VSEO01;

constexpr double kOrder = 2;

// The estimate form open on order 2 under its edit lock and gathered into the record set, as the
// update command leaves it before writing.
FQV2VSEO01* openForCorrection() {
    static auto* entry = new garavio::estimate::CQV2VSEstOrder;
    entry->setID(1);
    entry->setBCODE(2);
    entry->setTCODE(2);
    entry->setShowMode(1);
    entry->setDenNo(kOrder);
    entry->setNewMode(0);
    entry->ShowForm();
    FQV2VSEO01* form = entry->form();
    if (form == nullptr) {
        return nullptr;
    }
    if (!gv::schema::testing::startCorrection(*form)) {
        return nullptr;
    }
    form->SetEstOrder();
    return form->collected() ? form : nullptr;
}

FQV2VSEO01* gForm = nullptr;

bool save() {
    std::int16_t mode = 0;
    return gForm->TVSEstOrderInfo_Setting(mode) == 0;
}

void SaveThroughTheForm(benchmark::State& state) {
    for (auto _ : state) {
        if (!save()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

// The same statements on the bare C API, in one transaction, each prepared anew.
void SaveBare(benchmark::State& state) {
    gv::schema::testing::replayRecorded(state);
}

// The same with each statement shape prepared once a run and the values bound.
void SaveBarePreparedOnce(benchmark::State& state) {
    gv::schema::testing::replayRecordedShapesPreparedOnce(state);
}

// The floor: each statement shape prepared once at its first use and kept prepared for every
// later run, its values bound, what it reads read in its stored types.
void SaveFloor(benchmark::State& state) {
    gv::schema::testing::replayRecordedSaveFloor(state);
}

BENCHMARK(SaveThroughTheForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBarePreparedOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // In memory: on disk the commit's wait for the disk would drown what the save itself costs.
    const gv::schema::testing::BenchmarkInstallation installation(argc, argv, QStringLiteral("2"), true);
    if (!installation.ready()) {
        return 1;
    }
    // A first save warms the statement caches; a second, recorded, is what every later save runs.
    const bool recorded = gv::schema::testing::recordStatements(
        [] {
            gForm = openForCorrection();
            if (gForm == nullptr) {
                std::fprintf(stderr, "The order did not open for correction\n");
                return false;
            }
            if (!save()) {
                std::fprintf(stderr, "The first save failed\n");
                return false;
            }
            return true;
        },
        [] {
            if (!save()) {
                std::fprintf(stderr, "The recorded save failed\n");
                return false;
            }
            return true;
        });
    if (!recorded) {
        return 1;
    }
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{"SaveThroughTheForm", "SaveBare", "estimate save / bare SQLite, each statement prepared anew", 2.0},
         {"SaveThroughTheForm", "SaveBarePreparedOnce",
          "estimate save / bare SQLite, each statement shape prepared once, values bound", 2.0},
         {"SaveThroughTheForm", "SaveFloor", "estimate save / its floor (shapes kept prepared, stored types)",
          3.0}});
}
