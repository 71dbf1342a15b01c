#pragma once

#include <QString>
#include <QVariant>

#include "platform/ui/input_control.h"

namespace gv::ui {

// The numeric field (xNum). Value holds the number as set (an integer, a double or an
// amount); it starts at 0. Change is raised whenever Value changes, by code or by the person.
class Num : public InputControl {
  public:
    explicit Num(Form* form = nullptr, const QString& name = {}, int index = -1,
                 Control* container = nullptr);
    ~Num() override;

    QString kind() const override { return QStringLiteral("xNum"); }

    const PropertyTable& properties() const override;
    bool takesFocus() const override { return true; }

    const QVariant& Value() const { return value_; }
    void setValue(const QVariant& value);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;

  private:
    QVariant value_{0};
};

}  // namespace gv::ui
