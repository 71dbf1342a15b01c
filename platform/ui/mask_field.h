#pragma once

#include <QString>

#include "platform/ui/field.h"

namespace gv::ui {

// A text field with an input mask: the telephone field (xTel) and the postal-code field (xZip).
// The Mask shows the text's shape, "_" standing for a digit still to come and every other
// character fixed ("___-____"). Text is the mask with the digits typed so far, so an empty
// entry reads as the mask itself and begins with "_". A digit fills the next place at or after
// the caret (which starts at the first empty place), Backspace and Delete give a place back to "_", other
// characters are refused; the field is full when no place is left. Without a Mask the field takes any text,
// as xField does.
class MaskField : public Field {
  public:
    using Field::Field;

    const PropertyTable& properties() const override;

    const QString& Mask() const { return mask_; }
    // Takes the mask and fits the text to it.
    void setMask(const QString& mask);
    // A text of the mask's shape is taken as it is; any other text gives its digits to the
    // mask's places in order (an empty text leaves the mask empty).
    void setText(const QString& text) override;

  protected:
    bool typeInto(TextEditState& edited, int keyAscii) const override;
    bool keyInto(TextEditState& edited, int vk) const override;
    bool accepts(const TextEditState& edited) const override;
    bool full() const override;
    // The caret starts at the first place still empty.
    void focusEntered() override;

  private:
    QString fitted(const QString& text) const;
    bool isPlace(int pos) const {
        return pos >= 0 && pos < mask_.size() && mask_.at(pos) == QLatin1Char('_');
    }
    // Gives the places of [from, to) back to "_".
    void clearPlaces(TextEditState& edited, int from, int to) const;

    QString mask_;
};

// The telephone field.
class Tel : public MaskField {
  public:
    using MaskField::MaskField;
    QString kind() const override { return QStringLiteral("xTel"); }
};

// The postal-code field.
class Zip : public MaskField {
  public:
    using MaskField::MaskField;
    QString kind() const override { return QStringLiteral("xZip"); }
};

}  // namespace gv::ui
