#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace gv::db::testing {

// A workstation's network link to the test server, which the test can freeze: a proxy on a
// loopback TCP port that passes every connection made to it on to the server (its socket
// folder or host). Frozen, it passes nothing on in either direction and leaves the sockets
// open, as a cable pulled somewhere between the two would: neither end hears of it.
class LinkProxy {
  public:
    // Passes connections on to the server that the libpq connection text names.
    explicit LinkProxy(const QString& serverConnectionText);
    ~LinkProxy();
    LinkProxy(const LinkProxy&) = delete;
    LinkProxy& operator=(const LinkProxy&) = delete;

    // The connection text reaching the same database through the proxy.
    const QString& connectionText() const { return connectionText_; }
    void freeze() { state_ = State::Frozen; }
    // Passes on what the workstations send, but none of the server's answers: a statement
    // reaches the server and runs there, and its answer is lost on the way back.
    void holdAnswers() { state_ = State::AnswersHeld; }
    void thaw() { state_ = State::Open; }
    // Breaks every link open now, as a cable pulled with both ends noticing: each end's socket is
    // closed. Links made afterwards pass as before.
    void cut();

  private:
    enum class State { Open, Frozen, AnswersHeld };
    void run();
    void wake();

    QString connectionText_;
    QString upstreamHost_;
    int upstreamPort_ = 5432;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<State> state_{State::Open};
    std::atomic<bool> cutting_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Thaws a link after a while unless the test ends first (a link that would otherwise stay frozen
// while a statement without a bound waits on it).
class ThawLater {
  public:
    ThawLater(LinkProxy& link, int seconds);
    ~ThawLater();
    ThawLater(const ThawLater&) = delete;
    ThawLater& operator=(const ThawLater&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// Calls `action` whenever a session is about to send COMMIT (to freeze or cut a link just then),
// for as long as it lives.
class OnCommit {
  public:
    explicit OnCommit(std::function<void()> action);
    ~OnCommit();
    OnCommit(const OnCommit&) = delete;
    OnCommit& operator=(const OnCommit&) = delete;
};

}  // namespace gv::db::testing
