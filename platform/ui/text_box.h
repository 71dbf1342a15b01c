#pragma once

#include "platform/ui/field.h"

namespace gv::ui {

// The multi-line text field (xText): a text field (Text, MaxLengthB, ZeroFill, Locked, its
// caption) whose text may hold line breaks. Enter moves on as in every field, Ctrl+Enter breaks
// the line (CR LF in Text, two bytes against MaxLengthB), Up and Down move between the lines.
class TextBox : public Field {
  public:
    using Field::Field;

    QString kind() const override { return QStringLiteral("xText"); }

  protected:
    bool multiLine() const override { return true; }
};

}  // namespace gv::ui
