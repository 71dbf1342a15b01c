/*
 * Checks which calls the accounting link receives for a voucher, in which order and with which
 * figures, and what a refusal leaves behind. A test opens a voucher, changes its current values or
 * its stored ones (the Old collections), runs SetLKTSystem and compares the calls that scripted
 * link objects recorded as text. The difference between the two sets of values decides the mode
 * digit at the head of a call: 1 posts, 2 corrects, 3 cancels. Sales calls come before deposit
 * calls, and the last tests refuse one call at a time to see the run end there.
 */
#include "voucher/save/tests/postings_fixture.h"

#include "outside/testing/scoped_entry_class.h"
#include "outside/testing/scripted_lkt_link.h"
#include "platform/ui/field.h"
#include "voucher/record_values.h"

namespace garavio::voucher::save::testing {
namespace {

using gv::outside::test::LktScript;
using gv::outside::test::ScopedEntryClass;
using gv::outside::test::ScriptedLktDepositLink;
using gv::outside::test::ScriptedLktSalesLink;

// Ten places, the length of the class lists in both calls. It has to stand above kSale108, which
// is built from it when the file's constants are initialised in order.
const QString kZeros = QStringLiteral("0,0,0,0,0,0,0,0,0,0");

// Fixture that puts scripted objects in place of the accounting link and offers small steps for
// turning an opened voucher into a new, changed or deposit-bearing one.
class AccountingLink : public PostingsTest {
  protected:
    // 108: a sale of 山田 太郎 (1001), 2,200 and 220 tax, class 1 2,200, no costs.
    // 112: a sale of branch 2 with a deposit of 30,000 (receipt 602) and costs of 12,000.
    void openVoucher(double number) {
        open(1, number);
        gstrFormTitle = QStringLiteral("伝票入力");
    }
    // The voucher as never stored before: numbered anew in this save.
    void asNew(double number) {
        set(gcolDenBaseOld, QStringLiteral("TDenBase-No"), 0.0);
        set(gcolDenBaseOld, QStringLiteral("TDenBase-Type"), 0);
        set(gcolDenBaseOld, QStringLiteral("TDenBase-Azukari"), money(0));
        set(gcolDenBase, QStringLiteral("TDenBase-No"), number);
    }
    // Changes only the current values. The stored deposit stays as opened, so on a voucher stored
    // without one this amounts to a deposit added.
    void deposit(std::int64_t amount, double receipt) {
        set(gcolDenBase, QStringLiteral("TDenBase-Azukari"), money(amount));
        set(gcolDenBase, QStringLiteral("TDenBase-NyukinNo"), receipt);
        set(gcolDenBase, QStringLiteral("TDenBase-NyukinDT"), gv::Value(QStringLiteral("2024/10/14")));
    }
    std::int32_t post() { return postings().SetLKTSystem(); }

    // Declared ahead of the two registrations, whose factories refer to it; members are destroyed
    // in reverse order, so the script outlives both.
    LktScript script;
    ScopedEntryClass sales{QStringLiteral("LktSalesLink"),
                           [this] { return std::unique_ptr<QObject>(new ScriptedLktSalesLink(script)); }};
    ScopedEntryClass deposits{QStringLiteral("LktDepositLink"), [this] {
                                  return std::unique_ptr<QObject>(new ScriptedLktDepositLink(script));
                              }};
};

// The part of the sales call after the voucher number, shared by the tests on 108. Customers,
// names and totals are lists of five, filled up with 0 or left blank; 2420 is the sale of 2,200
// plus 220 tax.
const QString kSale108 =
    QStringLiteral("2|1|11|1001,0,0,0,0|山田 太郎,,,,|2420,0,0,0,0|2200,0,0,0,0,0,0,0,0,0|") + kZeros + u'|' +
    kZeros + QStringLiteral("|220|0)");

// With no stored number the sale goes out in mode 1, and the place of the stored date, between the
// sale date and the number, stays empty.
TEST_F(AccountingLink, ANewSaleIsPostedWithItsBillingPartyPadded) {
    openVoucher(108);
    asNew(901);
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(script.calls, QStringList{QStringLiteral("PostSales(1|2024/10/15||901|") + kSale108});
}

// The deposit call carries its own date and the receipt number 605, not the sale's date or the
// voucher number 901.
TEST_F(AccountingLink, ANewSaleWithADepositPostsTheDepositAfterIt) {
    openVoucher(108);
    asNew(901);
    deposit(5000, 605);
    EXPECT_EQ(post(), 0);
    ASSERT_EQ(script.calls.size(), 2);
    EXPECT_EQ(script.calls[1],
              QStringLiteral("PostDeposit(1|2024/10/14||605|1|1001|山田 太郎|0|5000,0,0,0,0,0,0,0,0,0)"));
}

// A correction needs both dates: the current one, 2024/10/16, comes first and the stored one,
// 2024/10/15, second.
TEST_F(AccountingLink, ASaleSavedAgainIsCorrectedWithItsStoredDate) {
    openVoucher(108);
    set(gcolDenBase, QStringLiteral("TDenBase-UriDT"), gv::Value(QStringLiteral("2024/10/16")));
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(script.calls, QStringList{QStringLiteral("PostSales(2|2024/10/16|2024/10/15|108|") + kSale108});
}

// The new number 905 is posted first and the old 108 cancelled after it. The cancelling call still
// names the customer, but every total, class amount and tax is 0.
TEST_F(AccountingLink, APostedSaleUnderANewNumberCancelsTheOldPostingWithZeroFigures) {
    openVoucher(108);
    set(gcolDenBase, QStringLiteral("TDenBase-No"), 905.0);
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(script.calls,
              (QStringList{
                  QStringLiteral("PostSales(1|2024/10/15||905|") + kSale108,
                  QStringLiteral("PostSales(3|2024/10/15||108|0|1|11|1001,0,0,0,0|山田 太郎,,,,|0,0,0,0,0|") +
                      kZeros + u'|' + kZeros + u'|' + kZeros + QStringLiteral("|0|0)")}));
}

// A stored type and a current type that together call for no posting while the voucher number
// stays the same.
struct NothingCase {
    const char* name;
    std::int16_t oldType;
    std::int16_t newType;
};

class NothingToPost : public AccountingLink, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NothingToPost, UnderTheSameNumber) {
    openVoucher(108);
    set(gcolDenBaseOld, QStringLiteral("TDenBase-Type"), GetParam().oldType);
    set(gcolDenBase, QStringLiteral("TDenBase-Type"), GetParam().newType);
    EXPECT_EQ(post(), 0);
    EXPECT_TRUE(script.calls.isEmpty());
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Types, NothingToPost,
                         ::testing::Values(NothingCase{"TransferBecameSale", 5, 4},
                                           NothingCase{"IntakeBecameReversal", 3, 9}),
                         [](const auto& test) { return std::string(test.param.name); });

// The stored number is still 108, yet mode 1 is expected: the stored type decides whether there is
// an earlier posting to correct, not the number alone.
TEST_F(AccountingLink, AnIntakeBecomingASaleIsPostedAsNew) {
    openVoucher(108);
    set(gcolDenBaseOld, QStringLiteral("TDenBase-Type"), 3);
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(script.calls, QStringList{QStringLiteral("PostSales(1|2024/10/15||108|") + kSale108});
}

// A class from 21 to 30 lands at place class minus 20, and equal classes are summed. Class 21
// gives 8,200 + 300 = 8,500 in the first place, class 30 gives 100 in the tenth; the 500 of class
// 20 and the 999 of class 0 appear nowhere.
TEST_F(AccountingLink, CostsAreSentByLinkClassWithoutClassTwenty) {
    openVoucher(108);
    for (const auto& [slot, linkClass, amount] :
         {std::tuple{1, 21, 8200}, std::tuple{2, 20, 500}, std::tuple{3, 30, 100}, std::tuple{4, 21, 300},
          std::tuple{5, 0, 999}}) {
        set(gcolDenHiyo, numbered(u"TDenHiyo-Sum", slot), linkClass);
        set(gcolDenHiyo, numbered(u"TDenHiyo-Gaku", slot), money(amount));
    }
    EXPECT_EQ(post(), 0);
    ASSERT_EQ(script.calls.size(), 1);
    EXPECT_TRUE(script.calls[0].contains(QStringLiteral("|8500,0,0,0,0,0,0,0,0,100|")))
        << script.calls[0].toStdString();
}

// Class 31 would need an eleventh place in a list of ten. The answer is minus the run-time error
// number, here 9, and the error's message box needs the scripted Ok.
TEST_F(AccountingLink, ACostOfAClassBeyondThirtyFailsWithoutACall) {
    openVoucher(108);
    set(gcolDenHiyo, QStringLiteral("TDenHiyo-Sum1"), 31);
    set(gcolDenHiyo, QStringLiteral("TDenHiyo-Gaku1"), money(100));
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(post(), -9);
    EXPECT_TRUE(script.calls.isEmpty());
}

// Each party's total stands at the same place as its number and name: 24,640 belongs to 9001 and
// 6,160 to 1005.
TEST_F(AccountingLink, ApportionedPartiesAreListedInRowOrder) {
    openVoucher(115);
    EXPECT_EQ(post(), 0);
    ASSERT_EQ(script.calls.size(), 1);
    EXPECT_TRUE(script.calls[0].contains(
        QStringLiteral("|9001,1005,0,0,0|ガラビオリース株式会社,中川 誠,,,|24640,6160,0,0,0|")))
        << script.calls[0].toStdString();
}

// A customer number that finds no name does not stop the posting; the number is sent and all five
// name places are blank.
TEST_F(AccountingLink, ACustomerWithoutARowIsPostedWithoutName) {
    openVoucher(108);
    asNew(901);
    set(gcolDenBase, QStringLiteral("TDenBase-SeikyuNo"), 4711.0);
    EXPECT_EQ(post(), 0);
    ASSERT_EQ(script.calls.size(), 1);
    EXPECT_TRUE(script.calls[0].contains(QStringLiteral("|4711,0,0,0,0|,,,,|")))
        << script.calls[0].toStdString();
}

// --- deposits and refusals ------------------------------------------------------------------

TEST_F(AccountingLink, ADepositSavedAgainIsCorrected) {
    openVoucher(112);
    EXPECT_EQ(post(), 0);
    ASSERT_EQ(script.calls.size(), 2);
    EXPECT_TRUE(
        script.calls[0].startsWith(QStringLiteral("PostSales(2|2024/12/10|2024/12/10|112|2|3|12|"
                                                  "1003,0,0,0,0|John O'Brien,,,,|34000,0,0,0,0|")))
        << script.calls[0].toStdString();
    // The costs of 12,000 arrive split by class, 8,200 and 3,800, followed by the tax of 2,000.
    EXPECT_TRUE(script.calls[0].contains(QStringLiteral("|8200,3800,0,0,0,0,0,0,0,0|2000|0)")))
        << script.calls[0].toStdString();
    EXPECT_EQ(script.calls[1],
              QStringLiteral(
                  "PostDeposit(2|2024/12/08|2024/12/08|602|3|1003|John O'Brien|0|30000,0,0,0,0,0,0,0,0,0)"));
}

// The cancelling deposit call keeps receipt 602 and its date, leaves the stored date empty and
// sends zero amounts. Its name is compared with the text in the form's field.
TEST_F(AccountingLink, ADepositTakenOffIsCancelledUnderTheShownCustomer) {
    openVoucher(112);
    set(gcolDenBase, QStringLiteral("TDenBase-Azukari"), money(0));
    EXPECT_EQ(post(), 0);
    ASSERT_EQ(script.calls.size(), 2);
    EXPECT_EQ(script.calls[1], QStringLiteral("PostDeposit(3|2024/12/08||602|3|1003|") +
                                   form->xFDen(4)->Text() + QStringLiteral("|0|") + kZeros + u')');
}

enum class Scenario {
    NewSale,
    NewSaleWithDeposit,
    SavedAgain,
    Renumbered,
    DepositTakenOff,
    DepositAdded,
    RenumberedWithDeposit,
    DepositSavedAgain
};

// One refusal to try: the arrangement, the calls it makes when nothing is refused, which of them
// is refused, and the number expected in front of the held message.
struct RefusalCase {
    const char* name;
    Scenario scenario;
    const char* calls;  // every call when all are accepted: S sales, D deposit, with the mode
    int refusedCall;    // 1-based
    std::int32_t mark;
};

class LinkRefusal : public AccountingLink, public ::testing::WithParamInterface<RefusalCase> {
  protected:
    // Brings the voucher into the case's state before posting. Where asNew is not called the
    // stored values remain, so DepositAdded corrects the sale (S2) while posting its deposit as
    // new (D1).
    void arrange() {
        switch (GetParam().scenario) {
            case Scenario::NewSale:
                openVoucher(108), asNew(901);
                break;
            case Scenario::NewSaleWithDeposit:
                openVoucher(108), asNew(901), deposit(5000, 605);
                break;
            case Scenario::SavedAgain:
                openVoucher(108);
                break;
            case Scenario::Renumbered:
                openVoucher(108), set(gcolDenBase, QStringLiteral("TDenBase-No"), 905.0);
                break;
            case Scenario::DepositTakenOff:
                openVoucher(112), set(gcolDenBase, QStringLiteral("TDenBase-Azukari"), money(0));
                break;
            case Scenario::DepositAdded:
                openVoucher(108), deposit(5000, 605);
                break;
            case Scenario::RenumberedWithDeposit:
                openVoucher(112), set(gcolDenBase, QStringLiteral("TDenBase-No"), 906.0);
                break;
            case Scenario::DepositSavedAgain:
                openVoucher(112);
                break;
        }
    }
    // Shortens each call to its kind and mode. Both names begin with "Post", so the character at
    // index 4 tells them apart: "PostDeposit(3" becomes "D3".
    static QString operations(const QStringList& calls) {
        QStringList ops;
        for (const QString& call : calls) {
            ops << QString(call.at(4)) + call.mid(call.indexOf(u'(') + 1, 1);  // "PostSales(1" -> "S1"
        }
        return ops.join(u',');
    }
};

// No answers are scripted here, and the link then accepts each call. This run proves the full
// sequence that the refusal test cuts short.
TEST_P(LinkRefusal, AllAcceptedMakesEveryCall) {
    arrange();
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(operations(script.calls), QString::fromLatin1(GetParam().calls));
    EXPECT_TRUE(save->heldMessages().isEmpty());
}

TEST_P(LinkRefusal, ARefusalEndsTheLinkAndIsHeldForAfterTheRollBack) {
    arrange();
    // Accepts the calls before the refused one; for refusedCall 3 that is two acceptances, then
    // the refusal.
    for (int i = 1; i < GetParam().refusedCall; ++i) {
        script.answers.append({0, QString()});
    }
    script.answers.append({7, QStringLiteral("得意先が会計に登録されていません。")});
    EXPECT_EQ(post(), 7);
    // The count stops at the refused call, so nothing after it was sent, and the link's own code 7
    // comes back unchanged.
    EXPECT_EQ(script.calls.size(), GetParam().refusedCall);
    ASSERT_EQ(save->heldMessages().size(), 1);
    const gv::ui::MsgBox& box = save->heldMessages().first();
    EXPECT_EQ(box.text, QStringLiteral("<%1>得意先が会計に登録されていません。").arg(GetParam().mark));
    EXPECT_EQ(box.buttons, gv::ui::MsgButtons::Ok);
    EXPECT_EQ(box.icon, gv::ui::MsgIcon::None);
    // The refusal must wait among the save's held messages; a box shown already would appear while
    // the transaction is still open.
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

// The mark depends on the situation as well as the call: a deposit posted in mode 1 gives 402 when
// added to a stored sale, 404 after a renumbering and 406 with a new sale. RenumberedWithDeposit
// is listed twice to refuse its third and its fourth call.
INSTANTIATE_TEST_SUITE_P(
    Marks, LinkRefusal,
    ::testing::Values(RefusalCase{"NewSale", Scenario::NewSale, "S1", 1, 301},
                      RefusalCase{"Renumbered", Scenario::Renumbered, "S1,S3", 2, 302},
                      RefusalCase{"SavedAgain", Scenario::SavedAgain, "S2", 1, 303},
                      RefusalCase{"DepositTakenOff", Scenario::DepositTakenOff, "S2,D3", 2, 401},
                      RefusalCase{"DepositAdded", Scenario::DepositAdded, "S2,D1", 2, 402},
                      RefusalCase{"RenumberedCancel", Scenario::RenumberedWithDeposit, "S1,S3,D3,D1", 3, 403},
                      RefusalCase{"RenumberedAdd", Scenario::RenumberedWithDeposit, "S1,S3,D3,D1", 4, 404},
                      RefusalCase{"DepositSavedAgain", Scenario::DepositSavedAgain, "S2,D2", 2, 405},
                      RefusalCase{"NewSaleWithDeposit", Scenario::NewSaleWithDeposit, "S1,D1", 2, 406}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace garavio::voucher::save::testing
