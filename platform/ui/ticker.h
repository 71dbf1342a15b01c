#pragma once

namespace gv::ui {

// A repeating tick on the environment's clock: real time on screen, virtual time in tests.
class Ticker {
  public:
    virtual ~Ticker() = default;
    // Starts counting the interval afresh, also when already running.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

}  // namespace gv::ui
