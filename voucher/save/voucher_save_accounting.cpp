/*
 * Compares the voucher's old and new records, decides whether the sale is posted anew, corrected
 * or left alone, and sends the figures out as comma-separated lists of fixed length. The sale goes
 * first, then the cancelling of a sale posted under an earlier number, then the deposit. Each call
 * must answer 0 before the next is made; another answer holds a message on the save and becomes
 * the step's result. The two link objects are shared by successive saves until they are released,
 * while the lists and the message text belong to one run.
 */
#include <array>
#include <memory>

#include "foundation/ctrace.h"
#include "outside/entry_registry.h"
#include "outside/lktdepositlink.h"
#include "outside/lktsaleslink.h"
#include "platform/db/connection.h"
#include "platform/rows/row_table.h"
#include "platform/suite/db_access.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/postings.h"
#include "voucher/save/voucher_save.h"

// The accounting link: a saved sale or reversal and its deposit handed to the outside link.

namespace garavio::voucher::save {

namespace {

// The link's two classes, created at their first use and kept for the library's life.
std::unique_ptr<gv::outside::LktSalesLink>& salesLink() {
    // Starts as a null pointer. The owner itself is returned by reference, so that sales() can
    // fill it and ReleaseAccountingLink() can empty it.
    static std::unique_ptr<gv::outside::LktSalesLink> link;
    return link;
}

std::unique_ptr<gv::outside::LktDepositLink>& depositLink() {
    static std::unique_ptr<gv::outside::LktDepositLink> link;
    return link;
}

gv::outside::LktSalesLink& sales() {
    // Tested on every call and not just once, because ReleaseAccountingLink() may have emptied the
    // pointer since; the next posting then creates a new object.
    if (salesLink() == nullptr) {
        salesLink() =
            gv::outside::createEntryObject<gv::outside::LktSalesLink>(QStringLiteral("LktSalesLink"));
    }
    return *salesLink();
}

gv::outside::LktDepositLink& deposits() {
    if (depositLink() == nullptr) {
        depositLink() =
            gv::outside::createEntryObject<gv::outside::LktDepositLink>(QStringLiteral("LktDepositLink"));
    }
    return *depositLink();
}

QString numberText(const gv::Value& value) {
    return VoucherSave::number(value);
}

// Pads a list of `count` entries to five with `filler` (",0" or ","); five or more stay.
QString padded(const QString& list, int count, const QString& filler) {
    // One entry "7" with filler ",0" becomes "7,0,0,0,0". The max keeps the repeat count from
    // going negative when there are more than five entries, and an empty list comes back without
    // any padding.
    return count == 0 ? list : list + filler.repeated(std::max(0, 5 - count));
}

// Ten entries, the length of each class list, the cost list and the deposit amounts.
const QString kZeroClasses = QStringLiteral("0,0,0,0,0,0,0,0,0,0");

// The billing parties of the voucher as the link lists them.
struct BillingLists {
    // The three lists run in parallel: the entry at one position in each belongs to the same
    // party, so they must be filled and padded together.
    QString numbers;
    QString names;
    QString totals;
    // Kept apart from the joined list because a deposit is posted under a single name.
    QString firstName;
};

// A column the grid lacks is read as empty text and goes through the same conversion and check as
// a cell's text. What is not numeric throws, so that bad text fails the save instead of entering a
// total.
gv::Value cellValue(const gv::RowTable& rows, int row, const QString& key) {
    const int col = rows.ColIndex(key);
    const gv::Value value = TextToValue(col < 0 ? QString() : rows.text(row, col));
    if (!gv::vb::isNumeric(value)) {
        throw gv::VbError::typeMismatch();
    }
    return value;
}

}  // namespace

// References obtained earlier from sales() or deposits() dangle after this, so it must not run
// during a posting.
void ReleaseAccountingLink() {
    salesLink().reset();
    depositLink().reset();
}

std::int32_t Postings::SetLKTSystem() {
    // The body runs inside writer(), so an exception thrown anywhere below is reported and
    // answered as minus its number. A refusal by the link is no exception: it returns the link's
    // own answer.
    return save_.writer(QStringLiteral("SetLKTSystem"), [&]() -> std::int32_t {
        Ctrace& trace = ctrace();
        gv::db::Connection& connection = save_.connection();
        const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
        const double newNo = dblOf(gcolDenBase, u"TDenBase-No");
        const std::int32_t oldType = lngOf(gcolDenBaseOld, u"TDenBase-Type");
        const std::int32_t newType = lngOf(gcolDenBase, u"TDenBase-Type");
        const bool postedBefore = isSaleOrReversal(oldType);

        // Posted for the first time (or under a new number), corrected, or nothing to do.
        std::int16_t mode = 0;
        // Mode 1 posts, 2 corrects and 3, used further down, cancels. The number is compared
        // before the types: old 120 and new 121 give mode 1 whatever the types are. With 120 on
        // both sides, an old sale or reversal gives 2, and an old type 2 turned into 4 gives 1.
        if (oldNo != newNo) {
            mode = 1;
        } else if (postedBefore) {
            mode = 2;
        } else if (oldType < 4 && newType == 4) {
            mode = 1;
        } else {
            return 0;
        }

        // The billing parties of the sale.
        const auto nameOf = [&](const QString& number) {
            // The number is joined into the condition as text, so callers pass what numberText()
            // returned, which is a plain decimal number.
            return gv::vb::cstr(save_.dbAccess().ReadRow(connection, u"TUserInfo", u"TUser-Name1",
                                                         QStringLiteral("[TUser-No]=") + number));
        };
        BillingLists billing;
        // Without billing rows the voucher's own record is the one party; otherwise each row is a
        // party and the record's total is not used.
        if (gvsTDenBaseSInfo == nullptr) {
            const QString number = numberText(gcolDenBase->GetValue(u"TDenBase-SeikyuNo"));
            const gv::Currency total =
                curOf(gcolDenBase, u"TDenBase-UriKei") + curOf(gcolDenBase, u"TDenBase-UriZeiGaku") +
                curOf(gcolDenBase, u"TDenBase-KaZeiKei") + curOf(gcolDenBase, u"TDenBase-HiyoZeiGaku") +
                curOf(gcolDenBase, u"TDenBase-HikaZeiKei");
            billing.firstName = nameOf(number);
            billing.numbers = padded(number, 1, QStringLiteral(",0"));
            billing.names = padded(billing.firstName, 1, QStringLiteral(","));
            billing.totals = padded(numberText(gv::value(total)), 1, QStringLiteral(",0"));
        } else {
            const gv::RowTable& rows = *gvsTDenBaseSInfo;
            QStringList numbers, names, totals;
            // Starts at row 1, leaving row 0 out. If there is no further row the lists stay empty
            // and count is 0.
            for (int row = 1; row < rows.Rows(); ++row) {
                const QString number = numberText(cellValue(rows, row, QStringLiteral("TDenBase-SeikyuNo")));
                gv::Currency total;
                // The same five amounts as in the single-party total above; a change to one sum
                // has to be made in the other.
                for (const char* key : {"TDenBase-UriKei", "TDenBase-UriZeiGaku", "TDenBase-KaZeiKei",
                                        "TDenBase-HiyoZeiGaku", "TDenBase-HikaZeiKei"}) {
                    total += gv::vb::ccur(cellValue(rows, row, QLatin1String(key)));
                }
                numbers << number;
                names << nameOf(number);
                totals << numberText(gv::value(total));
            }
            const int count = int(numbers.size());
            // value(0) gives an empty string when there are no names, where indexing an empty list
            // would be invalid.
            billing.firstName = names.value(0);
            billing.numbers = padded(numbers.join(u','), count, QStringLiteral(",0"));
            billing.names = padded(names.join(u','), count, QStringLiteral(","));
            billing.totals = padded(totals.join(u','), count, QStringLiteral(",0"));
        }

        // The costs summed by their link class 21 to 30; class 20 is kept but not sent, and
        // a class beyond them fails the save rather than be dropped.
        trace.setSEQ(200);
        // The index is the class minus 20, so an amount of 500 in class 23 is added to element 3.
        // The sums are 64-bit, so ten 32-bit amounts cannot overflow them.
        std::array<std::int64_t, 11> classSums{};  // classes 20 to 30
        for (int slot = 1; slot <= 10; ++slot) {
            const std::int32_t costClass = lngOf(gcolDenHiyo, numbered(u"TDenHiyo-Sum", slot));
            // A class of 0 or below marks a slot without a cost, and its amount is ignored.
            // Classes 1 to 19 are not skipped; they throw below just as 31 does.
            if (costClass < 1) {
                continue;
            }
            if (costClass < 20 || costClass > 30) {
                throw gv::VbError::subscriptOutOfRange(numbered(u"TDenHiyo-Sum", slot));
            }
            classSums[std::size_t(costClass - 20)] += lngOf(gcolDenHiyo, numbered(u"TDenHiyo-Gaku", slot));
        }
        QStringList costList;
        // Starting at 1 is what leaves class 20 out. The ten entries are classes 21 to 30 in
        // order, so class 23 is the third.
        for (std::size_t c = 1; c < classSums.size(); ++c) {
            costList << QString::number(classSums[c]);
        }
        QString costClasses = costList.join(u',');

        // The twenty class amounts of the lines.
        trace.setSEQ(250);
        // Joins ten consecutive amounts, 1 to 10 or 11 to 20. A null amount counts as 0 so that
        // the later entries keep their positions.
        const auto classAmounts = [](int from) {
            QStringList amounts;
            for (int i = from; i < from + 10; ++i) {
                amounts << numberText(gv::vb::nz(gcolDenSum->GetValue(numbered(u"TDenSum-Ato", i)), 0));
            }
            return amounts.join(u',');
        };
        QString classes1 = classAmounts(1);
        QString classes2 = classAmounts(11);

        // A refusal is shown once the save has rolled back, and ends the link's work at once.
        QString message;
        // The mark serves as trace progress and as the prefix of the text, such as <301>, which
        // tells which call was refused. The message is captured by reference, so the box shows its
        // content as it stands after that call.
        const auto refused = [&](std::int32_t mark, std::int16_t answer) {
            trace.setSEQ(mark);
            gv::ui::MsgBox box;
            box.text = u'<' + QString::number(mark) + u'>' + message;
            box.title = gstrFormTitle;
            save_.holdMessage(box);
            return std::int32_t(answer);
        };

        // The sale handed to the accounting link.
        trace.setSEQ(300);
        gv::Value saleDate = gcolDenBase->GetValue(u"TDenBase-UriDT");
        gv::Value voucherNo = gcolDenBase->GetValue(u"TDenBase-No");
        std::int32_t workGroup = lngOf(gcolDenBase, u"TDenBase-JGrpCD");
        std::int32_t receptionist = lngOf(gcolDenBase, u"TDenBase-UketukeCD");
        std::int32_t mechanic = lngOf(gcolDenBase, u"TDenBase-MechaCD");
        double salesTax = dblOf(gcolDenBase, u"TDenBase-UriZeiGaku");
        double costTax = dblOf(gcolDenBase, u"TDenBase-HiyoZeiGaku");
        // Only a correction carries the date of the earlier posting; a first posting passes an
        // empty text.
        gv::Value previousSaleDate =
            mode == 2 ? gcolDenBaseOld->GetValue(u"TDenBase-UriDT") : gv::Value(QString());
        std::int16_t answer = sales().PostSales(
            mode, saleDate, previousSaleDate, voucherNo, workGroup, receptionist, mechanic, billing.numbers,
            billing.names, billing.totals, classes1, classes2, costClasses, salesTax, costTax, message);
        if (answer != 0) {
            return refused(mode == 1 ? 301 : 303, answer);
        }
        // Both conditions hold only when the number changed, since an unchanged number with an
        // earlier posting gives mode 2. With 120 sold before and 121 now, 121 has just been posted
        // and 120 is now sent with mode 3.
        if (mode == 1 && postedBefore) {
            // The earlier posting under the old number is cancelled with zero figures.
            std::int16_t cancel = 3;
            gv::Value oldDate = gcolDenBaseOld->GetValue(u"TDenBase-UriDT");
            gv::Value none = QString();
            gv::Value oldVoucher = gcolDenBaseOld->GetValue(u"TDenBase-No");
            std::int32_t noGroup = 0;
            std::int32_t oldReceptionist = lngOf(gcolDenBaseOld, u"TDenBase-UketukeCD");
            std::int32_t oldMechanic = lngOf(gcolDenBaseOld, u"TDenBase-MechaCD");
            // Five zeros, one for each billing position, whereas the class and cost lists below
            // take ten.
            QString zeroTotals = QStringLiteral("0,0,0,0,0");
            QString zero1 = kZeroClasses, zero2 = kZeroClasses, zeroCosts = kZeroClasses;
            double noTax = 0, noCostTax = 0;
            answer = sales().PostSales(cancel, oldDate, none, oldVoucher, noGroup, oldReceptionist,
                                       oldMechanic, billing.numbers, billing.names, zeroTotals, zero1, zero2,
                                       zeroCosts, noTax, noCostTax, message);
            if (answer != 0) {
                return refused(302, answer);
            }
        }

        // The deposit handed to the accounting link.
        trace.setSEQ(400);
        // A deposit exists when its amount differs from zero, so a negative amount counts as well.
        const bool oldDeposit = curOf(gcolDenBaseOld, u"TDenBase-Azukari") != gv::Currency();
        const gv::Currency newAmount = curOf(gcolDenBase, u"TDenBase-Azukari");
        const bool newDeposit = newAmount != gv::Currency();
        // Date, receipt number, receptionist and customer come from the old record, because the
        // receipt to cancel is the one posted earlier; the amounts are ten zeros.
        const auto cancelDeposit = [&]() {
            std::int16_t cancel = 3;
            gv::Value date = gcolDenBaseOld->GetValue(u"TDenBase-NyukinDT");
            gv::Value none = QString();
            gv::Value receipt = gcolDenBaseOld->GetValue(u"TDenBase-NyukinNo");
            std::int32_t oldReceptionist = lngOf(gcolDenBaseOld, u"TDenBase-UketukeCD");
            gv::Currency customer =
                gv::vb::ccur(gv::vb::nz(gcolDenBaseOld->GetValue(u"TDenBase-SeikyuNo"), 0));
            QString name = save_.form().xFDen(4)->Text();
            std::int32_t reserved = 0;
            QString amounts = kZeroClasses;
            return deposits().PostDeposit(cancel, date, none, receipt, oldReceptionist, customer, name,
                                          reserved, amounts, message);
        };
        // Called with mode 1 or 2, and only 2 passes the old deposit date. The whole amount stands
        // in the first of ten positions: 5000 is sent as "5000,0,0,0,0,0,0,0,0,0".
        const auto postDeposit = [&](std::int16_t depositMode) {
            gv::Value date = gcolDenBase->GetValue(u"TDenBase-NyukinDT");
            gv::Value previous =
                depositMode == 2 ? gcolDenBaseOld->GetValue(u"TDenBase-NyukinDT") : gv::Value(QString());
            gv::Value receipt = gcolDenBase->GetValue(u"TDenBase-NyukinNo");
            gv::Currency customer = gv::vb::ccur(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-SeikyuNo"), 0));
            QString name = billing.firstName;
            std::int32_t reserved = 0;
            QString amounts = numberText(gv::value(newAmount)) + QStringLiteral(",0,0,0,0,0,0,0,0,0");
            return deposits().PostDeposit(depositMode, date, previous, receipt, receptionist, customer, name,
                                          reserved, amounts, message);
        };
        std::int16_t last = 0;
        // With an earlier posting, old 5000 and new 0 cancels, and old 0 and new 5000 posts. If
        // both have an amount, a changed number cancels and then posts, while the same number
        // corrects in one call. If neither has one, nothing is sent.
        if (postedBefore) {
            if (oldDeposit && !newDeposit) {
                if ((last = cancelDeposit()) != 0) {
                    return refused(401, last);
                }
            } else if (!oldDeposit && newDeposit) {
                if ((last = postDeposit(1)) != 0) {
                    return refused(402, last);
                }
            } else if (oldDeposit && newDeposit && mode == 1) {
                if ((last = cancelDeposit()) != 0) {
                    return refused(403, last);
                }
                if ((last = postDeposit(1)) != 0) {
                    return refused(404, last);
                }
            } else if (oldDeposit && newDeposit) {
                if ((last = postDeposit(2)) != 0) {
                    return refused(405, last);
                }
            }
        } else if (newDeposit && mode == 1) {
            // The old voucher was no sale or reversal, so its deposit is not looked at and there
            // is nothing to cancel.
            if ((last = postDeposit(1)) != 0) {
                return refused(406, last);
            }
        }
        // Reached only with 0, as every other answer has already returned through refused().
        return std::int32_t(last);
    });
}

}  // namespace garavio::voucher::save
