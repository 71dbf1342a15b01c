/*
 * Checks how backslash codes in stored address text are replaced by names from AdrExpCode, and how
 * long an instance keeps the names it has read. The fixture swaps the table's rows for three known
 * codes, so the expected texts depend on those rows alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/tests/suite_fixture.h"

namespace garavio {
namespace {

using vehicle::testing::SuiteFixture;

class AdrExpTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the library already exists when the rows are
    // replaced. The tests therefore rely on the codes being read at a look-up, not at
    // construction.
    AdrExpTest() {
        db.execute("DELETE FROM AdrExpCode");
        db.execute(
            "INSERT INTO AdrExpCode ([AdrExpCD-Code],[AdrExpCD-Code2],[AdrExpCD-Name]) VALUES "
            "('001','\\001','X'), ('002','\\002','丁目'), ('101','\\101','東')");
    }
    SuiteFixture db;
    // Held in an optional so that a test can end the instance while the database stays open.
    std::optional<CQV2CCMNVEHI> library{std::in_place};
};

TEST_F(AdrExpTest, ReplacesTheTokensOfKnownCodes) {
    struct Case {
        QString stored;
        QString shown;
    };
    // A token is a backslash and exactly three digits: in 1\0012 the token \001 becomes X and the
    // 2 stays, giving 1X2. An unknown code such as \999 or a token cut short such as \00 is left
    // as it stands.
    for (const Case& c :
         {Case{"1\\0012", "1X2"}, Case{"3\\002 5-1", "3丁目 5-1"}, Case{"\\001\\101\\001", "X東X"},
          Case{"12\\999-3", "12\\999-3"}, Case{"1\\00", "1\\00"}, Case{"no token", "no token"},
          Case{"\\002\\999\\001", "丁目\\999X"}}) {
        EXPECT_EQ(library->AdrExpCdToBanchi(c.stored), gv::Value(c.shown)) << c.stored.toStdString();
    }
}

TEST_F(AdrExpTest, AnswersNullEmptyAndTextWithoutTokenUnchanged) {
    EXPECT_TRUE(gv::vb::isNull(library->AdrExpCdToBanchi(gv::null())));
    EXPECT_TRUE(gv::vb::isEmpty(library->AdrExpCdToBanchi(gv::Value())));
    EXPECT_EQ(library->AdrExpCdToBanchi(QString()), gv::Value(QString()));
    const gv::Value number = 15;
    // A number comes back with its own type instead of being turned into text.
    EXPECT_EQ(library->AdrExpCdToBanchi(number).typeId(), number.typeId());
}

TEST_F(AdrExpTest, TheCodeTableIsReadAgainAfterAnInstanceTerminates) {
    EXPECT_EQ(library->AdrExpCdToBanchi("1\\0012"), gv::Value("1X2"));
    db.execute("UPDATE AdrExpCode SET [AdrExpCD-Name]='Y' WHERE [AdrExpCD-Code]='001'");
    // The name already read is kept, so the update to Y stays unseen until the instance ends.
    EXPECT_EQ(library->AdrExpCdToBanchi("1\\0012"), gv::Value("1X2"));
    library.reset();
    CQV2CCMNVEHI next;
    EXPECT_EQ(next.AdrExpCdToBanchi("1\\0012"), gv::Value("1Y2"));
}

}  // namespace
}  // namespace garavio
