#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/tests/voucher_fixture.h"

namespace gv::ui {
class Form;
class Grid;
}  // namespace gv::ui

namespace garavio::voucher {
class FQV2XD122;
class FQV2XD122_2;
class FQV2XD122_3;
}  // namespace garavio::voucher

namespace garavio::voucher::testing {

// A party of the voucher's apportionment rows as the voucher holds them: plain numbers as
// texts, the stored values beside them.
struct Party {
    double customer = 0;
    int number = 0;  // TDenBase-ANo; below 0 none yet (a party added since the load)
    double ratio = 0;
    double sales = 0;
    double tax = 0;
};

// A mechanic row of the voucher's mechanic rows: plain numbers as texts, the raw values beside.
struct Mechanic {
    int code = 0;
    double workRatio = 0;
    double workSales = 0;
    double workCost = 0;
    double partsRatio = 0;
    double partsSales = 0;
    double partsCost = 0;
    QString name = {};  // as stored with the row
};

// Columns of the apportionment grid the tests read and type into.
inline const QString kName = QStringLiteral("TDenBase-SeikyuNM");
inline const QString kCustomer = QStringLiteral("TDenBase-SeikyuNo");
inline const QString kRatio = QStringLiteral("TDenBase-AnbunSeiRitu");
inline const QString kSales = QStringLiteral("TDenBase-UriKei");
inline const QString kTax = QStringLiteral("TDenBase-UriZeiGaku");
inline const QString kBilled = QStringLiteral("TDenBase-TotalKin");

// The number a number field holds (a field left empty is a type mismatch).
inline double num(const gv::ui::Num* field) {
    return gv::vb::cdbl(field->Value());
}

// The sale 102 open in the voucher form, its mode, figures and rows set by each test, and the
// splitting dialogs created by name over it as the totals dialog creates them.
class DialogsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // "登録中", "編集中" or anything else (viewing).
    void setMode(const QString& caption);
    // The voucher's number, sales, sales tax and costs (non-taxable, taxable, tax on them).
    void setVoucher(double number, double sales, double tax, double free = 0, double taxed = 0,
                    double costTax = 0);
    // The apportionment rows: row 1 the voucher's own party, then the further parties.
    void setParties(const QList<Party>& parties);
    // A receipt matched against a party of the voucher.
    void addReceipt(int number, double party, double againstCosts, double againstSales, bool deleted = false);

    FQV2XD122_3* openApportion();

    // The voucher's class summary: work sales and costs in classes 1 and 10, parts in 11 and 20.
    void setSums(double workSales, double workCost, double partsSales, double partsCost);
    // The mechanic rows: row 1 the main mechanic, then the further mechanics.
    void setMechanics(const QList<Mechanic>& mechanics);
    FQV2XD122_2* openMechanics();

    // Counts the dialog's unloads in `unloads`; a dialog still open when the test ends closes.
    void watch(gv::ui::Form* dialog);
    // The person moves to a cell (or stays on it), types into its editor and presses Enter.
    void enterText(gv::ui::Grid& grid, int row, const QString& key, const QString& text);

    VoucherFixture fx;
    FQV2XD122* voucher = nullptr;
    int receipts = 0;
    int unloads = 0;
    QList<QPointer<gv::ui::Form>> watched;
};

// The apportionment dialog opened over the voucher with the given parties, its unloads counted.
class ApportionTest : public DialogsTest {
  protected:
    void open(const QList<Party>& parties);

    FQV2XD122_3* dialog = nullptr;
    gv::ui::Grid* grid = nullptr;
};

// A grid's cell by key: display text and stored value.
QString textAt(const gv::ui::Grid& grid, int row, const QString& key);
QVariant storedAt(const gv::ui::Grid& grid, int row, const QString& key);

}  // namespace garavio::voucher::testing
