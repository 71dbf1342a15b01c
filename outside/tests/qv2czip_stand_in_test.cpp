// The QV2CZIP stand-in, created by library name as the interface its callers bind: its address
// look-ups and what its picker answers.
#include <gtest/gtest.h>

#include <memory>

#include "outside/entry_registry.h"
#include "outside/fqv2czip.h"
#include "outside/outside_entry.h"
#include "outside/outside_libraries.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"

namespace gv::outside {
namespace {

class PostalCodeStandIn : public ::testing::Test {
  protected:
    // Both signals are written to the same list, each entry starting with the signal's name, so a
    // test can check which one came, in what order and with which values.
    void SetUp() override {
        library = createEntryObject<PostalCodeLibrary>(QStringLiteral("QV2CZIP"));
        QObject::connect(library.get(), &PostalCodeLibrary::JCdSelect,
                         [this](bool chosen, const QString& c1, const QString& c2, const QString& c3,
                                const QString& n1, const QString& n2, const QString& n3, const QString& zip) {
                             // Empty values keep their place between the bars: a picker closed
                             // without a choice gives "JCdSelect|False" followed by seven bars.
                             answers << QStringList{QStringLiteral("JCdSelect"),
                                                    chosen ? QStringLiteral("True") : QStringLiteral("False"),
                                                    c1,
                                                    c2,
                                                    c3,
                                                    n1,
                                                    n2,
                                                    n3,
                                                    zip}
                                            .join(u'|');
                         });
        QObject::connect(
            library.get(), &PostalCodeLibrary::ZipSelect,
            [this](const QString& zip, const QString& address, const QString& kana) {
                answers << QStringList{QStringLiteral("ZipSelect"), zip, address, kana}.join(u'|');
            });
        library->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        library->hand(QStringLiteral("TitleName2"), QStringLiteral("車両情報設定 - "));
        library->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        // The picker is handed a null owner, so these tests also cover showing it without an owner
        // form.
        library->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(nullptr));
    }

    // PostalCodeLibrary does not itself offer window(), hence the dynamic_cast across to
    // OutsideEntry, which throws std::bad_cast if the object is none. The picker must be open, as
    // the window pointer is followed unchecked.
    FQV2CZIP& picker() { return static_cast<FQV2CZIP&>(*dynamic_cast<OutsideEntry&>(*library).window()); }

    // Gives the codes in column 0 from row 1 on, skipping the heading in row 0.
    QStringList listed() {
        QStringList codes;
        for (int row = 1; row < picker().vsList()->Rows(); ++row) {
            codes << picker().vsList()->text(row, 0);
        }
        return codes;
    }

    gv::ui::test::TestEnv env;
    std::unique_ptr<PostalCodeLibrary> library;
    QStringList answers;
};

TEST_F(PostalCodeStandIn, AddressOfItsCodes) {
    struct Case {
        QString c1, c2, c3;
        bool found;
        QString address;
    };
    // A failed look-up must leave the caller's address as it was, so each case starts from this
    // text and the failing ones expect it back.
    const QString before = QStringLiteral("前の住所");
    // Codes are compared as numbers, with blanks and leading zeros ignored: " 13120" with "0002 "
    // finds the same town as 13120 and 2. A 0 or empty code ends the address there, so 13120, 0, 2
    // gives just the ward even though a third code follows. Signs, fractions and trailing letters
    // make a code invalid.
    const Case cases[] = {
        {"13120", "2", "2", true, "東京都練馬区豊玉北二丁目"},
        {" 13120", "0002 ", "", true, "東京都練馬区豊玉北"},  // the address ends where the codes end
        {"13120", "0", "2", true, "東京都練馬区"},
        {"14104", "5", "", true, "神奈川県横浜市中区山下町"},
        {"14109", "0007", "002", true, "神奈川県横浜市港北区新横浜二丁目"},
        {"13120", "2", "9", false, before},
        {"13120", "99", "1", false, before},
        {"13", "", "", false, before},
        {"", "", "", false, before},
        {"abc", "", "", false, before},  // no number: no address
        {"13120", "2x", "", false, before},
        {"13120", "-2", "", false, before},
        {"13120", "1.5", "", false, before},
    };
    for (const Case& c : cases) {
        QString address = before;
        EXPECT_EQ(library->GetJCdAddress(c.c1, c.c2, c.c3, address), c.found)
            << c.c1.toStdString() << c.c2.toStdString();
        EXPECT_EQ(address, c.address)
            << c.c1.toStdString() << "|" << c.c2.toStdString() << "|" << c.c3.toStdString();
    }
}

TEST_F(PostalCodeStandIn, AddressOfAPostalCode) {
    QString address = QStringLiteral("前");
    QString kana = QStringLiteral("前");
    EXPECT_FALSE(library->ZipToAddress(QStringLiteral("999-9999"), address, kana));
    // Six digits are one short of a postal code and find nothing.
    EXPECT_FALSE(library->ZipToAddress(QStringLiteral("176001"), address, kana));
    // Joining the two texts checks in one go that neither was changed.
    EXPECT_EQ(address + kana, QStringLiteral("前前"));
    // The hyphen and a leading blank make no difference to the look-up.
    for (const QString& zip : {QStringLiteral("176-0012"), QStringLiteral(" 1760012")}) {
        ASSERT_TRUE(library->ZipToAddress(zip, address, kana));
        EXPECT_EQ(address, QStringLiteral("東京都練馬区豊玉北"));  // the town: no chōme
        EXPECT_EQ(kana, QStringLiteral("ﾄｳｷｮｳﾄ ﾈﾘﾏｸ ﾄﾖﾀﾏｷﾀ"));
    }
}

TEST_F(PostalCodeStandIn, PickerStartsAtTheCodesAndAnswersTheAddressChosen) {
    // With the third code left empty, the list holds both entries under 13120 and 2.
    ASSERT_TRUE(library->ShowJCd(QStringLiteral("13120"), QStringLiteral("0002"), QString()));
    EXPECT_EQ(picker().Caption(), QStringLiteral("本店 車両情報設定 - Garavio"));
    EXPECT_EQ(listed(), (QStringList{"13120-0002-001", "13120-0002-002"}));
    EXPECT_EQ(picker().ActiveControl(), picker().vsList());
    // The picker starts on the first entry, so one Down reaches 13120-0002-002, which Return then
    // chooses.
    env.press(gv::ui::VkDown);
    env.press(gv::ui::VkReturn);
    // The codes come back as plain numbers, 2 and not 0002, while the postal code keeps its
    // hyphen.
    EXPECT_EQ(answers, QStringList{"JCdSelect|True|13120|2|2|東京都練馬区|豊玉北|二丁目|176-0012"});
}

TEST_F(PostalCodeStandIn, PickerWithoutCodesOrWithUnknownOnesListsEverything) {
    // Codes that match nothing fall back to the full list of ten, just as empty codes do, and are
    // not left in the search field.
    for (const QStringList& codes : {QStringList{"", "", ""}, QStringList{"99", "1", "1"}}) {
        ASSERT_TRUE(library->ShowJCd(codes[0], codes[1], codes[2]));
        EXPECT_EQ(listed().size(), 10);
        EXPECT_EQ(picker().xFSelKey()->Text(), QString());
        // Closes the picker so that the next round opens it afresh.
        picker().unload();
    }
    ASSERT_TRUE(library->show(0));
    EXPECT_EQ(listed().size(), 10);
}

TEST_F(PostalCodeStandIn, PickerSearchesByAddressAndPostalCode) {
    ASSERT_TRUE(library->show(0));
    struct Case {
        int mode;
        QString key;
        QStringList codes;
    };
    // ByZip matches from the start of the code, so 1660 finds two entries, and a hyphen in the key
    // is ignored. ByCode takes several codes separated by a blank: "13120 3" narrows the list to
    // the town numbered 3. A key that is no code lists nothing, unlike unknown codes given to
    // ShowJCd.
    const Case cases[] = {
        {FQV2CZIP::ByAddress, "杉並", {"13115-0008-001", "13115-0009-002"}},
        {FQV2CZIP::ByZip, "1660", {"13115-0008-001", "13115-0009-002"}},
        {FQV2CZIP::ByZip, "166-0004", {"13115-0009-002"}},
        {FQV2CZIP::ByCode, "13120 3", {"13120-0003-003"}},
        {FQV2CZIP::ByCode, "14104", {"14104-0005-000"}},
        {FQV2CZIP::ByCode, "何も", {}},
    };
    for (const Case& c : cases) {
        // The same open window is searched again and again, so each start() must replace the list
        // the previous case left.
        picker().start(c.mode, c.key);
        EXPECT_EQ(listed(), c.codes) << c.key.toStdString();
    }
}

TEST_F(PostalCodeStandIn, PostalCodeChoiceAnswersZipSelectAndCloseAnswersNothingChosen) {
    ASSERT_TRUE(library->ShowJCd(QStringLiteral("11107"), QString(), QString()));
    // Button 9 answers with the postal code of the current entry and button 11 closes without a
    // choice. The picker is shown again between the two clicks.
    env.click(picker().button(9));
    ASSERT_TRUE(library->ShowJCd(QStringLiteral("11107"), QString(), QString()));
    env.click(picker().button(11));
    // Here the postal code has no hyphen and the address is a single text, unlike in JCdSelect,
    // which splits the address into three names.
    EXPECT_EQ(answers, (QStringList{"ZipSelect|3300063|埼玉県さいたま市浦和区高砂|ｻｲﾀﾏｹﾝ ｻｲﾀﾏｼｳﾗﾜｸ ﾀｶｻｺﾞ",
                                    "JCdSelect|False|||||||"}));
}

}  // namespace
}  // namespace gv::outside
