#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace gv::db {

// A stop asked of a connection's work from another thread (a list's count let go as its list
// closes): a wait for another program's lock ends at once and a statement running ends at its
// next check, each failing as the database fails it; until the connection's own thread resumes,
// no statement of it waits for a lock or runs on. Only the flag crosses threads: the database's
// handles are touched by the connection's thread alone.
class ConnectionInterrupt {
  public:
    // From any thread.
    void interrupt();
    // From the connection's thread: its statements wait and run again.
    void resume();
    bool interrupted() const { return interrupted_.load(); }
    // Waits for `wait` unless interrupted meanwhile (at once when it was); answers whether it was.
    bool waitUnlessInterrupted(std::chrono::milliseconds wait);

  private:
    std::atomic<bool> interrupted_ = false;
    std::mutex mutex_;
    std::condition_variable woken_;
};

}  // namespace gv::db
