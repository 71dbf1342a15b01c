#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/settings/install_root.h"
#include "platform/testsupport/case_name.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "report_fixture.h"

namespace gv::report {
namespace {

using testing::FakePrintSystem;

struct DeviceCase {
    const char* name;
    QString device;
    QString printedOn;
};

class DirectPrint : public ::testing::TestWithParam<DeviceCase> {};

// Printing without a dialog goes to the named queue when it is installed, and to the default
// printer when the name is empty or names no installed printer.
TEST_P(DirectPrint, GoesToTheNamedQueueElseTheDefault) {
    const DeviceCase& c = GetParam();
    ui::test::TestEnv env;
    FakePrintSystem printers({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                             QStringLiteral("B"));
    Report report(test::listDesign());
    test::Feeder feeder(report, test::numberedRows(20));
    report.printer().DeviceName = c.device;
    report.printDirect();
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].queue, c.printedOn);
    EXPECT_EQ(printers.jobs()[0].pages, 2);
    EXPECT_EQ(printers.jobs()[0].caption, QStringLiteral("テスト一覧表"));
    EXPECT_EQ(printers.jobs()[0].setup.paperSize, 8);
    EXPECT_EQ(printers.jobs()[0].setup.orientation, 2);
    EXPECT_FALSE(printers.jobs()[0].throughDialog);
}

INSTANTIATE_TEST_SUITE_P(Report, DirectPrint,
                         ::testing::Values(DeviceCase{"Named", QStringLiteral("C"), QStringLiteral("C")},
                                           DeviceCase{"Empty", QString(), QStringLiteral("B")},
                                           DeviceCase{"NotInstalled", QStringLiteral("Z"),
                                                      QStringLiteral("B")},
                                           DeviceCase{"OtherCase", QStringLiteral("c"), QStringLiteral("B")}),
                         gv::test::CaseName());

TEST(PrintSystem, ListsTheQueuesThenThePdfPrinter) {
    FakePrintSystem printers({QStringLiteral("A"), QStringLiteral("B")}, QString());
    EXPECT_EQ(PrintSystem::get().printerNames(), (QStringList{u"A"_qs, u"B"_qs, u"PDFファイル"_qs}));
    // Without a default queue the PDF printer is the default.
    EXPECT_EQ(PrintSystem::get().defaultPrinterName(), u"PDFファイル"_qs);
}

// "PDFファイル" writes Output/<caption>_<date>_<time>.pdf of the installation root and opens it;
// a second print in the same second gets a file of its own.
TEST(PrintSystem, ThePdfPrinterWritesAFileInOutputAndOpensIt) {
    ui::test::TestEnv env;
    PinnedClock clock(QDateTime(QDate(2026, 2, 4), QTime(10, 5, 9)));
    FakePrintSystem printers({QStringLiteral("A")}, QStringLiteral("A"));
    Report report(test::listDesign());
    report.Caption = QStringLiteral("車検案内一覧表 - Garavio/本店");
    test::Feeder feeder(report, test::numberedRows(3));
    report.printer().DeviceName = PrintSystem::kPdfPrinter;
    report.printDirect();
    report.printDirect();
    const QString dir = InstallRoot::outputDir();
    const QString first = dir + QStringLiteral("/車検案内一覧表 - Garavio_本店_20260204_100509.pdf");
    const QString second = dir + QStringLiteral("/車検案内一覧表 - Garavio_本店_20260204_100509_2.pdf");
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    ASSERT_EQ(env.startedPrograms().size(), 2);
    EXPECT_EQ(env.startedPrograms()[0], (QStringList{u"xdg-open"_qs, first}));
    EXPECT_TRUE(printers.jobs().empty());
    const auto info = testing::pdfInfo(first);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pages, 1);
}

// A name in Output/ taken by a symbolic link, to a file or to nothing, is passed over: the PDF
// goes to a file of its own, private to the account, and what a link leads to is not written.
TEST(PrintSystem, ThePdfPrinterWritesThroughNoLinkPutInOutput) {
    ui::test::TestEnv env;
    PinnedClock clock(QDateTime(QDate(2026, 2, 4), QTime(10, 5, 9)));
    FakePrintSystem printers({QStringLiteral("A")}, QStringLiteral("A"));
    ASSERT_TRUE(InstallRoot::ensureCreated());
    const QString dir = InstallRoot::outputDir();
    const QString elsewhere = InstallRoot::home() + QStringLiteral("/elsewhere.txt");
    {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    ASSERT_TRUE(QFile::link(elsewhere, dir + QStringLiteral("/見積書_20260204_100509.pdf")));
    ASSERT_TRUE(QFile::link(InstallRoot::home() + QStringLiteral("/nothing.txt"),
                            dir + QStringLiteral("/見積書_20260204_100509_2.pdf")));
    Report report(test::listDesign());
    report.Caption = QStringLiteral("見積書");
    test::Feeder feeder(report, test::numberedRows(3));
    report.printer().DeviceName = PrintSystem::kPdfPrinter;
    report.printDirect();
    const QString written = dir + QStringLiteral("/見積書_20260204_100509_3.pdf");
    ASSERT_EQ(env.startedPrograms().size(), 1);
    EXPECT_EQ(env.startedPrograms()[0], (QStringList{u"xdg-open"_qs, written}));
    EXPECT_TRUE(testing::pdfInfo(written).has_value());
    EXPECT_EQ(QFileInfo(written).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile kept(elsewhere);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo::exists(InstallRoot::home() + QStringLiteral("/nothing.txt")));
}

TEST(PrintSystem, TheDialogStartsAtTheReportsPrinterAndPrintsWhereThePersonChose) {
    ui::test::TestEnv env;
    FakePrintSystem printers({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A"));
    Report report(test::listDesign());
    test::Feeder feeder(report, test::numberedRows(3));
    report.run();
    printers.answerDialog(QStringLiteral("A"));
    EXPECT_TRUE(PrintSystem::get().printWithDialog(report.document(), QStringLiteral("B")));
    printers.answerDialog(QString());
    EXPECT_FALSE(PrintSystem::get().printWithDialog(report.document(), QStringLiteral("B")));
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].queue, u"A"_qs);
    EXPECT_EQ(printers.jobs()[0].dialogPreset, u"B"_qs);
    EXPECT_TRUE(printers.jobs()[0].throughDialog);
}

// A PDF file chosen in the print dialog (the preview's 印刷) reads back as the text it shows,
// as one written for "PDFファイル" does: Qt alone names the ideographs drawn with a radical's
// glyph by the radical (自 as ⾃, 月 as ⽉).
TEST(PrintSystem, APdfChosenInTheDialogReadsBackAsTheTextItShows) {
    ui::test::TestEnv env;
    PinnedClock clock(QDateTime(QDate(2026, 2, 4), QTime(10, 5, 9)));
    Document document;
    document.setup.caption = QStringLiteral("作業伝票");
    document.setup.paperWidth = 11906;  // A4 portrait
    document.setup.paperHeight = 16838;
    Page page;
    TextItem text;
    text.rect = QRectF(1440, 1440, 7200, 400);
    text.text = QStringLiteral("自動車重量税 4月～5月");
    page.items.emplace_back(text);
    document.pages.push_back(page);
    // The person accepts the dialog as it opens, on the PDF file it offers.
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
        }
    });
    accept.start(20);
    ASSERT_TRUE(PrintSystem::get().printWithDialog(document, PrintSystem::kPdfPrinter));
    const QString path = InstallRoot::outputDir() + QStringLiteral("/作業伝票_20260204_100509.pdf");
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(env.startedPrograms().size(), 1);
    EXPECT_EQ(env.startedPrograms()[0], (QStringList{u"xdg-open"_qs, path}));
    const QString read = testing::pdfText(path);
    EXPECT_TRUE(read.contains(QStringLiteral("自動車重量税 4月～5月"))) << read.toStdString();
}

// The person presses the dialog's 印刷 on the PDF file it offers: the dialog has no file there to
// ask about overwriting, and the PDF is written under that name.
TEST(PrintSystem, TheOfferedPdfIsPrintedWithoutAQuestionAboutOverwritingIt) {
    ui::test::TestEnv env;
    PinnedClock clock(QDateTime(QDate(2026, 2, 4), QTime(10, 5, 9)));
    Document document;
    document.setup.caption = QStringLiteral("作業伝票");
    document.setup.paperWidth = 11906;
    document.setup.paperHeight = 16838;
    document.pages.push_back(Page{});
    bool askedToOverwrite = false;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&askedToOverwrite] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            askedToOverwrite = true;
            question->done(QMessageBox::Yes);
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            // Pressed after this look returns: a question the press opens must meet the next look.
            QMetaObject::invokeMethod(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                      &QPushButton::click, Qt::QueuedConnection);
        }
    });
    person.start(20);
    ASSERT_TRUE(PrintSystem::get().printWithDialog(document, PrintSystem::kPdfPrinter));
    EXPECT_FALSE(askedToOverwrite);
    const QString path = InstallRoot::outputDir() + QStringLiteral("/作業伝票_20260204_100509.pdf");
    EXPECT_TRUE(testing::pdfInfo(path).has_value());
    EXPECT_EQ(QDir(InstallRoot::outputDir()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

// Cancelled, the dialog leaves no file in Output/.
TEST(PrintSystem, ACancelledPdfDialogLeavesNoFileInOutput) {
    ui::test::TestEnv env;
    Document document;
    document.setup.caption = QStringLiteral("作業伝票");
    document.setup.paperWidth = 11906;
    document.setup.paperHeight = 16838;
    document.pages.push_back(Page{});
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    cancel.start(20);
    EXPECT_FALSE(PrintSystem::get().printWithDialog(document, PrintSystem::kPdfPrinter));
    EXPECT_TRUE(QDir(InstallRoot::outputDir()).isEmpty());
    EXPECT_TRUE(env.startedPrograms().isEmpty());
}

}  // namespace
}  // namespace gv::report
