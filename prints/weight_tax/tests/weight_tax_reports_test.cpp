// The two weight-tax reports build their page alike and differ in their failure reports only:
// a row that fails is reported under the report's own name, the standard form's without the
// mark of the font step.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"
#include "platform/values/sjis.h"
#include "prints/template/print_layout.h"
#include "prints/weight_tax/light/arqv2xd621001.h"
#include "prints/weight_tax/standard/arqv2xd601003.h"
#include "schema/layout_database.h"

namespace garavio::prints {
namespace {

// The layout is built here, in the test program, so that the builder and the test read one trace:
// each print library carries a trace of its own.
class WeightTaxReports : public ::testing::Test {
  protected:
    void SetUp() override {
        ctrace().setLogPath(logPath());
        // The boxes a failure shows are kept to be counted.
        ctrace().setHoldMessageBoxes(true);
        connection.open(dir.filePath(u"layout.db"_qs), gv::db::Connection::Options{false, true});
        gv::schema::createLayoutTables(connection);
        // One row that builds, and one whose font size is missing: it fails after the font.
        connection.executeNative(
            u"INSERT INTO PrtPositIdx VALUES (601, '納付書', 9, 1, 10, 10, 15, 15, 0, 0, 0, 3);"
            u"INSERT INTO PrtPositDat VALUES (601, 1003, 0, NULL, 10, 0, 0, 1, 20, 50, 30, '1,000', '', '');"
            u"INSERT INTO PrtPositDat VALUES (601, 1004, 0, NULL, NULL, 0, 0, 1, 20, 60, 30, '2,000', '', '');"_qs);
        layout.ReadPrtPositIdx(connection, 601);
        layout.ReadPrtPositDat(connection, 601);
    }
    void TearDown() override { releaseCtrace(); }

    QString logPath() const { return dir.filePath(u"Error.log"_qs); }
    QString log() const {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? gv::sjis::decode(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    gv::db::Connection connection;
    PrintLayout layout;
};

TEST_F(WeightTaxReports, ARowThatFailsIsReportedUnderTheReportsNameWithItsOwnMarks) {
    struct Case {
        LayoutBuild design;
        const char* call;
        const char* marks;  // of the failed row's set-up
    };
    const Case cases[] = {
        {ARQV2XD601003::design(), "ARQV2XD601003->SetFieldProperty", "SEQ:100→200→600"},
        {ARQV2XD621001::design(), "ARQV2XD621001->SetFieldProperty", "SEQ:100→200→300→600"},
    };
    gv::report::Design design;
    design.sections = {{u"Detail"_qs, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        QFile::remove(logPath());
        gv::report::Report report(design);
        EXPECT_EQ(SetPrnLayout(report, layout, c.design), 0);
        const gv::report::Section& detail = report.section(u"Detail"_qs);
        ASSERT_EQ(detail.controls().size(), 2u);
        EXPECT_EQ(detail.control(u"Field1003_0"_qs)->Text, u"1,000");
        EXPECT_EQ(detail.control(u"Field1003_0"_qs)->alignment, gv::report::Alignment::Right);
        EXPECT_EQ(detail.control(u"Field1004_0"_qs)->alignment, gv::report::Alignment::Right);
        EXPECT_EQ(ctrace().takeHeldMessageBoxes().size(), 1);
        const QString written = log();
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.call))) << written.toStdString();
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.marks))) << written.toStdString();
    }
}

}  // namespace
}  // namespace garavio::prints
