// Opening the charges dialog (料金設定) over estimate 1, offscreen, against the bare SQLite C API
// running the same statements and reading every field. An opening fills the dialog's eleven
// lists from their queries and shows the estimate's codes; the dialog is then unloaded. The
// statements are the ones one opening sends to SQLite, recorded once by a trace on every
// connection, then replayed in order.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target charges_dialog_benchmark
//   build-release/estimate/benchmarks/charges_dialog_benchmark
#include <benchmark/benchmark.h>

#include <cstdio>

#include "estimate/benchmarks/estimate_benchmark.h"
#include "estimate/dialogs/fqv2vseo09.h"

namespace {

using namespace garavio::estimate;

constexpr double kEstimate = 1;
constexpr int kBranch = 1;

FQV2VSEO01* form() {
    return bench::formForCorrection(kEstimate, kBranch);
}

bool openCharges() {
    return bench::openDialogOnce<FQV2VSEO09>(form());
}

void ThroughTheDialog(benchmark::State& state) {
    bench::timeEach(state, form() != nullptr, openCharges);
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
        argc, argv, QStringLiteral("1"),
        [] {
            if (form() == nullptr || !openCharges()) {
                std::fprintf(stderr, "The estimate form or its charges dialog did not open\n");
                return false;
            }
            return true;
        },
        openCharges, "ThroughTheDialog", "charges dialog opening / bare SQLite");
}
