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
    // The caption sits on the form's face, not on the input area's colour.
    QPalette face = caption_->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    caption_->setPalette(face);
    caption_->setAutoFillBackground(true);
    caption_->hide();
    if (coloursGiven_) {
        setCaptionColours(textColour_, backColour_);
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
    coloursGiven_ = true;
    textColour_ = text;
    backColour_ = back;
    if (caption_ == nullptr) {
        return;
    }
    QPalette palette = caption_->palette();
    if (palette.color(QPalette::WindowText) == text && palette.color(QPalette::Window) == back) {
        return;
    }
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, back);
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
