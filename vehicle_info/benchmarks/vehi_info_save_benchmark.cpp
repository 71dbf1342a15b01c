// What saving a vehicle costs: the save of the sample's vehicle 1 open for correction on the
// vehicle form, offscreen, with both its inspection and insurance due dates changed (the lock
// check, the stored interval, the row deleted and inserted whole, three kinds of due-date history
// superseded and written, commit), against the bare SQLite C API running the same statements in
// one transaction. The statements are the ones the save sends to SQLite, recorded once by a trace
// on every connection, then replayed in order: each prepared anew (SaveBare), with each statement
// shape prepared once a run and its values bound (SaveBarePreparedOnce), and the floor, each
// shape kept prepared from run to run and what it reads read in its stored types (SaveFloor).
// The database lies in memory (/dev/shm): on disk both sides' commits wait for the disk, which
// drowns what the save itself costs. Every save adds due-date history rows, all of which the next
// save marks superseded again, so after each run, untimed, both sides remove the rows it added:
// every run finds the vehicle as the first did. The report ends with the ratios.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target vehi_info_save_benchmark
//   build-release/vehicle_info/benchmarks/vehi_info_save_benchmark
#include <benchmark/benchmark.h>

#include <QApplication>

#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/statement_trace.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "schema/testing/editor_benchmark.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"

namespace {

using garavio::vehicle_info::FQV2XD112;

constexpr double kVehicle = 1;
constexpr int kReiwa = 3;

void typeDate(FQV2XD112& form, int eraCombo, int yearField, int year, int month, int day) {
    gv::ui::Combo& era = *form.xCVehi(eraCombo);
    for (int i = 0; i < era.ListCount(); ++i) {
        if (era.ItemData(i) == kReiwa) {
            era.setListIndex(i);
        }
    }
    form.xNVehi(yearField)->setValue(year);
    form.xNVehi(yearField + 1)->setValue(month);
    form.xNVehi(yearField + 2)->setValue(day);
}

// The vehicle form open on vehicle 1 under its edit lock, both due dates typed anew and the form
// gathered into the record, as the save command leaves it before writing.
FQV2XD112* openForCorrection() {
    static auto* entry = new garavio::vehicle_info::CQV2XD112;
    entry->setID(1);
    entry->setBCODE(1);
    entry->setShowMode(1);
    entry->setVehiNo(kVehicle);
    entry->ShowForm();
    FQV2XD112* form = entry->form();
    if (form == nullptr) {
        return nullptr;
    }
    if (!gv::schema::testing::startCorrection(*form)) {
        return nullptr;
    }
    typeDate(*form, 8, 6, 10, 4, 10);
    typeDate(*form, 9, 10, 10, 4, 11);
    return form->VehiInfo_Collect() == 0 ? form : nullptr;
}

FQV2XD112* gForm = nullptr;

bool save() {
    bool deletion = false;
    return gForm->VehiInfo_Setting(kVehicle, deletion) == 0;
}

// The due-date history as it stood before the runs: rows after the last of it were added by a run.
sqlite3* gHistory = nullptr;
sqlite3_int64 gLastHistoryRow = 0;

bool openHistory() {
    if (sqlite3_open_v2(gv::suite::DbAccess().DataBasePath().toUtf8().constData(), &gHistory,
                        SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(gHistory, 30000);
    sqlite3_stmt* last = nullptr;
    sqlite3_prepare_v2(gHistory, "SELECT coalesce(max(rowid), 0) FROM TVehi3Info", -1, &last, nullptr);
    const bool read = sqlite3_step(last) == SQLITE_ROW;
    gLastHistoryRow = sqlite3_column_int64(last, 0);
    sqlite3_finalize(last);
    return read;
}

void removeAddedHistory() {
    const std::string remove = "DELETE FROM TVehi3Info WHERE rowid > " + std::to_string(gLastHistoryRow);
    sqlite3_exec(gHistory, remove.c_str(), nullptr, nullptr, nullptr);
}

void SaveThroughTheForm(benchmark::State& state) {
    for (auto _ : state) {
        if (!save()) {
            state.SkipWithError("the save failed");
            break;
        }
        state.PauseTiming();
        removeAddedHistory();
        state.ResumeTiming();
    }
}

void replay(benchmark::State& state, gv::bench::Preparation preparation) {
    gv::bench::replayStatements(
        state, gv::bench::StatementTrace::statements(),
        [](const std::string&) { return gv::db::sql::Dialect::TSql; }, preparation, removeAddedHistory);
}

// The same statements on the bare C API, in one transaction, each prepared anew.
void SaveBare(benchmark::State& state) {
    replay(state, gv::bench::Preparation::EveryRun);
}

// The same with each statement shape prepared once a run and the values bound.
void SaveBarePreparedOnce(benchmark::State& state) {
    replay(state, gv::bench::Preparation::OncePerShape);
}

// The floor: each statement shape prepared once at its first use and kept prepared for every
// later run, its values bound, what it reads read in its stored types.
void SaveFloor(benchmark::State& state) {
    replay(state, gv::bench::Preparation::ShapesKept);
}

BENCHMARK(SaveThroughTheForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBarePreparedOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const gv::schema::testing::BenchmarkInstallation installation(argc, argv, QStringLiteral("1"), true);
    if (!installation.ready()) {
        return 1;
    }
    // A first save warms the statement caches; a second, recorded, is what every later save runs.
    const bool recorded = gv::schema::testing::recordStatements(
        [] {
            gForm = openForCorrection();
            if (gForm == nullptr) {
                std::fprintf(stderr, "The vehicle did not open for correction\n");
                return false;
            }
            if (!save()) {
                std::fprintf(stderr, "The first save failed\n");
                return false;
            }
            return true;
        },
        [] {
            if (!save()) {
                std::fprintf(stderr, "The recorded save failed\n");
                return false;
            }
            return true;
        });
    if (!recorded) {
        return 1;
    }
    if (!openHistory()) {
        std::fprintf(stderr, "The due-date history could not be read\n");
        return 1;
    }
    return gv::bench::runWithRatios(
        argc, argv, 7,
        {{"SaveThroughTheForm", "SaveBare", "vehicle save / bare SQLite, each statement prepared anew", 2.0},
         {"SaveThroughTheForm", "SaveBarePreparedOnce",
          "vehicle save / bare SQLite, each statement shape prepared once, values bound", 2.0},
         {"SaveThroughTheForm", "SaveFloor", "vehicle save / its floor (shapes kept prepared, stored types)",
          3.0}});
}
