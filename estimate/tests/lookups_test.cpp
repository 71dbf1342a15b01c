// The look-ups of the estimate form: the customer and vehicle lists of the navigation grid, the
// address of a postal code, the browser windows of the buyer's map, the stock vehicle's state
// and picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "outside/outside_libraries.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"

namespace garavio::estimate {
namespace {

using testing::errorLog;
using testing::errorLogPath;

// Each test gets a fresh form on the sample data. A test that checks the log or the message boxes
// relies on both starting out empty.
class EstimateLookups : public ::testing::Test {
  protected:
    EstimateLookups() { QFile::remove(errorLogPath()); }

    // The result is dereferenced without a check, so it is for estimates that are expected to
    // open. The form stays with the fixture; callers just borrow it.
    FQV2VSEO01& open(std::int32_t mode, double orderNo) { return *fixture.openClean(mode, orderNo); }
    // The grid's rows below its caption row, each as its cells joined by "|".
    static QStringList gridRows(const gv::ui::Grid& grid) {
        QStringList rows;
        // Row 0 holds the captions. Hidden columns are included, so the number in column 0, which
        // the user does not see, can be compared too.
        for (int r = 1; r < grid.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c) {
                cells << grid.text(r, c);
            }
            rows << cells.join(u'|');
        }
        return rows;
    }

    testing::EstimateFixture fixture;
};

TEST_F(EstimateLookups, CustomerListFindsNamesByTheirBeginningWithTheirAddressLines) {
    // The rows are built for the address: 9001 lacks the middle line and has a block number of
    // '0', 9002 lacks the last line, and 9003 has no address at all. 9004 has a deletion date and
    // must not be listed. They are written over a second connection, apart from the form's own.
    fixture.otherConnection().execute(
        u"INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Adr1], [TUser-Tyome], [TUser-Adr2], "
        u"[TUser-Adr3], [TUser-TEL1], [TUser-DlDate]) VALUES "
        u"(9001, 'ナビ 一郎', '練馬区北町', '0', NULL, 'ハイツ2F', '03-1', 0), "
        u"(9002, 'ナビ 二郎', '練馬区豊玉北', '3', '5-1', NULL, '03-2', 0), "
        u"(9003, 'ナビ 三郎', NULL, NULL, NULL, NULL, NULL, 0), "
        u"(9004, 'ナビ 消去', '練馬区', NULL, NULL, NULL, NULL, 20240101)");
    FQV2VSEO01& form = open(2, 0);
    const QString crlf = QStringLiteral("\r\n");
    // The block number is padded to 30 characters before its suffix: one digit and 29 blanks.
    const QString chome = QStringLiteral("3") + QString(29, u' ') + QStringLiteral("丁目");
    struct Case {
        QString typed;
        QStringList rows;  // number, name, address, telephone; empty: the grid is hidden
    };
    // The rows come sorted by name, which puts 9003 before 9002. An empty middle line keeps its
    // line break when a last line follows, hence two breaks for 9001, but a missing last line
    // leaves none at the end, as 9002 shows. The quote in "John O'B" has to reach the database as
    // text.
    for (const Case& c : {
             Case{
                 QStringLiteral("ナビ"),
                 {QStringLiteral("9001|ナビ 一郎|練馬区北町") + crlf + crlf + QStringLiteral("ハイツ2F|03-1"),
                  QStringLiteral("9003|ナビ 三郎||"),
                  QStringLiteral("9002|ナビ 二郎|練馬区豊玉北") + chome + crlf + QStringLiteral("5-1|03-2")}},
             Case{QStringLiteral("John O'B"),
                  {QStringLiteral("1003|John O'Brien|東京都練馬区北町1") + QString(29, u' ') +
                   QStringLiteral("丁目") + crlf + QStringLiteral("30-2|03-3931-3333")}},
             Case{QStringLiteral("該当なし"), {}},
         }) {
        SCOPED_TRACE(c.typed.toStdString());
        // The grid is made visible first, so that finding it hidden for a name without a match is
        // the work of the look-up.
        form.vsUserNavi()->setVisible(true);
        form.xFVS(14)->setText(c.typed);
        form.GetUserNavi();
        const gv::ui::Grid& grid = *form.vsUserNavi();
        EXPECT_EQ(grid.Visible(), !c.rows.isEmpty());
        if (!c.rows.isEmpty()) {
            QStringList shown = gridRows(grid);
            EXPECT_EQ(shown, c.rows);
            // The caption row and the number column are present but hidden: code finds a column by
            // its key and the number by its cell, and the user sees neither.
            EXPECT_TRUE(grid.RowHidden(0));
            EXPECT_TRUE(grid.ColHidden(0));
            EXPECT_EQ(grid.ColKey(2), QStringLiteral("UserJusho"));
        }
        // The position is checked for the empty result as well, since the grid is moved whether or
        // not it is shown.
        EXPECT_EQ(grid.Left(), 8460);
        EXPECT_EQ(grid.Top(), 1335);
    }
    EXPECT_TRUE(fixture.env.messages().isEmpty());

    // "%" stands for any text: every live customer.
    form.xFVS(14)->setText(QStringLiteral("%"));
    form.GetUserNavi();
    // The expected number is counted over the other connection with the same condition on the
    // deletion date, so it stays right when sample customers are added.
    const QList<QStringList> live = gv::db::testing::rowsOf(
        fixture.otherConnection(), QStringLiteral("SELECT COUNT(*) FROM TUserInfo WHERE [TUser-DlDate]=0"));
    EXPECT_EQ(form.vsUserNavi()->Rows() - 1, live[0][0].toInt());
}

TEST_F(EstimateLookups, VehicleListShowsMakerCarNamePlateAndOwner) {
    // 9101 has codes for its maker, name and plate and belongs to customer 1003. 9102 has a name
    // typed by hand and no plate or owner. 9103 is deleted. The chassis numbers run against the
    // record numbers, so the order of the list shows which one it is sorted by.
    fixture.otherConnection().execute(
        u"INSERT INTO TVehiInfo ([TVehi-No], [TVehi-Tokuisaki], [TVehi-PlateRiku], [TVehi-PlateBunrui], "
        u"[TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Shamei], [TVehi-AishouMkCd], "
        u"[TVehi-Aishou], [TVehi-Aishou2], [TVehi-DlDate]) VALUES "
        u"(9101, 1003, 101, '300', 'あ', '12', 'NAVI-0002', 1, 1, 101, NULL, 0), "
        u"(9102, 0, 0, NULL, NULL, NULL, 'NAVI-0001', 2, 0, 0, '自作車', 0), "
        u"(9103, 0, 0, NULL, NULL, NULL, 'NAVI-0003', 2, 0, 0, '消去', 20240101)");
    FQV2VSEO01& form = open(2, 0);
    form.xFVS(12)->setText(QStringLiteral("NAVI-"));
    form.GetVehiNavi();
    const gv::ui::Grid& grid = *form.vsUserNavi();
    EXPECT_TRUE(grid.Visible());
    // The plate number is filled up to four digits, so '12' becomes 0012. With no plate at all the
    // three separating blanks and 0000 remain. The typed name is used where the codes give none.
    EXPECT_EQ(gridRows(grid),
              (QStringList{QStringLiteral("9102|NAVI-0001|日産|自作車|   0000|"),
                           QStringLiteral("9101|NAVI-0002|トヨタ|プリウス|札幌 300 あ 0012|John O'Brien")}));
    // The customer list and this one share a single grid, which moves to the field being searched.
    // Left at the other list's place, it would seem to belong to the customer's name.
    EXPECT_EQ(grid.Left(), 4335);
    EXPECT_EQ(grid.Top(), 2415);
    EXPECT_TRUE(form.LaNaviInfo()->Visible());
    EXPECT_TRUE(form.LaNaviInfo()->Caption().startsWith(QStringLiteral("※該当車台番号を選択すると")));

    // A quote typed into the chassis number finds nothing rather than breaking the statement.
    form.xFVS(12)->setText(QStringLiteral("NAVI'-"));
    form.GetVehiNavi();
    EXPECT_FALSE(grid.Visible());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

// A list the database refuses is logged and shown; the grid still goes to the list's place and
// keeps what it showed.
TEST_F(EstimateLookups, FailedListIsReportedAndTheGridKeepsItsRows) {
    FQV2VSEO01& form = open(2, 0);
    form.xFVS(14)->setText(QStringLiteral("山田"));
    // A customer list is shown first, so the grid has rows, visibility and a position of its own
    // that the failing vehicle list could disturb.
    form.GetUserNavi();
    ASSERT_TRUE(form.vsUserNavi()->Visible());
    const QStringList before = gridRows(*form.vsUserNavi());
    gv::db::testing::StatementFaults faults(form.connection());
    // Counting starts when the object is created, so the first statement of GetVehiNavi is the one
    // that fails.
    faults.failAt(1);
    fixture.env.answer(gv::ui::Answer::Ok);
    form.xFVS(12)->setText(QStringLiteral("RV5-"));
    form.GetVehiNavi();
    EXPECT_TRUE(faults.failed());
    EXPECT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("GetVehiNavi")));
    EXPECT_TRUE(form.vsUserNavi()->Visible());
    // These are still the customers found before, now at the vehicle list's position: the move
    // does not depend on the query, but replacing the rows does.
    EXPECT_EQ(gridRows(*form.vsUserNavi()), before);
    EXPECT_EQ(form.vsUserNavi()->Left(), 4335);
    // Redrawing has to be on again even after an error; a grid left with it off would stop showing
    // changes.
    EXPECT_TRUE(form.vsUserNavi()->Redraw());
}

// The postal-code look-up, scripted: the address of one code, and what it was handed.
class ScriptedAddressLookup : public gv::outside::PostalCodeLibrary {
  public:
    // Both arguments are references into the test. The counter sees each new object, and the test
    // can change the address between look-ups even when the object already exists.
    ScriptedAddressLookup(int& created, QString& address) : address_(address) { ++created; }
    // The names are recorded in the order they arrive; the values are ignored.
    void hand(const QString& member, const QVariant&) override { handed << member; }
    bool show(std::int32_t) override { return true; }
    bool ShowJCd(const QString&, const QString&, const QString&) override {
        ++shown;
        return true;
    }
    bool GetJCdAddress(const QString&, const QString&, const QString&, QString&) override { return false; }
    // One code is known. For another the two outputs are left untouched, so a caller has to go by
    // the return value.
    bool ZipToAddress(const QString& zip, QString& address, QString& kana) override {
        if (zip != QStringLiteral("176-0012")) {
            return false;
        }
        address = address_;
        kana = QStringLiteral("ﾄﾖﾀﾏｷﾀ");
        return true;
    }
    QStringList handed;
    int shown = 0;

  private:
    QString& address_;
};

TEST_F(EstimateLookups, PostalCodeSpreadsItsAddressOverTheAddressLines) {
    // The counter and the address are captured by reference and declared before the registration,
    // so they outlive it and the form's calls into it.
    int created = 0;
    QString address;
    // The class has to be registered before the form opens, because the form makes its first
    // object while loading.
    gv::outside::test::ScopedEntryClass zip(QStringLiteral("QV2CZIP"), [&created, &address] {
        return std::unique_ptr<QObject>(new ScriptedAddressLookup(created, address));
    });
    FQV2VSEO01& form = open(2, 0);
    const int limit = form.xFVS(15)->MaxLengthB();
    ASSERT_GT(limit, 4);
    // The limit counts bytes and 'a' takes one, so this text fills the first address line exactly.
    const QString a(limit, u'a');
    struct Case {
        QString found;
        QString line1;
        QString line2;
    };
    for (const Case& c : {
             Case{QStringLiteral("東京都練馬区豊玉北"), QStringLiteral("東京都練馬区豊玉北"), QString()},
             Case{a, a, QString()},
             Case{a + u'b', a, QStringLiteral("b")},
             // A full-width character that would cross the limit by one byte goes on line 2.
             Case{a.left(limit - 1) + QStringLiteral("北町"), a.left(limit - 1), QStringLiteral("北町")},
         }) {
        SCOPED_TRACE(c.found.toStdString());
        address = c.found;
        form.xFVS(16)->setText(QStringLiteral("3"));
        form.xFVS(18)->setText(QStringLiteral("ハイツ"));
        // The order matters: the field takes note of its code on entry, the code then changes, and
        // moving the focus away starts the look-up.
        form.xZip1()->SetFocus();
        form.xZip1()->setText(QStringLiteral("176-0012"));
        form.xFVS(14)->SetFocus();
        EXPECT_EQ(form.xFVS(15)->Text(), c.line1);
        EXPECT_EQ(form.xFVS(17)->Text(), c.line2);
        // The block number and the building belong to the old address, so a found one clears them.
        // Both were filled above to make that visible.
        EXPECT_EQ(form.xFVS(16)->Text(), QString());
        EXPECT_EQ(form.xFVS(18)->Text(), QString());
        // Emptied for the next pass, which would otherwise enter and leave with the same code and
        // look nothing up.
        form.xZip1()->setText(QString());
    }

    // Left unchanged, or with a code the library does not know: the address stays as it is.
    for (const QString& code : {QStringLiteral("176-0012"), QStringLiteral("999-9999")}) {
        // The known code is in place before the field is entered. The first pass then sets the
        // same code and leaves without a change, while the second leaves with a code the library
        // refuses.
        form.xZip1()->setText(QStringLiteral("176-0012"));
        form.xZip1()->SetFocus();
        form.xZip1()->setText(code);
        form.xFVS(15)->setText(QStringLiteral("手入力の住所"));
        form.xFVS(18)->setText(QStringLiteral("ハイツ"));
        form.xFVS(14)->SetFocus();
        EXPECT_EQ(form.xFVS(15)->Text(), QStringLiteral("手入力の住所"));
        EXPECT_EQ(form.xFVS(18)->Text(), QStringLiteral("ハイツ"));
    }
    // One object for each found address, and the one that found nothing is kept for the next.
    EXPECT_EQ(created, 4 + 1);
}

// A look-up that found an address releases the object the form made at load: the 〒 button then
// makes a new one, hands it what every use is handed, and takes its answers as it took the first's.
TEST_F(EstimateLookups, PostalCodePickerOpensAfterALookUpReleasedTheObject) {
    int created = 0;
    QString address = QStringLiteral("東京都練馬区豊玉北");
    // Points at the newest object without owning it. It is valid as long as the form keeps that
    // object, so it is read only after the click below has made the second one.
    ScriptedAddressLookup* last = nullptr;
    gv::outside::test::ScopedEntryClass zip(QStringLiteral("QV2CZIP"), [&created, &address, &last] {
        auto made = std::make_unique<ScriptedAddressLookup>(created, address);
        // The address is taken before the move, after which the unique pointer is empty.
        last = made.get();
        return std::unique_ptr<QObject>(std::move(made));
    });
    FQV2VSEO01& form = open(2, 0);
    form.xZip1()->SetFocus();
    form.xZip1()->setText(QStringLiteral("176-0012"));
    form.xFVS(14)->SetFocus();
    ASSERT_EQ(form.xFVS(15)->Text(), address);
    EXPECT_EQ(form.postalCodes(), nullptr);

    form.xVSCmd(9)->raise(gv::ui::Ev::Click);
    ASSERT_NE(form.postalCodes(), nullptr);
    ScriptedAddressLookup& picker = *last;
    EXPECT_EQ(form.postalCodes(), &picker);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(picker.shown, 1);
    // The whole list is compared, so it also shows that the new object was handed its titles and
    // owner once and in this order.
    EXPECT_EQ(picker.handed, (QStringList{QStringLiteral("TitleName1"), QStringLiteral("TitleName2"),
                                          QStringLiteral("TitleName3"), QStringLiteral("OwnerForm")}));
    // The signal stands in for the user picking an address. It reaches the form only if the form
    // connected itself to the new object as it had to the first.
    emit picker.ZipSelect(QStringLiteral("1790081"), QStringLiteral("東京都練馬区北町"),
                          QStringLiteral("ﾄｳｷｮｳﾄ"));
    EXPECT_EQ(form.xFVS(15)->Text(), QStringLiteral("東京都練馬区北町"));
    // The picker gives the code without a hyphen and the field may show one, so it is removed
    // before comparing.
    EXPECT_EQ(form.xZip1()->Text().remove(u'-'), QStringLiteral("1790081"));
}

TEST_F(EstimateLookups, MapSearchRaisesEveryVisibleWebPageOfTheAddressInOrder) {
    gv::browser::test::FakeBrowser browser;
    const QString url = QStringLiteral("https://www.google.co.jp/maps/place/東京都練馬区豊玉北3丁目");
    // Windows 0 and 4 match. Window 1 has a shorter address, which must not count as a match, and
    // windows 2 and 3 have the right address but one of their two flags turned off.
    browser.addWindow({QUrl(url)});
    browser.addWindow({QUrl(QStringLiteral("https://www.google.co.jp/maps/place/東京都"))});
    browser.addWindow({QUrl(url), false});
    browser.addWindow({QUrl(url), true, false});
    browser.addWindow({QUrl(url)});
    FQV2VSEO01& form = open(1, 1);
    form.SearchIE(url);
    EXPECT_EQ(browser.raised, (QList<int>{0, 4}));
    EXPECT_EQ(errorLog(), QString());

    // A window closed while the list is walked ends the walk: logged, no box.
    browser.raised.clear();
    browser.addWindow({QUrl(url)});
    gv::browser::test::FakeBrowser::ScriptedWindow& closing = browser.addWindow({QUrl(url)});
    browser.addWindow({QUrl(url)});
    closing.gone = true;
    form.SearchIE(url);
    // The windows added last are 5, 6 and 7. Window 5 is still raised, 6 is gone and ends the
    // walk, and 7 is not reached although it matches.
    EXPECT_EQ(browser.raised, (QList<int>{0, 4, 5}));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("SearchIE"))) << errorLog().toStdString();
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

// B456 is sold on estimate 2. For that estimate itself it counts as free, answer -1, and for
// estimate 1 as sold, answer 0.
TEST_F(EstimateLookups, StockCheckTellsWhetherTheVehicleIsFreeForThisRecord) {
    FQV2VSEO01& form = open(1, 1);  // estimate 1 has no stock vehicle
    struct Case {
        double headerOrder;
        QString vehicle;
        std::int16_t answer;
        double stockNo;
        QString label;
    };
    // The stock number comes back through a global: positive for a usable vehicle, negative for
    // one that is sold (-2 is stock 2), and 0 for an id that is not in stock. An unknown id still
    // answers -1, so a caller that needs a real stock vehicle has to look at the number too.
    for (const Case& c : {
             Case{1, QStringLiteral("A123"), -1, 1, QStringLiteral(" 整理番号 A123")},
             Case{2, QStringLiteral("B456"), -1, 2, QStringLiteral(" 整理番号 B456")},
             Case{1, QStringLiteral("B456"), 0, -2, QStringLiteral(" 整理番号 B456:売済")},
             Case{1, QStringLiteral("Z999"), -1, 0, QStringLiteral(" 整理番号 Z999")},
         }) {
        SCOPED_TRACE(c.vehicle.toStdString());
        // The check compares with the order number in the loaded header, so changing it there is
        // enough to ask on behalf of another estimate.
        gclsCCOLEO->SetValue(u"TVSE-OrderNo", gv::Value(c.headerOrder));
        EXPECT_EQ(form.CheckStockSold(c.vehicle), c.answer);
        EXPECT_EQ(gdblStockNo, c.stockNo);
        EXPECT_EQ(form.xLVSInfo(26)->Caption(), c.label);
        EXPECT_TRUE(form.xLVSInfo(26)->Visible());
    }
}

TEST_F(EstimateLookups, StockPictureIsFoundOnlyWhenItsFileExists) {
    FQV2VSEO01& form = open(1, 1);
    // A123 came into stock in September 2024.
    const QString defaultPath = gv::InstallRoot::home() + QStringLiteral("/VSIMAGE/2409/A123_21.jpg");
    // The file stays on disk after a run and would make the first check below fail the next time.
    QFile::remove(defaultPath);
    EXPECT_EQ(form.GetStockPicturePath(QStringLiteral("A123")), QString());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(defaultPath).path()));
    // An empty file will do, since the path is returned for a file that exists and its contents
    // are not looked at.
    QFile picture(defaultPath);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    EXPECT_EQ(form.GetStockPicturePath(QStringLiteral("A123")), defaultPath);
    EXPECT_EQ(form.GetStockPicturePath(QString()), QString());
    EXPECT_EQ(form.GetStockPicturePath(QStringLiteral("Z999")), QString());

    // The own-company setting names another folder.
    const QString folder = gv::InstallRoot::home() + QStringLiteral("/写真");
    // The setting is changed in the loaded record and applies to the next call. The picture in the
    // default folder still exists, yet the result is empty: a configured folder replaces the
    // default one, with no falling back.
    gclsCCOLSL->SetValue(u"TSelfInfo-Env1050", gv::Value(folder));
    EXPECT_EQ(form.GetStockPicturePath(QStringLiteral("A123")), QString());
    // The year and month folder, 2409 for September 2024, is expected below the configured folder
    // just as below the default.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/2409")));
    QFile moved(folder + QStringLiteral("/2409/A123_21.jpg"));
    ASSERT_TRUE(moved.open(QIODevice::WriteOnly));
    moved.close();
    EXPECT_EQ(form.GetStockPicturePath(QStringLiteral("A123")), folder + QStringLiteral("/2409/A123_21.jpg"));
}

}  // namespace
}  // namespace garavio::estimate
