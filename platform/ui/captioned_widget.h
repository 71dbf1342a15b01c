#pragma once

#include <QLabel>
#include <QWidget>

namespace gv::ui {

// The outer widget of an input control with a caption of its own (xCombo, xField, xNum): the
// caption on the left, captionWidthPx wide, and the input widget filling the rest. A caption
// the design gives without a width goes above the input instead when the control is tall
// enough for both lines (a box of a totals strip), so the value keeps the whole width. A
// caption longer than its room is fitted into it (caption_fit.h).
class CaptionedWidget : public QWidget {
  public:
    CaptionedWidget(QWidget* parent, QWidget* input);

    QWidget* input() const { return input_; }
    // An empty caption takes no room; a caption without a width (0) the width of its text.
    void setCaption(const QString& caption, int captionWidthPx);
    // The caption's text and back colours (its text dimmed while disabled).
    void setCaptionColours(const QColor& text, const QColor& back);
    // The width the caption takes now, in pixels.
    int captionWidth() const { return captionWidthPx_; }
    // Whether the caption stands above the input now.
    bool captionAbove() const;

    static constexpr int kCaptionPaddingPx = 4;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutParts();

    QLabel* caption_;
    QString captionText_;
    QWidget* input_;
    int captionWidthPx_ = 0;
    bool widthFromText_ = false;
};

}  // namespace gv::ui
