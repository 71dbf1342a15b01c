#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "foundation/form_values.h"
#include "platform/suite/record.h"
#include "platform/ui/grid.h"
#include "platform/values/currency.h"
#include "platform/values/value.h"

namespace gv::suite {
class clsCCOL;
class SysOption;
}  // namespace gv::suite

namespace gv::ui {
class Combo;
class Form;
}  // namespace gv::ui

namespace garavio::voucher {

class FQV2XD122;

using gv::suite::Record;

// The voucher library's state, once per process: the context the entry class hands in, the
// voucher's records, references to the form's hidden row grids and the results of its dialogs.
// The library therefore serves one voucher form at a time. Everything starts zeroed; only the
// caption parts get values when an entry class is created.

// --- context handed in by the entry class ---------------------------------------------------
extern std::int32_t glngShowMode;  // 1 existing voucher, 2 new voucher, 3 reference only
extern double gdblDenNo;           // 0: a new voucher; with mode 2 and a number: its reversal
extern double gdblUserNo;
extern double gdblVehiNo;
extern std::int32_t glngID;     // operator: owner of edit locks
extern std::int32_t glngTCODE;  // store; below 1 no store
extern std::int32_t glngBCODE;  // branch
extern QString gstrTitleName1;
extern QString gstrTitleName2;
extern QString gstrTitleName3;
extern QPointer<gv::ui::Form> gfrmOwner;

// --- set up by the voucher form -------------------------------------------------------------
extern QPointer<FQV2XD122> gfrmDenpyo;
extern QString gstrFormTitle;
extern std::int16_t gintUnloadDelay;  // ms of every close timer of the library
extern std::shared_ptr<gv::suite::SysOption> goptSystem;

// --- records of the voucher -----------------------------------------------------------------
extern Record gcolDenBase;     // TDenBaseInfo: the header being edited
extern Record gcolDenBaseOld;  // TDenBaseInfo as loaded
extern Record gcolDenHiyo;     // TDenHiyoInfo: cost items
extern Record gcolDenSum;      // TDenSumInfo: class summary of the lines
extern Record gcolDenPlus1;    // TDenPlus1 to 3: supplement rows
extern Record gcolDenPlus2;
extern Record gcolDenPlus3;
extern Record gcolVehi;       // TVehiInfo: the voucher's vehicle (may be released by the header)
extern Record gcolUser;       // TUserInfo: the billing customer
extern Record gcolSelf;       // TSelfInfo of the branch
extern Record gcolTenpo;      // TTenpoInfo: the store
extern Record gcolDenSample;  // TDenSample: sample folder and name
extern Record gcolDepo;       // TDepoInfo: the voucher's deposit

// --- hidden row grids of the voucher form ---------------------------------------------------
extern QPointer<gv::ui::Grid> gvsTDenEmploInfo;   // mechanic split
extern QPointer<gv::ui::Grid> gvsTDenBaseSInfo;   // apportionment among billing parties
extern QPointer<gv::ui::Grid> gvsTDenBaseSInfoB;  // the apportionment rows as loaded

// --- results and flags ----------------------------------------------------------------------
// What TerminateForm carries: 1 asks the caller to close as well. Never reset by a new form.
extern std::int32_t glngNextProc;
extern std::int32_t gintTotalsCloseBtn;  // 0 print, 1 register, 11 cancel
extern std::int16_t gintSampleFlag;
extern std::int16_t gintSampleRet;
extern std::int32_t gintJyuryoZeiIdx;  // the weight-tax cost box, -1 none
extern gv::Currency gcurHikiate1;      // receipts matched to the voucher's costs
extern gv::Currency gcurHikiate2;      // receipts matched to its service and sales amount

}  // namespace garavio::voucher
