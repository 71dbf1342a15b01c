#pragma once

#include "prints/guide/guide_entry.h"

namespace garavio::prints {

// The entry class of the Sunvale inspection guide library (QV2XD502003).
class CQV2XD502003 : public GuideEntry {
  public:
    explicit CQV2XD502003(QObject* parent = nullptr);

  protected:
    GuideForm* createForm() override;
};

}  // namespace garavio::prints
