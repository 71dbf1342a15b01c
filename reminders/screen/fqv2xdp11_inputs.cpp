/*
 * Fills the reminder screen's selection inputs, sets their starting values and keeps what is typed
 * in them usable by GetList. wireInputs ties the controls' events to the handlers here; the date
 * parts, eras and theme are corrected as they change or lose focus. Changing the list kind or a
 * mail box, or entering the theme combo, empties the list, since its rows would no longer match
 * the inputs. setDefaultPeriod dereferences mobjSysHelper, so that helper must exist before it
 * runs.
 */
#include <QDate>

#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"

namespace garavio::reminders {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr int kEnter = 13;

// The calling programs that come with a selection of their own: the theme combo shows where
// the list comes from and no theme applies.
struct LockedCaller {
    QStringView program;
    QStringView shown;
};
constexpr LockedCaller kLockedCallers[] = {
    {u"QV2XDB61", u"売上伝票一覧からの検索"}, {u"QV2XDB63", u"未入金一覧からの検索"},
    {u"QV2XDH61", u"見積伝票一覧からの検索"}, {u"QV2XDH62", u"入庫伝票一覧からの検索"},
    {u"QV2XDH63", u"予約伝票一覧からの検索"},
};

struct IntervalItem {
    int data;
    QStringView text;
};
// "全て" must stay first: Sw1_Click selects it by position 0, not by its value 999.
constexpr IntervalItem kIntervals[] = {
    {999, u"全て"}, {12, u"１２ヶ月定期点検"}, {6, u"６ヶ月定期点検"}, {3, u"３ヶ月定期点検"}};

}  // namespace

// Every combo fill passes through here, and the first one also loads the cost settings and the
// vsTHiyoInfo grid that RowServices hands to the list builder. Later fills, such as the one after
// the theme editor closes, find the pointer set and refill the combo alone.
void FQV2XDP11::FillComboFromSql(gv::ui::Combo& combo) {
    // The qualifier reaches the free function; without it this method would call itself.
    garavio::FillComboFromSql(combo, mcnReminder);
    if (mclsTHiyoCtlInfo == nullptr) {
        mclsTHiyoCtlInfo = std::make_shared<gv::suite::clsCCOL>();
        gv::db::Recordset rs;
        rs.open(u"SELECT TOP 1 * FROM THiyoCtlInfo WHERE [THiyoCtl-No]=3", mcnReminder);
        mclsTHiyoCtlInfo->LoadRecord(rs);
        rs.close();
        rs.open(u"SELECT * FROM THiyoInfo ORDER BY [THiyo-Code]", mcnReminder);
        mclsTHiyoCtlInfo->LoadRows(*vsTHiyoInfo(), rs);
    }
}

void FQV2XDP11::InitSelectionCombos() {
    for (gv::ui::Combo* era : xCDgg.all()) {
        FillComboFromSql(*era);
    }
    FillComboFromSql(*xSCombo());
    xDrop()->Clear();
    for (const IntervalItem& interval : kIntervals) {
        xDrop()->AddItem(interval.text.toString(), interval.data);
    }
    xDrop()->setListIndex(-1);
}

// With index -1 ReadDueRows sees no theme chosen, and the disabled combo makes xCmdBtn2_Click
// return before it opens the theme editor. For a program not in the table the combo is left as it
// is.
void FQV2XDP11::applyThemeLock() {
    for (const LockedCaller& caller : kLockedCallers) {
        if (gstrPGName == caller.program) {
            xSCombo()->setEnabled(false);
            xSCombo()->setListIndex(-1);
            xSCombo()->setText(caller.shown.toString());
        }
    }
}

// The default period is the whole of next month. On 15 December 2024 it starts at 1 January 2025
// and ends at 1 February less one day, 31 January; counting from the first of the month keeps
// short months from shifting either end.
void FQV2XDP11::setDefaultPeriod() {
    const QDate today = gv::Clock::today().date();
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate from = thisMonth.addMonths(1);
    const QDate to = thisMonth.addMonths(2).addDays(-1);
    DateToEraFields(*mobjSysHelper, gv::OaDate::fromDate(from), *xCDgg(0), *xNNkin(0), *xNNkin(1),
                    *xNNkin(2));
    DateToEraFields(*mobjSysHelper, gv::OaDate::fromDate(to), *xCDgg(1), *xNNkin(3), *xNNkin(4), *xNNkin(5));
}

// Parts 0 to 2 belong to the start date and 3 to 5 to the end date: index 4 gives group 1, fields
// 3 to 5, and part 1, the month.
void FQV2XDP11::xNNkin_DatePart(int index) {
    if (mobjSysHelper == nullptr) {
        return;
    }
    const int group = index / 3;
    LimitEraDateParts(*mobjSysHelper, *xCDgg(group), *xNNkin(group * 3), *xNNkin(group * 3 + 1),
                      *xNNkin(group * 3 + 2), index % 3, DayPastMonthEnd::Cut);
}

// Option 1 is the periodic-check list, the one kind with an interval to choose. For the other kind
// the index -1 makes CheckIntervalChoice answer 0.
void FQV2XDP11::Sw1_Click(int index) {
    clearList();
    if (index == 1) {
        xDrop()->setEnabled(true);
        xDrop()->setListIndex(0);
        xCheck1()->setCaption(QStringLiteral("点検一覧を詳細で印刷"));
    } else {
        xDrop()->setEnabled(false);
        xDrop()->setListIndex(-1);
        xCheck1()->setCaption(QStringLiteral("車検一覧を詳細で印刷"));
    }
}

// The list no longer answers the inputs: its cells are emptied, rows, headers and counts stay.
void FQV2XDP11::clearList() {
    // The marks go with the cells, so isListedRow refuses every row until a list is built again.
    vsList()->clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
}

void FQV2XDP11::wireInputs() {
    for (gv::ui::Option* kind : Sw1.all()) {
        kind->on(Ev::Click, [this](Event& e) { Sw1_Click(e.index); });
    }
    for (gv::ui::Check* mail : xCDM.all()) {
        mail->on(Ev::Click, [this](Event&) { clearList(); });
    }
    for (gv::ui::Num* part : xNNkin.all()) {
        part->on(Ev::Change, [this](Event& e) { xNNkin_DatePart(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNNkin_DatePart(e.index); });
    }
    // The period's two dates, typed part by part as every date of the suite.
    EnterEraDatesPartByPart(xNNkin.all());
    for (gv::ui::Combo* era : xCDgg.all()) {
        era->on(Ev::KeyDown, [this](Event& e) { eraComboKeyDown(e); });
        era->on(Ev::KeyPress, [this](Event& e) { comboKeyPress(e); });
        era->on(Ev::LostFocus, [this](Event& e) { eraComboLostFocus(e.index); });
    }
    xSCombo()->on(Ev::KeyDown, [this](Event& e) { eraComboKeyDown(e); });
    xSCombo()->on(Ev::KeyPress, [this](Event& e) { comboKeyPress(e); });
    xSCombo()->on(Ev::GotFocus, [this](Event&) { clearList(); });
    xSCombo()->on(Ev::LostFocus, [this](Event&) { themeComboLostFocus(); });
    xDrop()->on(Ev::KeyDown, [this](Event& e) { eraComboKeyDown(e); });
}

// Serves the theme and interval combos too: zeroing the key code keeps Enter from going further.
void FQV2XDP11::eraComboKeyDown(Event& event) {
    if (event.keyCode == kEnter) {
        event.keyCode = 0;
    }
}

// An era code or a theme number is typed as digits; Backspace, Enter and the arrows pass.
void FQV2XDP11::comboKeyPress(Event& event) {
    const int key = event.keyAscii;
    if (key == 8 || key == kEnter || key == 37 || key == 39 || (key >= '0' && key <= '9')) {
        return;
    }
    event.keyAscii = 0;
}

// A typed number selects the entry whose item data matches it. If nothing is selected after that,
// the first era is taken, so a filled combo is not left without one.
void FQV2XDP11::eraComboLostFocus(int index) {
    gv::ui::Combo& era = *xCDgg(index);
    if (gv::vb::isNumeric(era.Text())) {
        era.setListIndex(FindItemDataIndex(era.Text(), era));
    }
    if (era.ListIndex() < 0 && era.ListCount() > 0) {
        era.setListIndex(0);
    }
}

// Unlike an era, a theme may stay unchosen: text that selects no entry is blanked, so the combo
// does not show a theme the list would not apply.
void FQV2XDP11::themeComboLostFocus() {
    gv::ui::Combo& theme = *xSCombo();
    if (gv::vb::isNumeric(theme.Text())) {
        theme.setListIndex(FindItemDataIndex(theme.Text(), theme));
    }
    if (theme.ListIndex() < 0) {
        theme.setText(QString());
    }
}

}  // namespace garavio::reminders
