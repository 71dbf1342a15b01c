// The list of the vouchers filed in a sample folder, read from the sample database: its rows,
// type letters and colours, vehicle, plate and era dates, the voucher being saved marked, and
// what stays on screen when the read fails.
#include <gtest/gtest.h>

#include <QFile>

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/colour.h"
#include "platform/ui/grid.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/sjis.h"
#include "voucher/mqv2xd122.h"
#include "voucher/sample/fqv2xd122_4.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher::testing {
namespace {

using gv::ui::rgb;

class SampleList : public ::testing::Test {
  protected:
    void SetUp() override {
        logStart = errorLog().size();
        gfrmOwner = nullptr;
        saving(0);
    }
    void TearDown() override {
        if (dialog_ != nullptr && dialog_->isLoaded()) {
            dialog_->unload();
        }
        dialog_.reset();
        gcolDenSample.reset();
    }

    // The voucher being saved: its sample record as the voucher load reads it.
    void saving(double voucherNo) {
        gv::db::Connection connection;
        gv::suite::DbAccess().OpenConnection(connection);
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TOP 1 * FROM TDenSample WHERE [TDenSam-DenNo]=") +
                    QString::number(voucherNo),
                connection);
        gcolDenSample = std::make_shared<gv::suite::clsCCOL>();
        gcolDenSample->LoadRecord(rs);
    }

    FQV2XD122_4& dialog() {
        if (dialog_ == nullptr) {
            dialog_ = std::make_unique<FQV2XD122_4>();
            dialog_->load();
        }
        return *dialog_;
    }
    gv::ui::Grid& list() { return *dialog().vsDenpyo(); }
    int col(const char* key) { return list().ColIndex(QString::fromUtf8(key)); }
    QString cell(int row, const char* key) { return list().text(row, col(key)); }
    // The row listing a voucher; -1 when it is not listed.
    int rowOf(double voucherNo) { return list().FindRow(QString::number(voucherNo), 1, col("TDenBase-No")); }
    QStringList names() {
        QStringList out;
        for (int row = 1; row <= dialog().sampleCount(); ++row) {
            out << cell(row, "TDenSam-Name");
        }
        return out;
    }
    // The voucher library's log (the library keeps its own trace, logging beside the programs).
    QString errorLog() const {
        QFile file(gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"));
        return file.open(QIODevice::ReadOnly) ? gv::sjis::decode(file.readAll()) : QString();
    }
    // What this test added to it.
    QString loggedHere() const { return errorLog().mid(logStart); }

    VoucherFixture fixture;
    qsizetype logStart = 0;

  private:
    std::unique_ptr<FQV2XD122_4> dialog_;
};

// At least 20 rows with the header, else one row a sample; the samples of deleted vouchers
// are not listed (folder 5 files 26, one of them the deleted estimate 103).
TEST_F(SampleList, RowsFollowTheNumberOfSamplesAndNeverFallBelowTwenty) {
    struct Case {
        const char* before;
        std::int32_t folder;
        std::int32_t samples;
        int rows;
    };
    const Case cases[] = {
        {"", 5, 25, 26},
        {"UPDATE TDenSample SET [TDenSam-FolderNo] = 8 WHERE [TDenSam-DenNo] BETWEEN 180 AND 185", 5, 19, 20},
        {"", 8, 6, 20},
        {"UPDATE TDenSample SET [TDenSam-FolderNo] = 8 WHERE [TDenSam-DenNo] = 179", 5, 18, 20},
        {"", 99, 0, 20},
        {"UPDATE TDenSample SET [TDenSam-FolderNo] = 8 WHERE [TDenSam-FolderNo] = 5", 5, 0, 20},
        {"", 8, 25, 26},
    };
    for (const Case& c : cases) {
        if (*c.before != '\0') {
            fixture.execute(QString::fromUtf8(c.before));
        }
        EXPECT_EQ(dialog().GetTDenSample(c.folder), 0);
        EXPECT_EQ(dialog().sampleCount(), c.samples) << c.folder << " " << c.before;
        EXPECT_EQ(list().Rows(), c.rows) << c.folder << " " << c.before;
        EXPECT_EQ(rowOf(103), -1);
    }
}

// Samples in the order of their names; the name cell carries the folder number.
TEST_F(SampleList, SamplesAreInNameOrderAndTheRootListsFolderOne) {
    ASSERT_EQ(dialog().GetTDenSample(2), 0);
    // The database's Japanese order (that of the code page): 車 before 売.
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("車検予約（北支店）"), QStringLiteral("売上取消（赤伝）")}));
    EXPECT_EQ(list().data(1, col("TDenSam-Name")).toInt(), 2);

    ASSERT_EQ(dialog().GetTDenSample(1), 0);
    EXPECT_EQ(names(), QStringList{QStringLiteral("保険修理 リアバンパー")});
    EXPECT_EQ(list().data(1, col("TDenSam-Name")).toInt(), 1);
    EXPECT_EQ(cell(1, "TDenBase-No"), QStringLiteral("106"));
    EXPECT_EQ(list().data(1, col("TDenBase-No")).toDouble(), 106);
}

// Every voucher type has its letter on its colour, in dark text; any other type neither.
TEST_F(SampleList, TypeLettersAndColours) {
    struct Case {
        double voucher;
        int type;
        const char* letter;
        gv::OleColor back;
    };
    const Case cases[] = {
        {161, 1, "見", rgb(255, 0, 255)},
        {162, 2, "予", rgb(0, 255, 0)},
        {163, 3, "入", rgb(0, 255, 255)},
        {164, 4, "売", rgb(255, 128, 0)},
        {165, 5, "振", rgb(255, 255, 0)},
        {166, 9, "赤", rgb(255, 0, 0)},
        {167, 6, "", 0},
    };
    for (const Case& c : cases) {
        fixture.execute(
            QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-Type] = %1 WHERE [TDenBase-No] = %2")
                .arg(c.type)
                .arg(c.voucher));
    }
    ASSERT_EQ(dialog().GetTDenSample(5), 0);
    for (const Case& c : cases) {
        const int row = rowOf(c.voucher);
        ASSERT_GT(row, 0) << c.voucher;
        const int type = col("TDenBase-Type");
        EXPECT_EQ(list().text(row, type), QString::fromUtf8(c.letter)) << c.type;
        EXPECT_EQ(list().cellBackColor(row, type), c.back) << c.type;
        EXPECT_EQ(list().cellForeColor(row, type), rgb(1, 1, 1)) << c.type;
        EXPECT_EQ(list().data(row, type).toInt(), c.type);
    }
}

// Work group, type designation, model name (a hand-typed one first), plate and the date of
// the last save in era form, its era taken from the whole day.
TEST_F(SampleList, VehiclePlateAndEraDateCells) {
    fixture.execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-PlateGBunrui] = '湘' WHERE [TDenBase-No] = 163"));
    struct Case {
        std::int32_t folder;
        double voucher;
        const char* group;
        const char* model;
        const char* name;
        QString plate;
        const char* date;
    };
    const Case cases[] = {
        {5, 161, "一般整備", "DAA-ZVW30", "プリウス",
         gv::suite::SysHelper::PlateText(u"品川", u"330", u"あ", 1234), "平成31/04/30"},
        {5, 162, "一般整備", "6BA-JF3", "Ｎ－ＢＯＸ",
         gv::suite::SysHelper::PlateText(u"品川", u"580", u"ね", 5678), "令和01/05/01"},
        {5, 163, "一般整備", "QDF-TRH200V", "ハイエース",
         gv::suite::SysHelper::PlateText(u"湘品川", u"400", u"さ", 8021), "令和02/06/04"},
        // Never stamped with its save.
        {5, 184, "一般整備", "QDF-TRH200V", "ハイエース",
         gv::suite::SysHelper::PlateText(u"品川", u"400", u"さ", 8021), ""},
        // No vehicle, no plate.
        {5, 185, "一般整備", "", "", gv::suite::SysHelper::PlateText(nullptr, nullptr, nullptr, nullptr),
         "令和06/02/06"},
        // Vehicle 4 has the coded ３シリーズ and the hand-typed 320i ツーリング.
        {4, 201, "一般整備", "DBA-8A20", "320i ツーリング",
         gv::suite::SysHelper::PlateText(u"練馬", u"300", u"に", 2468), "令和06/12/01"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(dialog().GetTDenSample(c.folder), 0);
        const int row = rowOf(c.voucher);
        ASSERT_GT(row, 0) << c.voucher;
        EXPECT_EQ(cell(row, "TDenBase-JGrpNM"), QString::fromUtf8(c.group)) << c.voucher;
        EXPECT_EQ(cell(row, "TVehi-Katasiki"), QString::fromUtf8(c.model)) << c.voucher;
        EXPECT_EQ(cell(row, "TPetNM-Name"), QString::fromUtf8(c.name)) << c.voucher;
        EXPECT_EQ(cell(row, "TDenBase-PltNo"), c.plate) << c.voucher;
        EXPECT_EQ(cell(row, "TDenBase-UpDate"), QString::fromUtf8(c.date)) << c.voucher;
    }
}

// A folder with fewer samples after a longer one keeps nothing of it in the rows below.
TEST_F(SampleList, ASmallerFolderNextLeavesNothingOfTheLongerOne) {
    ASSERT_EQ(dialog().GetTDenSample(5), 0);
    ASSERT_EQ(list().Rows(), 26);
    ASSERT_EQ(dialog().GetTDenSample(4), 0);
    EXPECT_EQ(dialog().sampleCount(), 2);
    ASSERT_EQ(list().Rows(), 20);
    for (int row = 3; row < list().Rows(); ++row) {
        for (int c = 0; c < list().Cols(); ++c) {
            EXPECT_EQ(list().text(row, c), QString()) << row << "/" << c;
            EXPECT_FALSE(list().data(row, c).isValid() && !list().data(row, c).isNull()) << row << "/" << c;
            EXPECT_EQ(list().cellBackColor(row, c), 0u) << row << "/" << c;
            EXPECT_EQ(list().cellForeColor(row, c), 0u) << row << "/" << c;
        }
    }
}

// The voucher being saved is the current row when the folder shown files it; elsewhere the
// current row is the first.
TEST_F(SampleList, TheVoucherBeingSavedIsCurrentInItsFolder) {
    saving(170);
    ASSERT_EQ(dialog().GetTDenSample(5), 0);
    ASSERT_GT(rowOf(170), 1);
    EXPECT_EQ(list().Row(), rowOf(170));
    EXPECT_EQ(list().Col(), 0);
    ASSERT_EQ(dialog().GetTDenSample(2), 0);
    EXPECT_EQ(list().Row(), 1);
    ASSERT_EQ(dialog().GetTDenSample(5), 0);
    EXPECT_EQ(list().Row(), rowOf(170));
}

// A read that fails is reported in a box and in Error.log with the dialog's module and the
// procedure; the dialog stays and keeps the rows it had filled.
TEST_F(SampleList, AFailedReadIsReportedAndTheRowsFilledSoFarStay) {
    ASSERT_EQ(dialog().GetTDenSample(5), 0);
    const int broken = rowOf(175);
    ASSERT_GT(broken, 2);

    {
        gv::db::testing::StatementFaults faults(dialog().connection());
        faults.failAt(1);
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(dialog().GetTDenSample(5), 0);
        EXPECT_TRUE(faults.failed());
    }
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(dialog().isLoaded());
    EXPECT_EQ(list().Rows(), 20);
    EXPECT_EQ(cell(1, "TDenSam-Name"), QString());
    const QString log = loggedHere();
    EXPECT_TRUE(log.contains(QStringLiteral("FQV2XD122_4"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("GetTDenSample"))) << log.toStdString();

    // A stamp that is no date stops the fill at its row.
    fixture.execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-UpDate] = 'x' WHERE [TDenBase-No] = 175"));
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(dialog().GetTDenSample(5), -13);  // type mismatch
    ASSERT_EQ(fixture.env.messages().size(), 2);
    EXPECT_EQ(dialog().sampleCount(), 25);
    EXPECT_EQ(list().Rows(), 26);
    for (int row = 1; row < broken; ++row) {
        EXPECT_FALSE(cell(row, "TDenBase-UpDate").isEmpty()) << row;
    }
    EXPECT_EQ(cell(broken, "TDenBase-No"), QStringLiteral("175"));
    EXPECT_EQ(cell(broken, "TDenBase-UpDate"), QString());
    EXPECT_EQ(cell(broken + 1, "TDenSam-Name"), QString());
}

}  // namespace
}  // namespace garavio::voucher::testing
