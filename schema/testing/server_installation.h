// A benchmark's installation moved to a database server: the workstation's suite database file
// copied into the server's database as garavio-copy-to-server copies it (its tables left
// analysed), and the workstation's settings then naming that database, so that every connection
// the suite opens from then on is the server's.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "schema/server_database.h"

namespace gv::schema::testing {

// The workstation's suite database file copied into the server's database. False, with the
// reason printed, when the copy fails. Prints how long the copy took.
inline bool copyInstallationFileToServer(const QString& connectionText) {
    QElapsedTimer copying;
    copying.start();
    QString error;
    if (!copySuiteDatabaseToServer(gv::suite::DbAccess().DataBasePath(), connectionText, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    std::printf("copied to the server in %.1f s\n", double(copying.elapsed()) / 1000.0);
    return true;
}

// The workstation's settings naming the server's database, for every connection the suite opens.
inline void nameServerInSettings(const QString& connectionText) {
    const QString settings = gv::suite::DbAccess().SettingsFilePath();
    gv::profile::WritePrivateProfileString(u"LocalSetting", QString(gv::suite::DbAccess::kDataBaseServer),
                                           connectionText, settings);
    gv::profile::WritePrivateProfileString(u"LocalSetting", QString(gv::suite::DbAccess::kAltDataBaseServer),
                                           connectionText, settings);
}

// Both: the copy, then the settings. False, with the reason printed, when the copy fails.
inline bool copyInstallationToServer(const QString& connectionText) {
    if (!copyInstallationFileToServer(connectionText)) {
        return false;
    }
    nameServerInSettings(connectionText);
    return true;
}

}  // namespace gv::schema::testing
