// The derived weights of the vehicle's specification: gross vehicle weight from the vehicle
// weight, the seats (55 kg each, an infant two thirds of a seat) and the load, and the weight on
// the last axle.
#include <limits>

#include "platform/ui/field.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

namespace {

constexpr std::int64_t kSeatKg = 55;

// A weight field's text as a whole number or an amount; empty, or a text that is no number,
// counts as 0.
std::int64_t typedWhole(const gv::ui::Field& field) {
    return gv::vb::wholeOrZero(field.Text().trimmed());
}

gv::Currency amountOf(const gv::ui::Field& field) {
    return gv::vb::amountOrZero(field.Text().trimmed());
}

// The weights are stored in INT columns.
constexpr std::int64_t kLargestWeight = std::numeric_limits<std::int32_t>::max();

// Shows a result; one too large for its column is not shown and answers false.
bool showTotal(gv::ui::Field& field, std::int64_t total) {
    if (total > kLargestWeight) {
        return false;
    }
    field.setText(total <= 0 ? QString() : QString::number(total));
    return true;
}

}  // namespace

bool FQV2XD112::CalcGrossWeightChild() {
    const gv::Currency adults = amountOf(*xFVehi(6));
    const gv::Currency infants = amountOf(*xFVehi(7));
    const gv::Currency load = amountOf(*xFVehi(11));
    const gv::Currency weight = amountOf(*xFVehi(14));
    if (weight <= gv::Currency()) {
        return true;
    }
    const gv::Currency infantShare = gv::Currency::fromDouble(infants.toDouble() * double(kSeatKg) / 1.5);
    const gv::Currency total = adults * kSeatKg + infantShare + load + weight;
    return showTotal(*xFVehi(16), total.truncated());
}

bool FQV2XD112::CalcGrossWeight1() {
    const std::int64_t weight = typedWhole(*xFVehi(14));
    if (weight <= 0) {
        return true;
    }
    return showTotal(*xFVehi(16), typedWhole(*xFVehi(11)) + kSeatKg * typedWhole(*xFVehi(8)) + weight);
}

bool FQV2XD112::CalcGrossWeight2() {
    const std::int64_t weight = typedWhole(*xFVehi(14));
    if (weight <= 0) {
        return true;
    }
    const std::int64_t seats = typedWhole(*xFVehi(9));
    const std::int64_t load = typedWhole(*xFVehi(12));
    // Without a second seating or load there is no second gross weight.
    if (seats <= 0 && load <= 0) {
        xFVehi(17)->setText(QString());
        return true;
    }
    return showTotal(*xFVehi(17), load + kSeatKg * seats + weight);
}

bool FQV2XD112::CalcRearAxleWeight() {
    const std::int64_t weight = typedWhole(*xFVehi(14));
    if (weight <= 0) {
        return true;
    }
    return showTotal(*xFVehi(30),
                     weight - typedWhole(*xFVehi(27)) - typedWhole(*xFVehi(28)) - typedWhole(*xFVehi(29)));
}

}  // namespace garavio::vehicle_info
