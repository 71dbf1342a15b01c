#include "vehicle_taxes/cttax.h"

#include "platform/db/db_error.h"
#include "platform/values/vb.h"

#include <initializer_list>

namespace garavio {

namespace {

struct LetterRule {
    const char* letters;
    std::int32_t result;
};

// The designation prefix (before the first "-") must be exactly three characters long.
bool hasLetterPrefix(const QString& katasiki) {
    const qsizetype hyphen = katasiki.indexOf(QLatin1Char('-'));
    return hyphen == 3;
}

// The letter operations: prefix check, no "Z" designations, then the first rule whose letters
// contain the character at the given 1-based position. Comparisons are case-sensitive.
std::int32_t byLetter(const QString& katasiki, int position, std::initializer_list<LetterRule> rules) {
    if (!hasLetterPrefix(katasiki) || katasiki.at(0) == QLatin1Char('Z')) {
        return 0;
    }
    const QChar letter = katasiki.at(position - 1);
    for (const LetterRule& rule : rules) {
        if (QLatin1StringView(rule.letters).contains(letter)) {
            return rule.result;
        }
    }
    return 0;
}

}  // namespace

std::int32_t CTTax::GetExGas(const QString& strKatasiki, std::span<const ExGasEntry> oCombo,
                             std::int32_t /*lngKatasiki2*/) const {
    if (!hasLetterPrefix(strKatasiki)) {
        return 0;
    }
    // Every entry is looked at: with several entries of one letter the last one wins.
    std::int32_t result = 0;
    for (const ExGasEntry& entry : oCombo) {
        if (!entry.text.isEmpty() && entry.text.at(0) == strKatasiki.at(0)) {
            result = entry.code;
        }
    }
    return result;
}

std::int32_t CTTax::GetHybrid(const QString& strKatasiki) const {
    return byLetter(strKatasiki, 2, {{"ACJEGYNQS", 1}, {"LM", 2}});
}

std::int32_t CTTax::GetFuel(const QString& strKatasiki) const {
    return byLetter(strKatasiki, 2, {{"AB", 1}, {"CDJK", 2}, {"EF", 8}});
}

std::int32_t CTTax::GetYouto(const QString& strKatasiki) const {
    return byLetter(strKatasiki, 3, {{"ABC", 1}, {"DEFG", 2}});
}

std::int32_t CTTax::GetSoujyuuryo(const QString& strKatasiki) const {
    return byLetter(strKatasiki, 3, {{"ABC", 2500}, {"DEF", 3500}, {"G", 3600}});
}

std::int32_t CTTax::GetKatasikiToNenpi(const QString& strKatasiki) const {
    // Fuel-economy codes exist only for the heaviest weight class.
    if (GetSoujyuuryo(strKatasiki) <= 3500) {
        return 0;
    }
    return byLetter(strKatasiki, 2, {{"JK", 310}, {"NP", 320}, {"QR", 330}, {"ST", 340}});
}

std::int32_t CTTax::GetFuelCost(gv::db::Recordset& rDao, std::int32_t lngRuibetu1,
                                std::int32_t lngRuibetu2) const {
    if (lngRuibetu1 == 0 || lngRuibetu2 == 0) {
        return 0;
    }
    if (rDao.recordCount() <= 0) {
        // An empty recordset has no first row to move to.
        throw gv::db::DbError(QStringLiteral("カレント レコードがありません。"), {}, 3021);
    }
    rDao.moveFirst();
    const QString criteria =
        QStringLiteral("[型式指定番号]=%1 AND [類別区分番号FROM] <= %2 AND [類別区分番号TO] >= %2 ")
            .arg(lngRuibetu1)
            .arg(lngRuibetu2);
    if (!rDao.find(criteria)) {
        return 0;
    }
    const gv::Value code = rDao.value(QStringLiteral("QVNenpi"));
    if (gv::vb::isNull(code)) {
        // A Null code is no number: the caller learns of it rather than reading 0.
        throw gv::VbError(94, QStringLiteral("Null の使い方が不正です。"));
    }
    return gv::vb::clng(code);
}

}  // namespace garavio
