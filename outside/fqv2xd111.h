#pragma once

#include "outside/search_form.h"

namespace gv::outside {

// The vehicle search of the QV2XD111 stand-in: vehicles of TVehiInfo that are not deleted (or
// only the deleted ones),
// with their plate, model, type and customer (at most 500 rows).
class FQV2XD111 : public SearchForm {
  public:
    FQV2XD111();

    // Lists deleted vehicles only instead of those not deleted.
    void setDeletedOnly(bool deletedOnly) { deletedOnly_ = deletedOnly; }

    // The vehicle chosen and its customer (0 and 0 when none).
    double chosenVehicle() const;
    double chosenCustomer() const;

  protected:
    void fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) override;

  private:
    // The list's columns.
    enum Col { ColVehicle, ColPlate, ColModel, ColType, ColCustomer, ColCustomerName, ColCount };
    bool deletedOnly_ = false;
};

}  // namespace gv::outside
