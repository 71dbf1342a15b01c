#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "schema/testing/workstation.h"

namespace garavio::vehicle::testing {

// A workstation whose suite database holds the look-up tables with a few rows of each; message
// boxes go to the test environment.
class SuiteFixture {
  public:
    SuiteFixture();
    ~SuiteFixture();

    // Runs statements on the fixture database (schema changes and rows of a test).
    void execute(const QString& sql);
    // Points the alternative opener at a database without any table, so that a look-up that
    // opened through it fails with an error box.
    void breakAlternativeDatabase();

    gv::schema::testing::Workstation workstation{
        {"TJibaiRyokin01", "TJyuryoZei01", "THiyoInfo", "THiyoPriceInfo", "AdrExpCode"}};
    gv::ui::test::TestEnv env;

  private:
    QTemporaryDir dir_;
};

}  // namespace garavio::vehicle::testing
