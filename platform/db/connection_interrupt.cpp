/*
 * Sets and clears the stop flag under the mutex, so a waiter between testing the flag and falling
 * asleep cannot miss the wake-up.
 */
#include "connection_interrupt.h"

namespace gv::db {

void ConnectionInterrupt::interrupt() {
    {
        const std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    woken_.notify_all();
}

void ConnectionInterrupt::resume() {
    const std::lock_guard lock(mutex_);
    interrupted_ = false;
}

bool ConnectionInterrupt::waitUnlessInterrupted(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return woken_.wait_for(lock, wait, [this] { return interrupted_.load(); });
}

}  // namespace gv::db
