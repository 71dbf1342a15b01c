#include "platform/db/key_range_index.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace {

using gv::db::Connection;
using gv::db::DbError;
using gv::db::KeyRangeIndex;
using gv::db::Recordset;

// The ID of the row the filter shows first, 0 when it shows none.
int firstFiltered(Recordset& rs, int key, int value) {
    rs.moveFirst();
    rs.setFilter(QStringLiteral("[K]=%1 AND [F] <= %2 AND [T] >= %2 ").arg(key).arg(value));
    const int id = rs.recordCount() <= 0 ? 0 : gv::vb::clng(rs.value(u"ID"));
    rs.setFilter(u"");
    return id;
}

int idAt(Recordset& rs, long position) {
    if (position == 0) {
        return 0;
    }
    rs.setAbsolutePosition(position);
    return gv::vb::clng(rs.value(u"ID"));
}

// The index answers what the filter answers: the first match in the recordset's order, none,
// or the first of several; for keys and bounds held as numbers, as texts (some not numbers),
// and as Null, for negative keys and values and for the bounds themselves.
TEST(KeyRangeIndex, AnswersTheFirstRowTheFilterShows) {
    Connection db;
    db.open(QStringLiteral(":memory:"), {.create = true});
    db.executeNative(QStringLiteral("CREATE TABLE T (ID INTEGER, K INTEGER, F INTEGER, T TEXT)"));
    struct Row {
        int id;
        const char* key;
        const char* from;
        const char* to;
    };
    // Inserted out of ID order: the recordset's ORDER BY decides which match is first.
    const Row rows[] = {
        {90001, "16011", "1", "'30'"},  // several matches: 80001 comes first
        {80001, "16011", "1", "'30'"},
        {80002, "16011", "20", "'40'"},  // overlaps the two above from 20 to 30
        {100, "17000", "5", "'5'"},      // a range of one class
        {101, "17000", "NULL", "'9'"},   // a Null bound meets nothing
        {102, "17000", "1", "'x'"},      // a bound that reads as no number
        {103, "17000", "1", "' 12 '"},   // a text that reads as a number
        {104, "NULL", "1", "'99'"},
        {105, "'-3'", "-5", "'-1'"},  // negative key and range, the key held as text
        {106, "0", "0", "'0'"},
        {107, "1.5", "1", "'9'"},  // a key no whole number equals
    };
    for (const Row& r : rows) {
        db.executeNative(QStringLiteral("INSERT INTO T VALUES (%1, %2, %3, %4)")
                             .arg(r.id)
                             .arg(QLatin1String(r.key), QLatin1String(r.from), QLatin1String(r.to)));
    }
    Recordset rs;
    rs.open(u"SELECT * FROM T ORDER BY ID", db);
    const KeyRangeIndex index(rs, u"K", u"F", u"T");
    EXPECT_EQ(rs.absolutePosition(), 1);

    struct Case {
        int key;
        int value;
        int id;  // the row the filter shows first, 0 for none
    };
    const Case cases[] = {
        {16011, 5, 80001}, {16011, 1, 80001}, {16011, 30, 80001}, {16011, 31, 80002}, {16011, 40, 80002},
        {16011, 41, 0},    {16011, 0, 0},     {16012, 5, 0},      {17000, 5, 100},    {17000, 4, 103},
        {17000, 6, 103},   {17000, 9, 103},   {17000, 12, 103},   {17000, 13, 0},     {-3, -5, 105},
        {-3, -1, 105},     {-3, 0, 0},        {-3, -6, 0},        {0, 0, 106},        {1, 5, 0},
        {2, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.value);
        ASSERT_EQ(firstFiltered(rs, c.key, c.value), c.id);
        EXPECT_EQ(idAt(rs, index.firstMatch(c.key, c.value)), c.id);
    }
    // Every other pair the filter is asked in a run gives the same answer too.
    for (int key : {-3, 0, 1, 16011, 17000, 99999}) {
        for (int value = -7; value <= 45; ++value) {
            EXPECT_EQ(idAt(rs, index.firstMatch(key, value)), firstFiltered(rs, key, value))
                << key << " " << value;
        }
    }
}

TEST(KeyRangeIndex, AnEmptyTableMatchesNothingAndAnUnknownColumnIsRefused) {
    Connection db;
    db.open(QStringLiteral(":memory:"), {.create = true});
    db.executeNative(QStringLiteral("CREATE TABLE T (ID INTEGER, K INTEGER, F INTEGER, T INTEGER)"));
    Recordset rs;
    rs.open(u"SELECT * FROM T ORDER BY ID", db);
    EXPECT_EQ(KeyRangeIndex(rs, u"K", u"F", u"T").firstMatch(1, 1), 0);
    EXPECT_THROW(KeyRangeIndex(rs, u"K", u"F", u"X"), DbError);
}

}  // namespace
