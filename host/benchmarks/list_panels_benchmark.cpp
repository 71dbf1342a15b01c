// The launcher's lists of vouchers, estimates and vehicles as a clerk meets them, offscreen, against
// the bare SQLite C API reading the same rows: a list opened until its first screenful has painted
// (and 伝票一覧 until it has then counted the rows between the pages it read, on another thread
// through a connection of its own, and taken the count in: its scroll bar settled),
// a list refreshed after a form ended (the rows in view painted again), a voucher found by its
// number (its rows unread; and among numbers not read yet, its row counted to) and the vouchers of
// one customer listed. The bare side replays the statements each path
// sent (recorded by a trace), each prepared once, in one read, every field read in its stored type:
// SQLite's own cost of the rows shown. With GARAVIO_BENCHMARK_DATABASE naming a shop's history
// (garavio-generate --history) they run on a copy of it. After the runs each list's memory is
// printed: what the heap holds, once the list has painted its first screenful and its last, over
// what it held before.
// With --server the same paths run on a database server (the one GARAVIO_TEST_PG names, as the
// tests' is): the database is copied there and 伝票一覧 opened and widened at once, as after a copy
// or an import before autovacuum has read the tables, then the tables are vacuumed and analysed
// and the benchmarks run, their floors the statements the paths sent replayed on bare libpq.
// Run it from an optimised build:
//   cmake --build build-release --target list_panels_benchmark
//   taskset -c 0,1 build-release/host/list_panels_benchmark
//   (. scripts/test-server.sh && gv_start_test_server &&
//    taskset -c 0,1 build-release/host/list_panels_benchmark --server)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "estimate/benchmarks/plain_widgets.h"
#include "host/estimate_list_panel.h"
#include "host/record_list_model.h"
#include "host/vehicle_list_panel.h"
#include "host/voucher_list_panel.h"
#include "platform/db/connection.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/process_status.h"
#include "platform/testsupport/server_statement_trace.h"
#include "schema/server_database.h"
#include "schema/suite_schema.h"
#include "schema/testing/editor_benchmark.h"

namespace {

using garavio::host::EstimateListPanel;
using garavio::host::RecordListModel;
using garavio::host::Reporter;
using garavio::host::VehicleListPanel;
using garavio::host::VoucherListPanel;

const Reporter kQuiet = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };

// The server's database the lists run on with --server; none on SQLite.
std::unique_ptr<gv::db::testing::TestServerDatabase> gServer;

// The statements each path sent, recorded once before the runs.
std::map<std::string, std::vector<gv::bench::TracedStatement>>& recorded() {
    static std::map<std::string, std::vector<gv::bench::TracedStatement>> paths;
    return paths;
}
std::map<std::string, std::vector<gv::bench::ServerStatement>>& recordedOnServer() {
    static std::map<std::string, std::vector<gv::bench::ServerStatement>> paths;
    return paths;
}

void record(const std::string& path, const std::function<void()>& run) {
    gv::bench::StatementTrace::clear();
    gv::bench::ServerStatementTrace::clear();
    gv::bench::StatementTrace::setRecording(true);
    gv::bench::ServerStatementTrace::setRecording(true);
    run();
    gv::bench::StatementTrace::setRecording(false);
    gv::bench::ServerStatementTrace::setRecording(false);
    recorded()[path] = gv::bench::StatementTrace::statements();
    recordedOnServer()[path] = gv::bench::ServerStatementTrace::statements();
}

size_t recordedCount(const std::string& path) {
    return gServer ? recordedOnServer()[path].size() : recorded()[path].size();
}

void replayFloor(benchmark::State& state, const std::string& path) {
    if (gServer) {
        gv::bench::replayOnServer(state, gServer->connectionText(), recordedOnServer()[path]);
        return;
    }
    gv::bench::replayStatements(
        state, recorded()[path], [](const std::string&) { return gv::db::sql::Dialect::TSql; },
        gv::bench::Preparation::OnceInOneRead);
}

// The list shown returns to the event loop until its rows have painted and the count they ask for,
// sent to another thread once the painting is over, has come back and been taken in.
void paintAndCount(const RecordListModel& model) {
    QApplication::processEvents();
    QDeadlineTimer deadline(30000);
    while (model.counting() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
}

// A list panel opened over the launcher until it has painted, and with `counted` until it has then
// counted the rows between the pages it read (its scroll bar settled), then closed.
template <class Panel, bool counted = false>
void openUntilPainted() {
    garavio::estimate::bench::FirstPaint painted;
    QObject owner;
    Panel panel(&owner, typename Panel::Context{}, kQuiet);
    panel.show();
    painted.wait(&panel);
    if (counted) {
        paintAndCount(*panel.model());
    }
}

template <class Panel>
void openUntilCounted() {
    openUntilPainted<Panel, true>();
}

// Paints the rows in view now, as the window does when it next returns to the event loop.
void paintRows(QTableView* list) {
    list->viewport()->repaint();
}

// The panels kept open for the refresh and the searches.
template <class Panel>
Panel& openPanel() {
    static QObject owner;
    static auto* panel = [] {
        auto* opened = new Panel(&owner, typename Panel::Context{}, kQuiet);
        opened->show();
        paintAndCount(*opened->model());
        return opened;
    }();
    return *panel;
}

VoucherListPanel& vouchers() {
    return openPanel<VoucherListPanel>();
}

// A number a clerk searches for: a voucher two thirds down the list; a customer of many vouchers.
QString searchedNumber() {
    const RecordListModel& model = *vouchers().model();
    return QString::number(model.keyAt(model.rowCount() * 2 / 3), 'f', 0);
}
constexpr const char* kSearchedCustomer = "1001";

void findNumber() {
    vouchers().findChild<QLineEdit*>(QStringLiteral("searchNo"))->setText(searchedNumber());
    vouchers().findNumber();
    paintRows(vouchers().list());
}

void narrowToCustomer() {
    vouchers()
        .findChild<QLineEdit*>(QStringLiteral("customerFilter"))
        ->setText(QString::fromLatin1(kSearchedCustomer));
    vouchers().narrowToCustomer();
    paintRows(vouchers().list());
}

void widenAgain() {
    vouchers().findChild<QLineEdit*>(QStringLiteral("customerFilter"))->clear();
    vouchers().narrowToCustomer();
}

template <class Panel>
void refreshAfterForm() {
    Panel& panel = openPanel<Panel>();
    panel.refresh();
    paintRows(panel.list());
}

template <class Panel>
void FirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        openUntilPainted<Panel>();
    }
}

void VoucherFirstScreen(benchmark::State& state) {
    FirstScreen<VoucherListPanel>(state);
}
void VoucherCounted(benchmark::State& state) {
    for (auto _ : state) {
        openUntilCounted<VoucherListPanel>();
    }
}
void EstimateFirstScreen(benchmark::State& state) {
    FirstScreen<EstimateListPanel>(state);
}
void VehicleFirstScreen(benchmark::State& state) {
    FirstScreen<VehicleListPanel>(state);
}
void VoucherRefresh(benchmark::State& state) {
    for (auto _ : state) {
        refreshAfterForm<VoucherListPanel>();
    }
}
void EstimateRefresh(benchmark::State& state) {
    for (auto _ : state) {
        refreshAfterForm<EstimateListPanel>();
    }
}
void VehicleRefresh(benchmark::State& state) {
    for (auto _ : state) {
        refreshAfterForm<VehicleListPanel>();
    }
}
// Each search finds its voucher's rows unread, as a clerk's search of a number far from the rows
// read does.
void forgetRowsRead() {
    vouchers().model()->refresh();
}

// A number searched, what `forget` lets go of let go first, untimed.
void searchAfter(benchmark::State& state, void (*forget)()) {
    for (auto _ : state) {
        state.PauseTiming();
        forget();
        state.ResumeTiming();
        findNumber();
    }
}

// A number searched in the middle of a list whose numbers were not read (as after a widening, which
// has painted and counted its rows before a number is typed): the rows before it counted by index,
// its page read.
void forgetNumbersRead() {
    vouchers().model()->readAgain();
    paintRows(vouchers().list());
    paintAndCount(*vouchers().model());
}

void VoucherSearchNumber(benchmark::State& state) {
    searchAfter(state, forgetRowsRead);
}
void VoucherSearchUnread(benchmark::State& state) {
    searchAfter(state, forgetNumbersRead);
}
void VoucherSearchCustomer(benchmark::State& state) {
    for (auto _ : state) {
        narrowToCustomer();
        state.PauseTiming();
        widenAgain();
        state.ResumeTiming();
    }
}
// The customer's narrowing cleared again: every number read anew and the rows in view painted.
void widenAndPaint() {
    widenAgain();
    paintRows(vouchers().list());
}
void VoucherWiden(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        narrowToCustomer();
        state.ResumeTiming();
        widenAndPaint();
    }
}

#define GV_FLOOR(path)                              \
    void path##Floor(benchmark::State& state) {     \
        replayFloor(state, #path);                  \
    }                                               \
    BENCHMARK(path)->Unit(benchmark::kMillisecond); \
    BENCHMARK(path##Floor)->Unit(benchmark::kMillisecond)

GV_FLOOR(VoucherFirstScreen);
GV_FLOOR(VoucherCounted);
GV_FLOOR(EstimateFirstScreen);
GV_FLOOR(VehicleFirstScreen);
GV_FLOOR(VoucherRefresh);
GV_FLOOR(EstimateRefresh);
GV_FLOOR(VehicleRefresh);
GV_FLOOR(VoucherSearchNumber);
GV_FLOOR(VoucherSearchUnread);
GV_FLOOR(VoucherSearchCustomer);
GV_FLOOR(VoucherWiden);

// What the heap holds for an open list that painted its first and its last screenful, and the
// process's resident memory then, the program's own (Qt, the suite's libraries) included.
template <class Panel>
void printMemory(const char* name) {
    // Freed blocks the allocator keeps in its quick lists count as in use until they are merged.
    const auto inUse = [] {
        malloc_trim(0);
        return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    };
    const double before = inUse();
    {
        QObject owner;
        Panel panel(&owner, typename Panel::Context{}, kQuiet);
        const double read = inUse() - before;
        panel.show();
        paintAndCount(*panel.model());
        const double first = inUse() - before;
        panel.list()->scrollToBottom();
        paintRows(panel.list());
        std::printf(
            "%s: heap in use once the numbers are read %.2f MB, with the first screenful %.2f MB, after the "
            "last "
            "%.2f MB (%d rows); the process resident %.1f MB\n",
            name, read, first, inUse() - before, panel.list()->model()->rowCount(),
            double(gv::bench::statusKb("VmRSS:")) / 1024.0);
    }
}

// One statement on the server's database over bare libpq: the first field of its first row, or
// the server's message.
QString askServer(const QString& sql) {
    PGconn* conn = PQconnectdb(gServer->connectionText().toUtf8().constData());
    QString answer = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* result = PQexec(conn, sql.toUtf8().constData());
        const ExecStatusType status = PQresultStatus(result);
        answer = status == PGRES_TUPLES_OK && PQntuples(result) > 0
                     ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                 : status == PGRES_COMMAND_OK ? QString()
                                              : QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        PQclear(result);
    }
    PQfinish(conn);
    return answer;
}

// What the server knows of the voucher table: whether autovacuum has read it, and how much of it
// the visibility map holds (an index-only read visits every page it does not).
QString voucherTableState() {
    return askServer(
        QStringLiteral(
            "SELECT format('voucher table: %s pages, %s all-visible, autovacuumed %s, autoanalysed %s', "
            "c.relpages, c.relallvisible, s.last_autovacuum IS NOT NULL, s.last_autoanalyze IS NOT "
            "NULL) FROM pg_class c JOIN pg_stat_user_tables s ON s.relid = c.oid "
            "WHERE c.relnamespace = '%1'::regnamespace AND lower(c.relname) = 'tdenbaseinfo'")
            .arg(gServer->name()));
}

void printTimes(const char* what, const std::vector<double>& times) {
    std::printf("%s:", what);
    for (const double ms : times) {
        std::printf(" %.1f", ms);
    }
    std::printf(" ms (best %.1f)\n", *std::min_element(times.begin(), times.end()));
}

// The suite's database copied to the server and made the workstation's, 伝票一覧 opened and
// widened five times at once, as a clerk does after a copy or an import, then the server's
// tables vacuumed and analysed as autovacuum leaves them. False, with the reason printed, when
// the copy fails.
bool copyToServerAndListAtOnce() {
    gServer = std::make_unique<gv::db::testing::TestServerDatabase>();
    const gv::suite::DbAccess access;
    QElapsedTimer copying;
    copying.start();
    QString error;
    if (!gv::schema::copySuiteDatabaseToServer(access.DataBasePath(), gServer->connectionText(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    std::printf("copied to the server in %.1f s\n", double(copying.elapsed()) / 1000.0);
    const QString settings = access.SettingsFilePath();
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBaseServer", gServer->connectionText(),
                                           settings);
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"AltDataBaseServer", gServer->connectionText(),
                                           settings);
    std::printf("just copied, %s\n", qPrintable(voucherTableState()));
    constexpr int kTries = 5;
    const auto timed = [](void (*open)()) {
        std::vector<double> times;
        for (int i = 0; i < kTries; ++i) {
            QElapsedTimer timer;
            timer.start();
            open();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        return times;
    };
    const std::vector<double> opened = timed(openUntilPainted<VoucherListPanel>);
    const std::vector<double> counted = timed(openUntilCounted<VoucherListPanel>);
    std::vector<double> widened;
    {
        QObject owner;
        VoucherListPanel panel(&owner, VoucherListPanel::Context{}, kQuiet);
        panel.show();
        paintAndCount(*panel.model());
        auto* customer = panel.findChild<QLineEdit*>(QStringLiteral("customerFilter"));
        for (int i = 0; i < kTries; ++i) {
            customer->setText(QString::fromLatin1(kSearchedCustomer));
            panel.narrowToCustomer();
            QElapsedTimer timer;
            timer.start();
            customer->clear();
            panel.narrowToCustomer();
            paintRows(panel.list());
            widened.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    printTimes("just copied, voucher list, first screenful", opened);
    printTimes("just copied, voucher list, painted and counted", counted);
    printTimes("just copied, voucher list, widened again", widened);
    std::printf("after them, %s\n", qPrintable(voucherTableState()));
    const QString vacuumed = askServer(QStringLiteral("VACUUM ANALYZE"));
    if (!vacuumed.isEmpty()) {
        std::fprintf(stderr, "VACUUM ANALYZE: %s\n", qPrintable(vacuumed));
        return false;
    }
    std::printf("vacuumed and analysed, %s\n", qPrintable(voucherTableState()));
    return true;
}

// Takes --server off the command line; true when it was there.
bool takeServerFlag(int& argc, char** argv) {
    const auto end = std::remove_if(argv + 1, argv + argc,
                                    [](const char* arg) { return std::strcmp(arg, "--server") == 0; });
    const bool found = end != argv + argc;
    argc = int(end - argv);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const bool onServer = takeServerFlag(argc, argv);
    if (onServer && gv::db::testing::testServerConnectionText().isEmpty()) {
        std::fprintf(stderr, "No database server: set GARAVIO_TEST_PG (scripts/test-server.sh starts one)\n");
        return 1;
    }
    const gv::schema::testing::BenchmarkInstallation installation(argc, argv);
    if (!installation.ready()) {
        return 1;
    }
    {
        // A history made by an earlier build gains this build's indexes, as the launcher's start does.
        gv::db::Connection connection;
        gv::suite::DbAccess().OpenConnection(connection);
        gv::schema::upgradeSuiteSchema(connection);
    }
    if (onServer && !copyToServerAndListAtOnce()) {
        return 1;
    }
    printMemory<VoucherListPanel>("voucher list");
    printMemory<VoucherListPanel>("voucher list, a second time");
    printMemory<EstimateListPanel>("estimate list");
    printMemory<VehicleListPanel>("vehicle list");

    gv::bench::StatementTrace::install();
    gv::bench::ServerStatementTrace::install();
    // The panels kept open are opened, and each path run once, before the recording.
    vouchers();
    openPanel<EstimateListPanel>();
    openPanel<VehicleListPanel>();
    findNumber();
    narrowToCustomer();
    widenAndPaint();
    // The panels kept open painted and their rows counted, before the opening is recorded.
    paintAndCount(*vouchers().model());
    paintAndCount(*openPanel<EstimateListPanel>().model());
    paintAndCount(*openPanel<VehicleListPanel>().model());
    record("VoucherFirstScreen", openUntilPainted<VoucherListPanel>);
    record("VoucherCounted", openUntilCounted<VoucherListPanel>);
    record("EstimateFirstScreen", openUntilPainted<EstimateListPanel>);
    record("VehicleFirstScreen", openUntilPainted<VehicleListPanel>);
    record("VoucherRefresh", refreshAfterForm<VoucherListPanel>);
    record("EstimateRefresh", refreshAfterForm<EstimateListPanel>);
    record("VehicleRefresh", refreshAfterForm<VehicleListPanel>);
    forgetRowsRead();
    record("VoucherSearchNumber", findNumber);
    forgetNumbersRead();
    record("VoucherSearchUnread", findNumber);
    record("VoucherSearchCustomer", narrowToCustomer);
    widenAgain();
    paintAndCount(*vouchers().model());
    record("VoucherWiden", widenAndPaint);
    gv::bench::StatementTrace::uninstall();
    gv::bench::ServerStatementTrace::uninstall();
    for (const auto& [path, statements] : recorded()) {
        std::printf("%s: %zu statements\n", path.c_str(), recordedCount(path));
        if (qEnvironmentVariableIsSet("GARAVIO_BENCHMARK_STATEMENTS")) {
            if (gServer) {
                for (const gv::bench::ServerStatement& statement : recordedOnServer()[path]) {
                    std::printf("  %s\n", statement.sql.constData());
                }
            } else {
                for (const gv::bench::TracedStatement& statement : statements) {
                    std::printf("  %s\n", statement.sql.c_str());
                }
            }
        }
    }
    // On the server 伝票一覧 is held to a tenth of a second, its opening and widening alike.
    const double voucherOpening = onServer ? 100 : 300;
    const char* floor = onServer ? "bare libpq" : "bare SQLite";
    std::printf("floors: the statements replayed on %s\n", floor);

    return gv::bench::runWithRatios(
        argc, argv, 5,
        {{"VoucherFirstScreen", "VoucherFirstScreenFloor",
          "voucher list, first screenful / its statements bare", 0},
         {"VoucherCounted", "VoucherCountedFloor", "voucher list, painted and counted / bare", 0},
         {"EstimateFirstScreen", "EstimateFirstScreenFloor", "estimate list, first screenful / bare", 0},
         {"VehicleFirstScreen", "VehicleFirstScreenFloor", "vehicle list, first screenful / bare", 0},
         {"VoucherRefresh", "VoucherRefreshFloor", "voucher list, refresh / bare", 0},
         {"EstimateRefresh", "EstimateRefreshFloor", "estimate list, refresh / bare", 0},
         {"VehicleRefresh", "VehicleRefreshFloor", "vehicle list, refresh / bare", 0},
         {"VoucherSearchNumber", "VoucherSearchNumberFloor", "voucher list, a number found / bare", 0},
         {"VoucherSearchUnread", "VoucherSearchUnreadFloor",
          "voucher list, a number found among numbers unread / bare", 0},
         {"VoucherSearchCustomer", "VoucherSearchCustomerFloor", "voucher list, one customer's / bare", 0},
         {"VoucherWiden", "VoucherWidenFloor", "voucher list, widened again / bare", 0}},
        {{"VoucherFirstScreen", "voucher list, first screenful", voucherOpening},
         {"EstimateFirstScreen", "estimate list, first screenful", 300},
         {"VehicleFirstScreen", "vehicle list, first screenful", 300},
         {"VoucherRefresh", "voucher list, refresh after a form", 100},
         {"EstimateRefresh", "estimate list, refresh after a form", 100},
         {"VehicleRefresh", "vehicle list, refresh after a form", 100},
         {"VoucherSearchNumber", "voucher list, a number found", 300},
         {"VoucherSearchUnread", "voucher list, a number found among numbers unread", 300},
         {"VoucherSearchCustomer", "voucher list, one customer's vouchers", 300},
         {"VoucherWiden", "voucher list, widened again", voucherOpening}});
}
