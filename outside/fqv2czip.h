#pragma once

#include "outside/search_form.h"

namespace gv::outside {

struct AddressCodeEntry;

// The address picker of the QV2CZIP stand-in over its own small address list: by address code
// ("13120-2"), by a part of the address or by the start of the postal code; without a key it
// lists every address. 選択 (F11, Enter, a double click) chooses the address with its codes;
// 〒選択 (F10) chooses only its postal code and address.
class FQV2CZIP : public SearchForm {
  public:
    enum SelMode : std::int32_t { ByCode = 0, ByAddress = 1, ByZip = 2 };

    FQV2CZIP();

    // Starts at the address of these codes (all of them empty: the whole list).
    void begin(const QString& jcd1, const QString& jcd2, const QString& jcd3);

    // The address chosen; nullptr when none was.
    const AddressCodeEntry* chosen() const;
    // Whether it was chosen for its postal code (〒選択).
    bool chosenForZip() const { return forZip_; }

  protected:
    void fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) override;
    bool readsDatabase() const override { return false; }

  private:
    bool forZip_ = false;
};

}  // namespace gv::outside
