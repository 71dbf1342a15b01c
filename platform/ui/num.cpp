#include "platform/ui/num.h"

#include <algorithm>
#include <cmath>

#include "platform/values/vb.h"
#include "platform/values/width.h"

namespace gv::ui {

namespace {

// The number a text stands for while the person types it; an empty text or a lone sign or
// point stands for 0.
double numberOf(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// A value that holds a number (a text, even a numeric one, does not).
bool holdsNumber(const QVariant& value) {
    return value.typeId() != QMetaType::QString && vb::isNumeric(value);
}

// The digits of a number's whole part: 2 for 12 or 99, 1 for 0.
qsizetype digitCount(double largest) {
    return QString::number(static_cast<qlonglong>(std::floor(std::fabs(largest)))).size();
}

// Numbers compare by value whatever their type: 5, 5.0 and the amount 5 are the same value.
bool sameValue(const QVariant& a, const QVariant& b) {
    return a == b || (holdsNumber(a) && holdsNumber(b) && vb::cdbl(a) == vb::cdbl(b));
}

}  // namespace

Num::Num(Form* form, const QString& name, int index, Control* container)
    : EditField(form, name, index, container) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
    replaceText(plainText(value_));
}

Num::~Num() = default;

QString Num::plainText(const QVariant& value) const {
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    // A currency amount is a number too, though QVariant cannot convert it by itself.
    const double d = gv::vb::isNumeric(value) ? gv::vb::cdbl(value) : value.toDouble();
    if (d == static_cast<double>(static_cast<qlonglong>(d))) {
        return QString::number(static_cast<qlonglong>(d));
    }
    QString text = QString::number(d, 'f', std::max(decimalPlaces_, 4));
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

void Num::setValue(const QVariant& value) {
    if (value_ == value && value_.typeId() == value.typeId()) {
        return;
    }
    const bool same = sameValue(value_, value);
    value_ = value;
    replaceText(plainText(value_));
    if (!same) {
        raise(Ev::Change);
    }
}

void Num::setDecimalPlaces(int places) {
    decimalPlaces_ = std::max(0, places);
    refresh();
}

void Num::setFormat(const QString& format) {
    format_ = format;
    refresh();
}

bool Num::inRange(const QString& text) const {
    const double value = numberOf(text);
    return value <= maxValue_ && (value >= minValue_ || value >= 0);
}

QString Num::typedAs(const QString& text) const {
    return gv::width::asciiNumber(text);
}

bool Num::accepts(const TextEditState& edited) const {
    const QString& text = edited.text();
    int points = 0;
    int decimals = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-')) {
            if (i != 0 || minValue_ >= 0) {
                return false;
            }
        } else if (c == QLatin1Char('.')) {
            if (decimalPlaces_ == 0 || ++points > 1) {
                return false;
            }
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            decimals += points;
        } else {
            return false;
        }
    }
    if (decimals > decimalPlaces_) {
        return false;
    }
    if (columnLimit().isNumber() && !columnLimit().fits(text) &&
        !TextEditState::onlyTakesOut(editText(), text)) {
        return false;
    }
    if (inRange(text)) {
        return true;
    }
    // Deleting may leave a value out of range (one code set), but never further out: taking
    // the point out of 9.9 under MaxValue 10 would give 99.
    const double before = numberOf(editText());
    const double after = numberOf(text);
    return text.size() < editText().size() && after <= std::max(before, maxValue_) &&
           after >= std::min(before, std::min(minValue_, 0.0));
}

void Num::textEdited(bool) {
    const QVariant typed(numberOf(editText()));
    const bool same = sameValue(value_, typed);
    value_ = typed;
    if (!same) {
        raise(Ev::Change);
    }
}

bool Num::full() const {
    const QString& text = editText();
    const int point = int(text.indexOf(QLatin1Char('.')));
    if (point >= 0) {
        return text.size() - point - 1 >= decimalPlaces_;
    }
    // Full at its length, not at its largest value: a month moving on after 5 (as 50 passes 12)
    // but not after 1 sends the Tab a person presses after each part into the next field. Only
    // MaxValue counts, not the column behind the field (see Field::full).
    const auto digits = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    return decimalPlaces_ == 0 && digits >= digitCount(maxValue_);
}

void Num::keyRefused(const TextEditState& typed) {
    const QString text = typedAs(typed.text());
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
    });
    if (outOfRangeRefusal_ && digitsOnly && !inRange(text)) {
        const auto refusal = outOfRangeRefusal_;  // the box may end the form and this field
        refusal();
    }
}

QString Num::takes() const {
    double largest = maxValue_;
    int places = decimalPlaces_;
    if (columnLimit().isNumber()) {
        largest = std::min(largest, columnLimit().largest);
        places = std::min(places, columnLimit().decimals);
    }
    return QStringLiteral("%1 までの数").arg(QString::number(largest, 'f', places));
}

QString Num::shownText() const {
    if (format_.isEmpty()) {
        return plainText(value_);
    }
    return gv::vb::format(value_, format_);
}

void Num::focusEntered() {
    EditField::focusEntered();
    // Typing replaces what the field showed.
    selectAllOnEntry();
}

void Num::leftByPerson() {
    replaceText(plainText(value_));
}

}  // namespace gv::ui
