/*
 * Listens on a loopback port and passes bytes between each accepted client and a server connection
 * of its own, so that a test can hold back answers, freeze the link or cut it. One thread does the
 * forwarding in run(); cut() and the destructor set a flag and write to a pipe that ends its poll
 * early. Clients reach the proxy through the server's connection text with the proxy's host and
 * port added. ThawLater and OnCommit time such events from a test.
 */
#include "link_proxy.h"

#include "platform/db/db_error.h"
#include "platform/db/server_session.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace gv::db::testing {

namespace {

// The value of a keyword in a libpq connection text (the last one given counts).
QString keywordOf(const QString& text, const char* keyword) {
    // A text libpq cannot parse gives null options, which the loop and PQconninfoFree both accept,
    // so the value comes back empty. The error text is libpq's memory and is freed here.
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.toUtf8().constData(), &error);
    PQfreemem(error);
    QString value;
    for (const PQconninfoOption* option = options; option != nullptr && option->keyword != nullptr;
         ++option) {
        if (qstrcmp(option->keyword, keyword) == 0 && option->val != nullptr) {
            value = QString::fromUtf8(option->val);
        }
    }
    PQconninfoFree(options);
    return value;
}

int connectUpstream(const QString& host, int port) {
    // As in libpq, a host starting with a slash is the directory of a Unix socket: "/tmp" and port
    // 5432 make "/tmp/.s.PGSQL.5432".
    if (host.startsWith(u'/')) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = (host + QStringLiteral("/.s.PGSQL.%1").arg(port)).toLocal8Bit();
        // The address starts zeroed, so copying at most one byte less than the field holds leaves
        // a closing NUL.
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // The host must be a numeric IPv4 address here, as inet_pton looks up no names; an empty one
    // means the loopback.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    ::inet_pton(AF_INET, host.isEmpty() ? "127.0.0.1" : host.toLatin1().constData(), &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

LinkProxy::LinkProxy(const QString& serverConnectionText) {
    upstreamHost_ = keywordOf(serverConnectionText, "host");
    const QString port = keywordOf(serverConnectionText, "port");
    upstreamPort_ = port.isEmpty() ? 5432 : port.toInt();
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads it back for the
    // connection text.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(wake_) != 0) {
        throw DbError(QStringLiteral("The link proxy cannot listen on the loopback"));
    }
    // Added at the end because the last value of a keyword counts: these override the server's own
    // host and port.
    connectionText_ =
        serverConnectionText + QStringLiteral(" host=127.0.0.1 port=%1").arg(ntohs(address.sin_port));
    // Started last, since run() uses the listener, the pipe and the upstream address.
    thread_ = std::thread([this] { run(); });
}

void LinkProxy::wake() {
    if (wake_[1] >= 0) {
        const char signal = 'w';
        // The result can be ignored: should the byte not arrive, the poll still ends within 50 ms.
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &signal, 1);
    }
}

// Returns only after run() has closed the links and cleared the flag, so the caller can count on
// the connections being gone.
void LinkProxy::cut() {
    cutting_ = true;
    wake();
    while (cutting_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

LinkProxy::~LinkProxy() {
    stopping_ = true;
    wake();
    if (thread_.joinable()) {
        // The thread must have ended before the descriptors it polls are closed.
        thread_.join();
    }
    for (const int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void LinkProxy::run() {
    struct Link {
        int client;
        int server;
    };
    std::vector<Link> links;
    std::vector<char> buffer(65536);
    while (!stopping_) {
        if (cutting_) {
            for (const Link& link : links) {
                ::close(link.client);
                ::close(link.server);
            }
            links.clear();
            cutting_ = false;
        }
        // Read once a round, so the list built here and the forwarding below go by the same state
        // even when it changes in between.
        const State state = state_;
        // The wake pipe and the listener come first; link k then has its client at 2 + 2k and its
        // server at 3 + 2k.
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        if (state != State::Frozen) {
            for (const Link& link : links) {
                watched.push_back({link.client, POLLIN, 0});
                // Held answers wait in the server's socket, unread.
                watched.push_back({link.server, short(state == State::Open ? POLLIN : 0), 0});
            }
        }
        // A timeout or an error starts the round again, which looks at the flags anew.
        if (::poll(watched.data(), watched.size(), 50) <= 0) {
            continue;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            char pending[16];
            [[maybe_unused]] const ssize_t read = ::read(wake_[0], pending, sizeof(pending));
        }
        if ((watched[1].revents & POLLIN) != 0) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            // Each client gets its own server connection; if that fails, the client is closed
            // rather than left waiting.
            const int server = client >= 0 ? connectUpstream(upstreamHost_, upstreamPort_) : -1;
            if (server >= 0) {
                links.push_back({client, server});
            } else if (client >= 0) {
                ::close(client);
            }
        }
        if (state == State::Frozen) {
            continue;
        }
        std::vector<Link> open;
        // With two links there are six entries: i is 0 and 2, the link i / 2, its descriptors at i
        // + 2 and i + 3.
        for (size_t i = 0; i + 2 < watched.size(); i += 2) {
            const Link link = links[i / 2];
            bool closed = false;
            // While answers are held the server's events are set to 0, because poll reports a
            // hangup even when nothing was asked for.
            for (const auto& [from, to, events] :
                 {std::tuple{link.client, link.server, watched[i + 2].revents},
                  std::tuple{link.server, link.client,
                             short(state == State::Open ? watched[i + 3].revents : 0)}}) {
                // Without an event the blocking read could stall all links.
                if (closed || events == 0) {
                    continue;
                }
                // A hangup also leads here, and the read's 0 or -1 then ends the link.
                const ssize_t read = ::read(from, buffer.data(), buffer.size());
                if (read <= 0) {
                    closed = true;
                    continue;
                }
                // A send may take only part of the bytes, so the rest is offered again.
                for (ssize_t sent = 0; sent < read;) {
                    // A side that has gone ends the link; it must not end the test's process
                    // with SIGPIPE.
                    const ssize_t n = ::send(to, buffer.data() + sent, size_t(read - sent), MSG_NOSIGNAL);
                    if (n <= 0) {
                        closed = true;
                        break;
                    }
                    sent += n;
                }
            }
            if (closed) {
                ::close(link.client);
                ::close(link.server);
            } else {
                open.push_back(link);
            }
        }
        // Links accepted during this round were not watched yet.
        open.insert(open.end(), links.begin() + long((watched.size() - 2) / 2), links.end());
        links = std::move(open);
    }
    for (const Link& link : links) {
        ::close(link.client);
        ::close(link.server);
    }
}

ThawLater::ThawLater(LinkProxy& link, int seconds)
    : thread_([this, &link, seconds] {
          std::unique_lock lock(mutex_);
          // Ends at the timeout or when the destructor sets done_, whichever is first; the
          // predicate keeps a spurious wakeup from ending it early. The link is thawed either way.
          ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; });
          link.thaw();
      }) {}

ThawLater::~ThawLater() {
    {
        // Set under the mutex, so the change cannot fall unseen between the waiter's test and its
        // sleep.
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_all();
    // After the join the thaw has been called, so the proxy must outlive this object.
    thread_.join();
}

OnCommit::OnCommit(std::function<void()> action) {
    ServerSession::setTrace([action = std::move(action)](const QString& sql, const auto&, const auto&) {
        // Only a text of exactly COMMIT runs the action.
        if (sql == QLatin1String("COMMIT")) {
            action();
        }
    });
}

OnCommit::~OnCommit() {
    // Leaves an empty trace; one set before this object is not put back.
    ServerSession::setTrace({});
}

}  // namespace gv::db::testing
