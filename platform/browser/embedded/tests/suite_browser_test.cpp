// The suite's own browser windows in the real engine: each page reads as the snapshot a test
// would script for it, values a person typed included; the windows join the browser's window
// list in opening order and leave it when closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWebEngineView>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/embedded/tests/fixture_pages.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {
namespace {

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

}  // namespace
}  // namespace gv::browser
