#include "platform/report/saved_printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/localdb/local_database.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/case_name.h"
#include "schema/reference_files.h"

namespace gv::report {
namespace {

// Writes a printer file at root/DataBase/Printer.fdb with the given rows (name "NULL" stays Null).
void makePrinterFile(const QString& root, const QList<std::pair<int, QString>>& rows,
                     const QString& connect = gv::schema::printerFileKeys().connect) {
    QDir().mkpath(root + QStringLiteral("/DataBase"));
    gv::schema::buildReferenceFile(
        root + QStringLiteral("/DataBase/Printer.fdb"), [&](gv::db::Connection& file) {
            QString sql =
                QStringLiteral("CREATE TABLE TPrinter ([TPrint-No] INT, [TPrint-PrName] NVARCHAR(255));");
            for (const auto& [no, name] : rows) {
                sql += QStringLiteral("INSERT INTO TPrinter VALUES (%1, %2);")
                           .arg(no)
                           .arg(name == u"NULL" ? QStringLiteral("NULL")
                                                : QLatin1Char('\'') + name + QLatin1Char('\''));
            }
            file.executeNative(sql);
            gv::localdb::setConnect(file, connect);
        });
}

struct SavedCase {
    const char* name;
    QList<std::pair<int, QString>> rows;
    int printNo;
    QString expected;
};

class SavedPrinter : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedPrinter, AnswersTheNameAsStoredOrNothing) {
    const SavedCase& c = GetParam();
    QTemporaryDir root;
    makePrinterFile(root.path(), c.rows);
    EXPECT_EQ(GetSavedPrinterName(c.printNo, root.path() + QStringLiteral("/Programs/Garavio/")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Printer, SavedPrinter,
    ::testing::Values(
        SavedCase{"Saved", {{1, u"通常使うプリンタ"_qs}, {300, u"Canon LBP"_qs}}, 300, u"Canon LBP"_qs},
        SavedCase{"NotTrimmed", {{300, u" Epson PX "_qs}}, 300, u" Epson PX "_qs},
        SavedCase{"DefaultChoice", {{300, u"通常使うプリンタ"_qs}}, 300, u"通常使うプリンタ"_qs},
        SavedCase{"NoRow", {{1, u"Canon LBP"_qs}}, 300, QString()},
        SavedCase{"NullName", {{300, u"NULL"_qs}}, 300, QString()},
        SavedCase{"FirstOfTwoRows", {{300, u"A"_qs}, {300, u"B"_qs}}, 300, u"A"_qs},
        SavedCase{"NegativeNumber", {{5, u"A"_qs}, {-5, u"B"_qs}}, -5, u"B"_qs}),
    gv::test::CaseName());

TEST(SavedPrinter, TheFileLiesUnderTheRootCutBeforeTheFirstPrograms) {
    EXPECT_EQ(PrinterFilePath(u"/srv/garavio/Programs/Garavio/"_qs), u"/srv/garavio/DataBase/Printer.fdb"_qs);
    EXPECT_EQ(PrinterFilePath(u"/srv/Programs/x/Programs/"_qs), u"/srv/DataBase/Printer.fdb"_qs);
    // The match is exact: another case, or no "Programs" at all, keeps the folder whole.
    EXPECT_EQ(PrinterFilePath(u"/srv/programs/"_qs), u"/srv/programs/DataBase/Printer.fdb"_qs);
    EXPECT_EQ(PrinterFilePath(u"/srv/lib"_qs), u"/srv/libDataBase/Printer.fdb"_qs);

    QTemporaryDir root;
    makePrinterFile(root.path(), {{300, u"A"_qs}});
    EXPECT_EQ(GetSavedPrinterName(300, root.path() + QStringLiteral("/lib")), QString());
    EXPECT_EQ(GetSavedPrinterName(300, root.path() + QStringLiteral("/")), u"A"_qs);
    // Without a folder: the installation's own file.
    QDir(gv::InstallRoot::home()).removeRecursively();
    EXPECT_EQ(GetSavedPrinterName(300), QString());
    makePrinterFile(gv::InstallRoot::home(), {{300, u"B"_qs}});
    EXPECT_EQ(GetSavedPrinterName(300), u"B"_qs);
}

// A file that cannot be read is the caller's error: a damaged file, or another password than the
// workstation's setting (20486375 unless set).
TEST(SavedPrinter, AnUnreadableFileRaisesAnError) {
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/Programs/");
    makePrinterFile(root.path(), {{300, u"A"_qs}}, u";pwd=other"_qs);
    EXPECT_THROW(GetSavedPrinterName(300, folder), gv::db::DbError);

    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", u"PrinterFilePassword", u"other",
                                                       gv::suite::DbAccess().SettingsFilePath()));
    EXPECT_EQ(GetSavedPrinterName(300, folder), u"A"_qs);
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", u"PrinterFilePassword", std::nullopt,
                                                       gv::suite::DbAccess().SettingsFilePath()));

    QFile damaged(root.path() + QStringLiteral("/DataBase/Printer.fdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, '\x5a'));
    damaged.close();
    EXPECT_THROW(GetSavedPrinterName(300, folder), gv::db::DbError);
}

struct ChoiceCase {
    const char* name;
    QString saved;
    int costStatement;
    int weightTax;
    int guide;
};

class PrinterChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Printers A, B (the default) and C.
TEST_P(PrinterChoice, SavedListedElseByTheFormsRule) {
    const ChoiceCase& c = GetParam();
    const QStringList printers{u"A"_qs, u"B"_qs, u"C"_qs};
    EXPECT_EQ(ChoosePrinter(c.saved, printers, u"B"_qs, PrinterFallback::DefaultPrinter), c.costStatement);
    EXPECT_EQ(ChoosePrinter(c.saved, printers, u"B"_qs, PrinterFallback::FirstPrinter), c.weightTax);
    EXPECT_EQ(ChoosePrinter(c.saved, printers, u"B"_qs, PrinterFallback::FirstWhenSavedMissing), c.guide);
    // Without the default printer in the list the guide takes the first.
    EXPECT_EQ(ChoosePrinter(c.saved, printers, u"Q"_qs, PrinterFallback::FirstWhenSavedMissing),
              c.saved == u"C" ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Printer, PrinterChoice,
                         ::testing::Values(ChoiceCase{"Listed", u"C"_qs, 2, 2, 2},
                                           ChoiceCase{"NotInstalled", u"Z"_qs, 1, 0, 0},
                                           ChoiceCase{"OtherCase", u"c"_qs, 1, 0, 0},
                                           ChoiceCase{"NothingSaved", QString(), 1, 0, 1},
                                           ChoiceCase{"DefaultChoice", u"通常使うプリンタ"_qs, 1, 1, 1}),
                         gv::test::CaseName());

TEST(PrinterChoice, SelectPrinterComparesWholeTextsWithCase) {
    const QStringList printers{u"Canon"_qs, u"Canon LBP"_qs};
    EXPECT_EQ(SelectPrinter(u"Canon LBP"_qs, printers, PrinterFallback::DefaultPrinter), 1);
    EXPECT_EQ(SelectPrinter(u"canon"_qs, printers, PrinterFallback::DefaultPrinter), -1);
    EXPECT_EQ(SelectPrinter(u"Can"_qs, printers, PrinterFallback::FirstPrinter), 0);
    EXPECT_EQ(SelectPrinter(QString(), {QString()}, PrinterFallback::DefaultPrinter), -1);
    // No default printer listed: the cost statement selects nothing.
    EXPECT_EQ(ChoosePrinter(u"Z"_qs, printers, u"B"_qs, PrinterFallback::DefaultPrinter), -1);
}

}  // namespace
}  // namespace gv::report
