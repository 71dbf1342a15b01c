/*
 * Setters store path, pixmap, border and stretch in members, then call refresh(); updateWidget()
 * copies that state onto the QLabel from createWidget().
 */
#include "platform/ui/image.h"

#include <QFileInfo>
#include <QLabel>

#include "platform/values/vb_error.h"

namespace gv::ui {

Image::Image(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    setTabStop(false);
}

Image::~Image() = default;

void Image::setPicture(const QString& path) {
    if (path.isEmpty()) {
        path_.clear();
        pixmap_ = {};
        refresh();
        return;
    }
    // A directory fails this test too, so it raises the same error as a missing file.
    if (!QFileInfo(path).isFile()) {
        throw VbError::fileNotFound();
    }
    // Loaded into a local so a failed load leaves path_ and pixmap_ untouched.
    QPixmap loaded;
    if (!loaded.load(path)) {
        throw VbError::invalidPicture();
    }
    path_ = path;
    pixmap_ = loaded;
    refresh();
}

void Image::setBorderStyle(int style) {
    borderStyle_ = style;
    refresh();
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    refresh();
}

QWidget* Image::createWidget(QWidget* parent) {
    return new QLabel(parent);
}

void Image::updateWidget() {
    Control::updateWidget();
    // The unchecked cast relies on createWidget() returning a QLabel.
    auto* label = static_cast<QLabel*>(widget());
    label->setAutoFillBackground(false);
    label->setScaledContents(stretch_);
    // Any style but 1, such as 2, draws no frame.
    label->setFrameShape(borderStyle_ == 1 ? QFrame::Box : QFrame::NoFrame);
    label->setPixmap(pixmap_);
}

}  // namespace gv::ui
