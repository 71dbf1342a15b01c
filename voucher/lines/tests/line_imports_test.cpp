#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include "platform/outside/qv2xd123.h"
#include "platform/outside/testing/scoped_entry_class.h"
#include "platform/suite/cls_ccol.h"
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
            {amount, amount},
            {QString(), 0},
            {QString(), 0}};
}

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LineImports : public EditedLines {
  protected:
    void SetUp() override {
        EditedLines::SetUp();
        pricingSettings();
        // The work group's class, handed to the library with every look-up.
        putCell(1, colClass, QStringLiteral("車検"), 6);
        form->xNDen(2)->setValue(8000);
        script.calls.clear();  // what the voucher's load asked
    }
    // The library the form still holds goes before the script it writes to.
    void TearDown() override {
        form->gclsQV2XCSEL.reset();
        releasedObjectsGo();
    }

    // Lines the picker left in the import grid, from row 1.
    void putImported(const QList<Cells>& rows) {
        gv::ui::Grid& import = *form->vsDenIF();
        import.setRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                import.setText(r + 1, c + 1, rows[r][c].first);
                import.setData(r + 1, c + 1, rows[r][c].second);
            }
        }
    }
    gv::outside::QV2XD123& library() { return rules().selectionLibrary(); }
    QStringList texts(int row) {
        QStringList shown;
        for (int col = colKind; col <= colCost; ++col) {
            shown << lines().text(row, col);
        }
        return shown;
    }

    ScriptedSelectionLibrary::Script script;
    gv::outside::test::ScopedEntryClass scripted{
        QStringLiteral("QV2XD123"), [this] { return std::make_unique<ScriptedSelectionLibrary>(script); }};
};

// --- the code look-ups ---------------------------------------------------------------------

TEST_F(LineImports, ACommittedCodeHandsTheContextInTheLibrarysOrderThenLooksItUp) {
    struct Case {
        int kind;
        QString lookUp;  // "" none
    };
    const Case cases[] = {{1, QStringLiteral("JobCodeSelect(123)")},
                          {2, QStringLiteral("PartsCodeSelect(123)")},
                          {0, QString()}};
    script.answers = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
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
        ASSERT_EQ(script.calls.size(), 7) << script.calls.join(u',').toStdString();
        EXPECT_EQ(script.calls[0], QStringLiteral("BCODE=1"));
        EXPECT_EQ(script.calls[1], QStringLiteral("ID=1"));
        EXPECT_TRUE(script.calls[2].startsWith(u"ComputerName=")) << script.calls[2].toStdString();
        EXPECT_EQ(script.calls.mid(3), (QStringList{QStringLiteral("DenIF"), QStringLiteral("OwnerForm"),
                                                    QStringLiteral("ClassCode=6"), c.lookUp}));
    }
}

TEST_F(LineImports, AWorkItemOfACodeFillsTheLineAndPricesItFromItsQuantity) {
    script.line = workLine(QStringLiteral("101"), QStringLiteral("エンジンオイル交換"), QStringLiteral("1.5"),
                           QStringLiteral("999"));
    script.linkedSet = true;
    putLine(2, 1);
    edit(2, colCode, QStringLiteral("101"));
    EXPECT_EQ(texts(2),
              (QStringList{QStringLiteral("作業"), QStringLiteral("101"), QString(), QString(),
                           QStringLiteral("エンジンオイル交換"), QStringLiteral("一般整備"),
                           QStringLiteral("9"), QString(), QStringLiteral("1.50"), QStringLiteral("8,000"),
                           QStringLiteral("12000"), QStringLiteral("2,500"), QStringLiteral("3750")}));
    EXPECT_EQ(lines().cellBackColor(2, colCode), kLinkedSetColour);
    EXPECT_EQ(lines().cellForeColor(2, colName), kWorkColour);
    EXPECT_EQ(form->vsDenIF()->Rows(), 1);
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-UriKei")), 12000);
    // The cursor waits in the code cell, the library for the next code.
    EXPECT_EQ(lines().Col(), colCode);
    EXPECT_TRUE(lines().Editing());
    releasedObjectsGo();
    EXPECT_EQ(script.alive, 1);
}

TEST_F(LineImports, AWorkItemWithoutQuantityTakesItsAmount) {
    script.line = workLine(QStringLiteral("104"), QStringLiteral("タイヤローテーション"), QString(),
                           QStringLiteral("2500"));
    putLine(2, 1);
    edit(2, colCode, QStringLiteral("104"));
    EXPECT_EQ(lines().text(2, colQuantity), QString());
    EXPECT_EQ(lines().text(2, colAmount), QStringLiteral("2,500"));
    EXPECT_EQ(lines().cellBackColor(2, colCode), 0u);
}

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
        ++row;
    }
}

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

}  // namespace
}  // namespace garavio::voucher
