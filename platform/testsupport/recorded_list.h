// The statements a trace recorded, kept for a test or benchmark to read: a list counts its rows on
// a thread of its own while the window's thread reads, so the statements are added, read and
// cleared under one lock, and recording is turned on and off from either thread.
#pragma once

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace gv::bench {

template <class Statement>
class RecordedList {
  public:
    static bool recording() { return on(); }
    static void setRecording(bool recording) { on() = recording; }
    static void add(Statement statement) {
        const std::lock_guard lock(mutex());
        statements().push_back(std::move(statement));
    }
    // A copy: another thread may still be recording.
    static std::vector<Statement> copy() {
        const std::lock_guard lock(mutex());
        return statements();
    }
    static void clear() {
        const std::lock_guard lock(mutex());
        statements().clear();
    }

  private:
    static std::atomic<bool>& on() {
        static std::atomic<bool> recording = false;
        return recording;
    }
    static std::vector<Statement>& statements() {
        static std::vector<Statement> recorded;
        return recorded;
    }
    static std::mutex& mutex() {
        static std::mutex lock;
        return lock;
    }
};

}  // namespace gv::bench
