/*
 * Answers postal-code and address-code questions from a fixed list in memory. Text is first turned
 * into a list of codes, which is then matched level by level against the entries; a postal code is
 * instead matched on its digits. Each search runs from the top of the list and takes the first
 * hit, so the order of the entries matters.
 */
#include "outside/qv2czip_addresses.h"

#include <QRegularExpression>

namespace gv::outside {

const QList<AddressCodeEntry>& addressCodeList() {
    // Built once, on the first call, and constant from then on, so pointers to its entries stay
    // valid between calls.
    static const QList<AddressCodeEntry> list{
        {11107, 12, 1, u"埼玉県さいたま市浦和区", u"高砂", u"一丁目", u"330-0063", u"ｻｲﾀﾏｹﾝ ｻｲﾀﾏｼｳﾗﾜｸ ﾀｶｻｺﾞ"},
        {13112, 21, 1, u"東京都世田谷区", u"三軒茶屋", u"一丁目", u"154-0024", u"ﾄｳｷｮｳﾄ ｾﾀｶﾞﾔｸ ｻﾝｹﾞﾝｼﾞｬﾔ"},
        {13115, 8, 1, u"東京都杉並区", u"高円寺南", u"一丁目", u"166-0003", u"ﾄｳｷｮｳﾄ ｽｷﾞﾅﾐｸ ｺｳｴﾝｼﾞﾐﾅﾐ"},
        {13115, 9, 2, u"東京都杉並区", u"阿佐谷南", u"二丁目", u"166-0004", u"ﾄｳｷｮｳﾄ ｽｷﾞﾅﾐｸ ｱｻｶﾞﾔﾐﾅﾐ"},
        {13120, 1, 1, u"東京都練馬区", u"練馬", u"一丁目", u"176-0001", u"ﾄｳｷｮｳﾄ ﾈﾘﾏｸ ﾈﾘﾏ"},
        {13120, 2, 1, u"東京都練馬区", u"豊玉北", u"一丁目", u"176-0012", u"ﾄｳｷｮｳﾄ ﾈﾘﾏｸ ﾄﾖﾀﾏｷﾀ"},
        {13120, 2, 2, u"東京都練馬区", u"豊玉北", u"二丁目", u"176-0012", u"ﾄｳｷｮｳﾄ ﾈﾘﾏｸ ﾄﾖﾀﾏｷﾀ"},
        {13120, 3, 3, u"東京都練馬区", u"石神井町", u"三丁目", u"177-0041", u"ﾄｳｷｮｳﾄ ﾈﾘﾏｸ ｼｬｸｼﾞｲﾏﾁ"},
        {14104, 5, 0, u"神奈川県横浜市中区", u"山下町", u"", u"231-0023", u"ｶﾅｶﾞﾜｹﾝ ﾖｺﾊﾏｼﾅｶｸ ﾔﾏｼﾀﾁｮｳ"},
        {14109, 7, 2, u"神奈川県横浜市港北区", u"新横浜", u"二丁目", u"222-0033",
         u"ｶﾅｶﾞﾜｹﾝ ﾖｺﾊﾏｼｺｳﾎｸｸ ｼﾝﾖｺﾊﾏ"},
    };
    return list;
}

QString addressOf(const AddressCodeEntry& entry) {
    return entry.name1.toString() + entry.name2.toString() + entry.name3.toString();
}

QString townOf(const AddressCodeEntry& entry) {
    return entry.name1.toString() + entry.name2.toString();
}

QList<std::int32_t> addressCodesOf(const QString& text) {
    // Nine digits at most keep toInt() within 32 bits. A longer run is split: "1234567890" gives
    // 123456789 and 0.
    static const QRegularExpression number(QStringLiteral("[0-9]{1,9}"));
    QList<std::int32_t> codes;
    for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
        codes.append(match.captured().toInt());
    }
    return codes;
}

bool withinCodes(const AddressCodeEntry& entry, const QList<std::int32_t>& codes) {
    const std::int32_t own[] = {entry.code1, entry.code2, entry.code3};
    // A 0 ends the comparison, whatever follows: {13120, 0, 2} accepts every 13120 entry, and an
    // empty list accepts all entries.
    for (int level = 0; level < 3 && level < codes.size() && codes[level] > 0; ++level) {
        if (codes[level] != own[level]) {
            return false;
        }
    }
    return true;
}

QString addressOfCodes(const QList<std::int32_t>& codes) {
    int levels = 0;
    while (levels < 3 && levels < codes.size() && codes[levels] > 0) {
        ++levels;
    }
    // Without this, withinCodes would accept the first entry for codes that name nothing.
    if (levels == 0) {
        return {};
    }
    for (const AddressCodeEntry& entry : addressCodeList()) {
        if (withinCodes(entry, codes)) {
            const QStringView names[] = {entry.name1, entry.name2, entry.name3};
            QString address;
            // Joins as many names as there were codes: {13120, 2, 0} first meets the entry 13120,
            // 2, 1 but leaves out its 一丁目.
            for (int level = 0; level < levels; ++level) {
                address += names[level].toString();
            }
            return address;
        }
    }
    return {};
}

const AddressCodeEntry* entryOfZip(const QString& zip) {
    QString digits = zip.trimmed();
    digits.remove(u'-');
    if (digits.size() != 7) {
        return nullptr;
    }
    // Two entries can share a postal code: 176-0012 returns the 一丁目 one, the earlier in the list.
    for (const AddressCodeEntry& entry : addressCodeList()) {
        if (entry.zip.toString().remove(u'-') == digits) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace gv::outside
