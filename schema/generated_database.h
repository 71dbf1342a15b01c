#pragma once

#include <QString>

#include <cstdint>

#include "platform/db/connection.h"

// A suite database of many customers and vehicles for large fixtures and benchmarks: the sample
// database with, in addition, one customer per vehicle, the vehicles' current inspection and
// periodic-check due dates spread over three years around the day it is made, their check
// intervals (3, 6 or 12 months), cost attributes and mail flags, and previous-work vouchers. The
// same count and seed give the same rows (the dates move with the day of making).
namespace gv::schema {

constexpr int kGeneratedVehicles = 100000;
constexpr std::uint32_t kGeneratedSeed = 20241;
// Numbers of the generated rows start after these, clear of the sample's own.
constexpr int kGeneratedFirstNumber = 100000;

// Adds the generated rows to a database holding the suite tables and the sample rows.
void generateSuiteRows(db::Connection& connection, int vehicles, std::uint32_t seed);

// Creates the sample database at `path` (which must not exist) with the generated rows. False,
// with the reason in `error`, when it fails; nothing is left at the path then.
bool createGeneratedDatabase(const QString& path, int vehicles = kGeneratedVehicles,
                             std::uint32_t seed = kGeneratedSeed, QString* error = nullptr);

}  // namespace gv::schema
