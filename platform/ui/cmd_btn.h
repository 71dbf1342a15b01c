#pragma once

#include <QIcon>
#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// The command button (xCmdBtn), usually one of a control array forming a function-key bar.
// It is pressed by a left click, by its function key (VKeyName "VK_F1" .. "VK_F12", anywhere
// on its form while it is visible and enabled) and, while it has the focus, by its extra
// trigger key (ExtraKey1, for example 13 for Enter) or Space. Every press raises Click with
// button 1 and the shift state; MouseDown and MouseUp come only from the mouse.
class CmdBtn : public Control {
  public:
    explicit CmdBtn(Form* form = nullptr, const QString& name = {}, int index = -1,
                    Control* container = nullptr);
    ~CmdBtn() override;

    QString kind() const override { return QStringLiteral("xCmdBtn"); }

    const PropertyTable& properties() const override;
    bool takesFocus() const override { return true; }

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The standard caption, which forms read their mode from: the caption itself, so that a
    // mode set through either name reads the same through the other.
    const QString& CaptionStd() const { return caption_; }
    void setCaptionStd(const QString& caption) { setCaption(caption); }
    const QString& CaptionShift() const { return captionShift_; }
    // Shown instead of Caption while the person holds Shift down (when not empty).
    void setCaptionShift(const QString& caption);
    // The caption the button shows now.
    const QString& shownCaption() const;

    const QString& VKeyName() const { return vKeyName_; }
    void setVKeyName(const QString& name) { vKeyName_ = name; }
    int ExtraKey1() const { return extraKey1_; }
    void setExtraKey1(int vk) { extraKey1_ = vk; }
    // The letter that presses the button with Alt ('I' for Alt+I); 0 for none.
    void setAccessKey(int vk) { accessKey_ = vk; }
    int accessKey() const override { return accessKey_; }

    const QIcon& Picture() const { return picture_; }
    void setPicture(const QIcon& picture);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    bool defaultKeyDown(int vk, int shift) override;
    int functionKey() const override;
    void shiftHeldChanged() override { refresh(); }
    void pressByFunctionKey(int shift) override;

  private:
    void press(int shift);

    QString caption_;
    QString captionShift_;
    QString vKeyName_;
    int extraKey1_ = 0;
    int accessKey_ = 0;
    QIcon picture_;
};

}  // namespace gv::ui
