#pragma once

#include "platform/values/oa_date.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace gv::suite {
class SysHelper;
}
namespace gv::ui {
class Combo;
class Num;
}  // namespace gv::ui

namespace garavio {

// Shows a date in an era combo (item data = era code) and three number fields: year of the
// era, month, day. The era is the one of the day itself, so a day before an era change in
// the year of the change keeps its old era. An era code that no item carries leaves the
// combo's selection as it was; the fields are filled all the same.
void DateToEraFields(const gv::suite::SysHelper& helper, gv::OaDate date, gv::ui::Combo& era,
                     gv::ui::Num& year, gv::ui::Num& month, gv::ui::Num& day);

// Selects the first combo item whose item data equals the number of the text; an empty text
// does nothing, no match leaves the selection as it was. A text that is no number raises.
void SelectComboByItemData(const QString& text, gv::ui::Combo& combo);

// Reads an era date from the combo and the three fields as "yyyy/mm/dd". On failure the
// answer is "" and status says why: -200 no era selected, -100 a field is 0, -101 no such
// era date, -102 no Gregorian year. Status is never set back to 0: the caller clears it
// before the call, and a status already set gives "".
QString EraFieldsToDate(const gv::suite::SysHelper& helper, const gv::ui::Combo& era, const gv::ui::Num& year,
                        const gv::ui::Num& month, const gv::ui::Num& day, std::int32_t& status);

// What becomes of a day beyond the last day of its month when the month changes under it.
enum class DayPastMonthEnd {
    // The day takes the digits of any day (up to 31) and keeps them: the date is refused as a
    // whole where a record is saved (RefuseImpossibleEraDate, WatchEraDate), so nothing is
    // changed behind the person's back.
    Refused,
    // The day is bounded by its month's length and cut to it (31 becomes 28 in February): a
    // document's date and a period's end, which are printed or searched as they stand.
    Cut,
};

// Says `message` (titled with the form's caption) whenever the part refuses a digit that would
// take it past its limits (a month of 13); the part keeps the focus and what was typed.
void SayRefusedDigits(gv::ui::Num& part, const QString& message);

// Keeps the parts of an era date enterable in order after a part changed (part 0 the year, 1 the
// month, 2 the day): a year lets the month go up to 12, no year lets it hold only 0 (and the day
// too when the month is 0); a month lets the day go up to 31, or, with `pastMonthEnd` Cut, to the
// month's length in the era year's Gregorian year; no month lets the day hold only 0. A month or
// a day that refuses a digit says so (SayRefusedDigits) unless the group's watch said how already,
// naming the date by the era combo's caption.
void LimitEraDateParts(const gv::suite::SysHelper& helper, const gv::ui::Combo& era, const gv::ui::Num& year,
                       gv::ui::Num& month, gv::ui::Num& day, int part,
                       DayPastMonthEnd pastMonthEnd = DayPastMonthEnd::Refused);

// The message that refuses a date that is no day, naming it by its caption: "注文日付が正しく
// ありません。", "登録年月日の日付が正しくありません。".
QString ImpossibleDateMessage(const QString& caption);

// Whether the era date is given whole (era, year, month and day) and is yet no day of its era:
// 2月30日, 令和元年4月1日.
bool IsImpossibleEraDate(const gv::suite::SysHelper& helper, const gv::ui::Combo& era,
                         const gv::ui::Num& year, const gv::ui::Num& month, const gv::ui::Num& day);

// Refuses an impossible era date (IsImpossibleEraDate): says so in an exclamation box titled
// `title`, naming the date by `caption`, and puts the focus on its day. Answers false when it
// refused; a date left empty or incomplete passes.
bool RefuseImpossibleEraDate(const gv::suite::SysHelper& helper, const QString& caption, const QString& title,
                             const gv::ui::Combo& era, const gv::ui::Num& year, const gv::ui::Num& month,
                             gv::ui::Num& day);

// The same refusal where a command (登録, 確定) checks the form's dates. A command button takes the
// focus before its command runs, so leaving a day whose date is no day has just refused it and put
// the focus back there: the command is then refused without saying it a second time.
bool RefuseImpossibleEraDateAtCommand(const gv::suite::SysHelper& helper, const QString& caption,
                                      const QString& title, const gv::ui::Combo& era, const gv::ui::Num& year,
                                      const gv::ui::Num& month, gv::ui::Num& day);

// Whether an era date is given only in part: some of its year, month and day given, some 0 (a
// day cleared, a month typed as 30 whose 0 ran on into the day). A date wholly empty is no date.
bool IsPartEraDate(const gv::ui::Num& year, const gv::ui::Num& month, const gv::ui::Num& day);

// Refuses an era date given only in part where a command (登録, 確定, 決定) checks the dates, as a
// date that is no day is refused: says so in an exclamation box titled `title`, naming the date by
// `caption`, and puts the focus on its first empty part. Such a date would otherwise be stored as
// no date without a word. Answers false when it refused.
bool RefusePartEraDateAtCommand(const QString& caption, const QString& title, gv::ui::Num& year,
                                gv::ui::Num& month, gv::ui::Num& day);

// Whether a first registration (an era year and a month, its day hidden) is given as a month
// without its year: the month of no year. A year alone is a first registration, and so is none.
bool IsMonthWithoutYear(const gv::ui::Num& year, const gv::ui::Num& month);

// The message that refuses a first registration given as a month without its year, as the quick
// wizard words it: "年式が正しくありません。".
QString MonthWithoutYearMessage(const QString& caption);

// Whether a first registration names a year or a month its era does not have: 平成32, or 平成31
// with month 7 (平成 ended in April 2019), 令和元年 with month 4. False while the era or the year
// is not given.
bool IsFirstRegistrationOutsideEra(const gv::suite::SysHelper& helper, const gv::ui::Combo& era,
                                   const gv::ui::Num& year, const gv::ui::Num& month);

// Whether a first registration cannot be stored as given: a month without its year, or a year or
// month its era does not have.
bool IsImpossibleFirstRegistration(const gv::suite::SysHelper& helper, const gv::ui::Combo& era,
                                   const gv::ui::Num& year, const gv::ui::Num& month);

// Refuses a first registration that cannot be stored (IsImpossibleFirstRegistration) where a
// command (更新, 決定) checks the dates: says so in an exclamation box titled `title`, naming it by
// `caption`, and puts the focus on its year. Such a date would otherwise be stored as no first
// registration, or leave the last one, without a word. Answers false when it refused.
bool RefuseImpossibleFirstRegistrationAtCommand(const gv::suite::SysHelper& helper, const QString& caption,
                                                const QString& title, const gv::ui::Combo& era,
                                                gv::ui::Num& year, const gv::ui::Num& month);

// Whether the era year lies past the last year of the era selected (平成35); false while either
// is not given.
bool IsYearPastEra(const gv::suite::SysHelper& helper, const gv::ui::Combo& era, const gv::ui::Num& year);

// Lets an era date group be typed part by part, as every date of the suite is: a part given all
// its digits (two of the year, the month or the day) moves the focus on to the next control, and a
// part entered, or selected whole by any means, takes what is typed over it instead of refusing it
// as full. Every form sets up each of its date groups with it; WatchEraDate does for an editor's.
void EnterEraDatePartByPart(gv::ui::Num& year, gv::ui::Num& month, gv::ui::Num& day);
// The same for a date of a year and a month, its day hidden (a first registration).
void EnterEraDatePartByPart(gv::ui::Num& year, gv::ui::Num& month);
// The same for every date of a control array whose members are its dates' parts three by three
// (indices 0 to 2 the first date's year, month and day, 3 to 5 the second's, ...).
void EnterEraDatesPartByPart(const QList<gv::ui::Num*>& parts);

// Lets the era of an era combo be typed by its mark, the letter the suite writes an era date with
// ("H04/05/10"): M, T, S, H or R, in either case and half or full width, selects that era, and the
// digits typed on go to the era year, so "H04" is 平成4 (a Tab after the mark reaches the year as
// ever). A mark that the input method commits, with the year's digits after it ("Ｈ０４"), is taken
// the same way. Any other character is left to the form's own key rules; set up before them, since
// they drop letters.
void EnterEraByMark(gv::ui::Combo& era, gv::ui::Num& year);

// Watches an era date group of an editor (and enters it part by part, EnterEraDatePartByPart): leaving its
// day, or its month or year with a day given, with a date that is no day refuses it (RefuseImpossibleEraDate,
// titled with the form's caption) and the focus stays on the day. Leaving the era or the year with a year
// past the era's last refuses it the same way, the focus back on the year; a digit a part cannot take (a
// month of 13) is refused in the same words. The caption names the date in the message.
void WatchEraDate(const QString& caption, gv::ui::Combo& era, gv::ui::Num& year, gv::ui::Num& month,
                  gv::ui::Num& day);

// A date as era text: short "R06/05/10" (mark, era year, month, day) or long "令和06年05月10日".
QString DateToEraText(const gv::suite::SysHelper& helper, gv::OaDate date, std::int16_t shortForm);

}  // namespace garavio
