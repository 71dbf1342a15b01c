// The installation the editors' benchmarks run in: the sample suite database made the
// workstation's, with the local price and reference files the vehicle library reads.
#pragma once

#include <QString>

#include <cstdio>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "schema/price_reference_files.h"
#include "schema/reference_files.h"
#include "schema/sample_database.h"

namespace gv::schema::testing {

// False, with the reason printed, when the sample database cannot be made.
inline bool makeSampleInstallation(const QString& databasePath) {
    QString error;
    if (!gv::schema::createSampleDatabase(databasePath, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", databasePath,
                                           gv::suite::DbAccess().SettingsFilePath());
    gv::schema::createSamplePriceFiles(gv::InstallRoot::dataBaseDir());
    gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir());
    return true;
}

}  // namespace gv::schema::testing
