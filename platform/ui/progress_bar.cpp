/*
 * Keeps a range and a value as doubles and scales them to the whole steps of a QProgressBar. The
 * setters store and refresh, and updateWidget works out the share anew. setValue checks against
 * the current range, so widen Min or Max before setting a Value beyond it.
 */
#include "platform/ui/progress_bar.h"

#include <QProgressBar>
#include <QtMath>

#include <algorithm>

#include "platform/values/vb_error.h"

namespace gv::ui {

namespace {
// The widget counts in whole steps; this many steps span Min..Max.
constexpr int kSteps = 10000;
}  // namespace

ProgressBar::ProgressBar(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    setTabStop(false);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setMin(double min) {
    min_ = min;
    refresh();
}

void ProgressBar::setMax(double max) {
    max_ = max;
    refresh();
}

void ProgressBar::setValue(double value) {
    if (value < min_ || value > max_) {
        throw VbError::invalidPropertyValue();
    }
    value_ = value;
    refresh();
}

QWidget* ProgressBar::createWidget(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, kSteps);
    bar->setTextVisible(false);
    return bar;
}

void ProgressBar::updateWidget() {
    Control::updateWidget();
    const double span = max_ - min_;
    // Min 0, Max 200 and Value 50 give 0.25, step 2500. A later setMin or setMax can leave Value
    // outside the range, hence the clamp; an empty or reversed range shows 0.
    const double share = span > 0 ? std::clamp((value_ - min_) / span, 0.0, 1.0) : 0.0;
    static_cast<QProgressBar*>(widget())->setValue(qRound(share * kSteps));
}

}  // namespace gv::ui
