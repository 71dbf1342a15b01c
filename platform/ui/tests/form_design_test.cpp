/*
 * Checks how a form builds its controls from a constant table and how they are then reached:
 * through typed handles, by kind and by member name. applyDesign takes the size, caption and font
 * and creates the controls in table order, so a container has to come before the controls placed
 * in it. Item and Array handles find controls by name and index, while prop and setProp reach the
 * same typed members by a name, with values carried in a QVariant. The fixture builds a new form
 * for each test, so one test's changes do not reach another.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

// Each row gives kind, name, array index (-1 for none), place in twips, container, caption, font
// and tab index, and may stop early. The rows are out of step on purpose: xFVehi(3) stands before
// xFVehi(1), and the tab indexes run 2, 0, 1, so design order, index order and focus order can be
// told apart.
constexpr ControlDesign kControls[] = {
    {kind<Frame>, u"Picture1", -1, {60, 60, 6000, 1500}},
    {kind<Field>, u"xFVehi", 3, {120, 120, 1800, 360}, {u"Picture1"}, u"番号", {}, 2},
    {kind<Field>, u"xFVehi", 1, {2000, 120, 1800, 360}, {u"Picture1"}, {}, {u"ＭＳ 明朝", 12, true}, 0},
    {kind<Num>, u"xNVehi", 0, {120, 600, 900, 360}, {u"Picture1"}, {}, {}, 1},
    {kind<Option>, u"xOption1", 0, {4000, 120, 900, 300}, {u"Picture1"}, u"乗用"},
    {kind<Option>, u"xOption1", 1, {4000, 480, 900, 300}, {u"Picture1"}, u"貨物"},
    {kind<Label>, u"xLInfo", -1, {60, 1700, 3000, 300}, {}, u"情報"},
    {kind<Grid>, u"VSGridCD", -1, {60, 2100, 6000, 3000}},
};
constexpr FormDesign kDesign{7200, 5400, u"設計", {u"ＭＳ ゴシック", 11.25}, kControls};

class DesignedForm : public Form {
  public:
    // Runs after the handles below are initialised; they need no control until they are called.
    DesignedForm() : Form(QStringLiteral("FDESIGNED")) { applyDesign(kDesign); }

    Item<Frame> Picture1{this, u"Picture1"};
    Array<Field> xFVehi{this, u"xFVehi"};
    Array<Num> xNVehi{this, u"xNVehi"};
    Array<Option> xOption1{this, u"xOption1"};
    Item<Label> xLInfo{this, u"xLInfo"};
    Item<Grid> VSGridCD{this, u"VSGridCD"};
};

class FormDesignTest : public ::testing::Test {
  protected:
    // Declared before the form, so it is installed while the form is built and still there when
    // the form is destroyed.
    test::TestEnv env;
    DesignedForm form;
};

TEST_F(FormDesignTest, TheFormTakesItsSizeCaptionAndFontFromTheDesign) {
    EXPECT_EQ(form.Width(), 7200);
    EXPECT_EQ(form.Height(), 5400);
    EXPECT_EQ(form.Caption(), QStringLiteral("設計"));
    EXPECT_EQ(form.FontName(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(form.FontSize(), 11.25);
}

TEST_F(FormDesignTest, ControlsComeInDesignOrderInsideTheirContainersAtTheirTwipsPlaces) {
    QStringList order;
    for (Control* c : form.controls()) {
        // Array members are written as name(index), single controls by name alone.
        order << (c->index() < 0 ? c->name() : QStringLiteral("%1(%2)").arg(c->name()).arg(c->index()));
    }
    EXPECT_EQ(order, (QStringList{"Picture1", "xFVehi(3)", "xFVehi(1)", "xNVehi(0)", "xOption1(0)",
                                  "xOption1(1)", "xLInfo", "VSGridCD"}));
    EXPECT_EQ(form.xFVehi(3)->container(), form.Picture1());
    EXPECT_EQ(form.xLInfo()->container(), nullptr);
    // The place is read back as designed, measured inside Picture1: the frame's own offset of 60,
    // 60 is not added.
    EXPECT_EQ(form.xNVehi(0)->rect(), (Rect{120, 600, 900, 360}));
    EXPECT_EQ(form.VSGridCD()->rect(), (Rect{60, 2100, 6000, 3000}));
}

TEST_F(FormDesignTest, CaptionsGoToEachKindsCaptionMember) {
    EXPECT_EQ(form.xFVehi(3)->Caption(), QStringLiteral("番号"));
    EXPECT_EQ(form.xOption1(1)->Caption(), QStringLiteral("貨物"));
    EXPECT_EQ(form.xLInfo()->Caption(), QStringLiteral("情報"));
    EXPECT_EQ(form.xFVehi(1)->Caption(), QString());
}

TEST_F(FormDesignTest, ControlsTakeTheFormsFontUnlessTheirDesignNamesOne) {
    // This row names no font, so name and size both come from the form's.
    EXPECT_EQ(form.xFVehi(3)->FontName(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(form.xFVehi(3)->FontSize(), 11.25);
    EXPECT_FALSE(form.xFVehi(3)->FontBold());
    EXPECT_EQ(form.VSGridCD()->FontSize(), 11.25);
    // This row names its own font, which replaces the form's in name, size and weight.
    EXPECT_EQ(form.xFVehi(1)->FontName(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(form.xFVehi(1)->FontSize(), 12);
    EXPECT_TRUE(form.xFVehi(1)->FontBold());
}

TEST_F(FormDesignTest, DesignedTabIndexesOrderTheFocusAndTheRestFollow) {
    form.show();
    EXPECT_EQ(form.ActiveControl(), form.xFVehi(1));  // tab index 0
    QList<Control*> visited;
    // From tab index 0 the focus goes to 1 (xNVehi(0)) and 2 (xFVehi(3)), then to the controls
    // without a tab index in table order. The frame and the label are passed over.
    for (int i = 0; i < 5; ++i) {
        form.focusNext();
        visited << form.ActiveControl();
    }
    EXPECT_EQ(visited, (QList<Control*>{form.xNVehi(0), form.xFVehi(3), form.xOption1(0), form.xOption1(1),
                                        form.VSGridCD()}));
    form.unload();
}

TEST_F(FormDesignTest, ArraysListTheirMembersByIndexAndSeeMembersAddedLater) {
    // Sorted by index, although the table lists 3 before 1.
    EXPECT_EQ(form.xFVehi.all(), (QList<Field*>{form.xFVehi(1), form.xFVehi(3)}));
    // Added after the handle was created and after the design was applied; the handle finds it
    // because it looks its members up on each call.
    auto* added = form.add<Field>(QStringLiteral("xFVehi"), 7, form.Picture1());
    EXPECT_EQ(form.xFVehi(7), added);
    EXPECT_EQ(form.xFVehi.all().size(), 3);
}

TEST_F(FormDesignTest, AMissingOrMistypedControlIsAFaultOfTheFormsCode) {
    // The design has indexes 1 and 3 only; a gap in the array is a fault, not a null result.
    EXPECT_THROW(form.xFVehi(2), std::logic_error);
    // The name exists, but as a Label; asking for the wrong type fails just like a missing name.
    EXPECT_THROW(form.item<Grid>(u"xLInfo"), std::logic_error);
    EXPECT_THROW(form.item<Field>(u"xFVehi"), std::logic_error);  // the array has no member without index
}

TEST(FormDesign, AContainerNamedBeforeItIsDesignedIsAFault) {
    test::TestEnv env;
    // The field names Frame1 one row before the frame is created, so its container cannot be found
    // when its turn comes.
    static constexpr ControlDesign kBroken[] = {
        {kind<Field>, u"xField", -1, {0, 0, 100, 100}, {u"Frame1"}},
        {kind<Frame>, u"Frame1", -1, {0, 0, 100, 100}},
    };
    // A plain Form, so that applyDesign is called inside the check and not in a constructor.
    Form form(QStringLiteral("F"));
    EXPECT_THROW(form.applyDesign({.controls = kBroken}), std::logic_error);
}

TEST_F(FormDesignTest, TheWalkByKindKeepsDesignOrder) {
    QStringList fields;
    // Selects by the name of the kind, not of the control: the fields are called xFVehi here, and
    // the Num is left out.
    for (Control* c : form.controls(u"xField")) {
        fields << QString::number(c->index());
    }
    // Design order, unlike the handle's all(), which sorts by index.
    EXPECT_EQ(fields, (QStringList{"3", "1"}));
    EXPECT_EQ(form.all<Option>(), (QList<Option*>{form.xOption1(0), form.xOption1(1)}));
    // A kind with no control on the form gives an empty list and raises nothing.
    EXPECT_TRUE(form.controls(u"xKana").isEmpty());
}

// --- members by name ----------------------------------------------------------------------

TEST_F(FormDesignTest, EveryControlReadsAndSetsItsMembersByNameThroughItsTypedMembers) {
    struct Case {
        const char* name;
        Control* control;
        // Serves as both the value to set and the value expected back.
        QVariant value;
        // Reads the same member through its typed getter, to prove that the name leads to the real
        // member and not to a separate store.
        std::function<QVariant()> typed;
    };
    Field* field = form.xFVehi(3);
    Num* num = form.xNVehi(0);
    Option* option = form.xOption1(1);
    Label* label = form.xLInfo();
    // The rows run in order on the same controls, so earlier settings still hold for later ones:
    // Text is set to 1234 after ZeroFill, the format 00000 and Locked, and must still read back as
    // 1234. Colours are cast to int to match the type of the values given.
    const Case cases[] = {
        {"Tag", field, QStringLiteral("5"), [&] { return QVariant(field->Tag()); }},
        {"DataField", field, QStringLiteral("TVehi-PlateNo"), [&] { return QVariant(field->DataField()); }},
        {"DataMember", field, QStringLiteral("SELECT 1"), [&] { return QVariant(field->DataMember()); }},
        {"WhatsThisHelpID", num, 99, [&] { return QVariant(num->WhatsThisHelpID()); }},
        {"Visible", label, false, [&] { return QVariant(label->Visible()); }},
        {"Enabled", option, false, [&] { return QVariant(option->Enabled()); }},
        {"Left", num, 1500, [&] { return QVariant(num->Left()); }},
        {"BackColor", field, 0xFAE4D2, [&] { return QVariant(int(field->BackColor())); }},
        {"BorderColor", num, 0xC56B32, [&] { return QVariant(int(num->BorderColor())); }},
        {"BorderColor", label, 0x8080FF, [&] { return QVariant(int(label->BorderColor())); }},
        {"CaptionColor", field, 0xFF, [&] { return QVariant(int(field->CaptionColor())); }},
        {"CaptionDisabledColor", field, 0x808080,
         [&] { return QVariant(int(field->CaptionDisabledColor())); }},
        {"InputAreaColor", num, 0xFFF5F5, [&] { return QVariant(int(num->InputAreaColor())); }},
        {"CancelKey", field, 1, [&] { return QVariant(field->CancelKey()); }},
        {"LostFocusAtFullInput", field, true, [&] { return QVariant(field->LostFocusAtFullInput()); }},
        {"LostFocusAtHorzArrow", num, 2, [&] { return QVariant(num->LostFocusAtHorzArrow()); }},
        {"LostFocusAtVertArrow", num, 1, [&] { return QVariant(num->LostFocusAtVertArrow()); }},
        {"ExitCode", field, 5, [&] { return QVariant(field->ExitCode()); }},
        {"MaxLengthB", field, 10, [&] { return QVariant(field->MaxLengthB()); }},
        {"ZeroFill", field, true, [&] { return QVariant(field->ZeroFill()); }},
        {"DataFormat", field, QStringLiteral("00000"), [&] { return QVariant(field->DataFormat()); }},
        {"Locked", field, true, [&] { return QVariant(field->Locked()); }},
        {"Text", field, QStringLiteral("1234"), [&] { return QVariant(field->Text()); }},
        {"Value", option, true, [&] { return QVariant(option->Value()); }},
        {"Caption", label, QStringLiteral("中止。。。"), [&] { return QVariant(label->Caption()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->setProp(QString::fromLatin1(c.name), c.value);
        // Checks setting by name through the typed getter; the next line checks reading by name.
        EXPECT_EQ(c.typed(), c.value);
        EXPECT_EQ(c.control->prop(QString::fromLatin1(c.name)), c.value);
    }
}

TEST_F(FormDesignTest, NamesMatchWithoutRegardToCaseAndValuesConvertAsAnAssignmentDoes) {
    Field* field = form.xFVehi(3);
    // A lower-case name and a string of digits: the name is matched and the text becomes the
    // number 12.
    field->setProp(u"maxlengthb", QStringLiteral("12"));
    EXPECT_EQ(field->MaxLengthB(), 12);
    field->setProp(u"TEXT", 5);
    EXPECT_EQ(field->Text(), QStringLiteral("5"));
    field->setProp(u"LostFocusAtFullInput", -1);  // True as a number
    EXPECT_TRUE(field->LostFocusAtFullInput());
    // A system colour given as the Long the forms write keeps its bits.
    field->setProp(u"BackColor", qint32(0x8000000F));
    // The value has its top bit set, so as a qint32 it is -2147483633. The typed getter shows the
    // same bits unsigned, and reading by name gives the signed number back.
    EXPECT_EQ(field->BackColor(), 0x8000000Fu);
    EXPECT_EQ(field->prop(u"BackColor"), QVariant(qint32(0x8000000F)));
}

TEST_F(FormDesignTest, AMemberTheKindLacksRaises438AndAReadOnlyOne383) {
    // Gives the number of the VbError raised, or 0 when nothing is raised, so a call that wrongly
    // succeeds fails the comparison. Any other exception passes through and fails the test.
    const auto errorOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([&] { form.xLInfo()->setProp(u"CancelKey", 1); }), 438);
    // Reading a member the kind lacks raises the same 438 as setting one.
    EXPECT_EQ(errorOf([&] { (void)form.Picture1()->prop(u"Text"); }), 438);
    EXPECT_EQ(errorOf([&] { form.xFVehi(3)->setProp(u"Name", QStringLiteral("x")); }), 383);
    // The member exists and can be set, but abc is no number, so the conversion fails with 13, a
    // type mismatch.
    EXPECT_EQ(errorOf([&] { form.xFVehi(3)->setProp(u"MaxLengthB", QStringLiteral("abc")); }), 13);
    // hasProp answers the question without raising 438, and it ignores case as prop does.
    EXPECT_FALSE(form.xLInfo()->hasProp(u"ZeroFill"));
    EXPECT_TRUE(form.xFVehi(3)->hasProp(u"zerofill"));
    // Members of an array share one Name; the Index tells them apart.
    EXPECT_EQ(form.xFVehi(3)->prop(u"Name"), QVariant(QStringLiteral("xFVehi")));
    EXPECT_EQ(form.xFVehi(3)->prop(u"Index"), QVariant(3));
}

TEST_F(FormDesignTest, AWalkSetsTheInputSettingsByNameOnEveryFieldKind) {
    // What the editors do on every display: the same settings on every input control.
    for (Control* c : form.controls()) {
        // The walk also meets the frame, the options, the label and the grid; setting CancelKey on
        // one that lacks it would raise 438.
        if (c->hasProp(u"CancelKey")) {
            c->setProp(u"CancelKey", 1);
            c->setProp(u"LostFocusAtFullInput", true);
            c->setProp(u"LostFocusAtHorzArrow", 2);
            c->setProp(u"LostFocusAtVertArrow", 0);
        }
    }
    // InputControl is the common base of Field and Num, so one typed walk reaches both kinds.
    for (InputControl* c : form.all<InputControl>()) {
        SCOPED_TRACE(c->name().toStdString());
        EXPECT_EQ(c->CancelKey(), 1);
        EXPECT_TRUE(c->LostFocusAtFullInput());
        EXPECT_EQ(c->LostFocusAtHorzArrow(), 2);
    }
    // Two fields and one Num. The count also keeps the loop above from passing with nothing to
    // check.
    EXPECT_EQ(form.all<InputControl>().size(), 3);
}

}  // namespace
}  // namespace gv::ui
