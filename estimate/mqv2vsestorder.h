#pragma once

#include <QDate>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rows/row_table.h"
#include "platform/suite/record.h"
#include "platform/ui/colour.h"
#include "platform/values/currency.h"
#include "vehicle_taxes/cjtax.h"

class QObject;

namespace gv::db {
class Connection;
}
namespace gv::suite {
class clsCCOL;
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::outside {
class VehiclePickerLibrary;
}
namespace gv::ui {
class Combo;
class Form;
}  // namespace gv::ui
namespace garavio {
class CJTax;
class CQV2CCMNVEHI;
class CSTax;
}  // namespace garavio

// The estimate library's state, once per process, as long as the library stays loaded: the
// context the entry class hands in, what the estimate form sets up for itself, its dialogs and
// the quick estimate wizard, and the record set of the estimate open. A later entry object finds
// what an earlier one left until it is set again. The tax calculators' references to the
// automobile-tax table (gvsTVSJidoushaZei) is declared with the calculator.
namespace garavio::estimate {

class FQV2VSEO01;

using Record = gv::suite::Record;

// --- context handed in by the entry class -------------------------------------------------
extern QPointer<QObject> gobjOwnerForm;  // kept, never read
extern std::int32_t glngShowMode;        // 1 existing, 2 new, 3 reference without correction
extern double gdblDenNo;
extern double gdblUserNo;
extern std::int32_t glngID;
extern std::int32_t glngTCODE;
extern std::int32_t glngBCODE;
extern QString gstrTitleName1;
extern QString gstrTitleName2;
extern QString gstrTitleName3;
extern std::int32_t glngNewMode;  // 0 blank, 1 new for the same customer, 2 copy for another
extern QString gstrStockID;

// --- set up by the estimate form ----------------------------------------------------------
extern gv::db::Connection* gcnEstOrder;  // the form's connection while it is open
extern gv::suite::DbAccess* gobjDbAccess;
extern gv::suite::SysHelper* gobjSysHelper;
extern QPointer<FQV2VSEO01> gfrmEstOrder;
extern QString gstrCaption;  // the form's caption and the title of every box
extern std::int16_t gintUnloadDelay;
extern std::int32_t glngNextProc;   // what TerminateForm carries: 1 asks the caller to close too
extern std::int32_t glngDlgResult;  // how the last dialog closed: confirmed or cancelled
constexpr std::int32_t kDialogConfirmed = 10;
constexpr std::int32_t kDialogCancelled = 11;
extern bool gblnHaiVehiInfo;  // the stock vehicles' table exists
extern bool gblnBodyTaxRT;    // the header has the trade-in tax rate
extern std::int32_t glngExpendOption;
extern double gdblStockNo;  // the stock vehicle attached, negative when sold to another order
extern CJTax* gclsCJTax;
extern CSTax* gclsCSTax;  // only while TVSShutokuZanka_New exists
extern CQV2CCMNVEHI* gclsQV2XCCVEHI;
extern gv::RowTable* gvsTVSEstOrderItem;
// The masters the form's first list loads: the own-company settings of the branch (sales side)
// and the residual rates of the acquisition tax (a hidden grid of the form).
extern Record gclsCCOLSL;
extern gv::RowTable* gvsTVSShutokuZanka;

// Mode colours: estimate &HA00000 / &HFAE4D2, order &H626231 / &HE4E4CB.
extern gv::ui::OleColor glngModeCaptionColor;
extern gv::ui::OleColor glngModeBackColor;

// --- the record set of the estimate open (one row each) and the wizard's working copies ----
extern Record gclsCCOLEO;     // TVSEstOrderInfo
extern Record gclsCCOLEOOrg;  // the same row as loaded
extern Record gclsCCOLEOP;    // TVSEstOrderPayment
extern Record gclsCCOLEOA;    // TVSEstOrderAgency
extern Record gclsCCOLEOL;    // TVSEstOrderLitigation
extern Record gclsCCOLEOK;    // TVSEstOrderKeepDoc
extern Record gclsCCOLEOI;    // TVSEstOrderInVehi
extern Record gclsCCOLEOAI;   // TVSEstOrderAttachItem
extern Record gclsCCOLEOG;    // TVSEstOrderGenka
extern Record gclsCCOLSVH;    // TVSVehiInfo, the vehicle sold
extern Record gclsCCOLSVHI;   // TVSVehiInfo, the trade-in vehicle
extern Record gclsCCOLSVH2;   // TVSVehi2Info of the vehicle sold
extern Record gclsCCOLSVHI2;  // TVSVehi2Info of the trade-in vehicle
extern Record gclsCCOLSU;     // TUserInfo, the customer
extern Record gclsCCOLTM;     // TTenpoInfo, the store (sales side)
extern Record gclsQCCOLEO;
extern Record gclsQCCOLEOP;
extern Record gclsQCCOLEOA;
extern Record gclsQCCOLEOL;
extern Record gclsQCCOLEOK;
extern Record gclsQCCOLEOI;
extern Record gclsQCCOLEOAI;
extern Record gclsQCCOLSVH;
extern Record gclsQCCOLSVHI;
extern Record gclsQCCOLSVH2;
extern Record gclsQCCOLSVHI2;

// --- routines every form of the library calls ---------------------------------------------
// Colours every control of the form by its colour code (WhatsThisHelpID) from the mode colours.
void ApplyModeColours(gv::ui::Form& form);
// The first item whose item data equals the number the text holds; -1 for an empty text, a
// text that is no number, or no such item.
int FindComboIndexByData(const QString& text, const gv::ui::Combo& combo);
// The first item whose text equals the text exactly; -1 for an empty text or none.
int FindComboIndexByText(const QString& text, const gv::ui::Combo& combo);
// The first item whose text in that column equals the text exactly; -1 for an empty text or none.
int FindComboIndexByColumn(const QString& text, int column, const gv::ui::Combo& combo);
// The vehicle library keeps one vehicle record for all its objects and callers, and a look-up
// or fill-in reads whichever was handed over last: the vehicle made current, then asked.
CQV2CCMNVEHI& vehicleLookUps(CQV2CCMNVEHI& library, const Record& vehicle);
// The recycling fees as the statutory-cost row keeps them and the vehicle's recycling record
// names them.
struct RecyclingFeeColumn {
    QStringView statutory;
    QStringView vehicle;
};
inline constexpr RecyclingFeeColumn kRecyclingFees[] = {
    {u"TVSE-RecyclVL", u"TVehiRecycle-Total"},   {u"TVSE-RecyclJVL", u"TVehiRecycle-Info"},
    {u"TVSE-RecyclSVL", u"TVehiRecycle-fund"},   {u"TVSE-ReSHDstVL", u"TVehiRecycle-Dust"},
    {u"TVSE-ReAirbagVL", u"TVehiRecycle-Bag"},   {u"TVSE-ReFlouVL", u"TVehiRecycle-Freon"},
    {u"TVSE-ReFlouCDVL", u"TVehiRecycle-Trans"},
};

// Opens the vehicle and customer search the estimate's screens share (QV2XD111): vehicles with
// their customers, titled 車両選択／得意先情報, over the owner. The library is made at the first call,
// its answer going to `answer` (next step, customer, vehicle) while the receiver lives.
void OpenVehicleSearch(std::unique_ptr<gv::outside::VehiclePickerLibrary>& library, QObject& receiver,
                       gv::ui::Form* owner, std::function<void(std::int32_t, double, double)> answer);

// The residual rate of the acquisition tax for a vehicle of that kind first registered on that
// date, as of today, from the residual grid: 0 when the age is out of the table or no row fits.
gv::Currency GetResidualRate(std::int16_t kind, const QDate& firstRegistration);

// The online appraisal's texts of the second vehicle record (appraisal), with their units, as
// the vehicle record's coded columns: maker, model and grade, type designation and class
// numbers, model codes, seats, fuel, weight, load, dimensions, body shape and new price. Every
// text is read and converted before the vehicle changes: a car name of one word is refused with
// a message saying that maker, model and grade are separated by a blank, a number that is none
// is reported once, and either leaves the vehicle as it was.
// Answers whether it was taken.
bool SetVehiJAAINet(gv::suite::clsCCOL& vehicle, const gv::suite::clsCCOL& appraisal);
// The appraisal's doors, displacement and transmission into the estimate header. Throws what a
// conversion raises; the caller reports it.
std::int32_t SetVehiJAAINetDetail(gv::suite::clsCCOL& header, const gv::suite::clsCCOL& appraisal);
// The body-shape code of an appraisal's shape abbreviation (half-width, no spaces); 0 when none.
std::int16_t BodyShapeCode(const QString& abbreviation);

}  // namespace garavio::estimate
