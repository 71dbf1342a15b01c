/*
 * Plays the host to the reminder screen: open() builds the entry class, collects the numbers its
 * TerminateForm sends and shows the screen. openWithList() needs the view in place before its
 * click on button 0 builds the list.
 */
#include "reminders/screen/tests/reminder_fixture.h"

#include <gtest/gtest.h>

#include "outside/reminder_view.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"

namespace garavio::reminders::testing {

ReminderFixture::ReminderFixture() {
    // A global that outlives each test, so it is reset here.
    glngNextProc = 0;
}

ReminderFixture::ReminderFixture(gv::db::sql::Target target) : ws(target) {
    glngNextProc = 0;
}

ReminderFixture::~ReminderFixture() {
    // terminated is declared after entry and destroyed before it, so the screen and entry must go
    // while the signal can still append to it.
    if (entry != nullptr && entry->form() != nullptr && entry->form()->isLoaded()) {
        entry->form()->unload();
    }
    entry.reset();
}

void ReminderFixture::makeView() {
    ASSERT_TRUE(gv::outside::makeReminderView(ws.db(), 1, gv::suite::SysHelper().WorkstationName(), 1));
}

FQV2XDP11* ReminderFixture::open(const QString& program) {
    entry = std::make_unique<CQV2XDP11>();
    QObject::connect(entry.get(), &CQV2XDP11::TerminateForm,
                     [this](std::int32_t next) { terminated.append(next); });
    entry->setID(1);
    entry->setTCODE(1);
    entry->setBCODE(1);
    entry->setPGName(program);
    EXPECT_TRUE(entry->ShowForm());
    return entry->form();
}

FQV2XDP11& ReminderFixture::openWithList(const QString& program) {
    makeView();
    FQV2XDP11& screen = *open(program);
    env.click(screen.xCmdBtn(0));
    env.advance(500);
    return screen;
}

int listedRows(FQV2XDP11& screen) {
    const int col = screen.vsList()->ColIndex(QStringLiteral("UserNM"));
    int rows = 0;
    // Row 0 is the heading: names in rows 1 to 3 and none in row 4 give 3.
    while (rows + 1 < screen.vsList()->Rows() && !screen.vsList()->data(rows + 1, col).toString().isEmpty()) {
        ++rows;
    }
    return rows;
}

}  // namespace garavio::reminders::testing
