// The suite's own browser windows in the real engine: each page reads as the snapshot a test
// would script for it, values a person typed included; the windows join the browser's window
// list in opening order and leave it when closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/page_rules.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/embedded/suite_browser_window.h"
#include "platform/browser/embedded/tests/fixture_pages.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {
namespace {

// A page that asks again 50 ms after each answer, saying in its field "count" how many times it
// had its answer.
const QByteArray kAskingPage = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
    "<input type=\"text\" id=\"count\" value=\"0\"><script>"
    "var asked = 0;"
    "function ask() {"
    "  alert('お知らせ ' + (asked + 1));"
    "  asked++;"
    "  document.getElementById('count').value = String(asked);"
    "  setTimeout(ask, 50);"
    "}"
    "setTimeout(ask, 0);"
    "</script></body></html>");

// The newest window of the suite's browser.
SuiteBrowserWindow* newestWindow() {
    SuiteBrowserWindow* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<SuiteBrowserWindow*>(top); window != nullptr && window->isVisible()) {
            found = window;
        }
    }
    return found;
}

// The question a window puts to the person, when one shows.
QWidget* questionShown(SuiteBrowserWindow* window) {
    QWidget* bar = window == nullptr ? nullptr : window->findChild<QWidget*>(u"pageQuestion"_qs);
    return bar != nullptr && bar->isVisible() ? bar : nullptr;
}
QString questionText(QWidget* bar) {
    return bar->findChild<QLabel*>(u"pageQuestionText"_qs)->text();
}

// Runs the step every 20 ms until it answers true, in whatever loop the events run then: a
// question a page asks waits for its answer in a loop of its own, which the test cannot leave.
// A box that holds the whole application (the engine's own) fails the case, and so does a step
// that is not done within 30 s: every top-level window is then closed, so that the test ends.
struct Steps {
    bool heldTheApplication = false;
    bool ended = false;  // the step answered true
};
Steps stepUntil(const std::function<bool()>& step) {
    Steps result;
    bool finished = false;
    bool busy = false;
    QDeadlineTimer deadline(30000);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (busy || finished) {
            return;
        }
        busy = true;
        result.heldTheApplication =
            QApplication::activeModalWidget() != nullptr || QGuiApplication::modalWindow() != nullptr;
        if (result.heldTheApplication || deadline.hasExpired()) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                top->close();
            }
            finished = true;
        } else {
            result.ended = step();
            finished = result.ended;
        }
        busy = false;
    });
    timer.start(20);
    while (!finished) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return result;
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
    test::FixturePageServer server;
};

// The pages come from the network (the loopback interface), which the browser opens only under
// an ordinary account: started as root, the tests run again under one.
TEST_F(SuiteBrowserTest, RunsUnderAnOrdinaryAccount) {
    EXPECT_FALSE(runsAsAdministrator());
}

TEST_F(SuiteBrowserTest, EachPageReadsAsItsScriptedSnapshot) {
    for (const QString& path : test::FixturePageServer::paths()) {
        SCOPED_TRACE(path.toStdString());
        std::shared_ptr<Window> window = openSuiteBrowserWindow(server.url(path));
        const QList<Element> read = test::readUntil(*window, test::scriptedSnapshot(path));
        EXPECT_EQ(read, test::scriptedSnapshot(path)) << test::describe(read).toStdString();
        EXPECT_EQ(window->locationUrl(), server.url(path));
        EXPECT_TRUE(window->isHtmlDocument());
        EXPECT_TRUE(window->visible());
    }
}

// A person types a price over the page's: the read gives what was typed, not what was sent;
// a name several elements share cannot be read, an id can.
TEST_F(SuiteBrowserTest, AValueTypedIntoThePageIsRead) {
    const QString path = test::kDealerEstimatePage;
    std::shared_ptr<Window> window = openSuiteBrowserWindow(server.url(path));
    ASSERT_EQ(test::readUntil(*window, test::scriptedSnapshot(path)), test::scriptedSnapshot(path));
    ASSERT_TRUE(test::typeInto(server.url(path), u"price"_qs, u"2150"_qs));
    QList<Element> expected = test::scriptedSnapshot(path);
    expected[8].value = u"2150"_qs;
    const QList<Element> read = test::readUntil(*window, expected);
    EXPECT_EQ(read, expected) << test::describe(read).toStdString();

    const Document page = *window->document();
    EXPECT_EQ(page.valueOf(u"price"_qs), u"2150");
    EXPECT_EQ(page.valueOf(u"carName"_qs), u"スズキ ワゴンR FX");
    EXPECT_THROW(page.valueOf(u"dup"_qs), RunTimeError);
}

// A page whose scripts put look-ups of their own in place of the document's (finding nothing)
// is read as it was served: the read runs in a script world of the suite's.
TEST_F(SuiteBrowserTest, APageIsReadAsServedWhateverItsScriptsPutInPlaceOfTheLookUps) {
    const QString path = test::kOwnLookUpsPage;
    std::shared_ptr<Window> window = openSuiteBrowserWindow(server.url(path));
    const QList<Element> read = test::readUntil(*window, test::scriptedSnapshot(path));
    ASSERT_EQ(read, test::scriptedSnapshot(path)) << test::describe(read).toStdString();
    EXPECT_EQ(window->document()->valueOf(u"grade"_qs), u"FX");
}

// The window closed while its page is read (the page busy meanwhile): the read ends at once as
// one the page did not answer, and the window goes once the read has returned.
TEST_F(SuiteBrowserTest, AWindowClosedWhileItsPageIsReadEndsTheRead) {
    const QString path = test::kDealerConfirmPage;
    std::shared_ptr<Window> window = openSuiteBrowserWindow(server.url(path));
    ASSERT_EQ(test::readUntil(*window, test::scriptedSnapshot(path)), test::scriptedSnapshot(path));
    QPointer<SuiteBrowserWindow> shown = newestWindow();
    ASSERT_NE(shown, nullptr);
    const int requestsBefore = server.requests();
    ASSERT_TRUE(server.keepPageBusy(server.url(path)));
    // The close comes once the page is busy, while the read waits for it.
    bool closedDuringRead = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, shown, [&] {
        if (!closedDuringRead && server.requests() > requestsBefore) {
            closedDuringRead = true;
            shown->close();
        }
    });
    closer.start(20);
    EXPECT_THROW(window->document(), RunTimeError);
    server.release();
    EXPECT_TRUE(closedDuringRead);
    EXPECT_NE(shown, nullptr) << "deleted while its read ran";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown, nullptr);
    EXPECT_FALSE(window->isOpen());
}

TEST_F(SuiteBrowserTest, WindowsJoinTheListInOpeningOrderAndLeaveItClosed) {
    browser.addWindow({QUrl(u"https://example.com/"_qs)});
    std::shared_ptr<Window> first = openSuiteBrowserWindow(server.url(test::kOtherPage));
    ASSERT_EQ(test::readUntil(*first, test::scriptedSnapshot(test::kOtherPage)),
              test::scriptedSnapshot(test::kOtherPage));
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

// A page from a local file (a saved dealer page) cannot read another local file with a script:
// the suite database lies in the same installation root.
TEST_F(SuiteBrowserTest, ALocalPagesScriptReadsNoOtherLocalFile) {
    const QString root = qEnvironmentVariable("GARAVIO_HOME");
    ASSERT_TRUE(QDir().mkpath(root + u"/DataBase"_qs));
    QFile database(root + u"/DataBase/suite.db"_qs);
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.write(QByteArray("SQLite format 3") + QByteArray(4096, 'c'));
    database.close();
    QFile page(root + u"/page.html"_qs);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(
        QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                          "<input type=\"text\" id=\"result\" value=\"pending\"><script>"
                          "var out = document.getElementById('result');"
                          "try {"
                          "  var x = new XMLHttpRequest();"
                          "  x.onload = function () { out.value = 'read ' + x.responseText.length; };"
                          "  x.onerror = function () { out.value = 'refused'; };"
                          "  x.open('GET', 'DataBase/suite.db');"
                          "  x.send();"
                          "} catch (e) { out.value = 'refused'; }"
                          "</script></body></html>"));
    page.close();
    std::shared_ptr<Window> window = openSuiteBrowserWindow(QUrl::fromLocalFile(page.fileName()));
    const QList<Element> expected{Element{u"HTML"_qs, {}, {}, {}, false, false},
                                  Element{u"HEAD"_qs, {}, {}, {}, false, false},
                                  Element{u"META"_qs, {}, {}, {}, false, false},
                                  Element{u"BODY"_qs, {}, {}, {}, false, false},
                                  Element{u"INPUT"_qs, {}, u"result"_qs, u"refused"_qs, true, false},
                                  Element{u"SCRIPT"_qs, {}, {}, {}, false, false}};
    const QList<Element> read = test::readUntil(*window, expected);
    EXPECT_EQ(read, expected) << test::describe(read).toStdString();
}

// A page offering a WebRTC call, with its own peer connection or that of a frame it makes, sends
// nothing: no packet to the STUN server it names, no connection to its relay. The engine's peer
// connections would reach any address, past every rule on requests.
TEST_F(SuiteBrowserTest, APageOfferingAWebRtcCallSendsNothing) {
    for (const bool throughFrame : {false, true}) {
        SCOPED_TRACE(throughFrame ? "through a frame" : "its own");
        QUdpSocket stun;
        ASSERT_TRUE(stun.bind(QHostAddress::LocalHost, 0));
        test::FixturePageServer relay;
        const auto relayPort = static_cast<quint16>(relay.url(test::kOtherPage).port());
        std::shared_ptr<Window> window = openSuiteBrowserWindow(test::localPage(
            u"call.html"_qs, test::webRtcCallPage(stun.localPort(), relayPort, throughFrame)));
        const QString ended = test::settledValue(*window, u"result"_qs, u"pending"_qs, [&] {
            return stun.hasPendingDatagrams() || relay.requests() > 0;
        });
        EXPECT_FALSE(stun.hasPendingDatagrams());
        EXPECT_EQ(relay.requests(), 0);
        EXPECT_NE(ended, u"pending");
        test::closeSuiteBrowserWindows();
    }
}

// A local page (a saved dealer page) opens no WebSocket, plain or secure: it would reach the
// network past the rule that keeps such pages to themselves.
TEST_F(SuiteBrowserTest, ALocalPageOpensNoWebSocket) {
    for (const QString& scheme : {u"ws"_qs, u"wss"_qs}) {
        SCOPED_TRACE(scheme.toStdString());
        QUrl target = server.url(u"/socket"_qs);
        target.setScheme(scheme);
        std::shared_ptr<Window> window =
            openSuiteBrowserWindow(test::localPage(scheme + u".html"_qs, test::webSocketPage(target)));
        const QString ended =
            test::settledValue(*window, u"result"_qs, u"pending"_qs, [&] { return server.requests() > 0; });
        EXPECT_EQ(server.requests(), 0);
        EXPECT_NE(ended, u"open");
    }
}

// The suite reads a page while the page waits on its question, and the person closes the
// window meanwhile: the read fails, the question ends, and the window goes once both waits have
// returned, not under either of them.
TEST_F(SuiteBrowserTest, AWindowClosedWhileItsPageAsksAndIsReadGoesOnceBothHaveReturned) {
    std::shared_ptr<Window> page = openSuiteBrowserWindow(test::localPage(u"asks-read.html"_qs, kAskingPage));
    QPointer<SuiteBrowserWindow> window = newestWindow();
    ASSERT_NE(window, nullptr);
    bool read = false;
    bool readFailed = false;
    bool aliveAfterRead = false;
    const Steps steps = stepUntil([&] {
        if (read) {
            return true;
        }
        if (questionShown(window) == nullptr) {
            return false;
        }
        read = true;
        QTimer::singleShot(0, window, [&] { window->close(); });
        try {
            page->document();
        } catch (const RunTimeError&) {
            readFailed = true;
        }
        aliveAfterRead = window != nullptr;
        return true;
    });
    ASSERT_FALSE(steps.heldTheApplication);
    EXPECT_TRUE(steps.ended);
    EXPECT_TRUE(readFailed);
    EXPECT_TRUE(aliveAfterRead) << "deleted while its question still waited";
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(page->isOpen());
}

// A page that asks again after every answer holds its own window only: a voucher open beside it
// takes what the person types, and the browser window closes with its question open.
TEST_F(SuiteBrowserTest, APageAskingWithoutEndHoldsOnlyItsOwnWindow) {
    QWidget voucher;
    auto* field = new QLineEdit(&voucher);
    (new QVBoxLayout(&voucher))->addWidget(field);
    voucher.show();
    openSuiteBrowserWindow(test::localPage(u"asks.html"_qs, kAskingPage));
    QPointer<SuiteBrowserWindow> window = newestWindow();
    ASSERT_NE(window, nullptr);
    bool asked = false;
    const Steps steps = stepUntil([&] {
        if (!asked) {
            QWidget* question = questionShown(window);
            if (question == nullptr) {
                return false;
            }
            asked = true;
            EXPECT_EQ(questionText(question), u"お知らせ 1");
            // The person turns to the voucher while the page waits, then closes the browser window.
            voucher.activateWindow();
            field->setFocus();
            QTest::keyClick(voucher.windowHandle(), Qt::Key_1, Qt::NoModifier);
            QTest::keyClick(voucher.windowHandle(), Qt::Key_2, Qt::NoModifier);
            window->close();
        }
        return window == nullptr;
    });
    EXPECT_FALSE(steps.heldTheApplication);
    EXPECT_TRUE(asked);
    EXPECT_EQ(field->text(), u"12");
    EXPECT_TRUE(steps.ended) << "the browser window stayed";
    EXPECT_EQ(window, nullptr);
}

// From its second question on, the person may stop a page from asking: its alerts then return
// at once and no question shows again.
TEST_F(SuiteBrowserTest, APageAskingAgainCanBeStoppedFromAsking) {
    std::shared_ptr<Window> page = openSuiteBrowserWindow(test::localPage(u"asks.html"_qs, kAskingPage));
    SuiteBrowserWindow* window = newestWindow();
    ASSERT_NE(window, nullptr);
    QStringList answered;
    QList<bool> offered;
    const Steps steps = stepUntil([&] {
        QWidget* question = questionShown(window);
        if (question == nullptr || answered.contains(questionText(question))) {
            return false;
        }
        answered << questionText(question);
        auto* askNoMore = question->findChild<QCheckBox*>(u"pageAsksNoMore"_qs);
        offered << askNoMore->isVisible();
        askNoMore->setChecked(answered.size() == 2);
        question->findChild<QPushButton*>(u"pageAnswerOk"_qs)->click();
        return answered.size() == 2;
    });
    ASSERT_FALSE(steps.heldTheApplication);
    EXPECT_EQ(answered, (QStringList{u"お知らせ 1"_qs, u"お知らせ 2"_qs}));
    EXPECT_EQ(offered, (QList<bool>{false, true}));

    // The page goes on calling alert(): ten more calls come back without a question, and the
    // person types an address meanwhile.
    auto* address = window->findChild<QLineEdit*>(u"address"_qs);
    address->setFocus();
    bool askedAgain = false;
    QDeadlineTimer deadline(30000);
    int count = 0;
    while (count < 12 && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        askedAgain = askedAgain || questionShown(window) != nullptr;
        if (std::optional<Document> read = page->document()) {
            count = read->valueOf(u"count"_qs).toInt();
        }
    }
    EXPECT_GE(count, 12);
    EXPECT_FALSE(askedAgain);
    EXPECT_EQ(window->focusWidget(), address);
}

// The answers a page's confirm() and prompt() get back: OK, cancel and the text typed.
TEST_F(SuiteBrowserTest, APageHasThePersonsAnswer) {
    struct Case {
        const char* question;
        QString typed;  // into the prompt's field; empty: left as proposed
        const char* button;
        QString expected;
    };
    const QList<Case> cases{
        {"String(confirm('削除しますか'))", {}, "pageAnswerOk", u"true"_qs},
        {"String(confirm('削除しますか'))", {}, "pageAnswerCancel", u"false"_qs},
        {"String(prompt('車名', 'ワゴンR'))", {}, "pageAnswerOk", u"ワゴンR"_qs},
        {"String(prompt('車名', 'ワゴンR'))", u"ハスラー"_qs, "pageAnswerOk", u"ハスラー"_qs},
        {"String(prompt('車名', 'ワゴンR'))", u"ハスラー"_qs, "pageAnswerCancel", u"null"_qs},
        {"(alert('保存しました'), 'seen')", {}, "pageAnswerOk", u"seen"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " " + c.button);
        const QByteArray html = QByteArrayLiteral(
                                    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                                    "<input type=\"text\" id=\"result\" value=\"pending\"><script>"
                                    "setTimeout(function () { document.getElementById('result').value = ") +
                                c.question + QByteArrayLiteral("; }, 0);</script></body></html>");
        std::shared_ptr<Window> page = openSuiteBrowserWindow(test::localPage(u"asks.html"_qs, html));
        SuiteBrowserWindow* window = newestWindow();
        ASSERT_NE(window, nullptr);
        const Steps steps = stepUntil([&] {
            QWidget* question = questionShown(window);
            if (question == nullptr) {
                return false;
            }
            if (!c.typed.isEmpty()) {
                question->findChild<QLineEdit*>(u"pageAnswerText"_qs)->setText(c.typed);
            }
            question->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            return true;
        });
        ASSERT_FALSE(steps.heldTheApplication);
        ASSERT_TRUE(steps.ended);
        EXPECT_EQ(test::settledValue(*page, u"result"_qs, u"pending"_qs, [] { return false; }), c.expected);
        test::closeSuiteBrowserWindows();
    }
}

// No frame a page makes keeps a peer connection, whatever its kind: a frame made inside a
// shadow tree (which tells the document nothing when it joins), one the page writes into, a
// srcdoc frame and one nested in it, a worker. Nothing reaches the relay the page names.
TEST_F(SuiteBrowserTest, NoFrameOfAPageKeepsAPeerConnection) {
    const test::FramesProbe probe = test::probePeerConnectionFrames();
    EXPECT_EQ(probe.found.toStdString(), test::kNoPeerConnectionInAnyFrame.toStdString());
    EXPECT_EQ(probe.relayConnections, 0);
}

}  // namespace
}  // namespace gv::browser
