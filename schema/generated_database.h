#pragma once

#include <QString>
#include <QStringList>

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

// A shop's history: vouchers with their lines, class sums, costs, mechanics, supplement, ledger
// rows and parts journal over ten years; vehicles with their due dates and the dates they
// superseded; estimates with their child rows, vehicles and stock vehicles; customers with their
// credit rows. The records copy the sample's (sale 102, order 2) under numbers of their own.
struct HistorySize {
    int vouchers = 100000;
    int vehicles = 30000;
    int estimates = 20000;
    int customers = 20000;
};
// Generated vouchers are numbered from this one's successor.
constexpr qint64 kHistoryFirstVoucher = 2000000;

// The suite tables that grow with a shop's history: its records and their rows, which every look-up
// must reach by an index.
QStringList historyTables();

// Adds a shop's history to a database holding the suite tables and the sample rows.
void generateHistoryRows(db::Connection& connection, const HistorySize& size,
                         std::uint32_t seed = kGeneratedSeed);

// Creates the sample database at `path` (which must not exist) with the generated rows. False,
// with the reason in `error`, when it fails; nothing is left at the path then.
bool createGeneratedDatabase(const QString& path, int vehicles = kGeneratedVehicles,
                             std::uint32_t seed = kGeneratedSeed, QString* error = nullptr);
// The same with a shop's history.
bool createHistoryDatabase(const QString& path, const HistorySize& size = {},
                           std::uint32_t seed = kGeneratedSeed, QString* error = nullptr);

}  // namespace gv::schema
