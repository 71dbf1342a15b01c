// What the editors' benchmarks share: the offscreen application over the sample installation in a
// home of its own, the recording of the statements a path through the form sends to SQLite, and
// their replay on the bare C API as the baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/statement_trace.h"
#include "platform/ui/cmd_btn.h"
#include "schema/testing/sample_installation.h"

namespace gv::schema::testing {

// The offscreen application over the sample installation, made the workstation's of the given
// branch (none: the branch is left unset).
class BenchmarkInstallation {
  public:
    // With inMemory, the home lies in /dev/shm where there is one: a commit then costs no disk
    // writes, which would drown what a save itself costs.
    BenchmarkInstallation(int& argc, char** argv, const QString& branchCode = QString(),
                          bool inMemory = false)
        : home_(inMemory && QDir(QStringLiteral("/dev/shm")).exists()
                    ? QStringLiteral("/dev/shm/garavio-benchmark-XXXXXX")
                    : QDir::tempPath() + QStringLiteral("/garavio-benchmark-XXXXXX")) {
        qputenv("GARAVIO_HOME", home_.path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc, argv);
        gv::InstallRoot::ensureCreated();
        const QString databasePath = QDir(home_.path()).filePath(QStringLiteral("suite.db"));
        ready_ = makeSampleInstallation(databasePath);
        if (ready_ && !branchCode.isEmpty()) {
            gv::profile::WritePrivateProfileString(u"LocalSetting", u"BranchCode", branchCode,
                                                   gv::suite::DbAccess().SettingsFilePath());
        }
    }
    bool ready() const { return ready_; }

  private:
    QTemporaryDir home_;
    std::unique_ptr<QApplication> app_;
    bool ready_ = false;
};

// Traces every connection opened from now on, lets `prepare` open the form (and warm it), then
// records the statements of one `run`. False when either fails; they print why.
inline bool recordStatements(const std::function<bool()>& prepare, const std::function<bool()>& run) {
    gv::bench::StatementTrace::install();
    if (!prepare()) {
        return false;
    }
    gv::bench::StatementTrace::setRecording(true);
    const bool recorded = run();
    gv::bench::StatementTrace::setRecording(false);
    gv::bench::StatementTrace::uninstall();
    if (!recorded) {
        return false;
    }
    std::printf("statements recorded: %zu\n", gv::bench::StatementTrace::statements().size());
    return true;
}

// The recorded statements on the bare C API, reading every field of every row as text, each
// prepared anew at every run: mostly SQLite preparing them.
inline void replayRecorded(benchmark::State& state) {
    gv::bench::replayStatements(state, gv::bench::StatementTrace::statements(),
                                [](const std::string&) { return gv::db::sql::Dialect::TSql; });
}

// A load's floor: the same rows and fields read in their stored types, each statement prepared
// once before the runs, all of them in one read transaction.
inline void replayRecordedFloor(benchmark::State& state) {
    gv::bench::replayStatements(
        state, gv::bench::StatementTrace::statements(),
        [](const std::string&) { return gv::db::sql::Dialect::TSql; }, gv::bench::Preparation::OnceInOneRead);
}

// Each statement shape prepared once in a run, at its first use, and every statement's values
// bound to it, as bare code writing rows does; fields read as text.
inline void replayRecordedShapesPreparedOnce(benchmark::State& state) {
    gv::bench::replayStatements(
        state, gv::bench::StatementTrace::statements(),
        [](const std::string&) { return gv::db::sql::Dialect::TSql; }, gv::bench::Preparation::OncePerShape);
}

// A save's floor: the same statements, each shape prepared once at its first use and kept
// prepared for every later run, every statement's values bound to it, what they read read in
// its stored types (the benchmark's database in memory, so no commit waits for a disk).
inline void replayRecordedSaveFloor(benchmark::State& state) {
    gv::bench::replayStatements(
        state, gv::bench::StatementTrace::statements(),
        [](const std::string&) { return gv::db::sql::Dialect::TSql; }, gv::bench::Preparation::ShapesKept);
}

// Presses the editor's first command button until it offers the update, as staff do to correct
// the shown record; false when it never does within five seconds.
template <class Form>
bool startCorrection(Form& form) {
    QElapsedTimer waited;
    waited.start();
    while (form.xCmdBtn(0)->Caption() != QStringLiteral("更新") && waited.elapsed() < 5000) {
        form.xCmdBtn_Click(0);
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return form.xCmdBtn(0)->Caption() == QStringLiteral("更新");
}

}  // namespace gv::schema::testing
