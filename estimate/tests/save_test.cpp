// Writing an estimate: a new record's number in every holder, the stock vehicle linked to a new
// order and freed again, the cost update with its order link, and a failure anywhere leaving
// the tables as they were.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "outside/order_link.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/db/testing/table_dump.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/testing/field_faults.h"
#include "platform/testsupport/login_as.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using gv::db::testing::TableDump;
using gv::ui::Answer;
using testing::errorLog;
using testing::errorLogPath;

const QStringList& kSavedTables = testing::EstimateFixture::savedTables();

// The order link's answer and the orders it was handed.
std::int32_t linkAnswer = 0;
QList<double> linkedOrders;

class ScriptedLink : public gv::outside::OrderLink {
  public:
    std::int32_t LinkOrder(double orderNo, gv::db::Connection&) override {
        linkedOrders << orderNo;
        return linkAnswer;
    }
};

// On both targets: the sample database as a file, and on the test server.
class EstimateSaveOn : public ::testing::Test {
  protected:
    explicit EstimateSaveOn(gv::db::sql::Target target) : fixture(target) {
        QFile::remove(errorLogPath());
        linkAnswer = 0;
        linkedOrders.clear();
    }

    // A new estimate for a customer typed in, with a trade-in.
    FQV2VSEO01& newEstimate() {
        FQV2VSEO01* form = fixture.open(2, 0);
        EXPECT_NE(form, nullptr);
        gclsCCOLEO->SetValue(u"TVSE-UserNM", QStringLiteral("John O'Brien"));
        gclsCCOLEO->SetValue(u"TVSE-Kana", QStringLiteral("株式会社ガラビオ"));
        gclsCCOLEO->SetValue(u"TVSE-Adr1", QStringLiteral("①㈱髙﨑"));
        gclsCCOLEO->SetValue(u"TVSE-Making", 1);
        gclsCCOLEO->SetValue(u"TVSE-TradeIn", 1);
        fixture.env.clearMessages();
        return *form;
    }
    // The same, made an order for stock vehicle A123.
    FQV2VSEO01& newOrderForA123() {
        FQV2VSEO01& form = newEstimate();
        gclsCCOLEO->SetValue(u"TVSE-Making", 2);
        gclsCCOLEO->SetValue(u"TVSE-VehiID", QStringLiteral("A123"));
        gclsCCOLSVH->SetValue(u"TVSE-VehiID", QStringLiteral("A123"));
        EXPECT_EQ(form.CheckStockSold(QStringLiteral("A123")), -1);
        EXPECT_EQ(gdblStockNo, 1);
        return form;
    }
    // Order 2, sold from stock B456, made an estimate again after its delivery.
    FQV2VSEO01& order2BackToEstimate() {
        FQV2VSEO01* form = fixture.open(1, 2);
        EXPECT_NE(form, nullptr);
        EXPECT_EQ(gdblStockNo, 2);
        gclsCCOLEO->SetValue(u"TVSE-Making", 1);
        gclsCCOLEO->SetValue(u"TVSE-OrderFLG", true);
        gclsCCOLEO->SetValue(u"TVSE-OrderDT", gv::value(gv::OaDate::fromDate(QDate(2024, 12, 1))));
        fixture.env.clearMessages();
        return *form;
    }
    static std::int32_t save(FQV2VSEO01& form, std::int16_t mode = 0) {
        return form.TVSEstOrderInfo_Setting(mode);
    }

    gv::db::Connection& reader() { return fixture.workstation.db(); }
    QList<QStringList> rows(const QString& sql) { return gv::db::testing::rowsOf(reader(), sql); }
    QString one(const QString& sql) {
        const QList<QStringList> r = rows(sql);
        return r.size() == 1 && r[0].size() == 1 ? r[0][0] : QStringLiteral("<%1 rows>").arg(r.size());
    }
    // Rows of each estimate table for an order number.
    QStringList counts(double orderNo) {
        QStringList out;
        for (const QString& table : kSavedTables.mid(0, 10)) {
            out << table + u'=' +
                       one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [TVSE-OrderNo] = %2")
                               .arg(table)
                               .arg(orderNo));
        }
        return out;
    }
    TableDump dump() { return gv::db::testing::dumpSavedTables(reader(), kSavedTables); }
    QString shown() const { return fixture.env.messageTexts().join(u'|'); }

    testing::EstimateFixture fixture;
};

class EstimateSave : public EstimateSaveOn, public ::testing::WithParamInterface<gv::db::sql::Target> {
  protected:
    EstimateSave() : EstimateSaveOn(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(BothTargets, EstimateSave, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(EstimateSave, ANewEstimateIsNumberedInEveryHolderAndSavedAgainInPlace) {
    const gv::PinnedClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7)));
    FQV2VSEO01& form = newEstimate();
    ASSERT_EQ(save(form), 0) << shown().toStdString();
    EXPECT_EQ(form.orderNo(), 6);
    for (const Record& holder :
         {gclsCCOLEO, gclsCCOLEOP, gclsCCOLEOA, gclsCCOLEOL, gclsCCOLEOK, gclsCCOLEOAI, gclsCCOLEOI,
          gclsCCOLEOG, gclsCCOLSVH, gclsCCOLSVHI, gclsCCOLSVH2, gclsCCOLSVHI2}) {
        EXPECT_EQ(gv::vb::cdbl(holder->GetValue(u"TVSE-OrderNo")), 6);
    }
    const QStringList once = counts(6);
    EXPECT_EQ(once,
              (QStringList{"TVSEstOrderInfo=1", "TVSEstOrderPayment=1", "TVSEstOrderAgency=1",
                           "TVSEstOrderLitigation=1", "TVSEstOrderKeepDoc=1", "TVSEstOrderAttachItem=1",
                           "TVSEstOrderInVehi=0", "TVSEstOrderGenka=1", "TVSVehiInfo=1", "TVSVehi2Info=1"}));
    EXPECT_EQ(one(QStringLiteral("SELECT LastNo FROM QVNumbering WHERE TableName = 'TVSEstOrderInfo'")),
              QStringLiteral("6"));
    ASSERT_EQ(save(form), 0);
    ASSERT_EQ(save(form), 0);
    EXPECT_EQ(counts(6), once);
    EXPECT_EQ(one(QStringLiteral("SELECT LastNo FROM QVNumbering WHERE TableName = 'TVSEstOrderInfo'")),
              QStringLiteral("6"));
    // Texts come back as typed; the vehicle's owner takes the purchaser, its kana fitted.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVSE-UserNM], [TVSE-Adr1], [TVSE-AdDate], [TVSE-UpDate] FROM "
                            "TVSEstOrderInfo WHERE [TVSE-OrderNo] = 6")),
        (QList<QStringList>{{QStringLiteral("John O'Brien"), QStringLiteral("①㈱髙﨑"),
                             QStringLiteral("2026-03-04 09:08:07"), QStringLiteral("2026-03-04 09:08:07")}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVehi-ShoyuShaMei], [TVehi-ShoyuShaKana], [TVehi-HonAdr1] FROM "
                                  "TVSVehiInfo WHERE [TVSE-OrderNo] = 6")),
              (QList<QStringList>{
                  {QStringLiteral("John O'Brien"), QStringLiteral("㈱ｶﾞﾗﾋﾞｵ"), QStringLiteral("①㈱髙﨑")}}));
}

TEST_P(EstimateSave, TheStockVehicleIsLinkedToANewOrderAndFreedWhenTheOrderBecomesAnEstimate) {
    FQV2VSEO01& form = newOrderForA123();
    ASSERT_EQ(save(form), 0) << shown().toStdString();
    // The stock rows carry the order; the order keeps its own copies beside them.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVSE-StockNo], [TVSE-VehiID] FROM TVSVehiInfo WHERE [TVSE-OrderNo] = "
                            "6 ORDER BY [TVSE-StockNo]")),
        (QList<QStringList>{{"0", "A123"}, {"1", "A123"}}));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVSE-StockNo], [TVSE-HFLG] FROM TVSVehi2Info WHERE [TVSE-OrderNo] = "
                            "6 ORDER BY [TVSE-StockNo]")),
        (QList<QStringList>{{"0", "0"}, {"1", "1"}}));
    EXPECT_EQ(one(QStringLiteral("SELECT [TVSE-OrderNo] FROM TVSHaiVehiInfo WHERE [TVSE-StockNo] = 1")),
              QStringLiteral("6"));
    EXPECT_EQ(one(QStringLiteral("SELECT [TVSE-StockNo] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 6")),
              QStringLiteral("1"));

    // Order 2 back to an estimate: delivered no more, stock B456 free again.
    FQV2VSEO01& order = order2BackToEstimate();
    ASSERT_EQ(save(order), 0) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVSE-Making], [TVSE-Contract], [TVSE-OrderFLG], [TVSE-OrderDT], "
                                  "[TVSE-StockNo] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 2")),
              (QList<QStringList>{{"1", "9", "0", "<null>", "0"}}));
    EXPECT_EQ(one(QStringLiteral("SELECT [TVSE-OrderNo] FROM TVSHaiVehiInfo WHERE [TVSE-StockNo] = 2")),
              QStringLiteral("0"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVSE-OrderNo], [TVSE-HFLG] FROM TVSVehi2Info WHERE [TVSE-StockNo] = 2")),
        (QList<QStringList>{{"0", "0"}}));
}

TEST_P(EstimateSave, TheCostUpdateCommitsOnlyWhatTheOrderLinkAccepts) {
    const gv::outside::test::ScopedEntryClass link(QStringLiteral("VSOrderLink"),
                                                   [] { return std::make_unique<ScriptedLink>(); });
    struct Case {
        std::int32_t answer;
        std::int32_t result;
    };
    for (const Case c : {Case{500, 0}, Case{1000, 1000}, Case{-1, -1}}) {
        SCOPED_TRACE(c.answer);
        FQV2VSEO01* form = fixture.open(3, 3);
        ASSERT_NE(form, nullptr);
        const TableDump before = dump();
        linkAnswer = c.answer;
        linkedOrders.clear();
        gclsCCOLEO->SetValue(u"TVSE-InVL", 1234000);
        form->xFVS(1)->setText(QStringLiteral("プリウス O'"));
        EXPECT_EQ(save(*form, 1), c.result) << shown().toStdString();
        EXPECT_EQ(linkedOrders, QList<double>{3});
        if (c.result == 0) {
            EXPECT_EQ(one(QStringLiteral("SELECT [TVSE-InVL] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 3")),
                      QStringLiteral("1234000"));
            EXPECT_EQ(
                one(QStringLiteral("SELECT [TDenBase-PltNo2] FROM TDenBaseInfo WHERE [TDenBase-No] = 101")),
                QStringLiteral("プリウス O'"));
        } else {
            EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());
        }
        EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
        fixture.close();
    }
}

// The cost dialog leaves its amounts as numbers with their fractions (a stock vehicle's cost
// comes as an amount of four places); the cost update writes them as the amount columns keep
// them, to four places, not rounded to whole yen.
TEST_P(EstimateSave, TheCostUpdateKeepsTheFractionsOfACost) {
    const gv::outside::test::ScopedEntryClass link(QStringLiteral("VSOrderLink"),
                                                   [] { return std::make_unique<ScriptedLink>(); });
    struct Case {
        gv::Value cost;
        gv::Value expenses;
        const char* costWritten;
        const char* expensesWritten;
    };
    const Case cases[] = {
        {gv::Value(1234.56), gv::Value(0.5), "1234.56", "0.5"},
        {gv::vb::textToValue(u"2500000.1234"), gv::Value(1999999.99), "2500000.1234", "1999999.99"},
        {gv::Value(-0.25), gv::Value(7.12341), "-0.25", "7.1234"},
        {gv::Value(1234000), gv::Value(0), "1234000", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costWritten);
        FQV2VSEO01* form = fixture.open(3, 3);
        ASSERT_NE(form, nullptr);
        linkAnswer = 0;
        gclsCCOLEO->SetValue(u"TVSE-InVL", c.cost);
        gclsCCOLEO->SetValue(u"TVSE-InAddVL", c.expenses);
        ASSERT_EQ(save(*form, 1), 0) << shown().toStdString();
        EXPECT_EQ(
            rows(QStringLiteral("SELECT [TVSE-InVL], [TVSE-InAddVL] FROM TVSEstOrderInfo WHERE "
                                "[TVSE-OrderNo] = 3")),
            (QList<QStringList>{{QString::fromUtf8(c.costWritten), QString::fromUtf8(c.expensesWritten)}}));
        fixture.close();
    }
}

TEST_P(EstimateSave, ANumberSourceThatAnswersNothingWritesNothing) {
    FQV2VSEO01& form = newEstimate();
    const TableDump before = dump();
    gv::db::testing::StatementFaults faults(form.connection());
    faults.failAt(1);
    EXPECT_EQ(save(form), -100);
    EXPECT_TRUE(faults.texts().at(0).contains(QStringLiteral("QVNumbering")));
    EXPECT_FALSE(form.connection().inTransaction());
    EXPECT_EQ(gv::vb::cdbl(gclsCCOLEO->GetValue(u"TVSE-OrderNo")), 0);
    EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());
    EXPECT_TRUE(errorLog().isEmpty());
}

// A login name as long as Linux allows (32 characters) is fitted to the user columns (20) of the
// estimate's tables.
TEST_P(EstimateSave, ALoginNameLongerThanTheUserColumnsIsFittedToThem) {
    const gv::test::LoginAs login("yamada.taro.service01x.garage-32");
    FQV2VSEO01& form = newEstimate();
    ASSERT_EQ(save(form), 0) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVSE-AdUser], [TVSE-UpUser] FROM TVSEstOrderInfo WHERE "
                                  "[TVSE-OrderNo] = %1")
                       .arg(form.orderNo())),
              (QList<QStringList>{QStringList{QStringLiteral("yamada.taro.service0"),
                                              QStringLiteral("yamada.taro.service0")}}));
}

// A new estimate that cannot draw its number says why, in the voucher's words: another
// workstation's save did not end, or the link to the server was lost; nothing is written.
TEST_P(EstimateSave, ANumberThatCannotBeDrawnSaysWhyAsTheVoucherDoes) {
    FQV2VSEO01& form = newEstimate();
    const TableDump before = dump();
    struct Case {
        gv::db::DbError::Cause cause;
        long error;
    };
    for (const Case c : {Case{gv::db::DbError::Cause::Busy, gv::suite::DbAccess::kNumberingBusy},
                         Case{gv::db::DbError::Cause::Lost, gv::suite::DbAccess::kNumberingConnectionLost}}) {
        form.connection().setStatementProbe([&c](const QString& text, const gv::db::Parameters&) {
            if (text.contains(QStringLiteral("QVNumbering"))) {
                throw gv::db::DbError(c.cause, QStringLiteral("refused"), text);
            }
        });
        EXPECT_EQ(save(form), -100);
        form.connection().setStatementProbe({});
        EXPECT_EQ(form.saveRefusal(), QStringLiteral("見積番号を採番できませんでした。\r\n") +
                                          gv::suite::DbAccess::NumberingFailureText(c.error));
        EXPECT_EQ(gv::vb::cdbl(gclsCCOLEO->GetValue(u"TVSE-OrderNo")), 0);
    }
    EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());
}

// The owner, user and place-of-use columns of the vehicle sold follow the registered owner when
// one is named, else the purchaser, else stay as they were; kana names are narrowed and cut.
TEST_P(EstimateSave, TheVehiclesOwnerIsTheRegisteredOwnerElseThePurchaser) {
    const QStringList columns = {
        "TVehi-ShoyuShaKana", "TVehi-ShoyuShaMei", "TVehi-OwnerAdr1",    "TVehi-OwnerAdr2",
        "TVehi-OwnerAdr3",    "TVehi-OwnerTyome",  "TVehi-SiyouShaKana", "TVehi-SiyouShaMei",
        "TVehi-UserAdr1",     "TVehi-UserAdr2",    "TVehi-UserAdr3",     "TVehi-UserTyome",
        "TVehi-HonAdr1",      "TVehi-HonAdr2",     "TVehi-HonAdr3",      "TVehi-HonTyome"};
    // 37 bytes once narrowed: its last half-width character goes.
    const QString longKana =
        QStringLiteral("カブシキガイシャ　ガラビオカーサービスニシトウキョウステーション");
    struct Case {
        QString owner;      // registered owner's name, "" for none
        QString purchaser;  // purchaser's name, "" for none
        QStringList expected;
    };
    const QString old = QStringLiteral("旧");
    const QString fittedKana = QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ ｶﾞﾗﾋﾞｵｶｰｻｰﾋﾞｽﾆｼﾄｳｷｮｳｽﾃｰｼｮ");
    for (const Case& c : {
             Case{QStringLiteral("登録 名義"),
                  QStringLiteral("購入 者"),
                  {fittedKana, "登録 名義", "T住所1", "T住所2", old, old, fittedKana, "登録 名義", "T住所1",
                   "T住所2", old, old, "T住所1", "T住所2", old, old}},
             Case{QString(),
                  QStringLiteral("購入 者"),
                  {"ｺｳﾆｭｳｼｬ", "購入 者", "住所1", "住所2", "住所3", "5", "ｺｳﾆｭｳｼｬ", "購入 者", "住所1",
                   "住所2", "住所3", "5", "住所1", "住所2", "住所3", "5"}},
             Case{QString(), QString(), QStringList(16, old)},
         }) {
        SCOPED_TRACE(c.owner.toStdString() + "/" + c.purchaser.toStdString());
        FQV2VSEO01& form = newEstimate();
        for (const QString& column : columns) {
            gclsCCOLSVH->SetValue(column, old);
        }
        gclsCCOLEO->SetValue(u"TVSE-TUserNM", c.owner);
        gclsCCOLEO->SetValue(u"TVSE-TKana", longKana);
        gclsCCOLEO->SetValue(u"TVSE-TAdr1", QStringLiteral("T住所1"));
        gclsCCOLEO->SetValue(u"TVSE-TAdr2", QStringLiteral("T住所2"));
        gclsCCOLEO->SetValue(u"TVSE-UserNM", c.purchaser);
        gclsCCOLEO->SetValue(u"TVSE-Kana", QStringLiteral("コウニュウシャ"));
        gclsCCOLEO->SetValue(u"TVSE-Adr1", QStringLiteral("住所1"));
        gclsCCOLEO->SetValue(u"TVSE-Adr2", QStringLiteral("住所2"));
        gclsCCOLEO->SetValue(u"TVSE-Adr3", QStringLiteral("住所3"));
        gclsCCOLEO->SetValue(u"TVSE-Tyome", QStringLiteral("5"));
        ASSERT_EQ(save(form), 0) << shown().toStdString();
        const QList<QStringList> saved =
            rows(QStringLiteral("SELECT [%1] FROM TVSVehiInfo WHERE [TVSE-OrderNo] = %2")
                     .arg(columns.join(QStringLiteral("], [")))
                     .arg(form.orderNo()));
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved[0], c.expected);
        fixture.close();
    }
}

// Types into a part of a date as a person does, or clears it when no keys are given, and leaves it
// for the close button.
void typeIntoPart(testing::EstimateFixture& fixture, FQV2VSEO01& form, gv::ui::Num& part,
                  const QString& keys) {
    fixture.env.click(&part);
    keys.isEmpty() ? fixture.env.press(gv::ui::VkDelete) : fixture.env.type(keys);
    form.xCmdBtn(11)->SetFocus();
}

// Order 2's first registration as the vehicle keeps it, the figures it gives and the statutory
// total.
QStringList firstRegistrationFigures(FQV2VSEO01& form) {
    QStringList kept;
    for (const auto& [record, column] :
         {std::pair{gclsCCOLSVH, u"TVehi-ShodoNen"}, std::pair{gclsCCOLSVH, u"TVehi-ShodoTuki"},
          std::pair{gclsCCOLEO, u"TVSE-SZeiZanPer"}, std::pair{gclsCCOLEOL, u"TVSE-ShutokuZei"},
          std::pair{gclsCCOLEOL, u"TVSE-JidoushaZei"}, std::pair{gclsCCOLEOL, u"TVSE-JyuryouZei"}}) {
        kept << gv::vb::cstr(record->GetValue(column));
    }
    kept << gv::vb::cstr(form.xNVS(8)->Value());
    return kept;
}

const QString kOrder2FirstRegistration = QStringLiteral(
    "SELECT [TVehi-ShodoNen], [TVehi-ShodoTuki] FROM TVSVehiInfo WHERE [TVSE-OrderNo] = 2 AND "
    "[TVSE-OrderNo2] = 0");

// 更新 refuses order 2's first registration naming 年式, the focus on its year, and stores
// nothing: the store keeps 平成27 alone.
void expectRefusedAtUpdate(testing::EstimateFixture& fixture, FQV2VSEO01& form, gv::ui::Num& year) {
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(fixture.env.messages().size(), 1) << fixture.env.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(fixture.env.messages().last().text, QStringLiteral("年式が正しくありません。"));
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    EXPECT_EQ(form.ActiveControl(), &year);
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), kOrder2FirstRegistration),
              (QList<QStringList>{{"2015", "0"}}));
}

// Order 2's vehicle sold was first registered in 平成27 (a year alone). The person gives it July,
// then clears its year, or gives it one 平成 does not have (平成 ended in April 2019: 平成31/7,
// 平成32/7): a month without its year, or outside its era, is no first registration, so the
// vehicle and its taxes keep what the whole date gave while it lasts, 更新 refuses it as the quick
// wizard does, naming 年式 with the focus on the year, and stores nothing; the year typed again is
// stored with its month.
TEST_P(EstimateSave, AFirstRegistrationThatIsNoneIsRefusedAndWritesNothing) {
    FQV2VSEO01* form = fixture.openClean(1, 2, true);
    ASSERT_NE(form, nullptr);
    gv::ui::Num& year = *form->xNDate(9);
    gv::ui::Num& month = *form->xNDate(10);
    ASSERT_EQ(gv::vb::clng(year.Value()), 27);
    typeIntoPart(fixture, *form, month, QStringLiteral("7"));
    const QStringList july = firstRegistrationFigures(*form);
    ASSERT_EQ(july.first(), QStringLiteral("2015")) << july.join(u' ').toStdString();
    for (const QString& typed : {QString(), QStringLiteral("31"), QStringLiteral("32")}) {
        SCOPED_TRACE(typed.toStdString());
        fixture.env.answerBoxesByDefault(true);
        typeIntoPart(fixture, *form, year, typed);
        fixture.env.answerBoxesByDefault(false);
        ASSERT_EQ(gv::vb::numberOrZero(year.Value()), typed.toInt());
        ASSERT_EQ(gv::vb::clng(month.Value()), 7);
        EXPECT_EQ(firstRegistrationFigures(*form), july)
            << firstRegistrationFigures(*form).join(u' ').toStdString();
        expectRefusedAtUpdate(fixture, *form, year);
    }
    typeIntoPart(fixture, *form, year, QStringLiteral("27"));
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(rows(kOrder2FirstRegistration), (QList<QStringList>{{"2015", "7"}}));
}

// Order 2's first registration 平成27/7 cleared whole, the month first or the year first: the
// screen shows none, and 更新 stores none, with the taxes and the statutory total that follow.
class ClearedFirstRegistration : public EstimateSaveOn,
                                 public ::testing::WithParamInterface<std::tuple<gv::db::sql::Target, bool>> {
  protected:
    ClearedFirstRegistration() : EstimateSaveOn(std::get<0>(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(BothTargetsBothOrders, ClearedFirstRegistration,
                         ::testing::Combine(::testing::ValuesIn(gv::db::testing::kTargets),
                                            ::testing::Bool()));

TEST_P(ClearedFirstRegistration, StoresWhatTheScreenShowsWhicheverPartWentFirst) {
    const bool yearFirst = std::get<1>(GetParam());
    FQV2VSEO01* form = fixture.openClean(1, 2, true);
    ASSERT_NE(form, nullptr);
    gv::ui::Num& year = *form->xNDate(9);
    gv::ui::Num& month = *form->xNDate(10);
    typeIntoPart(fixture, *form, month, QStringLiteral("7"));
    typeIntoPart(fixture, *form, yearFirst ? year : month, QString());
    typeIntoPart(fixture, *form, yearFirst ? month : year, QString());
    ASSERT_EQ(gv::vb::numberOrZero(year.Value()), 0);
    ASSERT_EQ(gv::vb::numberOrZero(month.Value()), 0);
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT v.[TVehi-ShodoNen], v.[TVehi-ShodoTuki], l.[TVSE-ShutokuZei] FROM "
                  "TVSVehiInfo v JOIN TVSEstOrderLitigation l ON l.[TVSE-OrderNo] = v.[TVSE-OrderNo] "
                  "WHERE v.[TVSE-OrderNo] = 2 AND v.[TVSE-OrderNo2] = 0")),
              (QList<QStringList>{{"0", "0", "0"}}));
    // The statutory costs without the acquisition tax of 9,200 that 平成27/7 gave.
    EXPECT_EQ(gv::vb::cdbl(form->xNVS(8)->Value()), 80630);
}

// A record that hands out no field at position 5 (a damaged row) is not written half: the save
// fails, the tables stay as they were, and the next save goes through.
// The recycling fees of the statutory costs go into the vehicle sold's recycling columns, each
// into its own (the vehicle editor shows them).
TEST_P(EstimateSave, TheRecyclingFeesGoIntoTheirOwnColumnsOfTheVehicleSold) {
    FQV2VSEO01& form = newEstimate();
    const std::pair<const char16_t*, int> fees[] = {{u"TVSE-RecyclVL", 11910},  {u"TVSE-ReSHDstVL", 6020},
                                                    {u"TVSE-ReAirbagVL", 1850}, {u"TVSE-ReFlouVL", 2030},
                                                    {u"TVSE-RecyclJVL", 130},   {u"TVSE-RecyclSVL", 380},
                                                    {u"TVSE-ReFlouCDVL", 1500}};
    for (const auto& [column, amount] : fees) {
        gclsCCOLEOL->SetValue(column, amount);
    }
    ASSERT_EQ(save(form), 0) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVehiRecycle-Total], [TVehiRecycle-Dust], [TVehiRecycle-Bag], "
                                  "[TVehiRecycle-Freon], [TVehiRecycle-Info], [TVehiRecycle-fund], "
                                  "[TVehiRecycle-Trans] FROM TVSVehiInfo WHERE [TVSE-OrderNo] = 6")),
              (QList<QStringList>{{"11910", "6020", "1850", "2030", "130", "380", "1500"}}));
}

// Orders 3 and 5 have none of the child rows: what is typed there is saved under their own
// number and branch, comes back when they are opened again, and no new estimate starts with it.
TEST_P(EstimateSave, ChildRowsAnEstimateLackedAreSavedUnderItsNumberAndNoNewEstimateReadsThem) {
    const QStringList children = {QStringLiteral("TVSEstOrderPayment"), QStringLiteral("TVSEstOrderAgency"),
                                  QStringLiteral("TVSEstOrderLitigation"),
                                  QStringLiteral("TVSEstOrderKeepDoc"),
                                  QStringLiteral("TVSEstOrderAttachItem")};
    const auto childValues = [] {
        const auto number = [](const Record& holder, QStringView column) {
            return QString::number(gv::vb::cdbl(gv::vb::nz(holder->GetValue(column), 0)));
        };
        return QStringList{gv::vb::cstr(gv::vb::nz(gclsCCOLEOP->GetValue(u"TVSE-BankNM"), QString())),
                           number(gclsCCOLEOP, u"TVSE-mMCnt1"),
                           number(gclsCCOLEOA, u"TVSE-AgencyVL4"),
                           number(gclsCCOLEOL, u"TVSE-ReAirbagVL"),
                           number(gclsCCOLEOK, u"TVSE-ADocVL1"),
                           number(gclsCCOLEOAI, u"TVSE-FuzokuVL1")};
    };
    const QStringList typed = {QStringLiteral("東都銀行 O'Brien"), "36", "44000", "1850", "1", "12000"};
    struct Case {
        double order;
        const char* branch;
    };
    for (const Case c : {Case{3, "1"}, Case{5, "2"}}) {
        SCOPED_TRACE(c.order);
        FQV2VSEO01* form = fixture.open(1, c.order);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新")) << shown().toStdString();
        form->xFVS(19)->setText(typed[0]);
        form->xNVS(21)->setValue(36);
        form->xNVS(39)->setValue(1);
        // What the agency, statutory-cost and accessory dialogs write.
        gclsCCOLEOA->SetValue(u"TVSE-AgencyVL4", 44000);
        gclsCCOLEOL->SetValue(u"TVSE-ReAirbagVL", 1850);
        gclsCCOLEOAI->SetValue(u"TVSE-FuzokuVL1", 12000);
        form->xCmdBtn_Click(0);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
        for (const QString& table : children) {
            EXPECT_EQ(
                rows(QStringLiteral("SELECT [TVSE-OrderNo], [TVSE-BranchCD] FROM %1 WHERE [TVSE-OrderNo] "
                                    "IN (0, %2)")
                         .arg(table)
                         .arg(c.order)),
                (QList<QStringList>{{QString::number(c.order), QString::fromLatin1(c.branch)}}))
                << table.toStdString();
        }
        FQV2VSEO01* reopened = fixture.open(1, c.order);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(childValues(), typed);
        EXPECT_EQ(reopened->xFVS(19)->Text(), typed[0]);
    }
    // A new estimate, also one for the customer of 5, has the branch's agency fee (11,000 with
    // its 10 % tax), nothing else.
    for (const std::int32_t newMode : {0, 1}) {
        SCOPED_TRACE(newMode);
        ASSERT_NE(fixture.open(2, newMode == 0 ? 0 : 5, newMode), nullptr);
        EXPECT_EQ(childValues(), (QStringList{QString(), "0", "12100", "0", "0", "0"}));
    }
}

TEST_P(EstimateSave, ARecordMissingAFieldWritesNothing) {
    FQV2VSEO01& form = newOrderForA123();
    const TableDump before = dump();
    for (const Record& holder : {gclsCCOLEO, gclsCCOLEOP, gclsCCOLSVH, gclsCCOLSVH2, gclsCCOLEOG}) {
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        {
            const gv::suite::testing::FieldFaults fault(*holder, 5);
            EXPECT_NE(save(form), 0);
        }
        fixture.env.clearAnswers();
        EXPECT_FALSE(form.connection().inTransaction());
        EXPECT_LE(fixture.env.messages().size(), 1) << shown().toStdString();
        EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());
    }
    fixture.env.clearMessages();
    ASSERT_EQ(save(form), 0) << shown().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TVSVehiInfo WHERE [TVSE-OrderNo] = 6")),
              QStringLiteral("2"));
}

// Fails each statement of four saves in turn, the commit included, then lets the save through:
// every failure leaves the tables as they were with at most one box, shown after the roll-back;
// the retry writes one row per table under one number.
class EstimateSaveFaults : public EstimateSaveOn,
                           public ::testing::WithParamInterface<std::tuple<int, gv::db::sql::Target>> {
  protected:
    EstimateSaveFaults() : EstimateSaveOn(std::get<1>(GetParam())) {}
    static int scenario() { return std::get<0>(GetParam()); }
};

TEST_P(EstimateSaveFaults, AFailureAnywhereLeavesNothingAndTheRetrySavesOnce) {
    const std::function<FQV2VSEO01&()> scenarios[] = {
        [this]() -> FQV2VSEO01& { return newEstimate(); },
        [this]() -> FQV2VSEO01& { return newOrderForA123(); },
        [this]() -> FQV2VSEO01& {
            FQV2VSEO01* form = fixture.open(1, 2);
            fixture.env.clearMessages();
            return *form;
        },
        [this]() -> FQV2VSEO01& { return order2BackToEstimate(); },
    };
    const double savedNo = scenario() < 2 ? 6 : 2;
    FQV2VSEO01& form = scenarios[scenario()]();
    const TableDump before = dump();
    gv::db::testing::StatementFaults faults(form.connection());
    // Another workstation writes while the box is read: the save has let go of the database.
    gv::db::Connection otherWorkstation;
    ASSERT_EQ(gv::suite::DbAccess().OpenConnection(otherWorkstation), 0);
    QStringList blocked;
    fixture.env.whileBoxShows([&](const gv::ui::MsgBox& box) {
        try {
            otherWorkstation.execute(u"UPDATE TUserInfo SET [TUser-Memo1] = 'x' WHERE [TUser-No] = 1001");
        } catch (const gv::RunTimeError& e) {
            blocked << box.text + QStringLiteral(" / ") + e.description();
        }
    });
    const auto unhook = qScopeGuard([this] { fixture.env.whileBoxShows({}); });
    std::int32_t result = 0;
    bool commitFailed = false;
    for (long n = 1;; ++n) {
        SCOPED_TRACE(n);
        QFile::remove(errorLogPath());
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        faults.failAt(n);
        result = save(form);
        if (!faults.failed()) {
            fixture.env.clearAnswers();
            break;
        }
        const QString failing = faults.texts().at(n - 1);
        SCOPED_TRACE(failing.toStdString());
        commitFailed = commitFailed || failing == QStringLiteral("COMMIT");
        EXPECT_NE(result, 0);
        EXPECT_FALSE(form.connection().inTransaction());
        EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());
        if (failing.startsWith(QStringLiteral("UPDATE ["))) {
            // A column update that fails answers its error: the bar says the save failed.
            EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
        } else if (result != -100) {
            // One report, of the procedure that failed, shown once.
            EXPECT_EQ(errorLog().count(QString(80, u'*')), 1) << errorLog().toStdString();
            EXPECT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
        } else {
            EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
        }
        fixture.env.clearAnswers();
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_EQ(blocked, QStringList());
    ASSERT_EQ(result, 0) << shown().toStdString();
    EXPECT_TRUE(commitFailed);
    EXPECT_EQ(gv::test::lastOf(faults.texts()), QStringLiteral("COMMIT"));
    EXPECT_EQ(form.orderNo(), savedNo);
    EXPECT_EQ(
        one(QStringLiteral("SELECT COUNT(*) FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = %1").arg(savedNo)),
        QStringLiteral("1"));
    EXPECT_EQ(one(QStringLiteral("SELECT LastNo FROM QVNumbering WHERE TableName = 'TVSEstOrderInfo'")),
              QString::number(savedNo == 6 ? 6 : 5));
    if (scenario() == 1) {
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TVSVehiInfo WHERE [TVSE-OrderNo] = 6")),
                  QStringLiteral("2"));
        EXPECT_EQ(one(QStringLiteral("SELECT [TVSE-OrderNo] FROM TVSHaiVehiInfo WHERE [TVSE-StockNo] = 1")),
                  QStringLiteral("6"));
    }
}

INSTANTIATE_TEST_SUITE_P(FourSaves, EstimateSaveFaults,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::ValuesIn(gv::db::testing::kTargets)),
                         [](const ::testing::TestParamInfo<std::tuple<int, gv::db::sql::Target>>& run) {
                             return std::to_string(std::get<0>(run.param)) +
                                    (std::get<1>(run.param) == gv::db::sql::Target::Server ? "Server"
                                                                                           : "Sqlite");
                         });

}  // namespace
}  // namespace garavio::estimate
