// Building the reminder list (GetList) on the reminder screen, offscreen, over 100,000 generated
// vehicles (--vehicles=N: N; with GARAVIO_BENCHMARK_DATABASE, the vehicles of that database), for
// the proposed calendar month (--months=N: the N months from it, 12 for a year's lists) in each list
// kind with the screen's default filters, against the
// bare SQLite C API: the floor (BareFloor), the statements of both builds on one connection in one
// read transaction, each statement shape kept prepared with its values bound, every field read in
// its stored type and the selection's rows kept packed in one buffer; and beside it BareSqlite, the
// same statements each prepared anew and each its own read, every field read as text and the
// selection's fields copied into strings. The statements are the ones a build sends to SQLite,
// recorded once by a trace on every connection. After the run it prints the rows loaded and kept,
// the time of the build's parts, the time per kept row and per look-up, a digest of the rows the
// screen shows (to compare two builds of the suite), and the peak memory of a
// build against the bytes of the bare rows.
// With --server the lists are built on a database server (the one GARAVIO_TEST_PG names, as the
// tests' is): the database is copied there as garavio-copy-to-server copies it, and the floor
// (BareFloor) is the statements of both builds replayed on bare libpq, each shape prepared once.
// The rows' digests are those of the same lists on SQLite when the suite reads both alike.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target reminder_list_benchmark
//   build-release/reminders/benchmarks/reminder_list_benchmark
//   (. scripts/test-server.sh && gv_start_test_server &&
//    build-release/reminders/benchmarks/reminder_list_benchmark --server)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/cmankicalc.h"
#include "foundation/form_values.h"
#include "outside/reminder_view.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_session.h"
#include "platform/db/sqlite_functions.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "platform/testsupport/process_status.h"
#include "platform/testsupport/server_statement_trace.h"
#include "platform/testsupport/statement_trace.h"
#include "platform/testsupport/stored_fields.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/oa_date.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "schema/generated_database.h"
#include "schema/server_database.h"
#include "schema/testing/sample_installation.h"
#include "schema/testing/server_installation.h"
#include "vehicle_library/lookup_session.h"

namespace {

using garavio::reminders::FQV2XDP11;
using Clock = std::chrono::steady_clock;

int gVehicles = 100000;
// The months of the period listed, from the first of next month: 1 is the month the screen proposes.
int gMonths = 1;
// The server's database the lists are built on with --server; none on SQLite.
std::unique_ptr<gv::db::testing::TestServerDatabase> gServer;

QDate periodStart() {
    const QDate next = QDate::currentDate().addMonths(1);
    return {next.year(), next.month(), 1};
}

QDate periodEnd() {
    return periodStart().addMonths(gMonths).addDays(-1);
}

// The period typed into the screen's era fields, as a clerk enters it.
void enterPeriod(FQV2XDP11& s) {
    const gv::suite::SysHelper helper;
    const QDate ends[] = {periodStart(), periodEnd()};
    for (int end = 0; end < 2; ++end) {
        std::int32_t era = 0;
        std::int32_t year = 0;
        helper.DateToEra(ends[end], era, year);
        s.xCDgg(end)->setListIndex(garavio::FindItemDataIndex(QString::number(era), *s.xCDgg(end)));
        s.xNNkin(end * 3)->setValue(year);
        s.xNNkin(end * 3 + 1)->setValue(ends[end].month());
        s.xNNkin(end * 3 + 2)->setValue(ends[end].day());
    }
}

FQV2XDP11& screen() {
    static garavio::reminders::CQV2XDP11* entry = [] {
        auto* opened = new garavio::reminders::CQV2XDP11;
        opened->setID(1);
        opened->setTCODE(1);
        opened->setBCODE(1);
        opened->ShowForm();
        if (gMonths != 1) {
            enterPeriod(*opened->form());
        }
        return opened;
    }();
    return *entry->form();
}

// One list kind, as the extract button builds it.
void build(bool checkList) {
    screen().Sw1(checkList ? 1 : 0)->setValue(true);
    screen().Sw1_Click(checkList ? 1 : 0);
    screen().GetList(checkList);
}

// Both list kinds, as the extract button builds them.
void buildBoth() {
    for (bool checkList : {false, true}) {
        build(checkList);
    }
}

// What one build sent to SQLite or to the server: the selection first, then the titles and the
// look-ups.
struct Recorded {
    std::vector<gv::bench::TracedStatement> statements;
    std::vector<gv::bench::ServerStatement> onServer;
    std::size_t loaded = 0;
    std::size_t kept = 0;

    std::size_t count() const { return gServer ? onServer.size() : statements.size(); }
};
std::vector<Recorded>& recorded() {
    static std::vector<Recorded> builds;
    return builds;
}

void ThroughTheScreen(benchmark::State& state) {
    for (auto _ : state) {
        buildBoth();
    }
}

// Each list alone, the time a clerk waits for it.
void InspectionList(benchmark::State& state) {
    for (auto _ : state) {
        build(false);
    }
}

void CheckList(benchmark::State& state) {
    for (auto _ : state) {
        build(true);
    }
}

// On the server, the floor: both builds' statements on one bare libpq connection, each shape
// prepared once before the runs, every field of every row read as a text.
void BareLibpq(benchmark::State& state) {
    std::vector<gv::bench::ServerStatement> both;
    for (const Recorded& build : recorded()) {
        both.insert(both.end(), build.onServer.begin(), build.onServer.end());
    }
    gv::bench::replayOnServer(state, gServer->connectionText(), both);
}

// The statements of both builds on bare connections: each selection stepped with every row's
// fields copied into a vector, the rest stepped and read on the same open connection.
void BareSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    const std::string& file = recorded().front().statements.front().file;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    gv::db::registerSqlFunctions(db, gv::db::sql::Dialect::TSql);
    for (auto _ : state) {
        for (const Recorded& build : recorded()) {
            std::vector<std::string> rows;
            bool first = true;
            for (const gv::bench::TracedStatement& s : build.statements) {
                sqlite3_stmt* stmt = nullptr;
                if (sqlite3_prepare_v2(db, s.sql.c_str(), int(s.sql.size()), &stmt, nullptr) != SQLITE_OK) {
                    state.SkipWithError(sqlite3_errmsg(db));
                    break;
                }
                const int columns = sqlite3_column_count(stmt);
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                    for (int c = 0; c < columns; ++c) {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                        if (first) {
                            rows.emplace_back(text != nullptr ? text : "");
                        } else {
                            benchmark::DoNotOptimize(text);
                        }
                    }
                }
                sqlite3_finalize(stmt);
                first = false;
            }
            benchmark::DoNotOptimize(rows.data());
        }
    }
    sqlite3_close(db);
}

// Keeps the current row's fields as bare code keeping a list's rows would: one after another in
// one buffer, each as its stored type and then its integer, its real or its length and bytes.
void keepRow(sqlite3_stmt* stmt, int columns, std::string& rows) {
    for (int c = 0; c < columns; ++c) {
        const int type = sqlite3_column_type(stmt, c);
        rows.push_back(char(type));
        if (type == SQLITE_INTEGER) {
            const std::int64_t value = sqlite3_column_int64(stmt, c);
            rows.append(reinterpret_cast<const char*>(&value), sizeof value);
        } else if (type == SQLITE_FLOAT) {
            const double value = sqlite3_column_double(stmt, c);
            rows.append(reinterpret_cast<const char*>(&value), sizeof value);
        } else if (type != SQLITE_NULL) {
            const char* bytes = type == SQLITE_TEXT
                                    ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))
                                    : static_cast<const char*>(sqlite3_column_blob(stmt, c));
            const std::uint32_t length = std::uint32_t(sqlite3_column_bytes(stmt, c));
            rows.append(reinterpret_cast<const char*>(&length), sizeof length);
            rows.append(bytes, length);
        }
    }
}

// The floor: both builds as bare code doing the same reads at its best would do them. One bare
// connection, both builds' statements in one read transaction; each statement shape prepared once
// before the runs and kept, every statement's values bound to it; every field read once, in the
// type SQLite stores it in; the selection's rows kept (keepRow) in a buffer that keeps its room
// from run to run, what the titles and look-ups answer read and let go.
class Floor {
  public:
    Floor() {
        const std::string& file = recorded().front().statements.front().file;
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        gv::db::registerSqlFunctions(db_, gv::db::sql::Dialect::TSql);
        begin_ = prepared("BEGIN");
        commit_ = prepared("COMMIT");
        for (const Recorded& build : recorded()) {
            bool first = true;
            for (const gv::bench::TracedStatement& s : build.statements) {
                std::optional<std::vector<gv::bench::TracedValue>> values =
                    gv::bench::tracedValues(s.shape, s.sql);
                sqlite3_stmt* shape = prepared(values ? s.shape : s.sql);
                steps_.push_back(
                    {shape, values ? std::move(*values) : std::vector<gv::bench::TracedValue>{}, first});
                first = false;
            }
        }
        lists_.resize(recorded().size());
    }
    ~Floor() {
        for (auto& [text, shape] : shapes_) {
            sqlite3_finalize(shape);
        }
        sqlite3_close(db_);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // What SQLite said of the first statement it could not prepare; empty when all were.
    const std::string& failure() const { return failure_; }

    void run() {
        sqlite3_step(begin_);
        sqlite3_reset(begin_);
        std::string* rows = nullptr;
        std::size_t list = 0;
        for (const Step& step : steps_) {
            if (step.selection) {
                rows = &lists_[list++];
                rows->clear();
            }
            gv::bench::bindTracedValues(step.shape, step.values);
            const int columns = sqlite3_column_count(step.shape);
            while (sqlite3_step(step.shape) == SQLITE_ROW) {
                if (step.selection) {
                    keepRow(step.shape, columns, *rows);
                } else {
                    gv::bench::readFieldsInStoredTypes(step.shape, columns);
                }
            }
            sqlite3_reset(step.shape);
        }
        sqlite3_step(commit_);
        sqlite3_reset(commit_);
        benchmark::DoNotOptimize(lists_.data());
    }

  private:
    struct Step {
        sqlite3_stmt* shape;
        std::vector<gv::bench::TracedValue> values;
        bool selection;
    };

    sqlite3_stmt* prepared(const std::string& text) {
        sqlite3_stmt*& shape = shapes_[text];
        if (shape == nullptr &&
            sqlite3_prepare_v2(db_, text.c_str(), int(text.size()), &shape, nullptr) != SQLITE_OK &&
            failure_.empty()) {
            failure_ = sqlite3_errmsg(db_);
        }
        return shape;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> shapes_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::vector<Step> steps_;
    std::vector<std::string> lists_;
    std::string failure_;
};

void BareFloor(benchmark::State& state) {
    Floor floor;
    if (!floor.failure().empty()) {
        state.SkipWithError(floor.failure().c_str());
        return;
    }
    for (auto _ : state) {
        floor.run();
    }
}

// The paths of each database: the floors of SQLite read its file, the server's its database.
void registerPaths() {
    benchmark::RegisterBenchmark("ThroughTheScreen", ThroughTheScreen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InspectionList", InspectionList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CheckList", CheckList)->Unit(benchmark::kMillisecond);
    if (gServer) {
        benchmark::RegisterBenchmark("BareFloor", BareLibpq)->Unit(benchmark::kMillisecond);
        return;
    }
    benchmark::RegisterBenchmark("BareSqlite", BareSqlite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareFloor", BareFloor)->Unit(benchmark::kMillisecond);
}

// --- the printed breakdown -------------------------------------------------------------------

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int dataRows(const gv::ui::Grid& list) {
    return std::max(0, list.Rows() - 1 - 5);
}

// A cell's value as text. A date is written as SQLite keeps it: there a list loads some dates as
// the text stored, where a server hands it the date itself.
QString valueText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<gv::OaDate>()) {
        return value.value<gv::OaDate>().toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return value.toString();
}

// A digest of every cell's text and value of a list as the screen shows it, so that two builds
// of the suite, or the same list on SQLite and on a server, can be compared row for row.
QByteArray listChecksum(const gv::ui::Grid& list) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int row = 0; row < list.Rows(); ++row) {
        for (int col = 0; col < list.Cols(); ++col) {
            digest.addData(list.text(row, col).toUtf8());
            digest.addData(QByteArrayView("\x1f"));
            digest.addData(valueText(list.data(row, col)).toUtf8());
            digest.addData(QByteArrayView("\x1e"));
        }
        digest.addData(QByteArrayView("\n"));
    }
    return digest.result().toHex().left(16);
}

// With GARAVIO_BENCHMARK_ROWS=<prefix>, every cell of a list as the screen shows it is written to
// <prefix>.inspection or <prefix>.check, a row a line, so that two lists whose digests differ can be
// compared row for row.
void writeRows(const gv::ui::Grid& list, bool checkList) {
    const QString prefix = qEnvironmentVariable("GARAVIO_BENCHMARK_ROWS");
    if (prefix.isEmpty()) {
        return;
    }
    QFile file(prefix + (checkList ? QStringLiteral(".check") : QStringLiteral(".inspection")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(file.fileName()));
        return;
    }
    for (int row = 0; row < list.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < list.Cols(); ++col) {
            cells.append(list.text(row, col) + u'|' + valueText(list.data(row, col)));
        }
        file.write(cells.join(u'\t').toUtf8() + '\n');
    }
}

// With GARAVIO_BENCHMARK_STATEMENTS=<prefix>, the statements a build sent are written to
// <prefix>.inspection.sql or <prefix>.check.sql, one a line, their values written in (on a server
// as untyped literals, which the server types as it typed the parameters), for the sqlite3 shell or
// psql to plan and time; on SQLite the database with the screen's view is written to <prefix>.db
// beside them (by SQLite itself: the screen holds the file open), on a server the view's definition
// to <prefix>.view.sql.
void writeStatements(const Recorded& build, bool checkList) {
    const QString prefix = qEnvironmentVariable("GARAVIO_BENCHMARK_STATEMENTS");
    if (prefix.isEmpty()) {
        return;
    }
    QFile file(prefix + (checkList ? QStringLiteral(".check.sql") : QStringLiteral(".inspection.sql")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(file.fileName()));
        return;
    }
    for (const gv::bench::TracedStatement& statement : build.statements) {
        file.write(QByteArray::fromStdString(statement.sql) + ";\n");
    }
    for (const gv::bench::ServerStatement& statement : build.onServer) {
        QByteArray sql = statement.sql;
        for (qsizetype n = statement.parameters.size(); n >= 1; --n) {
            const std::optional<QByteArray>& value = statement.parameters[n - 1];
            sql.replace('$' + QByteArray::number(n),
                        value ? '\'' + QByteArray(*value).replace('\'', "''") + '\'' : QByteArray("NULL"));
        }
        file.write(sql + ";\n");
    }
    if (gServer) {
        // The screen's view as the server holds it, for a copy of the database made by hand.
        QFile view(prefix + QStringLiteral(".view.sql"));
        gv::db::ServerSession session(gServer->connectionText());
        const QString sql = QStringLiteral(
            "SELECT format('CREATE OR REPLACE VIEW %I AS %s', c.relname, pg_get_viewdef(c.oid)) FROM "
            "pg_class c WHERE c.relkind = 'v' AND c.relname LIKE 'vrefervehi%'");
        const gv::db::ServerResult result = session.run(sql, {}, sql);
        if (view.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            for (int row = 0; row < gv::db::ServerSession::rowCount(result); ++row) {
                view.write(gv::db::ServerSession::text(result, row, 0).toUtf8() + "\n");
            }
        }
        return;
    }
    const QString copy = prefix + QStringLiteral(".db");
    if (!build.statements.empty() && !QFile::exists(copy)) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(build.statements.front().file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const std::string into =
            "VACUUM INTO '" + QString(copy).replace(u'\'', QStringLiteral("''")).toStdString() + "'";
        if (sqlite3_exec(db, into.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(copy), sqlite3_errmsg(db));
        }
        sqlite3_close(db);
    }
}

// The widths the list's columns were fitted to, in order, as a digest: a faster fit must give the
// same widths.
QByteArray widthsChecksum(const gv::ui::Grid& list) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int col = 0; col < list.Cols(); ++col) {
        digest.addData(QByteArray::number(list.ColWidth(col)) + (list.ColHidden(col) ? "h," : ","));
    }
    return digest.result().toHex().left(16);
}

// The columns' keys and data types, in order, as a digest: the list must keep the types its
// columns had when the view gave every cell (the copy to the clipboard writes a cell by its
// column's type).
QByteArray typesChecksum(const gv::ui::Grid& list) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int col = 0; col < list.Cols(); ++col) {
        digest.addData(list.ColKey(col).toUtf8() + '=' + QByteArray::number(int(list.ColDataType(col))) +
                       ',');
    }
    return digest.result().toHex().left(16);
}

// The parts of one build timed on their own: the selection opened and loaded into a grid, the
// row loop over those rows and the sort.
void printParts(bool checkList, const Recorded& build) {
    FQV2XDP11& s = screen();
    s.Sw1(checkList ? 1 : 0)->setValue(true);
    s.Sw1_Click(checkList ? 1 : 0);
    // The list as the clerk waits for it, alone: the screen's whole build, three times.
    QStringList builds;
    for (int round = 0; round < 3; ++round) {
        const auto built = Clock::now();
        s.GetList(checkList);
        builds.append(QString::number(msSince(built), 'f', 0));
    }
    const int kept = dataRows(*s.vsList());
    const QByteArray shown = listChecksum(*s.vsList());
    writeRows(*s.vsList(), checkList);
    const QByteArray widths = widthsChecksum(*s.vsList());
    const QByteArray types = typesChecksum(*s.vsList());

    QString conditions = s.MailCondition();
    const QDate first = periodStart();
    s.AddMonthFilter(conditions, checkList, first, periodEnd());
    gv::suite::SysHelper helper;
    garavio::CMankiCalc manki;
    garavio::reminders::ReminderListBuild::Services services;
    services.helper = &helper;
    services.manki = &manki;
    services.vehicleLibrary = s.vehicleLibrary();
    services.costSet = s.costSet().get();
    services.costMaster = s.vsTHiyoInfo();
    services.taxRate = s.taxRate();
    services.connection = &s.connection();
    gv::ui::Grid grid;
    // Read as the screen reads: under one read of the file, the fee and tax look-ups one batch.
    const gv::db::ReadHold read(s.connection());
    const garavio::vehicle::LookupBatch lookupBatch(s.connection());
    auto start = Clock::now();
    QString statement;
    s.ReadDueRows(grid, checkList, conditions, first, periodEnd(), true, services, nullptr, statement);
    const double load = msSince(start);
    const int loaded = grid.Rows() - 1;

    garavio::reminders::ReminderListBuild rows(grid, checkList, first, periodEnd(), true,
                                               s.CheckIntervalChoice(), services);
    start = Clock::now();
    for (int row = grid.Rows() - 1; row >= 1; --row) {
        rows.VisitRow(row);
    }
    rows.RemoveRowsOutOfPeriod();
    const double loop = msSince(start);
    start = Clock::now();
    garavio::reminders::SortAndMergeRows(grid, checkList, {});
    const double sort = msSince(start);
    const std::size_t lookups = build.count() > 3 ? build.count() - 3 : 0;
    std::printf(
        "%s list: the screen's build %s ms; %d rows read whole, %d kept; select and load %.0f ms, row loop "
        "%.0f ms, sort %.0f ms; %.3f ms per kept row, %zu look-up statements, %.1f us per look-up "
        "through the library; the screen's rows %s, its column widths %s, its column types %s\n",
        checkList ? "periodic-check" : "inspection", qPrintable(builds.join(QStringLiteral(", "))), loaded,
        kept, load, loop, sort, kept > 0 ? loop / kept : 0.0, lookups,
        lookups > 0 ? loop * 1000 / double(lookups) : 0.0, shown.constData(), widths.constData(),
        types.constData());
}

// The bytes of a list's rows as the bare path holds them: every field's text in a string.
std::size_t bareBytes(const Recorded& build) {
    std::size_t bytes = 0;
    sqlite3* db = nullptr;
    const gv::bench::TracedStatement& select = build.statements.front();
    sqlite3_open_v2(select.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    gv::db::registerSqlFunctions(db, gv::db::sql::Dialect::TSql);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, select.sql.c_str(), int(select.sql.size()), &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            sqlite3_column_text(stmt, c);
            bytes += std::size_t(sqlite3_column_bytes(stmt, c)) + sizeof(std::string);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return bytes;
}

// The resident size sampled while a list is built (the build lets timers run after each row)
// over what the process held with the list emptied, against the bytes of the bare rows; and
// what a second build of the same list leaves behind.
void printMemory(bool checkList, const Recorded& build) {
    FQV2XDP11& s = screen();
    s.Sw1(checkList ? 1 : 0)->setValue(true);
    s.Sw1_Click(checkList ? 1 : 0);
    s.vsList()->setRows(1);
    malloc_trim(0);
    const long before = gv::bench::statusKb("VmRSS:");
    long peak = before;
    QTimer sampler;
    sampler.setInterval(5);
    QObject::connect(&sampler, &QTimer::timeout,
                     [&peak] { peak = std::max(peak, gv::bench::statusKb("VmRSS:")); });
    sampler.start();
    s.GetList(checkList);
    sampler.stop();
    peak = std::max(peak, gv::bench::statusKb("VmRSS:"));
    // What the allocator keeps free is given back before each reading, so the readings are
    // what the builds hold.
    malloc_trim(0);
    const long afterFirst = gv::bench::statusKb("VmRSS:");
    s.GetList(checkList);
    malloc_trim(0);
    const long afterSecond = gv::bench::statusKb("VmRSS:");
    const std::size_t bare = bareBytes(build);
    std::printf(
        "%s list: peak memory of a build %ld KB over %ld KB; bare rows %zu KB; ratio %.2f (target: at most "
        "2.00); a second build: %ld KB after the first, %ld KB after the second (%+ld KB)\n",
        checkList ? "periodic-check" : "inspection", peak - before, before, bare / 1024,
        bare > 0 ? double(peak - before) * 1024 / double(bare) : 0.0, afterFirst, afterSecond,
        afterSecond - afterFirst);
}

// The server's database of the lists: the installation copied to a database of its own. With
// GARAVIO_BENCHMARK_SERVER_COPY=<name> (letters, digits and _) the copy is made once, as a template
// the test server keeps under that name, and each run lists on a clone of it (seconds, where a copy
// of the history takes minutes): a run on another database, or on one the suite now copies
// otherwise, needs another name. False, with the reason printed, when there is no such database.
bool onServerDatabase() {
    const QString kept = qEnvironmentVariable("GARAVIO_BENCHMARK_SERVER_COPY");
    if (kept.isEmpty()) {
        gServer = std::make_unique<gv::db::testing::TestServerDatabase>();
        return gv::schema::testing::copyInstallationToServer(gServer->connectionText());
    }
    if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(kept).hasMatch()) {
        std::fprintf(stderr, "GARAVIO_BENCHMARK_SERVER_COPY: letters, digits and _ alone\n");
        return false;
    }
    const gv::db::testing::TestServerTemplate copy{
        QStringLiteral("bench_") + kept, [](const QString& connectionText) {
            if (!gv::schema::testing::copyInstallationFileToServer(connectionText)) {
                throw gv::db::DbError(QStringLiteral("The installation could not be copied to the server"));
            }
        }};
    try {
        gServer = std::make_unique<gv::db::testing::TestServerDatabase>(copy);
    } catch (const gv::db::DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return false;
    }
    std::printf("listed on a clone of the server's copy %s\n", qPrintable(kept));
    gv::schema::testing::nameServerInSettings(gServer->connectionText());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // --vehicles=N, --months=N and --server, this benchmark's own flags, are taken off before the
    // benchmark library reads the rest.
    bool onServer = false;
    for (int i = 1; i < argc; ++i) {
        const auto valueOf = [&](const char* flag) -> const char* {
            const std::size_t length = std::strlen(flag);
            return std::strncmp(argv[i], flag, length) == 0 ? argv[i] + length : nullptr;
        };
        const char* vehicles = valueOf("--vehicles=");
        const char* months = valueOf("--months=");
        const bool server = std::strcmp(argv[i], "--server") == 0;
        if (vehicles != nullptr || months != nullptr || server) {
            if (vehicles != nullptr) {
                gVehicles = std::max(1, std::atoi(vehicles));
            } else if (months != nullptr) {
                gMonths = std::clamp(std::atoi(months), 1, 12);
            } else {
                onServer = true;
            }
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            --i;
        }
    }
    if (onServer && gv::db::testing::testServerConnectionText().isEmpty()) {
        std::fprintf(stderr, "No database server: set GARAVIO_TEST_PG (scripts/test-server.sh starts one)\n");
        return 1;
    }
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gv::InstallRoot::ensureCreated();
    const QString databasePath = QDir(home.path()).filePath(QStringLiteral("suite.db"));
    if (!gv::schema::testing::makeSampleInstallation(databasePath)) {
        return 1;
    }
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"BranchCode", u"1",
                                           gv::suite::DbAccess().SettingsFilePath());
    {
        gv::db::Connection db;
        db.open(databasePath);
        // A database given in GARAVIO_BENCHMARK_DATABASE (a shop's history) brings its own vehicles.
        if (qEnvironmentVariableIsEmpty("GARAVIO_BENCHMARK_DATABASE")) {
            gv::schema::generateSuiteRows(db, gVehicles, gv::schema::kGeneratedSeed);
        }
    }
    if (onServer && !onServerDatabase()) {
        return 1;
    }
    {
        gv::db::Connection db;
        gv::suite::DbAccess().OpenConnection(db);
        if (!gv::outside::makeReminderView(db, 1, gv::suite::SysHelper().WorkstationName(), 1)) {
            std::fprintf(stderr, "The reminder view could not be made\n");
            return 1;
        }
    }
    // The trace sits on the connections opened from here on: the screen's and the look-ups'.
    gv::bench::StatementTrace::install();
    gv::bench::ServerStatementTrace::install();
    if (screen().vsList() == nullptr) {
        std::fprintf(stderr, "The reminder screen did not open\n");
        return 1;
    }
    // A first build of each kind warms the caches; the second is recorded.
    buildBoth();
    for (bool checkList : {false, true}) {
        screen().Sw1(checkList ? 1 : 0)->setValue(true);
        screen().Sw1_Click(checkList ? 1 : 0);
        gv::bench::ServerStatementTrace::clear();
        gv::bench::StatementTrace::setRecording(true);
        gv::bench::ServerStatementTrace::setRecording(true);
        screen().GetList(checkList);
        gv::bench::StatementTrace::setRecording(false);
        gv::bench::ServerStatementTrace::setRecording(false);
        Recorded build;
        build.onServer = gv::bench::ServerStatementTrace::statements();
        build.statements = gv::bench::StatementTrace::statements();
        for (const Recorded& earlier : recorded()) {
            build.statements.erase(build.statements.begin(),
                                   build.statements.begin() + std::ptrdiff_t(earlier.statements.size()));
        }
        recorded().push_back(std::move(build));
    }
    gv::bench::StatementTrace::uninstall();
    gv::bench::ServerStatementTrace::uninstall();
    if (recorded().front().count() == 0) {
        std::fprintf(stderr, "No statement was recorded\n");
        return 1;
    }
    for (bool checkList : {false, true}) {
        writeStatements(recorded()[checkList ? 1 : 0], checkList);
        printParts(checkList, recorded()[checkList ? 1 : 0]);
        // The bare rows' bytes are read from SQLite's file.
        if (!gServer) {
            printMemory(checkList, recorded()[checkList ? 1 : 0]);
        }
    }
    registerPaths();
    // Each list a clerk waits for: a month's within 0.3 s, a longer period's within 1 s on SQLite
    // and 1.5 s on a server.
    const double eachList = gMonths == 1 ? 300 : gServer ? 1500 : 1000;
    if (gServer) {
        return gv::bench::runWithRatios(
            argc, argv, 5,
            {{"ThroughTheScreen", "BareFloor", "reminder lists / their statements on bare libpq", 0}},
            {{"InspectionList", "inspection list", eachList},
             {"CheckList", "periodic-check list", eachList}});
    }
    return gv::bench::runWithRatios(
        argc, argv, 5,
        {{"ThroughTheScreen", "BareSqlite", "reminder lists / bare SQLite, each statement prepared anew",
          3.0},
         {"ThroughTheScreen", "BareFloor",
          "reminder lists / their floor (shapes kept prepared, stored types)", 3.0}},
        {{"InspectionList", "inspection list", eachList}, {"CheckList", "periodic-check list", eachList}});
}
