// The hand-offs of the reminder screen to the outside libraries and their answers.
#include "outside/outside_libraries.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/grid.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"
#include "reminders/screen/reminder_libraries.h"

namespace garavio::reminders {

namespace {

constexpr std::int32_t kByCustomer = 1;
constexpr std::int32_t kByVehicle = 2;
// The option the screen hands the output and intake-status libraries: theirs to read.
constexpr std::int32_t kCallerOption = 1;
const QString kProgram = QStringLiteral("QV2XDP11");

// The output kinds of the mail buttons (4 postcards, 5 labels, 6 envelopes).
constexpr std::int32_t kInspectionPostcards = 44;
constexpr std::int32_t kCheckPostcards = 45;
constexpr std::int32_t kLabels = 5;
constexpr std::int32_t kEnvelopes = 6;

// The library answers from inside its own signal: it goes once that has returned.
template <class T>
void release(std::unique_ptr<T>& member) {
    if (member != nullptr) {
        member.release()->deleteLater();
    }
}

QVariant formValue(gv::ui::Form* form) {
    return QVariant::fromValue(static_cast<QObject*>(form));
}

}  // namespace

// The list as it stands, marks included, to the postcard, label or envelope output; the screen
// stays as it is while the output runs.
void FQV2XDP11::ShowMailOutput(int index) {
    if (!listIsFilled()) {
        return;
    }
    std::int32_t kind = kEnvelopes;
    if (index == 4) {
        kind = Sw1(1)->Value() ? kCheckPostcards : kInspectionPostcards;
    } else if (index == 5) {
        kind = kLabels;
    }
    release(mclsQV2XDPH51);
    mclsQV2XDPH51 = gv::outside::createLibrary(kMailOutput);
    QObject::connect(mclsQV2XDPH51.get(), &gv::outside::HandOffLibrary::TerminateForm, this,
                     [this](std::int32_t next) { mailOutputClosed(next); });
    gv::outside::HandOffLibrary& output = *mclsQV2XDPH51;
    output.hand(QStringLiteral("OwnerForm"), formValue(this));
    output.hand(QStringLiteral("List"), QVariant::fromValue(static_cast<QObject*>(vsList())));
    output.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    output.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    output.hand(QStringLiteral("ID"), glngID);
    output.hand(QStringLiteral("PGName"), kProgram);
    output.hand(QStringLiteral("BCODE"), glngBCODE);
    output.hand(QStringLiteral("CallerOption"), kCallerOption);
    output.show(kind);
}

// The intake status of the current row's vehicle (or its customer when the list has no vehicle
// column); the screen hides while that window is open.
void FQV2XDP11::ShowIntakeStatus() {
    gv::ui::Grid& list = *vsList();
    const int row = list.Row();
    if (!listIsFilled() || !isListedRow(row)) {
        return;
    }
    release(mclsQV2XD10J);
    mclsQV2XD10J = gv::outside::createLibrary(kIntakeStatus);
    QObject::connect(mclsQV2XD10J.get(), &gv::outside::HandOffLibrary::TerminateForm, this,
                     [this](std::int32_t next) { intakeStatusClosed(next); });
    gv::outside::HandOffLibrary& intake = *mclsQV2XD10J;
    intake.hand(QStringLiteral("OwnerForm"), formValue(this));
    const int vehicleCol = list.ColIndex(QStringLiteral("TVehi-No"));
    if (vehicleCol > 0) {
        intake.hand(QStringLiteral("ShowMode"), kByVehicle);
        intake.hand(QStringLiteral("VehiNo"), gv::vb::cdbl(list.data(row, vehicleCol)));
    } else {
        intake.hand(QStringLiteral("ShowMode"), kByCustomer);
    }
    intake.hand(QStringLiteral("UserNo"),
                gv::vb::cdbl(list.data(row, list.ColIndex(QStringLiteral("TUser-No")))));
    intake.hand(QStringLiteral("CallerOption"), kCallerOption);
    intake.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    intake.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    intake.hand(QStringLiteral("ID"), glngID);
    intake.hand(QStringLiteral("TCODE"), glngTCODE);
    intake.hand(QStringLiteral("BCODE"), glngBCODE);
    if (intake.show(0)) {
        hide();
    }
}

// 条件: the search themes in their editor, the chosen one first. The list built with the old
// theme no longer matches, so it is cleared.
void FQV2XDP11::xCmdBtn2_Click() {
    if (!xSCombo()->Enabled()) {
        return;
    }
    clearList();
    const int chosen = xSCombo()->ListIndex();
    release(mclsQV2XDP001);
    mclsQV2XDP001 = gv::outside::createLibrary(kThemeEditor);
    QObject::connect(mclsQV2XDP001.get(), &gv::outside::HandOffLibrary::TerminateForm, this,
                     [this](std::int32_t next) { themeEditorClosed(next); });
    gv::outside::ThemeEditorLibrary& editor = *mclsQV2XDP001;
    editor.hand(QStringLiteral("OwnerForm"), formValue(this));
    editor.hand(QStringLiteral("ThemeNo"),
                chosen < 0 ? QStringLiteral("0") : QString::number(xSCombo()->ItemData(chosen)));
    editor.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    editor.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    editor.hand(QStringLiteral("ID"), glngID);
    editor.hand(QStringLiteral("PGName"), kProgram);
    editor.hand(QStringLiteral("BCODE"), glngBCODE);
    editor.show(0);
}

// A library that answers 1 asks the host to close as well: the screen closes with it.
bool FQV2XDP11::closeWithLibrary(std::int32_t lngNextProc) {
    if (lngNextProc != 1) {
        return false;
    }
    glngNextProc = 1;
    mCloseTimer->arm(gintUnloadDelay);
    return true;
}

void FQV2XDP11::intakeStatusClosed(std::int32_t lngNextProc) {
    if (closeWithLibrary(lngNextProc)) {
        return;
    }
    show();
    release(mclsQV2XD10J);
}

void FQV2XDP11::mailOutputClosed(std::int32_t lngNextProc) {
    if (closeWithLibrary(lngNextProc)) {
        return;
    }
    release(mclsQV2XDPH51);
}

// The themes may have been renamed, added or deleted: the list is read again and the theme at
// the old place chosen again while there is one.
void FQV2XDP11::themeEditorClosed(std::int32_t lngNextProc) {
    if (closeWithLibrary(lngNextProc)) {
        return;
    }
    release(mclsQV2XDP001);
    gv::ui::Combo& themes = *xSCombo();
    const int chosen = themes.ListIndex();
    themes.Clear();
    FillComboFromSql(themes);
    themes.setText(QString());
    if (chosen < themes.ListCount()) {
        themes.setListIndex(chosen);
    }
}

}  // namespace garavio::reminders
