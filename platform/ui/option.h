#pragma once

#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// The option button (xOption). Options in the same container form a group: turning one on
// turns the others off. Turning it on, by code or by the person, raises Click; a click of
// the person on an option that is already on raises Click again; turning it off does not.
class Option : public Control {
  public:
    explicit Option(Form* form = nullptr, const QString& name = {}, int index = -1,
                    Control* container = nullptr);
    ~Option() override;

    QString kind() const override { return QStringLiteral("xOption"); }

    const PropertyTable& properties() const override;
    bool takesFocus() const override { return true; }

    bool Value() const { return value_; }
    void setValue(bool on);
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    void personClicked(int shift) override;

  private:
    void turnOffOthersInGroup();

    bool value_ = false;
    QString caption_;
};

}  // namespace gv::ui
