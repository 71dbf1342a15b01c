#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/values/oa_date.h"

namespace gv::report {
class Report;
}
namespace gv::suite {
class clsCCOL;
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
class Tel;
class Timer;
}  // namespace gv::ui
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
}  // namespace garavio

namespace garavio::prints {

struct GuideLibrary;
struct GuideEdition;
class LayoutRows;

// The inspection guide form of either edition: customer, vehicle, the appointment with its
// weekday and the estimate (weight tax, two premiums, stamp duty, three standard prices, the
// rest of the voucher, tax and totals); ガイド印刷 (F1) prints the guide, 報告保証書 (F2) the
// warranty, each on its stored layout; 戻る (F12) closes. The owner's window is disabled while
// the form is open.
class GuideForm : public gv::ui::Form {
  public:
    ~GuideForm() override;

    gv::ui::Item<gv::ui::Frame> Picture4{this, u"Picture4"};
    gv::ui::Item<gv::ui::Frame> Picture2{this, u"Picture2"};
    gv::ui::Item<gv::ui::Frame> Picture3{this, u"Picture3"};
    gv::ui::Item<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Item<gv::ui::Frame> Picture1{this, u"Picture1"};
    gv::ui::Item<gv::ui::Frame> Picture5{this, u"Picture5"};
    gv::ui::Item<gv::ui::Frame> Picture6{this, u"Picture6"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};
    gv::ui::Array<gv::ui::Label> Label1{this, u"Label1"};
    gv::ui::Array<gv::ui::Field> xHoFd{this, u"xHoFd"};
    gv::ui::Array<gv::ui::Tel> xTel{this, u"xTel"};
    gv::ui::Array<gv::ui::Num> xHoNum{this, u"xHoNum"};
    gv::ui::Array<gv::ui::Combo> xCDgg{this, u"xCDgg"};
    gv::ui::Array<gv::ui::Num> xNNkin{this, u"xNNkin"};
    gv::ui::Array<gv::ui::Num> xNTime{this, u"xNTime"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Check> xCPR{this, u"xCPR"};
    gv::ui::Item<gv::ui::Drop> xDPRName{this, u"xDPRName"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    const GuideEdition& edition() const;
    GuideLibrary& library() const { return library_; }
    // Whether the load opened both connections.
    bool loaded() const { return mblnLoaded; }
    gv::db::Connection& connection() { return mcnGuide; }
    // The report of the last print while it lives (a preview keeps it until the form is
    // active again).
    gv::report::Report* report() const { return mReport.get(); }

    // The error that ended the load after the form was shown, handed to ShowForm's caller once.
    std::exception_ptr takeLoadError() { return std::exchange(mLoadError, nullptr); }

    void xCmdBtn_Click(int index);
    // Fills every field from the caller's records once, at the end of the load.
    void GetFromDat();
    // Kept for callers of the interface: registers and returns.
    void SetFromDat();
    // Keeps the consumption tax and the totals after amount `index` changed.
    void xHoNum_Recalc(int index);
    // Shows the weekday of the entered date when the era year, month or day is left.
    void xNNkin_LostFocus(int index);
    // Writes the screen (guide) and the company rows into the loaded layout; 0 when filled,
    // minus the error number when an error stopped it (reported).
    std::int32_t SetPrtPositDat(std::int32_t layoutNo);

  protected:
    GuideForm(GuideLibrary& library);

  private:
    void formLoad();
    void formActivate();
    void formUnload();
    void wireHandlers();
    void FillPrinterList();
    void InitEraCombo();
    void PrintGuideLayout(std::int32_t layoutNo);
    void fillFromRecords();
    // Shows the record's amount in the box, or, beyond what the guide prints, leaves the box
    // empty and keeps the field's name for the refusal.
    void setPrintedAmount(int index, const gv::Value& value, const QString& field);
    // Whether every amount and total fits the guide's boxes; when one does not, the person is
    // told which of the vehicle's figures, and nothing prints.
    bool figuresFit();
    void screenPass(LayoutRows& rows);
    void companyPass(LayoutRows& rows);

    GuideLibrary& library_;
    gv::db::Connection mcnGuide;
    gv::db::Connection mcnLayout;
    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
    std::unique_ptr<CQV2CCMNVEHI> mclsQV2XCCVEHI;
    std::unique_ptr<CMankiCalc> mclsCMankiCalc;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::unique_ptr<gv::report::Report> mReport;
    bool mblnLoaded = false;
    std::exception_ptr mLoadError;
    QStringList mTooLarge;  // the record's figures beyond the guide's boxes, by field
};

// The weekday character of a date: 月 for Monday to 日 for Sunday.
QString GuideWeekday(gv::OaDate date);

}  // namespace garavio::prints
