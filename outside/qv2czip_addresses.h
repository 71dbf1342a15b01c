#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace gv::outside {

// One address of the QV2CZIP stand-in's own list: three address codes (the five-digit code of
// the prefecture and city, the town within it, its chōme, 0 for a town without), the name of
// each level, the postal code and the reading in half-width kana.
struct AddressCodeEntry {
    std::int32_t code1;
    std::int32_t code2;
    std::int32_t code3;
    QStringView name1;
    QStringView name2;
    QStringView name3;
    QStringView zip;   // "176-0012"
    QStringView kana;  // "ﾄｳｷｮｳﾄ ﾈﾘﾏｸ ﾄﾖﾀﾏｷﾀ"
};

// The stand-in's small address list, in code order: a few towns of Tokyo, Saitama and Kanagawa
// (the city codes are the local-government codes; town and chōme numbers are the list's own).
const QList<AddressCodeEntry>& addressCodeList();

// The entry's whole address: its three names joined.
QString addressOf(const AddressCodeEntry& entry);
// The address its postal code stands for: the city and the town, without the chōme.
QString townOf(const AddressCodeEntry& entry);

// The codes of an address-code text: the numbers in it in order ("13120-2", "13120 2 1"); a
// text without digits gives none.
QList<std::int32_t> addressCodesOf(const QString& text);

// Whether an entry lies within the codes given: each code given that is above 0 equals the
// entry's code of its level, and the codes stop at the first that is 0 or missing.
bool withinCodes(const AddressCodeEntry& entry, const QList<std::int32_t>& codes);

// The address the codes name, down to the last code above 0 ("東京都練馬区豊玉北" for 13120, 2, 0);
// empty when no entry of the list has those codes or the first code is not above 0.
QString addressOfCodes(const QList<std::int32_t>& codes);

// The entry of a postal code, with or without its hyphen; nullptr when the list has none.
const AddressCodeEntry* entryOfZip(const QString& zip);

}  // namespace gv::outside
