#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// The image list (ImageList): pictures kept with the form, numbered from 1, for the form's
// icon and for button pictures. It never shows itself.
class ImageList : public Control {
  public:
    explicit ImageList(Form* form = nullptr, const QString& name = {}, int index = -1,
                       Control* container = nullptr);
    ~ImageList() override;

    QString kind() const override { return QStringLiteral("ImageList"); }

    void add(const QIcon& image) { images_.append(image); }
    int count() const { return int(images_.size()); }
    // Image n (1-based); an empty icon outside the list.
    QIcon image(int n) const { return n >= 1 && n <= images_.size() ? images_[n - 1] : QIcon(); }

  private:
    QList<QIcon> images_;
};

}  // namespace gv::ui
