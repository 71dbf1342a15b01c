// Inspection validity periods (first certificate, later certificates, in years) and the
// periodic-check interval (months) of a vehicle, by the categories of the road vehicle law.
#include "vehicle_library/cvehispec.h"

namespace garavio {
namespace {

using vehicle::FieldNumber;

// Three columns by gross weight: 0 or less, 1 to 7999 kg, 8000 kg and more.
template <class Kikan>
Kikan byWeight(std::int32_t w, Kikan none, Kikan light, Kikan heavy) {
    // The type is a template parameter because CVehiSpec::Kikan is private and cannot be named in
    // a free function. Callers state it explicitly, since it cannot be deduced from braced lists.
    return w <= 0 ? none : w < 8000 ? light : heavy;
}

}  // namespace

// The helpers fill a local record that starts as zeros, and the outputs are written only at the
// end. An error in a helper therefore leaves all the caller's values unchanged, and a case no
// helper settles, such as kind 5 or an unknown use, answers 0 for each output.
void CVehiSpec::SpecToKikan(std::int32_t* vntKikan1, std::int32_t* vntKikan2, std::int32_t* vntTenken) const {
    Kikan k;
    const FieldNumber kind = fields_.number(QStringLiteral("TVehi-Shubetu"));
    if (kind.is(1)) {
        KikanForKind1(k);
    } else if (kind.is(4)) {
        KikanForKind4(k);
    } else if (!kind.is(5)) {
        const FieldNumber use = fields_.number(QStringLiteral("TVehi-Youto"));
        if (use.is(1)) {
            KikanForUse1(k);
        } else if (use.is(2)) {
            KikanForUse2(k);
        } else if (use.is(3)) {
            KikanForUse3(k);
        } else if (use.is(4)) {
            KikanForUse4(k);
        }
    }
    if (vntKikan1) {
        *vntKikan1 = k.first;
    }
    if (vntKikan2) {
        *vntKikan2 = k.later;
    }
    if (vntTenken) {
        *vntTenken = k.months;
    }
}

// Light vehicles.
void CVehiSpec::KikanForKind1(Kikan& k) const {
    // Triples are in the order first, later, months: {3, 2, 12} is three years, then two, with a
    // check every twelve months.
    const std::int32_t load = fields_.largestOfThree(QStringLiteral("TVehi-Sekisai"));
    // The rental flag outranks class and use, so a rental light vehicle gets the same periods
    // whatever its plate class.
    if (fields_.number(QStringLiteral("TVehi-RentFlg")).is(1)) {
        k = {2, 2, 6};
        return;
    }
    const FieldNumber jika = fields_.number(QStringLiteral("TVehi-JikaKubun"));
    if (jika.is(2)) {
        const FieldNumber use = fields_.number(QStringLiteral("TVehi-Youto"));
        if (use.is(1)) {
            k = {2, 2, 3};
        } else if (use.is(2)) {
            k = {2, 2, 12};
        } else if (use.is(3)) {
            // Only the check interval depends on the load: any load other than 0 gives 12 months
            // as for cargo, none gives 3 as for passengers.
            k = load != 0 ? Kikan{2, 2, 12} : Kikan{2, 2, 3};
        } else {
            k = {2, 2, 0};
        }
    } else if (jika.is(1)) {
        const FieldNumber use = fields_.number(QStringLiteral("TVehi-Youto"));
        if (use.is(1)) {
            k = {3, 2, 12};
        } else if (use.isAnyOf({2, 3})) {
            k = {2, 2, 12};
        } else {
            // An unknown use leaves the first period at 0 but still sets the later one. A class
            // other than 1 or 2 reaches neither branch and keeps all zeros.
            k = {0, 2, 12};
        }
    }
}

// The class is not consulted here. Weight counts except for a rental of another shape than 73 or
// 77. With shape 73 and no rental, 7999 kg gives {2, 1, 6} and 8000 kg gives {1, 1, 3}.
void CVehiSpec::KikanForKind4(Kikan& k) const {
    const std::int32_t w = fields_.largestOfThree(QStringLiteral("TVehi-SouJuryo"));
    const bool rental = fields_.number(QStringLiteral("TVehi-RentFlg")).is(1);
    const bool trailerShape = fields_.number(QStringLiteral("TVehi-BodyKeijyo")).isAnyOf({73, 77});
    if (rental) {
        k = trailerShape ? byWeight<Kikan>(w, {0, 1, 3}, {2, 1, 3}, {1, 1, 3}) : Kikan{2, 1, 3};
    } else {
        k = trailerShape ? byWeight<Kikan>(w, {0, 1, 0}, {2, 1, 6}, {1, 1, 3})
                         : byWeight<Kikan>(w, {2, 2, 0}, {2, 2, 6}, {2, 2, 3});
    }
}

// Passenger vehicles.
void CVehiSpec::KikanForUse1(Kikan& k) const {
    const bool rental = fields_.number(QStringLiteral("TVehi-RentFlg")).is(1);
    const bool child = fields_.number(QStringLiteral("TVehi-ChildFlg")).is(1);
    // The combined case has to come first, as either single test below would otherwise catch it
    // and give a longer check interval.
    if (rental && child) {
        k = {1, 1, 3};
        return;
    }
    if (rental) {
        k = fields_.number(QStringLiteral("TVehi-BodyKeijyo")).isAnyOf({6, 7}) ? Kikan{2, 1, 3}
                                                                               : Kikan{2, 1, 6};
        return;
    }
    if (child) {
        k = {1, 1, 6};
        return;
    }
    // Class counts only when neither flag is set. The shapes that matter differ by class: 4 and 5
    // lengthen the periods of a commercial vehicle, 6 and 7 shorten those of a private one.
    const FieldNumber jika = fields_.number(QStringLiteral("TVehi-JikaKubun"));
    if (jika.is(2)) {
        k = fields_.number(QStringLiteral("TVehi-BodyKeijyo")).isAnyOf({4, 5}) ? Kikan{3, 2, 12}
                                                                               : Kikan{1, 1, 3};
    } else if (jika.is(1)) {
        k = fields_.number(QStringLiteral("TVehi-BodyKeijyo")).isAnyOf({6, 7}) ? Kikan{2, 2, 6}
                                                                               : Kikan{3, 2, 12};
    } else {
        k = {0, 0, 0};
    }
}

// Cargo vehicles.
void CVehiSpec::KikanForUse2(Kikan& k) const {
    // Rental and commercial vehicles share one table. Private ones differ only in the check
    // interval below 8000 kg: at 5000 kg private gives {2, 1, 6} and commercial {2, 1, 3}, while
    // at 8000 kg both give {1, 1, 3}.
    const std::int32_t w = fields_.largestOfThree(QStringLiteral("TVehi-SouJuryo"));
    if (fields_.number(QStringLiteral("TVehi-RentFlg")).is(1)) {
        k = byWeight<Kikan>(w, {0, 1, 3}, {2, 1, 3}, {1, 1, 3});
        return;
    }
    const FieldNumber jika = fields_.number(QStringLiteral("TVehi-JikaKubun"));
    if (jika.is(2)) {
        k = byWeight<Kikan>(w, {0, 1, 3}, {2, 1, 3}, {1, 1, 3});
    } else if (jika.is(1)) {
        k = byWeight<Kikan>(w, {0, 1, 0}, {2, 1, 6}, {1, 1, 3});
    } else {
        k = {0, 1, 0};
    }
}

// Special-purpose vehicles: commercial buses of shape 421/621 by seats, the rest by whether the
// body carries loads like a truck.
void CVehiSpec::KikanForUse3(Kikan& k) const {
    const std::int32_t load = fields_.largestOfThree(QStringLiteral("TVehi-Sekisai"));
    const std::int32_t w = fields_.largestOfThree(QStringLiteral("TVehi-SouJuryo"));
    const std::int32_t seats = fields_.largestOfThree(QStringLiteral("TVehi-Teiin"));
    const FieldNumber jika = fields_.number(QStringLiteral("TVehi-JikaKubun"));
    const FieldNumber shape = fields_.number(QStringLiteral("TVehi-BodyKeijyo"));
    // Settled before the rental flag is read, so that flag has no effect here. Ten seats give {2,
    // 2, 3}, eleven give {1, 1, 3}.
    if (jika.is(2) && shape.isAnyOf({421, 621})) {
        k = seats <= 0 ? Kikan{0, 0, 3} : seats <= 10 ? Kikan{2, 2, 3} : Kikan{1, 1, 3};
        return;
    }
    // The load gives the first answer and the shape lists override it either way: shape 523 with
    // 2000 kg is not cargo-like, shape 440 with no load is.
    bool cargoLike = load > 500;
    if (shape.isAnyOf({212, 412, 523, 610, 612})) {
        cargoLike = false;
    } else if (shape.isAnyOf(
                   {211, 213, 214, 290, 313, 321, 440, 441, 521, 540, 550, 555, 564, 566, 611, 640, 641}) ||
               shape.within(511, 519) || shape.within(632, 638) || shape.within(900, 918) ||
               shape.within(950, 963)) {
        cargoLike = true;
    }
    // Unlike byWeight, a gross weight of 0 or less has no column of its own and counts as light.
    const bool heavy = w >= 8000;
    const bool rental = fields_.number(QStringLiteral("TVehi-RentFlg")).is(1);
    if (rental) {
        k = cargoLike && heavy ? Kikan{1, 1, 3} : Kikan{2, 1, 3};
    } else if (jika.is(2)) {
        // For a commercial body that is not cargo-like the weight makes no difference.
        k = cargoLike ? (heavy ? Kikan{1, 1, 3} : Kikan{2, 1, 3}) : Kikan{1, 1, 3};
    } else if (cargoLike) {
        k = heavy ? Kikan{1, 1, 3} : Kikan{2, 1, 6};
    } else {
        k = heavy ? Kikan{2, 2, 3} : Kikan{2, 2, 6};
    }
}

// Buses.
void CVehiSpec::KikanForUse4(Kikan& k) const {
    // One triple serves every bus that is rental, private or commercial; with none of these the
    // zeros set by SpecToKikan stand.
    if (fields_.number(QStringLiteral("TVehi-RentFlg")).is(1) ||
        fields_.number(QStringLiteral("TVehi-JikaKubun")).isAnyOf({1, 2})) {
        k = {1, 1, 3};
    }
}

}  // namespace garavio
