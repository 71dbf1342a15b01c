// Printing the estimate: the view and the kind agreed, the type's auxiliary text once, every
// record handed to the print VSEstOutput, and the estimate or order it prints on A4 as PDF
// holding what the form shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/tests/typing.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "prints/estimate/fvsestoutput.h"
#include "prints/estimate/vsestoutput.h"

namespace garavio::estimate {
namespace {

using garavio::prints::EstimateSheet;
using garavio::prints::FVSEstOutput;
using garavio::prints::SheetItem;
using garavio::prints::VSEstOutput;
using testing::textOf;

// An amount field's text as the form shows it.
QString shown(const gv::ui::Num& field) {
    return gv::vb::format(field.Value(), field.Format());
}

QString withoutSpaces(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Whether the text holds a Kangxi radical or a CJK radical where a viewer should read the
// ideograph (⽤ for 用).
bool holdsRadicals(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF; });
}

class EstimatePrint : public ::testing::Test {
  protected:
    EstimatePrint()
        : output_(QStringLiteral("VSEstOutput"), [this] {
              ++created;
              auto made = std::make_unique<VSEstOutput>();
              output = made.get();
              return made;
          }) {}
    void TearDown() override {
        if (output != nullptr && output->form() != nullptr) {
            output->form()->unload();
        }
    }

    FQV2VSEO01& open(double orderNo) {
        form_ = fixture.openClean(1, orderNo);
        return *form_;
    }
    FQV2VSEO01& form() { return *form_; }
    // The print window the form's 印刷 opened.
    FVSEstOutput& printWindow() {
        EXPECT_NE(output, nullptr);
        EXPECT_NE(output->form(), nullptr) << "印刷 opens the print window";
        return *output->form();
    }
    // Prints from the print window on the PDF printer and answers the file.
    QString printToPdf() {
        FVSEstOutput& window = printWindow();
        window.xDPRName()->setText(gv::report::PrintSystem::kPdfPrinter);
        window.xCPR()->setValue(0);
        const qsizetype before = fixture.env.startedPrograms().size();
        window.xCmdBtn_Click(0);
        EXPECT_EQ(fixture.env.startedPrograms().size(), before + 1);
        return fixture.env.startedPrograms().size() == before + 1
                   ? fixture.env.startedPrograms().last().value(1)
                   : QString();
    }
    static QString item(const std::vector<SheetItem>& items, const QString& caption) {
        for (const SheetItem& i : items) {
            if (i.caption == caption) {
                return i.text;
            }
        }
        return {};
    }

    testing::EstimateFixture fixture;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
    int created = 0;
    VSEstOutput* output = nullptr;

  private:
    gv::outside::test::ScopedEntryClass output_;
    FQV2VSEO01* form_ = nullptr;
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

    // The second print's sheet: an estimate, both types with their auxiliary text once.
    const EstimateSheet& sheet = printWindow().sheet();
    EXPECT_EQ(sheet.title, u"御見積書");
    EXPECT_EQ(sheet.number, u"2");
    EXPECT_EQ(item(sheet.vehicle, u"型式"_qs), QStringLiteral("DAA-ZVW30") + auxiliary);
    EXPECT_EQ(item(sheet.tradeIn.items, u"型式"_qs), QStringLiteral("E-AE100改"));
    EXPECT_EQ(item(sheet.totals, u"合計　①"_qs), shown(*form.xNVS(9)));
    // An estimate has no documents kept and offers plans, not the order's chosen payment.
    EXPECT_TRUE(sheet.keptDocuments.items.empty());
    EXPECT_EQ(sheet.payment.heading, u"お支払プラン");

    // The type printed shows the auxiliary text once.
    const QString text = withoutSpaces(gv::report::testing::pdfText(printToPdf()));
    EXPECT_EQ(text.count(QStringLiteral("DAA-ZVW30") + auxiliary), 1) << text.toStdString();
    EXPECT_EQ(text.count(auxiliary + auxiliary), 0);
}

TEST_F(EstimatePrint, AnEstimateShownAsAnOrderIsPrintedInTheEstimateView) {
    FQV2VSEO01& form = open(1);
    form.SetEstimateOrderMode(1);
    form.xCmdBtn_Click(3);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-Making"), QStringLiteral("1"));
    EXPECT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("注文書へ"));
    EXPECT_EQ(printWindow().sheet().title, u"御見積書");
}

TEST_F(EstimatePrint, TheSampleEstimatePrintedAsPdfHoldsEveryAmountAsTheFormShowsIt) {
    FQV2VSEO01& form = open(1);
    form.xCmdBtn_Click(3);
    FVSEstOutput& window = printWindow();
    // The default printer first, the preview ticked.
    EXPECT_EQ(window.xDPRName()->Text(), u"A");
    EXPECT_EQ(window.xCPR()->Value(), 1);
    const QString pdf = printToPdf();
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info) << pdf.toStdString();
    EXPECT_EQ(info->pages, 1);
    EXPECT_NEAR(info->widthPt, 595, 1);
    EXPECT_NEAR(info->heightPt, 842, 1);
    const QString layout = gv::report::testing::pdfText(pdf);
    EXPECT_FALSE(holdsRadicals(layout)) << layout.toStdString();
    const QString text = withoutSpaces(layout);
    for (const char* expected :
         {"御見積書", "№1", "山田太郎様", "東京都品川区東品川4丁目5-6", "ガラビオ自動車株式会社",
          "担当山本翔", "6AA-ZVG11", "カローラクロスハイブリッド", "ホワイトパール", "フロアマット",
          "ドライブレコーダー", "検査登録手続代行費用", "自賠責保険料（37ヶ月）", "リサイクル料金", "プランA",
          "36回"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(u"注文書"_qs));
    // Each amount on the line of its caption, as the form's field shows it.
    const std::pair<const char*, int> amounts[] = {{"車両本体価格", 0},
                                                   {"値引き", 1},
                                                   {"値引後車両本体価格", 2},
                                                   {"付属品（部品）価格", 3},
                                                   {"ボディコーティング", 5},
                                                   {"メンテナンスパック", 6},
                                                   {"手続代行費用等", 7},
                                                   {"預法定費用等", 8},
                                                   {"合計①", 9},
                                                   {"内消費税額", 10},
                                                   {"申込金：頭金", 11},
                                                   {"計②", 16},
                                                   {"現金又は割賦元金①－②", 17},
                                                   {"支払合計②⇒④", 20}};
    const QStringList lines = layout.split(u'\n');
    for (const auto& [caption, field] : amounts) {
        const QString amount = shown(*form.xNVS(field));
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return withoutSpaces(l).contains(QString::fromUtf8(caption));
        });
        ASSERT_NE(line, lines.end()) << caption;
        EXPECT_TRUE(line->contains(amount))
            << caption << ": " << amount.toStdString() << " in " << line->toStdString();
    }
    gv::report::testing::savePageImages(pdf, u"estimate-print"_qs);
    QFile::remove(pdf);
}

TEST_F(EstimatePrint, TheSampleOrderPrintedAsPdfIsAnOrderWithItsPaymentTradeInAndDocuments) {
    FQV2VSEO01& form = open(2);
    ASSERT_EQ(form.xCmdBtn(1)->Caption(), QStringLiteral("見積書へ")) << "the order opens in the order view";
    form.xCmdBtn_Click(3);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-Making"), QStringLiteral("2"));
    const QString pdf = printToPdf();
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info) << pdf.toStdString();
    EXPECT_EQ(info->pages, 1);
    const QString layout = gv::report::testing::pdfText(pdf);
    EXPECT_FALSE(holdsRadicals(layout)) << layout.toStdString();
    const QString text = withoutSpaces(layout);
    for (const char* expected : {"注文書",
                                 "№2",
                                 "鈴木花子様",
                                 "契約日平成30年6月1日",
                                 "納車希望日平成30年6月20日10:30",
                                 "ご購入者鈴木花子",
                                 "登録名義人ご購入者に同じ",
                                 "担当小林真由",
                                 "DBA-E12",
                                 "E12-345678",
                                 "48,000km",
                                 "整理番号B456",
                                 "下取車",
                                 "DBA-DJ3FS",
                                 "査定日平成30年5月26日",
                                 "お支払方法割賦",
                                 "ガラビオクレジット",
                                 "総支払回数60回",
                                 "初回支払額25,701円",
                                 "２回目以降24,700円",
                                 "支払金融機関東都銀行練馬支店",
                                 "お預り書類",
                                 "印鑑証明書",
                                 "譲渡証明書"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(u"御見積書"_qs));
    // The dealer who made the order: its store of branch 2, not the store of branch 1 the form
    // works in and hands.
    ASSERT_EQ(textOf(gclsCCOLTM, u"TTen-Name2"), u"品川ショールーム");
    EXPECT_TRUE(text.contains(u"北支店ショールーム"_qs));
    EXPECT_TRUE(text.contains(u"東京都練馬区北町一丁目"_qs));
    EXPECT_TRUE(text.contains(u"TEL03-3931-5510"_qs));
    EXPECT_FALSE(text.contains(u"品川ショールーム"_qs));
    // Tax added item by item: the tax total before the total, both as the form shows them.
    EXPECT_TRUE(text.contains(u"消費税額合計"_qs + shown(*form.xNVS(10)))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"合計①"_qs + shown(*form.xNVS(9))));
    EXPECT_TRUE(text.contains(u"下取車価格"_qs + shown(*form.xNVS(13))));
    EXPECT_TRUE(text.contains(u"現金又は割賦元金①－②"_qs + shown(*form.xNVS(17))));
    EXPECT_TRUE(text.contains(u"割賦手数料"_qs + shown(*form.xNVS(18))));
    EXPECT_TRUE(text.contains(u"支払合計②⇒④"_qs + shown(*form.xNVS(20))));
    gv::report::testing::savePageImages(pdf, u"order-print"_qs);
    QFile::remove(pdf);
}

TEST_F(EstimatePrint, AnEstimateWithMoreRowsThanAPageContinuesOnTheNextWithTheTotalsOnTheLast) {
    FQV2VSEO01& form = open(1);
    for (int n = 1; n <= 16; ++n) {
        gclsCCOLEOAI->SetValue(u"TVSE-FuzokuNM%1"_qs.arg(n), u"付属品%1"_qs.arg(n));
        gclsCCOLEOAI->SetValue(u"TVSE-FuzokuVL%1"_qs.arg(n), 1000 * n);
    }
    for (int n = 1; n <= 9; ++n) {
        gclsCCOLEOAI->SetValue(u"TVSE-SPSiyouNM%1"_qs.arg(n), u"特別仕様%1"_qs.arg(n));
        gclsCCOLEOAI->SetValue(u"TVSE-SPSiyouVL%1"_qs.arg(n), 500 * n);
    }
    for (int n = 1; n <= 15; ++n) {
        gclsCCOLEOA->SetValue(u"TVSE-AgencyNM%1"_qs.arg(n), u"代行%1"_qs.arg(n));
        gclsCCOLEOA->SetValue(u"TVSE-AgencyVL%1"_qs.arg(n), 100 * n);
    }
    form.xCmdBtn_Click(3);
    FVSEstOutput& window = printWindow();
    window.xCmdBtn_Click(0);  // a preview
    gv::report::Report* report = window.report();
    ASSERT_NE(report, nullptr);
    const auto& pages = report->document().pages;
    ASSERT_GE(pages.size(), 2u);
    std::size_t lineCount = 0;
    for (const auto& page : pages) {
        // Every page opens with the title, the customer and the column captions.
        ASSERT_NE(gv::report::testing::textItem(page, u"LTitle"_qs), nullptr);
        EXPECT_NE(gv::report::testing::textItem(page, u"LCustomer"_qs), nullptr);
        EXPECT_EQ(gv::report::testing::textItem(page, u"LPage"_qs)->text, u"%1 頁"_qs.arg(page.number));
        lineCount += std::size_t(gv::report::testing::countOn(page, u"FName"_qs));
        // The first line of a page names its group, continued or not.
        const gv::report::TextItem* first = gv::report::testing::textItem(page, u"FName"_qs);
        ASSERT_NE(first, nullptr) << page.number;
        const auto group = std::find_if(page.items.begin(), page.items.end(), [first](const auto& i) {
            const auto* t = std::get_if<gv::report::TextItem>(&i);
            return t != nullptr && t->name == u"FGroup" && t->rect.top() == first->rect.top();
        });
        ASSERT_NE(group, page.items.end()) << page.number;
        EXPECT_FALSE(std::get<gv::report::TextItem>(*group).text.isEmpty()) << page.number;
        if (page.number > 1) {
            EXPECT_TRUE(std::get<gv::report::TextItem>(*group).text.endsWith(u"（続き）"_qs))
                << std::get<gv::report::TextItem>(*group).text.toStdString();
        }
        for (const auto& i : page.items) {
            if (const auto* t = std::get_if<gv::report::TextItem>(&i); t != nullptr) {
                EXPECT_LE(t->rect.bottom(), 16838 - 720) << t->name.toStdString();
            }
        }
    }
    // Every line printed once: 16 accessories, 9 special items, 15 agency fees among them.
    EXPECT_EQ(lineCount, window.sheet().lines.size());
    EXPECT_GE(lineCount, 16u + 9 + 15);
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        EXPECT_EQ(gv::report::testing::textItem(pages[p], u"FTotalCaption1"_qs), nullptr) << p;
    }
    ASSERT_NE(gv::report::testing::textItem(pages.back(), u"FTotalCaption1"_qs), nullptr);
    const int pageCount = int(pages.size());

    // The PDF (printing it lets the preview's report go): the last page holds the totals, the first the title
    // and the first lines.
    const QString pdf = printToPdf();
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info) << pdf.toStdString();
    EXPECT_EQ(info->pages, pageCount);
    const auto words = gv::report::testing::pdfWords(pdf);
    auto pageOf = [&words](const QString& t) {
        const auto w =
            std::find_if(words.begin(), words.end(), [&t](const auto& x) { return x.text.contains(t); });
        return w == words.end() ? 0 : w->page;
    };
    EXPECT_EQ(pageOf(u"付属品1"_qs), 1);
    EXPECT_EQ(pageOf(u"支払合計"_qs), info->pages);
    gv::report::testing::savePageImages(pdf, u"estimate-print-continued"_qs);
    QFile::remove(pdf);
}

TEST_F(EstimatePrint, LongNotesNamesAndAddressesPrintWholeInsideTheSheet) {
    open(1);
    const QString note = u"ご納車前に点検"_qs.repeated(14) + u"します"_qs;               // 101 characters
    const QString car = u"カローラクロスハイブリッド"_qs.repeated(3) + u"Ｚ"_qs;         // 40
    const QString building = u"シーサイドハイツ東品川"_qs.repeated(3) + u"第一号棟"_qs;  // 37
    gclsCCOLEO->SetValue(u"TVSE-SpMemo1", note);
    gclsCCOLEO->SetValue(u"TVSE-Adr3", building);
    gclsCCOLSVH->SetValue(u"TVehi-Aishou2", car);
    form().xCmdBtn_Click(3);
    const QString pdf = printToPdf();
    const QString text = withoutSpaces(gv::report::testing::pdfText(pdf));
    for (const QString& whole : {note, car, building}) {
        EXPECT_TRUE(text.contains(whole)) << whole.toStdString();
    }
    // Every word inside the sheet's margins of half an inch: nothing runs off and is cut; the car
    // name on one line.
    const auto words = gv::report::testing::pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&car](const auto& w) { return w.text == car; }));
    for (const auto& word : words) {
        EXPECT_GE(word.box.left(), 36 - 1) << word.text.toStdString();
        EXPECT_LE(word.box.right(), 595 - 36 + 1) << word.text.toStdString();
    }
    gv::report::testing::savePageImages(pdf, u"estimate-print-long"_qs);
    QFile::remove(pdf);
}

using gv::report::testing::ofLength;

// Every text the order prints from its records at its column's full length: the customer's name,
// address and telephone, the registered owner's, the dealer's lines, the salesperson, the
// vehicle's and the trade-in's names, the lines' names and a note. Each prints whole in its own
// box, read back from the PDF, and no box lies over another.
TEST_F(EstimatePrint, TextsOfTheirColumnsFullLengthPrintWholeEachInItsOwnBox) {
    const QString street = ofLength(u"宮城県仙台市泉区明通三丁目三十一番地の一"_qs, 40);
    // The store issues the sample's orders; its lines as long as their columns hold.
    fixture.workstation.db().execute(
        u"UPDATE TTenpoInfo SET [TTen-Name1]=?, [TTen-Name2]=?, [TTen-Jusho1]=?, [TTen-Jusho2]=?, "
        u"[TTen-TEL]=?, "
        "[TTen-NNo]=?, [TTen-SNo]=?"_qs,
        {ofLength(u"ガラビオ自動車株式会社東北統括本部"_qs, 40), ofLength(u"仙台北サービス工場"_qs, 40),
         ofLength(street, 60), ofLength(u"第二管理棟東北自動車整備技術研究所ビル"_qs, 60),
         ofLength(u"022-123-4567"_qs, 20), ofLength(u"第3-1234号"_qs, 20), ofLength(u"関認第0567号"_qs, 20)});
    open(2);
    const QString name = ofLength(u"株式会社東北自動車整備技術研究所仙台北サービスセンター"_qs, 40);
    const QString building = ofLength(u"第二管理棟東北自動車整備技術研究所ビル"_qs, 40);
    const QString car = ofLength(u"カローラクロスハイブリッド"_qs, 40);
    const QString note = ofLength(u"ご納車前に点検整備を実施します。"_qs, 100);
    const std::pair<Record*, std::vector<std::pair<const char16_t*, QString>>> columns[] = {
        {&gclsCCOLEO,
         {{u"TVSE-UserNM", name},
          {u"TVSE-Post", ofLength(u"981-3299"_qs, 20)},
          {u"TVSE-Adr1", street},
          {u"TVSE-Tyome", ofLength(u"1234567890"_qs, 20)},
          {u"TVSE-Adr2", ofLength(u"仙台北部中核工業団地"_qs, 40)},
          {u"TVSE-Adr3", building},
          {u"TVSE-TEL", ofLength(u"022-123-4567"_qs, 20)},
          {u"TVSE-TName", ofLength(u"営業部第一課課長代理"_qs, 40)},
          {u"TVSE-TUserNM", ofLength(u"東北リース株式会社仙台支店"_qs, 40)},
          {u"TVSE-TPost", ofLength(u"980-0021"_qs, 20)},
          {u"TVSE-TAdr1", street},
          {u"TVSE-TAdr2", building},
          {u"TVSE-ColorNM", ofLength(u"プラチナホワイトパールマイカ"_qs, 40)},
          {u"TVSE-VehiID", ofLength(u"B456-"_qs, 40)},
          {u"TVSE-FreeNM3", ofLength(u"ボディコーティング施工"_qs, 40)}}},
        {&gclsCCOLSVH,
         {{u"TVehi-Aishou2", car},
          {u"TVehi-Grade", ofLength(u"ハイブリッドＺ"_qs, 40)},
          {u"TVehi-Katasiki", ofLength(u"6AA-ZVG11-"_qs, 30)},
          {u"TVehi-ShataiNo", ofLength(u"ZVG11-1234567-"_qs, 30)}}},
        {&gclsCCOLSVHI, {{u"TVehi-Aishou2", car}, {u"TVehi-Katasiki", ofLength(u"DBA-DJ3FS-"_qs, 30)}}},
        {&gclsCCOLEOAI, {{u"TVSE-FuzokuNM1", ofLength(u"フロアマット（デラックスタイプ）"_qs, 40)}}},
        {&gclsCCOLEOA, {{u"TVSE-AgencyNM1", ofLength(u"検査登録手続代行費用"_qs, 40)}}},
    };
    for (const auto& [record, values] : columns) {
        for (const auto& [column, value] : values) {
            (*record)->SetValue(QStringView(column), value);
        }
    }
    gclsCCOLEO->SetValue(u"TVSE-SpMemo1", note);
    form().xCmdBtn_Click(3);
    const QString pdf = printToPdf();
    ASSERT_FALSE(pdf.isEmpty());
    gv::report::testing::savePageImages(pdf, u"estimate-full"_qs);
    // The preview's run of the same sheet holds the items as the file was painted from them.
    FVSEstOutput& window = printWindow();
    window.xCPR()->setValue(1);
    window.xCmdBtn_Click(0);
    ASSERT_NE(window.report(), nullptr);
    const gv::report::Document& document = window.report()->document();
    gv::report::testing::expectItemsReadWholeAndApart(document, pdf);
    QStringList printed;
    QString notes;  // a note is set on lines of the sheet's width
    for (const auto& page : document.pages) {
        for (const auto& i : page.items) {
            if (const auto* t = std::get_if<gv::report::TextItem>(&i); t != nullptr) {
                printed << t->text;
                notes += t->name.startsWith(u"FNote") && t->name != u"FNoteHeading" ? t->text : QString();
            }
        }
    }
    EXPECT_TRUE(notes.contains(note)) << notes.toStdString();
    for (const auto& [record, values] : columns) {
        for (const auto& [column, value] : values) {
            SCOPED_TRACE(QString::fromUtf16(column).toStdString());
            // Each value whole in one item's text (the customer's with 様, an address with its
            // postal code, a line's name indented).
            EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                                    [&value](const QString& t) { return t.contains(value); }));
        }
    }
    QFile::remove(pdf);
}

// A customer's name and a car's name of a million characters (another program wrote them): each
// prints what its box shows and no more, inside the sheet, and the rest stays readable.
TEST_F(EstimatePrint, ANameOfAMillionCharactersPrintsWithinItsBox) {
    open(1);
    const QString longName = u"長名"_qs.repeated(500000);
    gclsCCOLEO->SetValue(u"TVSE-UserNM", longName);
    gclsCCOLSVH->SetValue(u"TVehi-Aishou2", longName);
    form().xCmdBtn_Click(3);
    const QString pdf = printToPdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = withoutSpaces(gv::report::testing::pdfText(pdf));
    EXPECT_TRUE(text.contains(u"長名長名"_qs));
    EXPECT_LT(text.size(), 20000);
    const auto words = gv::report::testing::pdfWords(pdf);
    int nameWords = 0;
    for (const auto& word : words) {
        nameWords += word.text.contains(u"長名"_qs) ? 1 : 0;
        EXPECT_GE(word.box.left(), 36 - 1) << word.text.left(10).toStdString();
        EXPECT_LE(word.box.right(), 595 - 36 + 1) << word.text.left(10).toStdString();
    }
    EXPECT_GE(nameWords, 2);
    gv::report::testing::savePageImages(pdf, u"estimate-million"_qs);
    QFile::remove(pdf);
}

// Order 2 with a statutory cost its branch left unnamed: every amount printed stands beside its
// caption, the discount prints as one (with its minus sign) while the price after it stays, and
// both the used car sold and the trade-in print their plates as the form shows them.
TEST_F(EstimatePrint, EveryAmountHasItsCaptionADiscountIsOneAndThePlatesPrint) {
    FQV2VSEO01& form = open(2);
    gclsCCOLEOL->SetValue(u"TVSE-HikaNM3", QString());
    gclsCCOLEOL->SetValue(u"TVSE-HikaVL3", 500);
    form.xCmdBtn_Click(3);
    const EstimateSheet& sheet = printWindow().sheet();
    const auto lineOf = [&sheet](const QString& name) {
        for (const auto& line : sheet.lines) {
            if (line.name == name) {
                return line.amount;
            }
        }
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(lineOf(u"値引き"_qs), u"-30,000");
    EXPECT_EQ(lineOf(u"値引後車両本体価格"_qs), u"1,250,000");
    EXPECT_EQ(lineOf(u"その他法定費用"_qs), u"500");
    for (const auto& line : sheet.lines) {
        EXPECT_FALSE(line.name.trimmed().isEmpty())
            << line.group.toStdString() << " " << line.amount.toStdString();
    }
    EXPECT_EQ(item(sheet.vehicle, u"登録番号"_qs), u"練馬 500 せ 4321");
    EXPECT_EQ(item(sheet.tradeIn.items, u"登録番号"_qs), u"練馬 501 ち 77");

    const QString pdf = printToPdf();
    const QString layout = gv::report::testing::pdfText(pdf);
    const QString text = withoutSpaces(layout);
    for (const char* expected :
         {"値引き-30,000", "その他法定費用500", "登録番号練馬500せ4321", "登録番号練馬501ち77"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << layout.toStdString();
    }
    // No line of the paper is an amount alone.
    const QRegularExpression bareAmount(u"^\\s*-?[0-9][0-9,]*(円)?\\s*$"_qs);
    for (const QString& line : layout.split(u'\n')) {
        EXPECT_FALSE(bareAmount.match(line).hasMatch()) << line.toStdString();
    }
    QFile::remove(pdf);
}

// A second 印刷 brings the print window still open forward with the estimate as it stands, rather
// than open another.
TEST_F(EstimatePrint, ASecondPrintBringsTheOpenWindowForward) {
    FQV2VSEO01& form = open(1);
    form.xCmdBtn_Click(3);
    FVSEstOutput* first = &printWindow();
    form.activate();
    ASSERT_EQ(gv::ui::Form::active(), &form);
    gclsCCOLEO->SetValue(u"TVSE-SpMemo1", u"二度目の印刷"_qs);
    form.xCmdBtn_Click(3);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(output->form(), first);
    EXPECT_EQ(gv::ui::Form::active(), first);
    EXPECT_TRUE(first->sheet().notes.contains(u"二度目の印刷"_qs));
    int windows = 0;
    for (gv::ui::Form* shown : gv::ui::Form::all()) {
        windows += dynamic_cast<FVSEstOutput*>(shown) != nullptr && shown->isLoaded() ? 1 : 0;
    }
    EXPECT_EQ(windows, 1);
}

// An order paid in cash in three payments, entered on the form and saved: each payment prints
// with its amount and date as the form shows them. An estimate's plans print their first and
// monthly payments as the form's plan rows show them.
TEST_F(EstimatePrint, AnOrdersThreeCashPaymentsAndAnEstimatesPlansPrintAsTheFormShowsThem) {
    FQV2VSEO01* order = fixture.openClean(1, 3, true);
    ASSERT_NE(order, nullptr);
    order->xOSM(1)->setValue(true);
    const QDate dates[] = {QDate(2024, 2, 20), QDate(2024, 3, 20), QDate(2024, 4, 22)};
    const int fields[][2] = {{8, 23}, {9, 26}, {10, 29}};
    const double amounts[] = {1000000, 646510, 500000};
    for (int i = 0; i < 3; ++i) {
        testing::showDate(*order, fields[i][0], fields[i][1], dates[i]);
        order->xNVS(59 + i)->setValue(amounts[i]);
    }
    order->xCmdBtn_Click(0);
    ASSERT_EQ(order->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
        << fixture.env.messageTexts().join(u'|').toStdString();
    FQV2VSEO01& reopened = open(3);
    reopened.xCmdBtn_Click(3);
    QString text = withoutSpaces(gv::report::testing::pdfText(printToPdf()));
    EXPECT_TRUE(text.contains(u"お支払方法現金"_qs)) << text.toStdString();
    const char* expected[] = {"1,000,000円令和6年2月20日", "646,510円令和6年3月20日",
                              "500,000円令和6年4月22日"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(*reopened.xNVS(59 + i)), gv::vb::format(amounts[i], u"#,##0"));
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected[i]))) << expected[i] << "\n"
                                                                   << text.toStdString();
    }
    output->form()->unload();

    FQV2VSEO01& estimate = open(1);
    estimate.xCmdBtn_Click(3);
    text = withoutSpaces(gv::report::testing::pdfText(printToPdf()));
    for (int row = 0; row < 3; ++row) {
        const int count = 21 + 6 * row;
        const QString plan = u"%1回初回%2円月々%3円"_qs.arg(
            shown(*estimate.xNVS(count)), shown(*estimate.xNVS(count + 1)), shown(*estimate.xNVS(count + 2)));
        EXPECT_TRUE(text.contains(plan)) << plan.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(EstimatePrint, ThePrintRefusesAMemberItLacksAndPrintsNothingWithoutTheEstimate) {
    auto print = std::make_unique<VSEstOutput>();
    try {
        print->hand(u"DenBaseInfo"_qs, 1);
        ADD_FAILURE() << "DenBaseInfo was taken";
    } catch (const gv::RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
    EXPECT_FALSE(print->show(0));
    EXPECT_EQ(print->form(), nullptr);
}

}  // namespace
}  // namespace garavio::estimate
