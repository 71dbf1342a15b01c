#pragma once

#include <QPixmap>
#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// The image control (Image): shows a picture loaded from a file, at its own size or, with
// Stretch, filling the control. The person's double click raises DblClick.
class Image : public Control {
  public:
    explicit Image(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Image() override;

    QString kind() const override { return QStringLiteral("Image"); }

    const PropertyTable& properties() const override;

    // The file the picture was loaded from ("" for none). Loading a file that is not there
    // raises run-time error 53, one that holds no picture error 481; the picture stays as it
    // was. An empty path clears the picture.
    const QString& Picture() const { return path_; }
    void setPicture(const QString& path);
    const QPixmap& pixmap() const { return pixmap_; }
    // 1: a thin line around the control; 0: none.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;

  private:
    QString path_;
    QPixmap pixmap_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

}  // namespace gv::ui
