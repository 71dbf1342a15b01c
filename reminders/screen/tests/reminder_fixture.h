#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <ostream>

#include "foundation/cmankicalc.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/oa_date.h"
#include "reminders/screen/fqv2xdp11_list.h"
#include "schema/testing/workstation.h"

namespace garavio::reminders {
class CQV2XDP11;
class FQV2XDP11;
}  // namespace garavio::reminders

namespace garavio::reminders::testing {

// The sample suite database as the workstation's, message boxes and time in the test
// environment; opens the reminder screen as the host would (branch 1, operator 1).
class ReminderFixture {
  public:
    ReminderFixture();
    // The sample suite database on a target (on the server, a database of the test's own).
    explicit ReminderFixture(gv::db::sql::Target target);
    ~ReminderFixture();

    // Makes the workstation's reminder view for branch 1 and operator 1.
    void makeView();
    // Creates the entry class, hands it the context and shows the screen.
    FQV2XDP11* open(const QString& program = {});
    // Makes the view, opens the screen and lists it (button 0), the list's timer run out.
    FQV2XDP11& openWithList(const QString& program = {});

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    std::unique_ptr<CQV2XDP11> entry;
    QList<std::int32_t> terminated;
};

// The key code of function key Fn.
constexpr int fKey(int n) {
    return gv::ui::VkF1 + n - 1;
}

// A date as a row of the view holds it.
inline QVariant date(int y, int m, int d) {
    return QVariant::fromValue(gv::OaDate::fromDate(QDate(y, m, d)));
}

// The rows the list shows a customer on (the rows before the first without a customer name).
int listedRows(FQV2XDP11& screen);

// What a list's read needs besides the screen: the suite's helper and the due-date calculator.
struct DueDateServices {
    gv::suite::SysHelper helper;
    CMankiCalc manki;
    ReminderListBuild::Services services() {
        ReminderListBuild::Services given;
        given.helper = &helper;
        given.manki = &manki;
        return given;
    }
};

}  // namespace garavio::reminders::testing

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
