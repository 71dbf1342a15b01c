#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11_rows.h"

namespace garavio::reminders {

namespace {

const QString kMailed = QStringLiteral("○");     // U+25CB
const QString kNotMailed = QStringLiteral("×");  // U+00D7

// A number the cell's value reads as; nothing for a text that is no number (or Null).
std::optional<double> numberOf(const gv::Value& value) {
    if (gv::vb::isNull(value) || !gv::vb::isNumeric(value)) {
        return std::nullopt;
    }
    return gv::vb::cdbl(value);
}

std::optional<double> numberOfText(const QString& text) {
    return numberOf(TextToValue(text));
}

// Digits 0-9 as their full-width forms.
QString fullWidth(const QString& digits) {
    QString wide = digits;
    for (QChar& c : wide) {
        if (c >= u'0' && c <= u'9') {
            c = QChar(0xFF10 + (c.unicode() - u'0'));
        }
    }
    return wide;
}

// A two-digit full-width part and its text with a leading zero blanked: every full-width zero of
// a part that begins with 0 becomes an ideographic space.
std::pair<QString, QString> eraPart(int number, const QString& unit) {
    const QString narrow = QString::number(number).rightJustified(2, u'0');
    const QString data = fullWidth(narrow) + unit;
    QString text = data;
    if (narrow.startsWith(u'0')) {
        text.replace(QChar(0xFF10), QChar(0x3000));
    }
    return {text, data};
}

}  // namespace

QString ReminderListBuild::eraText(gv::OaDate date) const {
    auto known = eraTexts_.constFind(date.serial);
    if (known == eraTexts_.cend()) {
        known = eraTexts_.insert(date.serial, DateToEraText(*services_.helper, date, 1));
    }
    return *known;
}

// --- identity texts ----------------------------------------------------------------------------

// The rank shows as its colour alone; the cell keeps the rank as its data.
void ReminderListBuild::FormatRowRank(int row) {
    list_.setCellBackColor(row, cols_.rank, 0);
    const auto rank = numberOfText(list_.text(row, cols_.rank));
    if (rank && *rank > 0) {
        const gv::Value colour = list_.data(row, cols_.rankColor);
        list_.setCellBackColor(row, cols_.rank, gv::OleColor(numberOf(colour).value_or(0)));
    }
    list_.setText(row, cols_.rank, QStringLiteral(" "));
}

void ReminderListBuild::FormatRowRuibetu(int row) {
    const QString typeNumber = list_.text(row, cols_.ruibetu1);
    const auto number = numberOfText(typeNumber);
    if (!number || *number <= 0) {
        list_.setText(row, cols_.ruibetu1, QString());
        return;
    }
    const QString category = list_.text(row, cols_.ruibetu2);
    const QString categoryText =
        category.isEmpty() ? QString() : gv::vb::format(TextToValue(category), u"0000");
    list_.setText(row, cols_.ruibetu1,
                  gv::vb::format(TextToValue(typeNumber), u"00000") + u'-' + categoryText);
}

void ReminderListBuild::MarkRowDm(int row) {
    if (numberOf(list_.data(row, cols_.dm)) == 1.0) {
        list_.setText(row, cols_.dm, kMailed);
        ++marked_;
    } else {
        list_.setText(row, cols_.dm, kNotMailed);
    }
    ++listed_;
}

void ReminderListBuild::FormatRowPlate(int row) {
    const QString office = list_.text(row, cols_.plateRikuNM);
    const QString classNumber = list_.text(row, cols_.plateBunrui);
    const QString kana = list_.text(row, cols_.plateKana);
    const QString serial = list_.text(row, cols_.plateNo);
    list_.setText(row, cols_.plateRikuNM,
                  gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial));
}

// The first registration (yyyymm) as era and era year, with the month when it has one. The era
// is that of the registration's month, so a vehicle first registered in April 2019 keeps Heisei.
void ReminderListBuild::FormatRowShodo(int row) {
    const auto value = numberOf(list_.data(row, cols_.shodo));
    const QString text = list_.text(row, cols_.shodo);
    if (!value || *value <= 0) {
        list_.setText(row, cols_.shodo, QString());
        return;
    }
    const QString monthText = text.right(2);
    if (text.size() != 6) {
        list_.setText(row, cols_.shodo,
                      QStringLiteral("   /") + gv::vb::format(TextToValue(monthText), u"00"));
        return;
    }
    const int year = text.left(4).toInt();
    const int month = monthText.toInt();
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    QString mark;
    const QDate first(year, month, 1);
    if (monthText == QStringLiteral("00") || !first.isValid()) {
        services_.helper->DateToEra(year, code, eraYear, nullptr, &mark);
    } else {
        services_.helper->DateToEra(first, code, eraYear, nullptr, &mark);
    }
    const QString era = mark + QString::number(eraYear).rightJustified(2, u'0');
    list_.setText(row, cols_.shodo,
                  monthText == QStringLiteral("00") ? era + QStringLiteral("   ") : era + u'/' + monthText);
}

// --- date texts --------------------------------------------------------------------------------

void ReminderListBuild::FormatDateCell(int row, int col) {
    if (cellReadsAsZero(row, col)) {
        list_.setText(row, col, QString());
        return;
    }
    list_.setText(row, col, eraText(dateOf(row, col)));
}

// The era, era year, month and day of the due date as full-width parts for the postcards:
// texts with a leading zero blanked, data unblanked; worked out once a build for each due date.
void ReminderListBuild::writeEraParts(int row, gv::OaDate due) {
    auto known = dueEraParts_.constFind(due.serial);
    if (known == dueEraParts_.cend()) {
        std::int32_t code = 0;
        std::int32_t eraYear = 0;
        QString name;
        services_.helper->DateToEra(due.date(), code, eraYear, &name);
        const auto [yearText, yearData] = eraPart(eraYear, QStringLiteral("年"));
        const auto [monthText, monthData] = eraPart(due.month(), QStringLiteral("月"));
        const auto [dayText, dayData] = eraPart(due.day(), QStringLiteral("日"));
        known = dueEraParts_.insert(
            due.serial, {{name + yearText, monthText, dayText}, {name + yearData, monthData, dayData}});
    }
    for (std::size_t part = 0; part < cols_.eraParts.size(); ++part) {
        list_.setCell(row, cols_.eraParts[part], known->texts[part], known->data[part]);
    }
}

void ReminderListBuild::FormatRowDueDate(int row, gv::OaDate due) {
    const int col = tenken_ ? cols_.tenkenManki : cols_.shakenManki;
    if (cellReadsAsZero(row, col)) {
        list_.setText(row, col, QString());
        return;
    }
    const QString text = eraText(due);
    list_.setText(row, col, text);
    if (!tenken_) {
        // The registered expiry beside the due date, in brackets when the due date moved on.
        const QString registered = eraText(dateOf(row, col));
        list_.setData(row, col, registered == text ? registered : u'(' + registered + u')');
    }
    writeEraParts(row, due);
}

// Each previous work's date as era text, and the newest of them, by calendar day with the
// earlier kind winning a tie, as the summary 【name】date kmkm.
void ReminderListBuild::CollectPreviousWorks(int row) {
    QDate newest = gv::OaDate().date();
    bool first = true;
    for (const PreviousWorkColumns& kind : cols_.previousWorks) {
        const bool isFirstKind = first;
        first = false;
        if (cellReadsAsZero(row, kind.date)) {
            list_.setText(row, kind.date, QString());
            continue;
        }
        const gv::OaDate date = dateOf(row, kind.date);
        const QString text = eraText(date);
        list_.setText(row, kind.date, text);
        if (isFirstKind || date.date() > newest) {
            newest = date.date();
            list_.setText(row, cols_.finalAction,
                          QStringLiteral("【") + gv::vb::cstr(list_.data(row, kind.name)) +
                              QStringLiteral("】") + text + u' ' + list_.text(row, kind.km) +
                              QStringLiteral("km"));
        }
    }
}

}  // namespace garavio::reminders
