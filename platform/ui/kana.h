#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/field.h"

namespace gv::ui {

// The kana field (xKana): a text field that also captures the reading of what the person types
// through the input method into another field, its source. attach() links it to the source
// (the forms hand it the source's window handle). Each time the input method commits text into
// the source, the reading typed for it (the kana of the composition before it was converted)
// is added to the end of Text in half-width katakana, and Reading is raised; forms copy the text
// from there. Text typed into the source without the input method brings no reading.
// A name typed anew (its composition begun in an empty source, or over the whole of its text
// selected) starts the reading anew: the first reading of it replaces Text instead of following
// what the old name's reading left there. A name edited in part adds its readings as before.
class Kana : public Field {
  public:
    using Field::Field;

    QString kind() const override { return QStringLiteral("xKana"); }

    void attach(Control* source) { source_ = source; }
    Control* source() const { return source_; }

    // A text given by code (a record shown) is the reading of the name as it stands.
    void setText(const QString& text) override;

  protected:
    void sourceComposing(Control* source, const QString& preedit, const QString& commit) override;

  private:
    QPointer<Control> source_;
    QString reading_;
    // A composition of the source is under way (it has shown a reading and not committed).
    bool composing_ = false;
    // The source's name is typed anew: its next reading replaces Text.
    bool startAnew_ = false;
};

}  // namespace gv::ui
