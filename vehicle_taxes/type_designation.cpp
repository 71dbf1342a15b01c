/*
 * Derives codes and a frame number prefix from a vehicle's type designation and writes the codes
 * into its record. applyTypeDesignation reads the designation from the record, gets all codes from
 * designationCodes, then decides column by column whether to store them.
 */
#include "vehicle_taxes/type_designation.h"

#include "platform/suite/clsccol.h"
#include "platform/values/vb.h"

namespace garavio {

DesignationCodes designationCodes(const CTTax& tax, const QString& designation,
                                  std::span<const ExGasEntry> exhaustGasList) {
    return {.exhaustGas = tax.GetExGas(designation, exhaustGasList, 0),
            .hybrid = tax.GetHybrid(designation),
            .fuel = tax.GetFuel(designation),
            .use = tax.GetYouto(designation),
            .grossWeight = tax.GetSoujyuuryo(designation),
            .fuelEconomy = tax.GetKatasikiToNenpi(designation)};
}

std::optional<QString> framePrefixOf(const QString& designation) {
    if (!designation.contains(u'-')) {
        return designation.isEmpty() ? std::nullopt : std::optional<QString>(designation + u'-');
    }
    // Takes only the part between the first and second dash, so "DBA-ZRR70G-X" gives "ZRR70G-" and
    // "ABC-" gives none.
    const QString model = designation.section(u'-', 1, 1);
    return model.isEmpty() ? std::nullopt : std::optional<QString>(model + u'-');
}

void applyTypeDesignation(const CTTax& tax, gv::suite::clsCCOL& vehicle,
                          std::span<const ExGasEntry> exhaustGasList, DesignationColumns columns) {
    const QString designation = gv::vb::cstr(vehicle.GetValue(u"TVehi-Katasiki"));
    const DesignationCodes codes = designationCodes(tax, designation, exhaustGasList);
    // Written even when 0, so that no code of an earlier designation stays behind.
    vehicle.SetValue(u"TVehi-ExGas", gv::Value(codes.exhaustGas));
    vehicle.SetValue(u"TVehi-Hybrid", gv::Value(codes.hybrid));
    if (columns == DesignationColumns::ExhaustGasAndHybrid) {
        return;
    }
    if (codes.fuel > 0) {
        vehicle.SetValue(u"TVehi-Nenryo", gv::Value(codes.fuel));
    }
    // A column counts as unset when its value reads as the number 0.
    const auto unset = [&vehicle](QStringView column) {
        return gv::vb::numberOrZero(vehicle.GetValue(column)) == 0;
    };
    if (codes.use > 0 && unset(u"TVehi-Youto")) {
        vehicle.SetValue(u"TVehi-Youto", gv::Value(codes.use));
    }
    // For "DBA-ZRR70G" an empty weight becomes 2500, while an entered 1990 stays.
    if (codes.grossWeight > 0 && unset(u"TVehi-SouJuryo1")) {
        vehicle.SetValue(u"TVehi-SouJuryo1", gv::Value(codes.grossWeight));
    }
}

}  // namespace garavio
