/*
 * Opens the splitting dialogs over sample vouchers 121 and 122 without setting figures first, so
 * the expected numbers rest on the sample data and change with it. The fixture stands apart from
 * DialogsTest, whose SetUp would overwrite the loaded figures and rows. A test opens the voucher
 * in editing mode, shows one dialog over it by openDialog and unloads that dialog itself at its
 * end, as no TearDown does so here.
 */
#include <gtest/gtest.h>

#include "outside/entry_registry.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_2.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/dialogs/tests/dialogs_fixture.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/voucher_fixture.h"

// The sample vouchers split among billing parties and mechanics open in the dialogs as a
// person finds them from the voucher list.

namespace garavio::voucher::testing {
namespace {

// The library name has to be that of the entry creating a Dialog. Ownership is given up at the
// cast, so the dialog outlives this function.
template <class Dialog>
Dialog* openDialog(FQV2XD122* voucher, const char* library) {
    std::unique_ptr<QObject> object = gv::outside::createEntryObject(QString::fromLatin1(library));
    auto* dialog = dynamic_cast<Dialog*>(object.release());
    dialog->show(voucher);
    return dialog;
}

class SampleSplits : public ::testing::Test {
  protected:
    FQV2XD122* open(double number) {
        FQV2XD122* voucher = fx.open(1, number);
        // Set before a dialog is shown, so that it opens for editing and not for viewing.
        voucher->xCmdBtn(0)->setCaption(QStringLiteral("編集中"));
        return voucher;
    }
    VoucherFixture fx;
};

TEST_F(SampleSplits, TheSaleSplitThreeWaysShowsItsPartiesAndTheReceiptsOfTheThird) {
    FQV2XD122* voucher = open(121);
    auto* dialog = openDialog<FQV2XD122_3>(voucher, "FQV2XD122_3");
    const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    // The heading, the three parties and one further row.
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(textAt(grid, 1, QStringLiteral("TDenBase-SeikyuNM")),
              QStringLiteral("株式会社 東品川運送 総務部"));
    EXPECT_EQ(textAt(grid, 2, QStringLiteral("TDenBase-SeikyuNM")),
              QStringLiteral("品川オートリース 法人営業部"));
    EXPECT_EQ(textAt(grid, 3, QStringLiteral("TDenBase-HIKIATE")), QStringLiteral("8,000"));
    EXPECT_EQ(textAt(grid, 1, QStringLiteral("TDenBase-AnbunSeiRitu")), QStringLiteral("50.00"));
    // The third party's bill is a fifth of the 110,000 billed in total, and 8,000 of it is already
    // matched by receipts.
    EXPECT_EQ(textAt(grid, 3, QStringLiteral("TDenBase-TotalKin")), QStringLiteral("22,000"));
    EXPECT_DOUBLE_EQ(gv::vb::cdbl(dialog->xNSum(12)->Value()), 110000);
    dialog->unload();
}

TEST_F(SampleSplits, TheSaleThatRoseSinceItsSplitGivesTheDifferenceToItsCustomer) {
    FQV2XD122* voucher = open(122);
    auto* dialog = openDialog<FQV2XD122_3>(voucher, "FQV2XD122_3");
    const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    // Row 1 carries what the second party's 40,000 leaves, so a rise in the sale lands here; the
    // tax of 8,000 goes with its 80,000.
    EXPECT_EQ(textAt(grid, 1, QStringLiteral("TDenBase-UriKei")), QStringLiteral("80,000"));
    EXPECT_EQ(textAt(grid, 1, QStringLiteral("TDenBase-UriZeiGaku")), QStringLiteral("8,000"));
    EXPECT_EQ(textAt(grid, 2, QStringLiteral("TDenBase-UriKei")), QStringLiteral("40,000"));
    dialog->unload();
}

TEST_F(SampleSplits, TheSaleSplitAmongThreeMechanics) {
    FQV2XD122* voucher = open(121);
    auto* dialog = openDialog<FQV2XD122_2>(voucher, "FQV2XD122_2");
    const gv::ui::Grid& grid = *dialog->vsTDenEmploInfo();
    EXPECT_EQ(textAt(grid, 2, QStringLiteral("TDenEmplo-MechaNM")), QStringLiteral("伊藤 翔"));
    EXPECT_EQ(textAt(grid, 3, QStringLiteral("TDenEmplo-MechaNM")), QStringLiteral("渡辺 大輔"));
    // The two groups are split in different ways: work by ratios, parts by amounts alone.
    EXPECT_EQ(dialog->workRatioBase(), gv::Currency::fromLong(100));
    EXPECT_EQ(dialog->partsRatioBase(), gv::Currency());
    // Sums of the work sales and parts cost columns over the three mechanics.
    EXPECT_DOUBLE_EQ(gv::vb::cdbl(dialog->xNColSum(5)->Value()), 60000);
    EXPECT_DOUBLE_EQ(gv::vb::cdbl(dialog->xNColSum(9)->Value()), 25000);
    EXPECT_GE(dialog->vsNavi(0)->Rows(), 6);
    dialog->unload();
}

}  // namespace
}  // namespace garavio::voucher::testing
