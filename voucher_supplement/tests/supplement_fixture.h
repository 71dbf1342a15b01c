#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/suite/clsccol.h"
#include "platform/ui/form.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "schema/testing/editor_harness.h"
#include "voucher_supplement/cqv2xd12k.h"
#include "voucher_supplement/fqv2xd12k.h"
#include "voucher_supplement/mqv2xd12k.h"

namespace garavio::voucher_supplement::testing {

// The sample workstation with the records of one voucher read as the voucher editor reads them
// (the header, the vehicle and the three supplement rows; a missing row is a new one), a shown
// form standing for the voucher as owner, and the supplement opened over it through its entry
// class. The edition's settings file names customer kind 1 and vehicle kind 2 unless a test
// writes others. The suite database is a file, or a database of the test's own on the test server.
class SupplementFixture : public gv::schema::testing::EditorHarness<CQV2XD12K> {
  public:
    explicit SupplementFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~SupplementFixture();

    // Writes Programs/Vantril.ini with these lines of its environment section; nullptr removes it.
    void settings(const char* lines);
    // Reads the records of a voucher of the sample database.
    void loadVoucher(double number);
    // Hands the records, the owner and the mode to a new entry object and opens the form; the
    // form is then active, its first activation run.
    FQV2XD12K* open(std::int32_t mode = 1);
    // The open form's close timer runs out.
    void closeTimerRuns() { env.advance(500); }
    // A field of a record as text ("" for Null).
    static QString text(const Record& record, const QString& field);

    gv::ui::Form owner{QStringLiteral("FQV2XD122")};
    Record voucher;
    Record vehicle;
    Record plus1;
    Record plus2;
    Record plus3;
    // Whether the owner was enabled when each TerminateForm arrived.
    QList<bool> ownerEnabledAtClose;
};

// A date (and time of day) as a date value.
inline gv::Value day(int year, int month, int d, int hour = 0, int minute = 0) {
    return gv::value(gv::OaDate::fromParts(QDate(year, month, d), QTime(hour, minute)));
}

// A field of a record as a whole number (0 for Null).
inline std::int32_t lng(const Record& record, QStringView field) {
    return gv::vb::clng(gv::vb::nz(record->GetValue(field), 0));
}

}  // namespace garavio::voucher_supplement::testing
