// The estimate form's life cycle: it opens through its entry class, connects, places itself,
// fills its lists, loads the record, sets its modes, starts a new record's first action, asks
// before closing unsaved work, and reports its close.
#include <gtest/gtest.h>

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"

namespace garavio::estimate {
namespace {

using testing::EstimateFixture;

class EstimateLifeCycle : public ::testing::Test {
  protected:
    EstimateFixture fixture;
};

TEST_F(EstimateLifeCycle, OpensSampleEstimateInReference) {
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xCmdBtn(0)->CaptionStd(), QStringLiteral("編集"));
    fixture.close();
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
}

}  // namespace
}  // namespace garavio::estimate
