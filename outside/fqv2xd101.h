#pragma once

#include "outside/search_form.h"

namespace gv::outside {

// The customer search of the QV2XD101 stand-in: customers of TUserInfo that are not deleted,
// by a part of their name, the start of their kana or their number (at most 500 rows).
class FQV2XD101 : public SearchForm {
  public:
    FQV2XD101();

    // The customer chosen: number and name (0 and "" when none).
    double chosenNumber() const;
    QString chosenName() const;

  protected:
    void fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) override;
};

}  // namespace gv::outside
