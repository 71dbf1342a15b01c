// Opening the trade-in dialog (下取車両) over order 2, offscreen, against the bare SQLite C API
// running the same statements and reading every field. An opening fills the dialog's nine lists
// from their queries and shows the order's trade-in with its maker, pet and office names; the
// dialog is then unloaded. The
// statements are the ones one opening sends to SQLite, recorded once by a trace on every
// connection, then replayed in order.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target trade_in_dialog_benchmark
//   build-release/estimate/benchmarks/trade_in_dialog_benchmark
#include <benchmark/benchmark.h>

#include <cstdio>

#include "estimate/benchmarks/estimate_benchmark.h"
#include "estimate/dialogs/fqv2vseo06.h"

namespace {

using namespace garavio::estimate;

constexpr double kEstimate = 2;
constexpr int kBranch = 2;

FQV2VSEO01* form() {
    return bench::formForCorrection(kEstimate, kBranch);
}

bool openTradeIn() {
    return bench::openDialogOnce<FQV2VSEO06>(form());
}

void ThroughTheDialog(benchmark::State& state) {
    bench::timeEach(state, form() != nullptr, openTradeIn);
}

// The same statements on the bare C API, reading every field of every row.
void BareSqlite(benchmark::State& state) {
    gv::schema::testing::replayRecorded(state);
}

BENCHMARK(ThroughTheDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runAgainstBareSqlite(
        argc, argv, QStringLiteral("2"),
        [] {
            if (form() == nullptr || !openTradeIn()) {
                std::fprintf(stderr, "The estimate form or its trade-in dialog did not open\n");
                return false;
            }
            return true;
        },
        openTradeIn, "ThroughTheDialog", "trade-in dialog opening / bare SQLite");
}
