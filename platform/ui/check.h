#pragma once

#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// The check box (xCheck): Value 0 unticked, 1 ticked. Every change of Value, by the person
// or by code, raises Click.
class Check : public Control {
  public:
    explicit Check(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Check() override;

    QString kind() const override { return QStringLiteral("xCheck"); }

    const PropertyTable& properties() const override;
    bool takesFocus() const override { return true; }

    int Value() const { return value_; }
    void setValue(int value);
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    void personClicked(int shift) override;
    bool defaultKeyDown(int vk, int shift) override;

  private:
    int value_ = 0;
    QString caption_;
};

}  // namespace gv::ui
