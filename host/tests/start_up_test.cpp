// Starting the launcher: where no window system answers, and in a new installation root.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/db/testing/test_server.h"
#include "schema/testing/workstation.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace garavio::host {
namespace {

// A display that is named but not there ends the launcher with a hint and status 1, not with
// an abort inside the window system's library.
TEST(StartUp, ADisplayThatIsNotThereGivesTheHintAndStatusOne) {
    for (const QString& display : {QStringLiteral(":4711"), QStringLiteral("unix:4711.0"), QString()}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        launcher.start(QStringLiteral(GARAVIO_LAUNCHER), {});
        ASSERT_TRUE(launcher.waitForFinished(30000)) << display.toStdString();
        EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit) << display.toStdString();
        EXPECT_EQ(launcher.exitCode(), 1) << display.toStdString();
        EXPECT_TRUE(launcher.readAllStandardError().contains("no display found")) << display.toStdString();
    }
}

// The administration guide's section on the installation root: what a first run creates.
QString guideFirstRunList() {
    QFile guide(QStringLiteral(GARAVIO_ADMINISTRATION_DOC));
    EXPECT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("creates these, and only these:"));
    const qsizetype to = text.indexOf(QStringLiteral("The acquisition-tax routine"), from);
    EXPECT_GE(from, 0);
    EXPECT_GT(to, from);
    return text.mid(from, to - from);
}

// The files the administration guide says a first run creates.
QSet<QString> filesTheGuideNames() {
    static const QRegularExpression file(
        QStringLiteral("`((?:Programs|DataBase|VSIMAGE|DEALERWEB)/(?:[^/`\\s<>]+/)*[^/`\\s<>]+\\.[\\w-]+)`"));
    QSet<QString> names;
    for (auto match = file.globalMatch(guideFirstRunList()); match.hasNext();) {
        names.insert(match.next().captured(1));
    }
    return names;
}

// The folders at the top of the installation root the administration guide's list names (`Temp/`,
// or the first folder of a file's path).
QSet<QString> foldersTheGuideNames() {
    static const QRegularExpression folder(QStringLiteral("`([A-Za-z]+)/"));
    QSet<QString> names;
    for (auto match = folder.globalMatch(guideFirstRunList()); match.hasNext();) {
        names.insert(match.next().captured(1));
    }
    return names;
}

// The files under an installation root, by their path inside it.
QSet<QString> filesUnder(const QString& root) {
    QSet<QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.insert(QDir(root).relativeFilePath(it.next()));
    }
    return files;
}

// Whether a running process waits (for an event, a file, a lock) rather than runs or waits for
// the processor: a process that a loaded machine holds back is not taken for one that is done.
bool processWaits(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    // "pid (name) state ...": the name may hold spaces and parentheses, the state follows the last.
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && line.size() > end + 2 && line.at(end + 2) == 'S';
}

// Starts the launcher on the installation root and stops it once its files stop changing while it
// waits in its event loop; answers them by their path inside the root.
QSet<QString> filesOfAStart(const QString& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GARAVIO_HOME"), root);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral(GARAVIO_LAUNCHER), {});
    EXPECT_TRUE(launcher.waitForStarted());
    // The launcher stays open; its files are all there once they stop changing while it waits.
    QSet<QString> files;
    QElapsedTimer waited;
    waited.start();
    int unchanged = 0;
    while (waited.elapsed() < 60000 && unchanged < 10) {
        QThread::msleep(200);
        const QSet<QString> now = filesUnder(root);
        unchanged = now == files && now.contains(QStringLiteral("DataBase/suite.db")) &&
                            processWaits(launcher.processId())
                        ? unchanged + 1
                        : 0;
        files = now;
    }
    launcher.kill();
    launcher.waitForFinished();
    return files;
}

// A first run in an empty installation root makes the files the administration guide lists, and
// only those.
TEST(StartUp, AFirstRunMakesTheFilesTheGuideLists) {
    QTemporaryDir home;
    const QSet<QString> files = filesOfAStart(home.path());
    const QStringList topFolders = QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(
        QStringList(
            QSet<QString>(topFolders.begin(), topFolders.end()).subtract(foldersTheGuideNames()).values())
            .join(u' ')
            .toStdString(),
        "")
        << "folders made, not in the administration guide";
    const QSet<QString> listed = filesTheGuideNames();
    // The running program's session file, named by its own token (the administration guide says
    // so), is no file of the installation.
    QSet<QString> made = files;
    made.removeIf([](const QString& name) { return name.startsWith(u"DataBase/LockSessions/"); });
    EXPECT_EQ(QStringList(QSet<QString>(made).subtract(listed).values()).join(u' ').toStdString(), "")
        << "made, not in the administration guide";
    EXPECT_EQ(QStringList(QSet<QString>(listed).subtract(made).values()).join(u' ').toStdString(), "")
        << "in the administration guide, not made";
}

// The root holds customers' data: under the usual umask 022 a start leaves the root, its
// folders and every file in it (the databases with their journals, the settings, the reference
// files) to the account alone, those a person or an earlier build made open to others included.
TEST(StartUp, TheInstallationRootIsPrivateToTheAccount) {
    QTemporaryDir scratch;
    const QString root = scratch.path() + QStringLiteral("/garavio");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Output")));
    QFile earlier(root + QStringLiteral("/Output/earlier.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    const QFileDevice::Permissions open =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(earlier.fileName(), open));
    ASSERT_TRUE(QFile::setPermissions(
        root, open | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    const mode_t was = ::umask(022);
    filesOfAStart(root);
    ::umask(was);

    QStringList wrong;
    const auto check = [&](const QString& path) {
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        const mode_t expected = S_ISDIR(status.st_mode) ? 0700 : 0600;
        if (!S_ISLNK(status.st_mode) && (status.st_mode & 0777) != expected) {
            wrong << QDir(root).relativeFilePath(path) +
                         QStringLiteral(" %1").arg(status.st_mode & 0777, 0, 8);
        }
    };
    check(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        check(it.next());
        ++files;
    }
    EXPECT_GT(files, 10);
    EXPECT_EQ(wrong.join(u' ').toStdString(), "") << "open to others";
}

// Links someone put at the names a first run writes (dangling, so the file would be made
// wherever they point): the start writes through none of them.
TEST(StartUp, AFirstRunWritesThroughNoLinkAtTheNamesItMakes) {
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    const QStringList names = {QStringLiteral("Programs/LocalSetting.ini"),
                               QStringLiteral("Programs/Vantril.ini"),
                               QStringLiteral("Programs/Fenmor.ini"),
                               QStringLiteral("DEALERWEB/sample_SNCA8013Action.do.html"),
                               QStringLiteral("DataBase/layout.db"),
                               QStringLiteral("DataBase/OwnerCD.fdb"),
                               QStringLiteral("DataBase/Printer.fdb"),
                               QStringLiteral("DataBase/RuiKata.fdb"),
                               QStringLiteral("VSIMAGE/1804/B456_21.jpg"),
                               QStringLiteral("Programs/IMAGES/sample_car.jpg")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString at = QDir(home.path()).filePath(names[i]);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).absolutePath()));
        ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath(QString::number(i)), at));
    }
    filesOfAStart(home.path());
    EXPECT_EQ(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString(),
        "")
        << "written through a link";
}

// Starts the launcher on the installation root and answers what it says on its error output until
// it says `until` (its refusal's box then waits for an OK) or ends.
QString refusalOfAStart(const QString& root, const QString& until) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GARAVIO_HOME"), root);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral(GARAVIO_LAUNCHER), {});
    QString said;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && !said.contains(until) && launcher.state() != QProcess::NotRunning) {
        launcher.waitForReadyRead(200);
        said += QString::fromLocal8Bit(launcher.readAllStandardError());
    }
    launcher.kill();
    launcher.waitForFinished();
    return said + QString::fromLocal8Bit(launcher.readAllStandardError());
}

// A root on a folder another account made (open to all, as a shared folder is) is not used: the
// launcher ends at once, saying which folder and why, and writes nothing into it.
TEST(StartUp, ARootAnotherAccountMadeIsRefusedWithItsReason) {
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() != 0 || other == nullptr) {
        GTEST_SKIP() << "only the administrator can make a folder of another account";
    }
    QTemporaryDir scratch;
    const QString root = scratch.path() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkpath(root));
    const QByteArray name = QFile::encodeName(root);
    ASSERT_EQ(::chown(name.constData(), other->pw_uid, other->pw_gid), 0);
    ASSERT_EQ(::chmod(name.constData(), 01777), 0);

    const QString said = refusalOfAStart(root, QStringLiteral("GARAVIO_HOME"));
    EXPECT_TRUE(said.contains(root)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"nobody")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/Programs/LocalSetting.ini")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/DataBase/suite.db")));
}

// A database the settings name in a folder shared with others, as an administrator sets one up
// for several people (another account's folder, open to all), or with its lock sessions at a
// link: the launcher ends saying which database and entry and why, and makes nothing beside it
// (no log or shared memory SQLite would make with the database's rights, no lock session).
TEST(StartUp, ADatabaseOthersCouldReadOrSwapIsRefusedAndNothingIsMadeBesideIt) {
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() != 0 || other == nullptr) {
        GTEST_SKIP() << "only the administrator can make a folder of another account";
    }
    for (const bool sessionsAtALink : {false, true}) {
        SCOPED_TRACE(sessionsAtALink ? "lock sessions at a link" : "a shared folder");
        QTemporaryDir scratch;
        const QString shared = scratch.path() + QStringLiteral("/shared");
        ASSERT_TRUE(QDir().mkpath(shared));
        const QString database = shared + QStringLiteral("/suite.db");
        sqlite3* made = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &made), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(made, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(made);
        const QString precious = scratch.path() + QStringLiteral("/precious");
        ASSERT_TRUE(QDir().mkpath(precious));
        QFile(precious + QStringLiteral("/kept.lock")).open(QIODevice::WriteOnly);
        if (sessionsAtALink) {
            ASSERT_TRUE(QFile::link(precious, shared + QStringLiteral("/LockSessions")));
        } else {
            const QByteArray name = QFile::encodeName(shared);
            ASSERT_EQ(::chown(name.constData(), other->pw_uid, other->pw_gid), 0);
            ASSERT_EQ(::chmod(name.constData(), 01777), 0);
        }
        const QString root = scratch.path() + QStringLiteral("/garavio");
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Programs")));
        QFile settings(root + QStringLiteral("/Programs/LocalSetting.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[LocalSetting]\r\nDataBasePath=" + QFile::encodeName(database) + "\r\n");
        settings.close();
        const QStringList before = QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const QString said = refusalOfAStart(root, QStringLiteral("DataBaseServer"));
        EXPECT_TRUE(said.contains(QStringLiteral("データベース %1 を使えません。").arg(database)))
            << said.toStdString();
        EXPECT_TRUE(
            said.contains(sessionsAtALink ? QStringLiteral("LockSessions") : QStringLiteral("nobody")))
            << said.toStdString();
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        EXPECT_TRUE(QFile::exists(precious + QStringLiteral("/kept.lock")));
    }
}

// Another program (a backup, sqlite3, a tool) holds suite.db, in a write transaction or in its
// exclusive locking mode: the launcher says within two seconds, in Japanese, that another program
// is using the database and waits, making nothing (the layouts come after the database); once the
// file is free it starts at once.
TEST(StartUp, BesideAnotherProgramsLockTheLauncherSaysSoWaitsAndStartsOnceItIsFree) {
    const struct {
        const char* name;
        const char* hold;
        const char* release;  // or the other program ends
    } cases[] = {
        {"a write transaction", "BEGIN IMMEDIATE", "ROLLBACK"},
        {"the exclusive locking mode", "PRAGMA locking_mode=EXCLUSIVE; SELECT COUNT(*) FROM sqlite_master",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString database = home.path() + QStringLiteral("/DataBase/suite.db");
        const QString layouts = home.path() + QStringLiteral("/DataBase/layout.db");
        {
            gv::schema::testing::Workstation workstation;
            workstation.db().close();
            ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/DataBase")));
            ASSERT_TRUE(QFile::copy(workstation.databasePath(), database));
        }
        ASSERT_TRUE(QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(database.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.hold, nullptr, nullptr, nullptr), SQLITE_OK);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GARAVIO_HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        launcher.start(QStringLiteral(GARAVIO_LAUNCHER), {});
        const QString inUse = QStringLiteral("別のプログラムが使用中です");
        QString said;
        while (clock.elapsed() < 30000 && !said.contains(inUse) && launcher.state() != QProcess::NotRunning) {
            launcher.waitForReadyRead(50);
            said += QString::fromLocal8Bit(launcher.readAllStandardError());
        }
        EXPECT_TRUE(said.contains(inUse)) << said.toStdString();
        // Two seconds, and what a loaded machine adds to a program's start: far below the 35 s
        // silence of busy waits.
        EXPECT_LT(clock.elapsed(), 2000 + gv::db::testing::kLoadedMachineSlackMs) << "said late";
        EXPECT_FALSE(said.contains(QStringLiteral("locked"))) << said.toStdString();

        while (clock.elapsed() < 5000 && launcher.state() != QProcess::NotRunning) {
            QThread::msleep(100);
        }
        EXPECT_EQ(launcher.state(), QProcess::Running) << "it waits";
        EXPECT_FALSE(QFile::exists(layouts)) << "went on while the database was held";
        if (c.release != nullptr) {
            ASSERT_EQ(sqlite3_exec(other, c.release, nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            sqlite3_close(other);
            other = nullptr;
        }
        clock.restart();
        while (clock.elapsed() < 60000 && !QFile::exists(layouts) &&
               launcher.state() != QProcess::NotRunning) {
            QThread::msleep(50);
        }
        EXPECT_TRUE(QFile::exists(layouts)) << "did not start once the database was free";
        EXPECT_LT(clock.elapsed(), 3000 + gv::db::testing::kLoadedMachineSlackMs);
        launcher.kill();
        launcher.waitForFinished();
        sqlite3_close(other);  // harmless when already closed
    }
}

}  // namespace
}  // namespace garavio::host
