// garavio: the suite host stand-in. Creates the installation root on first run and opens
// the launcher from which every deliverable of the suite is reached.
#include "launcher_window.h"

#include "platform/settings/install_root.h"
#include "platform/suite/db_access.h"
#include "schema/reference_files.h"
#include "schema/sample_database.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>

#include <cstdio>

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("garavio"));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));

    if (!gv::InstallRoot::ensureCreated()) {
        std::fprintf(stderr, "garavio: cannot create the installation root %s\n",
                     qPrintable(gv::InstallRoot::home()));
        return 1;
    }

    // A new installation starts as a workstation of the sample head office, on the sample
    // database, so every screen opens on real rows.
    if (!gv::schema::createSampleLocalSettings(gv::suite::DbAccess().SettingsFilePath())) {
        std::fprintf(stderr, "garavio: cannot write the local settings file\n");
    }
    const QString database = gv::suite::DbAccess().DataBasePath();
    if (!QFileInfo::exists(database)) {
        QString error;
        if (!gv::schema::createSampleDatabase(database, &error)) {
            std::fprintf(stderr, "garavio: cannot create the sample database: %s\n", qPrintable(error));
        }
    }
    // And on the sample local reference files (owner codes, printers).
    QString referenceError;
    if (!gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir(), &referenceError)) {
        std::fprintf(stderr, "garavio: cannot create the sample reference files: %s\n",
                     qPrintable(referenceError));
    }

    garavio::host::LauncherWindow window(garavio::host::launcherEntries());
    window.show();
    return QApplication::exec();
}
