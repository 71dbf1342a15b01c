// The launcher's lists of vouchers, estimates and vehicles as a clerk meets them, offscreen, against
// the bare SQLite C API reading the same rows: a list opened until its first screenful has painted,
// a list refreshed after a form ended (the rows in view painted again), a voucher found by its
// number and the vouchers of one customer listed. The bare side replays the statements each path
// sent (recorded by a trace), each prepared once, in one read, every field read in its stored type:
// SQLite's own cost of the rows shown. With GARAVIO_BENCHMARK_DATABASE naming a shop's history
// (garavio-generate --history) they run on a copy of it. After the runs each list's memory is
// printed: what the heap holds, once the list has painted its first screenful and its last, over
// what it held before.
// Run it from an optimised build:
//   cmake --build build-release --target list_panels_benchmark
//   taskset -c 0,1 build-release/host/list_panels_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <malloc.h>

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
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/process_status.h"
#include "schema/suite_schema.h"
#include "schema/testing/editor_benchmark.h"

namespace {

using garavio::host::EstimateListPanel;
using garavio::host::RecordListModel;
using garavio::host::Reporter;
using garavio::host::VehicleListPanel;
using garavio::host::VoucherListPanel;

const Reporter kQuiet = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };

// The statements each path sent, recorded once before the runs.
std::map<std::string, std::vector<gv::bench::TracedStatement>>& recorded() {
    static std::map<std::string, std::vector<gv::bench::TracedStatement>> paths;
    return paths;
}

void record(const std::string& path, const std::function<void()>& run) {
    gv::bench::StatementTrace::clear();
    gv::bench::StatementTrace::setRecording(true);
    run();
    gv::bench::StatementTrace::setRecording(false);
    recorded()[path] = gv::bench::StatementTrace::statements();
}

void replayFloor(benchmark::State& state, const std::string& path) {
    gv::bench::replayStatements(
        state, recorded()[path], [](const std::string&) { return gv::db::sql::Dialect::TSql; },
        gv::bench::Preparation::OnceInOneRead);
}

// A list panel opened over the launcher until it has painted, then closed.
template <class Panel>
void openUntilPainted() {
    garavio::estimate::bench::FirstPaint painted;
    QObject owner;
    Panel panel(&owner, typename Panel::Context{}, kQuiet);
    panel.show();
    painted.wait(&panel);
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
        QApplication::processEvents();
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

void VoucherSearchNumber(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        forgetRowsRead();
        state.ResumeTiming();
        findNumber();
    }
}
void VoucherSearchCustomer(benchmark::State& state) {
    for (auto _ : state) {
        narrowToCustomer();
        state.PauseTiming();
        widenAgain();
        state.ResumeTiming();
    }
}

#define GV_FLOOR(path)                              \
    void path##Floor(benchmark::State& state) {     \
        replayFloor(state, #path);                  \
    }                                               \
    BENCHMARK(path)->Unit(benchmark::kMillisecond); \
    BENCHMARK(path##Floor)->Unit(benchmark::kMillisecond)

GV_FLOOR(VoucherFirstScreen);
GV_FLOOR(EstimateFirstScreen);
GV_FLOOR(VehicleFirstScreen);
GV_FLOOR(VoucherRefresh);
GV_FLOOR(EstimateRefresh);
GV_FLOOR(VehicleRefresh);
GV_FLOOR(VoucherSearchNumber);
GV_FLOOR(VoucherSearchCustomer);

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
        QApplication::processEvents();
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

}  // namespace

int main(int argc, char** argv) {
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
    printMemory<VoucherListPanel>("voucher list");
    printMemory<VoucherListPanel>("voucher list, a second time");
    printMemory<EstimateListPanel>("estimate list");
    printMemory<VehicleListPanel>("vehicle list");

    gv::bench::StatementTrace::install();
    // The panels kept open are opened, and each path run once, before the recording.
    vouchers();
    openPanel<EstimateListPanel>();
    openPanel<VehicleListPanel>();
    findNumber();
    narrowToCustomer();
    widenAgain();
    record("VoucherFirstScreen", openUntilPainted<VoucherListPanel>);
    record("EstimateFirstScreen", openUntilPainted<EstimateListPanel>);
    record("VehicleFirstScreen", openUntilPainted<VehicleListPanel>);
    record("VoucherRefresh", refreshAfterForm<VoucherListPanel>);
    record("EstimateRefresh", refreshAfterForm<EstimateListPanel>);
    record("VehicleRefresh", refreshAfterForm<VehicleListPanel>);
    forgetRowsRead();
    record("VoucherSearchNumber", findNumber);
    record("VoucherSearchCustomer", narrowToCustomer);
    widenAgain();
    gv::bench::StatementTrace::uninstall();
    for (const auto& [path, statements] : recorded()) {
        std::printf("%s: %zu statements\n", path.c_str(), statements.size());
        if (qEnvironmentVariableIsSet("GARAVIO_BENCHMARK_STATEMENTS")) {
            for (const gv::bench::TracedStatement& statement : statements) {
                std::printf("  %s\n", statement.sql.c_str());
            }
        }
    }

    return gv::bench::runWithRatios(
        argc, argv, 5,
        {{"VoucherFirstScreen", "VoucherFirstScreenFloor",
          "voucher list, first screenful / its rows on bare SQLite", 0},
         {"EstimateFirstScreen", "EstimateFirstScreenFloor", "estimate list, first screenful / bare", 0},
         {"VehicleFirstScreen", "VehicleFirstScreenFloor", "vehicle list, first screenful / bare", 0},
         {"VoucherRefresh", "VoucherRefreshFloor", "voucher list, refresh / bare", 0},
         {"EstimateRefresh", "EstimateRefreshFloor", "estimate list, refresh / bare", 0},
         {"VehicleRefresh", "VehicleRefreshFloor", "vehicle list, refresh / bare", 0},
         {"VoucherSearchNumber", "VoucherSearchNumberFloor", "voucher list, a number found / bare", 0},
         {"VoucherSearchCustomer", "VoucherSearchCustomerFloor", "voucher list, one customer's / bare", 0}},
        {{"VoucherFirstScreen", "voucher list, first screenful", 300},
         {"EstimateFirstScreen", "estimate list, first screenful", 300},
         {"VehicleFirstScreen", "vehicle list, first screenful", 300},
         {"VoucherRefresh", "voucher list, refresh after a form", 100},
         {"EstimateRefresh", "estimate list, refresh after a form", 100},
         {"VehicleRefresh", "vehicle list, refresh after a form", 100},
         {"VoucherSearchNumber", "voucher list, a number found", 300},
         {"VoucherSearchCustomer", "voucher list, one customer's vouchers", 300}});
}
