// The estimate form side of the estimate's benchmarks: the form opened on an order as the host
// opens it, a dialog opened over it, and the run that times them against the same statements
// on bare SQLite, or, for a window's opening, against a plain Qt program making the widgets it
// shows.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <functional>
#include <string>

#include "estimate/benchmarks/plain_widgets.h"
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

// One opening of the dialog over the form: loaded and painted, then unloaded (and deleted)
// again. With shown given, the widgets the dialog shows are read into it.
template <class Dialog>
bool openDialogOnce(FQV2VSEO01* form, PlainWidgets* shown = nullptr) {
    auto* dialog = new Dialog();
    bool opened = false;
    {
        FirstPaint firstPaint;
        dialog->show(form);
        opened = dialog->isLoaded() && firstPaint.wait(dialog->window());
    }
    if (shown != nullptr && opened) {
        shown->read(dialog->window());
    }
    dialog->unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return opened;
}

// A person opens a window a good while after the last one closed: the application idles in
// between (longer than any catching up of the window system's work kept for passes close
// together).
inline void idleAsAPersonWould(benchmark::State& state) {
    constexpr int kPauseMs = 150;
    state.PauseTiming();
    QElapsedTimer idle;
    idle.start();
    for (qint64 left = kPauseMs; left > 0; left = kPauseMs - idle.elapsed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(left));
    }
    state.ResumeTiming();
}

// How many openings a run at a person's pace times (each after its pause).
constexpr int kOpeningsAtAPersonsPace = 10;
// The longest an opening may take at a person's pace.
constexpr double kOpeningAtAPersonsPaceMs = 30;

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
    // A benchmark that registers BareFloor (the same rows in their stored types, each statement
    // prepared once, in one read) is also held against that floor; the ratio of a missing one is
    // not printed.
    const std::string floorLabel = std::string(label) + " (its floor: stored types, one read, prepared once)";
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{measured, "BareSqlite", label, 3.0}, {measured, "BareFloor", floorLabel.c_str(), 3.0}});
}

// Registers the floors of a window's opening over the estimate form: the plain Qt program making
// the widgets the window shows (PlainQt), and the same with the estimate form disabled through Qt
// while it is open and enabled and repainted after (PlainQtWithOwner), which the forms no longer
// do: a disabled form only refuses the person's input.
inline void registerPlainFloors(const PlainWidgets& shown, const std::function<QWidget*()>& owner) {
    benchmark::RegisterBenchmark("PlainQt", [&shown](benchmark::State& state) {
        for (auto _ : state) {
            shown.openOnce(nullptr);
        }
        state.counters["widgets"] = shown.count();
        state.counters["formQtWidgets"] = shown.madeByForm();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainQtWithOwner", [&shown, owner](benchmark::State& state) {
        QWidget* window = owner();
        for (auto _ : state) {
            shown.openOnce(window);
        }
    })->Unit(benchmark::kMillisecond);
}

// The main of a window opening benchmark: open (named measured) timed back to back and, after
// a pause before each, at a person's pace, against the plain Qt floors (the widgets the window
// shows read by the warm-up) and, to show the statements' share, the statements of one opening
// on bare SQLite (BareSqlite, no target). The opening is held to target times the plain Qt
// floor and to kOpeningAtAPersonsPaceMs at a person's pace.
inline int runOpening(int argc, char** argv, const QString& branch, const char* measured, const char* what,
                      double target, const std::function<bool()>& ready,
                      const std::function<bool(PlainWidgets*)>& open,
                      const std::function<QWidget*()>& owner) {
    static PlainWidgets shown;
    const std::string through = measured;
    const std::string atPace = through + "AtAPersonsPace";
    benchmark::RegisterBenchmark(through.c_str(), [ready, open](benchmark::State& state) {
        timeEach(state, ready(), [open] { return open(nullptr); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(atPace.c_str(),
                                 [ready, open](benchmark::State& state) {
                                     if (!ready()) {
                                         state.SkipWithError("the estimate form did not open");
                                         return;
                                     }
                                     for (auto _ : state) {
                                         idleAsAPersonWould(state);
                                         open(nullptr);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kOpeningsAtAPersonsPace);
    registerPlainFloors(shown, owner);
    benchmark::RegisterBenchmark("BareSqlite", gv::schema::testing::replayRecorded)
        ->Unit(benchmark::kMillisecond);

    const gv::schema::testing::BenchmarkInstallation installation(argc, argv, branch);
    if (!installation.ready()) {
        return 1;
    }
    const bool recorded = gv::schema::testing::recordStatements(
        [ready, open, what] {
            // The first opening warms up; the second reads the widgets it shows.
            if (!ready() || !open(nullptr) || !open(&shown)) {
                std::fprintf(stderr, "The estimate form or its %s did not open\n", what);
                return false;
            }
            return true;
        },
        [open] { return open(nullptr); });
    if (!recorded) {
        return 1;
    }
    const std::string label = std::string(what) + " opening / plain Qt making the widgets it shows";
    const std::string ownerLabel = label + ", owner disabled and enabled again";
    const std::string paceLabel = std::string(what) + " opening at a person's pace";
    return gv::bench::runWithRatios(argc, argv, 7,
                                    {{through.c_str(), "PlainQt", label.c_str(), target},
                                     {through.c_str(), "PlainQtWithOwner", ownerLabel.c_str(), target}},
                                    {{atPace.c_str(), paceLabel.c_str(), kOpeningAtAPersonsPaceMs}});
}

// The main of a dialog opening benchmark: the estimate form opened for correction on the order
// of the branch, the dialog opened over it and unloaded again (ThroughTheDialog), held to 1.5
// times the plain Qt floor.
template <class Dialog>
int runDialogOpening(int argc, char** argv, double order, int branch, const char* what) {
    constexpr double kTarget = 1.5;
    const std::string label = std::string(what) + " dialog";
    return runOpening(
        argc, argv, QString::number(branch), "ThroughTheDialog", label.c_str(), kTarget,
        [order, branch] { return formForCorrection(order, branch) != nullptr; },
        [order, branch](PlainWidgets* shown) {
            return openDialogOnce<Dialog>(formForCorrection(order, branch), shown);
        },
        [order, branch] { return formForCorrection(order, branch)->window(); });
}

}  // namespace garavio::estimate::bench
