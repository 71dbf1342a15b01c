#pragma once

#include <QString>

#include "platform/ui/edit_field.h"

namespace gv::ui {

// The one-line text field (xField). Change is raised whenever Text changes, by the person or
// by code. MaxLengthB limits what the person types to that many Shift-JIS bytes (0: no
// limit); a field full to MaxLengthB counts as full input. With ZeroFill on and a DataFormat
// of zeros ("0000"), a number the person typed is filled out with leading zeros as the person
// leaves the field ("5" becomes "0005"). The keys are those of every input field (EditField).
//
// A field bound to a column takes no more than the column stores (columnLimit): a sized text
// so many characters, a number column its digits (and a point where it has decimals; a signed
// amount is typed into a number field). A code field (Narrow, and every field of a number
// column) takes full-width letters and digits as half-width ones before any limit is applied,
// so "３００" fits a class number of 3 bytes. A number column's field left holding only a sign or
// a point is emptied.
class Field : public EditField {
  public:
    explicit Field(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Field() override;

    QString kind() const override { return QStringLiteral("xField"); }

    const PropertyTable& properties() const override;

    QString Text() const { return editText(); }
    virtual void setText(const QString& text);

    int MaxLengthB() const { return maxLengthB_; }
    void setMaxLengthB(int bytes) { maxLengthB_ = bytes; }
    bool ZeroFill() const { return zeroFill_; }
    void setZeroFill(bool on) { zeroFill_ = on; }
    // The display format (the DataFormat's Format) ZeroFill fills by.
    const QString& DataFormat() const { return dataFormat_; }
    void setDataFormat(const QString& format) { dataFormat_ = format; }
    // A code field: full-width letters and digits are taken as half-width ones.
    bool Narrow() const { return narrow_; }
    void setNarrow(bool on) { narrow_ = on; }

  protected:
    QString typedAs(const QString& text) const override;
    bool accepts(const TextEditState& edited) const override;
    QString takes() const override;
    void textEdited(bool changed) override;
    bool full() const override;
    void leftByPerson() override;

  private:
    int maxLengthB_ = 0;
    bool zeroFill_ = false;
    bool narrow_ = false;
    QString dataFormat_;
};

}  // namespace gv::ui
