// The estimate form side of the estimate's benchmarks: the form opened on an order as the host
// opens it, a dialog opened over it, and the run that times them against the same statements
// on bare SQLite.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include <cstdio>
#include <functional>
#include <string>

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/testing/editor_benchmark.h"

namespace garavio::estimate::bench {

// The estimate entry shown on the order of the branch (and person), as the host shows it; made
// by the first call, later calls return it whatever they ask.
inline CQV2VSEstOrder& estimateEntry(double order, int branch) {
    static CQV2VSEstOrder* opened = [order, branch] {
        auto* entry = new CQV2VSEstOrder;
        entry->setID(1);
        entry->setBCODE(branch);
        entry->setTCODE(branch);
        entry->setShowMode(1);
        entry->setDenNo(order);
        entry->setNewMode(0);
        entry->ShowForm();
        return entry;
    }();
    return *opened;
}

// The estimate form of that entry, opened for correction; null when it did not open so.
inline FQV2VSEO01* formForCorrection(double order, int branch) {
    static FQV2VSEO01* opened = [order, branch]() -> FQV2VSEO01* {
        FQV2VSEO01* shown = estimateEntry(order, branch).form();
        if (shown == nullptr || !gv::schema::testing::startCorrection(*shown)) {
            return nullptr;
        }
        return shown;
    }();
    return opened;
}

// One opening of the dialog over the form: loaded, then unloaded (and deleted) again.
template <class Dialog>
bool openDialogOnce(FQV2VSEO01* form) {
    auto* dialog = new Dialog();
    dialog->show(form);
    const bool opened = dialog->isLoaded();
    dialog->unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opened;
}

// Runs open for each iteration once ready tells the form opened.
inline void timeEach(benchmark::State& state, bool ready, const std::function<bool()>& open) {
    if (!ready) {
        state.SkipWithError("the estimate form did not open");
        return;
    }
    for (auto _ : state) {
        open();
    }
}

// The main of a benchmark against bare SQLite: installs the sample data of the branch, runs
// prepare (which opens the form and warms up), records the statements one run sends, then runs
// the registered benchmarks and prints the ratio of measured to BareSqlite.
inline int runAgainstBareSqlite(int argc, char** argv, const QString& branch,
                                const std::function<bool()>& prepare, const std::function<bool()>& run,
                                const char* measured, const char* label) {
    const gv::schema::testing::BenchmarkInstallation installation(argc, argv, branch);
    if (!installation.ready()) {
        return 1;
    }
    if (!gv::schema::testing::recordStatements(prepare, run)) {
        return 1;
    }
    // A benchmark that registers BarePreparedOnce (the same statements prepared once) is also
    // held against that floor; the ratio of a missing one is not printed.
    const std::string floorLabel = std::string(label) + " (statements prepared once)";
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{measured, "BareSqlite", label, 3.0}, {measured, "BarePreparedOnce", floorLabel.c_str(), 3.0}});
}

// The main of a dialog opening benchmark: the estimate form opened for correction on the order
// of the branch, the dialog opened over it and unloaded again (ThroughTheDialog), against the
// statements of one opening on bare SQLite.
template <class Dialog>
int runDialogOpening(int argc, char** argv, double order, int branch, const char* what) {
    const auto open = [order, branch] { return openDialogOnce<Dialog>(formForCorrection(order, branch)); };
    benchmark::RegisterBenchmark("ThroughTheDialog", [order, branch, open](benchmark::State& state) {
        timeEach(state, formForCorrection(order, branch) != nullptr, open);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareSqlite", gv::schema::testing::replayRecorded)
        ->Unit(benchmark::kMillisecond);
    const std::string label = std::string(what) + " dialog opening / bare SQLite";
    return runAgainstBareSqlite(
        argc, argv, QString::number(branch),
        [order, branch, open, what] {
            if (formForCorrection(order, branch) == nullptr || !open()) {
                std::fprintf(stderr, "The estimate form or its %s dialog did not open\n", what);
                return false;
            }
            return true;
        },
        open, "ThroughTheDialog", label.c_str());
}

}  // namespace garavio::estimate::bench
