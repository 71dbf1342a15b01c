// The online appraisal's texts taken into the vehicle and the estimate header.
#include <QStringList>

#include <cmath>
#include <utility>
#include <vector>

#include "estimate/estimate_names.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/ctrace.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/env.h"
#include "platform/ui/msg_box.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "platform/values/width.h"

namespace garavio::estimate {

namespace {

// Turns the texts of an online appraisal into the values of the vehicle record and the estimate
// header: units, brackets and plain spaces are stripped, the rest becomes a number or a code. Both
// entry points convert every text before their first SetValue, so a text that is no number leaves
// the target record untouched. SetVehiJAAINet logs such an error and returns false, while
// SetVehiJAAINetDetail lets it pass to its caller.
QString withoutSpaces(QString text) {
    return text.remove(u' ');
}

// A whole number as the appraisal writes it; anything else raises a type mismatch.
gv::Value number(const QString& text) {
    return gv::Value(gv::vb::clng(gv::Value(text)));
}

// A length in centimetres: millimetres divided by 10 and truncated, centimetres as they are.
gv::Value centimetres(const QString& text) {
    // "4395 mm" becomes 4395, then 439.5, then 439. The division runs on a double and is
    // truncated, because a conversion to a whole number would round.
    if (text.contains(u"mm")) {
        return gv::Value(
            std::trunc(gv::vb::cdbl(gv::Value(withoutSpaces(QString(text).remove(u"mm"_qs)))) / 10));
    }
    return number(withoutSpaces(QString(text).remove(u"cm"_qs)));
}

// A value with a second one in brackets ("5(2)"): the two parts as numbers; the second stays
// unset without brackets.
std::pair<gv::Value, std::optional<gv::Value>> pair(const QString& text) {
    // For "5(2)" the bracket is at 1: the left part gives 5, and the rest "2)" loses its closing
    // bracket and gives 2.
    const int open = text.indexOf(u'(');
    if (open < 0) {
        return {number(withoutSpaces(text)), std::nullopt};
    }
    return {number(withoutSpaces(text.left(open))), number(withoutSpaces(text.mid(open + 1)).remove(u')'))};
}

}  // namespace

// Compares whole abbreviations, case included, so "C" gives 12 while "CO" gives 2. No abbreviation
// stands in two rows, so their order does not matter; one found nowhere gives 0. The caller has to
// narrow the text and strip its spaces first.
std::int16_t BodyShapeCode(const QString& abbreviation) {
    static const std::pair<std::int16_t, QStringList> kShapes[] = {
        {1, {u"SD"_qs, u"HB"_qs, u"CP"_qs, u"HT"_qs}},
        {3, {u"BW"_qs, u"CW"_qs, u"CWH"_qs, u"CWM"_qs, u"JW"_qs, u"JWL"_qs}},
        {2, {u"JC"_qs, u"CO"_qs}},
        {21, {u"JV"_qs, u"JVH"_qs, u"CV"_qs, u"CVH"_qs, u"CVS"_qs, u"CVM"_qs, u"CVR"_qs, u"BV"_qs}},
        {12, {u"HC"_qs, u"C"_qs}},
        {11, {u"B"_qs}},
    };
    for (const auto& [code, names] : kShapes) {
        if (names.contains(abbreviation)) {
            return code;
        }
    }
    return 0;
}

const QString kCarNameWordsRefusal =
    QStringLiteral("車名が読み取れません。メーカー・車種・グレードは空白で区切ってください。");

// Returns false both for a car name that is too short and for a failed conversion; the vehicle is
// unchanged in either case.
bool SetVehiJAAINet(gv::suite::clsCCOL& vehicle, const gv::suite::clsCCOL& appraisal) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, kModuleStateModule, QStringLiteral("SetVehiJAAINet"));
    trace.setSEQ(100);
    // Every value is worked out first and written only when all of them could be.
    std::vector<std::pair<QString, gv::Value>> values;
    // Only queues the value. A column may be queued more than once, and the last entry wins when
    // the queue is written in order.
    auto set = [&values](const QString& column, gv::Value value) {
        values.emplace_back(column, std::move(value));
    };
    try {
        trace.setSEQ(200);
        // A Null or 0 here becomes 1; a value the vehicle already has is kept.
        if (gv::vb::cdbl(gv::vb::nz(vehicle.GetValue(u"TVehi-JikaKubun"), 0)) == 0) {
            set(u"TVehi-JikaKubun"_qs, 1);
        }
        // Queued ahead of the appraisal's own values, so a column whose text is missing ends at 0
        // instead of keeping what the vehicle held before. Moved further down, these zeros would
        // overwrite the converted values.
        for (const char16_t* column :
             {u"TVehi-Ruibetu1", u"TVehi-Ruibetu2", u"TVehi-Teiin1", u"TVehi-Teiin2", u"TVehi-Nenryo",
              u"TVehi-Juryo1", u"TVehi-Sekisai1", u"TVehi-Sekisai2", u"TVehi-Nagasa1", u"TVehi-Haba1",
              u"TVehi-Takasa1", u"TVehi-BodyKeijyo"}) {
            set(QString::fromUtf16(column), 0);
        }
        trace.setSEQ(201);
        // An empty name splits into one empty word and is refused like a single word. A fourth
        // word and those after it are not used.
        const QStringList words = gv::vb::cstr(appraisal.GetValue(u"TVSE-PetNM")).split(u' ');
        if (words.size() < 2) {
            // The maker and the model are both needed: a single word names no car, and the
            // person is told how the appraisal's car name is read.
            gv::ui::messageBox(
                {.text = kCarNameWordsRefusal, .title = gstrCaption, .icon = gv::ui::MsgIcon::Exclamation});
            return false;
        }
        // A maker the table does not know is no maker (0), as a number column keeps it.
        set(u"TVehi-Shamei"_qs,
            gv::vb::nz(
                gobjDbAccess->ReadRow(*gcnEstOrder, u"TMaker", u"MakerCode",
                                      u"MakerName='"_qs + gv::suite::SysHelper::QuoteSql(words[0]) + u'\''),
                0));
        set(u"TVehi-Aishou2"_qs, gv::width::wide(words[1]));
        // A name of two words queues no grade, so the vehicle's present grade stays.
        if (words.size() >= 3) {
            set(u"TVehi-Grade"_qs, gv::width::narrow(words[2]));
        }
        // Skips an empty text, which leaves the 0 queued above in force. The mark is set before
        // the column is read, so a failure in reading or converting falls under that column's own
        // number.
        const auto whenGiven = [&appraisal](QStringView column, int mark, auto&& take) {
            ctrace().setSEQ(mark);
            const QString text = gv::vb::cstr(appraisal.GetValue(column));
            if (!text.isEmpty()) {
                take(text);
            }
        };
        whenGiven(u"TVSE-SiteiNo", 202,
                  [&](const QString& t) { set(u"TVehi-Ruibetu1"_qs, number(withoutSpaces(t))); });
        whenGiven(u"TVSE-RuibetuNo", 203,
                  [&](const QString& t) { set(u"TVehi-Ruibetu2"_qs, number(withoutSpaces(t))); });
        // These two do not go through whenGiven: an empty text is queued as well and clears the
        // vehicle's value.
        trace.setSEQ(204);
        set(u"TVehi-Katasiki"_qs, withoutSpaces(gv::vb::cstr(appraisal.GetValue(u"TVSE-NKatasiki"))));
        set(u"TVehi-FullKatasiki"_qs, withoutSpaces(gv::vb::cstr(appraisal.GetValue(u"TVSE-TKatasiki"))));
        // "5(2)人" gives 5 and 2; "5人" gives 5 and leaves the second column at its queued 0.
        whenGiven(u"TVSE-Teiinn1", 205, [&](const QString& t) {
            const auto [first, second] = pair(QString(t).remove(u"人"_qs));
            set(u"TVehi-Teiin1"_qs, first);
            if (second) {
                set(u"TVehi-Teiin2"_qs, *second);
            }
        });
        // The name is looked up without its spaces, and one the guide does not hold is stored as
        // 0.
        whenGiven(u"TVSE-FuelNM", 206, [&](const QString& t) {
            set(u"TVehi-Nenryo"_qs,
                gv::vb::nz(
                    gobjDbAccess->ReadRow(*gcnEstOrder, u"TGuide", u"[TGuide-Code]",
                                          u"[TGuide-TitleNo]=307 AND [TGuide-Name]='"_qs +
                                              gv::suite::SysHelper::QuoteSql(withoutSpaces(t)) + u'\''),
                    0));
        });
        whenGiven(u"TVSE-Jyuryo", 207, [&](const QString& t) {
            set(u"TVehi-Juryo1"_qs, number(withoutSpaces(QString(t).remove(u"kg"_qs))));
        });
        // The unit is removed wherever it stands, so "350(250)kg" and "350kg(250kg)" both give 350
        // and 250.
        whenGiven(u"TVSE-Sekisairyo", 208, [&](const QString& t) {
            const auto [first, second] = pair(QString(t).remove(u"kg"_qs));
            set(u"TVehi-Sekisai1"_qs, first);
            if (second) {
                set(u"TVehi-Sekisai2"_qs, *second);
            }
        });
        whenGiven(u"TVSE-Nagasa", 209, [&](const QString& t) { set(u"TVehi-Nagasa1"_qs, centimetres(t)); });
        whenGiven(u"TVSE-Haba", 210, [&](const QString& t) { set(u"TVehi-Haba1"_qs, centimetres(t)); });
        whenGiven(u"TVSE-Takasa", 211, [&](const QString& t) { set(u"TVehi-Takasa1"_qs, centimetres(t)); });
        // Narrowed first because the shape table holds half-width letters; an empty text finds no
        // shape and gives 0.
        trace.setSEQ(212);
        set(u"TVehi-BodyKeijyo"_qs, BodyShapeCode(withoutSpaces(gv::width::narrow(
                                        gv::vb::cstr(appraisal.GetValue(u"TVSE-Keijyou"))))));
        trace.setSEQ(213);
        // "1500千円" becomes "1500000", the price in yen. An empty text or "-" means no price and
        // keeps the vehicle's own, since this column is not among the zeros queued above.
        const QString price = gv::vb::cstr(appraisal.GetValue(u"TVSE-SalesPrice"));
        if (vehicle.Exists(u"TVehi-NewBodyPrice") && !price.isEmpty() && price != u"-") {
            set(u"TVehi-NewBodyPrice"_qs,
                gv::vb::cdbl(gv::Value(QString(price).replace(u"千円"_qs, u"000"_qs))));
        }
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        return false;
    }
    // Reached only when no step failed; writing in queue order lets the converted values replace
    // the zeros.
    for (const auto& [column, value] : values) {
        vehicle.SetValue(column, value);
    }
    trace.setSEQ(300);
    return true;
}

std::int32_t SetVehiJAAINetDetail(gv::suite::clsCCOL& header, const gv::suite::clsCCOL& appraisal) {
    const QString doors = gv::vb::cstr(appraisal.GetValue(u"TVSE-SDoors"));
    const QString displacement = gv::vb::cstr(appraisal.GetValue(u"TVSE-Haikiryou"));
    // Converted first: a failure leaves the header as it was.
    const gv::Value doorCount = doors.isEmpty() ? gv::Value(0) : number(withoutSpaces(doors));
    const gv::Value cc =
        displacement.isEmpty() ? gv::Value(0) : number(withoutSpaces(QString(displacement).remove(u"cc"_qs)));
    header.SetValue(u"TVSE-Doors", doorCount);
    // Stored as text, unlike the door count: "1998cc" is checked as the number 1998 and written as
    // "1998", a missing text as "0".
    header.SetValue(u"TVSE-KHaikiryou", gv::vb::cstr(cc));
    header.SetValue(u"TVSE-Shift", withoutSpaces(gv::vb::cstr(appraisal.GetValue(u"TVSE-SShift"))));
    return 0;
}

}  // namespace garavio::estimate
