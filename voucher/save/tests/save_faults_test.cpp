#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "outside/testing/scoped_entry_class.h"
#include "outside/testing/scripted_lkt_link.h"
#include "platform/db/connection.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/testing/field_faults.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/postings.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/tests/voucher_fixture.h"

// A save fails at each of its statements in turn, the commit included: every time it answers a
// failure, shows one message, leaves every table it writes byte for byte as it was and keeps the
// import file; and the next attempt on the same form runs the very same statements, so a retry
// after a failure writes under one number what the first attempt would have written.

namespace garavio::voucher::save {
namespace {

using gv::db::testing::StatementFaults;
using gv::ui::Answer;
using testing::dumpSavedTables;
using testing::firstDifference;
using testing::money;
using testing::moveToBranch;
using testing::TableDump;
using voucher::testing::VoucherFixture;

class SaveFaults : public ::testing::Test {
  protected:
    SaveFaults()
        : salesLink(QStringLiteral("LktSalesLink"),
                    [this] {
                        return std::unique_ptr<QObject>(new gv::outside::test::ScriptedLktSalesLink(script));
                    }),
          depositLink(QStringLiteral("LktDepositLink"), [this] {
              return std::unique_ptr<QObject>(new gv::outside::test::ScriptedLktDepositLink(script));
          }) {}
    ~SaveFaults() override { ReleaseAccountingLink(); }

    FQV2XD122* editing(double number) {
        FQV2XD122* form = fx().open(1, number);
        if (form == nullptr) {
            ADD_FAILURE() << "voucher " << number << " did not open";
            return nullptr;
        }
        form->xCmdBtn_Click(0);
        fx().env.advance(600);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中")) << shown().toStdString();
        return form;
    }
    // A new sale of customer 1001's vehicle 2: 9,600 and 960 tax, costs of 12,000 without tax,
    // and the deposit given.
    FQV2XD122* newSale(std::int64_t deposit) {
        FQV2XD122* form = fx().open(2, 0, 2, 1001);
        if (form == nullptr) {
            ADD_FAILURE() << "no new voucher";
            return nullptr;
        }
        set(u"TDenBase-Type", 4);
        set(u"TDenBase-UriDT", gv::value(gv::OaDate::fromDate(QDate(2024, 12, 10))));
        set(u"TDenBase-UriKei", money(9600));
        set(u"TDenBase-UriZeiGaku", money(960));
        set(u"TDenBase-HikaZeiKei", money(12000));
        set(u"TDenBase-Azukari", money(deposit));
        set(u"TDenBase-NyukinDT", gv::value(gv::OaDate::fromDate(QDate(2024, 12, 9))));
        return form;
    }
    static void set(QStringView field, const gv::Value& value) {
        ASSERT_TRUE(gcolDenBase->SetValue(field, value)) << field.toString().toStdString();
    }
    // Keeps the voucher's mileage equal to the vehicle's, so the save asks nothing.
    static void sameMileage(FQV2XD122& form) {
        if (gcolVehi != nullptr) {
            form.xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
        }
    }
    // A line as the person leaves it after typing it in.
    static void putLine(FQV2XD122& form, int row, int kind, const QString& kindName, int code,
                        const QString& name, int sumCode, double quantity, std::int64_t price) {
        gv::ui::Grid& lines = *form.vsDenpyo();
        if (lines.Rows() <= row + 1) {
            lines.setRows(row + 2);
        }
        lines.setText(row, colSeq, QString::number(row));
        lines.setData(row, colKind, kind);
        lines.setText(row, colKind, kindName);
        lines.setData(row, colCode, code);
        lines.setText(row, colCode, QString::number(code));
        lines.setText(row, colName, name);
        lines.setData(row, colClass, sumCode);
        lines.setData(row, colSumCode, sumCode);
        lines.setData(row, colQuantity, quantity);
        lines.setText(row, colQuantity, QString::number(quantity, 'f', 2));
        lines.setData(row, colUnitPrice, money(price));
        lines.setText(row, colUnitPrice, QString::number(price));
        lines.setData(row, colAmount, money(std::int64_t(quantity * double(price))));
        lines.setText(row, colAmount, QString::number(std::int64_t(quantity * double(price))));
        lines.setRowData(row, QString());
        lines.setRowData(row + 1, QStringLiteral("*"));
    }

    QString shown() const { return testing::shownTexts(fixture_->env); }
    TableDump dump() { return dumpSavedTables(reader()); }
    // Read on a connection of the test's own, as another workstation would see the database.
    gv::db::Connection& reader() {
        if (!reader_.isOpen()) {
            EXPECT_EQ(gv::suite::DbAccess().OpenConnection(reader_), 0);
        }
        return reader_;
    }
    // A sheet-metal import file the voucher took its lines from.
    void withImportFile(FQV2XD122& form) {
        QDir().mkpath(gv::InstallRoot::sheetMetalImportDir());
        importFile = gv::InstallRoot::sheetMetalImportDir() + QStringLiteral("/QV2BKINPUT.csv");
        QFile file(importFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1,301\r\n");
        file.close();
        form.mstrImportFile = importFile;
    }

    // The few reads whose failure the save lives through: it tells the person and commits.
    static bool survivable(const QString& statement) {
        return statement.startsWith(
                   QStringLiteral("SELECT COUNT(*) FROM TDenDetInfo LEFT JOIN TDenBaseInfo")) ||
               statement.startsWith(QStringLiteral("SELECT [TDenAft-No],[TDenAft-No2],[TDenAft-ASeq] FROM"));
    }

    // Fails each statement of the save in turn on the same form, then lets it commit. `prepare`
    // opens and readies the voucher on the sample database (again after a failure the save
    // lives through, which commits).
    void failEachStatementInTurn(const std::function<FQV2XD122*()>& prepare) {
        // Every attempt stamps the same moment, so the attempts' statements compare whole.
        gv::PinnedClock clock(gv::Clock::now());
        FQV2XD122* form = prepare();
        ASSERT_NE(form, nullptr);
        auto faults = std::make_unique<StatementFaults>(form->connection());
        TableDump before = dump();
        QList<QStringList> runs;
        std::int32_t result = 0;
        long survived = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE(n);
            fx().env.clearMessages();
            fx().env.answer(Answer::Ok);
            faults->failAt(n);
            result = form->DenInfo_Setting();
            if (!faults->failed()) {
                fx().env.clearAnswers();  // the error box's
                break;
            }
            const QString failing = faults->texts().at(n - 1);
            EXPECT_EQ(fx().env.messages().size(), 1) << failing.toStdString() << "\n"
                                                     << shown().toStdString();
            EXPECT_FALSE(form->connection().inTransaction());
            if (survivable(failing)) {
                // Told, and committed: the rest is tried on the sample database afresh.
                EXPECT_EQ(result, 0) << failing.toStdString();
                EXPECT_NE(firstDifference(before, dump()), QString()) << failing.toStdString();
                ++survived;
                runs.append(faults->texts().mid(0, n));
                faults.reset();
                reader_.close();
                fixture_.reset();
                fixture_ = std::make_unique<VoucherFixture>();
                form = prepare();
                ASSERT_NE(form, nullptr);
                faults = std::make_unique<StatementFaults>(form->connection());
                before = dump();
                continue;
            }
            runs.append(faults->texts());
            EXPECT_NE(result, 0) << failing.toStdString();
            EXPECT_EQ(firstDifference(before, dump()), QString()) << failing.toStdString();
            if (!importFile.isEmpty()) {
                EXPECT_TRUE(QFile::exists(importFile)) << failing.toStdString();
            }
            if (HasFailure()) {
                return;
            }
        }
        ASSERT_EQ(result, 0) << shown().toStdString();
        const QStringList committed = faults->texts();
        EXPECT_GT(committed.size(), 10);
        EXPECT_EQ(gv::test::lastOf(committed), QStringLiteral("COMMIT"));
        EXPECT_EQ(runs.size(), committed.size());
        // Each failed attempt ran what the committed one ran, up to the statement that failed.
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const QStringList expected = committed.mid(0, i + 1);
            for (qsizetype k = 0; k < expected.size(); ++k) {
                if (k >= runs.at(i).size() || runs.at(i).at(k) != expected.at(k)) {
                    const QString ran = k < runs.at(i).size() ? runs.at(i).at(k) : QString();
                    qsizetype from = 0;
                    while (from < ran.size() && from < expected.at(k).size() &&
                           ran.at(from) == expected.at(k).at(from)) {
                        ++from;
                    }
                    from = std::max<qsizetype>(0, from - 60);
                    ADD_FAILURE() << "attempt " << i + 1 << ", statement " << k + 1 << ":\n  …"
                                  << ran.mid(from, 200).toStdString() << "\n  committed:\n  …"
                                  << expected.at(k).mid(from, 200).toStdString();
                    break;
                }
            }
            EXPECT_EQ(runs.at(i).size(), expected.size()) << "attempt " << i + 1;
            if (HasFailure()) {
                break;
            }
        }
        EXPECT_NE(firstDifference(before, dump()), QString());
        if (!importFile.isEmpty()) {
            EXPECT_FALSE(QFile::exists(importFile));
        }
        statements = committed;
        survivedReads = survived;
    }

    VoucherFixture& fx() { return *fixture_; }

    gv::outside::test::LktScript script;
    gv::outside::test::ScopedEntryClass salesLink;
    gv::outside::test::ScopedEntryClass depositLink;
    QString importFile;
    QStringList statements;
    long survivedReads = 0;

  private:
    std::unique_ptr<VoucherFixture> fixture_ = std::make_unique<VoucherFixture>();
    gv::db::Connection reader_;
};

TEST_F(SaveFaults, ANewSaleWithItsDepositLinesAndDueDates) {
    // Customer 1001's vehicle 2 sold engine oil and a wiper blade, 30,000 left in advance; the
    // accounting link is on, so the sale and its deposit are posted to it too.
    failEachStatementInTurn([this]() -> FQV2XD122* {
        fx().execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1066] = 1"));
        FQV2XD122* form = newSale(30000);
        if (form == nullptr) {
            return nullptr;
        }
        putLine(*form, 1, 0, QStringLiteral("集計"), 1, QStringLiteral("一般整備"), 0, 0, 0);
        putLine(*form, 2, 2, QStringLiteral("部品"), 5003, QStringLiteral("エンジンオイル"), 12, 4, 1800);
        putLine(*form, 3, 2, QStringLiteral("部品"), 5002, QStringLiteral("ワイパー"), 11, 1, 2400);
        sameMileage(*form);
        withImportFile(*form);
        return form;
    });
    for (const QString& written :
         {QStringLiteral("INSERT INTO TDenDetInfo"), QStringLiteral("UPDATE TCreditInfo"),
          QStringLiteral("INSERT INTO TLedger"), QStringLiteral("INSERT INTO TDepoInfo"),
          QStringLiteral("INSERT INTO TBalance"), QStringLiteral("INSERT INTO TPMngJrnl")}) {
        EXPECT_FALSE(statements.filter(written).isEmpty()) << written.toStdString();
    }
    EXPECT_EQ(survivedReads, 0);
    // The committed sale is under the number the library holds.
    EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-No"), gdblDenNo);
    EXPECT_TRUE(gv::test::lastOf(script.calls).startsWith(QStringLiteral("PostDeposit(")));
}

TEST_F(SaveFaults, AnIntakeCorrectedUnderItsEditLock) {
    failEachStatementInTurn([this] {
        FQV2XD122* form = editing(101);
        if (form != nullptr) {
            sameMileage(*form);
        }
        return form;
    });
}

TEST_F(SaveFaults, APostedSaleMovedToBranchTwo) {
    // Sale 130 set work aside for the next visit: its links move with it. Branch 2 closes its
    // customers' bills on the 20th too.
    failEachStatementInTurn([this]() -> FQV2XD122* {
        fx().execute(QStringLiteral(
            "INSERT INTO TBillInfo ([TBill-BranchCD], [TBill-Day], [TBill-CurTuki]) VALUES (2, 20, 202412)"));
        FQV2XD122* form = editing(130);
        if (form == nullptr) {
            return nullptr;
        }
        moveToBranch(*form, 2);
        EXPECT_EQ(form->branchCode(), 2) << shown().toStdString();
        sameMileage(*form);
        return form->branchCode() == 2 ? form : nullptr;
    });
    // The count of its lines taken up by later vouchers is lived through (none are, so the
    // list of them is not read).
    EXPECT_EQ(survivedReads, 1);
    EXPECT_NE(dblOf(gcolDenBase, u"TDenBase-No"), 130);
    EXPECT_FALSE(statements.filter(QStringLiteral("INSERT INTO TDenAfterInfo")).isEmpty());
}

TEST_F(SaveFaults, ASaleApportionedAmongThreeParties) {
    failEachStatementInTurn([this]() -> FQV2XD122* {
        fx().env.answer(Answer::Yes);  // edit although receipts are matched to it
        FQV2XD122* form = editing(121);
        if (form == nullptr) {
            return nullptr;
        }
        EXPECT_NE(gvsTDenBaseSInfo, nullptr);
        sameMileage(*form);
        return gvsTDenBaseSInfo == nullptr ? nullptr : form;
    });
    EXPECT_EQ(statements.filter(QStringLiteral("INSERT INTO TDenBaseSInfo")).size(), 3);
    EXPECT_EQ(statements.filter(QStringLiteral("INSERT INTO TLedger")).size(), 3);
}

TEST_F(SaveFaults, AReversalOfADepositWithItsReversedSaleMarked) {
    failEachStatementInTurn([this]() -> FQV2XD122* {
        fx().execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1005] = 2"));
        FQV2XD122* form = fx().open(2, 112);
        if (form == nullptr || lngOf(gcolDenBase, u"TDenBase-Type") != 9) {
            ADD_FAILURE() << "no reversal of 112";
            return nullptr;
        }
        sameMileage(*form);
        return form;
    });
    EXPECT_FALSE(statements.filter(QStringLiteral("[TLedger-Zero]=9")).isEmpty());
    EXPECT_FALSE(statements.filter(QStringLiteral("INSERT INTO TDepoInfo")).isEmpty());
}

// --- the accounting link refusing, and a record failing partway -----------------------------

enum class LinkScene {
    NewSale,
    NewSaleWithDeposit,
    SavedAgain,
    DepositAdded,
    DepositTakenOff,
    DepositSavedAgain,
    MovedToAnotherBranch
};

struct SaveRefusalCase {
    const char* name;
    LinkScene scene;
    int refusedCall;  // 1-based, among the link's calls of the save
    std::int32_t mark;
};

class SaveRefusedByTheLink : public SaveFaults, public ::testing::WithParamInterface<SaveRefusalCase> {
  protected:
    FQV2XD122* arrange() {
        fx().execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1066] = 1"));
        FQV2XD122* form = nullptr;
        switch (GetParam().scene) {
            case LinkScene::NewSale:
                form = newSale(0);
                break;
            case LinkScene::NewSaleWithDeposit:
                form = newSale(30000);
                break;
            case LinkScene::SavedAgain:
                form = editing(113);
                break;
            case LinkScene::DepositAdded:
                fx().env.answer(Answer::Yes);  // edit although receipts are matched to it
                if ((form = editing(102)) != nullptr) {
                    set(u"TDenBase-Azukari", money(5000));
                    set(u"TDenBase-NyukinDT", gv::value(gv::OaDate::fromDate(QDate(2024, 10, 14))));
                }
                break;
            case LinkScene::DepositTakenOff:
                if ((form = editing(113)) != nullptr) {
                    set(u"TDenBase-Azukari", money(0));
                }
                break;
            case LinkScene::DepositSavedAgain:
                form = editing(113);
                break;
            case LinkScene::MovedToAnotherBranch:
                // Branch 2's sale with its deposit, saved from branch 1, moves there under a new
                // number: the sale and deposit are posted anew and the old ones cancelled.
                form = editing(112);
                break;
        }
        if (form != nullptr) {
            sameMileage(*form);
        }
        return form;
    }
};

TEST_P(SaveRefusedByTheLink, RollsBackWholeAndShowsTheLinksMessageAfterwards) {
    FQV2XD122* form = arrange();
    ASSERT_NE(form, nullptr);
    const TableDump before = dump();
    for (int i = 1; i < GetParam().refusedCall; ++i) {
        script.answers.append({0, QString()});
    }
    script.answers.append({5, QStringLiteral("締め処理中です。")});
    fx().env.clearMessages();
    fx().env.answer(Answer::Ok);
    EXPECT_EQ(form->DenInfo_Setting(), 100);
    EXPECT_EQ(script.calls.size(), GetParam().refusedCall) << script.calls.join(u'\n').toStdString();
    ASSERT_EQ(fx().env.messages().size(), 1) << shown().toStdString();
    EXPECT_EQ(fx().env.messages()[0].text, QStringLiteral("<%1>締め処理中です。").arg(GetParam().mark));
    EXPECT_FALSE(form->connection().inTransaction());
    EXPECT_EQ(firstDifference(before, dump()), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Marks, SaveRefusedByTheLink,
    ::testing::Values(SaveRefusalCase{"NewSale", LinkScene::NewSale, 1, 301},
                      SaveRefusalCase{"MovedOldSaleCancel", LinkScene::MovedToAnotherBranch, 2, 302},
                      SaveRefusalCase{"SavedAgain", LinkScene::SavedAgain, 1, 303},
                      SaveRefusalCase{"DepositTakenOff", LinkScene::DepositTakenOff, 2, 401},
                      SaveRefusalCase{"DepositAdded", LinkScene::DepositAdded, 2, 402},
                      SaveRefusalCase{"MovedOldDepositCancel", LinkScene::MovedToAnotherBranch, 3, 403},
                      SaveRefusalCase{"MovedDepositPosted", LinkScene::MovedToAnotherBranch, 4, 404},
                      SaveRefusalCase{"DepositSavedAgain", LinkScene::DepositSavedAgain, 2, 405},
                      SaveRefusalCase{"NewSaleWithDeposit", LinkScene::NewSaleWithDeposit, 2, 406}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveFaults, ARecordThatCannotHandOutAFieldPartwayFailsTheSaveWhole) {
    // The header is written first; the sums record then stops at its fifth field, so the
    // header written and the old rows deleted must all come back.
    fx().env.answer(Answer::Yes);  // edit although receipts are matched to it
    FQV2XD122* form = editing(102);
    ASSERT_NE(form, nullptr);
    sameMileage(*form);
    ASSERT_GT(gcolDenSum->FieldCount(), 5);
    const TableDump before = dump();
    gv::suite::testing::FieldFaults fault(*gcolDenSum, 5);
    fx().env.clearMessages();
    fx().env.answer(Answer::Ok);
    EXPECT_EQ(form->DenInfo_Setting(), -100);
    EXPECT_EQ(fx().env.messages().size(), 1) << shown().toStdString();
    EXPECT_FALSE(form->connection().inTransaction());
    EXPECT_EQ(firstDifference(before, dump()), QString());
}

}  // namespace
}  // namespace garavio::voucher::save
