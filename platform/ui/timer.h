#pragma once

#include <memory>

#include "platform/ui/control.h"
#include "platform/ui/ticker.h"

namespace gv::ui {

// The Timer control: while Enabled with an Interval above 0 (and, on a form, while the form
// is loaded), it raises Timer every Interval milliseconds on the environment's clock.
// Setting Interval, or enabling it, starts the count afresh.
class Timer : public Control {
  public:
    explicit Timer(Form* form = nullptr, const QString& name = {}, int index = -1,
                   Control* container = nullptr);
    ~Timer() override;

    QString kind() const override { return QStringLiteral("Timer"); }

    const PropertyTable& properties() const override;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    // Whether the timer is counting now.
    bool isRunning() const { return running_; }

  protected:
    void formLoaded() override;
    void formUnloaded() override;
    void enabledChanged() override;

  private:
    void restart();
    void tick();

    int interval_ = 0;
    bool running_ = false;
    std::unique_ptr<Ticker> ticker_;
    const void* tickerEnv_ = nullptr;  // the environment whose clock the ticker runs on
};

}  // namespace gv::ui
