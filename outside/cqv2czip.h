#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the postal-code and address-code library QV2CZIP over a small address list of its
// own (qv2czip_addresses.h): an address picker answering JCdSelect or ZipSelect, and the look-ups
// of an address by its codes and by its postal code.
class CQV2CZIP : public StandInEntry<PostalCodeLibrary> {
    Q_OBJECT
  public:
    // Members, in the order callers hand them: TitleName1, TitleName2, TitleName3, OwnerForm.
    CQV2CZIP();

    // Opens the picker with no codes.
    bool show(std::int32_t argument) override;
    bool ShowJCd(const QString& jcd1, const QString& jcd2, const QString& jcd3) override;
    // A code text that is no number names no address.
    bool GetJCdAddress(const QString& jcd1, const QString& jcd2, const QString& jcd3,
                       QString& address) override;
    bool ZipToAddress(const QString& zip, QString& address, QString& kana) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
