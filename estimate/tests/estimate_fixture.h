#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

namespace garavio::estimate {
class CQV2VSEstOrder;
class FQV2VSEO01;
}  // namespace garavio::estimate

namespace garavio::estimate::testing {

// The sample suite database on a workstation of branch 1 (a file, or a database of the test's own
// on the test server); message boxes go to the test environment. Opens estimates as the host would.
class EstimateFixture {
  public:
    explicit EstimateFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~EstimateFixture();

    // Opens an estimate through the entry class (operator 1, branch 1, store 1) and runs its
    // first activation; nullptr when the form did not stay open.
    FQV2VSEO01* open(std::int32_t mode, double denNo, std::int32_t newMode = 0, double userNo = 0);
    // Closes the form opened last without a question.
    void close();
    // The tables an estimate's save writes, to compare before and after a save.
    static const QStringList& savedTables();

    // The estimate form's four modes, by the caption of its first button, and whether a
    // dialog opened over it takes entries.
    struct Mode {
        const char* caption;
        std::int32_t showMode;
        double order;
        bool correct;  // opened for reference, then 編集 pressed
        bool editable;
    };
    static constexpr Mode kModes[] = {
        {"登録", 2, 0, false, true},
        {"更新", 1, 1, true, true},
        {"編集", 1, 1, false, false},
        {"原価更新", 3, 3, false, false},
    };
    // Opens the form in that mode; nullptr when it did not open so.
    FQV2VSEO01* openIn(const Mode& mode);

    // When set, the form is made here and handed to it before it is shown (no TerminateForm).
    std::function<void(FQV2VSEO01&)> beforeShow;

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    std::unique_ptr<CQV2VSEstOrder> entry;
    QList<std::int32_t> terminated;
    std::int32_t branch = 1;
    std::int32_t store = 1;

  private:
    QPointer<FQV2VSEO01> shown_;
};

}  // namespace garavio::estimate::testing
