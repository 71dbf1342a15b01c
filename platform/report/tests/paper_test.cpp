/*
 * Checks the table from paper codes to sheet sizes in twips, and that a printer refuses codes and
 * orientations it does not know. Orientation 1 is portrait and 2 is landscape, which swaps the two
 * sides.
 */
#include <gtest/gtest.h>

#include "platform/report/paper.h"
#include "platform/report/report.h"
#include "platform/testsupport/case_name.h"
#include "platform/values/vb_error.h"

namespace gv::report {
namespace {

struct PaperCase {
    const char* name;
    int code;
    double width, height;  // portrait
};

class Paper : public ::testing::TestWithParam<PaperCase> {};

// Sizes are rounded to whole twips of 1/1440 inch: A4's 210 mm is 11905.5 twips and gives 11906.
TEST_P(Paper, CodesGiveTheSheetInWholeTwipsAndLandscapeSwapsThem) {
    const PaperCase& c = GetParam();
    EXPECT_EQ(paperTwips(c.code, 1), QSizeF(c.width, c.height));
    EXPECT_EQ(paperTwips(c.code, 2), QSizeF(c.height, c.width));
}

INSTANTIATE_TEST_SUITE_P(Report, Paper,
                         ::testing::Values(PaperCase{"Letter", 1, 12240, 15840},
                                           PaperCase{"A3", 8, 16838, 23811}, PaperCase{"A4", 9, 11906, 16838},
                                           PaperCase{"JisB4", 12, 14570, 20636},
                                           PaperCase{"JisB5", 13, 10318, 14570}),
                         gv::test::CaseName());

// An unknown paper code or orientation is an invalid property value (380) and leaves the
// printer as it was.
TEST(Paper, UnknownCodesAreRefused) {
    for (int code : {0, -1, 999}) {
        // Caught by hand rather than with EXPECT_THROW because the error's number is checked too;
        // a call that throws nothing reaches ADD_FAILURE.
        try {
            paperTwips(code, 1);
            ADD_FAILURE() << code;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    EXPECT_THROW(paperTwips(9, 0), VbError);
    EXPECT_THROW(paperTwips(9, 3), VbError);
    // A3 landscape is set first, so a refused call that changed anything would show in the four
    // values read back.
    Printer printer;
    printer.setPaperSize(8);
    printer.setOrientation(2);
    EXPECT_THROW(printer.setPaperSize(999), VbError);
    EXPECT_THROW(printer.setOrientation(3), VbError);
    EXPECT_EQ(printer.PaperSize(), 8);
    EXPECT_EQ(printer.Orientation(), 2);
    EXPECT_EQ(printer.PaperWidth(), 23811);
    EXPECT_EQ(printer.PaperHeight(), 16838);
}

}  // namespace
}  // namespace gv::report
