#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "schema/testing/editor_harness.h"
#include "vehicle_info/cqv2xd112.h"

namespace garavio::vehicle_info {
class FQV2XD112;
}  // namespace garavio::vehicle_info

namespace garavio::vehicle_info::testing {

// The vehicle editor on the sample workstation (branch 1 in the local settings, branch 5 handed
// in, operator 1); on the server target the database is one of the test's own on the test server.
class VehicleFixture : public gv::schema::testing::EditorHarness<CQV2XD112> {
  public:
    explicit VehicleFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~VehicleFixture();

    // Runs statements on the database: SQLite's as they stand, the server's as the suite's own.
    void execute(const QString& sql) { workstation.execute(sql); }
    // Opens a connection of the test's own to the database, as another workstation would.
    void openDatabase(gv::db::Connection& connection);
    // Writes a key of the workstation's local settings (an empty value removes it).
    void setLocal(const QString& key, const QString& value);
    // Opens a vehicle through the entry class (of that store) and runs its first activation.
    FQV2XD112* open(std::int32_t mode, double vehiNo, double userNo = 0, std::int32_t store = 0);
    // Opens a vehicle for correcting (mode 1 put under editing) or, for number 0, a new one
    // (mode 2).
    FQV2XD112* openForEditing(double vehiNo);
    QString databasePath() const { return workstation.databasePath(); }
};

// The code (item data) of the item chosen in the form's combo, -1 when none is chosen.
int chosenCode(FQV2XD112& form, int combo);

// The first button's caption on a vehicle shown for reference, and on one being corrected.
inline const QString kViewing = QStringLiteral("編集");
inline const QString kEditing = QStringLiteral("更新");
// The era code of Reiwa in the era lists.
constexpr int kReiwa = 3;

// A library that records what it was handed, in order (a form object as "form"), and how often
// it was shown.
template <class Library>
class Recording : public Library {
  public:
    void hand(const QString& member, const QVariant& value) override {
        handed << member + u'=' + (value.canConvert<QString>() ? value.toString() : QStringLiteral("form"));
    }
    bool show(std::int32_t) override {
        ++shows;
        return true;
    }
    QStringList handed;
    int shows = 0;
};

}  // namespace garavio::vehicle_info::testing
