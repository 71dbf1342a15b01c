#include "estimate/record_values.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"

#include <gtest/gtest.h>

#include <memory>

namespace garavio::estimate {
namespace {

// A record whose columns hold what a read can bring: a number, a date written as text, a
// text that is no number, and Null.
Record sampleRecord(gv::db::Connection& db) {
    db.open(QStringLiteral(":memory:"), {.create = true});
    db.execute(QStringLiteral("CREATE TABLE T ([N] FLOAT, [D] TEXT, [W] TEXT, [Z] INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO T VALUES (12.5, '1900/01/05', 'abc', NULL)"));
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM T"), db);
    auto record = std::make_shared<gv::suite::clsCCOL>();
    record->LoadRecord(rs);
    return record;
}

TEST(RecordValues, ReadAColumnAsTheEstimatesRoutinesDo) {
    gv::db::Connection db;
    const Record record = sampleRecord(db);
    EXPECT_EQ(numberIn(record, u"N"), 12.5);
    // 1900/01/05 is day 6 counted from the date zero 1899/12/30.
    EXPECT_EQ(numberIn(record, u"D"), 6);
    EXPECT_EQ(numberIn(record, u"W"), 0);
    EXPECT_EQ(numberIn(record, u"Z"), 0);
    EXPECT_EQ(textIn(record, u"Z"), QString());
    EXPECT_EQ(textIn(record, u"W"), QStringLiteral("abc"));
    EXPECT_EQ(doubleIn(record, u"Z"), 0);
    EXPECT_EQ(doubleIn(record, u"N"), 12.5);
    EXPECT_EQ(currencyIn(record, u"N"), gv::Currency::fromDouble(12.5));
}

}  // namespace
}  // namespace garavio::estimate
