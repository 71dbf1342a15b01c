// The installation the editors' benchmarks run in: the sample suite database made the
// workstation's, with the local price and reference files the vehicle library reads. With
// GARAVIO_BENCHMARK_DATABASE naming a suite database (garavio-generate --history makes one with a
// shop's history around the sample's rows), a copy of it stands in for the sample database.
#pragma once

#include <QString>

#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_literal.h"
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
    const QString history = qEnvironmentVariable("GARAVIO_BENCHMARK_DATABASE");
    if (!history.isEmpty()) {
        try {
            gv::db::Connection source;
            source.open(history, gv::db::Connection::Options{true});
            source.executeNative(QStringLiteral("VACUUM INTO ") + gv::db::sqlLiteral(databasePath));
        } catch (const gv::db::DbError& e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(history), e.what());
            return false;
        }
        std::printf("database: a copy of %s\n", qPrintable(history));
    } else if (!gv::schema::createSampleDatabase(databasePath, &error)) {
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
