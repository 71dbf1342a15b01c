#pragma once

#include <QString>

namespace gv {

// A warning for the person at the screen: the text and the title of its box.
struct OperatorMessage {
    QString text;
    QString title;
};

// What shows operator messages. The UI layer registers its message box (an OK box with the
// exclamation mark); code without windows of its own, such as the failure trace of the tax
// engines, reports through it and so needs no UI library.
class OperatorBox {
  public:
    virtual ~OperatorBox() = default;
    virtual void show(const OperatorMessage& message) = 0;
};

// Registers the box (null: none). Without one a message is not shown: a program without
// windows has the trace's log only.
void setOperatorBox(OperatorBox* box);
void showOperatorMessage(const OperatorMessage& message);

}  // namespace gv
