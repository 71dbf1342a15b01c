/*
 * Runs the cost dialog's life cycle and hands every control event to the handler that deals with
 * it. The constructor builds the controls before it connects them; the load then fills them with
 * the handlers already live, so values set from the records go through the same derivations as
 * typed ones. A changed amount moves from field to field through Change events, and focus events
 * move the colour marks. Expenses are entered in a separate library object that the dialog holds
 * from the first press until its answer arrives; the total is then read back from the database.
 */
#include "estimate/dialogs/fqv2vseo12.h"

#include <QVariant>

#include "estimate/dialogs/fqv2vseo12_design.h"
#include "estimate/estimate_dialogs.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The constant exists for its initialiser, which registers the dialog during static
// initialisation; a dialog is built only when the registered function is called.
[[maybe_unused]] const bool kFQV2VSEO12Registered = [] {
    registerEstimateDialog(QStringLiteral("FQV2VSEO12"),
                           {[]() -> gv::ui::Form* { return new FQV2VSEO12(); }});
    return true;
}();

}  // namespace

// The wiring comes last because its loops connect only the controls that exist at that moment.
FQV2VSEO12::FQV2VSEO12() : OwnedDialog(QStringLiteral("FQV2VSEO12"), costInformationDesign()) {
    addCommandBar(*Frame1(),
                  {{10, 12710, 1200, QStringLiteral("決定")}, {11, 13975, 1200, QStringLiteral("戻る")}});
    xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
    applyCostDesignDetails(*this);
    wireEvents();
}

FQV2VSEO12::~FQV2VSEO12() = default;

// Worked out anew at each call from the global flag and the header record, so nothing here has to
// be refreshed when either changes. The record is read only when the flag is set.
bool FQV2VSEO12::taxBreakdown() {
    return gblnBodyTaxRT && numberIn(gclsCCOLEO, u"TVSE-TaxFLG") == 1;
}

void FQV2VSEO12::wireEvents() {
    for (gv::ui::Num* cost : xNG.all()) {
        cost->on(Ev::Change, [this](Event& e) { xNG_Change(e.index); });
        cost->on(Ev::GotFocus, [this](Event& e) { xNG_GotFocus(e.index); });
        cost->on(Ev::LostFocus, [this](Event& e) { xNG_LostFocus(e.index); });
    }
    // The position in this list is the section number the handlers receive, and each handler
    // captures it by value. A cost typed in section 0 changes that tab's total, then cost row 3,
    // the cost total in row 9, and from there the simulation.
    const gv::ui::Array<gv::ui::Num>* sections[] = {&xNG0, &xNG1, &xNG2, &xNG3};
    for (int s = 0; s < 4; ++s) {
        for (gv::ui::Num* cost : sections[s]->all()) {
            cost->on(Ev::Change, [this, s](Event& e) { sectionChange(s, e.index); });
            cost->on(Ev::GotFocus, [this, s](Event& e) { sectionGotFocus(s, e.index); });
            cost->on(Ev::LostFocus, [this, s](Event& e) { sectionLostFocus(s, e.index); });
        }
    }
    for (gv::ui::Num* figure : xNGS.all()) {
        figure->on(Ev::Change, [this](Event& e) { xNGS_Change(e.index); });
        figure->on(Ev::GotFocus, [this](Event&) { clearSalesMarks(); });
    }
    // The bar runs the buttons' presses; their focus clears the marks.
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::GotFocus, [this](Event&) { clearSalesMarks(); });
    }
    for (gv::ui::CmdBtn* button : xVSCmd.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd_Click(e.index); });
    }
    for (gv::ui::Option* chooser : xOption1.all()) {
        chooser->on(Ev::Click, [this](Event& e) { xOption1_Click(e.index); });
        // An option that takes the focus is turned on, as the system's option buttons are: the
        // move from a tab's last line to the next chooser thereby opens the next tab.
        chooser->on(Ev::GotFocus, [this](Event& e) {
            if (!xOption1(e.index)->Value()) {
                xOption1(e.index)->setValue(true);
            }
        });
    }
    // A tab clicked itself stands for its chooser; a tab whose chooser is off stays closed.
    SSTab1()->on(Ev::Click, [this](Event& e) {
        // The tab has already moved when this runs. If its chooser is on, the move came from the
        // chooser and there is nothing left to do; this also ends the round trip when turning on
        // the chooser sets the tab again.
        const int tab = SSTab1()->Tab();
        gv::ui::Option* chooser = xOption1(tab);
        if (chooser->Value()) {
            return;
        }
        if (chooser->isEnabledInForm()) {
            chooser->setValue(true);
        } else {
            SSTab1()->setTab(e.previousTab);
        }
    });
    for (gv::ui::Num* price : xNVPrice.all()) {
        price->on(Ev::Change, [this](Event& e) { xNVPrice_Change(e.index); });
    }
    // A new price or rate recalculates the tax of its own row; a new tax, calculated or typed,
    // adds up all rows into cost row 10.
    for (gv::ui::Num* rate : xNTax.all()) {
        rate->on(Ev::Change, [this](Event& e) { xNTax_Change(e.index); });
        rate->on(Ev::GotFocus, [this](Event& e) { xNTax_GotFocus(e.index); });
        rate->on(Ev::LostFocus, [this](Event& e) { xNTax_LostFocus(e.index); });
    }
    for (gv::ui::Num* tax : xNVPriceTax.all()) {
        tax->on(Ev::Change, [this](Event& e) { xNVPriceTax_Change(e.index); });
    }
    xText1()->on(Ev::GotFocus, [this](Event&) { clearSalesMarks(); });
}

// --- opening and closing -------------------------------------------------------------------

void FQV2VSEO12::loadDialog() {
    LoadCostData();
    if (glngExpendOption == 0) {
        xVSCmd(0)->setVisible(false);
    }
    // Laid out after the load, which looks up each sale field's caption as a header key; the
    // caption given to row 10 here is thus not looked up.
    if (taxBreakdown()) {
        layOutTaxBreakdown();
    }
}

void FQV2VSEO12::releaseDialog() {
    // An expense entry still open stays open; its answer then reaches nobody.
    mclsQV2VSExpend.reset();
}

// --- buttons -------------------------------------------------------------------------------

void FQV2VSEO12::xVSCmd_Click(int index) {
    if (index == 0) {
        openExpenseEntry();
    } else if (index == 3) {
        transferStatutoryCosts();
    }
}

// --- the expense entry -----------------------------------------------------------------------

void FQV2VSEO12::openExpenseEntry() {
    // Expenses are booked by stock number, so without one there is nothing to open.
    const double stockNo = numberIn(gclsCCOLEO, u"TVSE-StockNo");
    if (stockNo == 0) {
        return;
    }
    // An entry still held is used again and connected just once, so one answer runs the handler
    // once. After an answer the pointer is empty and the next press creates a new object.
    if (mclsQV2VSExpend == nullptr) {
        mclsQV2VSExpend =
            gv::outside::createEntryObject<gv::outside::ExpenseEntryLibrary>(QStringLiteral("QV2VSExpend"));
        connect(mclsQV2VSExpend.get(), &gv::outside::ExpenseEntryLibrary::TerminateProc, this,
                [this](std::int32_t next) { mclsQV2VSExpend_TerminateProc(next); });
    }
    gv::outside::ExpenseEntryLibrary& entry = *mclsQV2VSExpend;
    entry.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    entry.hand(QStringLiteral("StockNo"), stockNo);
    entry.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    entry.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    entry.hand(QStringLiteral("ID"), glngID);
    entry.hand(QStringLiteral("BCODE"), glngBCODE);
    entry.hand(QStringLiteral("TCODE"), glngTCODE);
    entry.show(0);
}

void FQV2VSEO12::mclsQV2VSExpend_TerminateProc(std::int32_t lngNextProc) {
    // The component is still raising its answer: it goes once the answer has been delivered.
    if (mclsQV2VSExpend != nullptr) {
        mclsQV2VSExpend.release()->deleteLater();
    }
    // Answer 1 closes this dialog too, so the total is not read.
    if (lngNextProc == 1) {
        closeAtLibraryRequest();
        return;
    }
    // Setting figure 3 recalculates the simulation: with a sale of 1,000,000, costs of 800,000 and
    // expenses of 50,000, figure 4 becomes 850,000 and figure 5 150,000. A missing row gives 0
    // here, whereas the load keeps the estimate's own figure.
    const gv::Value total = gobjDbAccess->ReadRow(
        *gcnEstOrder, u"TVSVehi2Info", u"TVSE-TotalGkin",
        QStringLiteral("[TVSE-StockNo]=") + gv::vb::cstr(gv::Value(numberIn(gclsCCOLEO, u"TVSE-StockNo"))));
    // No row for the stock number: no expenses booked.
    xNGS(3)->setValue(gv::vb::numberOrZero(total));
}

}  // namespace garavio::estimate
