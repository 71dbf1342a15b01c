// The common run of the suite's benchmarks: each compares a path through our layers with the
// bare library underneath, in alternating repetitions so that both meet the same machine, and
// ends its report with the ratio of the two best times per iteration (the least disturbed by the
// machine's other work).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace gv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (!best.count(name) || time < best[name]) {
                best[name] = time;
                unit[name] = benchmark::GetTimeUnitString(run.time_unit);
            }
        }
    }
    std::map<std::string, double> best;
    std::map<std::string, const char*> unit;
};

// A comparison to print after the run: "<label>: measured / baseline (target)".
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

// Runs the registered benchmarks and prints each ratio and each time held to a limit.
inline int runWithRatios(int argc, char** argv, int repetitions, std::initializer_list<Ratio> ratios,
                         std::initializer_list<Limit> limits = {}) {
#ifndef __OPTIMIZE__
    std::printf(
        "This build is not optimised: its timings say nothing. Build with -DCMAKE_BUILD_TYPE=Release.\n");
#endif
    std::string repetitionArg = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    // The defaults go before the caller's own flags, so that those can change them (the last
    // given wins): more repetitions on a noisy machine, say.
    std::vector<char*> args{argv[0], repetitionArg.data(), interleaving.data()};
    args.insert(args.end(), argv + std::min(argc, 1), argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) {
        const auto a = reporter.best.find(ratio.measured);
        const auto b = reporter.best.find(ratio.baseline);
        if (a != reporter.best.end() && b != reporter.best.end() && b->second > 0) {
            std::printf("%s (best of each): %.2f (target: at most %.2f)\n", ratio.label,
                        a->second / b->second, ratio.target);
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
