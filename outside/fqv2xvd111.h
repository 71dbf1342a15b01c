#pragma once

#include <cstdint>

#include "outside/search_form.h"

namespace gv::outside {

// The list of the QV2XVD111 stand-in: the stock vehicles of one branch (every branch for 0)
// that are live and sold to no order, with their ID, model, sales price and arrival date.
class FQV2XVD111 : public SearchForm {
  public:
    FQV2XVD111();

    void setBranch(std::int32_t branch) { branch_ = branch; }
    // Starts as SearchForm does; an empty key lists every stock vehicle at once.
    void start(std::int32_t selMode, const QString& selKey);

    // The stock vehicle chosen (0 and "" when none).
    double chosenStockNo() const;
    QString chosenVehicleId() const;

  protected:
    void fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) override;

  private:
    // The list's columns.
    enum Col { ColStock, ColId, ColModel, ColPrice, ColArrival, ColCount };
    std::int32_t branch_ = 0;
};

}  // namespace gv::outside
