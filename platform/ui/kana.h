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
class Kana : public Field {
  public:
    using Field::Field;

    QString kind() const override { return QStringLiteral("xKana"); }

    void attach(Control* source) { source_ = source; }
    Control* source() const { return source_; }

  protected:
    void sourceComposing(Control* source, const QString& preedit, const QString& commit) override;

  private:
    QPointer<Control> source_;
    QString reading_;
};

}  // namespace gv::ui
