/*
 * Drives the setters of the entry object and reads back what they leave in the library context,
 * which lies outside any one instance. Values set through one CQV2CCMNVEHI are therefore visible
 * after calls on another, and construction is itself a write: it puts the system identity back to
 * GARAVIO. The owner form is the exception here, read back from the instance.
 */
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio {
namespace {

using vehicle::context;

TEST(SystemSelect, ChoosesTheIdentityAndANewInstanceTurnsItBack) {
    struct Case {
        QString name;
        const char* identity;
    };
    // Matching ignores case but not blanks: VorNiq is accepted, while the leading space in the
    // last case falls to GARAVIO like an unknown name.
    for (const Case& c :
         {Case{"vorniq", "VORNIQ"}, Case{"VorNiq", "VORNIQ"}, Case{"VORNIQ", "VORNIQ"}, Case{"", "GARAVIO"},
          Case{"other", "GARAVIO"}, Case{"garavio", "GARAVIO"}, Case{" vorniq", "GARAVIO"}}) {
        CQV2CCMNVEHI library;
        library.setSystemSelect(c.name);
        EXPECT_EQ(context().systemIdentity, c.identity) << c.name.toStdString();
    }
    CQV2CCMNVEHI first;
    first.setSystemSelect("vorniq");
    CQV2CCMNVEHI second;
    EXPECT_EQ(context().systemIdentity, "GARAVIO");
}

TEST(KankuCurCD, StoresNumbersAndZeroForAnythingElse) {
    CQV2CCMNVEHI library;
    struct Case {
        gv::Value value;
        std::int32_t stored;
    };
    // 1a is refused whole rather than read as 1, and 9e20, though a number, does not fit the
    // 32-bit field, so both store 0.
    for (const Case& c : {Case{QStringLiteral("12"), 12}, Case{34, 34}, Case{QStringLiteral("1a"), 0},
                          Case{gv::Value(), 0}, Case{gv::null(), 0}, Case{QStringLiteral("9e20"), 0}}) {
        // Starting from -1 shows that a refused value really writes 0 instead of leaving the field
        // alone.
        context().kankuCurCd = -1;
        library.setKankuCurCD(c.value);
        EXPECT_EQ(context().kankuCurCd, c.stored) << c.value.toString().toStdString();
    }
}

TEST(LibraryContext, IsSharedByEveryInstance) {
    CQV2CCMNVEHI sales;
    CQV2CCMNVEHI tradeIn;
    sales.setBCODE(3);
    sales.setTitleName1("伝票 - ");
    tradeIn.setID(42);
    EXPECT_EQ(context().branchCode, 3);
    EXPECT_EQ(context().operatorId, 42);
    EXPECT_EQ(context().titleName1, "伝票 - ");

    auto first = vehicle::testing::vehicleRecord({{"TVehi-Youto", 1}});
    auto second = vehicle::testing::vehicleRecord({{"TVehi-Youto", 2}});
    sales.setVehiInfo(first);
    EXPECT_EQ(context().vehicleRecord, first);
    tradeIn.setVehiInfo(second);
    EXPECT_EQ(context().vehicleRecord, second);
    // Nothing keeps the record set before.
    sales.setVehiInfo(nullptr);
    EXPECT_EQ(context().vehicleRecord, second);
}

TEST(LibraryContext, NothingKeepsTheOwnerForm) {
    CQV2CCMNVEHI library;
    EXPECT_EQ(library.ownerForm(), nullptr);
    gv::ui::Form owner(QStringLiteral("FOwner"));
    library.setOwnerForm(&owner);
    library.setOwnerForm(nullptr);
    EXPECT_EQ(library.ownerForm(), &owner);
}

}  // namespace
}  // namespace garavio
