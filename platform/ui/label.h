#pragma once

#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// The label (xLabel): a caption with its colours and border colour. Forms also use labels
// as a channel for texts (a request written into a label and read back elsewhere).
class Label : public Control {
  public:
    explicit Label(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Label() override;

    QString kind() const override { return QStringLiteral("xLabel"); }

    const PropertyTable& properties() const override;

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;

  private:
    QString caption_;
    OleColor borderColor_ = kSysWindowText;
};

// The plain label of the form designer's standard set (Label).
class PlainLabel : public Label {
  public:
    using Label::Label;
    QString kind() const override { return QStringLiteral("Label"); }
};

}  // namespace gv::ui
