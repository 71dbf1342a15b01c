// A vehicle entered as its certificate reads: codes typed in place of names become names, the
// type designation fills the frame number and its tax codes, duplicate frame numbers and plates
// are warned of, owner and address codes fill their blocks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "outside/outside_libraries.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"
#include "schema/reference_files.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::VehicleFixture;

class VehicleFieldEntry : public ::testing::Test {
  protected:
    FQV2XD112* edit(double vehicle) { return form = fixture.openForEditing(vehicle); }
    // The person enters field index, gives it the text and leaves it for a field that does
    // nothing on entry or exit.
    void enter(int index, const QString& text) {
        form->xFVehi(index)->SetFocus();
        ASSERT_EQ(form->ActiveControl(), form->xFVehi(index)) << index;
        form->xFVehi(index)->setText(text);
        form->xFVehi(62)->SetFocus();
    }
    QString text(int index) const { return form->xFVehi(index)->Text(); }
    QString tag(int index) const { return form->xFVehi(index)->Tag(); }
    QString messages() {
        const QString texts = fixture.env.messageTexts().join(u'|');
        fixture.env.clearMessages();
        return texts;
    }

    VehicleFixture fixture;
    FQV2XD112* form = nullptr;
};

TEST_F(VehicleFieldEntry, AnOfficeCodeTypedBecomesItsName) {
    edit(0);
    struct Case {
        QString typed;
        QString text;
        QString tag;
    };
    const Case cases[] = {
        {"302", "練馬", "302"},
        {"999", "練馬", "302"},  // no live office: the office before comes back
        {"", "", "0"},           // emptied: no office
        {"301", "品川", "301"},
    };
    for (const Case& c : cases) {
        enter(0, c.typed);
        EXPECT_EQ(text(0), c.text) << c.typed.toStdString();
        EXPECT_EQ(tag(0), c.tag) << c.typed.toStdString();
    }
    // The code already held is not looked up; a deleted office is not found.
    form->xFVehi(0)->setTag(QStringLiteral("302"));
    enter(0, QStringLiteral("302"));
    EXPECT_EQ(text(0), QStringLiteral("302"));
    fixture.execute(
        QStringLiteral("UPDATE TRikuInfo SET [TRiku-DlDate] = 20240101 WHERE [TRiku-Code] = 303"));
    form->xFVehi(0)->setTag(QStringLiteral("301"));
    enter(0, QStringLiteral("303"));
    EXPECT_EQ(text(0), QStringLiteral("品川"));
}

TEST_F(VehicleFieldEntry, OnlyDigitsCanBeTypedWhereACodeStandsForAName) {
    edit(0);
    for (int index : {0, 4, 5, 60, 61}) {
        form->xFVehi(index)->SetFocus();
        form->xFVehi(index)->setText(QString());
        fixture.env.type(QStringLiteral("3a0-Ｂ2"));
        EXPECT_EQ(text(index), QStringLiteral("302")) << index;
    }
    form->xFVehi(20)->SetFocus();
    fixture.env.type(QStringLiteral("ab-1"));
    EXPECT_EQ(text(20), QStringLiteral("ab-1"));
}

TEST_F(VehicleFieldEntry, BodyShapeAndMakerCodesBecomeNames) {
    edit(1);
    const QString shape = text(4);
    enter(4, QStringLiteral("1"));
    EXPECT_EQ(text(4), QStringLiteral("箱型"));
    EXPECT_EQ(tag(4), QStringLiteral("1"));
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-BodyKeijyo")), QStringLiteral("1"));
    enter(4, QStringLiteral("98"));  // unknown: the text the field had on entry
    EXPECT_EQ(text(4), QStringLiteral("箱型"));
    EXPECT_EQ(tag(4), QStringLiteral("1"));
    enter(4, QStringLiteral("ワゴン"));  // a name typed: put back
    EXPECT_EQ(text(4), QStringLiteral("箱型"));
    EXPECT_NE(shape, text(4));

    const QString model = text(19);
    ASSERT_FALSE(model.isEmpty());
    enter(5, QStringLiteral("2"));
    EXPECT_EQ(text(5), QStringLiteral("日産"));
    EXPECT_EQ(tag(5), QStringLiteral("2"));
    EXPECT_EQ(text(19), model);  // the model follows at the next collection only
    enter(5, QString());
    EXPECT_EQ(tag(5), QStringLiteral("0"));
    EXPECT_EQ(tag(19), QStringLiteral("0,0"));
    EXPECT_EQ(text(19), QString());
}

TEST_F(VehicleFieldEntry, CustomerAndBillingCustomerTyped) {
    fixture.execute(
        QStringLiteral("INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-SeikyuNo], "
                       "[TUser-DlDate]) VALUES "
                       "(77, '佐藤', '商会', 78, 0), (78, '削除済', NULL, 0, 20240101)"));
    edit(0);
    enter(60, QStringLiteral("1003"));
    EXPECT_EQ(text(60), QStringLiteral("1003※John O'Brien"));
    EXPECT_EQ(tag(60), QStringLiteral("1003"));
    enter(60, QStringLiteral("5555"));  // no such customer
    EXPECT_EQ(text(60), QStringLiteral("1003※John O'Brien"));

    struct Case {
        QString typed;
        QString text;
        QString tag;
        double billingNo;
    };
    const Case cases[] = {
        {"1002", "1002※株式会社 東品川運送総務部", "1002", 1002},
        {"78", "1002※株式会社 東品川運送総務部", "1002", 1002},  // deleted: not found
        // A live customer whose own billing customer is deleted is billed himself.
        {"77", "77※佐藤商会", "77", 77},
        {"1003", "1003※John O'Brien", "1003", 1003},
    };
    for (const Case& c : cases) {
        enter(61, c.typed);
        EXPECT_EQ(text(61), c.text) << c.typed.toStdString();
        EXPECT_EQ(tag(61), c.tag) << c.typed.toStdString();
        EXPECT_EQ(form->seikyuUserNo(), c.billingNo) << c.typed.toStdString();
    }
    // Left again without typing, the display form stays.
    enter(61, text(61));
    EXPECT_EQ(text(61), QStringLiteral("1003※John O'Brien"));
}

TEST_F(VehicleFieldEntry, AFrameNumberOfAnotherLiveVehicleIsWarnedOf) {
    edit(1);
    struct Case {
        QString typed;
        QString shown;
        QString message;
    };
    const Case cases[] = {
        {"jf3-1098765", "JF3-1098765", "車両番号：2　で既に車台番号は登録されています。"},
        {"JF3-", "JF3-", ""},                      // still ending in the type's dash
        {"ZVW30-1234567", "ZVW30-1234567", ""},    // its own
        {"TRH200-0111222", "TRH200-0111222", ""},  // a deleted vehicle's
        {"O'NEIL-1", "O'NEIL-1", ""},
    };
    for (const Case& c : cases) {
        if (!c.message.isEmpty()) {
            fixture.env.answer(gv::ui::Answer::Ok);
        }
        enter(20, c.typed);
        EXPECT_EQ(text(20), c.shown);
        EXPECT_EQ(messages(), c.message) << c.typed.toStdString();
    }
}

TEST_F(VehicleFieldEntry, TheTypeDesignationGivesTheFrameNumberAndItsTaxCodes) {
    edit(1);
    auto code = [this](int combo) {
        const gv::ui::Combo& c = *form->xCVehi(combo);
        return c.ListIndex() < 0 ? -1 : c.ItemData(c.ListIndex());
    };
    enter(31, QStringLiteral("cjg-xyz10"));
    EXPECT_EQ(text(31), QStringLiteral("CJG-XYZ10"));
    EXPECT_EQ(text(20), QStringLiteral("XYZ10-"));
    EXPECT_EQ(code(19), 120);
    EXPECT_EQ(code(20), 1);
    EXPECT_EQ(code(21), 310);
    enter(31, QStringLiteral("XBZ10"));
    EXPECT_EQ(text(20), QStringLiteral("XBZ10-"));
    EXPECT_EQ(code(19), 0);
    EXPECT_EQ(code(20), 0);
    EXPECT_EQ(code(21), 310);  // no level: left as it was
    form->xFVehi(20)->setText(QStringLiteral("XYZ10-123"));
    enter(31, QStringLiteral("ABC-"));
    EXPECT_EQ(text(20), QStringLiteral("XYZ10-123"));
    // Unchanged: nothing derived again.
    form->xFVehi(20)->setText(QStringLiteral("kept"));
    enter(31, QStringLiteral("ABC-"));
    EXPECT_EQ(text(20), QStringLiteral("kept"));

    // A type-designation number changed only in its leading zeros is no change.
    form->xFVehi(33)->setText(QStringLiteral("123"));
    form->xFVehi(34)->setText(QStringLiteral("0012"));
    enter(33, QStringLiteral("00123"));
    EXPECT_EQ(text(34), QStringLiteral("0012"));
    enter(33, QStringLiteral("124"));
    EXPECT_EQ(text(34), QString());
}

TEST_F(VehicleFieldEntry, AnOwnerCodeFound) {
    QString error;
    ASSERT_TRUE(gv::schema::createSampleReferenceFiles(
        QFileInfo(gv::localdb::filePath(u"OwnerCD.fdb")).absolutePath(), &error))
        << error.toStdString();
    edit(1);
    enter(40, QStringLiteral("100101"));
    EXPECT_EQ(text(35), QStringLiteral("ガラビオリース株式会社"));
    EXPECT_EQ(text(37), QStringLiteral("東京都港区芝公園"));
    EXPECT_EQ(text(40), QStringLiteral("100101"));
    // Not found, or no number: nothing changes.
    for (const QString& typed : {QStringLiteral("999999"), QStringLiteral("10x")}) {
        enter(40, typed);
        EXPECT_EQ(text(35), QStringLiteral("ガラビオリース株式会社")) << typed.toStdString();
        EXPECT_EQ(text(40), typed);
    }
}

// The address look-up of QV2CZIP, scripted: the address of the codes it knows, and how often it
// was created.
class ScriptedAddresses : public gv::outside::PostalCodeLibrary {
  public:
    explicit ScriptedAddresses(int& created) { ++created; }
    void hand(const QString& member, const QVariant& value) override {
        handed << member + u'=' + (value.canConvert<QString>() ? value.toString() : QStringLiteral("form"));
    }
    bool show(std::int32_t) override { return true; }
    bool ShowJCd(const QString&, const QString&, const QString&) override { return true; }
    bool GetJCdAddress(const QString& c1, const QString& c2, const QString& c3, QString& address) override {
        if (c1 == QStringLiteral("13") && c2 == QStringLiteral("120") && c3.isEmpty()) {
            address = QStringLiteral("東京都練馬区");
            return true;
        }
        if (c1 == QStringLiteral("13") && c2 == QStringLiteral("120") && c3 == QStringLiteral("9")) {
            // 42 bytes: the last character goes to the second line.
            address = QStringLiteral("東京都練馬区とても長い町名のある住所一丁目");
            return true;
        }
        return false;
    }
    bool ZipToAddress(const QString&, QString&, QString&) override { return false; }
    QStringList handed;
};

TEST_F(VehicleFieldEntry, AddressCodesTypedFillTheirBlocksAddress) {
    int created = 0;
    gv::outside::test::ScopedEntryClass zip(QStringLiteral("QV2CZIP"), [&created] {
        return std::unique_ptr<QObject>(new ScriptedAddresses(created));
    });
    edit(1);
    struct Case {
        int first;  // the block's first code field
        int line1, tyome, line2, line3;
    };
    const Case blocks[] = {{42, 37, 38, 39, 104}, {51, 47, 48, 49, 105}, {57, 54, 55, 56, 106}};
    for (const Case& b : blocks) {
        SCOPED_TRACE(b.first);
        for (int line : {b.line1, b.tyome, b.line2, b.line3}) {
            form->xFVehi(line)->setText(QStringLiteral("前"));
        }
        form->xFVehi(b.first)->setText(QStringLiteral("13"));
        enter(b.first + 1, QStringLiteral("120"));
        EXPECT_EQ(text(b.line1), QStringLiteral("東京都練馬区"));
        EXPECT_EQ(text(b.tyome) + text(b.line2) + text(b.line3), QString());
        enter(b.first + 2, QStringLiteral("9"));
        EXPECT_EQ(text(b.line1), QStringLiteral("東京都練馬区とても長い町名のある住所一丁"));
        EXPECT_EQ(text(b.line2), QStringLiteral("目"));
        form->xFVehi(b.line2)->setText(QStringLiteral("前"));
        enter(b.first + 2, QStringLiteral("8"));  // no address: nothing changes
        EXPECT_EQ(text(b.line2), QStringLiteral("前"));
        enter(b.first + 2, QStringLiteral("08"));  // the same code: no look-up
    }
    EXPECT_EQ(created, 9);  // one look-up object each time, let go after it
    EXPECT_FALSE(form->holdsLibrary(QStringLiteral("QV2CZIP")));
}

TEST_F(VehicleFieldEntry, TheUsersAddressIsCopiedToThePlaceOfUseWhileMarkedTheSame) {
    edit(1);
    for (int i : {47, 48, 49, 105}) {
        form->xFVehi(i == 105 ? 106 : i + 7)->setText(text(i));
    }
    form->SetOwnerUserSameAs();
    ASSERT_TRUE(form->xHoInfo(0)->Visible());
    enter(47, QStringLiteral("東京都練馬区北町"));
    EXPECT_EQ(text(54), QStringLiteral("東京都練馬区北町"));
    enter(105, QStringLiteral("2F"));
    EXPECT_EQ(text(106), QStringLiteral("2F"));
    form->xFVehi(54)->setText(QStringLiteral("別の場所"));
    form->SetOwnerUserSameAs();
    ASSERT_FALSE(form->xHoInfo(0)->Visible());
    enter(48, QStringLiteral("9"));
    EXPECT_EQ(text(55), QStringLiteral("4"));
}

TEST_F(VehicleFieldEntry, SeatsLoadsAndWeightsLeftChangedGiveTheGrossWeight) {
    edit(1);  // 5 seats, no load, 1350 kg: 1625 kg
    ASSERT_EQ(text(16), QStringLiteral("1625"));
    struct Case {
        bool infants;
        int field;
        QString typed;
        QString gross;
    };
    const Case cases[] = {
        {false, 8, "7", "1735"},  // 55 kg a seat
        {false, 11, "100", "1835"},
        {false, 14, "1400", "1885"},
        // Ticked, the seats are adults and infants (an infant two thirds of a seat), and the
        // load and the vehicle weight count them.
        {true, 6, "2", "1610"},
        {true, 7, "3", "1720"},
        {true, 11, "0", "1620"},
        {true, 7, "x", "1510"},  // no number: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form->xCheck1(0)->setValue(c.infants ? 1 : 0);
        enter(c.field, c.typed);
        EXPECT_EQ(text(16), c.gross);
    }
    // What was left changed is stored at once.
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-Juryo1")), QStringLiteral("1400"));
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-Sekisai1")), QStringLiteral("0"));
}

// What the weights decide still follows them: a private lorry whose gross weight reaches 8 t gets
// the heavy lorry's one-year first validity and three-month check, and stays private.
TEST_F(VehicleFieldEntry, AWeightCorrectedDerivesWhatTheWeightsDecideAndNoMore) {
    edit(3);  // "400 さ" private cargo: 3 seats, 1000 kg load, 1800 kg, 3000 kg gross
    auto stored = [this](const char16_t* column) { return gv::vb::cstr(form->vehicle()->GetValue(column)); };
    // A class stored other than the plate's kana gives it.
    form->vehicle()->SetValue(u"TVehi-JikaKubun", 2);
    form->VehiSpec_Display();
    enter(14, QStringLiteral("7000"));
    EXPECT_EQ(text(16), QStringLiteral("8165"));
    EXPECT_EQ(stored(u"TVehi-JikaKubun"), QStringLiteral("2"));
    EXPECT_EQ(testing::chosenCode(*form, 4), 2);
    EXPECT_EQ(stored(u"TVehi-1stYukoNen"), QStringLiteral("1"));
    EXPECT_EQ(stored(u"TVehi-YukoNen"), QStringLiteral("1"));
    EXPECT_EQ(stored(u"TVehi-TenMonth"), QStringLiteral("3"));
    enter(14, QStringLiteral("1800"));
    EXPECT_EQ(stored(u"TVehi-1stYukoNen"), QStringLiteral("2"));
    EXPECT_EQ(stored(u"TVehi-TenMonth"), QStringLiteral("3"));
}

// A gross weight too large for its column is refused where it is computed: the field whose entry
// made it too large gets back what it had, a box names that field, and the save stores the
// weights shown.
TEST_F(VehicleFieldEntry, AnEntryThatMakesAWeightTooLargeForItsColumnIsRefused) {
    edit(1);  // 5 seats, no load, 1350 kg: 1625 kg
    struct Case {
        bool infants;
        int field;
        QString typed;
        QString kept;   // the field's text after leaving it
        QString gross;  // the first gross weight after
        QString named;  // the field the box names; empty: no box
    };
    const Case cases[] = {
        {false, 14, "2147483000", "2147483000", "2147483275", ""},  // 5 seats still fit
        {false, 11, "1000", "", "2147483275", "積載量"},
        {false, 8, "20", "5", "2147483275", "定員"},
        {true, 7, "30", "", "2147483000", "定員"},  // the infants, on the line of the seats
        {false, 14, "1350", "1350", "1625", ""},
        {false, 11, "2147483000", "", "1625", "積載量"},
    };
    fixture.env.answerBoxesByDefault(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form->xCheck1(0)->setValue(c.infants ? 1 : 0);
        enter(c.field, c.typed);
        EXPECT_EQ(text(c.field), c.kept);
        EXPECT_EQ(text(16), c.gross);
        const QString shown = messages();
        EXPECT_EQ(shown.isEmpty(), c.named.isEmpty()) << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.named)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("実行時エラー"))) << shown.toStdString();
        if (!c.named.isEmpty()) {
            EXPECT_EQ(form->ActiveControl(), form->xFVehi(c.field));
        }
    }
}

TEST_F(VehicleFieldEntry, APlateAlreadyRegisteredIsWarnedOfAndANewVehicleCanSwitchToIt) {
    struct Case {
        int mode;
        QString office, classNumber, kana, serial;
        gv::ui::Answer answer;  // Ok: no question
        QString message;
        double vehicleAfter;
    };
    const Case cases[] = {
        {2, "301", "580", "ね", "5678", gv::ui::Answer::No,
         "入力された登録番号は既に登録済です。再読み込みますか？", 0},
        {2, "301", "580", "ね", "5678", gv::ui::Answer::Yes,
         "入力された登録番号は既に登録済です。再読み込みますか？", 2},
        {2, "301", "400", "さ", "1192", gv::ui::Answer::Ok, "入力された登録番号は既に削除済です。", 0},
        {1, "301", "580", "ね", "5678", gv::ui::Answer::Ok, "入力された登録番号は既に登録済です。", 3},
        {1, "301", "400", "さ", "8021", gv::ui::Answer::Ok, "", 3},  // as loaded
        {1, "301", "400", "さ", "", gv::ui::Answer::Ok, "", 3},      // no serial
        {2, "301", "58'", "ね", "5678", gv::ui::Answer::Ok, "", 0},  // free
        {2, "301", "580", "ね", "56x", gv::ui::Answer::Ok, "", 0},   // no number: 0, free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.serial.toStdString());
        edit(c.mode == 2 ? 0 : 3);
        for (int i : {0, 1, 2, 3}) {
            form->xFVehi(i)->setEnabled(true);
        }
        form->xFVehi(0)->setTag(c.office);
        form->xFVehi(0)->setText(form->xFVehi(0)->Text().isEmpty() ? QStringLiteral("品川")
                                                                   : form->xFVehi(0)->Text());
        form->xFVehi(1)->setText(c.classNumber);
        form->xFVehi(2)->setText(c.kana);
        if (!c.message.isEmpty()) {
            fixture.env.answer(c.answer);
        }
        enter(3, c.serial);
        EXPECT_EQ(messages(), c.message);
        EXPECT_EQ(form->vehiNo(), c.vehicleAfter);
        if (c.vehicleAfter == 2) {
            EXPECT_EQ(form->screenMode(), 1);
            EXPECT_EQ(text(20), QStringLiteral("JF3-1098765"));
            EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
            EXPECT_EQ(form->ActiveControl(), form->xCmdBtn(0));
        }
        fixture.close();
    }
}

}  // namespace
}  // namespace garavio::vehicle_info
