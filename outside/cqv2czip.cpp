/*
 * Finds addresses by three codes or by postal code, directly or through a picker window. show and
 * ShowJCd open the picker, and windowClosed answers with JCdSelect or ZipSelect depending on how
 * the entry was chosen. GetJCdAddress and ZipToAddress need no window; when they return false, the
 * caller's strings are unchanged.
 */
#include "outside/cqv2czip.h"

#include "outside/entry_registry.h"
#include "outside/fqv2czip.h"
#include "outside/qv2czip_addresses.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2CZIP", CQV2CZIP);

CQV2CZIP::CQV2CZIP()
    : StandInEntry(QStringLiteral("QV2CZIP"), {QStringLiteral("TitleName1"), QStringLiteral("TitleName2"),
                                               QStringLiteral("TitleName3"), QStringLiteral("OwnerForm")}) {}

bool CQV2CZIP::show(std::int32_t /*argument*/) {
    return ShowJCd(QString(), QString(), QString());
}

bool CQV2CZIP::ShowJCd(const QString& jcd1, const QString& jcd2, const QString& jcd3) {
    auto* window = new FQV2CZIP();
    window->setCaption(title(QStringLiteral("住所選択 - ")));
    open(window);
    window->begin(jcd1, jcd2, jcd3);
    return true;
}

bool CQV2CZIP::GetJCdAddress(const QString& jcd1, const QString& jcd2, const QString& jcd3,
                             QString& address) {
    QList<std::int32_t> codes;
    for (const QString& text : {jcd1, jcd2, jcd3}) {
        const QString code = text.trimmed();
        if (code.isEmpty()) {
            // An empty code keeps its place as 0, so "13" with two empty codes is looked up as 13,
            // 0, 0.
            codes.append(0);
            continue;
        }
        if (!gv::vb::isNumeric(code)) {
            return false;
        }
        const double number = gv::vb::cdbl(gv::Value(code));
        // The upper limit keeps the cast below within 32 bits, and the fix comparison refuses
        // fractions: 12.5 differs from 12.
        if (number < 0 || number > 999999999 || number != gv::vb::fix(number)) {
            return false;
        }
        codes.append(std::int32_t(number));
    }
    const QString found = addressOfCodes(codes);
    if (found.isEmpty()) {
        return false;
    }
    address = found;
    return true;
}

bool CQV2CZIP::ZipToAddress(const QString& zip, QString& address, QString& kana) {
    const AddressCodeEntry* entry = entryOfZip(zip);
    if (entry == nullptr) {
        return false;
    }
    address = townOf(*entry);
    kana = entry->kana.toString();
    return true;
}

void CQV2CZIP::windowClosed(StandInForm& window) {
    const auto& picker = static_cast<const FQV2CZIP&>(window);
    const AddressCodeEntry* entry = picker.chosen();
    // Closing without a choice is reported through JCdSelect, whichever search was used.
    if (entry == nullptr) {
        emit JCdSelect(false, QString(), QString(), QString(), QString(), QString(), QString(), QString());
        return;
    }
    if (picker.chosenForZip()) {
        // The postal code goes out without its hyphen here, while JCdSelect sends it as the table
        // holds it.
        emit ZipSelect(entry->zip.toString().remove(u'-'), townOf(*entry), entry->kana.toString());
        return;
    }
    emit JCdSelect(true, QString::number(entry->code1), QString::number(entry->code2),
                   QString::number(entry->code3), entry->name1.toString(), entry->name2.toString(),
                   entry->name3.toString(), entry->zip.toString());
}

}  // namespace gv::outside
