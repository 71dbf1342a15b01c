#pragma once

#include "prints/template/print_entry.h"

namespace garavio::prints {

// The entry class of the weight-tax payment form library (QV2XD601003).
class CQV2XD601003 : public PrintEntry {
  public:
    explicit CQV2XD601003(QObject* parent = nullptr);

  protected:
    PrintForm* createForm() override;
};

}  // namespace garavio::prints
