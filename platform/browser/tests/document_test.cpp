#include "platform/browser/browser.h"

#include <gtest/gtest.h>

#include "platform/browser/testing/fake_browser.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {
namespace {

// A read by name or id finds the one element so called; none, several, or one without a value
// is an error of the read, as the automation of a page always answered.
TEST(Document, ValueOfFindsExactlyOneElementByNameOrId) {
    const Document page({
        {u"INPUT"_qs, u"carName"_qs, {}, u"ワゴンＲ"_qs, true, false},
        {u"INPUT"_qs, {}, u"price"_qs, u"1980千円"_qs, true, false},
        {u"INPUT"_qs, u"dup"_qs, {}, u"a"_qs, true, false},
        {u"INPUT"_qs, {}, u"dup"_qs, u"b"_qs, true, false},
        {u"DIV"_qs, u"note"_qs, {}, {}, false, false},
        {u"INPUT"_qs, u"empty"_qs, {}, {}, true, false},
    });
    const struct {
        QString name;
        std::optional<QString> value;  // none: the read fails
        int error = 0;
    } cases[] = {
        {u"carName"_qs, u"ワゴンＲ"_qs}, {u"price"_qs, u"1980千円"_qs},
        {u"empty"_qs, u""_qs},           {u"carname"_qs, std::nullopt, 91},  // names are compared exactly
        {u"dup"_qs, std::nullopt, 438},  // a name and an id alike: which one is meant?
        {u"note"_qs, std::nullopt, 438}, {u""_qs, std::nullopt, 91},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (c.value) {
            EXPECT_EQ(page.valueOf(c.name), *c.value);
            continue;
        }
        try {
            page.valueOf(c.name);
            ADD_FAILURE() << "read without an error";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), c.error);
        }
    }
}

// Windows the process opened itself join the list where they were opened and leave it when
// closed; the desktop's windows hand no page.
class OwnWindow : public Window {
  public:
    bool open = true;
    bool isOpen() const override { return open; }
    bool visible() const override { return true; }
    bool isHtmlDocument() const override { return true; }
    QUrl locationUrl() const override { return QUrl(u"http://own/"_qs); }
    void raise() override {}
};

TEST(Document, AdoptedWindowsKeepTheirPlaceInTheList) {
    test::FakeBrowser browser;
    browser.addWindow({QUrl(u"https://a/"_qs)});
    auto own = std::make_shared<OwnWindow>();
    current().adopt(own);
    ASSERT_TRUE(current().open(QUrl(u"https://b/"_qs)));
    QList<std::shared_ptr<Window>> list = current().windows();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[1], own);
    EXPECT_EQ(list[2]->locationUrl(), QUrl(u"https://b/"_qs));
    EXPECT_FALSE(list[0]->document().has_value());
    own->open = false;
    EXPECT_EQ(current().windows().size(), 2);
    own->open = true;

    SystemBrowser system;
    auto closing = std::make_shared<OwnWindow>();
    system.adopt(own);
    system.adopt(closing);
    closing->open = false;
    EXPECT_EQ(system.windows(), QList<std::shared_ptr<Window>>{own});
}

}  // namespace
}  // namespace gv::browser
