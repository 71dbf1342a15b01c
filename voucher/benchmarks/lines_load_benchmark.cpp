// What loading a voucher's lines costs: the voucher form's line load of a voucher with 200
// lines (the query, every cell's text, data value and colour, the linked-set question per
// line, which the selection library answers from the set jobs it reads once) against the bare
// SQLite C API running the same two statements and reading every field.
// The report ends with the ratio of the two. Run it from an optimised build (docs/development.md).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/db/benchmarks/bare_read.h"
#include "platform/db/connection.h"
#include "platform/db/sqlite_functions.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/benchmark_ratio.h"
#include "schema/price_reference_files.h"
#include "schema/reference_files.h"
#include "schema/sample_database.h"
#include "voucher/benchmarks/benchmark_lines.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"

namespace {

constexpr double kVoucher = 900;
constexpr int kLines = 200;

const QString& databasePath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("suite.db"));
    return path;
}

// The sample database with voucher 900: its work-group line and 200 work and parts lines.
void makeDatabase() {
    QString error;
    if (!gv::schema::createSampleDatabase(databasePath(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    gv::db::Connection connection;
    connection.open(databasePath());
    connection.beginTrans();
    connection.executeNative(
        u"INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], [TDenBase-SeikyuNo], "
        u"[TDenBase-VehiNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-JGrpCD], [TDenBase-MechaCD]) "
        u"VALUES (900, 3, 1001, 1001, 1, 1, 1, 2, 11)");
    garavio::voucher::bench::insertLines(connection, kVoucher, kLines);
    connection.commitTrans();
}

garavio::voucher::FQV2XD122* voucherForm() {
    static std::unique_ptr<garavio::voucher::CQV2XD122> entry = [] {
        makeDatabase();
        gv::InstallRoot::ensureCreated();
        gv::schema::createSamplePriceFiles(gv::InstallRoot::dataBaseDir());
        gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir());
        const QString settings = gv::suite::DbAccess().SettingsFilePath();
        gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", databasePath(), settings);
        auto created = std::make_unique<garavio::voucher::CQV2XD122>();
        created->setID(1);
        created->setBCODE(1);
        created->setTCODE(1);
        created->setShowMode(3);
        created->setDenNo(kVoucher);
        created->ShowForm();
        return created;
    }();
    return entry->form();
}

void LoadLinesThroughTheForm(benchmark::State& state) {
    garavio::voucher::FQV2XD122* form = voucherForm();
    for (auto _ : state) {
        std::int32_t mode = 3;
        form->TDenDetInfo_Get(kVoucher, mode);
    }
    state.counters["lines"] = kLines;
}

void LoadLinesBare(benchmark::State& state) {
    voucherForm();
    sqlite3* handle = nullptr;
    sqlite3_open_v2(databasePath().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    gv::db::registerSqlFunctions(handle, gv::db::sql::Dialect::TSql);
    sqlite3_stmt* lines = nullptr;
    sqlite3_prepare_v2(handle,
                       "SELECT TDenDetInfo.* FROM TDenDetInfo WHERE TDenDetInfo.[TDenDet-No] = 900 "
                       "ORDER BY TDenDetInfo.[TDenDet-Seq] ASC",
                       -1, &lines, nullptr);
    sqlite3_stmt* linked = nullptr;
    sqlite3_prepare_v2(handle, "SELECT DISTINCT [TJFix-JP], [TJFix-JPCode] FROM TJFixJob", -1, &linked,
                       nullptr);
    for (auto _ : state) {
        gv::bench::readEveryRow(linked);
        gv::bench::readEveryRow(lines);
    }
    sqlite3_finalize(linked);
    sqlite3_finalize(lines);
    sqlite3_close(handle);
    state.counters["lines"] = kLines;
}

BENCHMARK(LoadLinesThroughTheForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadLinesBare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    return gv::bench::runWithRatio(argc, argv, 5, "LoadLinesThroughTheForm", "LoadLinesBare",
                                   "Voucher line load / bare SQLite, 200 lines", 3.0);
}
