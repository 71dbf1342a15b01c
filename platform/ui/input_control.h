#pragma once

#include "platform/ui/column_limit.h"
#include "platform/ui/control.h"

namespace gv::ui {

// What every input control (text, numeric and combo fields) has beyond a control: the settings
// that say how keys leave the field, how it was left, and the colours of its caption, frame and
// input area. Forms set them by name on every field of a walk.
class InputControl : public Control {
  public:
    const PropertyTable& properties() const override;

    // 1: Escape puts back the text the field had when it took the focus.
    int CancelKey() const { return cancelKey_; }
    void setCancelKey(int key) { cancelKey_ = key; }
    // The focus moves on once the field is full.
    bool LostFocusAtFullInput() const { return lostFocusAtFullInput_; }
    void setLostFocusAtFullInput(bool on) { lostFocusAtFullInput_ = on; }
    // Left/Right leave the field: 0 never, 1 always, 2 at the edge of the text.
    int LostFocusAtHorzArrow() const { return lostFocusAtHorzArrow_; }
    void setLostFocusAtHorzArrow(int mode) { lostFocusAtHorzArrow_ = mode; }
    // Up/Down leave the field: 0 never, 1 always.
    int LostFocusAtVertArrow() const { return lostFocusAtVertArrow_; }
    void setLostFocusAtVertArrow(int mode) { lostFocusAtVertArrow_ = mode; }
    // How the field was last left: 1 backwards, 2 forwards, 5 by full input, 0 otherwise.
    int ExitCode() const { return exitCode_; }
    void setExitCode(int code) { exitCode_ = code; }

    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);
    OleColor CaptionColor() const { return captionColor_; }
    void setCaptionColor(OleColor colour);
    // The caption's own back colour (a form paints it with a row it marks).
    OleColor CaptionBackColor() const { return captionBackColor_; }
    void setCaptionBackColor(OleColor colour);
    OleColor CaptionDisabledColor() const { return captionDisabledColor_; }
    void setCaptionDisabledColor(OleColor colour);
    OleColor InputAreaColor() const { return inputAreaColor_; }
    void setInputAreaColor(OleColor colour);

    // What the column behind the control can store (ColumnLimit): the person's typing, pastes
    // and input-method commits stay within it, beside the kind's own limits.
    const ColumnLimit& columnLimit() const { return columnLimit_; }
    void setColumnLimit(const ColumnLimit& limit) { columnLimit_ = limit; }

    // The caption a message names the control by: its own caption, else what names it on its form
    // as a person reads it (a label above or left of it, the field it completes, its column's
    // heading, its row's heading, its group's name: frame, page or the field heading the group,
    // as an era combo heads its date), else its tool tip.
    QString captionForMessages() const;
    // The control's own caption, drawn with it (empty when it has none).
    virtual QString ownCaption() const { return {}; }

  protected:
    using Control::Control;

    // A text pasted or committed whole did not fit: says so, naming the control and what it
    // takes, and the control keeps the text it had.
    void refuseWholeText(const QString& takes) const;

  private:
    int cancelKey_ = 0;
    bool lostFocusAtFullInput_ = false;
    int lostFocusAtHorzArrow_ = 0;
    int lostFocusAtVertArrow_ = 0;
    int exitCode_ = 0;
    OleColor borderColor_ = kSysWindowText;
    OleColor captionColor_ = kSysButtonText;
    OleColor captionBackColor_ = kSysButtonFace;
    OleColor captionDisabledColor_ = kSysGrayText;
    OleColor inputAreaColor_ = kSysWindow;
    ColumnLimit columnLimit_;
};

}  // namespace gv::ui
