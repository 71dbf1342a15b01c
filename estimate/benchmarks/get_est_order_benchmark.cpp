// Loading an order (GetEstOrder) on an open estimate form, offscreen, against the bare SQLite C
// API running the same statements and reading every field. The order is the sample's 2: a used
// car of branch 2 from stock with its payment, agency fees, statutory costs, documents, items,
// trade-in and further vehicle data, loaded again as the edit command loads it, and shown. The
// statements are the ones the load sends to SQLite, recorded once by a trace on every
// connection, then replayed in order.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target get_est_order_benchmark
//   build-release/estimate/benchmarks/get_est_order_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <string>

#include "estimate/benchmarks/estimate_benchmark.h"
#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/testing/editor_benchmark.h"

namespace {

constexpr double kOrder = 2;

// The estimate form open on the order, as the host opens it.
garavio::estimate::CQV2VSEstOrder& entry() {
    return garavio::estimate::bench::estimateEntry(kOrder, 2);
}

void load() {
    entry().form()->GetEstOrder(kOrder, 1, 0);
}

void ThroughTheForm(benchmark::State& state) {
    garavio::estimate::bench::timeEach(state, entry().form() != nullptr && entry().form()->lastLoadComplete(),
                                       [] {
                                           load();
                                           return true;
                                       });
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
    // The form's load reads the order once; a second load with the trace on records what every
    // later load runs.
    return garavio::estimate::bench::runAgainstBareSqlite(
        argc, argv, QStringLiteral("2"),
        [] {
            if (entry().form() == nullptr) {
                std::fprintf(stderr, "The estimate form did not open\n");
                return false;
            }
            return true;
        },
        [] {
            load();
            return true;
        },
        "ThroughTheForm", "estimate load / bare SQLite");
}
