// The suite's own browser windows in the real engine: each page reads as the snapshot a test
// would script for it, values a person typed included; the windows join the browser's window
// list in opening order and leave it when closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <map>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {
namespace {

// Pages served on the loopback interface, by path: the dealer's two estimate pages and another.
const std::map<QString, QByteArray> kPages = {
    {QStringLiteral("/dealer/SNCA8013Action.do"),
     QByteArrayLiteral(
         "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>見積</title></head><body>"
         "<h1 id=\"head\">見積書</h1><form name=\"f\">"
         "<input type=\"text\" name=\"carName\" value=\"スズキ ワゴンR FX\">"
         "<input type=\"text\" id=\"price\" value=\"1980千円\">"
         "<select name=\"payKind\"><option value=\"1\">現金</option>"
         "<option value=\"24\" selected>ローン</option></select>"
         "<input type=\"hidden\" name=\"dup\" value=\"a\"><input type=\"hidden\" name=\"dup\" value=\"b\">"
         "<select name=\"regEra\"><option value=\"3\">平成</option>"
         "<option value=\"4\" selected>令和</option></select>"
         "<input type=\"text\" name=\"regYear\" value=\"5\">"
         "<textarea name=\"memo\">メモ</textarea></form></body></html>")},
    {QStringLiteral("/dealer/SNCA8012Action.do"),
     QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                       "<input type=\"text\" name=\"grade\" value=\"FX\"></body></html>")},
    {QStringLiteral("/other/top.html"),
     QByteArrayLiteral(
         "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>top</p></body></html>")},
};

Element plain(const QString& tag, const QString& name = {}, const QString& id = {}) {
    return Element{tag, name, id, QString(), false, false};
}
Element valued(const QString& tag, const QString& name, const QString& id, const QString& value,
               bool selected = false) {
    return Element{tag, name, id, value, true, selected};
}

// What a test scripting the fake browser would give for each page, as the page was sent.
QList<Element> scripted(const QString& path) {
    if (path == u"/dealer/SNCA8013Action.do") {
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
    if (path == u"/dealer/SNCA8012Action.do") {
        return {plain(u"HTML"_qs), plain(u"HEAD"_qs), plain(u"META"_qs), plain(u"BODY"_qs),
                valued(u"INPUT"_qs, u"grade"_qs, {}, u"FX"_qs)};
    }
    return {plain(u"HTML"_qs), plain(u"HEAD"_qs), plain(u"META"_qs), plain(u"BODY"_qs), plain(u"P"_qs)};
}

class PageServer {
  public:
    PageServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(*socket); });
            }
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

  private:
    static void answer(QTcpSocket& socket) {
        const QList<QByteArray> request = socket.readAll().split(' ');
        const QString path = request.size() > 1 ? QString::fromLatin1(request[1]) : QString();
        const auto page = kPages.find(path);
        const QByteArray body = page == kPages.end() ? QByteArray() : page->second;
        socket.write(
            (page == kPages.end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
            QByteArray("Content-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: ") +
            QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket.disconnectFromHost();
    }
    QTcpServer server_;
};

// Waits, the events running, until the window's page reads as expected; answers the last read.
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

QWebEngineView* viewOfNewestWindow() {
    QWebEngineView* newest = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* view = top->findChild<QWebEngineView*>(); view != nullptr && top->isVisible()) {
            newest = view;
        }
    }
    return newest;
}

class SuiteBrowserTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            top->close();
        }
        QApplication::processEvents();
    }
    test::FakeBrowser browser;
    PageServer server;
};

TEST_F(SuiteBrowserTest, EachPageReadsAsItsScriptedSnapshot) {
    for (const auto& [path, body] : kPages) {
        SCOPED_TRACE(path.toStdString());
        std::shared_ptr<Window> window = openSuiteBrowserWindow(server.url(path));
        const QList<Element> read = readUntil(*window, scripted(path));
        EXPECT_EQ(read, scripted(path)) << describe(read).toStdString();
        EXPECT_EQ(window->locationUrl(), server.url(path));
        EXPECT_TRUE(window->isHtmlDocument());
        EXPECT_TRUE(window->visible());
    }
}

// A person types a price over the page's: the read gives what was typed, not what was sent;
// a name several elements share cannot be read, an id can.
TEST_F(SuiteBrowserTest, AValueTypedIntoThePageIsRead) {
    const QString path = u"/dealer/SNCA8013Action.do"_qs;
    std::shared_ptr<Window> window = openSuiteBrowserWindow(server.url(path));
    ASSERT_EQ(readUntil(*window, scripted(path)), scripted(path));
    QWebEngineView* view = viewOfNewestWindow();
    ASSERT_NE(view, nullptr);
    view->window()->activateWindow();
    view->setFocus();
    bool focused = false;
    view->page()->runJavaScript(u"var p = document.getElementById('price'); p.focus(); p.select(); true"_qs,
                                [&focused](const QVariant&) { focused = true; });
    QDeadlineTimer deadline(10000);
    while (!focused && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_TRUE(focused);
    QWidget* target = view->focusProxy() != nullptr ? view->focusProxy() : view;
    for (QChar c : u"2150"_qs) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
    QList<Element> expected = scripted(path);
    expected[8].value = u"2150"_qs;
    const QList<Element> read = readUntil(*window, expected);
    EXPECT_EQ(read, expected) << describe(read).toStdString();

    const Document page = *window->document();
    EXPECT_EQ(page.valueOf(u"price"_qs), u"2150");
    EXPECT_EQ(page.valueOf(u"carName"_qs), u"スズキ ワゴンR FX");
    EXPECT_THROW(page.valueOf(u"dup"_qs), RunTimeError);
}

TEST_F(SuiteBrowserTest, WindowsJoinTheListInOpeningOrderAndLeaveItClosed) {
    browser.addWindow({QUrl(u"https://example.com/"_qs)});
    std::shared_ptr<Window> first = openSuiteBrowserWindow(server.url(u"/other/top.html"_qs));
    ASSERT_EQ(readUntil(*first, scripted(u"/other/top.html"_qs)), scripted(u"/other/top.html"_qs));
    std::shared_ptr<Window> second = openSuiteBrowserWindow(QUrl());
    QList<std::shared_ptr<Window>> list = current().windows();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->locationUrl(), QUrl(u"https://example.com/"_qs));
    EXPECT_EQ(list[1], first);
    EXPECT_EQ(list[2], second);

    QWidget* firstWidget = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* view = top->findChild<QWebEngineView*>();
            view != nullptr && view->url() == first->locationUrl()) {
            firstWidget = top;
        }
    }
    ASSERT_NE(firstWidget, nullptr);
    firstWidget->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first->isOpen());
    EXPECT_THROW(first->locationUrl(), RunTimeError);
    list = current().windows();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1], second);
}

}  // namespace
}  // namespace gv::browser
