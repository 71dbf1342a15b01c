// The mail outputs as the reminder screen uses them: the sample's list of next month extracted,
// its marks as the sample has them, then はがき, DMラベル and 封筒 print the rows marked ○ to PDF,
// read back as a person's viewer reads them.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <map>

#include "platform/db/connection.h"
#include "platform/report/preview.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/option.h"
#include "prints/mail/fqv2xdph51.h"
#include "prints/mail/mail_sheet.h"
#include "prints/template/print_layout.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::prints {
namespace {

using gv::report::testing::PdfWord;
using reminders::FQV2XDP11;
using reminders::testing::ReminderFixture;

constexpr int kPostcards = 4;
constexpr int kLabels = 5;
constexpr int kEnvelopes = 6;
constexpr int kAllCross = 10;
constexpr double kPtPerMm = 72 / 25.4;

using gv::report::testing::searchFolded;

// The rows the list marks ○, read from the grid as the screen shows it: name lines, address
// lines, postal code, plate; with `oncePerCustomer`, only each customer's first row.
struct Listed {
    QString name, address, post, plate;
};
std::vector<Listed> markedOnScreen(FQV2XDP11& s, bool oncePerCustomer = false) {
    gv::ui::Grid& g = *s.vsList();
    const auto col = [&g](const char* key) { return g.ColIndex(QString::fromLatin1(key)); };
    std::vector<Listed> rows;
    QStringList customers;
    for (int row = 1; row < g.Rows(); ++row) {
        if (g.text(row, col("TVehi-DM")) == u"○" && !g.data(row, col("UserNM")).toString().isEmpty()) {
            const QString customer = g.text(row, col("TUser-No"));
            if (oncePerCustomer && customers.contains(customer)) {
                continue;
            }
            customers << customer;
            rows.push_back({g.text(row, col("UserNM")), g.text(row, col("UserJusho")),
                            g.text(row, col("TUser-Post")), g.text(row, col("TVehi-PlateRikuNM"))});
        }
    }
    return rows;
}

class MailPrint : public ::testing::Test {
  protected:
    void TearDown() override {
        while (FQV2XDPH51* open = window()) {
            open->unload();
        }
    }
    // The output's window the key opened; nullptr when none is open.
    static FQV2XDPH51* window() {
        for (gv::ui::Form* form : gv::ui::Form::all()) {
            if (auto* mail = dynamic_cast<FQV2XDPH51*>(form); mail != nullptr && mail->isLoaded()) {
                return mail;
            }
        }
        return nullptr;
    }
    // Presses the key and prints what it opens on the PDF printer; answers the file.
    QString printToPdf(FQV2XDP11& s, int key) {
        f.env.click(s.xCmdBtn(key));
        FQV2XDPH51* form = window();
        EXPECT_NE(form, nullptr);
        if (form == nullptr) {
            return {};
        }
        form->xDPRName()->setText(gv::report::PrintSystem::kPdfPrinter);
        form->xCPR()->setValue(0);
        const qsizetype before = f.env.startedPrograms().size();
        form->xCmdBtn_Click(0);
        EXPECT_EQ(f.env.startedPrograms().size(), before + 1);
        return f.env.startedPrograms().size() == before ? QString() : f.env.startedPrograms().last().value(1);
    }
    static std::map<int, QString> pageTexts(const std::vector<PdfWord>& words) {
        std::map<int, QString> pages;
        for (const PdfWord& w : words) {
            pages[w.page] += w.text;
        }
        for (auto& [page, text] : pages) {
            text = searchFolded(text);
        }
        return pages;
    }
    // The words of a page inside a band of the sheet (points from the top), left to right.
    static std::vector<PdfWord> wordsIn(const std::vector<PdfWord>& words, int page, double top,
                                        double bottom) {
        std::vector<PdfWord> band;
        for (const PdfWord& w : words) {
            if (w.page == page && w.box.center().y() > top && w.box.center().y() < bottom) {
                band.push_back(w);
            }
        }
        std::sort(band.begin(), band.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        return band;
    }
    // The postal code a page prints in its boxes: the digits, and whether each lies inside its
    // box (a postcard or envelope of that width).
    static void expectPostalCodeInBoxes(const std::vector<PdfWord>& words, int page, const QString& post,
                                        double sheetWidthMm) {
        SCOPED_TRACE(page);
        const std::vector<DigitBox> boxes = postalCodeBoxes(sheetWidthMm);
        const std::vector<PdfWord> band = wordsIn(words, page, 12 * kPtPerMm, 20 * kPtPerMm);
        QString digits;
        for (const PdfWord& w : band) {
            digits += w.text;
        }
        QString expected = post;
        expected.remove(u'-');
        EXPECT_EQ(searchFolded(digits), expected);
        ASSERT_FALSE(band.empty());
        // The first digit in the first box, the last in the seventh.
        EXPECT_GE(band.front().box.left(), boxes[0].left / 20 - 0.5);
        EXPECT_LE(band.front().box.left(), (boxes[0].left + boxes[0].width) / 20);
        EXPECT_GE(band.back().box.right(), boxes[6].left / 20);
        EXPECT_LE(band.back().box.right(), (boxes[6].left + boxes[6].width) / 20 + 0.5);
    }

    ReminderFixture f;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
};

TEST_F(MailPrint, PostcardsPrintOnePagePerMarkedRowWithItsCodeAddressNameDueDateAndPlate) {
    FQV2XDP11& s = f.openWithList();
    const std::vector<Listed> marked = markedOnScreen(s);
    ASSERT_GE(marked.size(), 2u);
    const QString pdf = printToPdf(s, kPostcards);
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info) << pdf.toStdString();
    EXPECT_EQ(info->pages, int(marked.size()));
    EXPECT_NEAR(info->widthPt, 100 * kPtPerMm, 1);
    EXPECT_NEAR(info->heightPt, 148 * kPtPerMm, 1);
    // The Japanese font goes with the file, so the text prints and searches anywhere.
    const QString fonts = gv::report::testing::pdfFonts(pdf);
    EXPECT_TRUE(fonts.contains(u"Noto"_qs)) << fonts.toStdString();
    for (const QString& line : fonts.split(u'\n')) {
        if (line.contains(u"Noto"_qs)) {
            EXPECT_TRUE(line.contains(u" yes "_qs)) << line.toStdString();
        }
    }

    const auto words = gv::report::testing::pdfWords(pdf);
    const auto pages = pageTexts(words);
    const MailRun& run = window()->run();
    ASSERT_EQ(run.addressees.size(), marked.size());
    for (std::size_t i = 0; i < marked.size(); ++i) {
        SCOPED_TRACE(marked[i].name.toStdString());
        const QString text = pages.count(int(i) + 1) ? pages.at(int(i) + 1) : QString();
        EXPECT_TRUE(text.contains(searchFolded(marked[i].name))) << text.toStdString();
        EXPECT_TRUE(text.contains(searchFolded(marked[i].address))) << text.toStdString();
        EXPECT_TRUE(text.contains(searchFolded(marked[i].plate))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"車検満了日"_qs + searchFolded(run.addressees[i].due)));
        EXPECT_TRUE(text.contains(u"ガラビオ自動車株式会社"_qs));
        EXPECT_TRUE(text.contains(searchFolded(u"TEL 03-5400-1200"_qs)));
        expectPostalCodeInBoxes(words, int(i) + 1, marked[i].post, 100);
    }
    // The address the list writes with its chōme, and the due date in the era.
    EXPECT_TRUE(std::any_of(marked.begin(), marked.end(),
                            [](const Listed& l) { return l.address.contains(u"丁目"_qs); }));
    EXPECT_TRUE(run.addressees[0].due.startsWith(u"令和"_qs)) << run.addressees[0].due.toStdString();
    gv::report::testing::savePageImages(pdf, u"mail-postcards"_qs);
    QFile::remove(pdf);
}

TEST_F(MailPrint, CheckPostcardsRemindOfTheCheckWithItsInterval) {
    f.makeView();
    FQV2XDP11& s = *f.open();
    s.Sw1(1)->setValue(true);
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    const std::vector<Listed> marked = markedOnScreen(s);
    ASSERT_FALSE(marked.empty());
    const QString pdf = printToPdf(s, kPostcards);
    const MailRun& run = window()->run();
    EXPECT_EQ(run.kind, MailKind::CheckPostcard);
    const auto pages = pageTexts(gv::report::testing::pdfWords(pdf));
    ASSERT_EQ(int(pages.size()), int(marked.size()));
    for (std::size_t i = 0; i < run.addressees.size(); ++i) {
        const MailAddressee& a = run.addressees[i];
        ASSERT_FALSE(a.interval.isEmpty());
        EXPECT_TRUE(pages.at(int(i) + 1).contains(u"定期点検のご案内"_qs));
        EXPECT_TRUE(pages.at(int(i) + 1)
                        .contains(searchFolded(u"点検時期%1（%2ヶ月点検）"_qs.arg(a.due, a.interval))))
            << pages.at(int(i) + 1).toStdString();
    }
    QFile::remove(pdf);
}

TEST_F(MailPrint, TheGaragesOwnInvitationReplacesTheDefault) {
    FQV2XDP11& s = f.openWithList();
    f.ws.db().execute(
        u"INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], "
        u"[TGuide-DlDate]) "
        u"VALUES (1501, 2, '二行目：土曜日も営業しております。', 2, 0), (1501, 1, "
        u"'一行目：車検はお任せください。', 1, 0), "
        u"(1501, 3, '削除済みの行', 3, 20260101), (1502, 1, '点検の文面', 1, 0)"_qs);
    const QString pdf = printToPdf(s, kPostcards);
    EXPECT_EQ(window()->run().invitation,
              (QStringList{u"一行目：車検はお任せください。"_qs, u"二行目：土曜日も営業しております。"_qs}));
    const QString text = searchFolded(gv::report::testing::pdfText(pdf));
    EXPECT_TRUE(text.contains(searchFolded(u"一行目：車検はお任せください。"_qs)));
    EXPECT_FALSE(text.contains(searchFolded(defaultInvitation(MailKind::InspectionPostcard).value(0))));
    EXPECT_FALSE(text.contains(u"削除済み"_qs));
    QFile::remove(pdf);
}

TEST_F(MailPrint, LabelsFillA4SheetsInTheLayoutTheOptionChooses) {
    FQV2XDP11& s = f.openWithList();
    const std::vector<Listed> marked = markedOnScreen(s, true);
    // The sample marks two vehicles of some customers: each gets one label.
    ASSERT_LT(marked.size(), markedOnScreen(s).size());
    // As many addressees as take two sheets of ten.
    struct Case {
        int option;
        int perSheet, columns;
        double left, top, width, height;
    };
    for (const Case c : {Case{0, 12, 2, 18.6, 21.6, 86.4, 42.3}, Case{10, 10, 2, 18.6, 21.5, 86.4, 50.8},
                         Case{21, 21, 3, 0, 0.45, 70, 42.3}, Case{24, 24, 3, 0, 12.9, 70, 33.9}}) {
        SCOPED_TRACE(c.option);
        f.ws.db().execute(u"DELETE FROM QVSysOption WHERE Category='QV2XDPH51'"_qs);
        if (c.option != 0) {
            f.ws.db().execute(
                u"INSERT INTO QVSysOption (Category, OptNo, Value) VALUES ('QV2XDPH51', 5, %1)"_qs.arg(
                    c.option));
        }
        const QString pdf = printToPdf(s, kLabels);
        FQV2XDPH51* form = window();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->run().labels.perSheet, c.perSheet);
        const auto info = gv::report::testing::pdfInfo(pdf);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->pages, int((marked.size() + std::size_t(c.perSheet) - 1) / std::size_t(c.perSheet)));
        EXPECT_NEAR(info->widthPt, 595, 1);
        EXPECT_NEAR(info->heightPt, 842, 1);
        const QString text = searchFolded(gv::report::testing::pdfText(pdf));
        for (const Listed& l : marked) {
            EXPECT_EQ(text.count(searchFolded(l.name.split(u"\r\n"_qs).front())), 1) << l.name.toStdString();
            EXPECT_TRUE(text.contains(u"〒"_qs + l.post)) << l.post.toStdString();
            for (const QString& line : l.address.split(u"\r\n"_qs)) {
                EXPECT_TRUE(text.contains(searchFolded(line))) << line.toStdString();
            }
        }
        // The second row's first label stands one label below the first: its postal code where
        // the sheet has it.
        const auto words = gv::report::testing::pdfWords(pdf);
        const QString second = u"〒"_qs + marked[std::size_t(c.columns)].post;
        const auto w = std::find_if(words.begin(), words.end(),
                                    [&second](const PdfWord& w) { return w.text == second; });
        ASSERT_NE(w, words.end()) << second.toStdString();
        // A sheet whose labels reach the paper's edge moves their lines inside the printable margin.
        EXPECT_NEAR(w->box.left(), std::max(c.left + 4, kPrintableMarginMm) * kPtPerMm, 1.5);
        // Its first line within 3 mm of its label's top (closer on a label that needs the room).
        EXPECT_GE(w->box.top(), (c.top + c.height) * kPtPerMm - 2.5);
        EXPECT_LE(w->box.top(), (c.top + c.height + 3) * kPtPerMm + 2.5);
        gv::report::testing::savePageImages(pdf, u"mail-labels-%1"_qs.arg(c.perSheet));
        QFile::remove(pdf);
        form->unload();
    }
}

TEST_F(MailPrint, EnvelopesCarryTheAddressInTheBoxesAndTheGarageAtTheFoot) {
    FQV2XDP11& s = f.openWithList();
    // One envelope per customer, however many of their vehicles are marked.
    const std::vector<Listed> marked = markedOnScreen(s, true);
    ASSERT_LT(marked.size(), markedOnScreen(s).size());
    const QString pdf = printToPdf(s, kEnvelopes);
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, int(marked.size()));
    EXPECT_NEAR(info->widthPt, 120 * kPtPerMm, 1);
    EXPECT_NEAR(info->heightPt, 235 * kPtPerMm, 1);
    const auto words = gv::report::testing::pdfWords(pdf);
    const auto pages = pageTexts(words);
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const QString& text = pages.at(int(i) + 1);
        EXPECT_TRUE(text.contains(searchFolded(marked[i].name)));
        EXPECT_TRUE(text.contains(searchFolded(marked[i].address)));
        expectPostalCodeInBoxes(words, int(i) + 1, marked[i].post, 120);
        // The sender below 200 mm.
        const auto sender = wordsIn(words, int(i) + 1, 200 * kPtPerMm, 235 * kPtPerMm);
        QString foot;
        for (const PdfWord& w : sender) {
            foot += w.text;
        }
        EXPECT_TRUE(searchFolded(foot).contains(u"ガラビオ自動車株式会社"_qs)) << foot.toStdString();
    }
    gv::report::testing::savePageImages(pdf, u"mail-envelopes"_qs);
    QFile::remove(pdf);
}

// A customer without a name (none at all on the list's first row, blanks and line breaks on
// another) is mailed like every other marked row; a marked row without an address is left out,
// and the clerk is told how many and which before anything prints.
TEST_F(MailPrint, ANamelessCustomerIsMailedAndARowWithoutAnAddressIsNamedBeforePrinting) {
    FQV2XDP11& s = f.openWithList();
    gv::ui::Grid& g = *s.vsList();
    const auto col = [&g](const char* key) { return g.ColIndex(QString::fromLatin1(key)); };
    g.setText(1, col("TVehi-DM"), u"○"_qs);
    g.setData(1, col("TVehi-DM"), 1);
    std::vector<int> marked;
    QHash<QString, int> vehiclesOf;
    for (int row = 1; row < g.Rows(); ++row) {
        if (g.text(row, col("TVehi-DM")) == u"○") {
            marked.push_back(row);
            ++vehiclesOf[g.text(row, col("TUser-No"))];
        }
    }
    ASSERT_GE(marked.size(), 3u);
    // The row left without an address: a customer with no other vehicle marked.
    int addressless = 0;
    for (std::size_t i = 2; i < marked.size() && addressless == 0; ++i) {
        if (vehiclesOf.value(g.text(marked[i], col("TUser-No"))) == 1) {
            addressless = marked[i];
        }
    }
    ASSERT_NE(addressless, 0) << "the sample marks a customer's only vehicle";
    const int blankNamed = marked[1];
    const QString firstAddress = searchFolded(g.text(1, col("UserJusho")));
    const QString blankNamedAddress = searchFolded(g.text(blankNamed, col("UserJusho")));
    const QString plate = g.text(addressless, col("TVehi-PlateRikuNM")).simplified();
    const int name = col("UserNM");
    g.setText(1, name, QString());
    g.setData(1, name, QVariant());
    g.setText(blankNamed, name, u"　 \r\n "_qs);
    g.setData(blankNamed, name, u"　 \r\n "_qs);
    g.setText(addressless, col("UserJusho"), QString());
    g.setText(addressless, col("TUser-Post"), QString());

    for (int key : {kPostcards, kLabels, kEnvelopes}) {
        SCOPED_TRACE(key);
        f.env.clearMessages();
        f.env.answer(gv::ui::Answer::Ok);
        const QString pdf = printToPdf(s, key);
        ASSERT_FALSE(pdf.isEmpty());
        ASSERT_EQ(f.env.messageTexts().size(), 1);
        const QString told = f.env.messageTexts()[0];
        EXPECT_TRUE(told.contains(u"次の 1 件は住所がないため印刷されません"_qs)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("%1 行目").arg(addressless))) << told.toStdString();
        EXPECT_TRUE(told.contains(plate)) << told.toStdString();
        const MailRun& run = window()->run();
        if (key == kPostcards) {
            EXPECT_EQ(run.addressees.size(), marked.size() - 1);
        }
        const QString text = searchFolded(gv::report::testing::pdfText(pdf));
        EXPECT_TRUE(text.contains(firstAddress)) << firstAddress.toStdString();
        EXPECT_TRUE(text.contains(blankNamedAddress)) << blankNamedAddress.toStdString();
        window()->unload();
        f.env.activate(s);
        QFile::remove(pdf);
    }
}

TEST_F(MailPrint, AListWithEveryRowCrossedPrintsNothingAndSaysSo) {
    FQV2XDP11& s = f.openWithList();
    f.env.click(s.xCmdBtn(kAllCross));
    ASSERT_TRUE(markedOnScreen(s).empty());
    for (int key : {kPostcards, kLabels, kEnvelopes}) {
        SCOPED_TRACE(key);
        f.env.clearMessages();
        f.env.answer(gv::ui::Answer::Ok);
        f.env.click(s.xCmdBtn(key));
        EXPECT_EQ(window(), nullptr);
        ASSERT_EQ(f.env.messageTexts().size(), 1);
        EXPECT_TRUE(f.env.messageTexts()[0].contains(u"印刷する宛先がありません"_qs));
    }
    EXPECT_TRUE(f.env.startedPrograms().isEmpty());
    EXPECT_TRUE(printers.jobs().empty());
}

TEST_F(MailPrint, ThePreviewShowsTheSheetsAndShiftOnCloseClosesTheReminderScreenToo) {
    FQV2XDP11& s = f.openWithList();
    const std::vector<Listed> marked = markedOnScreen(s);
    // A row crossed after the extraction is not printed; the marks are read as they stand.
    f.env.doubleClickCell(s.vsList(), 1, s.vsList()->ColIndex(u"TVehi-DM"_qs));
    const std::vector<Listed> now = markedOnScreen(s);
    ASSERT_NE(now.size(), marked.size());
    f.env.click(s.xCmdBtn(kPostcards));
    FQV2XDPH51* form = window();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xDPRName()->Text(), u"A");
    EXPECT_TRUE(form->xLabel(1)->Caption().contains(u"%1 件"_qs.arg(now.size())));
    form->xCmdBtn_Click(0);
    ASSERT_NE(form->report(), nullptr);
    ASSERT_EQ(form->report()->document().pages.size(), now.size());
    ASSERT_NE(form->report()->preview(), nullptr);
    EXPECT_TRUE(form->report()->preview()->isShown());
    // Each postal code digit inside its box on the page.
    const std::vector<DigitBox> boxes = postalCodeBoxes(100);
    const auto& page = form->report()->document().pages.front();
    for (int d = 0; d < 7; ++d) {
        const auto* item = gv::report::testing::textItem(page, u"FPost%1"_qs.arg(d + 1));
        ASSERT_NE(item, nullptr) << d;
        const QRectF box(boxes[std::size_t(d)].left, boxes[std::size_t(d)].top, boxes[std::size_t(d)].width,
                         boxes[std::size_t(d)].height);
        EXPECT_TRUE(box.contains(item->rect)) << d;
    }
    // Nothing went to a printer.
    EXPECT_TRUE(printers.jobs().empty());
    f.env.click(form->xCmdBtn(11), gv::ui::ShiftKey);
    f.env.advance(500);
    f.env.advance(500);
    EXPECT_EQ(f.terminated, QList<std::int32_t>{1});
}

// 印刷 pressed again while the postcards' preview is open: the new run is previewed with every
// postcard, not lost with the preview it replaces.
TEST_F(MailPrint, PrintingAgainWhileThePreviewIsOpenPreviewsThePostcardsAgain) {
    FQV2XDP11& s = f.openWithList();
    const std::size_t marked = markedOnScreen(s).size();
    f.env.click(s.xCmdBtn(kPostcards));
    FQV2XDPH51* form = window();
    ASSERT_NE(form, nullptr);
    for (int press = 0; press < 2; ++press) {
        f.env.click(form->xCmdBtn(0));
        const gv::report::Report* report = form->report();
        ASSERT_TRUE(report != nullptr && report->preview() != nullptr) << press;
        EXPECT_TRUE(report->preview()->isShown()) << press;
        EXPECT_EQ(report->document().pages.size(), marked) << press;
    }
    EXPECT_TRUE(printers.jobs().empty());
}

// On both targets: the date a postcard gives is the date the screen shows on that vehicle's row,
// also where two vehicles fall due on one day and their due dates merge into one cell (the
// sample's vehicles 2 and 63, one under the other), which shows over both rows.
class PostcardDueDates : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    void TearDown() override {
        for (gv::ui::Form* form : gv::ui::Form::all()) {
            if (auto* mail = dynamic_cast<FQV2XDPH51*>(form); mail != nullptr && mail->isLoaded()) {
                mail->unload();
            }
        }
    }
    ReminderFixture f{GetParam()};
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
};

INSTANTIATE_TEST_SUITE_P(BothTargets, PostcardDueDates, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// The numbers of a date text in the order they stand ("R09/01/10", "令和９年１月１０日": 9, 1, 10).
QList<int> numbersOf(const QString& date) {
    QList<int> numbers;
    const QString narrow = date.normalized(QString::NormalizationForm_KC);
    for (auto it = QRegularExpression(u"\\d+"_qs).globalMatch(narrow); it.hasNext();) {
        numbers.append(it.next().captured().toInt());
    }
    return numbers;
}

TEST_P(PostcardDueDates, EveryPostcardGivesTheDueDateTheScreenShowsOnItsRow) {
    FQV2XDP11& s = f.openWithList();
    gv::ui::Grid& g = *s.vsList();
    auto* view = static_cast<QTableView*>(g.widget());
    ASSERT_NE(view, nullptr);
    const int due = g.ColIndex(u"ShakenMankiBi"_qs);
    const int mark = g.ColIndex(u"TVehi-DM"_qs);
    const int name = g.ColIndex(u"UserNM"_qs);
    // What the screen draws in a row's due-date cell: the text of the cell drawn there, the
    // first of a merged run.
    const auto shownDue = [&](int row) {
        const QRect drawn = view->visualRect(view->model()->index(row - 1, due));
        int first = row;
        while (first > 1 && view->visualRect(view->model()->index(first - 2, due)) == drawn) {
            --first;
        }
        return view->model()->index(first - 1, due).data(Qt::DisplayRole).toString();
    };
    QStringList shown;
    int merged = 0;
    for (int row = 1; row < g.Rows(); ++row) {
        if (g.text(row, mark) != u"○" || g.data(row, name).toString().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(g.text(row, name).toStdString());
        EXPECT_EQ(shownDue(row), g.text(row, due));
        merged += row > 1 && g.text(row, due) == g.text(row - 1, due) ? 1 : 0;
        shown.append(shownDue(row));
    }
    EXPECT_GE(merged, 1);  // a date that merges with the row above is among them

    f.env.click(s.xCmdBtn(kPostcards));
    FQV2XDPH51* mail = nullptr;
    for (gv::ui::Form* form : gv::ui::Form::all()) {
        if (auto* open = dynamic_cast<FQV2XDPH51*>(form); open != nullptr && open->isLoaded()) {
            mail = open;
        }
    }
    ASSERT_NE(mail, nullptr);
    const std::vector<MailAddressee>& postcards = mail->run().addressees;
    ASSERT_EQ(int(postcards.size()), int(shown.size()));
    for (std::size_t i = 0; i < postcards.size(); ++i) {
        SCOPED_TRACE(postcards[i].name.join(u' ').toStdString());
        EXPECT_TRUE(postcards[i].due.startsWith(u"令和"_qs)) << postcards[i].due.toStdString();
        EXPECT_EQ(numbersOf(postcards[i].due), numbersOf(shown[int(i)]))
            << postcards[i].due.toStdString() << " / " << shown[int(i)].toStdString();
    }
}

}  // namespace
}  // namespace garavio::prints
