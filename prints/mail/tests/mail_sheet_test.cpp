// The mail outputs over a list made by hand: which rows are mailed and how their texts reach the
// sheet, long texts fitted into their boxes, and what the output says instead of printing.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/db/testing/test_server.h"
#include "platform/report/paint.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/run_time_error.h"
#include "prints/mail/mail_sheet.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

// The order of the keys matters as well as their spelling: List gives column c the key kKeys[c],
// so TVehi-DM is column 0, and the first test below both sets a mark and renames the key through
// that number. New keys belong at the end.
const QStringList kKeys{u"TVehi-DM"_qs,       u"UserNM"_qs,         u"TUser-KeishouNM"_qs,
                        u"TUser-Post"_qs,     u"UserJusho"_qs,      u"TVehi-PlateRikuNM"_qs,
                        u"TVehi-ShameiNM"_qs, u"TVehi-AishouNM"_qs, u"SM_GGEE"_qs,
                        u"SM_MM"_qs,          u"SM_DD"_qs,          u"TM_GGEE"_qs,
                        u"TM_MM"_qs,          u"TM_DD"_qs,          u"TVehi-TenMonth"_qs};

// A reminder list as the screen leaves it: the caption row, listed rows, then empty rows.
class List {
  public:
    // Row 0 is the caption row, so a list starts with one row and the first listed row gets index
    // 1. The columns have to exist before their keys are set.
    List() {
        grid.setCols(int(kKeys.size()));
        grid.setRows(1);
        for (int c = 0; c < kKeys.size(); ++c) {
            grid.setColKey(c, kKeys[c]);
        }
    }
    // A listed row: texts by key; the name's data is the name.
    void row(const QHash<QString, QString>& texts) {
        // The row count before growing is the index of the new row: with only the caption row,
        // Rows() is 1 and the first listed row becomes row 1. The row numbers expected in the
        // omissions further down count the same way.
        const int r = grid.Rows();
        grid.setRows(r + 1);
        // Only the given keys are written, the other cells keep what a new row holds. A key has to
        // belong to a column already, so a test that uses a column outside kKeys adds it before
        // calling this.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            grid.setText(r, grid.ColIndex(it.key()), it.value());
        }
        // A row given without a name still has its data set, to the null string that value()
        // returns for a missing key.
        grid.setData(r, grid.ColIndex(u"UserNM"_qs), texts.value(u"UserNM"_qs));
    }
    // These rows get neither texts nor data. As row() appends at the end, call this after the last
    // listed row to keep the order the screen leaves.
    void emptyRows(int n) { grid.setRows(grid.Rows() + n); }
    gv::ui::Grid grid;
};

// One grid is read as two kinds of postcard, so the same row shows which columns each kind takes:
// the SM_ cells for the inspection date, the TM_ cells and TVehi-TenMonth for the check. The cells
// hold line breaks and padding on purpose, to show how they are tidied.
TEST(MailAddressees, OnlyRowsMarkedWithANameAreMailedWithTheirTextsAsTheSheetWritesThem) {
    List list;
    list.row({{u"TVehi-DM"_qs, u"○"_qs},
              {u"UserNM"_qs, u"有限会社 大井モータース\r\n車両管理課"_qs},
              {u"TUser-KeishouNM"_qs, u"御中"_qs},
              {u"TUser-Post"_qs, u"140-0011"_qs},
              {u"UserJusho"_qs, u"東京都品川区東大井5丁目2-9\r\n大井ビル3階"_qs},
              {u"TVehi-PlateRikuNM"_qs, u"品川    400つ5203"_qs},
              {u"TVehi-ShameiNM"_qs, u"トヨタ"_qs},
              {u"TVehi-AishouNM"_qs, u"ハイエース"_qs},
              {u"SM_GGEE"_qs, u"令和　９年"_qs},
              {u"SM_MM"_qs, u"　１月"_qs},
              {u"SM_DD"_qs, u"２５日"_qs},
              {u"TM_GGEE"_qs, u"令和　８年"_qs},
              {u"TM_MM"_qs, u"１２月"_qs},
              {u"TM_DD"_qs, u"　１日"_qs},
              {u"TVehi-TenMonth"_qs, u"6"_qs}});
    // A row marked × stays out, which leaves two addressees from the three listed rows.
    list.row({{u"TVehi-DM"_qs, u"×"_qs}, {u"UserNM"_qs, u"佐々木 美咲"_qs}});
    // This row has a post code but no address text and is mailed all the same; it also has no
    // honorific, which leads to the default checked below.
    list.row(
        {{u"TVehi-DM"_qs, u"○"_qs}, {u"UserNM"_qs, u"田中 一郎"_qs}, {u"TUser-Post"_qs, u"140-0001"_qs}});
    list.emptyRows(5);
    // A mark left on an empty row mails nobody.
    list.grid.setText(list.grid.Rows() - 1, 0, u"○"_qs);

    const auto inspection = markedAddressees(list.grid, MailKind::InspectionPostcard);
    ASSERT_EQ(inspection.size(), 2u);
    const MailAddressee& a = inspection[0];
    // A line break in the cell becomes a border between list entries, so each entry is one printed
    // line. The address below is split the same way.
    EXPECT_EQ(a.name, (QStringList{u"有限会社 大井モータース"_qs, u"車両管理課"_qs}));
    EXPECT_EQ(a.honorific, u"御中");
    EXPECT_EQ(a.address, (QStringList{u"東京都品川区東大井5丁目2-9"_qs, u"大井ビル3階"_qs}));
    EXPECT_EQ(a.postCode, u"140-0011");
    // The run of four blanks in the cell comes out as a single blank.
    EXPECT_EQ(a.plate, u"品川 400つ5203");
    // The car is two cells, TVehi-ShameiNM and TVehi-AishouNM, joined with one blank.
    EXPECT_EQ(a.car, u"トヨタ ハイエース");
    EXPECT_EQ(a.due, u"令和９年１月２５日");
    // The row does hold 6 in TVehi-TenMonth, but an inspection postcard leaves the interval empty.
    EXPECT_TRUE(a.interval.isEmpty());
    // Without an honorific of the customer's own: 様.
    EXPECT_EQ(inspection[1].name, QStringList{u"田中 一郎"_qs});
    EXPECT_EQ(inspection[1].honorific, u"様");

    const auto check = markedAddressees(list.grid, MailKind::CheckPostcard);
    ASSERT_EQ(check.size(), 2u);
    EXPECT_EQ(check[0].due, u"令和８年１２月１日");
    EXPECT_EQ(check[0].interval, u"6");

    // A list without the mark column mails nobody.
    list.grid.setColKey(0, u"DM"_qs);
    // Column 0 still holds its ○ marks and only its key has changed, so the mark column must be
    // found by key and not by position.
    EXPECT_TRUE(markedAddressees(list.grid, MailKind::Labels).empty());
}

// Every row marked ○ is mailed whatever its name holds (nothing, blanks, line breaks), the end of
// the list being told by the marks; a marked row without an address is named instead, once per
// customer on labels and envelopes.
TEST(MailAddressees, EveryMarkedRowWithAnAddressIsMailedAndTheOthersAreNamed) {
    List list;
    // kKeys has no customer number, so its column is added here, before the first row writes to
    // that key.
    list.grid.setCols(list.grid.Cols() + 1);
    list.grid.setColKey(list.grid.Cols() - 1, u"TUser-No"_qs);
    // Each row made here is marked ○, so name, post code and address alone decide whether it is
    // mailed or named as omitted.
    const auto row = [&list](const QString& name, const QString& post, const QString& address,
                             const QString& customer, const QString& plate) {
        list.row({{u"TVehi-DM"_qs, u"○"_qs},
                  {u"UserNM"_qs, name},
                  {u"TUser-Post"_qs, post},
                  {u"UserJusho"_qs, address},
                  {u"TUser-No"_qs, customer},
                  {u"TVehi-PlateRikuNM"_qs, plate}});
    };
    row({}, u"140-0001"_qs, u"東京都品川区北品川1-1"_qs, u"1"_qs, u"品川 500あ1"_qs);
    // The name consists of an ideographic space, a blank and a line break. It counts as no name,
    // yet the row is mailed for its address, even without a post code.
    row(u"　 \r\n "_qs, {}, u"東京都品川区南品川2-2"_qs, u"2"_qs, u"品川 500あ2"_qs);
    // This row and the next are two vehicles of customer 3, with neither post code nor address.
    // Postcards name both rows as omitted, labels only the first.
    row(u"田中 一郎"_qs, {}, {}, u"3"_qs, u"品川 500あ3"_qs);
    row(u"田中 一郎"_qs, {}, {}, u"3"_qs, u"品川 500あ4"_qs);
    // An address holding nothing but a line break counts as missing. With no name and no plate
    // either, this row tests the notice's wording for a nameless line.
    row({}, {}, u"\r\n"_qs, u"4"_qs, {});
    // A post code alone is enough to be mailed; a row is omitted only when the address is missing
    // too.
    row(u"佐藤 花子"_qs, u"140-0004"_qs, {}, u"5"_qs, u"品川 500あ5"_qs);
    list.emptyRows(5);

    std::vector<MailOmission> omitted;
    const auto postcards = markedAddressees(list.grid, MailKind::InspectionPostcard, &omitted);
    // Rows 1, 2 and 6 are mailed, rows 3 to 5 are omitted.
    ASSERT_EQ(postcards.size(), 3u);
    // A blank name gives an empty list, not a list with one empty line in it.
    EXPECT_TRUE(postcards[0].name.isEmpty());
    EXPECT_EQ(postcards[0].address, QStringList{u"東京都品川区北品川1-1"_qs});
    EXPECT_EQ(postcards[0].honorific, u"様");
    EXPECT_TRUE(postcards[1].name.isEmpty());
    EXPECT_EQ(postcards[1].address, QStringList{u"東京都品川区南品川2-2"_qs});
    EXPECT_EQ(postcards[2].postCode, u"140-0004");
    // The first number is the grid row, so 3 is the third row below the caption. The omissions
    // come in list order.
    EXPECT_EQ(omitted, (std::vector<MailOmission>{{3, u"田中 一郎"_qs, u"品川 500あ3"_qs},
                                                  {4, u"田中 一郎"_qs, u"品川 500あ4"_qs},
                                                  {5, {}, {}}}));
    const QString notice = omissionNotice(omitted);
    EXPECT_TRUE(notice.startsWith(u"○ の付いた行のうち次の 3 件は住所がないため印刷されません。"_qs))
        << notice.toStdString();
    // A line of the notice is the row number, the name and the plate, parted by ideographic
    // spaces; row 5, which has no name, gets （名前なし） in its place.
    EXPECT_TRUE(notice.contains(u"\n3 行目　田中 一郎　品川 500あ3"_qs)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(u"\n5 行目　（名前なし）"_qs)) << notice.toStdString();

    // The vector is used again, so it is emptied to let the comparison below see only what the
    // labels call reports.
    omitted.clear();
    EXPECT_EQ(markedAddressees(list.grid, MailKind::Labels, &omitted).size(), 3u);
    // Row 4 is gone because it has the same customer number as row 3. The three labels remain, as
    // their customers 1, 2 and 5 all differ.
    EXPECT_EQ(omitted, (std::vector<MailOmission>{{3, u"田中 一郎"_qs, u"品川 500あ3"_qs}, {5, {}, {}}}));
    // With nothing omitted the notice is empty, so a caller can tell from the text whether there
    // is anything to say.
    EXPECT_TRUE(omissionNotice({}).isEmpty());
}

// One addressee whose address and name are each a single long line goes through three kinds of
// sheet. First the laid out items are checked for text and type size, then the words of the
// written PDF for their position.
TEST(MailSheets, ALongAddressAndNameAreSetSmallerToStayInsideTheirBoxes) {
    gv::ui::test::TestEnv env;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
    MailRun run;
    run.kind = MailKind::InspectionPostcard;
    MailAddressee a;
    a.postCode = u"981-3299"_qs;
    a.address = {u"宮城県仙台市泉区明通三丁目三十一番地の一　仙台北部中核工業団地第二管理棟"_qs};
    a.name = {u"株式会社　東北自動車整備技術研究所　仙台北サービスセンター"_qs};
    a.honorific = u"御中"_qs;
    a.due = u"令和９年１月３１日"_qs;
    run.addressees = {a};
    run.sender.name = u"ガラビオ自動車株式会社"_qs;
    // The sentence is taken once, for the postcard, and stays in the run while the loop changes
    // only the kind.
    run.invitation = defaultInvitation(run.kind);
    for (MailKind kind : {MailKind::InspectionPostcard, MailKind::Labels, MailKind::Envelopes}) {
        SCOPED_TRACE(int(kind));
        run.kind = kind;
        auto report = makeMailReport(run, gv::report::PrintSystem::kPdfPrinter);
        ASSERT_TRUE(report->run());
        const auto& pages = report->document().pages;
        ASSERT_EQ(pages.size(), 1u);
        // Items on a label sheet carry the label's number, counted from 1, after their name, so
        // the only addressee is in FAddress1_1 and FName1_1. Postcards and envelopes use the bare
        // names.
        const QString suffix = kind == MailKind::Labels ? u"_1"_qs : QString();
        for (const char* name : {"FAddress1", "FName1"}) {
            const auto* item = gv::report::testing::textItem(pages[0], QString::fromLatin1(name) + suffix);
            ASSERT_NE(item, nullptr) << name;
            // Whole, in a smaller type than the box's own or on more lines of it.
            EXPECT_TRUE(item->text.startsWith(name[1] == 'A' ? a.address[0] : a.name[0])) << name;
            // The second letter tells FAddress1 from FName1. The text check above uses startsWith
            // because the honorific may follow the name in the same item.
            const bool address = name[1] == 'A';
            // These are the type sizes the boxes have before any fitting, for labels, envelopes
            // and postcards in turn. They have to follow the layout: if a box is given a larger
            // type there, the matching number here must grow with it.
            const double own = kind == MailKind::Labels      ? (address ? 9 : 11)
                               : kind == MailKind::Envelopes ? (address ? 14 : 20)
                                                             : (address ? 12 : 16);
            // An equal size passes too, since a long text may be broken over more lines instead of
            // being set smaller.
            EXPECT_LE(item->font.size, own) << name;
        }
        // On paper every word ends inside the sheet's text area.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"long.pdf"_qs);
        gv::report::writePdf(report->document(), pdf);
        gv::report::testing::savePageImages(pdf, u"mail-long-%1"_qs.arg(int(kind)));
        const auto words = gv::report::testing::pdfWords(pdf);
        ASSERT_FALSE(words.empty());
        // The paper width is in twentieths of a point, while the word boxes from the PDF are in
        // points.
        const double sheetWidthPt = report->document().setup.paperWidth / 20;
        for (const auto& w : words) {
            // 8 mm are 8 * 72 / 25.4, about 22.7 points. With one point of tolerance a word has to
            // end at least about 21.7 points before the right edge. The other three edges are not
            // checked here.
            EXPECT_LE(w.box.right(), sheetWidthPt - 8 * 72 / 25.4 + 1) << w.text.toStdString();
        }
    }
}

using gv::report::testing::ofLength;

// Names and addresses of their columns' full sixty characters print whole on every mail sheet,
// read back from the PDF, each word inside its own item's box and no box over another's,
// the neighbouring labels' included.
TEST(MailSheets, NamesAndAddressesOfTheirFullLengthPrintWholeEachInItsOwnBox) {
    gv::ui::test::TestEnv env;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
    MailAddressee a;
    a.postCode = u"981-3299"_qs;
    a.address = {ofLength(u"宮城県仙台市泉区明通三丁目三十一番地の一仙台北部中核工業団地"_qs, 60),
                 ofLength(u"第二管理棟東北自動車整備技術研究所ビル"_qs, 60)};
    a.name = {ofLength(u"株式会社東北自動車整備技術研究所仙台北サービスセンター"_qs, 60),
              ofLength(u"車両管理課整備計画係"_qs, 60)};
    a.honorific = u"御中"_qs;
    a.due = u"令和９年１２月３１日"_qs;
    a.plate = u"宮城 300 あ 12-34"_qs;
    struct Case {
        MailKind kind;
        long labels;
    };
    // Each case passes its number to labelSheetOf, so the kinds that are not labels need one as
    // well.
    for (const Case c :
         {Case{MailKind::InspectionPostcard, 12}, Case{MailKind::Envelopes, 12}, Case{MailKind::Labels, 10},
          Case{MailKind::Labels, 12}, Case{MailKind::Labels, 21}, Case{MailKind::Labels, 24}}) {
        SCOPED_TRACE(u"%1 %2"_qs.arg(mailKindName(c.kind)).arg(c.labels).toStdString());
        MailRun run;
        run.kind = c.kind;
        run.labels = labelSheetOf(c.labels);
        // A label sheet is filled completely with copies of the same addressee, so that texts
        // running over into a neighbouring label would show; the other kinds get one addressee.
        run.addressees.assign(c.kind == MailKind::Labels ? std::size_t(c.labels) : 1u, a);
        run.sender.name = u"ガラビオ自動車株式会社"_qs;
        run.invitation = isPostcard(c.kind) ? defaultInvitation(c.kind) : QStringList();
        auto report = makeMailReport(run, gv::report::PrintSystem::kPdfPrinter);
        ASSERT_TRUE(report->run());
        const auto& page = report->document().pages.at(0);
        // Every addressee's address and name lines are the items' texts whole.
        for (std::size_t i = 0; i < run.addressees.size(); ++i) {
            // The suffix counts from 1 while the index counts from 0: the last of 24 labels has
            // index 23 and the suffix _24.
            const QString n = c.kind == MailKind::Labels ? u"_%1"_qs.arg(i + 1) : QString();
            const auto item = [&](const char* field) {
                const auto* t = gv::report::testing::textItem(page, QString::fromLatin1(field) + n);
                // A missing item reads as an empty text, so the comparison fails with a message
                // instead of the test stopping on a null pointer.
                return t == nullptr ? QString() : t->text;
            };
            EXPECT_EQ(item("FAddress1"), a.address[0]);
            EXPECT_EQ(item("FAddress2"), a.address[1]);
            EXPECT_EQ(item("FName1"), a.name[0]);
            // The honorific stands after the last line of the name, parted by an ideographic
            // space; here that is the second line.
            EXPECT_EQ(item("FName2"), a.name[1] + u"　御中"_qs);
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"full.pdf"_qs);
        gv::report::writePdf(report->document(), pdf);
        gv::report::testing::expectItemsReadWholeAndApart(report->document(), pdf);
        gv::report::testing::savePageImages(pdf, u"mail-full-%1-%2"_qs.arg(int(c.kind)).arg(c.labels));
    }
}

// Names of a million characters (another program wrote them) print what their boxes show and no
// more, inside their boxes, on every mail sheet; the neighbouring label keeps its own name.
TEST(MailSheets, NamesOfAMillionCharactersPrintWithinTheirBoxes) {
    gv::ui::test::TestEnv env;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
    MailAddressee huge;
    huge.postCode = u"140-0001"_qs;
    huge.address = {u"長"_qs.repeated(1000000)};
    huge.name = {u"名"_qs.repeated(1000000)};
    huge.honorific = u"様"_qs;
    // The copy keeps the post code and honorific, then address and name are replaced by ordinary
    // ones. Standing second in the run, it is the neighbour whose name has to survive.
    MailAddressee next = huge;
    next.address = {u"東京都品川区北品川1-1"_qs};
    next.name = {u"田中 一郎"_qs};
    for (MailKind kind : {MailKind::InspectionPostcard, MailKind::Labels, MailKind::Envelopes}) {
        SCOPED_TRACE(int(kind));
        MailRun run;
        run.kind = kind;
        run.addressees = {huge, next};
        run.sender.name = u"ガラビオ自動車株式会社"_qs;
        auto report = makeMailReport(run, gv::report::PrintSystem::kPdfPrinter);
        ASSERT_TRUE(report->run());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"huge.pdf"_qs);
        gv::report::writePdf(report->document(), pdf);
        const QString text = gv::report::testing::pdfText(pdf);
        // Two million characters go in for the first addressee. A text merely hidden outside its
        // box would still be in the PDF and be read back, so this low limit shows that the surplus
        // is never written.
        EXPECT_LT(text.size(), 20000);
        // 田中 occurs only in the second addressee's name, so finding it proves that the long one
        // did not push it out.
        EXPECT_TRUE(text.contains(u"田中"_qs));
        const double sheetWidthPt = report->document().setup.paperWidth / 20;
        for (const auto& w : gv::report::testing::pdfWords(pdf)) {
            // Only the first ten characters go into a failure message, since a word here can be
            // very long.
            EXPECT_GE(w.box.left(), 0) << w.text.left(10).toStdString();
            EXPECT_LE(w.box.right(), sheetWidthPt) << w.text.left(10).toStdString();
        }
    }
}

// A customer with two vehicles due is sent one label and one envelope, but a postcard for each
// vehicle; a list without customer numbers tells customers by name and address.
TEST(MailAddressees, LabelsAndEnvelopesGoOncePerCustomerAndPostcardsOncePerVehicle) {
    List list;
    list.grid.setCols(list.grid.Cols() + 1);
    const int number = list.grid.Cols() - 1;
    list.grid.setColKey(number, u"TUser-No"_qs);
    const auto vehicle = [&list, number](const QString& customer, const QString& name, const QString& plate,
                                         const QString& mark = u"○"_qs) {
        list.row({{u"TVehi-DM"_qs, mark},
                  {u"UserNM"_qs, name},
                  {u"TUser-Post"_qs, u"140-0001"_qs},
                  {u"UserJusho"_qs, u"東京都品川区北品川1-1"_qs},
                  {u"TVehi-PlateRikuNM"_qs, plate}});
        // The customer number is written by column index into the row just appended, which is the
        // last one only until another row is added.
        list.grid.setText(list.grid.Rows() - 1, number, customer);
    };
    vehicle(u"7"_qs, u"田中 一郎"_qs, u"品川 500 あ 1"_qs);
    vehicle(u"8"_qs, u"田中 一郎"_qs, u"品川 500 あ 2"_qs);  // a namesake at the same address
    // Customer 7 returns after another customer's row, so repeats have to be recognised across the
    // whole list and not just between neighbours.
    vehicle(u"7"_qs, u"田中 一郎"_qs, u"品川 500 あ 3"_qs);
    // The first vehicle of customer 9 is not marked. It must not use up the customer's one label,
    // which the next row is still owed.
    vehicle(u"9"_qs, u"佐藤 花子"_qs, u"品川 500 あ 4"_qs, u"×"_qs);
    vehicle(u"9"_qs, u"佐藤 花子"_qs, u"品川 500 あ 5"_qs);
    list.emptyRows(5);
    // Names and addresses repeat across these rows while each plate is unique, so the plates tell
    // which rows were taken and in what order.
    const auto plates = [](const std::vector<MailAddressee>& addressees) {
        QStringList p;
        for (const MailAddressee& a : addressees) {
            p << a.plate;
        }
        return p;
    };
    const QStringList all{u"品川 500 あ 1"_qs, u"品川 500 あ 2"_qs, u"品川 500 あ 3"_qs, u"品川 500 あ 5"_qs};
    // The first marked row of each customer is the one kept: plate 3 falls away behind plate 1,
    // and plate 5 stands for customer 9.
    const QStringList once{u"品川 500 あ 1"_qs, u"品川 500 あ 2"_qs, u"品川 500 あ 5"_qs};
    EXPECT_EQ(plates(markedAddressees(list.grid, MailKind::InspectionPostcard)), all);
    EXPECT_EQ(plates(markedAddressees(list.grid, MailKind::CheckPostcard)), all);
    EXPECT_EQ(plates(markedAddressees(list.grid, MailKind::Labels)), once);
    EXPECT_EQ(plates(markedAddressees(list.grid, MailKind::Envelopes)), once);

    // With the key renamed there is no TUser-No column any more, so name and address decide.
    // Customers 7 and 8 share both and fall together into plate 1, leaving two labels where there
    // were three.
    list.grid.setColKey(number, u"TUser-Code"_qs);
    EXPECT_EQ(plates(markedAddressees(list.grid, MailKind::Labels)),
              (QStringList{u"品川 500 あ 1"_qs, u"品川 500 あ 5"_qs}));
}

// Every sheet keeps what it prints at least the printable margin from the paper's edge, the
// label sheets whose labels reach the edge included: read back from the PDF as a viewer does.
TEST(MailSheets, EverySheetPrintsInsideThePrintableMargin) {
    gv::ui::test::TestEnv env;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
    MailRun run;
    // Twenty-four addressees fill the largest label sheet exactly and run past the first page of
    // the smaller ones, so later pages are covered too.
    for (int i = 0; i < 24; ++i) {
        MailAddressee a;
        a.postCode = u"981-3299"_qs;
        a.address = {u"宮城県仙台市泉区明通三丁目三十一番地の一　仙台北部中核工業団地"_qs,
                     u"第二管理棟　東北自動車整備技術研究所ビル１２階"_qs};
        a.name = {u"株式会社　東北自動車整備技術研究所"_qs, u"仙台北サービスセンター　車両管理課"_qs};
        a.honorific = u"御中"_qs;
        a.due = u"令和９年１２月３１日"_qs;
        a.interval = u"12"_qs;
        a.plate = u"宮城 300 あ 12-34"_qs;
        a.car = u"トヨタ ハイエースバン スーパーGL ダークプライムII"_qs;
        run.addressees.push_back(a);
    }
    run.sender = {u"ガラビオ自動車株式会社　仙台北サービスセンター"_qs,
                  {u"宮城県仙台市泉区明通三丁目三十一番地の一　仙台北部中核工業団地"_qs},
                  u"022-000-0000"_qs};
    struct Case {
        MailKind kind;
        long labels;
    };
    const Case cases[] = {{MailKind::InspectionPostcard, 12},
                          {MailKind::CheckPostcard, 12},
                          {MailKind::Envelopes, 12},
                          {MailKind::Labels, 10},
                          {MailKind::Labels, 12},
                          {MailKind::Labels, 21},
                          {MailKind::Labels, 24}};
    constexpr double kPointsPerMm = 72 / 25.4;
    const double margin = kPrintableMarginMm * kPointsPerMm;
    for (const Case& c : cases) {
        SCOPED_TRACE(u"%1 %2"_qs.arg(mailKindName(c.kind)).arg(c.labels).toStdString());
        run.kind = c.kind;
        run.labels = labelSheetOf(c.labels);
        // The run is shared by all cases, so the sentence is set anew each time; otherwise a
        // postcard's sentence would stay in the run for envelopes and labels.
        run.invitation = isPostcard(c.kind) ? defaultInvitation(c.kind) : QStringList();
        auto report = makeMailReport(run, gv::report::PrintSystem::kPdfPrinter);
        ASSERT_TRUE(report->run());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"sheet.pdf"_qs);
        gv::report::writePdf(report->document(), pdf);
        const auto info = gv::report::testing::pdfInfo(pdf);
        ASSERT_TRUE(info);
        // QRectF takes a width and a height rather than a second corner, so the margin is taken
        // off twice: once for the shifted origin and once for the far edge.
        const QRectF inside(margin, margin, info->widthPt - 2 * margin, info->heightPt - 2 * margin);
        const auto words = gv::report::testing::pdfWords(pdf);
        // Without this a PDF with no words would pass, as the loop below would have nothing to
        // check.
        ASSERT_GT(words.size(), 10u);
        for (const auto& w : words) {
            EXPECT_TRUE(inside.contains(w.box))
                << w.text.toStdString() << " at " << w.box.left() / kPointsPerMm << ", "
                << w.box.top() / kPointsPerMm << " to " << w.box.right() / kPointsPerMm << ", "
                << w.box.bottom() / kPointsPerMm << " mm";
        }
        // The sheet still carries every addressee's name.
        const QString text = gv::report::testing::pdfText(pdf);
        // Every addressee has the honorific 御中 and it is printed once for each, so the count must
        // be 24. The sender's texts must stay free of it for this to hold.
        EXPECT_EQ(text.count(u"御中"_qs), int(run.addressees.size()));
        if (c.kind == MailKind::Labels) {
            gv::report::testing::savePageImages(pdf, u"mail-margins-labels-%1"_qs.arg(c.labels));
        }
    }
}

// Each case makes a new output object, hands it the list and tries to show it. A refusal has three
// signs: show() returns false, exactly one message appears, and TerminateForm is not emitted.
TEST(MailOutput, AKindItDoesNotPrintOrAListWithoutAMarkedRowIsSaidAndNothingOpens) {
    gv::ui::test::TestEnv env;
    List list;
    list.row({{u"TVehi-DM"_qs, u"×"_qs}, {u"UserNM"_qs, u"田中 一郎"_qs}});
    list.emptyRows(5);
    struct Case {
        std::int32_t kind;
        const char* message;
    };
    // The list has no marked row in any case, so the message for 99 also shows that the kind is
    // judged before the list. 44 and 6 are accepted as kinds and fail on the list.
    for (const Case c : {Case{99, "出力種別 99 は印刷できません。"},
                         Case{44, "印刷する宛先がありません。一覧で ○ の付いた行が印刷されます。"},
                         Case{6, "印刷する宛先がありません。一覧で ○ の付いた行が印刷されます。"}}) {
        SCOPED_TRACE(c.kind);
        auto output = gv::outside::createEntryObject<gv::outside::HandOffLibrary>(u"QV2XDPH51"_qs);
        QList<std::int32_t> answers;
        QObject::connect(output.get(), &gv::outside::HandOffLibrary::TerminateForm,
                         [&answers](std::int32_t next) { answers.append(next); });
        // The explicit type makes the variant hold a QObject pointer and not a Grid pointer, which
        // is a different type to QVariant. Only the pointer is handed over; the grid stays with
        // the list, which outlives the output.
        output->hand(u"List"_qs, QVariant::fromValue<QObject*>(&list.grid));
        output->hand(u"TitleName3"_qs, u"Garavio"_qs);
        // Messages of the previous case are dropped, so the comparison below sees only this one's.
        env.clearMessages();
        env.answer(gv::ui::Answer::Ok);
        EXPECT_FALSE(output->show(c.kind));
        EXPECT_EQ(env.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(answers.isEmpty());
    }
    auto output = gv::outside::createEntryObject<gv::outside::HandOffLibrary>(u"QV2XDPH51"_qs);
    try {
        // A name the output does not know has to raise an error; ADD_FAILURE is reached only when
        // the call returns normally.
        output->hand(u"VehiNo"_qs, 3);
        ADD_FAILURE() << "VehiNo was taken";
    } catch (const gv::RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

// On both targets: what the garage sets is read over the suite's connection.
class MailSettings : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    // The fixture is built anew for each test and target, so rows inserted by one run are set up
    // on that run's own workstation object.
    gv::schema::testing::Workstation ws{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothTargets, MailSettings, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(MailSettings, TheBranchSendsTheGaragesLinesInviteAndTheOptionChoosesTheLabelSheet) {
    MailRun run;
    run.kind = MailKind::CheckPostcard;
    // The kind has to be set before this call because it decides which sentence is read. The 2
    // selects the branch, here 北支店, and the results are written into the run passed in.
    readMailSettings(ws.db(), 2, run);
    EXPECT_EQ(run.sender.name, u"ガラビオ自動車株式会社　北支店");
    EXPECT_EQ(run.sender.address, QStringList{u"東京都練馬区北町一丁目23番4号"_qs});
    EXPECT_EQ(run.sender.telephone, u"03-3931-5500");
    // Nothing set: the postcard's own sentence and the sheet of twelve.
    EXPECT_EQ(run.invitation, defaultInvitation(MailKind::CheckPostcard));
    EXPECT_EQ(run.labels.perSheet, 12);

    // Of these rows only two may be printed. They are inserted in reverse to show that the order
    // comes from the table's columns; 消した行 has a deletion date and is left out although its sort
    // value is lowest, and the 1501 row belongs to another title number.
    ws.db().execute(
        u"INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], "
        u"[TGuide-DlDate]) "
        u"VALUES (1502, 7, '二行目', 2, 0), (1502, 3, '一行目', 1, 0), (1502, 9, '消した行', 0, 20260101), "
        u"(1501, 1, '車検の文面', 1, 0)"_qs);
    ws.db().execute(u"INSERT INTO QVSysOption (Category, OptNo, Value) VALUES ('QV2XDPH51', 5, 21)"_qs);
    // The same run is read again, so the stored lines must replace the default sentence from the
    // first reading, not follow it.
    readMailSettings(ws.db(), 2, run);
    EXPECT_EQ(run.invitation, (QStringList{u"一行目"_qs, u"二行目"_qs}));
    EXPECT_EQ(run.labels.perSheet, 21);
    // Twenty-one labels in three columns make seven rows.
    EXPECT_EQ(run.labels.columns, 3);
    // Labels say no sentence.
    run.kind = MailKind::Labels;
    // The run still holds the two lines read above, so this also shows that reading for labels
    // clears them.
    readMailSettings(ws.db(), 2, run);
    EXPECT_TRUE(run.invitation.isEmpty());
}

}  // namespace
}  // namespace garavio::prints
