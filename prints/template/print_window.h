#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/ui/form.h"
#include "platform/values/ole_color.h"

namespace gv::report {
class Report;
}
namespace gv::ui {
class Check;
class CloseTimer;
class CmdBtn;
class Drop;
class Label;
class Timer;
}  // namespace gv::ui

namespace garavio::prints {

// The buttons of a print window's command bar: 印　刷 and 戻る.
inline constexpr int kPrintCommand = 0;
inline constexpr int kCloseCommand = 11;
// The background of the print windows.
inline constexpr gv::OleColor kPrintWindowColour = 0xFAE4D2;

// The look every print window shares: its caption, the screen colour, no maximise box, keys seen
// by the window first and the design's size.
void setPrintWindowLook(gv::ui::Form& form, const QString& caption, const gv::ui::FormDesign& design);
// 印　刷 answers F1; 戻る answers F12 and reads 終了 while Shift is held.
void setPrintCommandKeys(gv::ui::CmdBtn& print, gv::ui::CmdBtn& close);

// The window of a print whose sheet the caller has gathered: four lines saying what is about to
// be printed, the printer (the one saved for the print number first), the preview box (ticked:
// the sheet is seen before paper is spent) and the command bar (印　刷 F1, 戻る F12, Shift on
// 戻る asks the caller to close as well). A print says what its lines read and makes its report;
// the window prints it as often as asked.
class PrintWindow : public gv::ui::Form {
  public:
    ~PrintWindow() override;

    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Item<gv::ui::Drop> xDPRName{this, u"xDPRName"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Check> xCPR{this, u"xCPR"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    void xCmdBtn_Click(int index);
    // What TerminateForm carries: 1 when 戻る was pressed with Shift alone.
    std::int32_t nextProc() const { return mlngNextProc; }
    // The report of the last print while it lives (a preview keeps it until the window is active
    // again).
    gv::report::Report* report() const { return mReport.get(); }

  protected:
    // `printNo` is the print number the workstation's printer file saves a printer under.
    PrintWindow(const QString& formName, const QString& caption, std::int32_t printNo);

    // Writes the four lines (xLabel 0 to 3) at load.
    virtual void showSummary() = 0;
    // The report of the sheet for the printer chosen.
    virtual std::unique_ptr<gv::report::Report> makeReport(const QString& printer) const = 0;

  private:
    void formLoad();
    void PrintSheet();

    std::int32_t mlngPrintNo;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::unique_ptr<gv::report::Report> mReport;
    std::int32_t mlngNextProc = 0;
};

}  // namespace garavio::prints
