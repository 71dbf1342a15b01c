#pragma once

#include <QStringView>

// The keys of the mechanic allocation grid's columns: the TDenEmploInfo column names, which the
// voucher's mechanic rows carry as well.
namespace garavio::voucher::mechanic_key {

inline constexpr QStringView No = u"TDenEmplo-No";
inline constexpr QStringView ANo = u"TDenEmplo-ANo";
inline constexpr QStringView MechaCD = u"TDenEmplo-MechaCD";
inline constexpr QStringView MechaNM = u"TDenEmplo-MechaNM";
inline constexpr QStringView SaRT = u"TDenEmplo-SaRT";
inline constexpr QStringView SaKin = u"TDenEmplo-SaKin";
inline constexpr QStringView SaGen = u"TDenEmplo-SaGen";
inline constexpr QStringView BuRT = u"TDenEmplo-BuRT";
inline constexpr QStringView BuKin = u"TDenEmplo-BuKin";
inline constexpr QStringView BuGen = u"TDenEmplo-BuGen";

}  // namespace garavio::voucher::mechanic_key
