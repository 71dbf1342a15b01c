// The suite's browser run by the system's administrator (root): the engine has no sandbox
// then, so the browser opens no network address, typed, handed over or asked for by a local
// page, and the window says to run the suite under an ordinary account. Local pages open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUdpSocket>

#include <unistd.h>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/page_rules.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/embedded/suite_browser_window.h"
#include "platform/browser/embedded/tests/fixture_pages.h"
#include "platform/browser/embedded/tests/network_probe.h"
#include "platform/browser/testing/fake_browser.h"

namespace gv::browser {
namespace {

class AsAdministrator : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "run by the administrator only";
        }
    }
    void TearDown() override { test::closeSuiteBrowserWindows(); }

    // The newest window of the suite's browser.
    static SuiteBrowserWindow* newestWindow() {
        SuiteBrowserWindow* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<SuiteBrowserWindow*>(top);
                window != nullptr && window->isVisible()) {
                found = window;
            }
        }
        return found;
    }
    // Lets the engine work for a while: long enough to have loaded a loopback page many times.
    static void letTheEngineWork() {
        QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    test::FakeBrowser browser;
    test::FixturePageServer server;
};

TEST_F(AsAdministrator, ANetworkAddressIsNotOpenedAndTheWindowSaysWhy) {
    ASSERT_TRUE(runsAsAdministrator());
    std::shared_ptr<Window> window = openSuiteBrowserWindow(server.url(test::kDealerEstimatePage));
    SuiteBrowserWindow* shown = newestWindow();
    ASSERT_NE(shown, nullptr);
    letTheEngineWork();
    EXPECT_EQ(server.requests(), 0);
    EXPECT_NE(window->locationUrl(), server.url(test::kDealerEstimatePage));
    EXPECT_TRUE(shown->notice().contains(kAdministratorRefusal)) << shown->notice().toStdString();
    EXPECT_EQ(shown->windowTitle(), u"ブラウザ - Garavio"_qs);

    // Typed into the address field, it is refused the same way.
    auto* address = shown->findChild<QLineEdit*>();
    ASSERT_NE(address, nullptr);
    address->setText(server.url(test::kOtherPage).toString());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(address, &enter);
    letTheEngineWork();
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(shown->notice().contains(server.url(test::kOtherPage).toDisplayString()))
        << shown->notice().toStdString();
}

// A saved page opens and reads as ever, but what it asks of the network (a picture, a frame, a
// script's request) is not fetched.
TEST_F(AsAdministrator, ALocalPageOpensAndFetchesNothingFromTheNetwork) {
    const QString file = qEnvironmentVariable("GARAVIO_HOME") + QStringLiteral("/saved.html");
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    const QByteArray other = server.url(test::kOtherPage).toEncoded();
    page.write(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
        "<input type=\"text\" name=\"carName\" value=\"ワゴンＲ\">"
        "<img src=\"" +
        other + "\"><iframe src=\"" + other +
        "\"></iframe>"
        "<script>fetch('" +
        other + "').catch(function () {});</script></body></html>");
    page.close();
    std::shared_ptr<Window> window = openSuiteBrowserWindow(QUrl::fromLocalFile(file));
    const QList<Element> expected{Element{u"HTML"_qs, {}, {}, {}, false, false},
                                  Element{u"HEAD"_qs, {}, {}, {}, false, false},
                                  Element{u"META"_qs, {}, {}, {}, false, false},
                                  Element{u"BODY"_qs, {}, {}, {}, false, false},
                                  Element{u"INPUT"_qs, u"carName"_qs, {}, u"ワゴンＲ"_qs, true, false},
                                  Element{u"IMG"_qs, {}, {}, {}, false, false},
                                  Element{u"IFRAME"_qs, {}, {}, {}, false, false},
                                  Element{u"SCRIPT"_qs, {}, {}, {}, false, false}};
    const QList<Element> read = test::readUntil(*window, expected);
    EXPECT_EQ(read, expected) << test::describe(read).toStdString();
    letTheEngineWork();
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(window->locationUrl(), QUrl::fromLocalFile(file));
}

// A page offering a WebRTC call, with its own peer connection or that of a frame it makes, sends
// nothing: no packet to the STUN server it names, no connection to its relay.
TEST_F(AsAdministrator, APageOfferingAWebRtcCallSendsNothing) {
    for (const bool throughFrame : {false, true}) {
        SCOPED_TRACE(throughFrame ? "through a frame" : "its own");
        QUdpSocket stun;
        ASSERT_TRUE(stun.bind(QHostAddress::LocalHost, 0));
        const auto relayPort = static_cast<quint16>(server.url(test::kOtherPage).port());
        std::shared_ptr<Window> window = openSuiteBrowserWindow(test::localPage(
            u"call.html"_qs, test::webRtcCallPage(stun.localPort(), relayPort, throughFrame)));
        const QString ended = test::settledValue(*window, u"result"_qs, u"pending"_qs, [&] {
            return stun.hasPendingDatagrams() || server.requests() > 0;
        });
        EXPECT_FALSE(stun.hasPendingDatagrams());
        EXPECT_EQ(server.requests(), 0);
        EXPECT_NE(ended, u"pending");
        test::closeSuiteBrowserWindows();
    }
}

// No frame a page makes keeps a peer connection, whatever its kind: a frame made inside a
// shadow tree (which tells the document nothing when it joins), one the page writes into, a
// srcdoc frame and one nested in it, a worker. Nothing reaches the relay the page names.
TEST_F(AsAdministrator, NoFrameOfAPageKeepsAPeerConnection) {
    const test::FramesProbe probe = test::probePeerConnectionFrames();
    EXPECT_EQ(probe.found.toStdString(), test::kNoPeerConnectionInAnyFrame.toStdString());
    EXPECT_EQ(probe.relayConnections, 0);
}

// As root too, the documents javascript: addresses make and the windows they open have neither a
// peer connection nor WebTransport, and nothing reaches the listeners they are pointed at.
TEST_F(AsAdministrator, NoDocumentAJavascriptAddressMakesHasACallOrASession) {
    EXPECT_EQ(test::probeJavascriptDocuments(), test::kJavascriptDocumentsReachNothing);
}

}  // namespace
}  // namespace gv::browser
