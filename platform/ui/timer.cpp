/*
 * Turns ticks of the environment's clock into Timer events. A new interval, a change of Enabled
 * and the form's loading all go through restart(), which starts or stops the ticker;
 * formUnloaded() stops it directly.
 */
#include "platform/ui/timer.h"

#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/form.h"

namespace gv::ui {

Timer::Timer(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    setTabStop(false);
}

Timer::~Timer() = default;

void Timer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    restart();
}

void Timer::formLoaded() {
    restart();
}

void Timer::formUnloaded() {
    if (ticker_ != nullptr) {
        ticker_->stop();
    }
    running_ = false;
}

void Timer::enabledChanged() {
    restart();
}

void Timer::restart() {
    const bool formLive = form() == nullptr || form()->isLoaded();
    if (!Enabled() || interval_ <= 0 || !formLive) {
        if (ticker_ != nullptr) {
            ticker_->stop();
        }
        running_ = false;
        return;
    }
    // A ticker runs on one environment's clock, so a changed environment gets a new one.
    if (ticker_ == nullptr || tickerEnv_ != &Env::get()) {
        ticker_ = Env::get().createTicker([this] { tick(); });
        tickerEnv_ = &Env::get();
    }
    running_ = true;
    ticker_->start(interval_);
}

void Timer::tick() {
    // A tick that still arrives after a stop raises nothing.
    if (running_) {
        runFromOutside(form(), [this] { raise(Ev::Timer); });
    }
}

}  // namespace gv::ui
