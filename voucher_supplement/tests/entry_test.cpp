// The entry class and the form's frame: opening over the owner, lists, pages, read-only mode and
// the close protocol.
#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "schema/testing/hand_off_protocol.h"
#include "voucher_supplement/cqv2xd12k.h"
#include "voucher_supplement/fqv2xd12k.h"
#include "voucher_supplement/tests/supplement_fixture.h"

namespace garavio::voucher_supplement {
namespace {

using testing::SupplementFixture;

class SupplementEntry : public ::testing::Test {
  protected:
    SupplementFixture fixture;
};

// A null owner makes ShowForm return -200 before any form exists, so form() stays null and the
// owner remains the active form.
TEST_F(SupplementEntry, WithoutAnOwnerNothingOpens) {
    fixture.loadVoucher(303);
    CQV2XD12K entry;
    entry.setCCOLDENSELF(fixture.voucher);
    entry.setOwnerForm(nullptr);
    EXPECT_EQ(entry.ShowForm(0), -200);
    EXPECT_EQ(entry.form(), nullptr);
    EXPECT_EQ(gv::ui::Form::active(), &fixture.owner);
}

// Read-only mode is decided by setShowMode alone. Property 3 with argument 0 gives a read-only
// form, while properties 1 and 2 stay editable even when ShowForm is passed 3.
TEST_F(SupplementEntry, TheModePropertyNotTheArgumentMakesItReadOnly) {
    fixture.loadVoucher(303);
    struct Case {
        std::int32_t property;
        std::int32_t argument;
        bool readOnly;
    };
    for (const Case c : {Case{3, 0, true}, Case{1, 3, false}, Case{2, 3, false}}) {
        SCOPED_TRACE(c.property);
        // Each case gets its own entry, so no mode or record carries over from the case before;
        // all the records and the owner therefore have to be handed over again.
        fixture.entry = std::make_unique<CQV2XD12K>();
        fixture.entry->setCCOLDENSELF(fixture.voucher);
        fixture.entry->setCCOLVH(fixture.vehicle);
        fixture.entry->setCCOLDENPL1(fixture.plus1);
        fixture.entry->setCCOLDENPL2(fixture.plus2);
        fixture.entry->setCCOLDENPL3(fixture.plus3);
        fixture.entry->setOwnerForm(&fixture.owner);
        fixture.entry->setShowMode(c.property);
        ASSERT_EQ(fixture.entry->ShowForm(c.argument), 0);
        FQV2XD12K* form = fixture.entry->form();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->xCmdBtn(10)->Visible(), !c.readOnly);
        // Read-only hides button 10 and disables both frames together, so the three expectations
        // share one flag.
        EXPECT_EQ(form->Frame2(0)->Enabled(), !c.readOnly);
        EXPECT_EQ(form->Frame2(1)->Enabled(), !c.readOnly);
        form->unload();
    }
}

// The caption is the three title parts joined with nothing between them. A part that was not set
// keeps its default, and a part set on one entry does not reach the next.
TEST_F(SupplementEntry, TitlesStartAtTheirDefaultsForEveryNewInstance) {
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open();
    EXPECT_EQ(form->Caption(), QStringLiteral("伝票追補情報 - Garavio"));
    form->unload();
    // These titles go to the entry that is already there. The next fixture.open() replaces it, so
    // the default caption is back.
    fixture.entry->setTitleName1(QStringLiteral("南支店 "));
    fixture.entry->setTitleName3(QStringLiteral("Vantril"));
    EXPECT_EQ(fixture.open()->Caption(), QStringLiteral("伝票追補情報 - Garavio"));  // a new instance
    fixture.entry->form()->unload();
    fixture.entry->setTitleName1(QStringLiteral("南支店 "));
    fixture.entry->setTitleName2(QStringLiteral("追補 - "));
    // ShowForm is called directly here, because fixture.open() would drop the two titles just set.
    // The third part was left alone and still ends the caption with its default.
    fixture.entry->setShowMode(1);
    ASSERT_EQ(fixture.entry->ShowForm(0), 0);
    EXPECT_EQ(fixture.entry->form()->Caption(), QStringLiteral("南支店 追補 - Garavio"));
}

// Neither a null owner nor a QObject that is no form replaces the owner set earlier, so ShowForm
// succeeds instead of returning -200.
TEST_F(SupplementEntry, AnOwnerSetToNothingOrToNoFormKeepsTheEarlierOne) {
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open();
    form->unload();
    QObject notAForm;
    fixture.entry->setOwnerForm(&notAForm);
    fixture.entry->setOwnerForm(nullptr);
    ASSERT_EQ(fixture.entry->ShowForm(0), 0);
    EXPECT_EQ(fixture.entry->form()->owner(), &fixture.owner);
    // The disabled owner shows that the form really opened over the earlier one and did not merely
    // remember it.
    EXPECT_FALSE(fixture.owner.Enabled());
}

TEST_F(SupplementEntry, ItOpensOverTheOwnerAndFreesItBeforeReportingItsClose) {
    fixture.loadVoucher(303);
    fixture.env.clearWindowCalls();
    FQV2XD12K* form = fixture.open();
    // The position is relative to the owner's corner, so moving the owner moves the supplement
    // with it, while width and height are fixed.
    EXPECT_EQ(form->Left(), fixture.owner.Left() + 6400);
    EXPECT_EQ(form->Top(), fixture.owner.Top() + 3000);
    EXPECT_EQ(form->Width(), 8880);
    EXPECT_EQ(form->Height(), 7965);
    EXPECT_EQ(form->BorderStyle(), 0);
    EXPECT_FALSE(form->ShowInTaskbar());
    EXPECT_EQ(form->ScaleWidth(), 8880);  // no frame: the whole form is its client area
    EXPECT_FALSE(fixture.owner.Enabled());
    EXPECT_TRUE(fixture.env.windowCalls().contains(QStringLiteral("SetWindowPos(FQV2XD12K, Top)")));
    // Cleared once more, so that the window calls checked at the end belong to the close and not
    // to the opening.
    fixture.env.clearWindowCalls();
    fixture.env.click(form->xCmdBtn(11));
    // The click only starts the close. The caller hears of it when the timer runs, and by then the
    // owner must be enabled again, which the fixture records at the moment of the report.
    EXPECT_TRUE(fixture.terminated.isEmpty());
    fixture.closeTimerRuns();
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{11});
    EXPECT_EQ(fixture.ownerEnabledAtClose, QList<bool>{true});
    EXPECT_TRUE(fixture.env.windowCalls().contains(QStringLiteral("SetWindowPos(FQV2XD122, Top)")));
}

// One settings text with the kinds and combo lists it must lead to; settings is null in the case
// that has no file.
struct KindCase {
    const char* name;
    const char* settings;
    std::int16_t customerKind;
    QStringList customerList;
    std::int16_t vehicleKind;
    QStringList vehicleList;
};

class SupplementKinds : public ::testing::TestWithParam<KindCase> {
  protected:
    SupplementFixture fixture;
};

TEST_P(SupplementKinds, ChooseTheListsOfBothClassCombos) {
    const KindCase& c = GetParam();
    fixture.settings(c.settings);
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open();
    EXPECT_EQ(form->customerKind(), c.customerKind);
    EXPECT_EQ(form->vehicleKind(), c.vehicleKind);
    // Combos 0 and 6 both offer the customer classes and must hold the same list; combo 7 has the
    // vehicle's.
    for (int index : {0, 6}) {
        QStringList items;
        for (int i = 0; i < form->xCDen(index)->ListCount(); ++i) {
            items.append(form->xCDen(index)->List(i));
        }
        EXPECT_EQ(items, c.customerList) << index;
    }
    QStringList vehicleItems;
    for (int i = 0; i < form->xCDen(7)->ListCount(); ++i) {
        vehicleItems.append(form->xCDen(7)->List(i));
    }
    EXPECT_EQ(vehicleItems, c.vehicleList);
}

// The first list is what kind 0 shows in the customer and the vehicle combos alike, the second is
// the vehicle's list for kind 2.
const QStringList kNewOrReturning{QStringLiteral("新規"), QStringLiteral("継続")};
const QStringList kPersonOrCompany{QStringLiteral("個人"), QStringLiteral("法人")};

// The two kinds have different upper limits: 3 is accepted for the customer but falls back to 0
// for the vehicle. A customer kind of 5, a text such as "two" and a missing file end at 0 as well.
INSTANTIATE_TEST_SUITE_P(
    Settings, SupplementKinds,
    ::testing::Values(
        KindCase{"Three",
                 "UserKubun=3\r\nVehiKubun=2\r\n",
                 3,
                 {QStringLiteral("一般"), QStringLiteral("会員"), QStringLiteral("優良会員")},
                 2,
                 kPersonOrCompany},
        KindCase{"Zero", "UserKubun=0\r\nVehiKubun=0\r\n", 0, kNewOrReturning, 0, kNewOrReturning},
        KindCase{"OutOfRange", "UserKubun=5\r\nVehiKubun=3\r\n", 0, kNewOrReturning, 0, kNewOrReturning},
        KindCase{"NoNumber", "UserKubun=two\r\nVehiKubun=x\r\n", 0, kNewOrReturning, 0, kNewOrReturning},
        KindCase{"NoFile", nullptr, 0, kNewOrReturning, 0, kNewOrReturning}),
    [](const auto& test) { return std::string(test.param.name); });

// Voucher 302 opens on page 0 with the focus in combo 0, and voucher 303 on page 1 with it in
// combo 10. The option button with the page's index must be set too, since it switches the page.
TEST_F(SupplementEntry, TheVoucherTypeChoosesThePageAndTheFirstField) {
    struct Case {
        double voucher;
        int page;
        int focused;
    };
    for (const Case c : {Case{302, 0, 0}, Case{303, 1, 10}}) {
        SCOPED_TRACE(c.voucher);
        fixture.loadVoucher(c.voucher);
        FQV2XD12K* form = fixture.open();
        EXPECT_EQ(form->SSTab1()->Tab(), c.page);
        EXPECT_TRUE(form->xOption1(c.page)->Value());
        EXPECT_EQ(form->ActiveControl(), form->xCDen(c.focused));
        form->unload();
    }
}

TEST_F(SupplementEntry, ReadOnlyItStillSwitchesPagesAndGoesBack) {
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open(3);
    EXPECT_FALSE(form->xCmdBtn(10)->Visible());
    const gv::ui::Control* focused = form->ActiveControl();
    // Both frames are disabled in this mode, so the focus may be nowhere, in Frame1 or on the tab
    // control, but not in an entry field.
    EXPECT_TRUE(focused == nullptr || focused->container() == form->Frame1() || focused == form->SSTab1())
        << focused->name().toStdString();
    fixture.env.click(form->xOption1(0));
    EXPECT_EQ(form->SSTab1()->Tab(), 0);
    // VkF1 + 10 is F11, the key of button 10. That button is hidden here, so even after the timer
    // has run nothing may be reported; F12 stands for button 11 and still closes.
    fixture.env.press(gv::ui::VkF1 + 10);  // no 決定 to press
    fixture.closeTimerRuns();
    EXPECT_TRUE(fixture.terminated.isEmpty());
    fixture.env.press(gv::ui::VkF12);
    fixture.closeTimerRuns();
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{11});
}

TEST_F(SupplementEntry, ACloseByAnyOtherWayReportsTheLastButton) {
    fixture.loadVoucher(303);
    fixture.open()->unload();
    fixture.open();
    fixture.env.click(fixture.entry->form()->xCmdBtn(11));
    fixture.closeTimerRuns();
    fixture.open()->unload();
    // The first unload comes before any click and reports 0, the click reports 11, and the last
    // unload reports 11 again although its form was opened anew and had no click.
    EXPECT_EQ(fixture.terminated, (QList<std::int32_t>{0, 11, 11}));
}

// Codes are padded on the left to five characters, so 7 becomes four spaces and the digit. A
// longer code such as 123456 is shown whole, not cut.
TEST_F(SupplementEntry, ListsShowTheirCodesRightAligned) {
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open();
    gv::ui::Combo& combo = *form->xCDen(8);
    struct Case {
        const char* query;
        QStringList codes;   // column 1 of each item
        QStringList second;  // column 2
    };
    // Two result columns leave the second code column empty, a third one fills it with the same
    // padding, and an empty query gives no items at all.
    for (const Case& c :
         {Case{"SELECT 7, 'なし' UNION ALL SELECT 123456, '長いコード'", {"    7", "123456"}, {"", ""}},
          Case{"SELECT 7, 'なし', 12 UNION ALL SELECT 8, 'あり', 123456",
               {"    7", "    8"},
               {"   12", "123456"}},
          Case{"", {}, {}}}) {
        SCOPED_TRACE(c.query);
        combo.Clear();
        // The combo carries its own query in DataMember, which is where FillCodeCombo finds it.
        combo.setDataMember(QString::fromUtf8(c.query));
        form->FillCodeCombo(combo);
        QStringList codes;
        QStringList second;
        for (int i = 0; i < combo.ListCount(); ++i) {
            codes.append(combo.SubItem(i, 1));
            second.append(combo.SubItem(i, 2));
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(second, c.second);
        // Both sizes come from the combo's own measures in pixels and hold for the empty list as
        // well.
        EXPECT_EQ(combo.DefHeight(), gv::ui::toPixels(combo.Height()) - 2);
        EXPECT_EQ(combo.DroppedWidth(), gv::ui::toPixels(combo.Width()) - combo.CaptionSize() + 60);
    }
}

// The supplement reports the button that closed it rather than asking its caller to close.
struct SupplementEditor {
    // The fixture is a member so that the form handed out by openForReference lives as long as the
    // editor does.
    SupplementFixture harness;
    FQV2XD12K* openForReference() {
        harness.loadVoucher(303);
        return harness.open(3);
    }
    static std::int32_t& nextProc() { return glngNextProc; }
    // 11 is what button 11 and F12 report in the tests above.
    static constexpr gv::schema::testing::BackReports kBack{11, 11, 11, 11, false};
};

}  // namespace
}  // namespace garavio::voucher_supplement

namespace gv::schema::testing {
// A typed suite has to be instantiated in the namespace that declares it, which is why this stands
// outside voucher_supplement.
INSTANTIATE_TYPED_TEST_SUITE_P(SupplementEditor, HandOffProtocol,
                               garavio::voucher_supplement::SupplementEditor);
}  // namespace gv::schema::testing
