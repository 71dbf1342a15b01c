#include "platform/db/name_index.h"

#include <gtest/gtest.h>

namespace gv::db {
namespace {

// Names of every length the hash reads in whole words and in its last few units, spelt in
// other cases, and names one unit off at every place.
TEST(NameIndex, FindsANameInAnyAsciiCaseAndNoNameOneUnitOff) {
    const QString names[] = {
        QString(),
        QStringLiteral("K"),
        QStringLiteral("No"),
        QStringLiteral("Seq"),
        QStringLiteral("Name"),
        QStringLiteral("TVehi"),
        QStringLiteral("所有者住所"),
        QStringLiteral("TDen-Seq"),
        QStringLiteral("TDenDet-No"),
        QStringLiteral("TDenBase-VehiNo"),
        QStringLiteral("TSelfInfo-Env1035"),
    };
    NameIndex index;
    for (int i = 0; i < int(std::size(names)); ++i) {
        index.insert(names[i], i);
    }
    for (int i = 0; i < int(std::size(names)); ++i) {
        const QString& name = names[i];
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(index.find(name), i);
        EXPECT_EQ(index.find(name.toUpper()), i);
        EXPECT_EQ(index.find(name.toLower()), i);
        for (qsizetype at = 0; at < name.size(); ++at) {
            QString off = name;
            off[at] = QChar(char16_t(off[at].unicode() == u'x' ? u'y' : u'x'));
            EXPECT_EQ(index.find(off), -1) << "unit " << at;
        }
        EXPECT_EQ(index.find(name + u'x'), -1);
    }
}

// Every unit against the one a case apart (bit 0x20), wherever in a word of four units it stands
// and in the last few units: a name is found spelt so exactly when the unit is an ASCII letter.
TEST(NameIndex, EveryUnitIsFoundInItsOtherCaseOnlyWhenItIsAnAsciiLetter) {
    for (char32_t unit = 0; unit <= 0xffff; ++unit) {
        const auto u = char16_t(unit);
        const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        for (int at = 0; at < 5; ++at) {
            QString name = QStringLiteral("TDen-");
            name[at] = QChar(u);
            QString other = name;
            other[at] = QChar(char16_t(unit ^ 0x20));
            NameIndex index;
            index.insert(name, 1);
            if ((index.find(other) == 1) != letter || index.find(name) != 1) {
                ADD_FAILURE() << "unit " << std::hex << unsigned(unit) << " at " << at;
                return;
            }
        }
    }
}

TEST(NameIndex, TheFirstPlaceOfANameWinsAndOnlyAsciiLettersFold) {
    NameIndex index;
    index.insert(u"TDenDet-Name", 3);
    index.insert(u"tdendet-name", 7);
    index.insert(u"Ａ", 1);  // full-width: not folded with "ａ"
    EXPECT_EQ(index.find(u"TDENDET-NAME"), 3);
    EXPECT_EQ(index.find(u"Ａ"), 1);
    EXPECT_EQ(index.find(u"ａ"), -1);
    index.clear();
    EXPECT_EQ(index.find(u"TDenDet-Name"), -1);
}

// A wide table's columns (a vehicle has some three hundred): every one found after the index
// grew for them, and a copy taken half way (a record loaded from the recordset) keeps the names
// it had while the first goes on adding, and the first keeps its own when the copy adds.
TEST(NameIndex, AWideTablesNamesAreAllFoundAndACopyKeepsItsOwn) {
    const auto nameAt = [](int i) { return QStringLiteral("TVehi-Col%1").arg(i); };
    NameIndex index;
    NameIndex half;
    for (int i = 0; i < 300; ++i) {
        index.insert(nameAt(i), i);
        if (i == 149) {
            half = index;
        }
    }
    half.insert(u"TVehi-Extra", 999);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(index.find(nameAt(i).toUpper()), i);
        EXPECT_EQ(half.find(nameAt(i)), i < 150 ? i : -1);
    }
    EXPECT_EQ(index.find(u"TVehi-Extra"), -1);
    EXPECT_EQ(half.find(u"tvehi-extra"), 999);
    EXPECT_EQ(index.find(u"TVehi-Col300"), -1);
}

}  // namespace
}  // namespace gv::db
