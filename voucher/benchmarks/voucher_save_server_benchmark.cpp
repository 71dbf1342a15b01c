// What re-saving a voucher costs on a database server: the save of a sale of 20 lines open for
// correction in the voucher form, offscreen, on the sample copied to the server (one
// transaction: header, class sums, costs, every line, the vehicle's rows, the billing
// customer's credit and ledger, the parts journal, commit), against bare libpq running the same
// statements, each prepared once. The statements are the ones the save sends to the server,
// recorded once by a trace on every session, then replayed in order. The server is the one
// GARAVIO_TEST_PG names; scripts/test-server.sh starts a throw-away one. Run it from an
// optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target voucher_save_server_benchmark
//   (. scripts/test-server.sh && gv_start_test_server &&
//    build-release/voucher/benchmarks/voucher_save_server_benchmark)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/server_statement_trace.h"
#include "schema/server_database.h"
#include "schema/testing/sample_installation.h"
#include "voucher/benchmarks/benchmark_correction.h"
#include "voucher/benchmarks/benchmark_lines.h"

namespace {

constexpr double kVoucher = 900;
constexpr int kLines = 20;

std::unique_ptr<gv::db::testing::TestServerDatabase> gDatabase;

// The sample database with sale 900 of customer 1001's vehicle 1 (its work-group line and 20
// work and parts lines), copied to the server's database and made the workstation's.
bool makeDatabase(const QString& path) {
    if (!gv::schema::testing::makeSampleInstallation(path)) {
        return false;
    }
    {
        gv::db::Connection connection;
        connection.open(path);
        connection.beginTrans();
        connection.executeNative(
            u"INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], "
            u"[TDenBase-SeikyuNo], "
            u"[TDenBase-VehiNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-JGrpCD], "
            u"[TDenBase-MechaCD], "
            u"[TDenBase-UriDT], [TDenBase-IriDT], [TDenBase-DeDT], [TDenBase-UriKei], [TDenBase-UriZeiGaku], "
            u"[TDenBase-UriZeiritu], [TDenBase-TotalKin]) VALUES (900, 4, 1001, 1001, 1, 1, 1, 2, 11, "
            u"'2024-12-10 00:00:00', '2024-12-10 00:00:00', '2024-12-10 00:00:00', 60000, 6000, 10, 66000)");
        garavio::voucher::bench::insertLines(connection, kVoucher, kLines);
        connection.commitTrans();
    }
    QString error;
    if (!gv::schema::copySuiteDatabaseToServer(path, gDatabase->connectionText(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QString settings = gv::suite::DbAccess().SettingsFilePath();
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBaseServer", gDatabase->connectionText(),
                                           settings);
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"AltDataBaseServer", gDatabase->connectionText(),
                                           settings);
    return true;
}

garavio::voucher::FQV2XD122* gForm = nullptr;

void SaveThroughTheForm(benchmark::State& state) {
    garavio::voucher::bench::saveThroughTheForm(state, *gForm, kLines);
}

// The same statements on bare libpq, each prepared once.
void SaveBareLibpq(benchmark::State& state) {
    gv::bench::replayOnServer(state, gDatabase->connectionText(),
                              gv::bench::ServerStatementTrace::statements());
    state.counters["lines"] = kLines;
}

BENCHMARK(SaveThroughTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBareLibpq)->Unit(benchmark::kMillisecond);

int run(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    if (gv::db::testing::testServerConnectionText().isEmpty()) {
        std::fprintf(stderr, "No database server: set GARAVIO_TEST_PG (scripts/test-server.sh starts one)\n");
        return 1;
    }
    gDatabase = std::make_unique<gv::db::testing::TestServerDatabase>();
    if (!makeDatabase(QDir(home.path()).filePath(QStringLiteral("suite.db")))) {
        return 1;
    }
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
    gv::bench::ServerStatementTrace::install();
    gv::bench::ServerStatementTrace::setRecording(true);
    const std::int32_t recorded = gForm->DenInfo_Setting();
    gv::bench::ServerStatementTrace::setRecording(false);
    gv::bench::ServerStatementTrace::uninstall();
    if (recorded != 0) {
        std::fprintf(stderr, "The recorded save failed\n");
        return 1;
    }
    std::printf("statements recorded: %zu\n", gv::bench::ServerStatementTrace::statements().size());
    return gv::bench::runWithRatio(argc, argv, 7, "SaveThroughTheForm", "SaveBareLibpq",
                                   "voucher re-save of 20 lines on the server / bare libpq", 1.5);
}

}  // namespace

int main(int argc, char** argv) {
    const int result = run(argc, argv);
    gDatabase.reset();
    return result;
}
