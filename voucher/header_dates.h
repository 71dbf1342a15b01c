#pragma once

#include <QStringView>

namespace garavio::voucher {

// The five era dates of the voucher header: the era combo xCDen(era), the fields
// xNDate(year), xNDate(year + 1), xNDate(year + 2) for era year, month and day, the voucher
// column they stand for and the code DenHeader_Put answers when the date cannot be converted.
// The reservation date also has xNDate(6) for the hour and xNDate(7) for the minute.
struct HeaderDate {
    QStringView column;
    int era;
    int year;
    int code;
};

inline constexpr HeaderDate kHeaderDates[] = {
    {u"TDenBase-MiDT", 5, 0, -100},  {u"TDenBase-YoDT", 6, 3, -200},   {u"TDenBase-IriDT", 7, 8, -300},
    {u"TDenBase-DeDT", 8, 11, -400}, {u"TDenBase-UriDT", 9, 14, -500},
};

inline constexpr int kReservationDate = 1;
inline constexpr int kIntakeDate = 2;
inline constexpr int kCompletionDate = 3;
inline constexpr int kSalesDate = 4;

}  // namespace garavio::voucher
