/*
 * Puts a voucher form into a known state and shows the splitting dialogs over it, so that a test
 * states only the figures it cares about. SetUp opens sale 102, points the global grid pointers at
 * that form's grids and fills in defaults. The setters then overwrite the global record, the class
 * summary or the form's rows, and the two open functions create a dialog by name over the form. A
 * setter has to run before the dialog opens if the dialog is to load its figures. Dialogs handed
 * to watch are closed by TearDown if the test has not closed them.
 */
#include "voucher/dialogs/tests/dialogs_fixture.h"

#include <cmath>
#include <tuple>

#include "outside/entry_registry.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_2.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher::testing {

void DialogsTest::SetUp() {
    voucher = fx.open(1, 102);
    ASSERT_NE(voucher, nullptr);
    setMode(QStringLiteral("編集中"));
    // Leaves addReceipt as the source of the receipts in a test; its numbers start at 1 and so
    // cannot meet a row already there.
    fx.execute(QStringLiteral("DELETE FROM TBalance;"));
    // The globals must name the grids of the form just opened, so that code reading them sees the
    // rows setParties writes through the form.
    gvsTDenBaseSInfo = voucher->vsTDenBaseSInfo();
    gvsTDenBaseSInfoB = voucher->vsTDenBaseSInfoB();
    setVoucher(102, 100000, 8000);
    setParties({{1002}});
    gvsTDenEmploInfo = voucher->vsTDenEmploInfo();
    setSums(10000, 4000, 6000, 3000);
    // One mechanic with 100 percent of both groups and the same four amounts as the class summary,
    // so the defaults agree and nothing is left over to place.
    setMechanics({{11, 100, 10000, 4000, 100, 6000, 3000}});
}

void DialogsTest::TearDown() {
    // The QPointer turns null once a dialog is destroyed, and isLoaded passes over one that is
    // unloaded but still exists.
    for (const QPointer<gv::ui::Form>& dialog : watched) {
        if (dialog != nullptr && dialog->isLoaded()) {
            dialog->unload();
        }
    }
    setMode(QStringLiteral("参照"));
}

// One counter serves the watched dialogs together, so a test that opens several reads their sum.
// The handler holds this fixture, which is why TearDown unloads what is still open while the
// fixture exists.
void DialogsTest::watch(gv::ui::Form* dialog) {
    watched.append(dialog);
    dialog->on(gv::ui::Ev::Unload, [this](gv::ui::Event&) { ++unloads; });
}

// Goes through the editor and the Enter key instead of setting the cell, so the checks on an entry
// run. Enter can move the current cell; read the result by row and key afterwards.
void DialogsTest::enterText(gv::ui::Grid& grid, int row, const QString& key, const QString& text) {
    grid.select(row, grid.ColIndex(key));
    if (!grid.Editing()) {
        grid.EditCell();  // the cell was current already
    }
    fx.env.type(text);
    fx.env.press(gv::ui::VkReturn);
}

void DialogsTest::setMode(const QString& caption) {
    voucher->xCmdBtn(0)->setCaption(caption);
}

void DialogsTest::setVoucher(double number, double sales, double tax, double free, double taxed,
                             double costTax) {
    const std::pair<const char16_t*, double> fields[] = {
        {u"TDenBase-No", number},       {u"TDenBase-UriKei", sales},   {u"TDenBase-UriZeiGaku", tax},
        {u"TDenBase-HikaZeiKei", free}, {u"TDenBase-KaZeiKei", taxed}, {u"TDenBase-HiyoZeiGaku", costTax},
    };
    for (const auto& [field, value] : fields) {
        // The number is stored as a plain double and the amounts as Currency. With the defaults,
        // 102 stays a double, 100000 and 8000 become Currency, and the three cost figures are
        // reset to zero.
        const QVariant stored = QStringView(field) == u"TDenBase-No"
                                    ? QVariant(value)
                                    : gv::value(gv::Currency::fromDouble(value));
        gcolDenBase->SetValue(QStringView(field), stored);
    }
}

void DialogsTest::setParties(const QList<Party>& parties) {
    for (gv::ui::Grid* list : {voucher->vsTDenBaseSInfo(), voucher->vsTDenBaseSInfoB()}) {
        // Row 0 is the heading, so one party gives two rows and an empty list leaves the heading
        // alone.
        list->setRows(int(parties.size()) + 1);
        int row = 1;
        for (const Party& party : parties) {
            // A customer of 0 also gets voucher number 0, and a negative party number is stored as
            // an empty value.
            const std::pair<const char*, QVariant> cells[] = {
                {"TDenBase-No", party.customer > 0 ? 102.0 : 0.0},
                {"TDenBase-ANo", party.number >= 0 ? QVariant(party.number) : QVariant()},
                {"TDenBase-SeikyuNo", party.customer},
                {"TDenBase-AnbunSeiRitu", party.ratio},
                {"TDenBase-UriKei", gv::value(gv::Currency::fromDouble(party.sales))},
                {"TDenBase-UriZeiGaku", gv::value(gv::Currency::fromDouble(party.tax))},
                {"TDenBase-TotalKin", gv::value(gv::Currency::fromDouble(party.sales + party.tax))},
            };
            for (const auto& [key, value] : cells) {
                const int col = list->ColIndex(QString::fromLatin1(key));
                list->setData(row, col, value);
                // The text is the unformatted number, such as 10000 without a separator.
                list->setText(row, col, gv::vb::cstr(value));
            }
            ++row;
        }
    }
}

void DialogsTest::addReceipt(int number, double party, double againstCosts, double againstSales,
                             bool deleted) {
    // A deleted receipt differs from a live one only in TBalance-DlDate, which is 0 while the
    // receipt stands.
    fx.execute(
        QStringLiteral(
            "INSERT INTO TBalance ([TBalance-No], [TBalance-UriNo], [TBalance-ANo], "
            "[TBalance-Hikiate1], [TBalance-Hikiate2], [TBalance-DlDate]) VALUES (%1, %2, %3, %4, %5, %6);")
            .arg(++receipts)
            .arg(number)
            .arg(party)
            .arg(againstCosts)
            .arg(againstSales)
            .arg(deleted ? 20241201 : 0));
}

void ApportionTest::open(const QList<Party>& parties) {
    setParties(parties);
    dialog = openApportion();
    watch(dialog);
    grid = dialog->vsTDenBaseInfo();
}

FQV2XD122_3* DialogsTest::openApportion() {
    std::unique_ptr<QObject> object = gv::outside::createEntryObject(QStringLiteral("FQV2XD122_3"));
    auto* dialog = dynamic_cast<FQV2XD122_3*>(object.get());
    EXPECT_NE(dialog, nullptr);
    // The holder gives the dialog up so that it outlives this function; from here on it is closed
    // by unload.
    object.release();
    dialog->show(voucher);
    return dialog;
}

void DialogsTest::setSums(double workSales, double workCost, double partsSales, double partsCost) {
    // Clears the 20 classes first, so amounts already in the summary cannot add to the new totals.
    for (int n = 1; n <= 20; ++n) {
        gcolDenSum->SetValue(QStringLiteral("TDenSum-Ato%1").arg(n), gv::value(gv::Currency()));
        gcolDenSum->SetValue(QStringLiteral("TDenSum-Genka%1").arg(n), gv::value(gv::Currency()));
    }
    // each total split over the first and the last class of its group
    const std::tuple<const char*, int, double> parts[] = {
        {"TDenSum-Ato", 1, workSales},
        {"TDenSum-Genka", 1, workCost},
        {"TDenSum-Ato", 11, partsSales},
        {"TDenSum-Genka", 11, partsCost},
    };
    for (const auto& [prefix, first, total] : parts) {
        // The cut half goes to the first class and the remainder to the class nine further on:
        // 10001 becomes 5000 in class 1 and 5001 in class 10, which add up exactly.
        const gv::Currency half = gv::Currency::fromDouble(std::trunc(total / 2));
        gcolDenSum->SetValue(QString::fromLatin1(prefix) + QString::number(first), gv::value(half));
        gcolDenSum->SetValue(QString::fromLatin1(prefix) + QString::number(first + 9),
                             gv::value(gv::Currency::fromDouble(total) - half));
    }
}

void DialogsTest::setMechanics(const QList<Mechanic>& mechanics) {
    gv::ui::Grid& list = *voucher->vsTDenEmploInfo();
    list.setRows(int(mechanics.size()) + 1);
    int row = 1;
    for (const Mechanic& m : mechanics) {
        const std::pair<const char*, QVariant> cells[] = {
            {"TDenEmplo-No", 102.0},
            {"TDenEmplo-ANo", row - 1},
            {"TDenEmplo-MechaCD", m.code},
            {"TDenEmplo-MechaNM", m.name},
            {"TDenEmplo-SaRT", m.workRatio},
            {"TDenEmplo-SaKin", gv::value(gv::Currency::fromDouble(m.workSales))},
            {"TDenEmplo-SaGen", gv::value(gv::Currency::fromDouble(m.workCost))},
            {"TDenEmplo-BuRT", m.partsRatio},
            {"TDenEmplo-BuKin", gv::value(gv::Currency::fromDouble(m.partsSales))},
            {"TDenEmplo-BuGen", gv::value(gv::Currency::fromDouble(m.partsCost))},
        };
        for (const auto& [key, value] : cells) {
            const int col = list.ColIndex(QString::fromLatin1(key));
            list.setData(row, col, value);
            list.setText(row, col, gv::vb::cstr(value));
        }
        ++row;
    }
}

FQV2XD122_2* DialogsTest::openMechanics() {
    std::unique_ptr<QObject> object = gv::outside::createEntryObject(QStringLiteral("FQV2XD122_2"));
    auto* dialog = dynamic_cast<FQV2XD122_2*>(object.get());
    EXPECT_NE(dialog, nullptr);
    object.release();
    dialog->show(voucher);
    return dialog;
}

// Finds the column by its key, so tests do not depend on the column order.
QString textAt(const gv::ui::Grid& grid, int row, const QString& key) {
    return grid.text(row, grid.ColIndex(key));
}

QVariant storedAt(const gv::ui::Grid& grid, int row, const QString& key) {
    return grid.data(row, grid.ColIndex(key));
}

}  // namespace garavio::voucher::testing
