#pragma once

#include "outside/search_form.h"

namespace gv::outside {

// The voucher list of the QV2XD121 stand-in: the vouchers not deleted of one customer or one
// vehicle (number, type, intake and sales dates, customer, vehicle), newest first, at most 500.
class FQV2XD121 : public SearchForm {
  public:
    FQV2XD121();

    // The voucher chosen, its customer and its vehicle (0 each when none).
    double chosenVoucher() const;
    double chosenCustomer() const;
    double chosenVehicle() const;

  protected:
    void fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) override;

  private:
    // The list's columns.
    enum Col { ColVoucher, ColType, ColIntake, ColSales, ColCustomer, ColCustomerName, ColVehicle, ColCount };
};

}  // namespace gv::outside
