#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "tax_update/run_log.h"
#include "tax_update/vehicle_rows.h"
#include "vehicle_taxes/cttax.h"

namespace gv::profile {
class WriteBatch;
}

namespace gv::db {
class KeyRangeIndex;
class Recordset;
}  // namespace gv::db
namespace gv::suite {
class clsCCOL;
class DbAccess;
}  // namespace gv::suite
namespace gv::ui {
class Check;
class CloseTimer;
class CmdBtn;
class Combo;
class Frame;
class Label;
class Option;
class ProgressBar;
class Timer;
}  // namespace gv::ui

namespace garavio::tax_update {

// The update utility's one screen: the reset choice, the run button (F1), the counts of a run,
// its status, the vehicle being examined, its start and end times and its progress; closing
// through F12 or the close box.
class FQV2TTaxExc : public gv::ui::Form {
  public:
    FQV2TTaxExc();
    ~FQV2TTaxExc() override;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Array<gv::ui::Frame> Picture1{this, u"Picture1"};
    gv::ui::Array<gv::ui::Frame> Frame2{this, u"Frame2"};
    gv::ui::Array<gv::ui::Check> xCheck1{this, u"xCheck1"};
    gv::ui::Array<gv::ui::Frame> Frame3{this, u"Frame3"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};
    gv::ui::Array<gv::ui::Label> xLabel2{this, u"xLabel2"};
    gv::ui::Array<gv::ui::Label> xLResult{this, u"xLResult"};
    gv::ui::Array<gv::ui::Combo> xCVehi{this, u"xCVehi"};
    gv::ui::Item<gv::ui::Frame> Frame4{this, u"Frame4"};
    gv::ui::Array<gv::ui::Option> xOption1{this, u"xOption1"};
    gv::ui::Array<gv::ui::ProgressBar> ProgressBar1{this, u"ProgressBar1"};
    gv::ui::Array<gv::ui::Label> xLInfo{this, u"xLInfo"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // Whether the database opened at load; a form without it unloads when first activated.
    bool usable() const { return mblnUsable; }
    gv::db::Connection& connection() { return mcnTaxExc; }

    // --- the run ---------------------------------------------------------------------------
    // Loads the vehicle rows (the columns the run reads) from the vehicle master, in number
    // order; answers false, having reported the failure, when they could not be read.
    bool GetTableInfo();
    // The update run: the reset chosen, then every vehicle with a type designation gets the
    // attributes derived for it, all in one transaction; Ctrl+S or a failure rolls it back.
    void VehiInfoTTaxEx_SQL();
    // The fuel-economy value of the first special-measure row (in ID order) for the type
    // designation number and a class number inside its range; 0 when either number is 0 or no
    // row matches. `index` is the recordset's index of type designation number and class range,
    // made once per run (SpecialMeasureIndex).
    std::int32_t GetFuelCost_SQL(gv::db::Recordset& rs, const gv::db::KeyRangeIndex& index,
                                 std::int32_t lngRuibetu1, std::int32_t lngRuibetu2);
    // The index GetFuelCost_SQL looks the special-measure rows up in.
    static gv::db::KeyRangeIndex SpecialMeasureIndex(gv::db::Recordset& rs);

    const VehicleRows& vehicleRows() const { return mVehicleRows; }

    // The status text that asks a run to stop.
    static const QString kAbortRequest;
    // The time of day as the screen shows it, "hh:mm".
    static QString clockText();

  private:
    void formLoad();
    void formActivate();
    void formKeyDown(gv::ui::Event& event);
    void formUnload();
    void xCmdBtn_Click(int index);
    // Whether the run was asked to stop (the status label holds the request).
    bool abortRequested() const;
    // What every vehicle of one run reads: made once per run.
    struct RunInputs;
    // The run's vehicle loop; answers false when it was aborted.
    bool updateVehicles(gv::db::Recordset& tax, const QString& stamp, const RunLog& log,
                        gv::profile::WriteBatch& logWrites);
    // One vehicle of the run: its statement and log line when anything is derived; answers
    // whether it was changed. A vehicle with a type designation leaves its frame number in
    // `shownShatai` for the screen.
    bool updateVehicle(int row, const RunInputs& inputs, QString& shownShatai);

    bool mblnUsable = false;
    gv::db::Connection mcnTaxExc;
    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<gv::suite::clsCCOL> mclsCCOL;
    std::unique_ptr<CTTax> mclsCTTax;
    VehicleRows mVehicleRows;
    // Whether the last load of the vehicle rows succeeded: a run without them changes nothing.
    bool mblnRowsLoaded = false;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
};

}  // namespace garavio::tax_update
