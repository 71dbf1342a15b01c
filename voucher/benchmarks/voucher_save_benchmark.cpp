// What re-saving a voucher costs: the save of a sale of 200 lines open for correction in the
// voucher form, offscreen (one transaction: header, class sums, costs, every line, the vehicle's
// rows, the billing customer's credit and ledger, the parts journal, commit), against the bare
// SQLite C API running the same statements in one transaction. The statements are the ones the
// save sends to SQLite, recorded once by a trace on every connection (the data layer's own
// look-ups of the schema left out), then replayed in order: each prepared anew (SaveBare), and
// with each statement shape prepared once a run and its values bound (SaveBarePreparedOnce, the
// floor, as bare code writing the rows does). The report ends with both ratios.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target voucher_save_benchmark
//   build-release/voucher/benchmarks/voucher_save_benchmark
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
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
constexpr int kLines = 200;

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
    garavio::voucher::bench::insertLines(connection, kVoucher, kLines);
    connection.commitTrans();
    return true;
}

garavio::voucher::FQV2XD122* gForm = nullptr;

void SaveThroughTheForm(benchmark::State& state) {
    garavio::voucher::bench::saveThroughTheForm(state, *gForm, kLines);
}

// The same statements on the bare C API, in one transaction, each prepared anew.
void SaveBare(benchmark::State& state) {
    gv::bench::replayStatements(state, gv::bench::StatementTrace::statements(),
                                [](const std::string&) { return gv::db::sql::Dialect::TSql; });
    state.counters["lines"] = kLines;
}

// The same with each statement shape prepared once a run and the values bound: the floor.
void SaveBarePreparedOnce(benchmark::State& state) {
    gv::bench::replayStatements(
        state, gv::bench::StatementTrace::statements(),
        [](const std::string&) { return gv::db::sql::Dialect::TSql; }, gv::bench::Preparation::OncePerShape);
    state.counters["lines"] = kLines;
}

BENCHMARK(SaveThroughTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBare)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBarePreparedOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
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
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{"SaveThroughTheForm", "SaveBare",
          "voucher re-save of 200 lines / bare SQLite, each statement prepared anew", 5.0},
         {"SaveThroughTheForm", "SaveBarePreparedOnce",
          "voucher re-save of 200 lines / bare SQLite, each statement shape prepared once, values bound",
          2.0}});
}
