// The values a replay binds are read back from the expanded texts SQLite itself writes: each
// case binds values to a prepared text, asks SQLite for the expanded text, reads the values
// back and binds them to the same text again, which must expand to the same text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/testsupport/traced_values.h"

namespace gv::bench {
namespace {

class TracedValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The column names hold marker characters in three quoting styles, so the case with marks
        // inside names can be prepared: SQLite looks the columns up while preparing.
        ASSERT_EQ(sqlite3_exec(db_, "CREATE TABLE t (\"a?\", [b?], `c:d`)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(db_); }

    // The text belongs to the caller and is copied before it is freed; a null answer becomes an
    // empty string.
    std::string expandedText(sqlite3_stmt* stmt) {
        char* text = sqlite3_expanded_sql(stmt);
        std::string expanded = text != nullptr ? text : "";
        sqlite3_free(text);
        return expanded;
    }

    sqlite3* db_ = nullptr;
};

// One statement text and the values first bound to it, by SQLite's slot numbers, which start at 1.
struct RoundTrip {
    const char* name;
    const char* shape;
    std::function<void(sqlite3_stmt*)> bind;
};

TEST_F(TracedValuesTest, ValuesReadBackExpandAsTheOriginalsDid) {
    const RoundTrip cases[] = {
        {"integers and a negative", "SELECT ?, ?",
         [](sqlite3_stmt* s) {
             sqlite3_bind_int64(s, 1, 42);
             // Outside the 32-bit range, so it comes back whole only if read and bound as 64 bits.
             sqlite3_bind_int64(s, 2, -9000000000LL);
         }},
        {"reals, whole and not", "SELECT ?, ?, ?",
         [](sqlite3_stmt* s) {
             sqlite3_bind_double(s, 1, 0.1);
             // Written as 3.0: the point is what makes the reader choose a real over the integer
             // 3.
             sqlite3_bind_double(s, 2, 3.0);
             sqlite3_bind_double(s, 3, -1.5e-300);
         }},
        {"a text with quotes and Japanese", "SELECT ?",
         [](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, "O'Neil ''二重'' ﾌﾞﾋﾝ", -1, SQLITE_TRANSIENT); }},
        {"an empty text beside a null", "SELECT ?, ?",
         [](sqlite3_stmt* s) {
             sqlite3_bind_text(s, 1, "", 0, SQLITE_STATIC);
             sqlite3_bind_null(s, 2);
         }},
        {"a blob and a zero blob", "SELECT ?, ?",
         [](sqlite3_stmt* s) {
             // The first byte is zero, so the length is given rather than measured.
             sqlite3_bind_blob(s, 1, "\x00\xff\x10", 3, SQLITE_STATIC);
             sqlite3_bind_zeroblob(s, 2, 4);
         }},
        {"numbered markers used twice", "SELECT ?2, ?1, ?2",
         [](sqlite3_stmt* s) {
             // The first marker read is number 2, so the list grows to two places before slot 1 is
             // filled; the second ?2 overwrites its place with the same 7.
             sqlite3_bind_text(s, 1, "a", -1, SQLITE_STATIC);
             sqlite3_bind_int(s, 2, 7);
         }},
        {"named markers", "SELECT :code, @name, :code",
         [](sqlite3_stmt* s) {
             // The second :code finds its name in place 1 again, so two values come back for three
             // markers.
             sqlite3_bind_int(s, 1, 5);
             sqlite3_bind_text(s, 2, "x", -1, SQLITE_STATIC);
         }},
        {"marks inside quotes, names and comments stay text",
         "SELECT '?', \"a?\", [b?], `c:d` -- ?\n, ? /* :e */ FROM t",
         [](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, 1); }},
        {"no markers", "SELECT 1", [](sqlite3_stmt*) {}},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_, c.shape, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        c.bind(stmt);
        const std::string expanded = expandedText(stmt);
        // Without this, a value the replay failed to bind would still be there from the first
        // binding, and the texts would match anyway.
        sqlite3_clear_bindings(stmt);

        // Texts and blobs are bound from this list without a copy, so it has to outlive the second
        // expansion below.
        const std::optional<std::vector<TracedValue>> values = tracedValues(sqlite3_sql(stmt), expanded);
        ASSERT_TRUE(values.has_value()) << expanded;
        // The list is as long as the highest parameter number met, which is how SQLite counts them
        // too.
        EXPECT_EQ(int(values->size()), sqlite3_bind_parameter_count(stmt));
        bindTracedValues(stmt, *values);
        EXPECT_EQ(expandedText(stmt), expanded);
        // sqlite3_close refuses a connection that still has unfinalized statements.
        sqlite3_finalize(stmt);
    }
}

TEST_F(TracedValuesTest, KindsAreKeptForTheBinding) {
    // Hand-written texts, since equal expansions do not show directly which kind was chosen: 12,
    // 12.0 and '12' differ only in how they are written.
    const auto values = tracedValues("VALUES (?, ?, ?, ?)", "VALUES (12, 12.0, '12', NULL)");
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 4u);
    EXPECT_EQ((*values)[0].kind, TracedValue::Kind::Integer);
    EXPECT_EQ((*values)[0].integer, 12);
    EXPECT_EQ((*values)[1].kind, TracedValue::Kind::Real);
    EXPECT_DOUBLE_EQ((*values)[1].real, 12.0);
    EXPECT_EQ((*values)[2].kind, TracedValue::Kind::Text);
    EXPECT_EQ((*values)[2].bytes, "12");
    EXPECT_EQ((*values)[3].kind, TracedValue::Kind::Null);
}

// A mismatch must answer nothing rather than a partial list. For "SELECT 1 + 1" the value 1 is
// read and the shape is used up at position 8 of 12, so the leftover text refuses it.
TEST_F(TracedValuesTest, TextsThatDoNotMatchUpAreRefused) {
    const struct {
        const char* shape;
        const char* expanded;
    } cases[] = {
        {"SELECT ? FROM t", "SELECT 1 FROM u"},  // the text around the value differs
        {"SELECT ?", "SELECT 1 + 1"},            // more text after the value
        {"SELECT ?", "SELECT 'open"},            // a text never closed
        {"SELECT ?", "SELECT abc"},              // no literal where the value stands
        {"SELECT ?, ?", "SELECT 1"},             // a value missing
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(tracedValues(c.shape, c.expanded).has_value()) << c.shape << " / " << c.expanded;
    }
}

}  // namespace
}  // namespace gv::bench
