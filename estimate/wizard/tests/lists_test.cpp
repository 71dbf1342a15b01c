// The wizard's field copy between records, its lists as the load fills them, and what the load
// shows or hides by the installation's tables and the branch's switches.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/cstax.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;

using gv::ui::Answer;

// Checks CopyCollection on records built straight from SELECT statements, and otherwise loads the
// wizard over an open estimate form and reads its controls. Each loading test prepares the
// database or the global records first and calls show afterwards, because the expectations concern
// what the load made of that state. openEstimate supplies the owner form without leftover
// messages, and close unloads the wizard so that the next round can start with a fresh one. The
// globals outlive a single wizard, so a test that changes them has to put back what a later part
// of it needs.
class WizardLists : public ::testing::Test {
  protected:
    // A record of the columns the statement selects.
    std::shared_ptr<gv::suite::clsCCOL> record(const QString& select) {
        // The recordset ends with this method, while the record it filled is handed out and read
        // afterwards.
        auto made = std::make_shared<gv::suite::clsCCOL>();
        gv::db::Recordset rs;
        rs.open(select, fixture.workstation.db());
        made->LoadRecord(rs);
        return made;
    }
    FQV2VSEO01& openEstimate() {
        FQV2VSEO01* form = fixture.open(1, 1);
        EXPECT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        fixture.env.clearMessages();
        return *form;
    }
    // The answer is registered before unload, so that it is already waiting if the wizard asks
    // while closing.
    void close(FQV2VSEO11& wizard) {
        fixture.env.answer(Answer::Yes);
        wizard.unload();
    }

    testing::EstimateFixture fixture;
};

// The copy walks the source's columns in order and writes each by name, so the column order of the
// target does not matter. The start position counts from 1, and the result is true only if no
// write was refused.
TEST_F(WizardLists, TheCopyGoesByNameFromItsStartAndStopsAtTheFirstRefusal) {
    struct Case {
        QString target;
        long start;
        bool whole;
        double a, b, c;  // the target's A, B, C after the copy (-1: no such column)
    };
    // Start 2 skips A, which stays 0. Start 4 lies past the three columns, so nothing is copied
    // and that still counts as whole. In the last row the target lacks B: A is copied, B is
    // refused, and C stays 0 because the copy has stopped.
    const Case cases[] = {
        {"SELECT 0 AS C, 0 AS B, 0 AS A", 1, true, 1, 2, 3},
        {"SELECT 0 AS A, 0 AS B, 0 AS C", 2, true, 0, 2, 3},
        {"SELECT 0 AS A, 0 AS B, 0 AS C", 4, true, 0, 0, 0},
        {"SELECT 0 AS A, 0 AS C", 1, false, 1, -1, 0},
    };
    for (const Case& c : cases) {
        const auto source = record(QStringLiteral("SELECT 1 AS A, 2 AS B, 3 AS C"));
        const auto target = record(c.target);
        EXPECT_EQ(FQV2VSEO11::CopyCollection(*source, *target, c.start), c.whole) << c.target.toStdString();
        for (const auto& [column, expected] :
             {std::pair{QStringView(u"A"), c.a}, std::pair{QStringView(u"B"), c.b},
              std::pair{QStringView(u"C"), c.c}}) {
            // A refused column must not be added to the target on the way.
            if (expected < 0) {
                EXPECT_FALSE(target->Exists(column));
            } else {
                EXPECT_EQ(numberOf(target->GetValue(column)), expected)
                    << c.target.toStdString() << " from " << c.start << " column "
                    << column.toString().toStdString();
            }
        }
    }
    // A target without columns refuses the first write, so the result is false and no field
    // appears.
    const auto empty = std::make_shared<gv::suite::clsCCOL>();
    EXPECT_FALSE(FQV2VSEO11::CopyCollection(*record(QStringLiteral("SELECT 1 AS A")), *empty, 1));
    EXPECT_EQ(empty->FieldCount(), 0);
}

TEST_F(WizardLists, ListsShowRightAlignedCodesNamesOfOneWidthAndErasNewestFirst) {
    // The rows go in before show, since the load fills the list. They come out at positions 2 and
    // 3 with 12345 ahead of 7, so the list is not sorted by code; the order agrees with their
    // TEmplo-Tanto1Seq values 8 and 9.
    fixture.workstation.execute(
        QStringLiteral("INSERT INTO TEmployees ([TEmplo-Code], [TEmplo-Name], [TEmplo-Tanto1], "
                       "[TEmplo-Tanto1Seq], [TEmplo-DlDate]) "
                       "VALUES (12345, 'あいうえお', 1, 8, 0), (7, 'かき', 1, 9, 0)"));
    FQV2VSEO01& form = openEstimate();
    FQV2VSEO11 wizard;
    wizard.show(&form);
    const gv::ui::Combo& staff = *wizard.xCVS(0);
    ASSERT_EQ(staff.ListCount(), 4);
    EXPECT_EQ(staff.SubItem(0, 1), QStringLiteral("   21"));
    EXPECT_EQ(staff.ItemData(2), 12345);
    EXPECT_EQ(staff.SubItem(2, 1), QStringLiteral("12345"));
    // Five double-byte characters make 10 bytes, the width to which the shorter name below is
    // padded.
    EXPECT_EQ(staff.List(2), QStringLiteral("あいうえお"));
    EXPECT_EQ(staff.SubItem(3, 1), QStringLiteral("    7"));
    EXPECT_EQ(staff.List(3), QStringLiteral("かき      ")) << "4 bytes and 6 blanks";

    const gv::ui::Combo& eras = *wizard.xCDgg(0);
    // Two entries are needed before the first can be compared with the second.
    ASSERT_GT(eras.ListCount(), 1);
    EXPECT_GT(eras.ItemData(0), eras.ItemData(1)) << "the newest era first";
    EXPECT_EQ(eras.List(0), QStringLiteral("令和")) << "era names keep their width";
    EXPECT_EQ(wizard.xCVS(14)->ListCount(), 0);
    EXPECT_EQ(wizard.xCVS(14)->columnWidths().size(), 2) << "the look without entries";
    EXPECT_EQ(wizard.xCVS(0)->ListIndex(), 0) << "the header's sales person selected";
    close(wizard);
}

TEST_F(WizardLists, TheLoadShowsWhatTheInstallationAndTheBranchHave) {
    FQV2VSEO01& form = openEstimate();
    // Kept aside because the second round sets the global to null.
    CSTax* calculator = gclsCSTax;
    ASSERT_NE(calculator, nullptr);
    struct Case {
        bool stockTable;
        bool acquisitionTax;
        int env1003;
        int env1033;
    };
    // One round with everything present and one with everything absent, so a control that ignores
    // its switch fails in one of them.
    for (const Case& c : {Case{true, true, 1, 1}, Case{false, false, 0, 0}}) {
        gblnHaiVehiInfo = c.stockTable;
        gclsCSTax = c.acquisitionTax ? calculator : nullptr;
        gclsCCOLSL->SetValue(u"TSelfInfo-Env1003", c.env1003);
        gclsCCOLSL->SetValue(u"TSelfInfo-Env1033", c.env1033);
        // The fee is 0 in both rounds, so the visibility of its field depends on Env1003 alone:
        // the value 1 hides it.
        gclsCCOLEOL->SetValue(u"TVSE-RecyclSVL", 0);
        FQV2VSEO11 wizard;
        wizard.show(&form);
        EXPECT_EQ(wizard.xLabel1(3)->Visible(), c.stockTable);
        EXPECT_EQ(wizard.xFVSw0(0)->Visible(), c.stockTable);
        EXPECT_EQ(wizard.xVSCmd0(0)->Visible(), c.stockTable);
        EXPECT_EQ(wizard.xCVS(13)->ListCount() > 0, c.acquisitionTax);
        EXPECT_EQ(wizard.xVSCmd3(1)->Visible(), c.acquisitionTax);
        EXPECT_EQ(wizard.xNVSwA3r(5)->Visible(), c.env1003 != 1) << "a fund fee of 0 hidden";
        EXPECT_EQ(wizard.xCmdBtn(6)->Enabled(), c.env1033 == 1);
        EXPECT_TRUE(wizard.xTVSw1(0)->Visible()) << "the sample has the second vehicle table";
        EXPECT_TRUE(wizard.xTVSw4(1)->Visible());
        close(wizard);
    }
    // Restored before the used-vehicle check, because without the calculator the button is hidden
    // and its disabled state would not show the effect of the car state.
    gclsCSTax = calculator;
    gblnHaiVehiInfo = true;

    // A used vehicle sold keeps the acquisition-tax detail button off.
    gclsCCOLEO->SetValue(u"TVSE-CarState", 2);
    FQV2VSEO11 used;
    used.show(&form);
    EXPECT_FALSE(used.xVSCmd3(1)->Enabled());
    close(used);
}

}  // namespace
}  // namespace garavio::estimate
