#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/settings/install_root.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/env.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

// --- file dialogs --------------------------------------------------------------------------

TEST(FileDialogFilter, BecomesQtNameFiltersThatMatchEitherCase) {
    struct Case {
        QString filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"JPEG画像ファイル(*.JPG)|*.jpg", {"JPEG画像ファイル(*.JPG) (*.jpg *.JPG)"}},
        {"画像|*.jpg;*.jpeg|すべて|*.*", {"画像 (*.jpg *.JPG *.jpeg *.JPEG)", "すべて (*.*)"}},
        {"CSV|*.csv|no pattern", {"CSV (*.csv *.CSV)"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameFilters(c.filter), c.expected) << c.filter.toStdString();
    }
}

TEST(FileDialogScript, TheQueuedChoicesAnswerInOrderAndTheDialogsAreKept) {
    test::TestEnv env;
    env.chooseFile(QStringLiteral("/photos/a.jpg"));
    env.chooseFile(std::nullopt);
    const FileDialog photo{.title = "画像の選択",
                           .initDir = "/photos",
                           .filter = "JPEG画像ファイル(*.JPG)|*.jpg",
                           .flags = 0x1804};
    EXPECT_EQ(env.showFileDialog(photo), QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(env.showFileDialog({.kind = FileDialog::Save, .fileName = "list.csv"}), std::nullopt);
    ASSERT_EQ(env.fileDialogs().size(), 2);
    EXPECT_EQ(env.fileDialogs()[0].title, "画像の選択");
    EXPECT_EQ(env.fileDialogs()[1].kind, FileDialog::Save);
    EXPECT_NONFATAL_FAILURE(env.showFileDialog(photo), "without a queued choice");
}

TEST(FileDialogScript, AChoiceNeverAskedForFailsWhenTheEnvironmentEnds) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::TestEnv env;
            env.chooseFile(std::nullopt);
        },
        "never asked for");
}

// The photo chooser as the estimate's forms drive it: the control hands its settings to the
// dialog, keeps the chosen path, and on a cancel keeps the path and raises 32755.
TEST(CommonDialogControl, ShowOpenKeepsTheChosenPathAndACancelRaisesWhenAskedTo) {
    test::TestEnv env;
    Form form("FQV2VSEO_SP");
    auto* dialog = form.add<CommonDialog>("CmnDialog");
    dialog->setProp(u"Flags", 0x1804);
    dialog->setProp(u"InitDir", "/home/garage/IMAGES");
    dialog->setProp(u"Filter", "JPEG画像ファイル(*.JPG)|*.jpg");
    dialog->setProp(u"DialogTitle", "車両販売見積画像ファイルの選択 - 見積");
    dialog->setProp(u"CancelError", true);
    env.chooseFile(QStringLiteral("/home/garage/IMAGES/car1.jpg"));
    env.chooseFile(std::nullopt);

    dialog->ShowOpen();
    EXPECT_EQ(dialog->prop(u"FileName").toString(), "/home/garage/IMAGES/car1.jpg");
    try {
        dialog->ShowOpen();
        ADD_FAILURE() << "a cancel with CancelError raised nothing";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 32755);
    }
    EXPECT_EQ(dialog->FileName(), "/home/garage/IMAGES/car1.jpg");
    ASSERT_EQ(env.fileDialogs().size(), 2);
    const FileDialog& shown = env.fileDialogs()[0];
    EXPECT_EQ(shown.kind, FileDialog::Open);
    EXPECT_EQ(shown.title, "車両販売見積画像ファイルの選択 - 見積");
    EXPECT_EQ(shown.initDir, "/home/garage/IMAGES");
    EXPECT_EQ(shown.filter, "JPEG画像ファイル(*.JPG)|*.jpg");
    EXPECT_EQ(shown.flags, 0x1804);
    EXPECT_EQ(env.fileDialogs()[1].fileName, "/home/garage/IMAGES/car1.jpg");  // proposed again

    dialog->setCancelError(false);
    env.chooseFile(std::nullopt);
    dialog->ShowSave();
    EXPECT_EQ(dialog->FileName(), "/home/garage/IMAGES/car1.jpg");
    EXPECT_EQ(env.fileDialogs()[2].kind, FileDialog::Save);
}

// The on-screen dialog, answered through its widgets as a person would.
TEST(FileDialogOnScreen, OpensInItsFolderWithItsFiltersAndAnswersThePathOrNothing) {
    QTemporaryDir dir;
    QFile photo(dir.filePath("CAR.JPG"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    Env screen;
    QStringList shownFilters;
    QString shownDir;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFilters = dialog->nameFilters();
        shownDir = dialog->directory().absolutePath();
        dialog->selectFile(dir.filePath("CAR.JPG"));
        static_cast<QDialog*>(dialog)->accept();  // as the person's Open button does
    });
    const auto chosen = screen.showFileDialog(
        {.title = "画像", .initDir = dir.path(), .filter = "JPEG画像ファイル(*.JPG)|*.jpg", .flags = 0x1804});
    EXPECT_EQ(chosen, dir.filePath("CAR.JPG"));
    EXPECT_EQ(shownFilters, QStringList{"JPEG画像ファイル(*.JPG) (*.jpg *.JPG)"});
    EXPECT_EQ(shownDir, QDir(dir.path()).absolutePath());

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    EXPECT_EQ(screen.showFileDialog({.kind = FileDialog::Save, .initDir = dir.path()}), std::nullopt);
}

// --- clipboard -----------------------------------------------------------------------------

TEST(Clipboard, TheTestEnvironmentKeepsItsOwnAndLeavesTheRealOneAlone) {
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    {
        test::TestEnv env;
        Env::get().setClipboardText(QStringLiteral("氏名\t車名\r\n山田\tカローラ\r\n"));
        EXPECT_EQ(env.clipboardText(), QStringLiteral("氏名\t車名\r\n山田\tカローラ\r\n"));
        Env::get().clearClipboard();
        EXPECT_EQ(env.clipboardText(), QString());
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
}

TEST(Clipboard, OnScreenTheTextGoesToTheSystemClipboard) {
    Env screen;
    screen.setClipboardText(QStringLiteral("a\tb\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\r\n"));
    EXPECT_EQ(screen.clipboardText(), QStringLiteral("a\tb\r\n"));
    screen.clearClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

// --- other programs ------------------------------------------------------------------------

TEST(StartProgram, TheTestEnvironmentRecordsTheProgramAndItsArguments) {
    test::TestEnv env;
    EXPECT_TRUE(Env::get().startProgram("/opt/garavio/QV2EJB01", {"12\t34\t1\t2"}));
    EXPECT_EQ(env.startedPrograms(), (QList<QStringList>{{"/opt/garavio/QV2EJB01", "12\t34\t1\t2"}}));
}

// Each argument reaches the program as it is: no shell splits it or runs what it says.
TEST(StartProgram, ArgumentsReachTheProgramUntouchedByAnyShell) {
    QTemporaryDir dir;
    const QString odd = dir.filePath("a b;touch injected$(echo x)\t'\"");
    Env screen;
    ASSERT_TRUE(screen.startProgram(QStringLiteral("touch"), {odd}, dir.path()));
    const QDeadlineTimer started(60000);
    while (!QFile::exists(odd) && !started.hasExpired()) {
        QThread::msleep(10);
    }
    EXPECT_TRUE(QFile::exists(odd));
    EXPECT_FALSE(QFile::exists(dir.filePath("injected")));
    EXPECT_FALSE(QFile::exists(dir.filePath("injectedx")));
    EXPECT_FALSE(screen.startProgram(dir.filePath("no-such-program"), {}));
}

TEST(OtherInstance, TheTestEnvironmentAnswersWhatTheTestSays) {
    test::TestEnv env;
    Env& e = Env::get();
    EXPECT_FALSE(e.otherInstanceRunning("QV2TTaxExc"));
    env.setOtherInstance("QV2TTaxExc", {"税特例更新"});
    EXPECT_TRUE(e.otherInstanceRunning("QV2TTaxExc"));
    EXPECT_TRUE(e.activateOtherInstance("QV2TTaxExc", "税特例更新"));
    EXPECT_FALSE(e.activateOtherInstance("QV2TTaxExc", "別の窓"));
    EXPECT_EQ(env.windowCalls(), (QStringList{"ActivateOtherInstance(QV2TTaxExc, 税特例更新)",
                                              "ActivateOtherInstance(QV2TTaxExc, 別の窓)"}));
}

// Runs only as a child started by the tests below.
TEST(OtherInstanceChild, Act) {
    const QString program = qEnvironmentVariable("GV_TEST_INSTANCE");
    if (program.isEmpty()) {
        GTEST_SKIP() << "runs only as a child process";
    }
    Env screen;
    if (qEnvironmentVariable("GV_TEST_INSTANCE_ROLE") == "first") {
        // Holds the name, then ends at once as a crash would, leaving its files behind.
        std::_Exit(screen.otherInstanceRunning(program) ? 1 : 0);
    }
    EXPECT_TRUE(screen.otherInstanceRunning(program));
    EXPECT_TRUE(screen.activateOtherInstance(program, qEnvironmentVariable("GV_TEST_TITLE")));
    EXPECT_FALSE(screen.activateOtherInstance(program, QStringLiteral("no such window")));
}

// A runtime folder of the account's alone for the copies to meet in, handed to the children:
// each test case of a child has an installation root of its own, where the copies would not
// find each other.
class RuntimeFolder {
  public:
    RuntimeFolder() : was_(qgetenv("XDG_RUNTIME_DIR")) {
        ::chmod(QFile::encodeName(folder_.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_.path()));
    }
    ~RuntimeFolder() {
        if (was_.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", was_);
        }
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

  private:
    QTemporaryDir folder_;
    QByteArray was_;
};

// Runs this test executable as a child in a role, serving events until it ends.
int runChild(const QString& program, const QString& role, const QString& title = {}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("GV_TEST_INSTANCE", program);
    environment.insert("GV_TEST_INSTANCE_ROLE", role);
    environment.insert("GV_TEST_TITLE", title);
    child.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OtherInstanceChild.*")});
    loop.exec();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAll().toStdString();
    return child.exitCode();
}

TEST(OtherInstance, ASecondCopyFindsTheFirstAndBringsItsWindowForward) {
    const QString program = QStringLiteral("gvtest-%1").arg(QCoreApplication::applicationPid());
    const RuntimeFolder runtime;
    Env screen;
    ASSERT_FALSE(screen.otherInstanceRunning(program));  // this process is the first copy
    Form main("Main");
    main.setCaption(QStringLiteral("税特例更新"));
    main.show();
    main.setWindowState(WindowState::Minimized);
    Form later("Later");
    later.show();
    ASSERT_EQ(Form::active(), &later);

    EXPECT_EQ(runChild(program, "second", main.Caption()), 0);
    EXPECT_EQ(Form::active(), &main);
    EXPECT_EQ(main.windowState(), WindowState::Normal);
    EXPECT_FALSE(screen.otherInstanceRunning(program));
    EXPECT_FALSE(screen.activateOtherInstance(program, main.Caption()));  // no other copy than this one
    later.unload();
    main.unload();
}

TEST(OtherInstance, AFirstCopyThatCrashedLeavesTheNameFree) {
    // A name of its own each time the test runs: this process holds the name once it asked,
    // so a repeated run in the same process would find itself as the running copy.
    static int run = 0;
    const QString program =
        QStringLiteral("gvtest-ended-%1-%2").arg(QCoreApplication::applicationPid()).arg(++run);
    const RuntimeFolder runtime;
    EXPECT_EQ(runChild(program, "first"), 0);
    Env screen;
    EXPECT_FALSE(screen.otherInstanceRunning(program));
}

// What another account can put in /tmp at the name the copies once met under (a lock file of its
// own, or a link): the program's copies meet where only the account writes, so it keeps no copy
// from running and is left as it is.
TEST(OtherInstance, ANameAnotherAccountTookInTheSharedTempFolderStopsNoCopy) {
    static int run = 0;
    const QString program =
        QStringLiteral("gvtest-planted-%1-%2").arg(QCoreApplication::applicationPid()).arg(++run);
    const QString planted =
        QDir(QDir::tempPath()).filePath(QStringLiteral("garavio-%1-%2.lock").arg(program).arg(::getuid()));
    const QByteArray name = QFile::encodeName(planted);
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() == 0 && other != nullptr) {
        QFile file(planted);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\nQV2TTaxExc\nelsewhere\n");
        file.close();
        ASSERT_EQ(::chown(name.constData(), other->pw_uid, other->pw_gid), 0);
    } else {
        ASSERT_TRUE(
            QFile::link(QDir(QDir::tempPath()).filePath(QStringLiteral("nowhere-%1").arg(program)), planted));
    }
    Env screen;
    EXPECT_FALSE(screen.otherInstanceRunning(program));
    struct stat status {};
    EXPECT_EQ(::lstat(name.constData(), &status), 0);  // not ours to remove
    ::unlink(name.constData());
}

// The lock and its socket are in the account's runtime folder when that folder is the
// account's alone, else in the installation root's work folder.
TEST(OtherInstance, TheCopiesMeetWhereOnlyTheAccountWrites) {
    static int run = 0;
    QTemporaryDir runtime;
    const QByteArray was = qgetenv("XDG_RUNTIME_DIR");
    struct Case {
        const char* name;
        mode_t rights;  // of the runtime folder; 0: none is set
        bool there;     // the lock is made in it
    };
    for (const Case& c :
         {Case{"private runtime folder", 0700, true}, Case{"runtime folder open to all", 01777, false},
          Case{"no runtime folder", 0, false}}) {
        const QString program =
            QStringLiteral("gvtest-place-%1-%2").arg(QCoreApplication::applicationPid()).arg(++run);
        if (c.rights != 0) {
            ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), c.rights), 0);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        Env screen;
        EXPECT_FALSE(screen.otherInstanceRunning(program)) << c.name;
        const QString lock = QStringLiteral("garavio-%1.lock").arg(program);
        EXPECT_EQ(QFile::exists(QDir(runtime.path()).filePath(lock)), c.there) << c.name;
        EXPECT_EQ(QFile::exists(QDir(InstallRoot::tempDir()).filePath(lock)), !c.there) << c.name;
        EXPECT_FALSE(
            QFile::exists(QDir(QDir::tempPath())
                              .filePath(QStringLiteral("garavio-%1-%2.lock").arg(program).arg(::getuid()))))
            << c.name;
    }
    if (was.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", was);
    }
}

}  // namespace
}  // namespace gv::ui
