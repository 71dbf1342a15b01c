/*
 * Holds back creation of the postal-code library until a caller first needs it, refreshes its
 * context on each call, and splits a found address by byte length.
 */
#include "outside/postal_codes.h"

#include "outside/entry_registry.h"

#include "platform/ui/field.h"
#include "platform/values/sjis.h"

namespace gv::outside {

PostalCodeLibrary& postalCodesFor(std::unique_ptr<PostalCodeLibrary>& held, const PostalCodeCaller& caller,
                                  const std::function<void(PostalCodeLibrary&)>& connect) {
    if (held == nullptr) {
        held = createEntryObject<PostalCodeLibrary>(QStringLiteral("QV2CZIP"));
        // Runs only for a newly made object, so a kept one is not bound twice; calling an empty
        // std::function would throw.
        if (connect) {
            connect(*held);
        }
    }
    held->hand(QStringLiteral("TitleName1"), caller.titleName1);
    held->hand(QStringLiteral("TitleName2"), caller.titleName2);
    held->hand(QStringLiteral("TitleName3"), caller.titleName3);
    held->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(caller.ownerForm));
    return *held;
}

void fitAddressLines(const QString& address, gv::ui::Field& line1, gv::ui::Field& line2) {
    const int limit = line1.MaxLengthB();
    if (gv::sjis::byteLength(address) <= limit) {
        line1.setText(address);
        return;
    }
    const QString kept = gv::sjis::cutBytes(address, limit);
    line1.setText(kept);
    line2.setText(address.mid(kept.size()));
}

}  // namespace gv::outside
