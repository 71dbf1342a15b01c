// Gathering the estimate form back into its record set: the kind of record from the contract
// date and the order's fields, the first registration, dates with their time, fitted texts,
// masks, the loan company, and a second gathering that changes nothing.
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::fieldsOf;
using testing::numberOrSerialOf;
using testing::textOf;

void selectData(gv::ui::Combo& combo, int data) {
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.ItemData(i) == data) {
            combo.setListIndex(i);
            return;
        }
    }
}

class EstimateCollect : public ::testing::Test {
  protected:
    // Order 2 as shown: 鈴木 花子's used ノート (chassis E12-345678), contracted H30/6/1.
    FQV2VSEO01& order() {
        FQV2VSEO01* form = fixture.open(1, 2);
        EXPECT_NE(form, nullptr);
        return *form;
    }
    testing::EstimateFixture fixture;
};

TEST_F(EstimateCollect, AnOrderNeedsACompleteContractDateACustomerACarNameAndANewCarOrAChassisNumber) {
    struct Case {
        const char* name;
        std::function<void(FQV2VSEO01&)> change;
        double making;
        bool contract;
    };
    const Case cases[] = {
        {"as shown", [](FQV2VSEO01&) {}, 2, true},
        {"no contract day", [](FQV2VSEO01& f) { f.xNDate(5)->setValue(0); }, 1, false},
        {"no customer name", [](FQV2VSEO01& f) { f.xFVS(14)->setText(QString()); }, 1, true},
        {"no car name", [](FQV2VSEO01& f) { f.xFVS(1)->setText(QString()); }, 1, true},
        {"a used car without chassis number", [](FQV2VSEO01& f) { f.xFVS(12)->setText(QString()); }, 1, true},
        {"a new car without chassis number",
         [](FQV2VSEO01& f) {
             f.xFVS(12)->setText(QString());
             selectData(*f.xCVS(0), 1);
         },
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FQV2VSEO01& form = order();
        c.change(form);
        form.SetEstOrder();
        EXPECT_TRUE(form.collected());
        EXPECT_EQ(numberOrSerialOf(gclsCCOLEO, u"TVSE-Making"), c.making);
        EXPECT_EQ(numberOrSerialOf(gclsCCOLEO, u"TVSE-ContractDT") != 0, c.contract);
        fixture.close();
    }
}

TEST_F(EstimateCollect, DatesTextsAndCodesAreGatheredAsTheColumnsHoldThem) {
    FQV2VSEO01& form = order();
    // First registration: a year alone has month 0; a cleared year keeps what is stored.
    form.xNDate(9)->setValue(26);
    form.xNDate(10)->setValue(0);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", 5);
    form.SetEstOrder();
    EXPECT_EQ(numberOrSerialOf(gclsCCOLSVH, u"TVehi-ShodoNen"), 2014);
    EXPECT_EQ(numberOrSerialOf(gclsCCOLSVH, u"TVehi-ShodoTuki"), 0);
    form.xNDate(9)->setValue(0);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", 2013);
    form.SetEstOrder();
    EXPECT_EQ(numberOrSerialOf(gclsCCOLSVH, u"TVehi-ShodoNen"), 2013);

    // The delivery at 9:30.
    form.xNTime(0)->setValue(9);
    form.xNTime(1)->setValue(30);
    // A colour typed as a company name is narrowed and abbreviated; no entry chosen, code 0.
    form.xCVS(2)->setListIndex(-1);
    form.xCVS(2)->setText(QStringLiteral("株式会社ガラビオ"));
    // Two loan companies: the payment details' one is kept.
    selectData(*form.xCVS(7), 2);
    selectData(*form.xCVS(10), 1);
    form.xZip1()->setText(QString());
    form.SetEstOrder();
    const QDateTime delivery = gv::vb::cdate(gclsCCOLEO->GetValue(u"TVSE-DeliveryDT")).toDateTime();
    EXPECT_EQ(delivery.time(), QTime(9, 30));
    EXPECT_TRUE(textOf(gclsCCOLEO, u"TVSE-ColorNM").startsWith(QStringLiteral("㈱ｶﾞﾗﾋﾞｵ")))
        << textOf(gclsCCOLEO, u"TVSE-ColorNM").toStdString();
    EXPECT_EQ(numberOrSerialOf(gclsCCOLEO, u"TVSE-ColorNo"), 0);
    EXPECT_EQ(numberOrSerialOf(gclsCCOLEOP, u"TVSE-LoanCD"), 1);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-Post"), QString());

    // A second gathering changes nothing.
    const QStringList once[] = {fieldsOf(gclsCCOLEO), fieldsOf(gclsCCOLEOP), fieldsOf(gclsCCOLSVH)};
    form.SetEstOrder();
    EXPECT_EQ(fieldsOf(gclsCCOLEO), once[0]);
    EXPECT_EQ(fieldsOf(gclsCCOLEOP), once[1]);
    EXPECT_EQ(fieldsOf(gclsCCOLSVH), once[2]);
}

}  // namespace
}  // namespace garavio::estimate
