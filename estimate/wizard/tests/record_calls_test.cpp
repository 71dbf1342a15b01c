// What the wizard relies on of the record and database classes: a refused write of a column the
// record lacks, the row count of a condition, the local settings file, and a single read that
// finds no row or a column holding nothing (Null).
#include <gtest/gtest.h>

#include <QFileInfo>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

TEST(WizardRecordCalls, AnswerAsTheWizardExpects) {
    testing::EstimateFixture fixture;
    fixture.workstation.execute(
        QStringLiteral("INSERT INTO TMaker (MakerCode, MakerName) VALUES (999, NULL)"));
    ASSERT_NE(fixture.open(1, 1), nullptr);

    EXPECT_TRUE(gclsQCCOLEO->SetValue(u"TVSE-Discount", 1));
    EXPECT_FALSE(gclsQCCOLEO->SetValue(u"TVSE-NoSuchColumn", 1));
    EXPECT_FALSE(gclsQCCOLEO->Exists(u"TVSE-NoSuchColumn"));
    EXPECT_TRUE(gclsQCCOLSVH->Exists(u"Tvehi-ActKm")) << "column names are found without regard to case";

    struct Count {
        QString condition;
        long rows;
    };
    for (const Count& c : {Count{"[TVSE-OrderNo]=0 AND [TVSE-StockNo] > 0 AND [TVehi-DlDate]=0", 2},
                           Count{"[TVSE-OrderNo]=-1", 0}}) {
        EXPECT_EQ(gobjDbAccess->CountRows(*gcnEstOrder, u"TVSVehiInfo", c.condition), c.rows)
            << c.condition.toStdString();
    }

    EXPECT_EQ(QFileInfo(gobjDbAccess->SettingsFilePath()).fileName(), QStringLiteral("LocalSetting.ini"));

    // No row: the wizard shows an empty name whether the answer is Empty or Null.
    const gv::Value none = gobjDbAccess->ReadRow(*gcnEstOrder, u"TMaker", u"MakerName", u"[MakerCode]=-5");
    EXPECT_TRUE(gv::vb::isEmpty(none) || gv::vb::isNull(none));
    EXPECT_TRUE(gv::vb::cstr(gv::vb::nz(none, QString())).isEmpty());
    EXPECT_TRUE(
        gv::vb::isNull(gobjDbAccess->ReadRow(*gcnEstOrder, u"TMaker", u"MakerName", u"[MakerCode]=999")));
    EXPECT_FALSE(gv::vb::cstr(gobjDbAccess->ReadRow(*gcnEstOrder, u"TMaker", u"MakerName", u"[MakerCode]=1"))
                     .isEmpty());
}

}  // namespace
}  // namespace garavio::estimate
