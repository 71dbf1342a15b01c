#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/ui/units.h"
#include "platform/values/ole_color.h"
#include "prints/template/print_layout.h"

namespace gv::report {
class Report;
}
namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Check;
class CloseTimer;
class CmdBtn;
class Combo;
class Drop;
class Field;
class Frame;
class Label;
class Num;
class Timer;
struct Event;
}  // namespace gv::ui
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
}  // namespace garavio

namespace garavio::prints {

struct PrintLibrary;

// Where a document's paper lies on the print form and how it looks.
struct PrintFrameLook {
    QStringView title;      // the document title over the paper
    gv::ui::Rect area;      // the paper (document area)
    gv::ui::Rect shadow;    // the shadow box behind it
    gv::OleColor colour{};  // the paper's colour
};

// The frame the three print forms share: the paper on which a document's fields stand (its
// era date and name source among them), the printer list, the preview box and the command bar
// (印刷 F1, 戻る F12). A document form adds its fields to the paper and says how they are
// filled (GetFromDat) and what they print (SetPrtPositDat).
class PrintForm : public gv::ui::Form {
  public:
    ~PrintForm() override;

    // --- controls of the frame -----------------------------------------------------------
    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Item<gv::ui::Frame> Shape1{this, u"Shape1"};
    gv::ui::Item<gv::ui::Frame> Picture1{this, u"Picture1"};
    gv::ui::Array<gv::ui::Combo> xCDgg{this, u"xCDgg"};
    gv::ui::Array<gv::ui::Num> xNNkin{this, u"xNNkin"};
    gv::ui::Item<gv::ui::Drop> xDrop{this, u"xDrop"};
    // The name (and on the weight-tax forms the address) the name source writes; the document
    // places them on its paper.
    gv::ui::Array<gv::ui::Field> xSUField{this, u"xSUField"};
    gv::ui::Item<gv::ui::Drop> xDPRName{this, u"xDPRName"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Check> xCPR{this, u"xCPR"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // Whether the load opened both connections.
    bool loaded() const { return mblnLoaded; }
    gv::db::Connection& connection() { return mcnMain; }
    gv::db::Connection& layoutConnection() { return mcnLayout; }
    PrintLibrary& library() const { return library_; }
    // The report of the last print while it lives (a preview keeps it until the form is
    // active again).
    gv::report::Report* report() const { return mReport.get(); }
    // The layout the last print read.
    const PrintLayout& layout() const { return mLayout; }

    // Appends the rows of the combo's list statement over the main connection.
    void FillComboFromSql(gv::ui::Combo& combo);
    void xCmdBtn_Click(int index);

    // Writes the chosen name source's name (and address) into xSUField; changes while the list
    // is being filled are ignored.
    void xDrop_NameSource();
    // Keeps the document date's parts enterable in order after part `index` changed.
    void xNNkin_DatePart(int index);
    // Enter does nothing in the form's lists.
    static void SwallowEnterKey(gv::ui::Event& e);
    // Key-press filter of the code combos: digits, Backspace, Enter, "%", "'" and, with
    // `hyphen`, "-" pass; every other character is dropped.
    static void DigitsOnlyKey(gv::ui::Event& e, bool hyphen);
    // Leaving an era combo: a typed era code selects its era; a code no era has selects the
    // newest era.
    static void xCDgg_LostFocus(gv::ui::Combo& era);

  protected:
    // Builds the frame; `document` places the document's own controls on the paper
    // ("Picture1"), after the frame's.
    PrintForm(PrintLibrary& library, const PrintFrameLook& look, const gv::ui::FormDesign& document);

    // Fills the document from the caller's records at the end of the load.
    virtual void GetFromDat() = 0;
    // Copies the screen into the layout's rows; anything but 0 prints nothing.
    virtual std::int32_t SetPrtPositDat(LayoutRows& rows) = 0;
    // The lists of the document beyond the era and the name source.
    virtual void FillDocumentLists() {}
    // The field that gets the focus when the form becomes active.
    virtual gv::ui::Control* firstField() { return nullptr; }
    // Runs when the form becomes active after a good load, before the focus is set.
    virtual void loadedActivation() {}
    // The consumption-tax rounding code of the party the name source chose (cost statement).
    virtual void addresseeRoundingChosen(std::int16_t /*syoHasu*/) {}

    gv::suite::DbAccess* dbAccess() const { return mobjDbAccess.get(); }
    gv::suite::SysHelper* sysHelper() const { return mobjSysHelper.get(); }
    CMankiCalc* mankiCalc() const { return mclsCMankiCalc.get(); }
    CQV2CCMNVEHI* vehicleLibrary() const { return gclsQV2XCCVEHI.get(); }

  private:
    void formLoad();
    void formActivate();
    void formUnload();
    void wireFrame();
    void FillPrinterList();
    void FillNameSourceList();
    void PrintDocument();
    void NoteCloseShift(int index, int shift);
    void wireInputHandlers();
    void addresseeFromSource(int source);
    void taxpayerFromSource(int source);

    PrintLibrary& library_;
    gv::db::Connection mcnMain;
    gv::db::Connection mcnLayout;
    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
    std::unique_ptr<CQV2CCMNVEHI> gclsQV2XCCVEHI;
    std::unique_ptr<CMankiCalc> mclsCMankiCalc;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::unique_ptr<gv::report::Report> mReport;
    PrintLayout mLayout;
    bool mblnLoaded = false;
    // An error ended the load after the form was shown: the form closes when it becomes active.
    bool mblnLoadFailed = false;
};

}  // namespace garavio::prints
