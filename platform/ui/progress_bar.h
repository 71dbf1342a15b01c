#pragma once

#include <QString>

#include "platform/ui/control.h"

namespace gv::ui {

// The progress bar (ProgressBar): shows Value between Min and Max. A Value outside Min..Max is
// refused with run-time error 380 and the bar keeps its value.
class ProgressBar : public Control {
  public:
    explicit ProgressBar(Form* form = nullptr, const QString& name = {}, int index = -1,
                         Control* container = nullptr);
    ~ProgressBar() override;

    QString kind() const override { return QStringLiteral("ProgressBar"); }

    const PropertyTable& properties() const override;

    double Min() const { return min_; }
    void setMin(double min);
    double Max() const { return max_; }
    void setMax(double max);
    double Value() const { return value_; }
    void setValue(double value);

  protected:
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;

  private:
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

}  // namespace gv::ui
