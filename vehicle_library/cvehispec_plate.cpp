// The two plate rules: use and vehicle kind from the plate's classification number, and the
// private/commercial class with the rental flag from the plate's kana.
#include <array>

#include "vehicle_library/cvehispec.h"

namespace garavio {
namespace {

// One alternative of a row: a single text or an inclusive range of texts, compared by character code.
struct TextRange {
    const char16_t* low;
    const char16_t* high;
    bool contains(const QString& text) const {
        return QString::fromUtf16(low) <= text && text <= QString::fromUtf16(high);
    }
};

struct BunruiRow {
    std::initializer_list<TextRange> texts;
    std::int16_t youto;
    std::int16_t shubetu;
};

// The classification number is compared as text, not as a number, so "1234" lies between "10"
// and "19" and "650" between "60" and "69".
const std::array<BunruiRow, 14>& bunruiRows() {
    static const std::array<BunruiRow, 14> rows{{
        {{{u"0", u"0"}, {u"00", u"09"}, {u"000", u"099"}}, 5, 4},
        {{{u"1", u"1"}, {u"10", u"19"}, {u"100", u"199"}}, 2, 3},
        {{{u"2", u"2"}, {u"20", u"29"}, {u"200", u"299"}}, 4, 3},
        {{{u"3", u"3"}, {u"30", u"39"}, {u"300", u"399"}}, 1, 3},
        {{{u"4", u"4"}}, 2, 2},
        {{{u"40", u"49"}, {u"400", u"499"}}, 2, 0},
        {{{u"5", u"5"}}, 1, 2},
        {{{u"50", u"59"}, {u"500", u"599"}}, 1, 0},
        {{{u"6", u"6"}, {u"60", u"69"}}, 2, 2},
        {{{u"600", u"699"}}, 2, 0},
        {{{u"7", u"7"}, {u"70", u"79"}}, 1, 2},
        {{{u"700", u"799"}}, 1, 0},
        {{{u"8", u"8"}, {u"80", u"89"}, {u"800", u"899"}}, 3, 0},
        {{{u"9", u"9"}, {u"90", u"99"}, {u"900", u"999"}}, 0, 4},
    }};
    return rows;
}

// Kana whose class depends on the kind (S) and body shape (B): the answer per column, and whether
// the column marks a rental vehicle.
struct KanaAnswer {
    std::int16_t jikaKbn;
    bool rental = false;
};
struct KanaRow {
    QStringView kana;
    KanaAnswer kind1or5, kind2NoShape, kind2Shape4or5, kind2OtherShape, kind3or4;
};

}  // namespace

void CVehiSpec::PlateBunruiToYouto(std::int16_t& vntYouto, std::int16_t& vntShubetu) const {
    QString text = fields_.text(QStringLiteral("TVehi-PlateBunrui"));
    // Letters after the first character stand for digits of newer plates.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] >= u'A' && text[i] <= u'Z') {
            text[i] = u'0';
        }
    }
    for (const BunruiRow& row : bunruiRows()) {
        for (const TextRange& range : row.texts) {
            if (range.contains(text)) {
                vntYouto = row.youto;
                vntShubetu = row.shubetu;
                return;
            }
        }
    }
}

void CVehiSpec::PlateKanaToJiEi(std::int16_t& vntJikaKBN, std::int16_t& vntRentaCar) const {
    static const QString kPrivate = QStringLiteral("さすせそたちつてとなにぬねのはひふほまみむめもやらる");
    static const QString kByKind = QStringLiteral("あいうえかきくけこを");
    static const std::array<KanaRow, 5> kDependent{{
        {u"ゆ", {1}, {0}, {2}, {1}, {1}},
        {u"り", {2}, {0}, {2}, {1}, {1}},
        {u"れ", {2}, {0}, {2}, {1, true}, {1, true}},
        {u"ろ", {1}, {0}, {1, true}, {1}, {1}},
        {u"よ", {1}, {0}, {0}, {0}, {0}},
    }};
    static const KanaRow kByKindRow{u"", {1}, {0}, {1}, {2}, {2}};

    const QString kana = fields_.textOrEmpty(QStringLiteral("TVehi-PlateKana"));
    vntJikaKBN = 0;
    vntRentaCar = 0;
    if (kana.size() != 1) {
        return;
    }
    if (kPrivate.contains(kana)) {
        vntJikaKBN = 1;
        return;
    }
    if (kana == u"わ") {
        vntJikaKBN = 1;
        vntRentaCar = 1;
        return;
    }
    const KanaRow* row = kByKind.contains(kana) ? &kByKindRow : nullptr;
    for (const KanaRow& candidate : kDependent) {
        if (candidate.kana == kana) {
            row = &candidate;
        }
    }
    if (!row) {
        return;
    }
    const vehicle::FieldNumber kind = fields_.number(QStringLiteral("TVehi-Shubetu"));
    KanaAnswer answer{0};
    if (kind.isAnyOf({1, 5})) {
        answer = row->kind1or5;
    } else if (kind.is(2)) {
        const vehicle::FieldNumber shape = fields_.number(QStringLiteral("TVehi-BodyKeijyo"));
        if (shape.atMost(0)) {
            answer = row->kind2NoShape;
        } else if (shape.isAnyOf({4, 5})) {
            answer = row->kind2Shape4or5;
        } else {
            answer = row->kind2OtherShape;
        }
    } else if (kind.within(3, 4)) {
        answer = row->kind3or4;
    }
    vntJikaKBN = answer.jikaKbn;
    vntRentaCar = answer.rental ? 1 : 0;
}

}  // namespace garavio
