#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <ostream>

#include "platform/ui/testing/test_env.h"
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
    ~ReminderFixture();

    // Makes the workstation's reminder view for branch 1 and operator 1.
    void makeView();
    // Creates the entry class, hands it the context and shows the screen.
    FQV2XDP11* open(const QString& program = {});

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    std::unique_ptr<CQV2XDP11> entry;
    QList<std::int32_t> terminated;
};

}  // namespace garavio::reminders::testing

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
