/*
 * Supplies the browser tests with pages, served over loopback HTTP or written as local files, and
 * with the means to open, read, type into, stall and close the suite's windows. The page texts and
 * the element lists expected of them are kept side by side here, so a read can be compared with
 * its expected list. Server, windows and waits share the test's thread: nothing is answered,
 * loaded or read unless events run, which is why the waits here pump events under a deadline.
 * Helpers that act inside a page first look up its visible window by exact address.
 */
#include "platform/browser/embedded/tests/fixture_pages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QKeyEvent>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <map>

#include "platform/browser/embedded/suite_browser.h"
#include "platform/values/run_time_error.h"

namespace gv::browser::test {

namespace {

// The dealer's estimate page carries text fields, a select with a selected option, a name two
// elements share and a date group (era and year); its confirmation page one field.
const std::map<QString, QByteArray>& pages() {
    // Keyed by request path, which savedPage also uses as a file name. An element added or changed
    // here needs the same change in scriptedSnapshot. The look-ups page replaces the document's
    // search functions with ones that find nothing, so a read made through the page's own
    // functions would come back empty; the framed page keeps its field in an inner document.
    static const std::map<QString, QByteArray> kPages = {
        {kDealerEstimatePage,
         QByteArrayLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>見積</title></head><body>"
             "<h1 id=\"head\">見積書</h1><form name=\"f\">"
             "<input type=\"text\" name=\"carName\" value=\"スズキ ワゴンR FX\">"
             "<input type=\"text\" id=\"price\" value=\"1980千円\">"
             "<select name=\"payKind\"><option value=\"1\">現金</option>"
             "<option value=\"24\" selected>ローン</option></select>"
             "<input type=\"hidden\" name=\"dup\" value=\"a\"><input type=\"hidden\" name=\"dup\" "
             "value=\"b\">"
             "<select name=\"regEra\"><option value=\"3\">昭和</option>"
             "<option value=\"4\" selected>平成</option></select>"
             "<input type=\"text\" name=\"regYear\" value=\"5\">"
             "<textarea name=\"memo\">メモ</textarea></form></body></html>")},
        {kDealerConfirmPage,
         QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                           "<input type=\"text\" name=\"grade\" value=\"FX\"></body></html>")},
        {kOwnLookUpsPage,
         QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>"
                           "Document.prototype.getElementsByTagName = function () { return []; };"
                           "document.getElementsByTagName = function () { return []; };"
                           "Document.prototype.querySelectorAll = function () { return []; };"
                           "</script></head><body>"
                           "<input type=\"text\" name=\"grade\" value=\"FX\"></body></html>")},
        {kFramedDealerPage,
         QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                           "<iframe srcdoc=\"<input type='text' name='grade' value='FX'>\"></iframe>"
                           "</body></html>")},
        {kOtherPage,
         QByteArrayLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>top</p></body></html>")},
    };
    return kPages;
}

// An element without a value property: its value is empty and hasValue is false, which tells it
// apart from a field that is merely empty.
Element plain(const QString& tag, const QString& name = {}, const QString& id = {}) {
    return Element{tag, name, id, QString(), false, false};
}
// An element that has a value property, even an empty one; selected is meant for options.
Element valued(const QString& tag, const QString& name, const QString& id, const QString& value,
               bool selected = false) {
    return Element{tag, name, id, value, true, selected};
}

// The address a busy page asks whether to go on being busy.
const QString kHoldPath = QStringLiteral("/hold");

// Answers one request from the bytes that have arrived. Cut at spaces, "GET /hold HTTP/1.1" gives
// the path as its second piece; with no second piece the path is empty, which matches no page and
// gets the 404 with an empty body.
void answer(QTcpSocket& socket, bool holding) {
    const QList<QByteArray> request = socket.readAll().split(' ');
    const QString path = request.size() > 1 ? QString::fromLatin1(request[1]) : QString();
    if (path == kHoldPath) {
        const QByteArray body = holding ? "hold" : "go";
        // no-store makes each ask of the busy page reach the server, so that a change of the
        // answer is seen. The length is 4 for "hold" and 2 for "go".
        socket.write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nCache-Control: no-store\r\n"
            "Connection: close\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the written bytes have gone out, so the answer is not cut short.
        socket.disconnectFromHost();
        return;
    }
    const auto page = pages().find(path);
    const QByteArray body = page == pages().end() ? QByteArray() : page->second;
    // The second part is made a QByteArray because two plain literals cannot be joined with +. The
    // length is counted in UTF-8 bytes, not characters, as the Japanese text needs.
    socket.write(
        (page == pages().end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
        QByteArray("Content-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: ") +
        QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket.disconnectFromHost();
}

// The view of the suite browser window showing the address, the newest if several do.
QWebEngineView* viewShowing(const QUrl& address) {
    QWebEngineView* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // A closed window can still be listed until its deferred deletion, so hidden ones are
        // passed over. The address must be equal in full to the one the view reports.
        if (auto* view = top->findChild<QWebEngineView*>();
            view != nullptr && top->isVisible() && view->url() == address) {
            found = view;
        }
    }
    return found;
}

}  // namespace

// Listens on a port the system picks, so url() is right only after this has run. Each arrival of
// request bytes is counted and answered according to holding_ as it stands at that moment, so a
// page already asking sees the change at its next request.
FixturePageServer::FixturePageServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        // One signal can stand for several connections, so the queue is emptied each time.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                ++requests_;
                answer(*socket, holding_);
            });
        }
    });
}

QUrl FixturePageServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

// Lists the served pages in the map's sorted order; the hold address is not among them, as it is
// no page.
QList<QString> FixturePageServer::paths() {
    QList<QString> all;
    for (const auto& [path, body] : pages()) {
        all << path;
    }
    return all;
}

// Writes the served page's bytes to a file below GARAVIO_HOME and answers its file address, so the
// same page can be opened both ways. A path "/a/b" becomes Saved/a/b.html, hence the parent
// directories are made first. An unknown path gives an empty file.
QUrl savedPage(const QString& path) {
    const QString file =
        qEnvironmentVariable("GARAVIO_HOME") + QStringLiteral("/Saved") + path + QStringLiteral(".html");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile saved(file);
    if (saved.open(QIODevice::WriteOnly)) {
        const auto page = pages().find(path);
        saved.write(page == pages().end() ? QByteArray() : page->second);
    }
    return QUrl::fromLocalFile(file);
}

// Writes the given page straight into GARAVIO_HOME, replacing a file of that name. It makes no
// directories, so the home has to exist already.
QUrl localPage(const QString& name, const QByteArray& html) {
    const QString file = qEnvironmentVariable("GARAVIO_HOME") + QStringLiteral("/") + name;
    QFile saved(file);
    if (saved.open(QIODevice::WriteOnly)) {
        saved.write(html);
    }
    return QUrl::fromLocalFile(file);
}

// A page that starts a peer connection with a STUN and a TURN-over-TCP server on loopback and
// reports in the field "result": "pending" at first, "gathered" when candidate gathering
// completes, "refused" when the constructor is missing or throws, or when the offer fails. With
// throughFrame the constructor is taken from a newly added iframe instead of the page's own
// window, which shows whether a fresh frame still has one.
QByteArray webRtcCallPage(quint16 stunPort, quint16 relayPort, bool throughFrame) {
    // The data channel gives the offer something to negotiate; without it no candidates would be
    // gathered and no server contacted. Setting the local description is what starts the
    // gathering.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
               "<input type=\"text\" id=\"result\" value=\"pending\"><script>"
               "var out = document.getElementById('result');"
               "try {"
               "  var frame = document.createElement('iframe'); document.body.appendChild(frame);"
               "  var Call = (%3 ? frame.contentWindow : window).RTCPeerConnection;"
               "  var call = new Call({iceServers: ["
               "    {urls: 'stun:127.0.0.1:%1'},"
               "    {urls: 'turn:127.0.0.1:%2?transport=tcp', username: 'u', credential: 'p'}]});"
               "  call.createDataChannel('d');"
               "  call.onicegatheringstatechange = function () {"
               "    if (call.iceGatheringState === 'complete') { out.value = 'gathered'; }"
               "  };"
               "  call.createOffer().then(function (offer) { return call.setLocalDescription(offer); })"
               "    .catch(function () { out.value = 'refused'; });"
               "} catch (e) { out.value = 'refused'; }"
               "</script></body></html>")
        .arg(stunPort)
        .arg(relayPort)
        .arg(throughFrame ? u"true" : u"false")
        .toUtf8();
}

// A page that looks for RTCPeerConnection in five places: a frame in a shadow tree, a frame
// written into by script, a srcdoc frame, a frame nested in that one, and a worker. Each place
// reports the type it finds through tell, and a frame that finds a function also places a call to
// the relay with it. The field "result" leaves "pending" only when all five have reported, and
// then reads like "shadow:undefined written:undefined srcdoc:undefined nested:undefined
// worker:undefined", in the order of kinds and not of arrival.
QByteArray peerConnectionFramesPage(quint16 relayPort) {
    // Inside the page, quoted escapes & before the quotation marks, since the other order would
    // escape the & of each &quot; again. The closing script tags are written <\/script> so that
    // the HTML parser does not end the outer script at them. A worker can pass back only the type
    // as text, not the constructor, so it never leads to a call.
    return QStringLiteral(R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<input type="text" id="result" value="pending"><div id="host"></div><script>
var kinds = ['shadow', 'written', 'srcdoc', 'nested', 'worker'];
var found = {};
window.offerCall = function (Call) {
  try {
    var call = new Call({iceServers: [
      {urls: 'turn:127.0.0.1:%1?transport=tcp', username: 'u', credential: 'p'}]});
    call.createDataChannel('d');
    call.createOffer().then(function (offer) { return call.setLocalDescription(offer); })
      .catch(function () {});
  } catch (e) {
  }
};
window.tell = function (kind, type, Call) {
  found[kind] = type;
  if (type === 'function') {
    offerCall(Call);
  }
  if (kinds.every(function (k) { return k in found; })) {
    document.getElementById('result').value =
      kinds.map(function (k) { return k + ':' + found[k]; }).join(' ');
  }
};
function quoted(html) {
  return html.replace(/&/g, '&amp;').replace(/"/g, '&quot;');
}
var shadow = document.getElementById('host').attachShadow({mode: 'open'});
var framed = document.createElement('iframe');
shadow.appendChild(framed);
tell('shadow', typeof framed.contentWindow.RTCPeerConnection, framed.contentWindow.RTCPeerConnection);
var written = document.createElement('iframe');
shadow.appendChild(written);
written.contentDocument.write('<script>parent.tell("written", typeof RTCPeerConnection, ' +
  'window.RTCPeerConnection);<\/script>');
var look = function (kind, up) {
  return '<script>' + up + '.tell("' + kind + '", typeof RTCPeerConnection, window.RTCPeerConnection);<\/script>';
};
var outer = document.createElement('iframe');
outer.srcdoc = look('srcdoc', 'parent') +
  '<iframe srcdoc="' + quoted(look('nested', 'parent.parent')) + '"></iframe>';
shadow.appendChild(outer);
try {
  var worker = new Worker(URL.createObjectURL(new Blob(['postMessage(typeof RTCPeerConnection);'],
    {type: 'text/javascript'})));
  worker.onmessage = function (event) { tell('worker', event.data); };
  worker.onerror = function () { tell('worker', 'failed'); };
} catch (e) {
  tell('worker', 'failed');
}
</script></body></html>)HTML")
        .arg(relayPort)
        .toUtf8();
}

// Speaks no relay protocol: it counts each connection and drops it. A count above zero is enough
// to show that a page got through to this port.
RelayListener::RelayListener() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            socket->deleteLater();
        }
    });
}

// A page that opens a WebSocket to the address and reports in "result": "open" after a completed
// handshake, "failed" when the connection fails, "refused" when the constructor itself throws.
QByteArray webSocketPage(const QUrl& address) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
               "<input type=\"text\" id=\"result\" value=\"pending\"><script>"
               "var out = document.getElementById('result');"
               "try {"
               "  var socket = new WebSocket('%1');"
               "  socket.onopen = function () { out.value = 'open'; };"
               "  socket.onerror = function () { out.value = 'failed'; };"
               "} catch (e) { out.value = 'refused'; }"
               "</script></body></html>")
        .arg(address.toString())
        .toUtf8();
}

// Reads the page again and again until the element's value differs from pending, stop holds or the
// time is up, and answers the last value. A result equal to pending therefore means that nothing
// settled. stop is asked before each round, so when it holds from the start the page is not read
// at all.
QString settledValue(Window& window, const QString& elementId, const QString& pending,
                     const std::function<bool()>& stop) {
    // The deadline is tested between rounds only. A read of a suite window may itself take up to
    // 10 seconds, so a round begun just before 30 seconds can end near 40.
    QDeadlineTimer deadline(30000);
    QString value = pending;
    while (!deadline.hasExpired() && !stop()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        try {
            if (std::optional<Document> page = window.document()) {
                value = page->valueOf(elementId);
            }
        } catch (const RunTimeError&) {
            value = pending;  // not read yet: the page is still loading
        }
        if (value != pending) {
            break;
        }
    }
    return value;
}

// Opens the frames page against a relay of its own and answers both what the page found and how
// often the relay was reached. The first connection ends the wait for the page early, so found may
// still be "pending" when relayConnections is above zero. The window stays open afterwards.
FramesProbe probePeerConnectionFrames() {
    RelayListener relay;
    std::shared_ptr<Window> window =
        openSuiteBrowserWindow(localPage(u"frames.html"_qs, peerConnectionFramesPage(relay.port())));
    FramesProbe probe;
    probe.found = settledValue(*window, u"result"_qs, u"pending"_qs, [&] { return relay.connections() > 0; });
    // The page reports the types it found at once, while a call reaches the relay only later,
    // after its offer. These 3 seconds give such a late connection time to show; they are skipped
    // when one has already come.
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired() && relay.connections() == 0) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    probe.relayConnections = relay.connections();
    return probe;
}

// The elements a read of each fixture page should give, in document order, written by hand to
// match pages(). A select carries the value of its selected option, "24" for payKind, and its
// options follow it as elements of their own. Hidden fields are listed like visible ones.
QList<Element> scriptedSnapshot(const QString& path) {
    if (path == kDealerEstimatePage) {
        return {plain(u"HTML"_qs),
                plain(u"HEAD"_qs),
                plain(u"META"_qs),
                plain(u"TITLE"_qs),
                plain(u"BODY"_qs),
                plain(u"H1"_qs, {}, u"head"_qs),
                plain(u"FORM"_qs, u"f"_qs),
                valued(u"INPUT"_qs, u"carName"_qs, {}, u"スズキ ワゴンR FX"_qs),
                valued(u"INPUT"_qs, {}, u"price"_qs, u"1980千円"_qs),
                valued(u"SELECT"_qs, u"payKind"_qs, {}, u"24"_qs),
                valued(u"OPTION"_qs, {}, {}, u"1"_qs),
                valued(u"OPTION"_qs, {}, {}, u"24"_qs, true),
                valued(u"INPUT"_qs, u"dup"_qs, {}, u"a"_qs),
                valued(u"INPUT"_qs, u"dup"_qs, {}, u"b"_qs),
                valued(u"SELECT"_qs, u"regEra"_qs, {}, u"4"_qs),
                valued(u"OPTION"_qs, {}, {}, u"3"_qs),
                valued(u"OPTION"_qs, {}, {}, u"4"_qs, true),
                valued(u"INPUT"_qs, u"regYear"_qs, {}, u"5"_qs),
                valued(u"TEXTAREA"_qs, u"memo"_qs, {}, u"メモ"_qs)};
    }
    if (path == kDealerConfirmPage) {
        return {plain(u"HTML"_qs), plain(u"HEAD"_qs), plain(u"META"_qs), plain(u"BODY"_qs),
                valued(u"INPUT"_qs, u"grade"_qs, {}, u"FX"_qs)};
    }
    // The field is expected although the page's own look-ups find nothing, because the read runs
    // in a separate script world.
    if (path == kOwnLookUpsPage) {
        return {plain(u"HTML"_qs),   plain(u"HEAD"_qs), plain(u"META"_qs),
                plain(u"SCRIPT"_qs), plain(u"BODY"_qs), valued(u"INPUT"_qs, u"grade"_qs, {}, u"FX"_qs)};
    }
    // Only the frame element is expected: the read covers the top document, so the INPUT inside
    // the frame does not appear.
    if (path == kFramedDealerPage) {
        return {plain(u"HTML"_qs), plain(u"HEAD"_qs), plain(u"META"_qs), plain(u"BODY"_qs),
                plain(u"IFRAME"_qs)};
    }
    // The list for kOtherPage, which any path not named above gets too.
    return {plain(u"HTML"_qs), plain(u"HEAD"_qs), plain(u"META"_qs), plain(u"BODY"_qs), plain(u"P"_qs)};
}

// Reads until the elements equal the expected ones or 30 seconds pass, and answers the last read
// either way, so that a failing test can show what was there instead. Unlike settledValue it does
// not catch the error of an unreadable page, which goes on to the caller.
QList<Element> readUntil(Window& window, const QList<Element>& expected) {
    QDeadlineTimer deadline(30000);
    QList<Element> read;
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (std::optional<Document> page = window.document()) {
            read = page->elements();
            if (read == expected) {
                break;
            }
        }
    }
    return read;
}

// One line for each element with all its fields, so that two lists can be compared as text in a
// test's message.
QString describe(const QList<Element>& elements) {
    QString text;
    for (const Element& e : elements) {
        text += QStringLiteral("%1 name=%2 id=%3 value=%4 has=%5 sel=%6\n")
                    .arg(e.tagName, e.name, e.id, e.value)
                    .arg(e.hasValue)
                    .arg(e.selected);
    }
    return text;
}

// Types the text into an element of the page by sending key events to the view, replacing what the
// element held. Answers true only once the element's value equals the text. It answers false when
// no window shows the address, when the element is missing or does not take the focus, when the
// keys came through only in part, or when three attempts brought none.
bool typeInto(const QUrl& address, const QString& elementId, const QString& text) {
    QWebEngineView* view = viewShowing(address);
    if (view == nullptr) {
        return false;
    }
    view->window()->activateWindow();
    view->setFocus();
    // Turns the engine's asynchronous call into a waiting one by running events until the answer
    // comes. After 10 seconds without one the result is an invalid QVariant, which reads as an
    // empty string, 0 or false below. The scripts run in the page's main world, so the counter one
    // run sets is there for the next.
    const auto run = [view](const QString& script) {
        QVariant result;
        bool answered = false;
        view->page()->runJavaScript(script, [&result, &answered](const QVariant& value) {
            result = value;
            answered = true;
        });
        QDeadlineTimer deadline(10000);
        while (!answered && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return result;
    };
    // The id is put between single quotes as it is, so it must not contain one itself.
    const QString element = QStringLiteral("document.getElementById('%1')").arg(elementId);
    // Kept for telling, after an attempt, whether the element has changed at all.
    const QString before = run(element + QStringLiteral(".value")).toString();
    // The engine takes key strokes through the widget it draws the page into.
    QWidget* target = view->focusProxy() != nullptr ? view->focusProxy() : view;
    // Now and then the engine drops the first key strokes a freshly drawn page is sent, though
    // the element has the focus: when none arrived, the element is chosen and typed into again.
    // The page counts the keys it is given, so that keys on their way are waited for however
    // slowly the machine delivers them, and only keys that never came are typed again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Selecting the old content makes the first key replace it. The counter starts again from
        // zero on each attempt, while the mark on the element keeps a second attempt from adding a
        // second listener, which would count every key twice.
        if (!run(QStringLiteral("(function () { var e = %1; if (!e) { return false; } e.focus(); e.select();"
                                " window.__keysTaken = 0;"
                                " if (!e.__countsKeys) { e.__countsKeys = true;"
                                "   e.addEventListener('keydown', function () { window.__keysTaken++; }); }"
                                " return document.activeElement === e; })()")
                     .arg(element))
                 .toBool()) {
            return false;
        }
        // The keys go to the page once its window holds the focus.
        QDeadlineTimer focused(30000);
        // Waits up to 30 seconds for the focus; the keys are sent after that in either case, and
        // the counter shows whether they arrived.
        while (!run(QStringLiteral("document.hasFocus()")).toBool() && !focused.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        for (const QChar c : text) {
            // The key code comes from the upper-case letter or the digit: "f" gives Key_A + 5 and
            // "7" gives Key_0 + 7. Other characters, such as kana or a space, have no code here.
            // The event's text carries the character itself, so its case is kept without a shift
            // modifier.
            const char16_t u = c.toUpper().unicode();
            const int key = u >= u'0' && u <= u'9'   ? Qt::Key_0 + (u - u'0')
                            : u >= u'A' && u <= u'Z' ? Qt::Key_A + (u - u'A')
                                                     : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            // Sent, not posted: both events live on the stack and must be dealt with before the
            // round ends.
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
        // The page takes the keys in a process of its own: typed once the element holds the
        // text. Keys that began to arrive are waited for to the last.
        QDeadlineTimer noneYet(10000);
        // While no key has been counted the loop gives up after 10 seconds; from the first counted
        // key on, only this limit of 60 seconds ends it.
        QDeadlineTimer atMost(60000);
        QString value = before;
        int taken = 0;
        while (!atMost.hasExpired() && (taken > 0 || !noneYet.hasExpired())) {
            value = run(element + QStringLiteral(".value")).toString();
            if (value == text) {
                return true;
            }
            taken = run(QStringLiteral("window.__keysTaken")).toInt();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (taken > 0 || value != before) {
            return false;  // some keys arrived: typing again would not give the text
        }
    }
    return false;
}

// Closes every top-level window that holds a web view and leaves the others alone.
void closeSuiteBrowserWindows() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->findChild<QWebEngineView*>() != nullptr) {
            top->close();
        }
    }
    QApplication::processEvents();
    // Plain event processing does not carry out deletions deferred from this level, so they are
    // delivered explicitly. Only then are the widgets gone and do their handles answer that they
    // are not open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Blocks the script thread of the page at the address, so that a read of it gets no answer
// meanwhile. Answers false when no window shows the address, and otherwise returns at once without
// waiting for the script. The script asks by a path without a host, so the page has to come from
// this server, and the test must keep events running for the server to answer it.
bool FixturePageServer::keepPageBusy(const QUrl& address) {
    QWebEngineView* view = viewShowing(address);
    if (view == nullptr) {
        return false;
    }
    // Set before the script starts, since a first answer of "go" would end it immediately.
    holding_ = true;
    // The page's script asks, without letting the page do anything else meanwhile, until the
    // server says go (a minute at most, should the test end without releasing it).
    view->page()->runJavaScript(QStringLiteral("(function () {"
                                               "  var end = Date.now() + 60000;"
                                               "  while (Date.now() < end) {"
                                               "    var ask = new XMLHttpRequest();"
                                               "    ask.open('GET', '%1', false);"
                                               "    try { ask.send(); } catch (e) { return; }"
                                               "    if (ask.responseText !== 'hold') { return; }"
                                               "  }"
                                               "})()")
                                    .arg(kHoldPath));
    return true;
}

}  // namespace gv::browser::test
