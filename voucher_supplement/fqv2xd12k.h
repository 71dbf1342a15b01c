#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/values/currency.h"
#include "platform/values/value.h"
#include "voucher_supplement/mqv2xd12k.h"

namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Check;
class CloseTimer;
class CmdBtn;
class Combo;
class Field;
class Frame;
class Label;
class Num;
class Option;
class TabControl;
class Timer;
}  // namespace gv::ui
namespace garavio {
class CMankiCalc;
class CQV2CCMNVEHI;
}  // namespace garavio

namespace garavio::voucher_supplement {

// The supplement form: a borderless window over the voucher with the two reception sheets of
// the Vantril edition, page 0 "車検見積受付書" (the inspection estimate) and page 1 "予約／入庫受付"
// (reservation and intake), chosen by two options. It shows the supplement records and three
// header columns the entry class was handed, gives new supplement rows their defaults as it
// loads, keeps dates, codes and the two weight-tax plans consistent while the person types, and
// writes everything back into the records on "決定". Its owner stays disabled while it is open.
class FQV2XD12K : public gv::ui::Form {
  public:
    FQV2XD12K();
    ~FQV2XD12K() override;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Item<gv::ui::Frame> Main_Panel{this, u"Main_Panel"};
    gv::ui::Item<gv::ui::TabControl> SSTab1{this, u"SSTab1"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Item<gv::ui::Frame> Frame3{this, u"Frame3"};
    gv::ui::Array<gv::ui::Combo> xCDen{this, u"xCDen"};
    gv::ui::Array<gv::ui::Combo> xCGg{this, u"xCGg"};
    gv::ui::Array<gv::ui::Num> xNDate{this, u"xNDate"};
    gv::ui::Array<gv::ui::Num> xNTime{this, u"xNTime"};
    gv::ui::Array<gv::ui::Num> xNPlus{this, u"xNPlus"};
    gv::ui::Array<gv::ui::Field> xFText{this, u"xFText"};
    gv::ui::Array<gv::ui::Check> xCheck1{this, u"xCheck1"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // --- the form's state ----------------------------------------------------------------
    // The settings' customer kind (1 to 4, else 0) and vehicle kind (1 or 2, else 0).
    std::int16_t customerKind() const { return mintUserKubun; }
    std::int16_t vehicleKind() const { return mintVehiKubun; }
    // Whether the load ran to its end: "決定" writes back only then.
    bool loadCompleted() const { return mblnLoadCompleted; }
    gv::db::Connection& connection() { return mcnDenPlus; }

    // --- routines of the form ------------------------------------------------------------
    // Sets a combo's look and fills it from the list query in its DataMember.
    void FillCodeCombo(gv::ui::Combo& combo);
    // Gives new supplement rows their defaults and shows every field.
    void GetTDenPlus();
    // Writes every control back into the records; false when a record refused a value (the
    // error is reported, and what was written so far stays).
    bool SetDenPlus();
    // The weight tax of a plan for its code, validity years and use.
    gv::Currency CalcPlanJyuryoZei(std::int32_t lngJuryoZeiCD, std::int32_t lngYukoNen,
                                   std::int32_t lngJikaKubun);

    // --- handlers ------------------------------------------------------------------------
    void xOption1_Click(int index);
    void xCmdBtn_Click(int index);
    void xCDen_Click(int index);
    void xCDen_LostFocus(int index);
    void xCGg_LostFocus(int index);
    void xNDate_Change(int index);
    void xNDate_LostFocus(int index);
    void xNPlus_GotFocus(int index);
    void xNPlus_LostFocus(int index);
    void xFText_LostFocus(int index);

  private:
    // The records as they were before "決定", to put back when the write-back fails.
    struct RecordsSnapshot {
        struct Row {
            Record record;
            QList<std::pair<QString, gv::Value>> fields;
        };
        QList<Row> rows;
        void restore() const;
    };

    void wireEvents();
    void formLoad();
    void loadSteps();
    void formActivate();
    void formQueryUnload();
    void formUnload();

    // The record a field name of a control of that kind selects; null for none.
    Record recordOfText(const QString& field) const;
    Record recordOfValue(const QString& field) const;
    void applyNewRowDefaults();
    void showRecordValues();
    void showDates();
    RecordsSnapshot takeSnapshot() const;
    void recomputePlan(int plan);
    // The text of a date group (western "yyyy/mm/dd"), or "" when it holds no valid date.
    QString dateOfGroup(int group);
    // Refuses a date that is no day where 確定 reads the dates, once: it is not stored as none.
    bool datesAreDays();

    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<CQV2CCMNVEHI> mclsQV2XCCMNVEHI;
    std::unique_ptr<CMankiCalc> mclsMankiCalc;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    gv::db::Connection mcnDenPlus;
    QPointer<gv::ui::Form> mobjOwner;
    bool mblnLoading = false;
    bool mblnLoadCompleted = false;
    std::int16_t mintUserKubun = 0;
    std::int16_t mintVehiKubun = 0;
};

}  // namespace garavio::voucher_supplement
