#pragma once

#include <QStringView>

// The keys of the apportionment grid's columns: the TDenBaseSInfo column names, which the
// voucher's apportionment rows carry as well.
namespace garavio::voucher::apportion_key {

inline constexpr QStringView No = u"TDenBase-No";
inline constexpr QStringView ANo = u"TDenBase-ANo";
inline constexpr QStringView SeikyuNo = u"TDenBase-SeikyuNo";
inline constexpr QStringView SeikyuNM = u"TDenBase-SeikyuNM";
inline constexpr QStringView Ritu = u"TDenBase-AnbunSeiRitu";
inline constexpr QStringView UriKei = u"TDenBase-UriKei";
inline constexpr QStringView UriZei = u"TDenBase-UriZeiGaku";
inline constexpr QStringView HiyoGaku = u"TDenBase-HiyoGaku";
inline constexpr QStringView TotalKin = u"TDenBase-TotalKin";
inline constexpr QStringView Hikiate = u"TDenBase-HIKIATE";

// Rows 2 to 5 hold the further parties; the grid grows to this many rows at most.
inline constexpr int kMaxRows = 6;

}  // namespace garavio::voucher::apportion_key
