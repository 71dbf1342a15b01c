#pragma once

#include "platform/values/oa_date.h"

#include <QDateTime>

#include <functional>

namespace gv {

// The one source of "now" for every routine that reads the current date or time, so tests
// can pin it. Without a source set it is the system's local time.
class Clock {
  public:
    using Source = std::function<QDateTime()>;

    static QDateTime now();
    static OaDate nowDate() { return OaDate::fromDateTime(now()); }  // with the time of day
    static OaDate today();

    // An empty source restores the system clock.
    static void setSource(Source source);
};

// Pins the clock for its lifetime (tests): now() answers the given moment until set again.
class PinnedClock {
  public:
    explicit PinnedClock(const QDateTime& at);
    ~PinnedClock();
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void set(const QDateTime& at);

  private:
    QDateTime at_;
};

}  // namespace gv
