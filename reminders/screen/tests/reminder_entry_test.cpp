// The reminder library's entry class: the caption parts it hands the screen, the screen it is
// bound to, and a screen that cannot reach the database.
#include <gtest/gtest.h>

#include "platform/ui/combo.h"
#include "platform/ui/option.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using testing::ReminderFixture;

TEST(ReminderEntry, TheCaptionIsMadeOfTheThreeTitlePartsAndANewInstanceResetsThem) {
    ReminderFixture f;
    EXPECT_EQ(f.open()->Caption(), "車検・定期点検案内 - Garavio");
    f.entry->form()->unload();

    auto first = std::make_unique<CQV2XDP11>();
    first->setTitleName1(QStringLiteral("A"));
    EXPECT_TRUE(first->ShowForm());
    EXPECT_EQ(first->form()->Caption(), "A車検・定期点検案内 - Garavio");
    // The titles are the library's: a second instance resets them for every instance, and the
    // open screen keeps the caption it was given.
    CQV2XDP11 second;
    EXPECT_EQ(first->TitleName1(), "");
    EXPECT_EQ(second.TitleName2(), "車検・定期点検案内 - ");
    EXPECT_EQ(first->form()->Caption(), "A車検・定期点検案内 - Garavio");
    first->form()->unload();
}

TEST(ReminderEntry, ShownTwiceTheClassAnswersForTheSecondScreenAlone) {
    ReminderFixture f;
    FQV2XDP11* firstScreen = f.open();
    ASSERT_TRUE(f.entry->ShowForm());
    FQV2XDP11* secondScreen = f.entry->form();
    ASSERT_NE(firstScreen, secondScreen);
    firstScreen->unload();
    EXPECT_TRUE(f.terminated.isEmpty());
    glngNextProc = 0;
    secondScreen->unload();
    EXPECT_EQ(f.terminated, (QList<std::int32_t>{0}));
}

TEST(ReminderEntry, WithoutTheDatabaseTheScreenOpensAsDesignedAndEmpty) {
    ReminderFixture f;
    f.ws.setLocalSetting(QStringLiteral("DataBasePath"), QStringLiteral("/nonexistent/garavio/suite.db"));
    FQV2XDP11* screen = f.open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isShown());
    EXPECT_EQ(screen->Caption(), "車検・定期点検案内");
    EXPECT_EQ(screen->xCDgg(0)->ListCount(), 0);
    EXPECT_EQ(screen->xSCombo()->ListCount(), 0);
    EXPECT_FALSE(screen->Sw1(0)->Value());
    EXPECT_FALSE(screen->Sw1(1)->Value());
    screen->unload();
    EXPECT_EQ(f.terminated.size(), 1);
}

}  // namespace
}  // namespace garavio::reminders
