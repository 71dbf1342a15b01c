// The voucher print as the voucher editor uses it: handed the voucher's records, line grid and
// header texts, it gathers the sheet and prints it on A4, as a preview, on a printer or as PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "outside/entry_registry.h"
#include "platform/report/preview.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "prints/template/print_records.h"
#include "prints/voucher/cqv2xd351.h"
#include "prints/voucher/fqv2xd351.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

using gv::report::TextItem;

// The line grid's keyed columns as the voucher editor shows them.
const QStringList kLineKeys{u"TDenDet-Seq"_qs,     u"TDenDet-Kubun"_qs, u"TDenDet-Code"_qs,
                            u"TDenDet-Code2"_qs,   u"TDenDet-Code3"_qs, u"TDenDet-Name"_qs,
                            u"TDenDet-ClassNM"_qs, u"TDenDet-SumCD"_qs, u"TDenDet-SYKbn"_qs,
                            u"TDenDet-Suryo"_qs,   u"TDenDet-Tanka"_qs, u"TDenDet-Kingaku"_qs};

class VoucherPrint : public ::testing::Test {
  protected:
    Record read(const QString& sql) { return readRecord(ws.db(), sql, {}); }
    void SetUp() override {
        lines.setCols(int(kLineKeys.size()));
        for (int c = 0; c < kLineKeys.size(); ++c) {
            lines.setColKey(c, kLineKeys[c]);
        }
        lines.setRows(2);
        // The work group, a work line, a parts line, a parts line without a code given free.
        line(1, u"集計"_qs, u"1"_qs, u"車検"_qs, {}, {}, {});
        line(2, u"作業"_qs, u"202"_qs, u"法定１２ヶ月点検"_qs, u"1.00"_qs, u"12,000"_qs, u"12,000"_qs);
        line(3, u"部品"_qs, u"5003"_qs, u"エンジンオイル"_qs, u"4.00"_qs, u"1,200"_qs, u"4,800"_qs);
        line(4, u"部品"_qs, u"0"_qs, u"ワイパーゴム"_qs, u"1.00"_qs, u"800"_qs, u"無償"_qs);
        endLines(5);

        // Voucher 101 of the sample: an intake of customer 1001's vehicle 1, with a discount on
        // the work and a deposit; the costs as stored (untaxed 24,600 + 17,650 + 1,700 + 30,
        // the agency fee of 100 taxed).
        header = read(u"SELECT * FROM TDenBaseInfo WHERE [TDenBase-No]=101"_qs);
        header->SetValue(u"TDenBase-UriKei", 15800);
        header->SetValue(u"TDenBase-UriZeiGaku", 1580);
        header->SetValue(u"TDenBase-Azukari", 10000);
        summary = read(u"SELECT * FROM TDenSumInfo WHERE [TDenSum-No]=101"_qs);
        for (int i = 1; i <= 20; ++i) {
            for (const char* column : {"TDenSum-CD", "TDenSum-Mae", "TDenSum-Nebiki", "TDenSum-Ato"}) {
                summary->SetValue(QString::fromLatin1(column) + QString::number(i), 0);
            }
        }
        summary->SetValue(u"TDenSum-CD1", 2);
        summary->SetValue(u"TDenSum-Mae1", 12000);
        summary->SetValue(u"TDenSum-Nebiki1", 1000);
        summary->SetValue(u"TDenSum-Ato1", 11000);
        summary->SetValue(u"TDenSum-CD11", 12);
        summary->SetValue(u"TDenSum-Mae11", 4800);
        summary->SetValue(u"TDenSum-Ato11", 4800);
    }

    void line(int row, const QString& kind, const QString& code, const QString& name, const QString& quantity,
              const QString& price, const QString& amount) {
        if (lines.Rows() <= row) {
            lines.setRows(row + 1);
        }
        const QString texts[] = {
            QString::number(row), kind, code, {}, {}, name, {}, {}, {}, quantity, price, amount};
        for (int c = 0; c < int(std::size(texts)); ++c) {
            lines.setText(row, c, texts[c]);
        }
    }
    // The first empty line carries the tag "*"; a few empty rows follow it as in the editor.
    void endLines(int row) {
        lines.setRows(row + 3);
        lines.setRowData(row, u"*"_qs);
    }

    std::unique_ptr<CQV2XD351> handed(Record customer = nullptr) {
        auto print = std::make_unique<CQV2XD351>();
        QObject::connect(print.get(), &CQV2XD351::TerminateForm,
                         [this](std::int32_t next) { terminated.append(next); });
        const std::pair<const char*, Record> records[] = {
            {"SelfInfo", read(u"SELECT * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=1"_qs)},
            {"UserInfo",
             customer != nullptr ? customer : read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1001"_qs)},
            {"VehiInfo", read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=1"_qs)},
            {"DenBaseInfo", header},
            {"DenHiyoInfo", read(u"SELECT * FROM TDenHiyoInfo WHERE [TDenHiyo-No]=101"_qs)},
            {"DenSumInfo", summary},
        };
        for (const auto& [member, record] : records) {
            print->hand(QString::fromLatin1(member), QVariant::fromValue(record));
        }
        print->hand(u"DenDetGrid"_qs, QVariant::fromValue<QObject*>(&lines));
        print->hand(u"TenpoInfo"_qs, QVariant::fromValue(read(u"SELECT * FROM TTenpoInfo WHERE 0=1"_qs)));
        print->hand(u"DenBaseSGrid"_qs, QVariant::fromValue<QObject*>(nullptr));
        print->hand(u"OwnerForm"_qs, QVariant::fromValue<QObject*>(nullptr));
        print->hand(u"PetName"_qs, u"フィット"_qs);
        print->hand(u"UserName"_qs, u"1001※山田 太郎"_qs);
        print->hand(u"PlateText"_qs, u"品川330あ1234"_qs);
        print->hand(u"TitleName1"_qs, QString());
        print->hand(u"TitleName3"_qs, u"Garavio"_qs);
        print->hand(u"ID"_qs, 1);
        print->hand(u"BCODE"_qs, 1);
        return print;
    }

    // Prints the voucher from its window on the PDF printer and answers the file.
    QString printToPdf(CQV2XD351& print) {
        EXPECT_TRUE(print.show(0));
        FQV2XD351* form = print.form();
        EXPECT_NE(form, nullptr);
        form->xDPRName()->setText(gv::report::PrintSystem::kPdfPrinter);
        form->xCPR()->setValue(0);
        const qsizetype before = env.startedPrograms().size();
        form->xCmdBtn_Click(0);
        EXPECT_EQ(env.startedPrograms().size(), before + 1);
        return env.startedPrograms().isEmpty() ? QString() : env.startedPrograms().last().value(1);
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs, u"B"_qs}, u"B"_qs};
    gv::ui::Grid lines;
    Record header;
    Record summary;
    QList<std::int32_t> terminated;
};

TEST_F(VoucherPrint, IsCreatedByItsLibraryNameAndRefusesAMemberItLacks) {
    auto print = gv::outside::createEntryObject<gv::outside::HandOffLibrary>(u"QV2XD351"_qs);
    try {
        print->hand(u"VehiNo"_qs, 1);
        ADD_FAILURE() << "VehiNo was taken";
    } catch (const gv::RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
    // Nothing to print without the voucher.
    EXPECT_FALSE(print->show(0));
}

TEST_F(VoucherPrint, GathersTheVoucherAsTheCustomerGetsIt) {
    auto print = handed();
    ASSERT_TRUE(print->show(0));
    const VoucherSheet& s = print->form()->sheet();
    EXPECT_EQ(s.title, u"作業伝票");
    EXPECT_EQ(s.typeName, u"入庫");
    EXPECT_EQ(s.number, u"101");
    EXPECT_EQ(s.dates, (QStringList{u"見積日 平成31年4月30日"_qs, u"入庫日 平成31年4月30日"_qs,
                                    u"完成日 令和元年5月1日"_qs}));
    EXPECT_TRUE(s.customer.startsWith(u"山田"_qs)) << s.customer.toStdString();
    EXPECT_TRUE(s.customer.endsWith(u"様"_qs));
    EXPECT_TRUE(s.billing.isEmpty());  // the customer is billed himself
    EXPECT_EQ(s.plate, u"品川330あ1234");
    EXPECT_EQ(s.model, u"フィット");
    EXPECT_EQ(s.mileage, u"48,000 km");
    EXPECT_EQ(s.issuer.value(0), u"ガラビオ自動車株式会社");
    EXPECT_TRUE(s.issuer.contains(u"TEL 03-5400-1200"_qs));
    EXPECT_TRUE(s.issuer.contains(u"第3-1234号　関認第0567号"_qs));
    ASSERT_EQ(s.lines.size(), 4u);
    EXPECT_EQ(s.lines[1], (SheetLine{u"作業"_qs, u"202"_qs, u"法定１２ヶ月点検"_qs, u"1.00"_qs, u"12,000"_qs,
                                     u"12,000"_qs}));
    // The free line: no code, its special kind where the amount stands.
    EXPECT_EQ(s.lines[3], (SheetLine{u"部品"_qs, {}, u"ワイパーゴム"_qs, u"1.00"_qs, u"800"_qs, u"無償"_qs}));
    ASSERT_EQ(s.classes.size(), 2u);
    EXPECT_EQ(s.classes[0].name, u"車検整備");
    EXPECT_EQ(s.classes[0].amount, gv::Currency::fromLong(11000));
    EXPECT_EQ(s.classes[1].name, u"油脂");
    // Statutory costs apart from the taxed agency fee.
    ASSERT_EQ(s.statutoryCosts.size(), 4u);
    EXPECT_EQ(s.statutoryCosts[0], (SheetAmount{u"重量税"_qs, gv::Currency::fromLong(24600)}));
    ASSERT_EQ(s.taxedCosts.size(), 1u);
    EXPECT_EQ(s.taxedCosts[0], (SheetAmount{u"車検代行料"_qs, gv::Currency::fromLong(100)}));
    // Worked out by hand: sales 15,800 + tax 1,580 + taxed costs 100 + cost tax 10 + untaxed
    // 43,980 (24,600 + 17,650 + 1,700 + 30) = 61,470; less the deposit of 10,000.
    const std::vector<SheetAmount> totals{{u"作業計"_qs, gv::Currency::fromLong(12000)},
                                          {u"部品計"_qs, gv::Currency::fromLong(4800)},
                                          {u"値引"_qs, gv::Currency::fromLong(-1000)},
                                          {u"小計"_qs, gv::Currency::fromLong(15800)},
                                          {u"課税諸費用"_qs, gv::Currency::fromLong(100)},
                                          {u"消費税（10%）"_qs, gv::Currency::fromLong(1590)},
                                          {u"非課税諸費用"_qs, gv::Currency::fromLong(43980)},
                                          {u"合計"_qs, gv::Currency::fromLong(61470)},
                                          {u"お預り金"_qs, gv::Currency::fromLong(-10000)},
                                          {u"ご請求金額"_qs, gv::Currency::fromLong(51470)}};
    EXPECT_EQ(s.totals, totals);
    print->form()->unload();
}

// Classes 1 to 10 are labour, 11 to 20 parts: with every class holding an amount of its own,
// each counts under its own total and every class is listed in its order.
TEST_F(VoucherPrint, EveryClassCountsUnderItsOwnTotal) {
    for (int i = 1; i <= 20; ++i) {
        summary->SetValue(u"TDenSum-CD"_qs + QString::number(i), i);
        summary->SetValue(u"TDenSum-Mae"_qs + QString::number(i), i * 100);
        summary->SetValue(u"TDenSum-Nebiki"_qs + QString::number(i), 0);
        summary->SetValue(u"TDenSum-Ato"_qs + QString::number(i), i * 100);
    }
    auto print = handed();
    ASSERT_TRUE(print->show(0));
    const VoucherSheet& s = print->form()->sheet();
    ASSERT_EQ(s.classes.size(), 20u);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(s.classes[i - 1].amount, gv::Currency::fromLong(i * 100)) << i;
    }
    ASSERT_GE(s.totals.size(), 2u);
    EXPECT_EQ(s.totals[0], (SheetAmount{u"作業計"_qs, gv::Currency::fromLong(5500)}));  // 100 + ... + 1,000
    EXPECT_EQ(s.totals[1],
              (SheetAmount{u"部品計"_qs, gv::Currency::fromLong(15500)}));  // 1,100 + ... + 2,000
    print->form()->unload();
}

TEST_F(VoucherPrint, PrintedAsPdfTheFileHoldsTheVoucherAtItsPlaces) {
    auto print = handed();
    const QString pdf = printToPdf(*print);
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info) << pdf.toStdString();
    EXPECT_EQ(info->pages, 1);
    EXPECT_NEAR(info->widthPt, 595, 1);
    EXPECT_NEAR(info->heightPt, 842, 1);
    const QString fonts = gv::report::testing::pdfFonts(pdf);
    for (const QString& l : fonts.split(u'\n')) {
        if (l.contains(u"Noto"_qs)) {
            EXPECT_TRUE(l.contains(u" yes "_qs)) << l.toStdString();
        }
    }
    // The text as a search or a copy reads it: the kanji themselves.
    QString text = gv::report::testing::pdfText(pdf);
    text.remove(QRegularExpression(u"\\s"_qs));
    for (const char* expected :
         {"作業伝票", "伝票番号101", "山田", "品川330あ1234", "法定１２ヶ月点検", "エンジンオイル", "無償",
          "車検整備", "重量税", "自賠責保険料", "車検代行料", "消費税（10%）", "お預り金", "ご請求金額",
          "51,470円", "ガラビオ自動車株式会社", "関認第0567号"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // Words where the layout put them: the amount column right of 150 mm, the lines' names in
    // their column, one below the other.
    constexpr double kPtPerTwip = 1.0 / 20;
    const auto words = gv::report::testing::pdfWords(pdf);
    auto find = [&words](const QString& t) {
        return std::find_if(words.begin(), words.end(), [&t](const auto& w) { return w.text == t; });
    };
    const auto work = find(u"法定１２ヶ月点検"_qs);
    const auto oil = find(u"エンジンオイル"_qs);
    const auto free = find(u"無償"_qs);
    ASSERT_NE(work, words.end());
    ASSERT_NE(oil, words.end());
    ASSERT_NE(free, words.end());
    EXPECT_NEAR(work->box.left(), (720 + 1800) * kPtPerTwip, 1.5);
    EXPECT_NEAR(oil->box.top() - work->box.top(), 280 * kPtPerTwip, 1);
    EXPECT_NEAR(free->box.right(), (11906 - 720) * kPtPerTwip, 1.5);
    gv::report::testing::savePageImages(pdf, u"voucher-print"_qs);
    QFile::remove(pdf);
    print->form()->unload();
}

// A customer's name and a line's name of a million characters (another program wrote them):
// each prints what its box shows and no more, inside its box, and the rest of the voucher stays
// readable beside them.
TEST_F(VoucherPrint, ANameOfAMillionCharactersPrintsWithinItsBox) {
    const QString longName = QString(u"長名"_qs).repeated(500000);
    // Written past the suite's own checks, as another program writes.
    ws.db().executeNative(
        u"UPDATE TUserInfo SET [TUser-Name1]='%1', [TUser-Name2]='' WHERE [TUser-No]=1001"_qs.arg(longName));
    Record customer = read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1001"_qs);
    ASSERT_EQ(gv::vb::cstr(customer->GetValue(u"TUser-Name1")).size(), longName.size());
    line(2, u"作業"_qs, u"202"_qs, longName, u"1.00"_qs, u"12,000"_qs, u"12,000"_qs);
    auto print = handed(customer);
    print->hand(u"UserName"_qs, u"1001※"_qs + longName);
    const QString pdf = printToPdf(*print);
    ASSERT_FALSE(pdf.isEmpty());
    QString text = gv::report::testing::pdfText(pdf);
    text.remove(QRegularExpression(u"\\s"_qs));
    EXPECT_TRUE(text.contains(u"長名長名"_qs));
    // What the boxes show, not the million characters.
    EXPECT_LT(text.size(), 20000);
    for (const char* expected :
         {"作業伝票", "伝票番号101", "エンジンオイル", "ご請求金額", "ガラビオ自動車株式会社"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // Every word of the names lies on the sheet, clear of the company's name and the other lines.
    const auto words = gv::report::testing::pdfWords(pdf);
    std::vector<QRectF> others;
    for (const auto& w : words) {
        if (w.text.contains(u"ガラビオ自動車"_qs) || w.text == u"エンジンオイル" || w.text == u"ご請求金額") {
            others.push_back(w.box);
        }
    }
    ASSERT_GE(others.size(), 3u);
    int nameWords = 0;
    for (const auto& w : words) {
        if (!w.text.contains(u"長名"_qs)) {
            continue;
        }
        ++nameWords;
        EXPECT_GE(w.box.left(), 0);
        EXPECT_LE(w.box.right(), 595);
        for (const QRectF& other : others) {
            EXPECT_FALSE(gv::report::testing::inkOf(w.box).intersects(gv::report::testing::inkOf(other)))
                << w.text.left(10).toStdString();
        }
    }
    EXPECT_GE(nameWords, 2);
    gv::report::testing::savePageImages(pdf, u"voucher-million"_qs);
    QFile::remove(pdf);
    print->form()->unload();
}

using gv::report::testing::ofLength;

// Every text the voucher prints from its records at its column's full length: the customer's and
// the billed customer's names, honorifics and addresses, the voucher type's name, the company's
// lines, the vehicle's, a line's name, code and figures, a class's and a cost's names. Each
// prints whole in its own box, read back from the PDF, and no box lies over another.
TEST_F(VoucherPrint, TextsOfTheirColumnsFullLengthPrintWholeEachInItsOwnBox) {
    const QString name1 = ofLength(u"株式会社東北自動車整備技術研究所仙台北サービスセンター"_qs, 60);
    const QString name2 = ofLength(u"車両管理課整備計画係"_qs, 60);
    const QString street = ofLength(u"宮城県仙台市泉区明通三丁目三十一番地の一"_qs, 60);
    const QString block = ofLength(u"仙台北部中核工業団地"_qs, 60);
    const QString building = ofLength(u"第二管理棟東北自動車整備技術研究所ビル"_qs, 60);
    for (const double customer : {1001, 1002}) {
        ws.db().execute(
            u"UPDATE TUserInfo SET [TUser-Name1]=?, [TUser-Name2]=?, [TUser-KeishouNM]=?, "
            "[TUser-Post]=?, [TUser-Adr1]=?, [TUser-Tyome]=?, [TUser-Adr2]=?, [TUser-Adr3]=? "
            "WHERE [TUser-No]=?"_qs,
            {name1, name2, ofLength(u"御中"_qs, 10), u"981-329912"_qs, street, u"1234567890"_qs, block,
             building, customer});
    }
    ws.db().execute(
        u"UPDATE TSelfInfo SET [TSelfInfo-Name1]=?, [TSelfInfo-Name2]=?, [TSelfInfo-Jusho1]=?, "
        "[TSelfInfo-Jusho2]=?, [TSelfInfo-TEL]=?, [TSelfInfo-NNo]=?, [TSelfInfo-SNo]=? "
        "WHERE [TSelfInfo-BranchCD]=1"_qs,
        {ofLength(u"ガラビオ自動車株式会社東北統括本部"_qs, 40), ofLength(u"仙台北サービス工場"_qs, 40),
         street, building, ofLength(u"022-123-4567"_qs, 20), ofLength(u"第3-1234号"_qs, 20),
         ofLength(u"関認第0567号"_qs, 20)});
    ws.db().execute(u"UPDATE TVehiInfo SET [TVehi-Katasiki]=?, [TVehi-ShataiNo]=? WHERE [TVehi-No]=1"_qs,
                    {ofLength(u"DBA-GK3-"_qs, 30), ofLength(u"GK3-1234567-"_qs, 30)});
    ws.db().execute(u"UPDATE TGuide SET [TGuide-Title]=? WHERE [TGuide-TitleNo]=1003 AND [TGuide-Code]=3"_qs,
                    {ofLength(u"車検整備入庫（引取納車付）"_qs, 40)});
    ws.db().execute(u"UPDATE TJPSumName SET [TJPSum-Name]=? WHERE [TJPSum-Code]=2"_qs,
                    {ofLength(u"車検整備一般"_qs, 20)});
    ws.db().execute(u"UPDATE TDenHiyoInfo SET [TDenHiyo-Name1]=? WHERE [TDenHiyo-No]=101"_qs,
                    {ofLength(u"自動車重量税（エコカー減税適用）"_qs, 40)});
    const QString lineName = ofLength(u"フロントブレーキパッド交換（左右）"_qs, 60);
    line(2, u"作業"_qs, u"2147483647"_qs, lineName, u"99,999,999.99"_qs, u"999,999,999,999"_qs,
         u"999,999,999,999"_qs);
    // The customer billed is another than the voucher's.
    auto print = handed(read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1002"_qs));
    print->hand(u"PetName"_qs, ofLength(u"フィットハイブリッド"_qs, 40));
    const QString pdf = printToPdf(*print);
    ASSERT_FALSE(pdf.isEmpty());
    gv::report::testing::savePageImages(pdf, u"voucher-full"_qs);
    // The preview's run of the same sheet holds the items as the file was painted from them.
    print->form()->xCPR()->setValue(1);
    print->form()->xCmdBtn_Click(0);
    ASSERT_NE(print->form()->report(), nullptr);
    const gv::report::Document& document = print->form()->report()->document();
    const auto read = gv::report::testing::expectItemsReadWholeAndApart(document, pdf);
    const auto itemText = [&document](const QString& name) {
        const auto* t = gv::report::testing::textItem(document.pages.at(0), name);
        return t == nullptr ? QString() : t->text;
    };
    const QString honorific = ofLength(u"御中"_qs, 10);
    const QString address = u"〒981-329912　"_qs + street + u"1234567890丁目"_qs + block + building;
    EXPECT_EQ(itemText(u"LCustomer"_qs), name1 + u"　"_qs + name2 + u"　"_qs + honorific);
    EXPECT_EQ(itemText(u"LAddress"_qs), address);
    EXPECT_EQ(itemText(u"LBilling"_qs), u"請求先　"_qs + name1 + u"　"_qs + name2 + u"　"_qs + honorific);
    EXPECT_EQ(itemText(u"LBillingAddress"_qs), address);
    EXPECT_EQ(itemText(u"LNumber"_qs),
              u"伝票種別 "_qs + ofLength(u"車検整備入庫（引取納車付）"_qs, 40) + u"　　伝票番号 101"_qs);
    EXPECT_EQ(itemText(u"LIssuer0"_qs), ofLength(u"ガラビオ自動車株式会社東北統括本部"_qs, 40));
    EXPECT_EQ(itemText(u"LIssuer2"_qs), street);
    EXPECT_EQ(itemText(u"FClassName1"_qs), ofLength(u"車検整備一般"_qs, 20));
    EXPECT_EQ(itemText(u"FStatutoryName1"_qs), ofLength(u"自動車重量税（エコカー減税適用）"_qs, 40));
    bool lineFound = false;
    for (const auto& item : document.pages.at(0).items) {
        if (const auto* t = std::get_if<TextItem>(&item); t != nullptr && t->name == u"FName") {
            lineFound = lineFound || t->text == lineName;
        }
    }
    EXPECT_TRUE(lineFound);
    EXPECT_FALSE(read.empty());
    QFile::remove(pdf);
    print->form()->unload();
}

TEST_F(VoucherPrint, LinesBeyondAPageContinueWithTheHeaderAndTheTotalsCloseTheLastPage) {
    lines.setRowData(5, QVariant());
    for (int row = 5; row < 95; ++row) {
        line(row, u"部品"_qs, QString::number(6000 + row), u"部品%1"_qs.arg(row), u"1.00"_qs, u"100"_qs,
             u"100"_qs);
    }
    endLines(95);
    auto print = handed();
    ASSERT_TRUE(print->show(0));
    FQV2XD351* form = print->form();
    form->xCmdBtn_Click(0);  // a preview
    gv::report::Report* report = form->report();
    ASSERT_NE(report, nullptr);
    const auto& pages = report->document().pages;
    ASSERT_GE(pages.size(), 2u);
    int lineCount = 0;
    for (const auto& page : pages) {
        // Every page opens with the voucher's header and the column captions.
        ASSERT_NE(gv::report::testing::textItem(page, u"LTitle"_qs), nullptr);
        EXPECT_EQ(gv::report::testing::textItem(page, u"LPage"_qs)->text, u"%1 頁"_qs.arg(page.number));
        for (const auto& i : page.items) {
            if (const auto* t = std::get_if<TextItem>(&i); t != nullptr && t->name == u"FName") {
                ++lineCount;
                EXPECT_LE(t->rect.bottom(), 16838 - 720);
            }
        }
    }
    EXPECT_EQ(lineCount, 94);
    // The totals only on the last page, below its last line.
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        EXPECT_EQ(gv::report::testing::textItem(pages[p], u"FTotalCaption1"_qs), nullptr) << p;
    }
    const TextItem* billed = nullptr;
    for (int n = 1; n <= 12; ++n) {
        if (const TextItem* t = gv::report::testing::textItem(pages.back(), u"FTotalCaption%1"_qs.arg(n));
            t != nullptr) {
            billed = t;
        }
    }
    ASSERT_NE(billed, nullptr);
    EXPECT_EQ(billed->text, u"ご請求金額");
    ASSERT_NE(report->preview(), nullptr);
    EXPECT_TRUE(report->preview()->isShown());
    form->unload();
}

// 印刷 pressed again while the preview is open: the old preview goes, the new one stays shown.
TEST_F(VoucherPrint, PrintingAgainWhileThePreviewIsOpenShowsTheNewPreview) {
    auto print = handed();
    ASSERT_TRUE(print->show(0));
    FQV2XD351* form = print->form();
    form->xCmdBtn_Click(0);
    ASSERT_NE(form->report(), nullptr);
    form->xCmdBtn_Click(0);
    gv::report::Report* report = form->report();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->preview(), nullptr);
    EXPECT_TRUE(report->preview()->isShown());
    form->unload();
}

TEST_F(VoucherPrint, APrinterPrintsWithoutADialogAndTheCloseAnswersTheCaller) {
    auto print = handed();
    ASSERT_TRUE(print->show(0));
    FQV2XD351* form = print->form();
    EXPECT_EQ(form->xDPRName()->Text(), u"B");  // nothing saved: the default printer
    EXPECT_EQ(form->xCPR()->Value(), 1);
    form->xDPRName()->setText(u"A"_qs);
    form->xCPR()->setValue(0);
    form->xCmdBtn_Click(0);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].queue, u"A");
    EXPECT_EQ(printers.jobs()[0].pages, 1);
    env.click(form->xCmdBtn(11), gv::ui::ShiftKey);
    env.advance(500);
    EXPECT_EQ(terminated, QList<std::int32_t>{1});
}

}  // namespace
}  // namespace garavio::prints
