#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "estimate/cqv2vsestorder.h"
#include "platform/db/dialect.h"
#include "schema/testing/editor_harness.h"

namespace garavio::estimate {
class FQV2VSEO01;
}  // namespace garavio::estimate

namespace garavio::estimate::testing {

// The estimate editor on the sample workstation with the sample reference files (branch 1 in the
// local settings and handed in, store 1, operator 1).
class EstimateFixture : public gv::schema::testing::EditorHarness<CQV2VSEstOrder> {
  public:
    explicit EstimateFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~EstimateFixture();

    // Opens an estimate through the entry class and runs its first activation; nullptr when the
    // form did not stay open.
    FQV2VSEO01* open(std::int32_t mode, double denNo, std::int32_t newMode = 0, double userNo = 0);
    // Closes the form opened last without a question, also one shown through `beforeShow`.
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

  private:
    QPointer<FQV2VSEO01> shown_;
};

}  // namespace garavio::estimate::testing
