#pragma once

#include "platform/db/connection.h"

#include <QString>

// The sample data set: one company with two branches and their stores, eras, lists, makers
// and models, body shapes, districts and offices, a few customers and vehicles with due
// dates, and the statutory tables (premiums, weight tax, fees, special measures), so that
// every screen opens on real rows. The rows are in the .sql files of schema/sample/.
namespace gv::schema {

// Inserts the sample rows into a database that has the suite tables.
void loadSampleData(db::Connection& connection);

// Creates the sample suite database at `path`: every table and the sample rows. It is
// built under a temporary name beside `path` and moved into place when complete, so a
// failure leaves no half-made database. False, with the reason in `error`, when it fails
// or when a file is already there.
bool createSampleDatabase(const QString& path, QString* error = nullptr);

// Writes the sample workstation's local settings file at `path` when there is none: a
// workstation of the sample head office (section LocalSetting, BranchCode 1, TenpoCode 1),
// so the screens that start from the workstation's branch and store open on real rows, with
// an appraisal address (JAAINetURL) and the sample dealer page as DealerWebURL. An
// existing file is left alone. False when the file cannot be written.
bool createSampleLocalSettings(const QString& path);

// The sample dealer estimate page: a page of the maker's dealer system as the estimate wizard
// imports it, written under the installation root on first run, which the sample settings'
// DealerWebURL opens in the suite's browser.
QString sampleDealerPagePath();

// Writes the sample dealer estimate page at `path` (UTF-8) when it is missing; an existing
// file is left alone. False when it cannot be written.
bool writeSampleDealerPage(const QString& path);

// Writes the Vantril edition's settings file when there is none: the voucher supplement of the
// sample's Vantril branch keeps its customer classes as kind 1 and its vehicle classes as kind 2
// (section EnvironmentSection, UserKubun 1, VehiKubun 2). An existing file is left alone. False
// when the file cannot be written.
bool createSampleVantrilSettings(const QString& path);

}  // namespace gv::schema
