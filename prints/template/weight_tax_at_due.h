#pragma once

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/cmankicalc.h"
#include "platform/values/oa_date.h"

namespace gv::db {
class Connection;
}
namespace gv::suite {
class clsCCOL;
class DbAccess;
}  // namespace gv::suite
namespace garavio {
class CQV2CCMNVEHI;
}

namespace garavio::prints {

// The weight tax a tax or cost document prints for the vehicle's next statutory inspection.
struct NextInspectionTax {
    std::int32_t amount = 0;
    bool stored = false;            // weight-tax code 0: the amount stored with the vehicle
    std::optional<gv::OaDate> due;  // the current inspection due date, when the vehicle has one
};

// Weight-tax code 0 gives the stored TVehi-JuryoZei. Otherwise the vehicle library's tax at the
// current inspection due date (today when the vehicle has none), and at a due date the eco-car
// special measure applied to it. A Null in a column read as a number raises a run-time error.
NextInspectionTax CalcNextInspectionTax(const std::shared_ptr<gv::suite::clsCCOL>& vehicle,
                                        CQV2CCMNVEHI& vehicleLibrary, gv::suite::DbAccess& db,
                                        gv::db::Connection& connection, CMankiCalc& calc);

// The tax of a vehicle whose stored tax (weight-tax code 0) is beyond what a whole number of the
// calculator holds (another program wrote it): nothing, the document refusing it; any other
// error reaches the caller.
std::optional<NextInspectionTax> NextInspectionTaxWithin(const std::shared_ptr<gv::suite::clsCCOL>& vehicle,
                                                         CQV2CCMNVEHI& vehicleLibrary,
                                                         gv::suite::DbAccess& db,
                                                         gv::db::Connection& connection, CMankiCalc& calc);

// The largest amount a tax or cost document prints in a box, a total's included.
inline constexpr double kLargestPrintedAmount = 999999999999.0;

// The vehicle as such a message names it: its plate from the form's parts, else its number.
QString VehicleNamed(const QString& office, const QString& classNumber, const QString& kana,
                     const QString& serial, const gv::suite::clsCCOL* vehicle);

// Tells the person which of the vehicle's figures (by field) the document cannot print, so that
// nothing is printed: "車両 <vehicle> の<fields>が、<document>に印刷できる金額（999,999,999,999 円）を超えて
// いるため、印刷できません。"
void TellFiguresBeyondThePaper(const QString& vehicle, const QStringList& fields, const QString& document,
                               const QString& caption);

// Decides the special measure in place of the due-date calculator (tests); empty restores it.
using SpecialMeasure =
    std::function<std::array<std::int32_t, 2>(const JyuryozeiTokureiInput&, gv::db::Connection*)>;
void setSpecialMeasure(SpecialMeasure measure);

}  // namespace garavio::prints
