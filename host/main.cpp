// garavio: the suite host stand-in. Creates the installation root on first run and opens
// the launcher from which every deliverable of the suite is reached.
#include "browser_launch.h"
#include "database_notice.h"
#include "database_wait.h"
#include "guide_launch.h"
#include "launcher_window.h"
#include "sample_pictures.h"

#include "foundation/ctrace.h"
#include "foundation/event_error_log.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/db/connection_text.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/settings/install_root.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/application.h"
#include "platform/ui/env.h"
#include "schema/layout_database.h"
#include "schema/reference_files.h"
#include "schema/sample_database.h"
#include "schema/server_database.h"
#include "schema/suite_database.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFont>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// Whether an X server answers at the display name (":0", "unix:1.0", "host:0"): a display
// that is named but not there would otherwise end the program inside Qt with an abort.
bool xServerAnswers(const QByteArray& display) {
    const int colon = display.lastIndexOf(':');
    if (colon < 0) {
        return false;
    }
    const QByteArray host = display.left(colon);
    bool ok = false;
    const int number = display.mid(colon + 1).split('.').value(0).toInt(&ok);
    if (!ok || number < 0) {
        return false;
    }
    if (host.isEmpty() || host == "unix") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) {
            return false;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = "/tmp/.X11-unix/X" + QByteArray::number(number);
        std::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
        const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        if (answered || !host.isEmpty()) {
            return answered;
        }
        // ":N" may also reach the server over the loopback network.
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray server = host.isEmpty() || host == "unix" ? QByteArray("localhost") : host;
    if (::getaddrinfo(server.constData(), QByteArray::number(6000 + number).constData(), &hints, &found) !=
        0) {
        return false;
    }
    bool answered = false;
    for (addrinfo* a = found; a != nullptr && !answered; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0) {
            answered = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    return answered;
}

// Whether a window system can be reached: a platform chosen by hand (offscreen, a Wayland
// session) is taken as given; otherwise the X display must answer.
bool hasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return true;
    }
    const QByteArray display = qgetenv("DISPLAY");
    return !display.isEmpty() && xServerAnswers(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs(
            "garavio: no display found.\n"
            "Run it on a desktop session, or under a virtual X server:\n"
            "  xvfb-run -a scripts/run\n"
            "or without any window system:\n"
            "  QT_QPA_PLATFORM=offscreen scripts/run\n",
            stderr);
        return 1;
    }
    // The suite's browser windows share the application's graphics; prepared before it exists.
    gv::browser::prepareSuiteBrowser();
    // Japanese texts of Qt's own; an error escaping any event is boxed and the program goes on.
    gv::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("garavio"));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));
    // An error that escapes a form's event handlers is boxed and written to Error.log; the
    // program goes on.
    garavio::installEventErrorLog();

    garavio::host::setBrowserWindowOpener(
        [](const QUrl& address) { gv::browser::openSuiteBrowserWindow(address); });

    // A root another account owns or can still open could have its files swapped under the
    // clerk: the suite does not start on it.
    if (QString refusal; !gv::InstallRoot::ensureCreated(&refusal)) {
        std::fprintf(stderr, "garavio: %s\n", qPrintable(refusal));
        gv::ui::messageBox(gv::ui::MsgBox{refusal, QStringLiteral("garavio"), gv::ui::MsgButtons::Ok,
                                          gv::ui::MsgIcon::Exclamation});
        return 1;
    }

    // A new installation starts as a workstation of the sample head office, on the sample
    // database, so every screen opens on real rows.
    if (!gv::schema::createSampleLocalSettings(gv::suite::DbAccess().SettingsFilePath())) {
        std::fprintf(stderr, "garavio: cannot write the local settings file\n");
    }
    if (!gv::schema::writeSampleDealerPage(gv::schema::sampleDealerPagePath())) {
        std::fprintf(stderr, "garavio: cannot write the sample dealer page\n");
    }
    if (!gv::schema::createSampleVantrilSettings(gv::InstallRoot::programsDir() +
                                                 QStringLiteral("/Vantril.ini"))) {
        std::fprintf(stderr, "garavio: cannot write the Vantril settings file\n");
    }
    // The suite database: the default one is made with the sample rows when there is none (a
    // database the settings name elsewhere is the person's: a missing one is reported, not
    // replaced by sample data); an existing one is brought up to this build's tables and
    // the edit locks this workstation's ended programs left are cleared.
    // On a database server (DataBaseServer), that database is brought up to this build's tables
    // (made in an empty one) instead; a server that cannot be reached is said once, here.
    const QString database = gv::suite::DbAccess().DataBasePath();
    const QString defaultDatabase = garavio::host::defaultSuiteDatabasePath();
    QString databaseProblem;
    QString serverDetail;
    QString weakerTls;  // a server on the network reached with a weaker sslmode written out
    bool prepared = true;
    // Shown while another program holds the database file; the start goes on once it is free.
    garavio::host::DatabaseWaitWindow waiting(QDir::toNativeSeparators(database));
    try {
        const QString server = gv::suite::DbAccess().DataBaseServer();
        if (!server.isEmpty()) {
            weakerTls = gv::db::weakerTlsText(server);
            prepared = gv::schema::prepareServerDatabase(server, gv::suite::SysHelper().WorkstationName(),
                                                         &databaseProblem, &serverDetail);
        } else if (const QString refused = gv::db::privacyRefusal(database); !refused.isEmpty()) {
            // Another account could read or swap what the clerk saves: nothing is made beside it.
            databaseProblem = refused;
            prepared = false;
        } else if (database == defaultDatabase || QFileInfo::exists(database)) {
            prepared = gv::schema::prepareSuiteDatabase(
                database, gv::suite::SysHelper().WorkstationName(), &databaseProblem, [&] {
                    if (!waiting.isVisible() && !waiting.stopped()) {
                        std::fprintf(stderr, "garavio: %s\n", qPrintable(waiting.text()));
                    }
                    return waiting.waitAMoment();
                });
            waiting.hide();
        }
    } catch (const gv::db::DbError& refused) {  // the setting holds a password
        databaseProblem = refused.description();
        prepared = false;
    }
    if (!prepared && waiting.stopped()) {  // the person chose not to wait: nothing more to say
        std::fprintf(stderr, "garavio: %s\n", qPrintable(databaseProblem));
        return 1;
    }
    if (!prepared) {
        if (!serverDetail.isEmpty()) {
            garavio::ctrace().MessageLogOut(0, serverDetail);
        }
        std::fprintf(stderr, "garavio: %s\n", qPrintable(databaseProblem));
        gv::ui::messageBox(gv::ui::MsgBox{databaseProblem, QStringLiteral("garavio"), gv::ui::MsgButtons::Ok,
                                          gv::ui::MsgIcon::Exclamation});
        return 1;
    }
    if (!weakerTls.isEmpty()) {
        std::fprintf(stderr, "garavio: %s\n", qPrintable(weakerTls));
        gv::ui::messageBox(gv::ui::MsgBox{weakerTls, QStringLiteral("garavio"), gv::ui::MsgButtons::Ok,
                                          gv::ui::MsgIcon::Information});
    }
    // And on the sample local reference files (owner codes, printers).
    QString referenceError;
    if (!gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir(), &referenceError)) {
        std::fprintf(stderr, "garavio: cannot create the sample reference files: %s\n",
                     qPrintable(referenceError));
    }
    // The print layouts: the default database is made, or given the sample layouts it lacks; one
    // the settings name elsewhere is the shop's, and a missing one is only reported.
    const QString layouts = gv::suite::DbAccess().LayoutDataBasePath();
    if (QFileInfo(layouts) ==
        QFileInfo(QDir(gv::InstallRoot::dataBaseDir()).filePath(QStringLiteral("layout.db")))) {
        if (QString layoutError; !gv::schema::prepareLayoutDatabase(layouts, &layoutError)) {
            std::fprintf(stderr, "garavio: %s\n", qPrintable(layoutError));
        }
    } else if (!QFileInfo::exists(layouts)) {
        std::fprintf(stderr, "garavio: the layout database %s does not exist\n", qPrintable(layouts));
    }

    garavio::host::writeSampleGuideSettings();
    garavio::host::writeSamplePictures();

    garavio::host::LauncherWindow launcher(garavio::host::launcherEntries());
    if (const QString notice = launcher.databaseNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "garavio: %s\n", qPrintable(notice));
    }
    // Closing the launcher ends the suite: the windows it opened have closed before it (their
    // questions answered), so nothing is left to ask.
    gv::ui::Application::endWithWindow(launcher);
    launcher.show();
    return QApplication::exec();
}
