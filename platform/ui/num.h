#pragma once

#include <QString>
#include <QVariant>

#include <functional>

#include "platform/ui/edit_field.h"

namespace gv::ui {

// The numeric field (xNum). Value holds the number as set by code (an integer, a double or an
// amount) or, once the person typed, a Double; it starts at 0. Change is raised once for every
// change of Value, by code or by the person's typing, and never when Value stays the same.
//
// The person types digits (full-width ones, as the input method gives them, too), a decimal point when
// DecimalPlaces allows decimals and a minus sign first when MinValue is below 0; every other character is
// refused, and so is a keystroke that would take the value above MaxValue or below MinValue (MaxValue 0 lets
// only 0 in). Code may set any value; deleting may then leave it out of range but never takes it further out.
// While the field has the focus it shows the plain number, otherwise the number through Format ("#,###": an
// amount with separators, 0 shown empty). A field is full once its digits are all typed: as many as
// MaxValue has (two for a month of 12 however small the month), and every decimal. A digit refused
// for taking the value past MaxValue or MinValue is refused quietly unless the form asked to say so
// (setOutOfRangeRefusal: a date part names its date).
// A field bound to a column (columnLimit) takes no more than the column stores either: its digits,
// decimals and sign where those are fewer than the field's own.
class Num : public EditField {
  public:
    explicit Num(Form* form = nullptr, const QString& name = {}, int index = -1,
                 Control* container = nullptr);
    ~Num() override;

    QString kind() const override { return QStringLiteral("xNum"); }

    const PropertyTable& properties() const override;

    const QVariant& Value() const { return value_; }
    void setValue(const QVariant& value);

    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    int DecimalPlaces() const { return decimalPlaces_; }
    void setDecimalPlaces(int places);
    const QString& Format() const { return format_; }
    void setFormat(const QString& format);
    // A colour kept for the form (forms compare BackColor with it as a mark).
    OleColor LightColor() const { return lightColor_; }
    void setLightColor(OleColor colour) { lightColor_ = colour; }

    // Runs when the person types a digit that would take the value past MaxValue or MinValue
    // (a month of 13), which is refused; empty (the default) refuses it without a word.
    void setOutOfRangeRefusal(std::function<void()> refusal) { outOfRangeRefusal_ = std::move(refusal); }
    bool hasOutOfRangeRefusal() const { return static_cast<bool>(outOfRangeRefusal_); }

    static constexpr double kDefaultMaxValue = 999999999999.0;

  protected:
    QString typedAs(const QString& text) const override;
    bool accepts(const TextEditState& edited) const override;
    QString takes() const override;
    void textEdited(bool changed) override;
    bool full() const override;
    void keyRefused(const TextEditState& typed) override;
    QString shownText() const override;
    void leftByPerson() override;
    Qt::Alignment textAlignment() const override { return Qt::AlignRight | Qt::AlignVCenter; }
    void focusEntered() override;

  private:
    QString plainText(const QVariant& value) const;
    bool inRange(const QString& text) const;

    QVariant value_{0};
    double maxValue_ = kDefaultMaxValue;
    double minValue_ = 0;
    int decimalPlaces_ = 0;
    QString format_;
    OleColor lightColor_ = 0;
    std::function<void()> outOfRangeRefusal_;
};

}  // namespace gv::ui
