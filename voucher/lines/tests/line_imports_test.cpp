/*
 * Drives the voucher's line grid through code look-ups, price bands and the answers of the
 * history, job-and-parts and sheet-metal inputs. A test puts an item in the script or rows in the
 * import grid, then edits a code, emits a picker signal or calls the rules directly, and reads
 * back texts, data, colours, cursor and totals. The script is shared by the library objects made
 * during a test, so it keeps their calls and the number alive even after one is released. Prices,
 * the work group's class and the bands have to be in place before lines arrive, because they are
 * priced on arrival.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QStringList>

#include "outside/qv2xd123.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/lines/tests/scripted_selection_library.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {
namespace {

using Cells = QList<QPair<QString, QVariant>>;

// An imported line, columns 1 to 13: kind, code, code 2, code 3, name, class, summary code,
// bracket, quantity, unit price, amount, cost unit price, cost.
Cells workLine(const QString& code, const QString& name, const QString& quantity, const QString& amount) {
    // Each pair is a cell's text and the data kept beside it. The pair at index 0 lands in column
    // 1, so a test that changes the class edits index 5 and one that changes the amount edits
    // index 10. An empty quantity or amount gives an empty text with the data 0.
    return {{QStringLiteral("作業"), 1},
            {code, code},
            {QString(), 0},
            {QString(), 0},
            {name, name},
            {QStringLiteral("一般整備"), 1},
            {QStringLiteral("1"), 1},
            {QString(), QString()},
            {quantity, quantity.isEmpty() ? QVariant(0) : QVariant(quantity)},
            {QString(), 0},
            {amount, amount.isEmpty() ? QVariant(0) : QVariant(amount)},
            {QString(), 0},
            {QString(), 0}};
}

// The source goes into the third code, column 4, and decides in the tests below whether the price
// bands apply. The amount stays empty, so an amount seen on the voucher was worked out there. The
// unit price is used as text and as data alike, which lets a test pass words instead of a number.
Cells partsLine(const QString& code, const QString& name, const QString& quantity, const QString& unitPrice,
                const QString& costUnit = {}, std::int32_t source = 0) {
    return {{QStringLiteral("部品"), 2},
            {code, code},
            {QString(), 0},
            {source == 0 ? QString() : QString::number(source), source},
            {name, name},
            {QStringLiteral("部品"), 1},
            {QStringLiteral("11"), 11},
            {QString(), QString()},
            {quantity, quantity.isEmpty() ? QVariant(0) : QVariant(quantity)},
            {unitPrice, unitPrice},
            {QString(), 0},
            {costUnit, costUnit.isEmpty() ? QVariant(0) : QVariant(costUnit)},
            {QString(), 0}};
}

void releasedObjectsGo() {
    // A null receiver means the queued deletions of all objects are carried out now. No event loop
    // runs in a test, so without this call an object released with deleteLater() would still be
    // counted in script.alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Adds the scripted library, the prices and the import grid's rows to the edited-lines fixture.
// The library class is registered while the fixture is constructed, before SetUp loads the
// voucher, so the load already gets the scripted one.
class LineImports : public EditedLines {
  protected:
    void SetUp() override {
        // Has to come first: the grid cell and the number box set below belong to the form this
        // opens.
        EditedLines::SetUp();
        pricingSettings();
        // The work group's class, handed to the library with every look-up.
        putCell(1, colClass, QStringLiteral("車検"), 6);
        // The labour rate for work lines with a quantity: 1.5 gives 12000 and 0.5 gives 4000 in
        // the tests below.
        form->xNDen(2)->setValue(8000);
        script.calls.clear();  // what the voucher's load asked
    }
    // The library the form still holds goes before the script it writes to.
    void TearDown() override {
        form->gclsQV2XCSEL.reset();
        // If the reset only queued the deletion, the object goes here, while the script it refers
        // to still exists.
        releasedObjectsGo();
    }

    // Lines the picker left in the import grid, from row 1.
    void putImported(const QList<Cells>& rows) {
        // Row 0 is the heading, so n lines need n + 1 rows, and a row count of 1 in the tests
        // means the import grid has been emptied. Setting the count also drops the rows of a
        // longer earlier import.
        gv::ui::Grid& import = *form->vsDenIF();
        import.setRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                import.setText(r + 1, c + 1, rows[r][c].first);
                import.setData(r + 1, c + 1, rows[r][c].second);
            }
        }
    }
    // Goes through the rules, not the form's pointer, because the rules make a library when none
    // is held. A signal emitted on the result therefore reaches the rules' own handlers, as an
    // answer from a picker would.
    gv::outside::QV2XD123& library() { return rules().selectionLibrary(); }
    // The thirteen texts from kind to cost, in column order, so one comparison covers a whole line
    // and shows a value that landed in the wrong column.
    QStringList texts(int row) {
        QStringList shown;
        for (int col = colKind; col <= colCost; ++col) {
            shown << lines().text(row, col);
        }
        return shown;
    }

    // Has to be declared before the registration below: the factory hands out this object, and
    // members are destroyed in reverse order, so the registration goes first.
    ScriptedSelectionLibrary::Script script;
    gv::outside::test::ScopedEntryClass scripted{
        QStringLiteral("QV2XD123"), [this] { return std::make_unique<ScriptedSelectionLibrary>(script); }};
};

// Checks the captions and then the keys, Alt+F for the job-and-parts picker and Alt+H for the
// history. The zero count after the first key proves that it opens one picker and not both.
TEST_F(LineImports, TheAuxiliaryButtonsOpenThePickersByCaptionAndAltKey) {
    EXPECT_EQ(form->xCmdBtn1(2)->Caption(), QStringLiteral("定・作・部"));
    EXPECT_EQ(form->xCmdBtn1(3)->Caption(), QStringLiteral("履歴検索"));
    enter(2, colName);
    fixture.env.press('F', gv::ui::AltKey);
    EXPECT_EQ(script.calls.count(QStringLiteral("ShowJobParts")), 1);
    EXPECT_EQ(script.calls.count(QStringLiteral("ShowHistory")), 0);
    enter(2, colName);
    fixture.env.press('H', gv::ui::AltKey);
    EXPECT_EQ(script.calls.count(QStringLiteral("ShowHistory")), 1);
}

// --- the code look-ups ---------------------------------------------------------------------

TEST_F(LineImports, ACommittedCodeHandsTheContextInTheLibrarysOrderThenLooksItUp) {
    struct Case {
        int kind;
        QString lookUp;  // "" none
    };
    const Case cases[] = {{1, QStringLiteral("JobCodeSelect(123)")},
                          {2, QStringLiteral("PartsCodeSelect(123)")},
                          {0, QString()}};
    // With no answer from the library no item fills the line, so the look-up stays the last call
    // in the list.
    script.answers = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The library may still be held from the case before. Clearing the list shows that the
        // context is handed over again for each look-up and not just when the library is made.
        script.calls.clear();
        putLine(2, c.kind);
        putCell(2, colKind, c.kind == 0 ? QStringLiteral("集計") : kindText(c.kind), c.kind);
        putCell(2, colCode, QString(), 0);
        edit(2, colCode, QStringLiteral("0123"));
        if (c.lookUp.isEmpty()) {
            // The library is made ready all the same, but nothing is asked of it.
            EXPECT_TRUE(script.calls.isEmpty()) << script.calls.join(u',').toStdString();
            EXPECT_NE(form->gclsQV2XCSEL, nullptr);
            continue;
        }
        // Six context calls and then the look-up. The order is part of the check: a look-up made
        // before the class code was set would run with the wrong context. The typed 0123 is asked
        // for as 123.
        ASSERT_EQ(script.calls.size(), 7) << script.calls.join(u',').toStdString();
        EXPECT_EQ(script.calls[0], QStringLiteral("BCODE=1"));
        EXPECT_EQ(script.calls[1], QStringLiteral("ID=1"));
        // The computer's name differs between machines, so only the start of the call is compared.
        EXPECT_TRUE(script.calls[2].startsWith(u"ComputerName=")) << script.calls[2].toStdString();
        EXPECT_EQ(script.calls.mid(3), (QStringList{QStringLiteral("DenIF"), QStringLiteral("OwnerForm"),
                                                    QStringLiteral("ClassCode=6"), c.lookUp}));
    }
}

TEST_F(LineImports, AWorkItemOfACodeFillsTheLineAndPricesItFromItsQuantity) {
    // The amount 999 is there to be ignored: with a quantity the line is priced as 1.5 x 8000 =
    // 12000.
    script.line = workLine(QStringLiteral("101"), QStringLiteral("エンジンオイル交換"), QStringLiteral("1.5"),
                           QStringLiteral("999"));
    script.linkedSet = true;
    putLine(2, 1);
    edit(2, colCode, QStringLiteral("101"));
    // The cost follows the quantity too, 1.5 x 2500 = 3750, although the item brought no cost. The
    // summary code shown is 9, not the 1 the item carried. The item's kind, code, name and class
    // are taken over as they came.
    EXPECT_EQ(texts(2),
              (QStringList{QStringLiteral("作業"), QStringLiteral("101"), QString(), QString(),
                           QStringLiteral("エンジンオイル交換"), QStringLiteral("一般整備"),
                           QStringLiteral("9"), QString(), QStringLiteral("1.50"), QStringLiteral("8,000"),
                           QStringLiteral("12000"), QStringLiteral("2,500"), QStringLiteral("3750")}));
    EXPECT_EQ(lines().cellBackColor(2, colCode), kLinkedSetColour);
    EXPECT_EQ(lines().cellForeColor(2, colName), kWorkColour);
    // Only the heading row is left: the item was taken out of the import grid, so it can't be
    // added again by the next answer.
    EXPECT_EQ(form->vsDenIF()->Rows(), 1);
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-UriKei")), 12000);
    // The cursor waits in the code cell, the library for the next code.
    EXPECT_EQ(lines().Col(), colCode);
    EXPECT_TRUE(lines().Editing());
    // Queued deletions run first, so the count of one means a library that is really held and not
    // one waiting to be destroyed.
    releasedObjectsGo();
    EXPECT_EQ(script.alive, 1);
}

TEST_F(LineImports, AWorkItemWithoutQuantityTakesItsAmount) {
    script.line = workLine(QStringLiteral("104"), QStringLiteral("タイヤローテーション"), QString(),
                           QStringLiteral("2500"));
    putLine(2, 1);
    edit(2, colCode, QStringLiteral("104"));
    EXPECT_EQ(lines().text(2, colQuantity), QString());
    // An amount taken from the item is shown with its thousands separator, while one worked out
    // from a quantity, such as the 12000 above, is shown without.
    EXPECT_EQ(lines().text(2, colAmount), QStringLiteral("2,500"));
    EXPECT_EQ(lines().cellBackColor(2, colCode), 0u);
}

// The item's own quantity of 3 is never used. A line with 2.00 keeps it and gives 2 x 1200 = 2400
// and a cost of 2 x 700 = 1400; an empty line takes 1.00 and gives 1200 and 700.
TEST_F(LineImports, APartsItemKeepsTheLinesQuantityOrTakesOne) {
    script.line = partsLine(QStringLiteral("5001"), QStringLiteral("オイルフィルタ"), QStringLiteral("3"),
                            QStringLiteral("1200"), QStringLiteral("700"));
    int row = 2;
    for (const QString& quantity : {QStringLiteral("2.00"), QString()}) {
        SCOPED_TRACE(quantity.toStdString());
        putLine(row, 2);
        putCell(row, colQuantity, quantity, quantity.isEmpty() ? QVariant(0) : QVariant(quantity));
        edit(row, colCode, QStringLiteral("5001"));
        const bool given = !quantity.isEmpty();
        EXPECT_EQ(lines().text(row, colQuantity), given ? QStringLiteral("2.00") : QStringLiteral("1.00"));
        EXPECT_EQ(lines().text(row, colAmount), given ? QStringLiteral("2400") : QStringLiteral("1200"));
        EXPECT_EQ(lines().text(row, colCostUnit), QStringLiteral("700"));
        EXPECT_EQ(lines().text(row, colCost), given ? QStringLiteral("1400") : QStringLiteral("700"));
        EXPECT_EQ(lines().cellForeColor(row, colName), kPartsColour);
        // The second pass works on a fresh line, so nothing written by the first can pass for its
        // result.
        ++row;
    }
}

// No item is scripted, so the look-up finds nothing. The committed code still loses its leading
// zero, the cell stays in edit for another try, and the library is let go, whereas a found item
// keeps it.
TEST_F(LineImports, NoItemForTheCodeReleasesTheLibraryAndShowsTheCodeAsCommitted) {
    putLine(2, 1);
    edit(2, colCode, QStringLiteral("0123"));
    EXPECT_EQ(lines().text(2, colCode), QStringLiteral("123"));
    EXPECT_EQ(lines().text(2, colName), QString());
    EXPECT_EQ(lines().Col(), colCode);
    EXPECT_TRUE(lines().Editing());
    EXPECT_EQ(form->gclsQV2XCSEL, nullptr);
    releasedObjectsGo();
    EXPECT_EQ(script.alive, 0);
}

TEST_F(LineImports, AnItemArrivingOnTheWorkGroupLineIsRefused) {
    putLine(2, 1);
    putCell(1, colName, QStringLiteral("車検"), QStringLiteral("車検"));
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        lines().setRow(row);
        putImported({workLine(QStringLiteral("101"), QStringLiteral("エンジンオイル交換"),
                              QStringLiteral("1"), QString())});
        emit library().JobSelect(true);
        putImported({partsLine(QStringLiteral("5001"), QStringLiteral("オイルフィルタ"), QStringLiteral("1"),
                               QStringLiteral("1200"))});
        emit library().PartsSelect(true);
        EXPECT_EQ(lines().text(1, colName), QStringLiteral("車検"));
        EXPECT_EQ(lines().text(1, colCode), QString());
        // A refused item is still removed from the import grid; left there, it would arrive with
        // the next answer.
        EXPECT_EQ(form->vsDenIF()->Rows(), 1);
    }
}

TEST_F(LineImports, AltZOrADoubleClickOnAMarkedCodeLooksTheSetUp) {
    script.answers = false;
    putLine(2, 1);
    putLine(3, 2);
    putCell(2, colCode, QStringLiteral("101"), 101);
    putCell(3, colCode, QStringLiteral("5001"), 5001);
    lines().setCellBackColor(3, colCode, kLinkedSetColour);

    enter(2, colName);
    int key = 'Z';
    rules().vsDenpyo_CellKeyDown(2, colName, key, gv::ui::AltKey);
    EXPECT_TRUE(script.calls.isEmpty()) << script.calls.join(u',').toStdString();
    EXPECT_TRUE(lines().Editing());

    lines().FinishEditing();
    lines().doubleClickCellByPerson(3, colName);
    EXPECT_EQ(script.calls.value(script.calls.size() - 1), QStringLiteral("PartsCodeSelect(5001)"));
}

// --- price bands ----------------------------------------------------------------------------

struct Band {
    // The highest price of the band, itself included. A variant, like the two below, so that a
    // test can store text or nothing.
    QVariant maxKin;
    // The percentage added to the price: 10 turns 5000 into 5500. With 0 or no value the price
    // stays as it is.
    QVariant rate;
    // How the rated price is rounded. Among the values tried, 3, 13 and 21 rate the price, while
    // 0, 4, 10 and 40 leave it unrated.
    QVariant rounding;
};

// Replaces all bands. Row 0 is the heading, so the first band is row 1; the column keys are set as
// well, for code that finds the columns by name.
void putBands(gv::ui::Grid& bands, const QList<Band>& rows) {
    bands.setRows(int(rows.size()) + 1);
    bands.setCols(3);
    bands.setColKey(0, QStringLiteral("TPRate-MaxKin"));
    bands.setColKey(1, QStringLiteral("TPRate-Rate"));
    bands.setColKey(2, QStringLiteral("TPRate-Hasu"));
    for (int r = 0; r < rows.size(); ++r) {
        bands.setData(r + 1, 0, rows[r].maxKin);
        bands.setData(r + 1, 1, rows[r].rate);
        bands.setData(r + 1, 2, rows[r].rounding);
    }
}

// The text has to be one that Currency::parse accepts, since the result is dereferenced at once.
gv::Currency yen(const char* amount) {
    return *gv::Currency::parse(QString::fromLatin1(amount));
}

TEST_F(LineImports, PriceBandsRateAPriceInTheBandThatHoldsIt) {
    struct Case {
        const char* amount;
        const char* rated;
    };
    // Each band starts one yen above the limit before it: 5000 takes 10 percent and gives 5500,
    // 5001 takes 20 percent and gives 6001.2, cut to 6001, and 20001 takes 30 percent and gives
    // 26001.3, cut to 26001. Prices below 1 yen or above the last limit belong to no band and come
    // back unchanged.
    putBands(*form->vsTPRate(), {{5000, 10, 3}, {20000, 20, 3}, {9999999, 30, 3}});
    const Case cases[] = {
        {"5000", "5500"},
        {"5001", "6001"},
        {"20000", "24000"},
        {"20001", "26001"},
        {"1000", "1100"},
        {"1000.9", "1100"},  // the product is cut to the yen
        {"0", "0"},
        {"-500", "-500"},
        {"0.5", "0.5"},
        {"5000.5", "5000.5"},  // above band 1, below band 2's first yen
        {"10000000", "10000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(rules().PRate_Get(yen(c.amount)), yen(c.rated));
    }
}

TEST_F(LineImports, ABandWithoutRateOrKnownRoundingOrNumberLeavesThePrice) {
    const QList<QPair<Band, const char*>> cases = {
        {{5000, 0, 3}, "1000"},          {{5000, 10, 0}, "1000"},
        {{5000, 10, 4}, "1000"},         {{5000, 10, 10}, "1000"},
        {{5000, 10, 40}, "1000"},        {{5000, 10, 13}, "1100"},
        {{5000, 10, 21}, "1100"},        {{QStringLiteral("abc"), 10, 3}, "1000"},
        {{5000, QVariant(), 3}, "1000"},
    };
    for (const auto& [band, rated] : cases) {
        SCOPED_TRACE(rated);
        // Only the first band varies, and it is the one 1000 belongs to. The later bands are
        // sound, so an unchanged 1000 also shows that a price isn't passed on to the next band
        // when its own can't be used.
        putBands(*form->vsTPRate(), {band, {20000, 10, 3}, {9999999, 10, 3}});
        EXPECT_EQ(rules().PRate_Get(yen("1000")), yen(rated)) << band.rounding.toString().toStdString();
    }
    // The company's rounding rule never replaces the band's.
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-DenMHasu", 2));
    putBands(*form->vsTPRate(), {{5000, 10, 3}, {20000, 10, 3}, {9999999, 10, 3}});
    EXPECT_EQ(rules().PRate_Get(yen("1000.9")), yen("1100"));
}

// --- the history picker ------------------------------------------------------------------------

TEST_F(LineImports, HistoryLinesGoInAboveTheCurrentLine) {
    // Each line is named after its row, so the names read back later tell which line moved where.
    for (int row = 2; row <= 6; ++row) {
        putLine(row, 1);
        putCell(row, colName, QStringLiteral("line %1").arg(row), QStringLiteral("line %1").arg(row));
    }
    enter(5, colName);
    lines().FinishEditing();
    Cells unknownClass = workLine(QStringLiteral("105"), QStringLiteral("ワイパー交換"), QStringLiteral("1"),
                                  QStringLiteral("1500"));
    // Class 77 is not in the voucher's class list, which makes this the line whose class has to be
    // replaced.
    unknownClass[5] = {QStringLiteral("廃止分類"), 77};
    putImported({workLine(QStringLiteral("0101"), QStringLiteral("エンジンオイル交換"),
                          QStringLiteral("1.00"), QStringLiteral("2200")),
                 partsLine(QStringLiteral("5001"), QStringLiteral("オイルフィルタ"), QStringLiteral("1.00"),
                           QStringLiteral("1200"), QStringLiteral("800")),
                 unknownClass});
    emit library().HistorySelect(true);
    QStringList names;
    // Five lines and three new ones fill rows 2 to 9. The numbers are compared with the rows
    // because the insertion has to renumber the lines it pushes down.
    for (int row = 2; row <= 9; ++row) {
        names << lines().text(row, colName);
        EXPECT_EQ(lines().text(row, colSeq), QString::number(row));
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("line 2"), QStringLiteral("line 3"),
                                  QStringLiteral("line 4"), QStringLiteral("エンジンオイル交換"),
                                  QStringLiteral("オイルフィルタ"), QStringLiteral("ワイパー交換"),
                                  QStringLiteral("line 5"), QStringLiteral("line 6")}));
    EXPECT_EQ(FindFirstEmptyLine(lines()), 10);
    EXPECT_EQ(lines().text(5, colCode), QStringLiteral("101"));
    // History work keeps the amount it was sold for: a quantity of 1 at the labour rate would have
    // given 8000.
    EXPECT_EQ(lines().text(5, colAmount), QStringLiteral("2200"));
    EXPECT_EQ(lines().text(6, colCostUnit), QStringLiteral("800"));
    EXPECT_EQ(lines().cellForeColor(6, colName), kPartsColour);
    // A class the list no longer holds gives way to the kind's first class.
    EXPECT_EQ(lines().text(7, colClass), form->vsNavi(1)->text(0, 0));
    // The two work amounts, 3700 in all; the parts line adds nothing to this total.
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-UriKei")), 2200 + 1500);
    EXPECT_EQ(lines().Row(), 8);
    EXPECT_EQ(lines().Col(), colName);
    EXPECT_TRUE(lines().Editing());
    EXPECT_EQ(form->vsDenIF()->Rows(), 1);
    EXPECT_EQ(form->gclsQV2XCSEL, nullptr);
}

TEST_F(LineImports, HistoryPartsArePricedAnewWhereTheCompanySaysSo) {
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-Env1065", 1));
    // All three bands add 10 percent, so the expected prices don't depend on which band is chosen.
    putBands(*form->vsTPRate(), {{5000, 10, 3}, {20000, 10, 3}, {9999999, 10, 3}});
    putLine(2, 1);
    enter(2, colName);
    lines().FinishEditing();
    // Three cases in one import: source 888 with a price is rated, source 0 is not, and the last
    // has source 888 but words for a price. The first becomes 3000 x 1.1 = 3300, then 2 x 3300 =
    // 6600, with a cost of 2 x 1800 = 3600.
    putImported({partsLine(QStringLiteral("5004"), QStringLiteral("ブレーキパッド"), QStringLiteral("2.00"),
                           QStringLiteral("3000"), QStringLiteral("1800"), 888),
                 partsLine(QStringLiteral("5001"), QStringLiteral("オイルフィルタ"), QStringLiteral("1.00"),
                           QStringLiteral("1200"), QString(), 0),
                 partsLine(QStringLiteral("5009"), QStringLiteral("値札なし"), QStringLiteral("1.00"),
                           QStringLiteral("お見積り"), QString(), 888)});
    emit library().HistorySelect(true);
    // Rated from its own price, then recomputed; the cost from the imported cost unit price.
    EXPECT_EQ(lines().text(2, colUnitPrice), QStringLiteral("3300"));
    EXPECT_EQ(lines().text(2, colAmount), QStringLiteral("6600"));
    EXPECT_EQ(lines().text(2, colCost), QStringLiteral("3600"));
    // Not from the genuine-parts prices: its price stays, and the line is recomputed from it.
    EXPECT_EQ(lines().text(3, colUnitPrice), QStringLiteral("1200"));
    EXPECT_EQ(lines().text(3, colAmount), QStringLiteral("1200"));
    // A price that is no number counts as none; no error box.
    EXPECT_EQ(lines().text(4, colAmount), QString());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

// --- the job-and-parts picker --------------------------------------------------------------

TEST_F(LineImports, JobAndPartsLinesArePricedByKind) {
    // Thousandths of the unit price, used when a part brings no cost of its own: 1234 x 0.6 =
    // 740.4, cut to 740.
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-Env1045", 600));
    putLine(2, 1);
    enter(2, colName);
    lines().FinishEditing();
    script.linkedSet = false;
    Cells marked = workLine(QStringLiteral("007"), QStringLiteral("点検"), QString(), QStringLiteral("5000"));
    putImported({partsLine(QStringLiteral("5001"), QStringLiteral("オイルフィルタ"), QString(),
                           QStringLiteral("1234")),
                 workLine(QStringLiteral("101"), QStringLiteral("エンジンオイル交換"), QStringLiteral("0.5"),
                          QStringLiteral("999")),
                 marked});
    form->vsDenIF()->setCellBackColor(3, colCode, 0x00FF00);
    emit library().JobPartsSelect(true);
    // Parts: quantity 1.00 when none came, cost at 600 thousandths of the price, cut to the yen.
    EXPECT_EQ(lines().text(2, colQuantity), QStringLiteral("1.00"));
    EXPECT_EQ(lines().text(2, colCostUnit), QStringLiteral("740"));
    EXPECT_EQ(lines().text(2, colAmount), QStringLiteral("1234"));
    // Work with a quantity is priced at the labour rate; without one it takes its amount.
    EXPECT_EQ(lines().text(3, colAmount), QStringLiteral("4000"));
    EXPECT_EQ(lines().text(4, colCode), QStringLiteral("7"));
    EXPECT_EQ(lines().text(4, colAmount), QStringLiteral("5,000"));
    EXPECT_EQ(lines().cellBackColor(4, colCode), kLinkedSetColour);
    EXPECT_EQ(lines().cellBackColor(2, colCode), 0u);
    EXPECT_EQ(form->vsDenIF()->Rows(), 1);
    // The picker stays open and may answer again.
    EXPECT_NE(form->gclsQV2XCSEL, nullptr);
}

TEST_F(LineImports, TheJobAndPartsPickerScrollsFromTheTwentyThirdRowTheHistoryPickerAfterIt) {
    struct Case {
        bool history;
        int current;  // the line the lines go in above
        // The top row expected after the import.
        int top;
    };
    // The lines go in above line 20 or 21; the view starts at row 5.
    const Case cases[] = {{false, 20, 1}, {false, 21, 2}, {true, 20, 5}, {true, 21, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        clearLines(lines());
        putCell(1, colSeq, QStringLiteral("1"), 1);
        for (int row = 2; row <= 25; ++row) {
            putLine(row, 1);
        }
        enter(c.current, colName);
        lines().FinishEditing();
        // Set after the cell was entered, since entering a far row can scroll the view itself; the
        // assertion below makes sure each case starts from 5.
        lines().setTopRow(5);
        ASSERT_EQ(lines().TopRow(), 5);
        putImported({workLine(QStringLiteral("101"), QStringLiteral("a"), QStringLiteral("1"), QString()),
                     workLine(QStringLiteral("102"), QStringLiteral("b"), QStringLiteral("1"), QString()),
                     workLine(QStringLiteral("103"), QStringLiteral("c"), QStringLiteral("1"), QString())});
        if (c.history) {
            emit library().HistorySelect(true);
        } else {
            emit library().JobPartsSelect(true);
        }
        EXPECT_EQ(lines().TopRow(), c.top);
    }
}

TEST_F(LineImports, NothingFromTheJobAndPartsPickerGivesBackTheMarkerAndTheCodeColumn) {
    putLine(2, 1);
    putLine(3, 1);
    // The picker was opened from a line's name: the marker stands on that numbered line.
    lines().setRowData(4, QString());
    lines().setRowData(3, kFirstEmptyTag);
    lines().setColHidden(colCode, true);
    emit library().JobPartsSelect(false);
    EXPECT_EQ(FindFirstEmptyLine(lines()), 4);
    EXPECT_FALSE(lines().ColHidden(colCode));
    EXPECT_EQ(form->gclsQV2XCSEL, nullptr);
}

// --- the import grid as a whole (the sheet-metal input) ----------------------------------------

TEST_F(LineImports, ImportGridLinesAreAppendedOrReplaceTheLines) {
    form->xCDen(1)->setListIndex(0);
    form->xCDen_Change(1);
    const QString group = lines().text(1, colName);
    ASSERT_FALSE(group.isEmpty());
    putBands(*form->vsTPRate(), {{5000, 10, 3}, {20000, 10, 3}, {9999999, 10, 3}});
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        clearLines(lines());
        putCell(1, colSeq, QStringLiteral("1"), 1);
        // Renamed so the two passes differ: appending leaves this name alone, replacing writes the
        // group's name back.
        putCell(1, colName, QStringLiteral("変わった"), QStringLiteral("変わった"));
        putLine(2, 1);
        putLine(3, 1);
        putCell(2, colName, QStringLiteral("既存"), QStringLiteral("既存"));
        Cells skipped =
            workLine(QStringLiteral("1"), QStringLiteral("種別なし"), QStringLiteral("1"), QString());
        skipped[0] = {QString(), 0};
        // A rated part with an amount but no quantity or unit price. The bands then work on the
        // amount itself: 5000 becomes 5500.
        Cells genuine = partsLine(QStringLiteral("5004"), QStringLiteral("ブレーキパッド"), QString(),
                                  QString(), QString(), 888);
        genuine[10] = {QStringLiteral("5000"), QStringLiteral("5000")};
        putImported({workLine(QStringLiteral("102"), QStringLiteral("フィルタ交換"), QString(),
                              QStringLiteral("1800")),
                     skipped, genuine,
                     partsLine(QStringLiteral("5001"), QStringLiteral("オイルフィルタ"), QStringLiteral("2"),
                               QStringLiteral("1,200"))});
        rules().GetAllDenIF(replace);
        const int first = replace ? 2 : 4;
        EXPECT_EQ(lines().text(1, colName), replace ? group : QStringLiteral("変わった"));
        EXPECT_EQ(lines().text(2, colName),
                  replace ? QStringLiteral("フィルタ交換") : QStringLiteral("既存"));
        EXPECT_EQ(lines().text(first, colName), QStringLiteral("フィルタ交換"));
        EXPECT_EQ(lines().text(first, colQuantity), QString());  // an empty quantity is none
        EXPECT_EQ(lines().text(first, colAmount), QStringLiteral("1800"));
        // The row without a kind takes no line: the next line follows at once.
        EXPECT_EQ(lines().text(first + 1, colName), QStringLiteral("ブレーキパッド"));
        EXPECT_EQ(lines().text(first + 1, colAmount), QStringLiteral("5500"));  // rated before its rule
        // The price text 1,200 is read with its separator, giving 2 x 1200 = 2400. Its source is
        // 0, so the bands don't touch it.
        EXPECT_EQ(lines().text(first + 2, colAmount), QStringLiteral("2400"));
        EXPECT_EQ(lines().text(first + 2, colSeq), QString::number(first + 2));
        EXPECT_EQ(FindFirstEmptyLine(lines()), first + 3);
        EXPECT_EQ(lines().Row(), 1);
        EXPECT_EQ(lines().TopRow(), 1);
        // The caller empties the import grid.
        EXPECT_EQ(form->vsDenIF()->Rows(), 5);
    }
}

TEST_F(LineImports, TheSheetMetalReturnBringsDatesMileageCostsAndLines) {
    putLine(2, 1);
    // Values already on the form, 5 here and 12345 below, against an empty intake date and a
    // mileage of 0 in the record: they show that empty values from the record don't overwrite the
    // fields.
    form->xNDate(8)->setValue(5);
    form->xNDen(1)->setValue(12345);
    ASSERT_TRUE(gcolDenBase->SetValue(u"TDenBase-IriDT", QVariant()));
    // The last day of the Heisei era. It has to be shown as year 31, although the next day already
    // belongs to Reiwa 1.
    ASSERT_TRUE(gcolDenBase->SetValue(u"TDenBase-DeDT", QDateTime(QDate(2019, 4, 30), QTime())));
    ASSERT_TRUE(gcolDenBase->SetValue(u"TDenBase-Km", 0));
    putImported(
        {workLine(QStringLiteral("102"), QStringLiteral("板金"), QString(), QStringLiteral("30000"))});

    // With false as the first argument nothing is taken over: the file name stays empty and the
    // import grid keeps its line.
    rules().SheetMetalClosed(false, false, QStringLiteral("/tmp/none.csv"));
    EXPECT_EQ(form->mstrImportFile, QString());
    EXPECT_EQ(form->vsDenIF()->Rows(), 2);

    rules().SheetMetalClosed(true, false, QStringLiteral("/tmp/bk.csv"));
    // No intake date: its fields keep what they showed. The completion date's era is the day's own.
    EXPECT_EQ(gv::vb::clng(form->xNDate(8)->Value()), 5);
    EXPECT_EQ(gv::vb::clng(form->xNDate(11)->Value()), 31);
    EXPECT_EQ(gv::vb::clng(form->xNDate(12)->Value()), 4);
    EXPECT_EQ(gv::vb::clng(form->xNDate(13)->Value()), 30);
    EXPECT_EQ(gv::vb::clng(form->xNDen(1)->Value()), 12345);
    EXPECT_EQ(lines().text(3, colName), QStringLiteral("板金"));
    EXPECT_EQ(form->mstrImportFile, QStringLiteral("/tmp/bk.csv"));
    EXPECT_EQ(form->vsDenIF()->Rows(), 1);
    EXPECT_EQ(lines().Row(), 2);
    EXPECT_EQ(lines().Col(), colName);
    EXPECT_TRUE(lines().Editing());

    // A mileage and cost items the input wrote come into the header and the cost boxes.
    ASSERT_TRUE(gcolDenBase->SetValue(u"TDenBase-Km", 23456));
    // Items 5 to 8 are zero, item 10 is 8000 and item 9 becomes 1000 after the loop, so the cost
    // box has to show their sum, 9000.
    for (int n = 5; n <= 10; ++n) {
        ASSERT_TRUE(gcolDenHiyo->SetValue(QStringLiteral("TDenHiyo-Gaku%1").arg(n), n == 10 ? 8000 : 0));
    }
    ASSERT_TRUE(gcolDenHiyo->SetValue(u"TDenHiyo-Gaku9", 1000));
    putImported(
        {workLine(QStringLiteral("103"), QStringLiteral("塗装"), QString(), QStringLiteral("20000"))});
    rules().SheetMetalClosed(true, false, QStringLiteral("/tmp/bk2.csv"));
    EXPECT_EQ(gv::vb::clng(form->xNDen(1)->Value()), 23456);
    EXPECT_EQ(gv::vb::clng(form->xNSum(4)->Value()), 9000);
    // Appended below the line from the first return, so a second return adds to the lines and
    // doesn't replace them.
    EXPECT_EQ(lines().text(4, colName), QStringLiteral("塗装"));
    EXPECT_EQ(form->mstrImportFile, QStringLiteral("/tmp/bk2.csv"));
}

}  // namespace
}  // namespace garavio::voucher
