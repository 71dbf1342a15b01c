// The weight-tax code (key of TJyuryoZei01) and the compulsory-insurance code (key of
// TJibaiRyokin01) of a vehicle from its kind, use, class, body shape, weights, loads and seats.
#include <array>

#include "vehicle_library/cvehispec.h"

namespace garavio {
namespace {

using vehicle::FieldNumber;

// A single value is written as a range with equal ends, as {45, 45}. The ends are doubles because
// the field value they are compared with may carry a fraction.
struct CodeRange {
    double low;
    double high;
};

// Stops at the first range that holds the value, so the order of the ranges has no effect on the
// answer.
bool inAny(const FieldNumber& n, std::initializer_list<CodeRange> ranges) {
    for (const CodeRange& r : ranges) {
        if (n.within(r.low, r.high)) {
            return true;
        }
    }
    return false;
}

// Body shapes that take insurance code 26 (27 for a light vehicle) whatever the kind, use or class.
bool isSharedShape(const FieldNumber& shape) {
    return inAny(shape, {{34, 42},   {45, 45},   {77, 77},   {180, 180}, {211, 214}, {412, 412},
                         {514, 519}, {528, 528}, {546, 546}, {564, 566}, {591, 591}, {593, 593},
                         {600, 600}, {611, 612}, {626, 626}, {628, 628}, {633, 635}, {644, 644},
                         {662, 662}, {697, 697}, {699, 699}, {913, 915}, {958, 963}});
}

// Tons counted upwards: 3001 to 4000 kg count 4.
std::int32_t thousandsUp(std::int32_t kg) {
    // Meant for weights above 0; both callers turn away 0, negative and over-limit weights first,
    // which also keeps the addition far from overflow.
    return (kg + 999) / 1000;
}

// The position of the band makes the code, so the order of the table is part of the rule: 1200 kg
// lies in the third band, index 2, and gives 101 + 2 = 103. A weight of 0 or one above 3009 kg
// gives 0.
std::int16_t passengerWeightTaxCode(const FieldNumber& weight) {
    static const std::array<CodeRange, 6> bands{
        {{1, 509}, {510, 1009}, {1010, 1509}, {1510, 2009}, {2010, 2509}, {2510, 3009}}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (weight.within(bands[i].low, bands[i].high)) {
            return static_cast<std::int16_t>(101 + i);
        }
    }
    return 0;
}

// Codes 201 to 241 rise with the weight without a gap; 0 means that no code applies, for a weight
// of 0 or less or above 40000 kg.
std::int16_t cargoWeightTaxCode(std::int32_t w) {
    if (w <= 0 || w > 40000) {
        return 0;
    }
    if (w <= 1000) {
        return 201;
    }
    if (w <= 2000) {
        return 202;
    }
    // The third ton is split at 2500 kg and so takes two codes, 203 and 204.
    if (w <= 2500) {
        return 203;
    }
    if (w <= 3000) {
        return 204;
    }
    // The base is 201 rather than 200 because the split third ton has used one code more: 3001 kg
    // counts 4 tons and gives 205, the code after 204, and 40000 kg gives 241.
    return static_cast<std::int16_t>(201 + thousandsUp(w));
}

// Each started ton adds one to the base. With base 500 and limit 20000, 4200 kg counts 5 tons and
// gives 505, 20000 kg gives 520 and 20001 kg gives 0.
std::int16_t perTonCode(std::int32_t w, std::int32_t limit, std::int16_t base) {
    if (w <= 0 || w > limit) {
        return 0;
    }
    return static_cast<std::int16_t>(base + thousandsUp(w));
}

}  // namespace

// The kind is tested before the use, so kinds 1 and 4 are settled without reading the use, shape
// or weights. Every branch assigns the output: where no code applies the caller gets 0, not the
// value passed in.
void CVehiSpec::SpecToJyuryozeiCD(std::int16_t& vntJyuryozeiCD) const {
    const FieldNumber kind = fields_.number(QStringLiteral("TVehi-Shubetu"));
    if (kind.is(1)) {
        vntJyuryozeiCD = 401;
        return;
    }
    if (kind.is(4)) {
        vntJyuryozeiCD = 0;
        return;
    }
    const FieldNumber use = fields_.number(QStringLiteral("TVehi-Youto"));
    if (use.is(1)) {
        if (fields_.number(QStringLiteral("TVehi-BodyKeijyo")).isAnyOf({4, 5})) {
            vntJyuryozeiCD = 601;
        } else {
            // The vehicle weight is compared unrounded: 509.5 kg lies in no band.
            vntJyuryozeiCD = passengerWeightTaxCode(fields_.number(QStringLiteral("TVehi-Juryo1")));
        }
    } else if (use.is(2)) {
        // Cargo, special-purpose and bus codes go by the largest of the three gross weights, while
        // the passenger bands above use the vehicle weight.
        vntJyuryozeiCD = cargoWeightTaxCode(fields_.largestOfThree(QStringLiteral("TVehi-SouJuryo")));
    } else if (use.is(3)) {
        vntJyuryozeiCD = perTonCode(fields_.largestOfThree(QStringLiteral("TVehi-SouJuryo")), 20000, 500);
    } else if (use.is(4)) {
        vntJyuryozeiCD = perTonCode(fields_.largestOfThree(QStringLiteral("TVehi-SouJuryo")), 29000, 300);
    } else {
        vntJyuryozeiCD = 0;
    }
}

// The tests run from the general to the particular: kind of 0 or less, shared shapes, kinds with a
// fixed code, then the use. The helpers read the fields they need again from the current record,
// so they take only the output.
void CVehiSpec::SpecToJibaiCD(std::int16_t& vntJibaiCD) const {
    const FieldNumber kind = fields_.number(QStringLiteral("TVehi-Shubetu"));
    if (kind.atMost(0)) {
        vntJibaiCD = 0;
        return;
    }
    // This must stay ahead of the kind tests: a vehicle of kind 4 with shape 77 takes 26 here, not
    // 34. The shape table in JibaiCDSpecial also relies on these shapes having left already.
    if (isSharedShape(fields_.number(QStringLiteral("TVehi-BodyKeijyo")))) {
        vntJibaiCD = kind.is(1) ? 27 : 26;
        return;
    }
    if (kind.is(1)) {
        JibaiCDByUse(vntJibaiCD);
        return;
    }
    if (kind.is(4)) {
        vntJibaiCD = 34;
        return;
    }
    if (kind.is(5)) {
        vntJibaiCD = 33;
        return;
    }
    const FieldNumber use = fields_.number(QStringLiteral("TVehi-Youto"));
    if (use.atMost(0)) {
        vntJibaiCD = 0;
    } else if (use.is(1)) {
        JibaiCDByKindShape(vntJibaiCD);
    } else if (use.is(2)) {
        JibaiCDByLoad(vntJibaiCD);
    } else if (use.is(3)) {
        JibaiCDSpecial(vntJibaiCD);
    } else if (use.is(4)) {
        JibaiCDByJikaKubun(vntJibaiCD);
    } else {
        vntJibaiCD = 0;
    }
}

// Light vehicles.
void CVehiSpec::JibaiCDByUse(std::int16_t& code) const {
    // A use other than 1, 2 or 3 leaves the caller's code as it was.
    const FieldNumber use = fields_.number(QStringLiteral("TVehi-Youto"));
    if (use.isAnyOf({1, 2})) {
        code = 8;
    } else if (use.is(3)) {
        JibaiCDSpecial(code);
    }
}

// Used for buses and for special-purpose vehicles of kind 3 with 11 seats or more; private gives
// 14, commercial 13, any other class 0.
void CVehiSpec::JibaiCDByJikaKubun(std::int16_t& code) const {
    const FieldNumber jika = fields_.number(QStringLiteral("TVehi-JikaKubun"));
    code = jika.is(1) ? 14 : jika.is(2) ? 13 : 0;
}

// Shapes 4 and 5 give 16 only for kind 2; kind 3 goes by the class alone. For other kinds the
// output is not touched, so a caller that needs a definite code must settle those kinds itself.
void CVehiSpec::JibaiCDByKindShape(std::int16_t& code) const {
    const FieldNumber kind = fields_.number(QStringLiteral("TVehi-Shubetu"));
    if (kind.is(2)) {
        if (fields_.number(QStringLiteral("TVehi-BodyKeijyo")).isAnyOf({4, 5})) {
            code = 16;
            return;
        }
        code = fields_.number(QStringLiteral("TVehi-JikaKubun")).is(1) ? 1 : 0;
    } else if (kind.is(3)) {
        code = fields_.number(QStringLiteral("TVehi-JikaKubun")).is(1) ? 1 : 0;
    }
}

// The load matters only for kind 3. A private vehicle of kind 3 gets 4 at 2000 kg and 3 at 2001
// kg; one of kind 2 gets 2 at either load. Kinds other than 2 and 3 keep the caller's code.
void CVehiSpec::JibaiCDByLoad(std::int16_t& code) const {
    const std::int32_t load = fields_.largestOfThree(QStringLiteral("TVehi-Sekisai"));
    const FieldNumber kind = fields_.number(QStringLiteral("TVehi-Shubetu"));
    if (kind.is(2)) {
        const FieldNumber jika = fields_.number(QStringLiteral("TVehi-JikaKubun"));
        code = jika.is(1) ? 2 : jika.is(2) ? 5 : 0;
    } else if (kind.is(3)) {
        const FieldNumber jika = fields_.number(QStringLiteral("TVehi-JikaKubun"));
        // Loads of 0 or less give 0, up to 2000 kg the lighter code, above the heavier one.
        auto byLoad = [load](std::int16_t light, std::int16_t heavy) -> std::int16_t {
            return load <= 0 ? 0 : load <= 2000 ? light : heavy;
        };
        code = jika.is(1) ? byLoad(4, 3) : jika.is(2) ? byLoad(7, 6) : 0;
    }
}

// Special-purpose vehicles; the body shape decides, else the load chooses the cargo or the
// passenger rule.
void CVehiSpec::JibaiCDSpecial(std::int16_t& code) const {
    // Load, seats, kind and shape are all read before the first shape test, so an unreadable load
    // raises an error even for a shape whose code does not depend on it.
    const std::int32_t load = fields_.largestOfThree(QStringLiteral("TVehi-Sekisai"));
    const std::int32_t seats = fields_.largestOfThree(QStringLiteral("TVehi-Teiin"));
    const FieldNumber kind = fields_.number(QStringLiteral("TVehi-Shubetu"));
    const FieldNumber shape = fields_.number(QStringLiteral("TVehi-BodyKeijyo"));

    // Kind 3 is split by seats: up to 10 it is coded like a passenger car, from 11 like a bus. A
    // private vehicle of kind 3 thus gets 1 with 10 seats and 14 with 11.
    auto passengerRule = [&] {
        if (kind.is(1)) {
            code = 8;
        } else if (kind.is(2)) {
            JibaiCDByKindShape(code);
        } else if (kind.is(3)) {
            if (seats < 11) {
                JibaiCDByKindShape(code);
            } else {
                JibaiCDByJikaKubun(code);
            }
        } else {
            code = 0;
        }
    };
    // JibaiCDByLoad works out the load afresh, so a shape sent here with no load can still end in
    // 0: shape 290, kind 3, load 0.
    auto cargoRule = [&] {
        if (kind.is(1)) {
            code = 8;
        } else {
            JibaiCDByLoad(code);
        }
    };
    const std::int16_t workVehicle = kind.is(1) ? 21 : 22;

    if (shape.isAnyOf({120, 122, 123, 322, 323, 520, 522, 523})) {
        code = 19;
    } else if (shape.isAnyOf({421, 621})) {
        code = 23;
    } else if (shape.isAnyOf({601, 623})) {
        code = 24;
    } else if (shape.isAnyOf({222, 300, 304, 352, 353, 357, 358, 361, 390, 420, 422, 440, 441, 442,
                              443, 451, 461, 470, 500, 501, 502, 503, 504, 505, 508, 509, 510, 511,
                              524, 545, 551, 552, 553, 554, 555, 556, 557, 558, 559, 560, 561, 562,
                              563, 580, 590, 595, 597, 598, 599, 610, 620, 622, 625, 630, 631, 640,
                              641, 642, 643, 650, 651, 660, 661, 670, 671, 672, 673})) {
        code = workVehicle;
    } else if (shape.isAnyOf({506, 531})) {
        if (fields_.number(QStringLiteral("TVehi-JikaKubun")).is(2)) {
            code = workVehicle;
        } else {
            passengerRule();
        }
    } else if (shape.is(596)) {
        // The passenger rule applies here whatever the load.
        passengerRule();
    } else if (inAny(shape, {{290, 290},
                             {313, 313},
                             {321, 321},
                             {512, 513},
                             {521, 521},
                             {540, 540},
                             {550, 550},
                             {632, 632},
                             {636, 638},
                             {900, 912},
                             {916, 918},
                             {950, 957}})) {
        // These shapes follow the cargo rule even with a load of 500 or less.
        cargoRule();
    } else if (load > 500) {
        // For shapes not listed above, a load of exactly 500 still falls to the passenger rule;
        // 501 is the first to count as cargo.
        cargoRule();
    } else {
        passengerRule();
    }
}

}  // namespace garavio
