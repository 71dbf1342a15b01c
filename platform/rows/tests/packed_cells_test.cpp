#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/rows/packed_cells.h"
#include "platform/values/value.h"

namespace gv {
namespace {

// A value read back is the value written: the same type and the same contents.
void expectSameValue(const QVariant& read, const QVariant& written, const QString& what) {
    ASSERT_EQ(read.metaType(), written.metaType()) << what.toStdString();
    if (written.typeId() == QMetaType::Double || written.typeId() == QMetaType::Float) {
        const double a = read.toDouble();
        const double b = written.toDouble();
        EXPECT_TRUE((std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b)))
            << what.toStdString() << ": " << a << " against " << b;
    } else if (written.metaType() == QMetaType::fromType<OaDate>()) {
        const double a = read.value<OaDate>().serial;
        const double b = written.value<OaDate>().serial;
        EXPECT_TRUE(a == b && std::signbit(a) == std::signbit(b)) << what.toStdString();
    } else if (written.typeId() == QMetaType::QString) {
        EXPECT_EQ(read.toString(), written.toString()) << what.toStdString();
        EXPECT_EQ(read.toString().isNull(), written.toString().isNull()) << what.toStdString();
    } else {
        EXPECT_EQ(read, written) << what.toStdString();
    }
}

void expectSameText(const QString& read, const QString& written, const QString& what) {
    EXPECT_EQ(read, written) << what.toStdString();
    EXPECT_EQ(read.isNull(), written.isNull()) << what.toStdString() << ": null and empty texts differ";
}

struct Case {
    QString name;
    QString text;
    QVariant data;
};

const QList<Case>& cases() {
    static const QList<Case> all = {
        {"empty cell", QString(), QVariant()},
        {"Null", QString(), null()},
        {"empty text, not null", QStringLiteral(""), QVariant()},
        {"empty string value", QStringLiteral(""), QVariant(QStringLiteral(""))},
        {"null string value under an empty text", QStringLiteral(""), QVariant(QString())},
        {"empty string value under a null text", QString(), QVariant(QStringLiteral(""))},
        {"false", "False", QVariant(false)},
        {"true", "True", QVariant(true)},
        {"Integer", "-32768", QVariant::fromValue(qint16(-32768))},
        {"Long small", "1", QVariant(qint32(1))},
        {"Long smallest", "-2147483648", QVariant(std::numeric_limits<qint32>::min())},
        {"Long largest", "2147483647", QVariant(std::numeric_limits<qint32>::max())},
        {"64-bit smallest", "", QVariant(std::numeric_limits<qint64>::min())},
        {"64-bit largest", "", QVariant(std::numeric_limits<qint64>::max())},
        {"Single", "0.1", QVariant(0.1f)},
        {"Double fraction", "0.1", QVariant(0.1)},
        {"Double whole", "12345678", QVariant(12345678.0)},
        {"Double 2^53", "", QVariant(9007199254740992.0)},
        {"Double beyond 64 bits", "1E+300", QVariant(1e300)},
        {"Double -0", "0", QVariant(-0.0)},
        {"Double NaN", "", QVariant(std::nan(""))},
        {"Double infinity", "", QVariant(-std::numeric_limits<double>::infinity())},
        {"Currency", "1234.5678", value(Currency::fromRaw(12345678))},
        {"Currency largest", "922337203685477.5807",
         value(Currency::fromRaw(std::numeric_limits<qint64>::max()))},
        {"Currency smallest", "", value(Currency::fromRaw(std::numeric_limits<qint64>::min()))},
        {"date", "2026/12/16", value(OaDate::fromDate(QDate(2026, 12, 16)))},
        {"date and time", "2026/12/16 10:30:00",
         value(OaDate::fromParts(QDate(2026, 12, 16), QTime(10, 30)))},
        {"date zero", "", value(OaDate())},
        {"date before zero", "1899/12/29 6:00:00", value(OaDate(-1.25))},
        {"Japanese text as its value", "東京都ﾄｳｷｮｳ　１２３",
         QVariant(QStringLiteral("東京都ﾄｳｷｮｳ　１２３"))},
        {"Japanese text over another value", "令和８年", QVariant(QStringLiteral("R08"))},
        {"Latin-1 text", "Ærø café", QVariant(QStringLiteral("Ærø café"))},
        {"text beyond the basic plane", "𠮷野家", QVariant(QStringLiteral("𠮷野家"))},
        {"long text", QString(300, u'あ'), QVariant(QString(300, u'x'))},
        {"text differing from its string value", "12", QVariant(QStringLiteral("012"))},
        {"a value of another type", "2026-12-16", QVariant(QDate(2026, 12, 16))},
        {"a list", "a,b", QVariant(QStringList{"a", "b"})},
        {"one character", "7", QVariant(QStringLiteral("7"))},
        {"one Latin-1 character over another", "é", QVariant(QStringLiteral("ß"))},
    };
    return all;
}

// Every case, written whole and text and value apart, in every column of a row wide enough to
// need the kept starts, reads back as written; the other cells stay as they were.
TEST(PackedCells, EveryKindOfCellReadsBackAsWritten) {
    for (const Case& c : cases()) {
        for (int col : {0, 7, 8, 9, 40}) {
            for (int way = 0; way < 3; ++way) {
                PackedCells cells;
                for (int i = 0; i < 41; ++i) {
                    cells.set(i, QString::number(i), QVariant(i));
                }
                if (way == 0) {
                    cells.set(col, c.text, c.data);
                } else if (way == 1) {
                    cells.setText(col, c.text);
                    cells.setData(col, c.data);
                } else {
                    cells.setData(col, c.data);
                    cells.setText(col, c.text);
                }
                const QString what = QStringLiteral("%1 in column %2, way %3").arg(c.name).arg(col).arg(way);
                expectSameText(cells.text(col), c.text, what);
                expectSameValue(cells.data(col), c.data, what);
                for (int i : {0, 6, 8, 9, 16, 39, 40}) {
                    if (i != col) {
                        expectSameText(cells.text(i), QString::number(i), what);
                        EXPECT_EQ(cells.data(i), QVariant(i)) << what.toStdString();
                    }
                }
            }
        }
    }
}

// A row read in one walk gives each cell asked for as reading it alone does (texts and values,
// null and empty alike), leaves the places not asked for alone, and reads cells beyond the last
// written as empty; whether a cell has a text is told as its text says.
TEST(PackedCells, ARowReadInOneWalkReadsAsCellByCell) {
    constexpr int kCount = 45;
    for (const Case& c : cases()) {
        for (int col : {0, 7, 8, 9, 40}) {
            PackedCells cells;
            for (int i = 0; i < 41; ++i) {
                cells.set(i, i % 3 == 0 ? QString() : QString::number(i),
                          i % 2 == 0 ? QVariant(i) : QVariant());
            }
            cells.set(col, c.text, c.data);
            const QString what = QStringLiteral("%1 in column %2").arg(c.name).arg(col);
            for (const auto& [texts, values] :
                 {std::pair{~quint64(0), ~quint64(0)},
                  std::pair{quint64(0x5555555555555555), quint64(0xAAAAAAAAAAAAAAAA)}}) {
                std::vector<QString> readTexts(kCount, QStringLiteral("untouched"));
                std::vector<QVariant> readValues(kCount, QVariant(-1));
                cells.read(kCount, texts, values, readTexts.data(), readValues.data());
                for (int i = 0; i < kCount; ++i) {
                    const QString at = what + QStringLiteral(", cell %1").arg(i);
                    if ((texts >> i & 1) != 0) {
                        expectSameText(readTexts[size_t(i)], cells.text(i), at);
                    } else {
                        EXPECT_EQ(readTexts[size_t(i)], QStringLiteral("untouched")) << at.toStdString();
                    }
                    if ((values >> i & 1) != 0) {
                        if (cells.data(i).isValid()) {
                            expectSameValue(readValues[size_t(i)], cells.data(i), at);
                        } else {
                            EXPECT_FALSE(readValues[size_t(i)].isValid()) << at.toStdString();
                        }
                    } else {
                        EXPECT_EQ(readValues[size_t(i)], QVariant(-1)) << at.toStdString();
                    }
                    EXPECT_EQ(cells.hasText(i), !cells.text(i).isEmpty()) << at.toStdString();
                }
            }
        }
    }
}

// The texts of any columns read in one walk along a row of more than 64 cells are those read one
// by one: columns within a mark's eight and across marks, repeated, out of order, beyond the last
// cell written and below 0.
TEST(PackedCells, TheTextsOfAnyColumnsReadInOneWalkReadAsCellByCell) {
    const std::vector<std::vector<int>> asked = {
        {0, 1, 2, 7, 8, 9, 15, 16, 23, 63, 64, 65, 100, 130},
        {3, 3, 4, 60, 61, 62, 66, 129},
        {129, 2, 70, 69, 0},
        {-1, 5, 200},
        {},
    };
    for (const Case& c : cases()) {
        for (int col : {0, 7, 8, 64, 129}) {
            PackedCells cells;
            for (int i = 0; i < 130; ++i) {
                cells.set(i, i % 3 == 0 ? QString() : QString::number(i) + QStringLiteral("番"),
                          i % 2 == 0 ? QVariant(i) : QVariant(QString::number(i)));
            }
            cells.set(col, c.text, c.data);
            for (const std::vector<int>& cols : asked) {
                std::vector<QString> texts(cols.size(), QStringLiteral("untouched"));
                cells.readTexts(cols, texts.data());
                for (std::size_t i = 0; i < cols.size(); ++i) {
                    expectSameText(
                        texts[i], cells.text(cols[i]),
                        QStringLiteral("%1 in column %2, cell %3").arg(c.name).arg(col).arg(cols[i]));
                }
            }
        }
    }
}

// Any case written over any other leaves only the new text and value, whichever of the two
// was kept once for both.
TEST(PackedCells, OverwritingACellLeavesNothingOfTheOldOne) {
    for (const Case& before : cases()) {
        for (const Case& after : cases()) {
            PackedCells cells;
            cells.set(3, before.text, before.data);
            cells.set(4, QStringLiteral("next"), QVariant(4));
            cells.setData(3, after.data);
            const QString what = before.name + QStringLiteral(" then ") + after.name;
            expectSameText(cells.text(3), before.text, what + QStringLiteral(" (value only)"));
            expectSameValue(cells.data(3), after.data, what + QStringLiteral(" (value only)"));
            cells.setText(3, after.text);
            expectSameText(cells.text(3), after.text, what);
            expectSameValue(cells.data(3), after.data, what);
            expectSameText(cells.text(4), QStringLiteral("next"), what);
        }
    }
}

TEST(PackedCells, CellsNeverWrittenAndCellsCutOffAreEmpty) {
    PackedCells cells;
    EXPECT_TRUE(cells.text(5).isNull());
    EXPECT_FALSE(cells.data(5).isValid());
    cells.set(20, QStringLiteral("t"), QVariant(QDate(2026, 1, 2)));
    EXPECT_EQ(cells.count(), 21);
    EXPECT_TRUE(cells.text(19).isNull());
    EXPECT_FALSE(cells.data(19).isValid());
    EXPECT_TRUE(cells.text(-1).isNull());
    cells.truncate(9);
    EXPECT_EQ(cells.count(), 9);
    EXPECT_TRUE(cells.text(20).isNull());
    EXPECT_FALSE(cells.data(20).isValid());  // the value kept aside went with its cell
    cells.set(20, QString(), QVariant(7));
    EXPECT_TRUE(cells.text(20).isNull());
    EXPECT_EQ(cells.data(20), QVariant(7));
    cells.truncate(0);
    EXPECT_EQ(cells.count(), 0);
    EXPECT_EQ(cells.bytes(), 0u);
}

// A row keeps where every eighth cell starts; a row cut anywhere, at a multiple of eight above
// all, and written on past the cut reads every cell from where it now lies.
TEST(PackedCells, ARowCutAnywhereAndWrittenOnReadsEveryCell) {
    for (int cut = 0; cut <= 41; ++cut) {
        PackedCells cells;
        for (int i = 0; i < 41; ++i) {
            cells.set(i, QStringLiteral("前%1").arg(i), QVariant(i));
        }
        cells.truncate(cut);
        // Texts of other lengths than before, so a cell read from a stale start reads wrong.
        for (int i = cut; i < 50; ++i) {
            cells.set(i, QStringLiteral("後の長いテキスト%1").arg(i), QVariant(QStringLiteral("v%1").arg(i)));
        }
        for (int i = 0; i < 50; ++i) {
            const QString what = QStringLiteral("cut at %1, cell %2").arg(cut).arg(i);
            if (i < cut) {
                expectSameText(cells.text(i), QStringLiteral("前%1").arg(i), what);
                EXPECT_EQ(cells.data(i), QVariant(i)) << what.toStdString();
            } else {
                expectSameText(cells.text(i), QStringLiteral("後の長いテキスト%1").arg(i), what);
                EXPECT_EQ(cells.data(i), QVariant(QStringLiteral("v%1").arg(i))) << what.toStdString();
            }
        }
    }
}

TEST(PackedCells, CopiesAndMovesKeepEveryCell) {
    PackedCells cells;
    for (int i = 0; i < 30; ++i) {
        cells.set(i, QStringLiteral("行%1").arg(i), i % 2 ? QVariant(i) : QVariant(QTime(1, i)));
    }
    PackedCells copy(cells);
    cells.set(3, QStringLiteral("changed"), QVariant());
    EXPECT_EQ(copy.text(3), QStringLiteral("行3"));
    EXPECT_EQ(copy.data(4), QVariant(QTime(1, 4)));
    PackedCells moved(std::move(copy));
    EXPECT_EQ(moved.text(29), QStringLiteral("行29"));
    EXPECT_EQ(moved.data(28), QVariant(QTime(1, 28)));
    copy = moved;
    moved = std::move(cells);
    EXPECT_EQ(moved.text(3), QStringLiteral("changed"));
    EXPECT_EQ(copy.text(3), QStringLiteral("行3"));
    moved.squeeze();
    EXPECT_EQ(moved.text(29), QStringLiteral("行29"));
}

// A cleared row keeps its fixed column, and the room made for the next load must keep it; room
// asked for below what the row holds takes nothing away.
TEST(PackedCells, RoomMadeForARowThatHoldsCellsKeepsThem) {
    PackedCells cells;
    cells.set(0, QStringLiteral("1"), QVariant(1));
    cells.squeeze();
    cells.reserve(4096, 30);
    for (int i = 1; i < 30; ++i) {
        cells.set(i, QString(100, u'字'), QVariant(i));
    }
    cells.reserve(16, 30);
    EXPECT_EQ(cells.text(0), QStringLiteral("1"));
    EXPECT_EQ(cells.data(0), QVariant(1));
    for (int i : {1, 8, 29}) {
        EXPECT_EQ(cells.text(i), QString(100, u'字'));
        EXPECT_EQ(cells.data(i), QVariant(i));
    }
}

// A loaded row is a few bytes a cell: numbers and dates take their few bytes, a text kept as
// its cell's value is not kept twice.
TEST(PackedCells, ALoadedRowTakesAFewBytesACell) {
    PackedCells cells;
    cells.reserve(64, 4);
    cells.set(0, QStringLiteral("12"), QVariant(12));
    cells.set(1, QStringLiteral("2026/12/16"), value(OaDate::fromDate(QDate(2026, 12, 16))));
    cells.set(2, QStringLiteral("鈴木"), QVariant(QStringLiteral("鈴木")));
    cells.set(3, QString(), null());
    cells.squeeze();
    // 1 + 1 + 1 + 2 for the number, 1 + 3 + 1 + 10 for the date, 1 + 1 + 4 for the name, 1 for Null
    EXPECT_EQ(cells.bytes(), 27u);
}

// A cell packed from what the database read (a load's Null, text and Long) is the cell set()
// makes of the value and text the record class made of it: the same text and value, the same
// bytes, in a row written in order as a load writes it and over a row's cells alike.
TEST(PackedCells, CellsPackedAsReadEqualTheCellsOfTheirValuesAndTexts) {
    const QByteArray texts[] = {
        QByteArray(""),
        QByteArray("A-123"),
        QByteArray("caf\xc3\xa9"),                            // é: Latin-1, but not ASCII
        QByteArray("\xe5\xb1\xb1\xe7\x94\xb0 \xe5\xa4\xaa"),  // 山田 太
        QByteArray("\xef\xbd\xbe\xef\xbd\xb2 10000"),         // ｾｲ 10000
        QByteArray("\xf0\x9f\x9a\x97"),                       // 🚗: a surrogate pair
        QByteArray("\xef\xbb\xbfmark"),                       // a byte-order mark at the start
        QByteArray("mid \xef\xbb\xbfmark"),                   // and after it
        QByteArray("bad \xff\xfe end"),                       // bytes no UTF-8 text holds
        QByteArray("cut \xe5\xb1"),                           // a sequence cut off
        QByteArray("over \xc0\xaf long"),                     // an overlong form
        QByteArray("lone \xed\xa0\x80"),                      // an encoded lone surrogate
        QByteArray(300, 'x'),                                 // longer than the stack's room
        QByteArray(3, '\0'),
    };
    const qint32 numbers[] = {0,
                              1,
                              -1,
                              63,
                              -64,
                              64,
                              1000000,
                              std::numeric_limits<qint32>::max(),
                              std::numeric_limits<qint32>::min()};
    // Each cell as (packed as read, made as the record class made it).
    std::vector<std::pair<std::function<void(PackedCells&, int)>, std::pair<QString, QVariant>>> cases;
    cases.push_back({[](PackedCells& c, int col) { c.setNull(col); }, {QString(), null()}});
    for (const QByteArray& utf8 : texts) {
        const QString made = QString::fromUtf8(utf8);
        cases.push_back({[utf8](PackedCells& c, int col) { c.setString(col, QUtf8StringView(utf8)); },
                         {made, QVariant(made)}});
    }
    for (qint32 n : numbers) {
        cases.push_back(
            {[n](PackedCells& c, int col) { c.setWhole(col, n); }, {QString::number(n), QVariant(n)}});
    }
    const int count = int(cases.size());
    // In order, as a load writes a row, with room made first and without.
    for (std::size_t room : {std::size_t(0), std::size_t(4096)}) {
        PackedCells asRead;
        PackedCells made;
        asRead.reserve(room, count);
        made.reserve(room, count);
        for (int col = 0; col < count; ++col) {
            cases[std::size_t(col)].first(asRead, col);
            made.set(col, cases[std::size_t(col)].second.first, cases[std::size_t(col)].second.second);
        }
        asRead.squeeze();
        made.squeeze();
        EXPECT_EQ(asRead.bytes(), made.bytes()) << "room " << room;
        for (int col = 0; col < count; ++col) {
            const QString what = QStringLiteral("cell %1, room %2").arg(col).arg(room);
            expectSameText(asRead.text(col), made.text(col), what);
            expectSameValue(asRead.data(col), made.data(col), what);
        }
    }
    // Over cells already written, and past empty ones.
    PackedCells over;
    for (int col = 0; col < count; ++col) {
        over.set(col, QStringLiteral("old %1").arg(col), QVariant(col * 1.5));
    }
    for (int col = count - 1; col >= 0; --col) {
        cases[std::size_t(col)].first(over, col);
    }
    cases.back().first(over, count + 9);
    for (int col = 0; col < count; ++col) {
        const QString what = QStringLiteral("cell %1 written over").arg(col);
        expectSameText(over.text(col), cases[std::size_t(col)].second.first, what);
        expectSameValue(over.data(col), cases[std::size_t(col)].second.second, what);
    }
    EXPECT_EQ(over.count(), count + 10);
    EXPECT_TRUE(over.text(count + 5).isNull());
    EXPECT_EQ(over.data(count + 9), cases.back().second.second);
}

}  // namespace
}  // namespace gv
