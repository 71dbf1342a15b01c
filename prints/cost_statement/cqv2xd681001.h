#pragma once

#include "prints/template/print_entry.h"

namespace garavio::prints {

// The entry class of the cost statement library (QV2XD681001).
class CQV2XD681001 : public PrintEntry {
  public:
    explicit CQV2XD681001(QObject* parent = nullptr);

  protected:
    PrintForm* createForm() override;
};

}  // namespace garavio::prints
