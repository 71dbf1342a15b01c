// Opening the quick estimate wizard over the estimate form, offscreen, against the bare SQLite C
// API running the same statements and reading every field. The order is the sample's 2 (a used
// car of branch 2 from stock, with its trade-in and further vehicle data): the wizard fills its
// twenty-nine lists, copies the order into its working copy, shows it and closes again. The
// statements are the ones the opening sends to SQLite, recorded once by a trace on every
// connection, then replayed in order.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target wizard_open_benchmark
//   build-release/estimate/benchmarks/wizard_open_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

#include "estimate/benchmarks/estimate_benchmark.h"
#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/testing/editor_benchmark.h"

namespace {

constexpr double kOrder = 2;

// The estimate form open on the order, as the host opens it.
garavio::estimate::CQV2VSEstOrder& entry() {
    return garavio::estimate::bench::estimateEntry(kOrder, 2);
}

// Opens the wizard on the order and closes it as a confirm closes it (no question).
bool openAndClose() {
    auto* wizard = new garavio::estimate::FQV2VSEO11();
    wizard->show(entry().form());
    const bool opened = wizard->isLoaded();
    garavio::estimate::glngDlgResult = 10;
    wizard->unload();
    delete wizard;
    return opened;
}

void ThroughTheWizard(benchmark::State& state) {
    garavio::estimate::bench::timeEach(state, entry().form() != nullptr && entry().form()->lastLoadComplete(),
                                       openAndClose);
}

// The same statements on the bare C API, reading every field of every row.
void BareSqlite(benchmark::State& state) {
    gv::schema::testing::replayRecorded(state);
}

BENCHMARK(ThroughTheWizard)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return garavio::estimate::bench::runAgainstBareSqlite(
        argc, argv, QStringLiteral("2"),
        [] {
            if (entry().form() == nullptr) {
                std::fprintf(stderr, "The estimate form did not open\n");
                return false;
            }
            return openAndClose();
        },
        [] { return openAndClose(); }, "ThroughTheWizard", "wizard opening / bare SQLite");
}
