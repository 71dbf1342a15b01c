// The charges dialog over the estimate form, opened by the form's 料金設定 button: its lists
// filled from the queries its combos carry, the codes of the estimate header and the vehicle
// sold shown and stored, the classification chooser, typed codes, the tax panel, what cancel
// leaves, a list query that fails, and the estimate form's question after a new tax rate.
#include <gtest/gtest.h>

#include <QHash>
#include <QPointer>

#include <functional>
#include <map>

#include "estimate/dialogs/fqv2vseo09.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;

// Every field of a record with its value's type, to tell whether anything changed.
QHash<QString, QString> typedFields(const Record& record) {
    QHash<QString, QString> fields;
    for (long i = 1; i <= record->FieldCount(); ++i) {
        QString name;
        QString text;
        record->FieldAt(i, name, text);
        const gv::Value value = record->GetValue(name);
        fields.insert(name, QString::fromLatin1(value.typeName()) + u':' + text);
    }
    return fields;
}

class Charges : public ::testing::Test {
  protected:
    // Opens an estimate, puts it in correction (the form's button 0 reads 更新 afterwards) and
    // presses 料金設定.
    FQV2VSEO09* openCharges(double order) {
        form_ = fixture.openClean(1, order, true);
        return form_ != nullptr ? pressCharges() : nullptr;
    }
    FQV2VSEO09* dialog() const { return fixture.dialog<FQV2VSEO09>(); }
    FQV2VSEO09* pressCharges() {
        return fixture.openDialog<FQV2VSEO09>(*form_, QStringLiteral("FQV2VSEO09"),
                                              [this] { form_->xCmdBtn1_Click(3); });
    }
    void closeWith(int button) {
        dialog()->xCmdBtn_Click(button);
        fixture.env.advance(500);
        EXPECT_FALSE(fixture.dialogOpen());
    }
    // A code typed into a list as a person types it: the list entered, the text typed, the list
    // left for the next one.
    void typeCode(int list, const QString& typed) {
        FQV2VSEO09& charges = *dialog();
        charges.xCVS(list)->SetFocus();
        charges.xCVS(list)->setText(QString());
        fixture.env.type(typed);
        fixture.env.activate(charges);
        charges.xNVS(0)->SetFocus();
    }
    static int indexOfData(const gv::ui::Combo& list, int data) {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.ItemData(i) == data) {
                return i;
            }
        }
        return -1;
    }
    testing::EstimateFixture fixture;
    FQV2VSEO01* form_ = nullptr;
};

TEST_F(Charges, ListsShowTheirCodesRightAlignedAndNamesPaddedToTheWidestName) {
    // Hybrid classes whose names are one and two full-width characters long, codes 7 and 12345.
    fixture.workstation.execute(QStringLiteral(
        "DELETE FROM TGuide WHERE [TGuide-TitleNo] = 1401;"
        "INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], "
        "[TGuide-DlDate]) VALUES "
        "(1401, 7, ' 有 ', 1, 0), (1401, 12345, '無し', 2, 0), (1401, 8, '削除', 3, 20240101);"));
    FQV2VSEO09* dialog = openCharges(1);
    ASSERT_NE(dialog, nullptr);
    const gv::ui::Combo& hybrid = *dialog->xCVS(9);
    struct Item {
        QString text;
        int data;
        QString code;
    };
    const Item expected[] = {{QStringLiteral("有  "), 7, QStringLiteral("    7")},
                             {QStringLiteral("無し"), 12345, QStringLiteral("12345")}};
    ASSERT_EQ(hybrid.ListCount(), 2) << "deleted classes are not listed";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hybrid.List(i), expected[i].text);
        EXPECT_EQ(gv::sjis::byteLength(hybrid.List(i)), 4);
        EXPECT_EQ(hybrid.ItemData(i), expected[i].data);
        EXPECT_EQ(hybrid.SubItem(i, 1), expected[i].code);
    }

    // The residual rates' query has four columns: two more display columns, and the list drops
    // 60 pixels narrower than a two-column list of the same size.
    const gv::ui::Combo& residual = *dialog->xCVS(5);
    const gv::ui::Combo& kinds = *dialog->xCVS(6);
    ASSERT_EQ(residual.Width(), kinds.Width());
    ASSERT_EQ(residual.CaptionSize(), kinds.CaptionSize());
    EXPECT_EQ(residual.columnWidths().size(), 4);
    EXPECT_EQ(kinds.columnWidths().size(), 2);
    EXPECT_EQ(residual.DroppedWidth(), kinds.DroppedWidth() - 60);
    const QList<QStringList> rates = fixture.workstation.rows(QStringLiteral(
        "SELECT [TVS-Shubetu], [TVS-ZankaYear], [TVS-ZankaPer] FROM TVSShutokuZanka WHERE [TVS-DlDate] = 0 "
        "ORDER BY [TVS-Shubetu], [TVS-Code]"));
    ASSERT_EQ(residual.ListCount(), rates.size());
    ASSERT_GT(rates.size(), 0);
    EXPECT_EQ(residual.ItemData(0), rates[0][0].toInt());
    EXPECT_EQ(gv::vb::cdbl(gv::Value(residual.SubItem(0, 2))), rates[0][1].toDouble());
    EXPECT_EQ(gv::vb::cdbl(gv::Value(residual.SubItem(0, 3))), rates[0][2].toDouble());

    // The classification chooser lists each classification once, by its smallest code, in the
    // order of its smallest sort key.
    struct Classification {
        int code = 0;
        double sort = 0;
    };
    std::map<QString, Classification> byName;
    for (const QStringList& row : fixture.workstation.rows(QStringLiteral(
             "SELECT [TVS-Code], [TVS-DaiNM], [TVS-Sort] FROM TVSJidoushaZei WHERE [TVS-DlDate] = 0"))) {
        auto [it, added] = byName.try_emplace(row[1], Classification{row[0].toInt(), row[2].toDouble()});
        it->second.code = std::min(it->second.code, row[0].toInt());
        it->second.sort = std::min(it->second.sort, row[2].toDouble());
    }
    const gv::ui::Combo& chooser = *dialog->xCVS(4);
    ASSERT_EQ(chooser.ListCount(), int(byName.size()));
    double lastSort = -1e9;
    for (int i = 0; i < chooser.ListCount(); ++i) {
        const QString name = chooser.List(i).trimmed();
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(byName.count(name), 1u);
        EXPECT_EQ(chooser.ItemData(i), byName[name].code);
        EXPECT_GE(byName[name].sort, lastSort);
        lastSort = byName[name].sort;
    }
    EXPECT_GT(dialog->xCVS(7)->ListCount(), 0) << "the fee set's vehicle classes";
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

TEST_F(Charges, CodesAreShownFromTheHeaderOrTheVehicleSoldAndStoredBack) {
    // Weight tax code 999 and exhaust-gas class 555 are in no list; two weight tax classes of
    // code 3, the second by sort listed later; the fee set's class 2 on the header, private use
    // (303: code 1) on the vehicle sold.
    fixture.workstation.execute(QStringLiteral(
        "CREATE TEMP TABLE Rates AS SELECT * FROM TJyuryoZei01 WHERE TJyuryoZeiCode = 101;"
        "UPDATE Rates SET TJyuryoZeiCode = 3, TJyuryoZeiName = '小型 1.0t以下', TJyuryoZeiSort = 901;"
        "INSERT INTO TJyuryoZei01 SELECT * FROM Rates;"
        "UPDATE Rates SET TJyuryoZeiName = '小型 1.0t以下 旧', TJyuryoZeiSort = 902;"
        "INSERT INTO TJyuryoZei01 SELECT * FROM Rates;"
        "DROP TABLE Rates;"
        "UPDATE TVSEstOrderInfo SET [TVSE-SKNo] = 2 WHERE [TVSE-OrderNo] = 1;"
        "UPDATE TVSVehiInfo SET [TVehi-JuryoZeiCD] = 999, [TVehi-JikaKubun] = 1, [TVehi-YukoNen] = 3, "
        "[TVehi-JibaisekiCD] = 1, [TVehi-ExGas] = 555 WHERE [TVSE-OrderNo] = 1 AND [TVSE-OrderNo2] = 0;"));
    FQV2VSEO09* dialog = openCharges(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->xCVS(7)->ItemData(dialog->xCVS(7)->ListIndex()), 2);
    EXPECT_EQ(dialog->xCVS(0)->ItemData(dialog->xCVS(0)->ListIndex()), 1);
    EXPECT_EQ(dialog->xCVS(1)->ItemData(dialog->xCVS(1)->ListIndex()), 7201);
    EXPECT_EQ(dialog->xCVS(2)->ListIndex(), -1) << "a stored code no entry has";
    EXPECT_EQ(dialog->xCVS(8)->ListIndex(), -1);
    EXPECT_EQ(dialog->xCVS(8)->Text(), QString());
    EXPECT_EQ(gv::vb::cdbl(dialog->xNVS(1)->Value()), 3);
    EXPECT_EQ(gv::vb::cdbl(dialog->xNVS(0)->Value()), 10);

    // Typed codes: a known one selects its first entry, an unknown one empties the list.
    struct Typed {
        int list;
        const char* text;
        int selected;  // item data, -1 for none
    };
    const Typed typed[] = {
        {2, "3", 3}, {3, "77", -1}, {6, "2", 2}, {6, "x2", 2},  // a letter is refused as it is typed
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        typeCode(t.list, QString::fromLatin1(t.text));
        const gv::ui::Combo& list = *dialog->xCVS(t.list);
        if (t.selected < 0) {
            EXPECT_EQ(list.ListIndex(), -1);
            EXPECT_EQ(list.Text(), QString());
        } else {
            ASSERT_GE(list.ListIndex(), 0);
            EXPECT_EQ(list.ItemData(list.ListIndex()), t.selected);
        }
    }
    const gv::ui::Combo& weights = *dialog->xCVS(2);
    EXPECT_EQ(weights.List(weights.ListIndex()).trimmed(), QStringLiteral("小型 1.0t以下"))
        << "the first entry of code 3";

    // The classification chooser selects its smallest code in the automobile tax list.
    gv::ui::Combo& chooser = *dialog->xCVS(4);
    const int light = indexOfData(chooser, 100);
    ASSERT_GE(light, 0);
    chooser.setListIndex(light);
    EXPECT_EQ(dialog->xCVS(1)->ItemData(dialog->xCVS(1)->ListIndex()), 100);

    closeWith(10);
    EXPECT_EQ(glngDlgResult, 10);
    struct Stored {
        const Record* record;
        const char16_t* column;
        double value;
    };
    const Stored stored[] = {
        {&gclsCCOLEO, u"TVSE-SKNo", 2},          {&gclsCCOLEO, u"TVSE-JidoushaZei", 100},
        {&gclsCCOLEO, u"TVSE-ZeiPer", 10},       {&gclsCCOLSVH, u"TVehi-JikaKubun", 1},
        {&gclsCCOLSVH, u"TVehi-YukoNen", 3},     {&gclsCCOLSVH, u"TVehi-JuryoZeiCD", 3},
        {&gclsCCOLSVH, u"TVehi-JibaisekiCD", 0}, {&gclsCCOLSVH, u"TVehi-Shubetu", 2},
        {&gclsCCOLSVH, u"TVehi-ExGas", 0},       {&gclsCCOLSVH, u"TVehi-FuelCost", 0},
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(QString::fromUtf16(s.column).toStdString());
        EXPECT_EQ(numberOf(*s.record, s.column), s.value);
    }
    EXPECT_FALSE(gclsCCOLEO->Exists(u"TVehi-JuryoZeiCD")) << "a vehicle column stays on the vehicle";
}

TEST_F(Charges, TheClassificationChooserSelectsNothingWhenItsCodeIsGoneFromTheTaxList) {
    FQV2VSEO09* dialog = openCharges(1);
    ASSERT_NE(dialog, nullptr);
    gv::ui::Combo& taxes = *dialog->xCVS(1);
    // Class 100 deleted from the tax table after the classifications were read.
    taxes.setItemData(indexOfData(taxes, 100), 0);
    gv::ui::Combo& chooser = *dialog->xCVS(4);
    chooser.setListIndex(indexOfData(chooser, 100));
    EXPECT_EQ(taxes.ListIndex(), -1);
}

TEST_F(Charges, ColumnsTheDatabaseLacksHideTheirControlsAndStoreNothing) {
    struct Case {
        const char* name;
        const char* statements;
        double order;
        bool panelShown;
        bool panelEnabled;
        int taxFlag;       // as loaded
        int chosenOption;  // the option a person chooses, -1 none
        int storedFlag;    // after confirm
        bool fuelShown;
    };
    const Case cases[] = {
        {"no fuel economy column", "ALTER TABLE TVSVehiInfo DROP COLUMN [TVehi-FuelCost];", 1, true, true, 0,
         -1, 0, false},
        {"tax flag 2 shows tax added",
         "UPDATE TVSEstOrderInfo SET [TVSE-TaxFLG] = 2 WHERE [TVSE-OrderNo] = 1;", 1, true, true, 2, -1, 1,
         true},
        {"included chosen", "", 1, true, true, 0, 1, 1, true},
        {"no per-item tax rates", "ALTER TABLE TVSEstOrderInfo DROP COLUMN [TVSE-BodyTaxRT];", 1, false, true,
         0, 1, 0, true},
        {"an order", "", 2, true, false, 1, -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EstimateFixture own;
        fixture.close();
        own.workstation.execute(QString::fromUtf8(c.statements));
        FQV2VSEO01* form = own.open(1, c.order);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        auto* dialog = own.openDialog<FQV2VSEO09>(*form, QStringLiteral("FQV2VSEO09"),
                                                  [form] { form->xCmdBtn1_Click(3); });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->xCVS(10)->Visible(), c.fuelShown);
        EXPECT_EQ(dialog->TaxEnvPanel()->Visible(), c.panelShown);
        EXPECT_EQ(dialog->TaxEnvPanel()->isEnabledInForm(), c.panelEnabled);
        if (c.panelShown) {
            EXPECT_EQ(dialog->xOption1(1)->Value(), c.taxFlag != 0);
            EXPECT_EQ(dialog->xOption1(0)->Value(), c.taxFlag == 0);
        }
        if (c.chosenOption >= 0) {
            dialog->xOption1(c.chosenOption)->setValue(true);
        }
        dialog->xCmdBtn_Click(10);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-TaxFLG"), c.storedFlag);
        EXPECT_EQ(gclsCCOLSVH->Exists(u"TVehi-FuelCost"), c.fuelShown);
        // The estimate form asks about a changed setting when the dialog has gone; not here.
        own.env.answer(gv::ui::Answer::No);
        own.env.advance(500);
        own.env.clearAnswers();
        own.close();
    }
}

TEST_F(Charges, CancelLeavesBothRecordsAsTheyWere) {
    FQV2VSEO09* dialog = openCharges(1);
    ASSERT_NE(dialog, nullptr);
    const auto header = typedFields(gclsCCOLEO);
    const auto vehicle = typedFields(gclsCCOLSVH);
    dialog->xCVS(7)->setListIndex(0);
    dialog->xCVS(2)->setListIndex(1);
    dialog->xNVS(0)->setValue(8);
    dialog->xOption1(1)->setValue(true);
    closeWith(11);
    EXPECT_EQ(glngDlgResult, 11);
    EXPECT_EQ(typedFields(gclsCCOLEO), header);
    EXPECT_EQ(typedFields(gclsCCOLSVH), vehicle);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << "nothing changed, nothing asked";
}

TEST_F(Charges, AnEstimateOnlyViewedShowsTheChargesWithoutConfirm) {
    form_ = fixture.open(1, 1);
    ASSERT_NE(form_, nullptr);
    ASSERT_EQ(form_->xCmdBtn(0)->CaptionStd(), QStringLiteral("編集"));
    FQV2VSEO09* dialog = pressCharges();
    ASSERT_NE(dialog, nullptr);
    const auto header = typedFields(gclsCCOLEO);
    EXPECT_EQ(dialog->xCVS(1)->ItemData(dialog->xCVS(1)->ListIndex()), 7201) << "the codes are shown";
    EXPECT_FALSE(dialog->xCmdBtn(10)->isEnabledInForm());
    EXPECT_FALSE(dialog->SubFrame(6)->isEnabledInForm());
    dialog->xCmdBtn_Click(10);
    EXPECT_TRUE(dialog->isLoaded());
    closeWith(11);
    EXPECT_EQ(glngDlgResult, 11);
    EXPECT_EQ(typedFields(gclsCCOLEO), header);
}

TEST_F(Charges, ANewRateIsOfferedForReloadingTheCharges) {
    FQV2VSEO09* dialog = openCharges(1);
    ASSERT_NE(dialog, nullptr);
    const double total = gv::vb::cdbl(form_->xNVS(5)->Value());
    dialog->xNVS(0)->SetFocus();
    dialog->xNVS(0)->setValue(8);
    fixture.env.answer(gv::ui::Answer::Yes);
    closeWith(10);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].text,
              QStringLiteral("消費税率が変更されました。各諸費用金額を再読み込みしますか？"));
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-ZeiPer"), 8);
    EXPECT_EQ(numberOf(gclsCCOLEOOrg, u"TVSE-ZeiPer"), 8);
    EXPECT_NE(gv::vb::cdbl(form_->xNVS(5)->Value()), total) << "the totals follow the new rate";
}

TEST_F(Charges, AListQueryThatFailsLeavesThatListEmptyAndItsCodeStored) {
    // The vehicle sold's codes, so that each bound list has one to keep.
    fixture.workstation.execute(QStringLiteral(
        "UPDATE TVSEstOrderInfo SET [TVSE-SKNo] = 2 WHERE [TVSE-OrderNo] = 1;"
        "UPDATE TVSVehiInfo SET [TVehi-JuryoZeiCD] = 103, [TVehi-JikaKubun] = 1, [TVehi-JibaisekiCD] = 1, "
        "[TVehi-ExGas] = 1230, [TVehi-Hybrid] = 1, [TVehi-FuelCost] = 330 WHERE [TVSE-OrderNo] = 1 AND "
        "[TVSE-OrderNo2] = 0;"));
    form_ = fixture.open(1, 1);
    ASSERT_NE(form_, nullptr);
    form_->xCmdBtn_Click(0);
    fixture.env.clearMessages();
    gv::db::testing::StatementFaults faults(*gcnEstOrder);
    faults.failAt(0);
    ASSERT_NE(pressCharges(), nullptr);
    closeWith(11);
    // The dialog reads its eleven lists, one query each, in the order of their indexes.
    ASSERT_EQ(faults.count(), 11) << faults.texts().join(u'\n').toStdString();
    for (int failing = 0; failing <= 10; ++failing) {
        SCOPED_TRACE(failing);
        std::map<QString, double> header;
        std::map<QString, double> vehicle;
        for (const char* column : {"TVSE-SKNo", "TVSE-JidoushaZei"}) {
            header[QString::fromLatin1(column)] = numberOf(gclsCCOLEO, QString::fromLatin1(column));
        }
        for (const char* column : {"TVehi-JikaKubun", "TVehi-JuryoZeiCD", "TVehi-JibaisekiCD",
                                   "TVehi-Shubetu", "TVehi-ExGas", "TVehi-Hybrid", "TVehi-FuelCost"}) {
            vehicle[QString::fromLatin1(column)] = numberOf(gclsCCOLSVH, QString::fromLatin1(column));
        }
        faults.failAt(failing + 1);
        fixture.env.answer(gv::ui::Answer::Ok);
        FQV2VSEO09* dialog = pressCharges();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(faults.failed());
        EXPECT_EQ(faults.texts().value(failing), dialog->xCVS(failing)->DataMember());
        EXPECT_EQ(fixture.env.messages().size(), 1);
        fixture.env.clearMessages();
        for (int list = 0; list <= 10; ++list) {
            EXPECT_EQ(dialog->xCVS(list)->ListCount() == 0, list == failing) << list;
        }
        EXPECT_TRUE(dialog->xCmdBtn(10)->isEnabledInForm()) << "the dialog stays usable";
        closeWith(10);
        EXPECT_EQ(glngDlgResult, 10);
        // Every list shows its stored code, so a confirm stores each code as it was; the failed
        // list's code is kept rather than stored as 0.
        for (const char* headerColumn : {"TVSE-SKNo", "TVSE-JidoushaZei"}) {
            const QString name = QString::fromLatin1(headerColumn);
            EXPECT_EQ(numberOf(gclsCCOLEO, name), header.at(name)) << headerColumn;
        }
        for (const char* vehicleColumn : {"TVehi-JikaKubun", "TVehi-JuryoZeiCD", "TVehi-JibaisekiCD",
                                          "TVehi-Shubetu", "TVehi-ExGas", "TVehi-Hybrid", "TVehi-FuelCost"}) {
            const QString name = QString::fromLatin1(vehicleColumn);
            EXPECT_EQ(numberOf(gclsCCOLSVH, name), vehicle.at(name)) << vehicleColumn;
        }
    }
}

}  // namespace
}  // namespace garavio::estimate
