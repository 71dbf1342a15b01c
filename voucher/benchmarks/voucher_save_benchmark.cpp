// What re-saving a voucher costs: the save of a sale of 200 lines (--lines=N: N) open for correction in the
// voucher form, offscreen (one transaction: header, class sums, costs, every line, the vehicle's
// rows, the billing customer's credit and ledger, the parts journal, commit), against the bare
// SQLite C API running the same statements in one transaction. The statements are the ones the
// save sends to SQLite, recorded once by a trace on every connection (the data layer's own
// look-ups of the schema left out), then replayed in order: each prepared anew (SaveBare), and
// with each statement shape prepared once a run and its values bound (SaveBarePreparedOnce), and
// the floor, each shape kept prepared from run to run and what it reads read in its stored types
// (SaveFloor). The database lies in memory (/dev/shm where there is one), so the commit's wait for
// a disk does not dilute the ratios. The report ends with the ratios.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target voucher_save_benchmark
//   build-release/voucher/benchmarks/voucher_save_benchmark
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/db/connection.h"
#include "platform/settings/install_root.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/statement_trace.h"
#include "schema/testing/sample_installation.h"
#include "voucher/benchmarks/benchmark_correction.h"
#include "voucher/benchmarks/benchmark_lines.h"

namespace {

constexpr double kVoucher = 900;
int gLines = 200;

// The sample database with sale 900 of customer 1001's vehicle 1: its work-group line and 200
// work and parts lines.
bool makeDatabase(const QString& path) {
    if (!gv::schema::testing::makeSampleInstallation(path)) {
        return false;
    }
    gv::db::Connection connection;
    connection.open(path);
    connection.beginTrans();
    connection.executeNative(
        u"INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], "
        u"[TDenBase-VehiNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-JGrpCD], [TDenBase-MechaCD], "
        u"[TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT], [TDenBase-UriKei], [TDenBase-UriZeiGaku], "
        u"[TDenBase-UriZeiritu], [TDenBase-TotalKin]) VALUES (900, 4, 1001, 1001, 1, 1, 1, 2, 11, "
        u"'2024-12-10 00:00:00', '2024-12-10 00:00:00', '2024-12-10 00:00:00', 600000, 60000, 10, 660000)");
    garavio::voucher::bench::insertLines(connection, kVoucher, gLines);
    connection.commitTrans();
    return true;
}

garavio::voucher::FQV2XD122* gForm = nullptr;

void SaveThroughTheForm(benchmark::State& state) {
    garavio::voucher::bench::saveThroughTheForm(state, *gForm, gLines);
}

// The same statements on the bare C API, in one transaction, each prepared anew.
void SaveBare(benchmark::State& state) {
    gv::bench::replayStatements(state, gv::bench::StatementTrace::statements(),
                                [](const std::string&) { return gv::db::sql::Dialect::TSql; });
    state.counters["lines"] = gLines;
}

// The same with each statement shape prepared once a run and the values bound.
void SaveBarePreparedOnce(benchmark::State& state) {
    gv::bench::replayStatements(
        state, gv::bench::StatementTrace::statements(),
        [](const std::string&) { return gv::db::sql::Dialect::TSql; }, gv::bench::Preparation::OncePerShape);
    state.counters["lines"] = gLines;
}

// The floor: each shape prepared once at its first use and kept prepared for every later run, its
// values bound, what it reads read in its stored types.
void SaveFloor(benchmark::State& state) {
    gv::bench::replayStatements(
        state, gv::bench::StatementTrace::statements(),
        [](const std::string&) { return gv::db::sql::Dialect::TSql; }, gv::bench::Preparation::ShapesKept);
    state.counters["lines"] = gLines;
}

BENCHMARK(SaveThroughTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBare)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBarePreparedOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --lines=N, this benchmark's own flag, is taken off before the benchmark library reads the rest.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0) {
            gLines = std::max(1, std::atoi(argv[i] + 8));
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            --i;
        }
    }
    // In memory: on disk the commit's wait for the disk would drown what the save itself costs.
    QTemporaryDir home(QDir(QStringLiteral("/dev/shm")).exists()
                           ? QStringLiteral("/dev/shm/garavio-benchmark-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/garavio-benchmark-XXXXXX"));
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    const QString databasePath = QDir(home.path()).filePath(QStringLiteral("suite.db"));
    if (!makeDatabase(databasePath)) {
        return 1;
    }
    gv::bench::StatementTrace::install();
    gForm = garavio::voucher::bench::openForCorrection(kVoucher);
    if (gForm == nullptr) {
        std::fprintf(stderr, "The voucher did not open for correction\n");
        return 1;
    }
    // The first save posts the customer's credit afresh; a second, recorded, is what every
    // later re-save runs.
    if (gForm->DenInfo_Setting() != 0) {
        std::fprintf(stderr, "The first save failed\n");
        return 1;
    }
    gv::bench::StatementTrace::setRecording(true);
    const std::int32_t recorded = gForm->DenInfo_Setting();
    gv::bench::StatementTrace::setRecording(false);
    gv::bench::StatementTrace::uninstall();
    if (recorded != 0) {
        std::fprintf(stderr, "The recorded save failed\n");
        return 1;
    }
    std::printf("statements recorded: %zu\n", gv::bench::StatementTrace::statements().size());
    const std::string lines = std::to_string(gLines);
    const std::string bare =
        "voucher re-save of " + lines + " lines / bare SQLite, each statement prepared anew";
    const std::string perShape = "voucher re-save of " + lines +
                                 " lines / bare SQLite, each statement shape prepared once, values bound";
    const std::string floor =
        "voucher re-save of " + lines + " lines / its floor (shapes kept prepared, stored types)";
    return gv::bench::runWithRatios(argc, argv, 7,
                                    {{"SaveThroughTheForm", "SaveBare", bare.c_str(), 5.0},
                                     {"SaveThroughTheForm", "SaveBarePreparedOnce", perShape.c_str(), 2.0},
                                     {"SaveThroughTheForm", "SaveFloor", floor.c_str(), 3.0}});
}
