// The purchaser and registered owner dialog over the estimate form: masked fields, the date of
// birth in era fields with its limits, the sex list, the owner's reading, the address found by
// postal code laid over the two address lines, and what confirm and cancel leave in the record.
#include <gtest/gtest.h>

#include <QDate>
#include <QPointer>

#include "estimate/dialogs/fqv2vseo10.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "outside/outside_libraries.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/kana.h"
#include "platform/ui/keys.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOrSerialOf;
using testing::textOf;

double birthday() {
    return numberOrSerialOf(gclsCCOLEO->GetValue(u"TVSE-Birthday"));
}

double serial(int y, int m, int d) {
    return gv::OaDate::fromDate(QDate(y, m, d)).serial;
}

// The postal-code look-up, scripted: one code has an address; what it was asked is kept.
struct ZipScript {
    QString address;
    QStringList asked;
    int created = 0;
};

class ScriptedPostalCodes : public gv::outside::PostalCodeLibrary {
  public:
    explicit ScriptedPostalCodes(ZipScript& script) : script_(script) { ++script_.created; }
    void hand(const QString&, const QVariant&) override {}
    bool show(std::int32_t) override { return true; }
    bool ShowJCd(const QString&, const QString&, const QString&) override { return true; }
    bool GetJCdAddress(const QString&, const QString&, const QString&, QString&) override { return false; }
    bool ZipToAddress(const QString& zip, QString& address, QString&) override {
        script_.asked << zip;
        if (zip != QStringLiteral("176-0012")) {
            return false;
        }
        address = script_.address;
        return true;
    }

  private:
    ZipScript& script_;
};

class PurchaserOwner : public ::testing::Test {
  protected:
    // Order 1 put in correction, the dialog opened by its button as a person opens it.
    FQV2VSEO10& open(bool correct = true) {
        form = fixture.openClean(1, 1, correct);
        return reopen();
    }
    void closeWith(int button) {
        dialog->xCmdBtn_Click(button);
        fixture.env.advance(500);
    }
    // Reopens the dialog on the record as confirm left it.
    FQV2VSEO10& reopen() {
        dialog = fixture.openDialog<FQV2VSEO10>(*form, QStringLiteral("FQV2VSEO10"),
                                                [this] { form->xCmdBtn1_Click(4); });
        return *dialog;
    }
    void TearDown() override {
        if (dialog != nullptr && dialog->isLoaded()) {
            closeWith(11);
        }
        fixture.close();
    }

    testing::EstimateFixture fixture;
    FQV2VSEO01* form = nullptr;
    QPointer<FQV2VSEO10> dialog;
};

TEST_F(PurchaserOwner, OpensOverTheEstimateFormWithTheOwnersReadingTakenFromItsName) {
    FQV2VSEO10& d = open();
    EXPECT_EQ(d.Left(), form->Left() + 9540);
    EXPECT_EQ(d.Top(), form->Top() + 3400);
    EXPECT_FALSE(form->Enabled());
    EXPECT_EQ(d.xKana1()->source(), d.xFVS(3));
    d.xFVS(3)->setText(QString());
    d.xKana1()->setText(QString());
    fixture.env.compose(d.xFVS(3), QStringLiteral("やまだ"), QStringLiteral("山田"));
    EXPECT_EQ(d.xFVS(3)->Text(), QStringLiteral("山田"));
    EXPECT_EQ(d.xKana1()->Text(), QStringLiteral("ﾔﾏﾀﾞ"));
    // Byte limits of the record's text columns.
    EXPECT_EQ(d.xFVS(4)->MaxLengthB(), 40);
    closeWith(10);
    EXPECT_TRUE(form->Enabled());
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TUserNM"), QStringLiteral("山田"));
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TKana"), QStringLiteral("ﾔﾏﾀﾞ"));
}

// The purchaser's name selected whole with Ctrl+A, the caret already at its end, and typed over
// through the input method: the estimate takes the new name with its own reading alone.
TEST_F(PurchaserOwner, ANameTypedOverAfterCtrlAGetsItsOwnReading) {
    FQV2VSEO10& d = open();
    d.xFVS(3)->setText(QStringLiteral("山田 花子"));
    d.xKana1()->setText(QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"));
    d.xFVS(3)->SetFocus();
    fixture.env.press(gv::ui::VkEnd);
    fixture.env.keyToWindow(d.xFVS(3), Qt::Key_A, Qt::ControlModifier);
    fixture.env.compose(d.xFVS(3), QStringLiteral("たなか"), QStringLiteral("田中"));
    EXPECT_EQ(d.xKana1()->Text(), QStringLiteral("ﾀﾅｶ"));
    closeWith(10);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TUserNM"), QStringLiteral("田中"));
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TKana"), QStringLiteral("ﾀﾅｶ"));
}

TEST_F(PurchaserOwner, MaskedFieldsStoreNothingForThePlaceholderAndOtherwiseWhatTheyShow) {
    struct Case {
        const char* what;
        QString column;
        QString shown;
        QString stored;
    };
    const Case cases[] = {
        {"cleared postal code", QStringLiteral("TVSE-TPost"), QStringLiteral("___-____"), QString()},
        {"full postal code", QStringLiteral("TVSE-TPost"), QStringLiteral("176-0012"),
         QStringLiteral("176-0012")},
        {"cleared telephone", QStringLiteral("TVSE-OfficeTEL"), QStringLiteral("______(____)____"),
         QString()},
        {"area code only", QStringLiteral("TVSE-mTEL"), QStringLiteral("03____(____)____"),
         QStringLiteral("03____(____)____")},
        {"whole number", QStringLiteral("TVSE-TTEL"), QStringLiteral("03____(1234)5678"),
         QStringLiteral("03____(1234)5678")},
    };
    FQV2VSEO10& d = open();
    for (const Case& c : cases) {
        gclsCCOLEO->SetValue(c.column, QStringLiteral("0312345678"));
    }
    closeWith(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        gv::ui::MaskField* field = nullptr;
        for (gv::ui::Control* control : dialog->controls()) {
            if (control->DataField() == c.column) {
                field = dynamic_cast<gv::ui::MaskField*>(control);
            }
        }
        ASSERT_NE(field, nullptr);
        field->setText(c.shown);
        ASSERT_EQ(field->Text(), c.shown);
        closeWith(10);
        EXPECT_EQ(textOf(gclsCCOLEO, c.column), c.stored);
    }
    (void)d;
}

TEST_F(PurchaserOwner, BirthdayShowsInItsEraAndIsStoredOnlyWhole) {
    struct Case {
        const char* what;
        double stored;
        int era;  // the era's code (1 昭和 for a birthday not given: not the list's first, 明治)
        int year, month, day;
        double saved;
    };
    const Case cases[] = {
        {"none", 0, 1, 0, 0, 0, 0},
        {"last day of Heisei", serial(2019, 4, 30), 2, 31, 4, 30, serial(2019, 4, 30)},
        {"first day of Reiwa", serial(2019, 5, 1), 3, 1, 5, 1, serial(2019, 5, 1)},
        {"Showa", serial(1975, 12, 3), 1, 50, 12, 3, serial(1975, 12, 3)},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeWith(11);
        gclsCCOLEO->SetValue(u"TVSE-Birthday", c.stored);
        FQV2VSEO10& d = reopen();
        ASSERT_GE(d.xCDgg(0)->ListIndex(), 0);
        EXPECT_EQ(d.xCDgg(0)->ItemData(d.xCDgg(0)->ListIndex()), c.era);
        EXPECT_EQ(numberOrSerialOf(d.xNDate(0)->Value()), c.year);
        EXPECT_EQ(numberOrSerialOf(d.xNDate(1)->Value()), c.month);
        EXPECT_EQ(numberOrSerialOf(d.xNDate(2)->Value()), c.day);
        closeWith(10);
        EXPECT_EQ(birthday(), c.saved);
    }
}

TEST_F(PurchaserOwner, BirthdayPartsKeepTheirLimitsAndAnImpossibleDateIsStoredAsNone) {
    FQV2VSEO10& d = open();
    gv::ui::Combo& era = *d.xCDgg(0);
    era.setListIndex(FindComboIndexByData(QStringLiteral("2"), era));  // 平成
    ASSERT_GE(era.ListIndex(), 0);
    gv::ui::Num& year = *d.xNDate(0);
    gv::ui::Num& month = *d.xNDate(1);
    gv::ui::Num& day = *d.xNDate(2);
    year.setValue(28);  // 2016, a leap year
    EXPECT_EQ(month.MaxValue(), 12);
    // A month lets the day take any day's digits; a day beyond the month is kept, never cut.
    month.setValue(2);
    EXPECT_EQ(day.MaxValue(), 31);
    month.setValue(1);
    day.setValue(31);
    month.setValue(4);
    EXPECT_EQ(day.MaxValue(), 31);
    EXPECT_EQ(numberOrSerialOf(day.Value()), 31);
    month.setValue(0);
    EXPECT_EQ(day.MaxValue(), 0);
    year.setValue(0);
    EXPECT_EQ(month.MaxValue(), 0);
    // A day left alone is a birthday given in part: refused naming it, the focus on the year.
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    closeWith(10);
    ASSERT_TRUE(dialog != nullptr && dialog->isLoaded()) << "決定 keeps the dialog";
    EXPECT_EQ(fixture.env.messageTexts(), QStringList{QStringLiteral("生年月日の日付が正しくありません。")});
    EXPECT_EQ(d.ActiveControl(), &year);
    day.setValue(0);
    fixture.env.clearMessages();
    closeWith(10);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(birthday(), 0) << "a birthday left empty is none";
}

// 生年月日 S55/5/– (the day not given) is refused at 決定 naming the date, the focus on the day,
// and the record keeps its birthday; given whole, it is stored.
TEST_F(PurchaserOwner, ABirthdayGivenWithoutItsDayIsRefusedNamingIt) {
    FQV2VSEO10& d = open();
    const double before = birthday();
    gv::ui::Combo& era = *d.xCDgg(0);
    era.setListIndex(FindComboIndexByData(QStringLiteral("1"), era));  // 昭和
    ASSERT_GE(era.ListIndex(), 0);
    d.xNDate(0)->setValue(55);
    d.xNDate(1)->setValue(5);
    d.xNDate(2)->setValue(0);
    d.xFVS(3)->SetFocus();
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    closeWith(10);
    ASSERT_TRUE(dialog != nullptr && dialog->isLoaded()) << "決定 keeps the dialog";
    EXPECT_EQ(fixture.env.messageTexts(), QStringList{QStringLiteral("生年月日の日付が正しくありません。")});
    EXPECT_EQ(d.ActiveControl(), d.xNDate(2));
    EXPECT_EQ(birthday(), before);
    d.xNDate(2)->setValue(17);
    fixture.env.clearMessages();
    closeWith(10);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(birthday(), serial(1980, 5, 17));
}

// 2月30日 as the birthday is refused as the day is left and again at 確定, naming the date, the
// focus back on its day; the record keeps its birthday until the day is mended.
TEST_F(PurchaserOwner, TheThirtiethOfFebruaryIsRefusedAsABirthday) {
    FQV2VSEO10& d = open();
    const double before = birthday();
    gv::ui::Combo& era = *d.xCDgg(0);
    era.setListIndex(FindComboIndexByData(QStringLiteral("2"), era));  // 平成
    ASSERT_GE(era.ListIndex(), 0);
    d.xNDate(0)->setValue(28);  // 2016, whose February has 29 days
    d.xNDate(1)->setValue(2);
    gv::ui::Num& day = *d.xNDate(2);
    day.setValue(30);
    const QString refusal = QStringLiteral("生年月日の日付が正しくありません。");
    // Filled without the focus passing through it: 確定 says it and goes to the day.
    d.xFVS(3)->SetFocus();
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    closeWith(10);
    ASSERT_TRUE(dialog != nullptr && dialog->isLoaded());
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().last().text, refusal);
    EXPECT_EQ(d.ActiveControl(), &day);

    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    d.xFVS(3)->SetFocus();
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().last().text, refusal);
    EXPECT_EQ(d.ActiveControl(), &day);
    EXPECT_EQ(numberOrSerialOf(day.Value()), 30);

    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    closeWith(10);
    ASSERT_TRUE(dialog != nullptr && dialog->isLoaded()) << "確定 keeps the dialog";
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().last().text, refusal);
    EXPECT_EQ(birthday(), before);

    day.setValue(29);
    fixture.env.clearMessages();
    closeWith(10);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(birthday(), serial(2016, 2, 29));
}

TEST_F(PurchaserOwner, SexShowsItsStoredCodeAndATypedCodeIsChosenOnLeaving) {
    FQV2VSEO10& d = open();
    gv::ui::Combo& sex = *d.xCVS(0);
    ASSERT_EQ(sex.ListCount(), 2);
    EXPECT_EQ(sex.List(0), QStringLiteral("男性"));
    struct Typed {
        QString text;
        int chosen;
    };
    for (const Typed& t :
         {Typed{QStringLiteral("2"), 2}, Typed{QStringLiteral("9"), 1}, Typed{QString(), 1}}) {
        SCOPED_TRACE(t.text.toStdString());
        sex.SetFocus();
        sex.setListIndex(-1);
        sex.setText(t.text);
        d.xFVS(1)->SetFocus();
        ASSERT_GE(sex.ListIndex(), 0);
        EXPECT_EQ(sex.ItemData(sex.ListIndex()), t.chosen);
    }
    sex.setListIndex(1);
    closeWith(10);
    EXPECT_EQ(numberOrSerialOf(gclsCCOLEO->GetValue(u"TVSE-Sex")), 2);
    FQV2VSEO10& again = reopen();
    EXPECT_EQ(again.xCVS(0)->Text(), QStringLiteral("女性"));
}

TEST_F(PurchaserOwner, PostalCodeFillsTheAddressLinesByTheirBytes) {
    ZipScript script;
    gv::outside::test::ScopedEntryClass zip(QStringLiteral("QV2CZIP"), [&script] {
        return std::unique_ptr<QObject>(new ScriptedPostalCodes(script));
    });
    // Line 1 holds 40 bytes: 20 full-width characters.
    const QString nineteen = QString(19, QChar(u'町'));
    struct Case {
        const char* what;
        QString address;
        QString line1, line2;
    };
    const Case cases[] = {
        {"fits", nineteen, nineteen, QString()},
        {"exactly the limit", nineteen + QStringLiteral("A1"), nineteen + QStringLiteral("A1"), QString()},
        {"one character more", nineteen + QStringLiteral("丁目"), nineteen + QStringLiteral("丁"),
         QStringLiteral("目")},
    };
    FQV2VSEO10& d = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.address = c.address;
        d.xFVS(5)->setText(QStringLiteral("前の住所"));
        d.xZip1()->SetFocus();
        d.xZip1()->setText(QStringLiteral("176-0012"));
        d.xFVS(4)->SetFocus();
        EXPECT_EQ(d.xFVS(4)->Text(), c.line1);
        EXPECT_EQ(d.xFVS(5)->Text(), c.line2);
        EXPECT_EQ(d.postalCodeLookup(), nullptr) << "released after a found address";
        d.xZip1()->setText(QStringLiteral("___-____"));
    }
    // Entered and left unchanged: no look-up.
    const qsizetype asked = script.asked.size();
    d.xZip1()->SetFocus();
    d.xFVS(4)->SetFocus();
    EXPECT_EQ(script.asked.size(), asked);
    // Not found: the lines stay, the look-up object is kept for the next code.
    d.xFVS(4)->setText(QStringLiteral("一行目"));
    d.xFVS(5)->setText(QStringLiteral("二行目"));
    d.xZip1()->SetFocus();
    d.xZip1()->setText(QStringLiteral("999-9999"));
    d.xFVS(4)->SetFocus();
    const int created = script.created;
    EXPECT_EQ(d.xFVS(4)->Text(), QStringLiteral("一行目"));
    EXPECT_EQ(d.xFVS(5)->Text(), QStringLiteral("二行目"));
    EXPECT_NE(d.postalCodeLookup(), nullptr);
    // Confirm straight after typing a code: the look-up runs first, its address is stored.
    script.address = QStringLiteral("東京都練馬区豊玉北");
    d.xZip1()->SetFocus();
    d.xZip1()->setText(QStringLiteral("176-0012"));
    closeWith(10);
    EXPECT_EQ(script.created, created) << "the kept object answered";
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TPost"), QStringLiteral("176-0012"));
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TAdr1"), QStringLiteral("東京都練馬区豊玉北"));
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TAdr2"), QString());
}

TEST_F(PurchaserOwner, ReadOnlyModeTakesOnlyCancelAndCancelLeavesTheRecord) {
    FQV2VSEO10& d = open(false);
    EXPECT_EQ(form->xCmdBtn(0)->CaptionStd(), QStringLiteral("編集"));
    EXPECT_FALSE(d.xCmdBtn(10)->Enabled());
    EXPECT_FALSE(d.SubFrame(6)->Enabled());
    const QString name = textOf(gclsCCOLEO, u"TVSE-TUserNM");
    d.xFVS(3)->setText(QStringLiteral("書き換え"));
    d.xCmdBtn_Click(10);
    EXPECT_TRUE(d.isLoaded()) << "confirm does nothing";
    closeWith(11);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-TUserNM"), name);
    EXPECT_TRUE(form->Enabled());
}

}  // namespace
}  // namespace garavio::estimate
