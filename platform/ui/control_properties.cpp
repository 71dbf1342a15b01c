// The members each kind of control offers by name. One table per kind, built once; each names
// the typed member that serves it, so a member read by name and by code never differ.
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/control.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/input_control.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/property.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/timer.h"
#include "platform/values/vb_error.h"

namespace gv::ui {

namespace {

// Takes the table through the virtual properties(), so the control's real kind decides which names
// exist. prop and setProp both come through here, and an unknown name therefore fails with the
// same error 438 whether it is read or written.
const Property& findOrRaise(const Control& control, QStringView name) {
    const Property* p = control.properties().find(name);
    if (p == nullptr) {
        throw VbError(438,
                      QStringLiteral("オブジェクトは、このプロパティまたはメソッドをサポートしていません。"));
    }
    return *p;
}

}  // namespace

// Asks without raising, so a walk over mixed controls can test a name first. True does not mean
// the member can be set: a combo has ListCount, yet setProp on it raises error 383.
bool Control::hasProp(QStringView name) const {
    return properties().find(name) != nullptr;
}

QVariant Control::prop(QStringView name) const {
    // The entry comes from this object's own table and is then applied to this same object, so a
    // getter bound to Num's members is handed a Num.
    return findOrRaise(*this, name).get(*this);
}

// The checks come in a fixed order: unknown name, then read-only, then the setter with its
// conversion of the value. In the first two cases the control is left untouched.
void Control::setProp(QStringView name, const QVariant& value) {
    const Property& p = findOrRaise(*this, name);
    // An entry without a setter marks a read-only member such as Name or Index. This has to be
    // tested before p.set is called below.
    if (!p.set) {
        // The name in the message is the one held by the entry, not the caller's argument; an
        // attempt to set the index by name puts 'Index' at its start.
        throw VbError(383, QStringLiteral("'%1' プロパティは値の取得のみ可能です。").arg(p.name));
    }
    // Runs the typed setter with all its effects: Visible set to true by name refreshes the widget
    // and makes the widgets of what the control holds, as setVisible does when called directly.
    p.set(*this, value);
}

// The root of the tables, with the members that all controls have in common. It also serves any
// kind that does not override properties().
const PropertyTable& Control::properties() const {
    using C = Control;
    // Built on the first call and kept until the program ends; the language guarantees that this
    // happens once, even with several threads. The nullptr says that there is no table beneath
    // this one. Left, Top, Width and Height are separate entries, so placing a control by name
    // refreshes it four times where move does it once.
    static const PropertyTable table(
        nullptr,
        {
            readOnly<C>(QStringLiteral("Name"), &C::name),
            readOnly<C>(QStringLiteral("Index"), &C::index),
            member<C>(QStringLiteral("Tag"), &C::Tag, &C::setTag),
            member<C>(QStringLiteral("DataField"), &C::DataField, &C::setDataField),
            member<C>(QStringLiteral("DataMember"), &C::DataMember, &C::setDataMember),
            member<C>(QStringLiteral("WhatsThisHelpID"), &C::WhatsThisHelpID, &C::setWhatsThisHelpID),
            member<C>(QStringLiteral("Visible"), &C::Visible, &C::setVisible),
            member<C>(QStringLiteral("Enabled"), &C::Enabled, &C::setEnabled),
            member<C>(QStringLiteral("Left"), &C::Left, &C::setLeft),
            member<C>(QStringLiteral("Top"), &C::Top, &C::setTop),
            member<C>(QStringLiteral("Width"), &C::Width, &C::setWidth),
            member<C>(QStringLiteral("Height"), &C::Height, &C::setHeight),
            member<C>(QStringLiteral("BackColor"), &C::BackColor, &C::setBackColor),
            member<C>(QStringLiteral("ForeColor"), &C::ForeColor, &C::setForeColor),
            member<C>(QStringLiteral("FontName"), &C::FontName, &C::setFontName),
            member<C>(QStringLiteral("FontSize"), &C::FontSize, &C::setFontSize),
            member<C>(QStringLiteral("FontBold"), &C::FontBold, &C::setFontBold),
            member<C>(QStringLiteral("TabIndex"), &C::TabIndex, &C::setTabIndex),
            member<C>(QStringLiteral("TabStop"), &C::TabStop, &C::setTabStop),
            member<C>(QStringLiteral("ToolTipText"), &C::ToolTipText, &C::setToolTipText),
        });
    // The same object comes back on each call, which lets the tables of the other kinds hold its
    // address.
    return table;
}

// A middle layer: Field, Num and Combo name this table as their base, so a member that all three
// share belongs here and not in each of theirs.
const PropertyTable& InputControl::properties() const {
    using C = InputControl;
    // The Control:: in front matters, as it switches virtual dispatch off. A plain properties()
    // would call this same override again while its static table is still being built. The tables
    // below name their base in the same way.
    static const PropertyTable table(
        &Control::properties(),
        {
            member<C>(QStringLiteral("CancelKey"), &C::CancelKey, &C::setCancelKey),
            member<C>(QStringLiteral("LostFocusAtFullInput"), &C::LostFocusAtFullInput,
                      &C::setLostFocusAtFullInput),
            member<C>(QStringLiteral("LostFocusAtHorzArrow"), &C::LostFocusAtHorzArrow,
                      &C::setLostFocusAtHorzArrow),
            member<C>(QStringLiteral("LostFocusAtVertArrow"), &C::LostFocusAtVertArrow,
                      &C::setLostFocusAtVertArrow),
            member<C>(QStringLiteral("ExitCode"), &C::ExitCode, &C::setExitCode),
            member<C>(QStringLiteral("BorderColor"), &C::BorderColor, &C::setBorderColor),
            member<C>(QStringLiteral("CaptionColor"), &C::CaptionColor, &C::setCaptionColor),
            member<C>(QStringLiteral("CaptionBackColor"), &C::CaptionBackColor, &C::setCaptionBackColor),
            member<C>(QStringLiteral("CaptionDisabledColor"), &C::CaptionDisabledColor,
                      &C::setCaptionDisabledColor),
            member<C>(QStringLiteral("InputAreaColor"), &C::InputAreaColor, &C::setInputAreaColor),
        });
    return table;
}

// The content of a field goes by the name Text. Caption, CaptionSize, Locked, SelStart and
// SelLength are listed here and again for Num because the layer beneath lacks them, so a change to
// how one is offered has to be made in both places.
const PropertyTable& Field::properties() const {
    using C = Field;
    // The base table is an argument, so it is complete before this one is. Statics are destroyed
    // in reverse order of completion, so the pointer kept here also stays good while the program
    // shuts down.
    static const PropertyTable table(
        &InputControl::properties(),
        {
            member<C>(QStringLiteral("Text"), &C::Text, &C::setText),
            member<C>(QStringLiteral("SelStart"), &C::SelStart, &C::setSelStart),
            member<C>(QStringLiteral("SelLength"), &C::SelLength, &C::setSelLength),
            member<C>(QStringLiteral("Locked"), &C::Locked, &C::setLocked),
            member<C>(QStringLiteral("MaxLengthB"), &C::MaxLengthB, &C::setMaxLengthB),
            member<C>(QStringLiteral("ZeroFill"), &C::ZeroFill, &C::setZeroFill),
            member<C>(QStringLiteral("DataFormat"), &C::DataFormat, &C::setDataFormat),
            member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
            member<C>(QStringLiteral("CaptionSize"), &C::CaptionSize, &C::setCaptionSize),
        });
    return table;
}

// The content goes by the name Value, not Text. Neither this table nor the two beneath it has
// Text, so a walk that reads Text from each input control gets error 438 at the first Num.
const PropertyTable& Num::properties() const {
    using C = Num;
    // The compiler checks the member pointers but not the strings: a wrong &C::MaxValue does not
    // build, while a misspelt "MaxValue" shows up only when a lookup raises error 438.
    static const PropertyTable table(
        &InputControl::properties(),
        {
            member<C>(QStringLiteral("Value"), &C::Value, &C::setValue),
            member<C>(QStringLiteral("MaxValue"), &C::MaxValue, &C::setMaxValue),
            member<C>(QStringLiteral("MinValue"), &C::MinValue, &C::setMinValue),
            member<C>(QStringLiteral("DecimalPlaces"), &C::DecimalPlaces, &C::setDecimalPlaces),
            member<C>(QStringLiteral("Format"), &C::Format, &C::setFormat),
            member<C>(QStringLiteral("LightColor"), &C::LightColor, &C::setLightColor),
            member<C>(QStringLiteral("Locked"), &C::Locked, &C::setLocked),
            member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
            member<C>(QStringLiteral("CaptionSize"), &C::CaptionSize, &C::setCaptionSize),
            member<C>(QStringLiteral("SelStart"), &C::SelStart, &C::setSelStart),
            member<C>(QStringLiteral("SelLength"), &C::SelLength, &C::setSelLength),
        });
    return table;
}

// ListCount is the only read-only entry outside the root table: it can be read by name, but
// setting it raises error 383.
const PropertyTable& Combo::properties() const {
    using C = Combo;
    // Unlike Field and Num, a combo offers no Locked, SelStart or SelLength. Code that locks input
    // controls by name has to ask hasProp first.
    static const PropertyTable table(
        &InputControl::properties(),
        {
            member<C>(QStringLiteral("ListIndex"), &C::ListIndex, &C::setListIndex),
            readOnly<C>(QStringLiteral("ListCount"), &C::ListCount),
            member<C>(QStringLiteral("Text"), &C::Text, &C::setText),
            member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
            member<C>(QStringLiteral("CaptionSize"), &C::CaptionSize, &C::setCaptionSize),
            member<C>(QStringLiteral("DroppedWidth"), &C::DroppedWidth, &C::setDroppedWidth),
            member<C>(QStringLiteral("DefHeight"), &C::DefHeight, &C::setDefHeight),
            member<C>(QStringLiteral("ItemBorder"), &C::ItemBorder, &C::setItemBorder),
            member<C>(QStringLiteral("ItemBorderColor"), &C::ItemBorderColor, &C::setItemBorderColor),
            member<C>(QStringLiteral("ItemVertBorder"), &C::ItemVertBorder, &C::setItemVertBorder),
            member<C>(QStringLiteral("ItemVertBorderColor"), &C::ItemVertBorderColor,
                      &C::setItemVertBorderColor),
            member<C>(QStringLiteral("SelectedColor"), &C::SelectedColor, &C::setSelectedColor),
            member<C>(QStringLiteral("ListSql"), &C::ListSql, &C::setListSql),
        });
    return table;
}

// Builds directly on Control's table, so names of the input layer such as ExitCode or CaptionColor
// raise error 438 on a button.
const PropertyTable& CmdBtn::properties() const {
    using C = CmdBtn;
    // The three captions are separate entries with separate setters; code that changes a button's
    // texts by name has to address each one it means.
    static const PropertyTable table(
        &Control::properties(),
        {
            member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
            member<C>(QStringLiteral("CaptionStd"), &C::CaptionStd, &C::setCaptionStd),
            member<C>(QStringLiteral("CaptionShift"), &C::CaptionShift, &C::setCaptionShift),
            member<C>(QStringLiteral("VKeyName"), &C::VKeyName, &C::setVKeyName),
            member<C>(QStringLiteral("ExtraKey1"), &C::ExtraKey1, &C::setExtraKey1),
        });
    return table;
}

// Lists the same two names as Check but cannot share a table with it, because the entries hold
// pointers to members of Option itself.
const PropertyTable& Option::properties() const {
    using C = Option;
    static const PropertyTable table(&Control::properties(),
                                     {
                                         member<C>(QStringLiteral("Value"), &C::Value, &C::setValue),
                                         member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
                                     });
    return table;
}

// Num, Option, Check and ProgressBar each offer a Value, bound to their own class's setter.
// Finding the name therefore does not tell a walk what kind of value it may put there; kind()
// does.
const PropertyTable& Check::properties() const {
    using C = Check;
    static const PropertyTable table(&Control::properties(),
                                     {
                                         member<C>(QStringLiteral("Value"), &C::Value, &C::setValue),
                                         member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
                                     });
    return table;
}

// An image has no Caption, here or in the root table, so a walk that sets captions by name has to
// leave images out.
const PropertyTable& Image::properties() const {
    using C = Image;
    static const PropertyTable table(&Control::properties(),
                                     {
                                         member<C>(QStringLiteral("Picture"), &C::Picture, &C::setPicture),
                                         member<C>(QStringLiteral("Stretch"), &C::Stretch, &C::setStretch),
                                     });
    return table;
}

// Min, Max and Value are set one call at a time, so each setter meets the other two as they are at
// that moment. The order is up to the caller.
const PropertyTable& ProgressBar::properties() const {
    using C = ProgressBar;
    static const PropertyTable table(&Control::properties(),
                                     {
                                         member<C>(QStringLiteral("Min"), &C::Min, &C::setMin),
                                         member<C>(QStringLiteral("Max"), &C::Max, &C::setMax),
                                         member<C>(QStringLiteral("Value"), &C::Value, &C::setValue),
                                     });
    return table;
}

// Tabs and Tab differ by one letter and both can be set, so mixing them up reaches the wrong
// member without raising error 438.
const PropertyTable& TabControl::properties() const {
    using C = TabControl;
    static const PropertyTable table(&Control::properties(),
                                     {
                                         member<C>(QStringLiteral("Tabs"), &C::Tabs, &C::setTabs),
                                         member<C>(QStringLiteral("Tab"), &C::Tab, &C::setTab),
                                         member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
                                     });
    return table;
}

// BorderColor here is the label's own and shares only its name with the one of the input controls.
// A label's text and background colours are the root table's ForeColor and BackColor; CaptionColor
// does not exist for it.
const PropertyTable& Label::properties() const {
    using C = Label;
    static const PropertyTable table(
        &Control::properties(),
        {
            member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
            member<C>(QStringLiteral("BorderColor"), &C::BorderColor, &C::setBorderColor),
        });
    return table;
}

// Needs only the caption. Visible and Enabled come from the root table, and setting them by name
// on a frame also decides whether the controls in it count as shown and enabled, since those
// checks climb through the containers.
const PropertyTable& Frame::properties() const {
    using C = Frame;
    static const PropertyTable table(&Control::properties(),
                                     {
                                         member<C>(QStringLiteral("Caption"), &C::Caption, &C::setCaption),
                                     });
    return table;
}

// Interval is all a timer adds. Switching one by name goes through the root table's Enabled, whose
// setter calls enabledChanged when the value really changes.
const PropertyTable& Timer::properties() const {
    using C = Timer;
    static const PropertyTable table(&Control::properties(),
                                     {
                                         member<C>(QStringLiteral("Interval"), &C::Interval, &C::setInterval),
                                     });
    return table;
}

// Offers the six values that a dialog call works with. ShowOpen and ShowSave are methods and have
// no entry, so asking for them by name raises error 438; they are called on the typed control.
const PropertyTable& CommonDialog::properties() const {
    using C = CommonDialog;
    // FileName serves both directions: set before the dialog it is passed in as the file name, and
    // read afterwards it gives the path chosen.
    static const PropertyTable table(
        &Control::properties(),
        {
            member<C>(QStringLiteral("Flags"), &C::Flags, &C::setFlags),
            member<C>(QStringLiteral("InitDir"), &C::InitDir, &C::setInitDir),
            member<C>(QStringLiteral("Filter"), &C::Filter, &C::setFilter),
            member<C>(QStringLiteral("DialogTitle"), &C::DialogTitle, &C::setDialogTitle),
            member<C>(QStringLiteral("CancelError"), &C::CancelError, &C::setCancelError),
            member<C>(QStringLiteral("FileName"), &C::FileName, &C::setFileName),
        });
    return table;
}

// Two getters, selectionMode and focusRect, begin with a small letter, while the strings keep the
// capital. A lookup sees only the string, so callers ask for "SelectionMode" and "FocusRect".
const PropertyTable& Grid::properties() const {
    using C = Grid;
    // An entry carries one value and no further arguments, so a member that needs a row or column
    // number cannot be offered this way. Row and Col are plain values and can be.
    static const PropertyTable table(
        &Control::properties(),
        {
            member<C>(QStringLiteral("Rows"), &C::Rows, &C::setRows),
            member<C>(QStringLiteral("Cols"), &C::Cols, &C::setCols),
            member<C>(QStringLiteral("Row"), &C::Row, &C::setRow),
            member<C>(QStringLiteral("Col"), &C::Col, &C::setCol),
            member<C>(QStringLiteral("TopRow"), &C::TopRow, &C::setTopRow),
            member<C>(QStringLiteral("LeftCol"), &C::LeftCol, &C::setLeftCol),
            member<C>(QStringLiteral("EditText"), &C::EditText, &C::setEditText),
            member<C>(QStringLiteral("SelectionMode"), &C::selectionMode, &C::setSelectionMode),
            member<C>(QStringLiteral("BackColorSel"), &C::BackColorSel, &C::setBackColorSel),
            member<C>(QStringLiteral("FocusColor"), &C::FocusColor, &C::setFocusColor),
            member<C>(QStringLiteral("BackColorFixed"), &C::BackColorFixed, &C::setBackColorFixed),
            member<C>(QStringLiteral("ForeColorFixed"), &C::ForeColorFixed, &C::setForeColorFixed),
            member<C>(QStringLiteral("GridColor"), &C::GridColor, &C::setGridColor),
            member<C>(QStringLiteral("BackColorBkg"), &C::BackColorBkg, &C::setBackColorBkg),
            member<C>(QStringLiteral("MergeCells"), &C::MergeCells, &C::setMergeCells),
            member<C>(QStringLiteral("Editable"), &C::Editable, &C::setEditable),
            member<C>(QStringLiteral("Redraw"), &C::Redraw, &C::setRedraw),
            member<C>(QStringLiteral("BackColorAlternate"), &C::BackColorAlternate,
                      &C::setBackColorAlternate),
            member<C>(QStringLiteral("ExtendLastCol"), &C::ExtendLastCol, &C::setExtendLastCol),
            member<C>(QStringLiteral("FocusRect"), &C::focusRect, &C::setFocusRect),
            member<C>(QStringLiteral("AllowUserResizing"), &C::AllowUserResizing, &C::setAllowUserResizing),
        });
    return table;
}

}  // namespace gv::ui
