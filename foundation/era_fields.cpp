#include "foundation/era_fields.h"

#include <QDate>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"

namespace garavio {

namespace {

QString twoDigits(std::int32_t number) {
    return gv::vb::format(number, u"00");
}

// The day whose date the watch of its group refused last as the focus left it, until the day is
// left again or a command's check has taken the refusal as said.
QPointer<const gv::ui::Num> refusedOnLeaving;

// Refuses a date: says `text` in an exclamation box titled `title` and puts the focus on `part`
// where the person can reach it. Answers false, the refusal.
bool refuseDate(const QString& text, const QString& title, gv::ui::Num& part) {
    gv::ui::messageBox({.text = text, .title = title, .icon = gv::ui::MsgIcon::Exclamation});
    if (part.isShownInForm() && part.isEnabledInForm()) {
        part.SetFocus();
    }
    return false;
}

}  // namespace

void DateToEraFields(const gv::suite::SysHelper& helper, gv::OaDate date, gv::ui::Combo& era,
                     gv::ui::Num& year, gv::ui::Num& month, gv::ui::Num& day) {
    const QDate calendarDay = date.date();
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    helper.DateToEra(calendarDay, code, eraYear);
    SelectComboByItemData(QString::number(code), era);
    year.setValue(eraYear);
    month.setValue(calendarDay.month());
    day.setValue(calendarDay.day());
}

void SelectComboByItemData(const QString& text, gv::ui::Combo& combo) {
    if (text.isEmpty()) {
        return;
    }
    const double wanted = gv::vb::cdbl(text);
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.ItemData(i) == wanted) {
            combo.setListIndex(i);
            return;
        }
    }
}

void SayRefusedDigits(gv::ui::Num& part, const QString& message) {
    // A digit a part cannot take (a month of 13) is refused in words naming the date, and the
    // part keeps the focus: the next digit must not make another month of it unseen.
    QPointer<gv::ui::Num> partAlive(&part);
    part.setOutOfRangeRefusal([message, partAlive] {
        const gv::ui::Form* form = partAlive != nullptr ? partAlive->form() : nullptr;
        gv::ui::messageBox({.text = message,
                            .title = form != nullptr ? form->Caption() : QString(),
                            .icon = gv::ui::MsgIcon::Exclamation});
    });
}

void LimitEraDateParts(const gv::suite::SysHelper& helper, const gv::ui::Combo& era, const gv::ui::Num& year,
                       gv::ui::Num& month, gv::ui::Num& day, int part, DayPastMonthEnd pastMonthEnd) {
    auto numberOf = [](const gv::ui::Num& field) { return gv::vb::cdbl(gv::vb::nz(field.Value(), 0)); };
    // A group no watch names (WatchEraDate) still says why a month or a day refuses a digit,
    // naming the date by its era's caption where that is a name.
    for (gv::ui::Num* limited : {&month, &day}) {
        if (!limited->hasOutOfRangeRefusal()) {
            const QString caption = era.Caption();
            const bool named =
                std::any_of(caption.cbegin(), caption.cend(), [](QChar c) { return c.isLetter(); });
            SayRefusedDigits(*limited, named ? ImpossibleDateMessage(caption)
                                             : QStringLiteral("日付が正しくありません。"));
        }
    }
    if (part == 0) {
        if (numberOf(year) != 0) {
            month.setMaxValue(12);
        } else {
            month.setMaxValue(0);
            if (numberOf(month) == 0) {
                day.setMaxValue(0);
            }
        }
        return;
    }
    if (part != 1) {
        return;
    }
    if (numberOf(month) == 0) {
        day.setMaxValue(0);
        return;
    }
    // The month's length is known only with an era and a year of it; else any day's digits are taken.
    int days = 31;
    if (pastMonthEnd == DayPastMonthEnd::Cut && era.ListIndex() >= 0 && numberOf(year) != 0) {
        const std::int32_t gregorianYear =
            helper.EraToDate(era.ItemData(era.ListIndex()), gv::vb::clng(year.Value()));
        const QDate first(gregorianYear, gv::vb::clng(month.Value()), 1);
        if (gregorianYear > 0 && first.isValid()) {
            days = first.daysInMonth();
        }
    }
    day.setMaxValue(days);
    if (pastMonthEnd == DayPastMonthEnd::Cut && numberOf(day) > days) {
        day.setValue(days);
    }
}

QString ImpossibleDateMessage(const QString& caption) {
    // Captions drawn with an arrow or spread out with blanks ("受付　⇒", "次回　車検日").
    QString named = caption;
    named.remove(u'⇒').remove(u'　').remove(u' ');
    if (named.endsWith(QStringLiteral("日付"))) {
        return named + QStringLiteral("が正しくありません。");
    }
    return named + QStringLiteral("の日付が正しくありません。");
}

bool IsImpossibleEraDate(const gv::suite::SysHelper& helper, const gv::ui::Combo& era,
                         const gv::ui::Num& year, const gv::ui::Num& month, const gv::ui::Num& day) {
    auto numberOf = [](const gv::ui::Num& field) { return gv::vb::cdbl(gv::vb::nz(field.Value(), 0)); };
    if (era.ListIndex() < 0 || numberOf(year) == 0 || numberOf(month) == 0 || numberOf(day) == 0) {
        return false;
    }
    return !helper.IsEraDateValid(era.ItemData(era.ListIndex()), gv::vb::clng(year.Value()),
                                  gv::vb::clng(month.Value()), gv::vb::clng(day.Value()));
}

bool RefuseImpossibleEraDate(const gv::suite::SysHelper& helper, const QString& caption, const QString& title,
                             const gv::ui::Combo& era, const gv::ui::Num& year, const gv::ui::Num& month,
                             gv::ui::Num& day) {
    return !IsImpossibleEraDate(helper, era, year, month, day) ||
           refuseDate(ImpossibleDateMessage(caption), title, day);
}

bool RefuseImpossibleEraDateAtCommand(const gv::suite::SysHelper& helper, const QString& caption,
                                      const QString& title, const gv::ui::Combo& era, const gv::ui::Num& year,
                                      const gv::ui::Num& month, gv::ui::Num& day) {
    const gv::ui::Form* form = day.form();
    if (refusedOnLeaving == &day && form != nullptr && form->ActiveControl() == &day &&
        IsImpossibleEraDate(helper, era, year, month, day)) {
        refusedOnLeaving = nullptr;
        return false;
    }
    return RefuseImpossibleEraDate(helper, caption, title, era, year, month, day);
}

bool IsPartEraDate(const gv::ui::Num& year, const gv::ui::Num& month, const gv::ui::Num& day) {
    int given = 0;
    for (const gv::ui::Num* part : {&year, &month, &day}) {
        given += gv::vb::cdbl(gv::vb::nz(part->Value(), 0)) != 0 ? 1 : 0;
    }
    return given > 0 && given < 3;
}

bool RefusePartEraDateAtCommand(const QString& caption, const QString& title, gv::ui::Num& year,
                                gv::ui::Num& month, gv::ui::Num& day) {
    if (!IsPartEraDate(year, month, day)) {
        return true;
    }
    gv::ui::messageBox(
        {.text = ImpossibleDateMessage(caption), .title = title, .icon = gv::ui::MsgIcon::Exclamation});
    for (gv::ui::Num* part : {&year, &month, &day}) {
        if (gv::vb::cdbl(gv::vb::nz(part->Value(), 0)) == 0) {
            if (part->isShownInForm() && part->isEnabledInForm()) {
                part->SetFocus();
            }
            break;
        }
    }
    return false;
}

bool IsMonthWithoutYear(const gv::ui::Num& year, const gv::ui::Num& month) {
    return gv::vb::cdbl(gv::vb::nz(year.Value(), 0)) == 0 && gv::vb::cdbl(gv::vb::nz(month.Value(), 0)) != 0;
}

QString MonthWithoutYearMessage(const QString& caption) {
    return caption + QStringLiteral("が正しくありません。");
}

bool IsFirstRegistrationOutsideEra(const gv::suite::SysHelper& helper, const gv::ui::Combo& era,
                                   const gv::ui::Num& year, const gv::ui::Num& month) {
    if (IsYearPastEra(helper, era, year)) {
        return true;
    }
    const double eraYear = gv::vb::cdbl(gv::vb::nz(year.Value(), 0));
    const double monthNumber = gv::vb::cdbl(gv::vb::nz(month.Value(), 0));
    if (era.ListIndex() < 0 || eraYear < 1 || monthNumber < 1 || monthNumber > 12) {
        return false;
    }
    const std::int32_t code = era.ItemData(era.ListIndex());
    const std::int32_t y = gv::vb::clng(year.Value());
    const std::int32_t m = gv::vb::clng(month.Value());
    const std::int32_t gregorianYear = helper.EraToDate(code, y);
    if (helper.EraToDate(code, 1) == 0 || gregorianYear == 0) {
        return false;
    }
    // The month is the era's when its first or its last day is: an era begins or ends within a
    // month.
    const int lastDay = QDate(gregorianYear, m, 1).daysInMonth();
    return !helper.IsEraDateValid(code, y, m, 1) && !helper.IsEraDateValid(code, y, m, lastDay);
}

bool IsImpossibleFirstRegistration(const gv::suite::SysHelper& helper, const gv::ui::Combo& era,
                                   const gv::ui::Num& year, const gv::ui::Num& month) {
    return IsMonthWithoutYear(year, month) || IsFirstRegistrationOutsideEra(helper, era, year, month);
}

bool RefuseImpossibleFirstRegistrationAtCommand(const gv::suite::SysHelper& helper, const QString& caption,
                                                const QString& title, const gv::ui::Combo& era,
                                                gv::ui::Num& year, const gv::ui::Num& month) {
    return !IsImpossibleFirstRegistration(helper, era, year, month) ||
           refuseDate(MonthWithoutYearMessage(caption), title, year);
}

void EnterEraDatePartByPart(gv::ui::Num& year, gv::ui::Num& month) {
    year.setLostFocusAtFullInput(true);
    month.setLostFocusAtFullInput(true);
}

void EnterEraDatePartByPart(gv::ui::Num& year, gv::ui::Num& month, gv::ui::Num& day) {
    EnterEraDatePartByPart(year, month);
    day.setLostFocusAtFullInput(true);
}

void EnterEraDatesPartByPart(const QList<gv::ui::Num*>& parts) {
    for (qsizetype i = 0; i + 2 < parts.size(); ++i) {
        const int first = parts[i]->index();
        if (first % 3 == 0 && parts[i + 1]->index() == first + 1 && parts[i + 2]->index() == first + 2) {
            EnterEraDatePartByPart(*parts[i], *parts[i + 1], *parts[i + 2]);
        }
    }
}

namespace {

// The combo item of the era whose mark a text begins with, and the era year the text goes on
// with (0 when none follows); nothing when the text names no era of the list, or goes on with
// anything but an era year's digits.
struct MarkedEra {
    int item = -1;
    int eraYear = 0;
};

std::optional<MarkedEra> eraByMark(const gv::ui::Combo& era, const QString& typed) {
    const QString text = gv::width::narrow(typed).trimmed().toUpper();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QString digits = text.mid(1);
    bool whole = true;
    const int eraYear = digits.isEmpty() ? 0 : digits.toInt(&whole);
    if (!whole || eraYear < 0 || eraYear > 99 || (!digits.isEmpty() && !digits.front().isDigit())) {
        return std::nullopt;
    }
    for (const gv::suite::Era& known : gv::suite::SysHelper::eras()) {
        if (known.mark == text.left(1)) {
            for (int i = 0; i < era.ListCount(); ++i) {
                if (era.ItemData(i) == known.code) {
                    return MarkedEra{i, eraYear};
                }
            }
        }
    }
    return std::nullopt;
}

void takeMarkedEra(gv::ui::Combo& era, gv::ui::Num& year, const MarkedEra& marked) {
    QPointer<gv::ui::Num> yearAlive(&year);
    era.setListIndex(marked.item);
    if (marked.eraYear == 0 || yearAlive == nullptr || !yearAlive->isShownInForm() ||
        !yearAlive->isEnabledInForm()) {
        return;
    }
    yearAlive->SetFocus();
    if (yearAlive != nullptr) {
        yearAlive->setValue(marked.eraYear);
    }
}

}  // namespace

void EnterEraByMark(gv::ui::Combo& era, gv::ui::Num& year) {
    QPointer<gv::ui::Combo> eraAlive(&era);
    QPointer<gv::ui::Num> yearAlive(&year);
    // Whether the era was just given by its mark: the digits typed next are the era year's.
    auto marked = std::make_shared<bool>(false);
    era.on(gv::ui::Ev::KeyPress, [=](gv::ui::Event& e) {
        const bool justMarked = std::exchange(*marked, false);
        if (eraAlive == nullptr || yearAlive == nullptr || e.keyAscii <= 0 || e.keyAscii > 0xFFFF) {
            return;
        }
        const QChar typed(char16_t(e.keyAscii));
        if (justMarked && typed.isDigit() && yearAlive->isShownInForm() && yearAlive->isEnabledInForm()) {
            // Handed on to the year as the person typed it, with the year's own rules.
            e.keyAscii = 0;
            gv::ui::Form* form = yearAlive->form();
            yearAlive->SetFocus();
            if (form != nullptr && yearAlive != nullptr && yearAlive->hasFocus()) {
                const char16_t digit = gv::width::asciiForm(typed.unicode());
                form->processKey(digit, 0, QChar(digit));
            }
            return;
        }
        if (!typed.isLetter()) {
            return;
        }
        if (const std::optional<MarkedEra> byMark = eraByMark(*eraAlive, QString(typed))) {
            e.keyAscii = 0;
            takeMarkedEra(*eraAlive, *yearAlive, *byMark);
            *marked = true;
        }
    });
    era.on(gv::ui::Ev::LostFocus, [marked](gv::ui::Event&) { *marked = false; });
    // What the input method commits reaches the text, not the keys.
    era.on(gv::ui::Ev::Change, [=](gv::ui::Event&) {
        if (eraAlive == nullptr || yearAlive == nullptr) {
            return;
        }
        gv::ui::Combo& combo = *eraAlive;
        if (combo.ListIndex() >= 0 && combo.Text() == combo.List(combo.ListIndex())) {
            return;  // an era chosen: its own name, or a mark the list shows for it
        }
        if (!combo.hasFocus()) {
            return;
        }
        if (const std::optional<MarkedEra> byMark = eraByMark(combo, combo.Text())) {
            takeMarkedEra(combo, *yearAlive, *byMark);
            *marked = byMark->eraYear == 0;
        }
    });
}

void WatchEraDate(const QString& caption, gv::ui::Combo& era, gv::ui::Num& year, gv::ui::Num& month,
                  gv::ui::Num& day) {
    EnterEraDatePartByPart(year, month, day);
    QPointer<gv::ui::Combo> eraAlive(&era);
    QPointer<gv::ui::Num> yearAlive(&year);
    QPointer<gv::ui::Num> monthAlive(&month);
    QPointer<gv::ui::Num> dayAlive(&day);
    const auto check = [=](gv::ui::Event&) {
        if (eraAlive == nullptr || yearAlive == nullptr || monthAlive == nullptr || dayAlive == nullptr) {
            return;
        }
        // Leaving for another part of the same date lets the person finish it first.
        gv::ui::Form* form = dayAlive->form();
        const gv::ui::Control* next = form != nullptr ? form->ActiveControl() : nullptr;
        const QList<const gv::ui::Control*> parts = {eraAlive.data(), yearAlive.data(), monthAlive.data(),
                                                     dayAlive.data()};
        if (parts.contains(next)) {
            return;
        }
        const gv::suite::SysHelper helper;
        const bool isDay =
            RefuseImpossibleEraDate(helper, caption, form != nullptr ? form->Caption() : QString(), *eraAlive,
                                    *yearAlive, *monthAlive, *dayAlive);
        refusedOnLeaving = isDay ? nullptr : dayAlive.data();
    };
    // A year past its era's last (平成35) is no date whatever the month and day: it is refused as the
    // year or the era is left, and the focus goes back to the year.
    const auto checkYear = [=](gv::ui::Event&) {
        if (eraAlive == nullptr || yearAlive == nullptr) {
            return;
        }
        const gv::suite::SysHelper helper;
        if (!IsYearPastEra(helper, *eraAlive, *yearAlive)) {
            return;
        }
        gv::ui::Form* form = yearAlive->form();
        gv::ui::messageBox({.text = ImpossibleDateMessage(caption),
                            .title = form != nullptr ? form->Caption() : QString(),
                            .icon = gv::ui::MsgIcon::Exclamation});
        if (yearAlive != nullptr && yearAlive->isShownInForm() && yearAlive->isEnabledInForm()) {
            yearAlive->SetFocus();
        }
    };
    era.on(gv::ui::Ev::LostFocus, checkYear);
    year.on(gv::ui::Ev::LostFocus, checkYear);
    for (gv::ui::Control* part : {static_cast<gv::ui::Control*>(&year), static_cast<gv::ui::Control*>(&month),
                                  static_cast<gv::ui::Control*>(&day)}) {
        part->on(gv::ui::Ev::LostFocus, check);
    }
    for (gv::ui::Num* part : {&year, &month, &day}) {
        SayRefusedDigits(*part, ImpossibleDateMessage(caption));
    }
}

bool IsYearPastEra(const gv::suite::SysHelper& helper, const gv::ui::Combo& era, const gv::ui::Num& year) {
    const double eraYear = gv::vb::cdbl(gv::vb::nz(year.Value(), 0));
    if (era.ListIndex() < 0 || eraYear < 1) {
        return false;
    }
    // An item that is no era of the table (none chosen) has no last year.
    const std::int32_t code = era.ItemData(era.ListIndex());
    return helper.EraToDate(code, 1) != 0 && helper.EraToDate(code, gv::vb::clng(year.Value())) == 0;
}

QString EraFieldsToDate(const gv::suite::SysHelper& helper, const gv::ui::Combo& era, const gv::ui::Num& year,
                        const gv::ui::Num& month, const gv::ui::Num& day, std::int32_t& status) {
    if (era.ListIndex() < 0) {
        status = -200;
    }
    std::int32_t gregorianYear = 0;
    const bool anyZero =
        gv::vb::cdbl(year.Value()) == 0 || gv::vb::cdbl(month.Value()) == 0 || gv::vb::cdbl(day.Value()) == 0;
    // Field values are whole numbers in practice; rounded as the runtime rounds, the same
    // numbers are checked and written.
    const std::int32_t y = gv::vb::clng(year.Value());
    const std::int32_t m = gv::vb::clng(month.Value());
    const std::int32_t d = gv::vb::clng(day.Value());
    if (anyZero) {
        status = -100;
    } else {
        const std::int32_t code = era.ItemData(era.ListIndex());
        if (!helper.IsEraDateValid(code, y, m, d)) {
            status = -101;
        } else {
            gregorianYear = helper.EraToDate(code, y, m, d);
            if (gregorianYear <= 0) {
                status = -102;
            }
        }
    }
    if (status != 0) {
        return {};
    }
    return QString::number(gregorianYear) + QLatin1Char('/') + twoDigits(m) + QLatin1Char('/') + twoDigits(d);
}

QString DateToEraText(const gv::suite::SysHelper& helper, gv::OaDate date, std::int16_t shortForm) {
    const QDate day = date.date();
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    QString name;
    QString mark;
    helper.DateToEra(day, code, eraYear, &name, &mark);
    if (shortForm != 0) {
        return mark + twoDigits(eraYear) + QLatin1Char('/') + twoDigits(day.month()) + QLatin1Char('/') +
               twoDigits(day.day());
    }
    return name + twoDigits(eraYear) + QStringLiteral("年") + twoDigits(day.month()) + QStringLiteral("月") +
           twoDigits(day.day()) + QStringLiteral("日");
}

}  // namespace garavio
