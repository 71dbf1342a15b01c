#pragma once

#include "prints/template/print_entry.h"

namespace garavio::prints {

// The entry class of the light-vehicle weight-tax payment form library (QV2XD621001).
class CQV2XD621001 : public PrintEntry {
  public:
    explicit CQV2XD621001(QObject* parent = nullptr);

  protected:
    PrintForm* createForm() override;
};

}  // namespace garavio::prints
