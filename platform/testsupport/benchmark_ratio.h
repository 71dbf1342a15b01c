// The common run of the suite's benchmarks: each compares a path through our layers with the
// bare library underneath. They run in rounds, every benchmark once a round in a random order, and
// each ratio is the median of the rounds' ratios: a round's two runs meet the same machine, where
// this virtual machine has spells of minutes in which everything runs up to half again as long,
// and two best times taken in different spells compare the spells. The ratio of the two best
// times (each the least disturbed by the machine's other work) is printed beside it.
#pragma once

#include "platform/testsupport/paired_ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace gv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The machine is described once, before the first round.
    bool ReportContext(const Context& context) override {
        if (!contextShown_) {
            contextShown_ = true;
            return ConsoleReporter::ReportContext(context);
        }
        return true;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            rounds[name].resize(size_t(round) + 1, 0.0);
            rounds[name][size_t(round)] = time;
            if (!best.count(name) || time < best[name]) {
                best[name] = time;
                unit[name] = benchmark::GetTimeUnitString(run.time_unit);
            }
        }
    }
    // The median over the rounds that ran both of `measured` over `baseline`; 0 when none did.
    double medianRatio(const std::string& measured, const std::string& baseline) const {
        const auto a = rounds.find(measured);
        const auto b = rounds.find(baseline);
        return a == rounds.end() || b == rounds.end() ? 0 : medianPairedRatio(a->second, b->second);
    }
    int round = 0;
    std::map<std::string, std::vector<double>> rounds;  // each benchmark's time in every round
    std::map<std::string, double> best;
    std::map<std::string, const char*> unit;

  private:
    bool contextShown_ = false;
};

// A comparison to print after the run: "<label>: measured / baseline (target)"; a target of 0 holds
// it to none.
struct Ratio {
    const char* measured;
    const char* baseline;
    const char* label;
    double target;
};

// A time to print after the run: "<label>: best time (target)", in the benchmark's time unit.
struct Limit {
    const char* measured;
    const char* label;
    double target;
};

// Runs the registered benchmarks in `rounds` rounds (`--benchmark_repetitions=N` on the command
// line gives another number) and prints each ratio and each time held to a limit.
inline int runWithRatios(int argc, char** argv, int rounds, std::initializer_list<Ratio> ratios,
                         std::initializer_list<Limit> limits = {}) {
#ifndef __OPTIMIZE__
    std::printf(
        "This build is not optimised: its timings say nothing. Build with -DCMAKE_BUILD_TYPE=Release.\n");
#endif
    const std::string repetitionsFlag = "--benchmark_repetitions=";
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(repetitionsFlag, 0) == 0) {
            rounds = std::max(1, std::atoi(arg.c_str() + repetitionsFlag.size()));
        } else {
            args.push_back(argv[i]);
        }
    }
    // One run of each benchmark a round, in an order drawn afresh for every round.
    std::string once = repetitionsFlag + "1";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    args.push_back(once.data());
    args.push_back(interleaving.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    for (reporter.round = 0; reporter.round < rounds; ++reporter.round) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    for (const Ratio& ratio : ratios) {
        const auto a = reporter.best.find(ratio.measured);
        const auto b = reporter.best.find(ratio.baseline);
        if (a != reporter.best.end() && b != reporter.best.end() && b->second > 0 && ratio.target <= 0) {
            // A ratio shown for what it says of the path's own cost, held to no target.
            std::printf("%s: %.2f (the median of %d rounds' ratios); best of each %.2f\n", ratio.label,
                        reporter.medianRatio(ratio.measured, ratio.baseline), rounds, a->second / b->second);
        } else if (a != reporter.best.end() && b != reporter.best.end() && b->second > 0) {
            std::printf(
                "%s: %.2f (the median of %d rounds' ratios; target: at most %.2f); best of each %.2f\n",
                ratio.label, reporter.medianRatio(ratio.measured, ratio.baseline), rounds, ratio.target,
                a->second / b->second);
        }
    }
    for (const Limit& limit : limits) {
        if (const auto a = reporter.best.find(limit.measured); a != reporter.best.end()) {
            const char* unit = reporter.unit[limit.measured];
            std::printf("%s (best): %.2f %s (target: at most %.2f %s)\n", limit.label, a->second, unit,
                        limit.target, unit);
        }
    }
    benchmark::Shutdown();
    return 0;
}

inline int runWithRatio(int argc, char** argv, int repetitions, const char* measured, const char* baseline,
                        const char* label, double target) {
    return runWithRatios(argc, argv, repetitions, {Ratio{measured, baseline, label, target}});
}

}  // namespace gv::bench
