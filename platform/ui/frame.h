#pragma once

#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// A container (Frame; picture boxes and panels too): controls added with it as container sit
// inside it, are placed relative to it, and are disabled and hidden with it. A command bar
// frame that is disabled therefore also stops its buttons' function keys.
class Frame : public Control {
  public:
    explicit Frame(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Frame() override;

    QString kind() const override { return QStringLiteral("Frame"); }

    const PropertyTable& properties() const override;

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;

  private:
    QString caption_;
};

}  // namespace gv::ui
