#pragma once

#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>

#include "platform/browser/browser.h"

namespace gv::browser::test {

// The engine tests' own pages, served on the loopback interface by a server the test starts
// (never the internet): the dealer's two estimate pages and another page.
inline const QString kDealerEstimatePage = QStringLiteral("/dealer/SNCA8013Action.do");
inline const QString kDealerConfirmPage = QStringLiteral("/dealer/SNCA8012Action.do");
inline const QString kOtherPage = QStringLiteral("/other/top.html");
// A confirmation page whose script puts functions of its own in place of the document's element
// look-ups (they find nothing), and an estimate page whose field stands in a frame.
inline const QString kOwnLookUpsPage = QStringLiteral("/own/SNCA8012Action.do");
inline const QString kFramedDealerPage = QStringLiteral("/framed/SNCA8013Action.do");

class FixturePageServer {
  public:
    FixturePageServer();
    FixturePageServer(const FixturePageServer&) = delete;
    FixturePageServer& operator=(const FixturePageServer&) = delete;

    // The address of one of the pages above.
    QUrl url(const QString& path) const;
    // Every page served, by path.
    static QList<QString> paths();
    // How many requests reached the server.
    int requests() const { return requests_; }

    // Keeps the page of the suite browser window showing the address busy (a script that runs
    // on, asking this server whether to stop) until release() or the server's end, as a slow
    // dealer site does; answers at once. False when no window shows the address.
    bool keepPageBusy(const QUrl& address);
    void release() { holding_ = false; }

  private:
    QTcpServer server_;
    int requests_ = 0;
    bool holding_ = false;
};

// The page saved as a file in the installation root, as a person saves a dealer page from a
// browser ("<root>/Saved<path>.html"); answers its address.
QUrl savedPage(const QString& path);

// A page of the test's own saved as a local file in the installation root under the name; answers
// its address.
QUrl localPage(const QString& name, const QByteArray& html);

// A page that offers a WebRTC call through a STUN server and a TCP relay on this machine's
// loopback ports (with the peer connection of a frame it makes, or its own), and one that opens
// a WebSocket to the address. Each says in its field "result" how it ended ("pending" until then).
QByteArray webRtcCallPage(quint16 stunPort, quint16 relayPort, bool throughFrame);
QByteArray webSocketPage(const QUrl& address);

// A page that takes a peer connection from each kind of frame a script can make: a frame inside a
// shadow tree, the same written by the page, a srcdoc frame and a srcdoc frame inside it (whose
// own scripts look), and a worker. Wherever it finds one it offers a call through a TCP relay on
// the loopback port. Its field "result" then says what each found, in kNoPeerConnectionInAnyFrame's
// form ("pending" until all have said).
QByteArray peerConnectionFramesPage(quint16 relayPort);
inline const QString kNoPeerConnectionInAnyFrame =
    QStringLiteral("shadow:undefined written:undefined srcdoc:undefined nested:undefined worker:undefined");

// A listener on the loopback interface standing for a WebRTC relay over TCP: counts the
// connections made to it.
class RelayListener {
  public:
    RelayListener();
    RelayListener(const RelayListener&) = delete;
    RelayListener& operator=(const RelayListener&) = delete;
    quint16 port() const { return server_.serverPort(); }
    int connections() const { return connections_; }

  private:
    QTcpServer server_;
    int connections_ = 0;
};

// What the frames page found, opened in a suite browser window, and how many connections reached
// its relay meanwhile (a call offered anyway having had three seconds to get there).
struct FramesProbe {
    QString found;
    int relayConnections = 0;
};
FramesProbe probePeerConnectionFrames();

// The value of the page's element with the id once it no longer reads as pending, the events
// running; stops early (answering what it read) once stop() holds, and after 30 s.
QString settledValue(Window& window, const QString& elementId, const QString& pending,
                     const std::function<bool()>& stop);

// What a test scripting the fake browser gives for the page, as the page was sent.
QList<Element> scriptedSnapshot(const QString& path);

// Waits, the events running, until the window's page reads as expected (30 s at most);
// answers the last read.
QList<Element> readUntil(Window& window, const QList<Element>& expected);

// One line per element, for a failure's message.
QString describe(const QList<Element>& elements);

// A person clicks into the element with that id on the suite browser window showing the
// address, selects what it holds and types the text over it (letters and digits), key by key.
// False when no window shows the address or the element could not take the focus.
bool typeInto(const QUrl& address, const QString& elementId, const QString& text);

// Closes every window of the suite's browser, as a person does, and lets them go.
void closeSuiteBrowserWindows();

}  // namespace gv::browser::test
