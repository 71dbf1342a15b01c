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

#include <QApplication>

#include <cstdio>

#include "estimate/cqv2vsestorder.h"
#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/fqv2vseo01.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/testing/editor_benchmark.h"

namespace {

constexpr double kEstimate = 2;

// The estimate form open on order 2 (branch 2) for correction, as the host opens it.
garavio::estimate::FQV2VSEO01* form() {
    static garavio::estimate::FQV2VSEO01* opened = []() -> garavio::estimate::FQV2VSEO01* {
        auto* estimate = new garavio::estimate::CQV2VSEstOrder;
        estimate->setID(1);
        estimate->setBCODE(2);
        estimate->setTCODE(2);
        estimate->setShowMode(1);
        estimate->setDenNo(kEstimate);
        estimate->setNewMode(0);
        estimate->ShowForm();
        garavio::estimate::FQV2VSEO01* shown = estimate->form();
        if (shown == nullptr || !gv::schema::testing::startCorrection(*shown)) {
            return nullptr;
        }
        return shown;
    }();
    return opened;
}

// One opening: the dialog loaded over the form, then unloaded (and deleted) again.
bool openTradeIn() {
    auto* dialog = new garavio::estimate::FQV2VSEO06();
    dialog->show(form());
    const bool opened = dialog->isLoaded();
    dialog->unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opened;
}

void ThroughTheDialog(benchmark::State& state) {
    if (form() == nullptr) {
        state.SkipWithError("the estimate form did not open");
        return;
    }
    for (auto _ : state) {
        openTradeIn();
    }
}

// The same statements on the bare C API, reading every field of every row.
void BareSqlite(benchmark::State& state) {
    gv::schema::testing::replayRecorded(state);
}

BENCHMARK(ThroughTheDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const gv::schema::testing::BenchmarkInstallation installation(argc, argv, QStringLiteral("2"));
    if (!installation.ready()) {
        return 1;
    }
    const bool recorded = gv::schema::testing::recordStatements(
        [] {
            if (form() == nullptr || !openTradeIn()) {
                std::fprintf(stderr, "The estimate form or its trade-in dialog did not open\n");
                return false;
            }
            return true;
        },
        [] { return openTradeIn(); });
    if (!recorded) {
        return 1;
    }
    return gv::bench::runWithRatios(
        argc, argv, 7, {{"ThroughTheDialog", "BareSqlite", "trade-in dialog opening / bare SQLite", 3.0}});
}
