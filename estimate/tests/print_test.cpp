// Printing the estimate: the view and the kind agreed, the type's auxiliary text once, and every
// record handed to the print component in order.
#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "outside/estimate_output.h"
#include "outside/handed_values_form.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::textOf;

class EstimatePrint : public ::testing::Test {
  protected:
    EstimatePrint()
        : output_(QStringLiteral("VSEstOutput"), [this] {
              ++created;
              auto made = std::make_unique<gv::outside::EstimateOutputStandIn>();
              output = made.get();
              return made;
          }) {}

    FQV2VSEO01& open(double orderNo) { return *fixture.openClean(1, orderNo); }
    // The rows the print window lists, as "caption=value".
    QStringList listed() const {
        QStringList rows;
        const gv::ui::Grid& grid = *static_cast<gv::outside::HandedValuesForm*>(output->window())->vsHanded();
        for (int r = 1; r < grid.Rows(); ++r) {
            rows << grid.text(r, 0) + u'=' + grid.text(r, 1);
        }
        return rows;
    }

    testing::EstimateFixture fixture;
    int created = 0;
    gv::outside::EstimateOutputStandIn* output = nullptr;

  private:
    gv::outside::test::ScopedEntryClass output_;
};

TEST_F(EstimatePrint, AnOrderShownAsAnEstimatePrintsAsAnEstimateWithTheAuxiliaryTypeOnce) {
    FQV2VSEO01& form = open(2);
    form.SetEstimateOrderMode(0);
    gclsCCOLSVH->SetValue(u"TVehi-Katasiki", QStringLiteral("DAA-ZVW30"));
    gclsCCOLSVH->SetValue(u"TVehi-Katasiki2", 1);
    form.xCVS(13)->setListIndex(FindComboIndexByData(QStringLiteral("1"), *form.xCVS(13)));
    gclsCCOLSVHI->SetValue(u"TVehi-Katasiki", QStringLiteral("E-AE100"));
    gclsCCOLSVHI->SetValue(u"TVehi-Katasiki2", 1);
    // The list pads its names to one width; the type takes the name alone.
    const QString auxiliary = form.xCVS(13)->Text().trimmed();
    ASSERT_FALSE(auxiliary.isEmpty());
    for (int press = 0; press < 2; ++press) {
        form.xCmdBtn_Click(3);
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-Making"), QStringLiteral("1"));
    EXPECT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("注文書へ"));
    EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-Katasiki"), QStringLiteral("DAA-ZVW30") + auxiliary);
    EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-Katasiki"), QStringLiteral("E-AE100改"));

    ASSERT_NE(output, nullptr);
    QStringList members;
    for (const gv::outside::HandedValue& v : output->handed().mid(0, 18)) {
        members << v.member;
    }
    EXPECT_EQ(members, (QStringList{"BCODE", "ID", "TitleName1", "TitleName2", "TitleName3", "LoginName",
                                    "EstOrderInfo", "EstOrderPayment", "EstOrderAgency", "EstOrderLitigation",
                                    "EstOrderKeepDoc", "EstOrderInVehi", "EstOrderAttachItem", "VehiInfo",
                                    "InVehiInfo", "SelfInfo", "TenpoInfo", "OwnerForm"}));
    EXPECT_EQ(output->text(QStringLiteral("BCODE")), QStringLiteral("1"));
    ASSERT_NE(output->window(), nullptr);
    const QStringList rows = listed();
    EXPECT_TRUE(rows.contains(QStringLiteral("見積書=№2　") + textOf(gclsCCOLEO, u"TVSE-UserNM")))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("合計　①=") +
                              gv::vb::format(gclsCCOLEO->GetValue(u"TVSE-SalesTotal"), u"#,##0")));
}

TEST_F(EstimatePrint, AnEstimateShownAsAnOrderIsPrintedInTheEstimateView) {
    FQV2VSEO01& form = open(1);
    form.SetEstimateOrderMode(1);
    form.xCmdBtn_Click(3);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-Making"), QStringLiteral("1"));
    EXPECT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("注文書へ"));
    ASSERT_NE(output, nullptr);
    EXPECT_NE(output->window(), nullptr);
}

}  // namespace
}  // namespace garavio::estimate
