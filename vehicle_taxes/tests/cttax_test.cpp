/*
 * Checks the three ways CTTax gets codes for a vehicle: decoding the letters before the hyphen of
 * its designation, matching the first of those letters against a list, and searching a recordset
 * by two numbers. The first two are plain lookups in which anything unmatched gives 0. The
 * recordset search also has a side effect, since it moves the caller's cursor, and its database
 * and conversion errors pass through to the caller.
 */
#include "vehicle_taxes/cttax.h"

#include "platform/values/vb.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace garavio {
namespace {

// A designation and the code expected from each of the five decoders, which all read the same
// prefix.
struct LetterCase {
    const char* katasiki;
    std::int32_t hybrid, fuel, youto, weight, nenpi;
};

void PrintTo(const LetterCase& c, std::ostream* os) {
    *os << c.katasiki;
}

// The designation as it stands, its hyphen as "_" ("DBA_ZRR70G"); none is "Empty", a lone
// hyphen "Hyphen".
std::string designationName(const ::testing::TestParamInfo<LetterCase>& info) {
    // gtest accepts only letters, digits and underscores in a parameter name and rejects an empty
    // or repeated one, so the hyphen has to go and the two degenerate designations get names of
    // their own.
    std::string name = info.param.katasiki;
    if (name.empty() || name == "-") {
        return name.empty() ? "Empty" : "Hyphen";
    }
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class CTTaxLetters : public ::testing::TestWithParam<LetterCase> {};

// All five decoders run on each designation, so a malformed one has to give 0 from every one of
// them.
TEST_P(CTTaxLetters, DecodeThePrefixLetters) {
    const LetterCase& c = GetParam();
    const CTTax tax;
    const QString katasiki = QString::fromUtf8(c.katasiki);
    EXPECT_EQ(tax.GetHybrid(katasiki), c.hybrid);
    EXPECT_EQ(tax.GetFuel(katasiki), c.fuel);
    EXPECT_EQ(tax.GetYouto(katasiki), c.youto);
    EXPECT_EQ(tax.GetSoujyuuryo(katasiki), c.weight);
    EXPECT_EQ(tax.GetKatasikiToNenpi(katasiki), c.nenpi);
}

// Each letter counts by its position. QKG, QNG, QRG and QSG differ only in the second letter and
// give 310, 320, 330 and 340, while QSG and QSF differ only in the third, which takes the weight
// from 3600 to 3500 and the last code from 340 to 0. ZKG has a valid shape and shares two letters
// with QKG, but its first letter makes every code 0. The prefix must be exactly three capitals
// followed by a hyphen.
INSTANTIATE_TEST_SUITE_P(Designations, CTTaxLetters,
                         ::testing::Values(
                             // katasiki        hybrid fuel youto weight nenpi
                             LetterCase{"DBA-ZRR70G", 0, 1, 1, 2500, 0},
                             LetterCase{"DLA-1", 2, 0, 1, 2500, 0}, LetterCase{"DAA-1", 1, 1, 1, 2500, 0},
                             LetterCase{"QKG-1", 0, 2, 2, 3600, 310},  // heavy class: fuel-economy code read
                             LetterCase{"QNG-1", 1, 0, 2, 3600, 320}, LetterCase{"QSG-1", 1, 0, 2, 3600, 340},
                             LetterCase{"QRG-1", 0, 0, 2, 3600, 330}, LetterCase{"QSF-1", 1, 0, 2, 3500, 0},
                             LetterCase{"LEC-1", 1, 8, 1, 2500, 0}, LetterCase{"LMD-1", 2, 0, 2, 3500, 0},
                             // designations without special-measure letters or of the wrong shape
                             LetterCase{"ZAA-123", 0, 0, 0, 0, 0}, LetterCase{"ZKG-123", 0, 0, 0, 0, 0},
                             LetterCase{"DB-123", 0, 0, 0, 0, 0}, LetterCase{"DBAA-12", 0, 0, 0, 0, 0},
                             LetterCase{"DBA123", 0, 0, 0, 0, 0}, LetterCase{"dba-123", 0, 0, 0, 0, 0},
                             LetterCase{"qkg-1", 0, 0, 0, 0, 0}, LetterCase{"", 0, 0, 0, 0, 0},
                             LetterCase{"-", 0, 0, 0, 0, 0}),
                         designationName);

// Both entries start with D, so the later one wins with 7 even though the first equals the whole
// prefix. The order of the list therefore matters.
TEST(CTTaxExGas, LastEntryWithTheFirstLetterWins) {
    const CTTax tax;
    const std::vector<ExGasEntry> list{{QStringLiteral("DBA"), 5}, {QStringLiteral("DAA"), 7}};
    EXPECT_EQ(tax.GetExGas(QStringLiteral("DBA-1"), list, 0), 7);
    EXPECT_EQ(tax.GetExGas(QStringLiteral("DBA-1"), {}, 0), 0);
}

TEST(CTTaxExGas, MatchesOnlyTheFirstCharacterAndNeedsAThreeLetterPrefix) {
    const CTTax tax;
    // The 99 on the empty entry must never come back, and the lower-case entry shows that case
    // counts: dba-123 finds 30, although the letter decoders give 0 for it.
    const std::vector<ExGasEntry> list{{QStringLiteral("ABA ☆☆☆"), 10},
                                       {QString(), 99},
                                       {QStringLiteral("ZZZ"), 20},
                                       {QStringLiteral("dba"), 30},
                                       {QStringLiteral("C"), 40}};
    struct Case {
        const char* katasiki;
        std::int32_t code;
    };
    // AB-1, ABCD-1 and ABC1 begin with A, which is in the list, so their 0 comes from the shape
    // check. The 123 passed as third argument appears in no result: a miss gives 0.
    for (const Case& c : {Case{"ABC-1", 10}, Case{"ZAA-123", 20}, Case{"dba-123", 30}, Case{"CBA-9", 40},
                          Case{"XBA-1", 0}, Case{"AB-1", 0}, Case{"ABCD-1", 0}, Case{"ABC1", 0}}) {
        EXPECT_EQ(tax.GetExGas(QString::fromUtf8(c.katasiki), list, 123), c.code) << c.katasiki;
    }
}

// Runs the search on a real recordset. The ID column shows where the cursor stands, and rs is
// declared after db so that it is destroyed before its connection.
class CTTaxFuelCost : public ::testing::Test {
  protected:
    void SetUp() override {
        gv::schema::openFixture(db, {QStringLiteral("TTax")});
        // Two adjoining ranges under one number test both ends of each range; the third row has no
        // code and is also where moveLast lands.
        db.execute(QStringLiteral(
            "INSERT INTO TTax ([ID], [型式指定番号], [類別区分番号FROM], [類別区分番号TO], [QVNenpi]) "
            "VALUES (1, 1234, 10, 20, 310), (2, 1234, 21, 30, 320), (3, 5555, 1, 99, NULL)"));
        rs.open(QStringLiteral("SELECT * FROM TTax ORDER BY [ID]"), db);
    }

    gv::db::Connection db;
    gv::db::Recordset rs;
    CTTax tax;
};

// Both ends of a range belong to it: 20 still finds 310 and 21 already finds 320, while 9 and 31
// fall outside and give 0.
TEST_F(CTTaxFuelCost, FindsTheRowWhoseClassRangeHoldsTheNumber) {
    struct Case {
        std::int32_t ruibetu1, ruibetu2, code;
    };
    for (const Case& c : {Case{1234, 10, 310}, Case{1234, 20, 310}, Case{1234, 21, 320}, Case{1234, 30, 320},
                          Case{1234, 9, 0}, Case{1234, 31, 0}, Case{9999, 15, 0}}) {
        rs.moveLast();  // the search starts again from the first row
        EXPECT_EQ(tax.GetFuelCost(rs, c.ruibetu1, c.ruibetu2), c.code) << c.ruibetu1 << " " << c.ruibetu2;
    }
    tax.GetFuelCost(rs, 1234, 25);
    EXPECT_EQ(gv::vb::clng(rs.value(QStringLiteral("ID"))), 2);  // left on the row found
}

// A 0 in either number returns before the recordset is touched, so the cursor is still on row 3,
// where moveLast put it.
TEST_F(CTTaxFuelCost, ANumberOfZeroLeavesTheRecordsetAlone) {
    rs.moveLast();
    EXPECT_EQ(tax.GetFuelCost(rs, 0, 15), 0);
    EXPECT_EQ(tax.GetFuelCost(rs, 1234, 0), 0);
    EXPECT_EQ(gv::vb::clng(rs.value(QStringLiteral("ID"))), 3);
}

// A matching row with a NULL code fails in the conversion and raises VbError, whereas a recordset
// without rows fails in the database layer with DbError. Neither is turned into the 0 that means
// not found.
TEST_F(CTTaxFuelCost, ANullCodeAndAnEmptyRecordsetReachTheCaller) {
    EXPECT_THROW(tax.GetFuelCost(rs, 5555, 50), gv::VbError);
    rs.open(QStringLiteral("SELECT * FROM TTax WHERE [ID] = 0"), db);
    EXPECT_THROW(tax.GetFuelCost(rs, 1234, 15), gv::db::DbError);
    EXPECT_EQ(tax.GetFuelCost(rs, 0, 15), 0);  // a number of 0 does not touch it
}

TEST_F(CTTaxFuelCost, AMissingColumnReachesTheCaller) {
    // The range columns are all selected and only QVNenpi is left out, so the row is matched and
    // the error comes from reading its code.
    rs.open(QStringLiteral("SELECT [ID], [型式指定番号], [類別区分番号FROM], [類別区分番号TO] FROM TTax"),
            db);
    EXPECT_THROW(tax.GetFuelCost(rs, 1234, 15), gv::db::DbError);
}

}  // namespace
}  // namespace garavio
