#include "platform/ui/captioned_widget.h"

#include "platform/ui/caption_fit.h"

namespace gv::ui {

CaptionedWidget::CaptionedWidget(QWidget* parent) : QWidget(parent) {}

QLabel* CaptionedWidget::captionLabel() {
    if (caption_ != nullptr) {
        return caption_;
    }
    caption_ = new QLabel(this);
    caption_->lower();  // under the input, as when the label came first
    caption_->setAlignment(Qt::AlignCenter);
    // The caption sits on the face of what the control stands on, not on the input area's
    // colour: by now this widget's own palette holds the control's colours.
    const QWidget* under = parentWidget() != nullptr ? parentWidget() : this;
    QPalette face = caption_->palette();
    face.setColor(QPalette::Window, under->palette().color(QPalette::Button));
    caption_->setPalette(face);
    caption_->setAutoFillBackground(true);
    caption_->hide();
    if (coloursGiven_) {
        applyCaptionColours();
    }
    return caption_;
}

void CaptionedWidget::setCaption(const QString& caption, int captionWidthPx) {
    // A refresh of the control comes with every change of any of its members; the caption's
    // room depends on these alone (a resize lays the parts out itself).
    if (captionGiven_ && caption == captionText_ && captionWidthPx == givenWidthPx_ && font() == givenFont_) {
        return;
    }
    captionGiven_ = true;
    givenWidthPx_ = captionWidthPx;
    givenFont_ = font();
    captionText_ = caption;
    widthFromText_ = captionWidthPx <= 0 && !caption.isEmpty();
    if (widthFromText_) {
        // A caption the design gives without a width takes the width of its text.
        captionWidthPx = fontMetrics().horizontalAdvance(caption) + 2 * kCaptionPaddingPx;
    }
    captionWidthPx_ = caption.isEmpty() ? 0 : std::max(0, captionWidthPx);
    if (captionWidthPx_ > 0 || caption_ != nullptr) {
        captionLabel()->setVisible(captionWidthPx_ > 0);
    }
    layoutParts();
}

void CaptionedWidget::setCaptionColours(const QColor& text, const QColor& back) {
    if (coloursGiven_ && text == textColour_ && back == backColour_) {
        return;
    }
    coloursGiven_ = true;
    textColour_ = text;
    backColour_ = back;
    if (caption_ != nullptr) {
        applyCaptionColours();
    }
}

void CaptionedWidget::applyCaptionColours() {
    // In every colour group: the control gives the dimmed colour itself while it cannot be
    // used, and keeps its caption as it is while only its window is held (a dialog over it).
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, textColour_);
    palette.setColor(QPalette::Window, backColour_);
    caption_->setPalette(palette);
}

void CaptionedWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

bool CaptionedWidget::captionAbove() const {
    return widthFromText_ && height() >= 2 * fontMetrics().height();
}

void CaptionedWidget::layoutParts() {
    if (input_ == nullptr) {
        return;
    }
    if (captionAbove()) {
        const int captionHeight = height() / 2;
        caption_->setGeometry(0, 0, width(), captionHeight);
        input_->setGeometry(0, captionHeight, width(), height() - captionHeight);
    } else {
        const int captionWidth = std::min(captionWidthPx_, width());
        if (caption_ != nullptr) {
            caption_->setGeometry(0, 0, captionWidth, height());
        }
        input_->setGeometry(captionWidth, 0, width() - captionWidth, height());
    }
    if (caption_ != nullptr && caption_->isVisibleTo(this)) {
        showFittedCaption(*caption_, captionText_, font());
    }
}

}  // namespace gv::ui
