#pragma once

#include "prints/guide/guide_entry.h"

namespace garavio::prints {

// The entry class of the Fenmor inspection guide library (QV2XD502005).
class CQV2XD502005 : public GuideEntry {
  public:
    explicit CQV2XD502005(QObject* parent = nullptr);

  protected:
    GuideForm* createForm() override;
};

}  // namespace garavio::prints
