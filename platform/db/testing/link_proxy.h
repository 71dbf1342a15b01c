#pragma once

#include <QString>

#include <atomic>
#include <memory>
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
    void freeze() { frozen_ = true; }
    void thaw() { frozen_ = false; }

  private:
    void run();

    QString connectionText_;
    QString upstreamHost_;
    int upstreamPort_ = 5432;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> frozen_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace gv::db::testing
