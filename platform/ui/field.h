#pragma once

#include <QString>

#include "platform/ui/input_control.h"
#include "platform/ui/text_edit_state.h"

class QLineEdit;

namespace gv::ui {

// The one-line text field (xField). Change is raised whenever Text changes, by the person or
// by code. Typing replaces the selection (SelStart, SelLength); a Locked field refuses typing;
// MaxLengthB limits the text to that many Shift-JIS bytes (0: no limit). Enter moves the focus
// on to the next control unless a KeyDown or KeyPress handler swallows it.
class Field : public InputControl {
  public:
    explicit Field(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Field() override;

    QString kind() const override { return QStringLiteral("xField"); }

    const PropertyTable& properties() const override;
    bool takesFocus() const override { return true; }

    QString Text() const { return edit_.text(); }
    void setText(const QString& text);
    int SelStart() const { return edit_.selStart(); }
    void setSelStart(int start);
    int SelLength() const { return edit_.selLength(); }
    void setSelLength(int length);

    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    int MaxLengthB() const { return maxLengthB_; }
    void setMaxLengthB(int bytes) { maxLengthB_ = bytes; }
    // The text is shown through DataFormat (a format such as "00000") when ZeroFill is on.
    bool ZeroFill() const { return zeroFill_; }
    void setZeroFill(bool on) { zeroFill_ = on; }
    const QString& DataFormat() const { return dataFormat_; }
    void setDataFormat(const QString& format) { dataFormat_ = format; }

    // The caption built into the field, drawn left of the input area, and its width in pixels.
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int CaptionSize() const { return captionSize_; }
    void setCaptionSize(int px);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    bool defaultKeyDown(int vk, int shift) override;
    bool defaultKeyPress(int keyAscii) override;

  private:
    // Applies an edit of the person when it keeps within the limits; raises Change.
    void applyEdit(const TextEditState& edited);
    bool fits(const QString& text) const;

    TextEditState edit_;
    bool locked_ = false;
    int maxLengthB_ = 0;
    bool zeroFill_ = false;
    QString dataFormat_;
    QString caption_;
    int captionSize_ = 0;
    bool updatingWidget_ = false;
    QPointer<QLineEdit> line_;
};

}  // namespace gv::ui
