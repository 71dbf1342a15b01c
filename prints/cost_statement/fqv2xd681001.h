#pragma once

#include "prints/template/print_form.h"

namespace gv::ui {
class Field;
}

namespace garavio::prints {

// The statement of miscellaneous costs: the addressee, the vehicle, the issuer and the cost
// rows (part A untaxed, part B under the consumption tax) on the print form's paper.
class FQV2XD681001 : public PrintForm {
  public:
    FQV2XD681001();
    ~FQV2XD681001() override;

    gv::ui::Array<gv::ui::Field> xCField{this, u"xCField"};
    gv::ui::Array<gv::ui::Field> xSUField{this, u"xSUField"};
    gv::ui::Array<gv::ui::Field> xVHField{this, u"xVHField"};
    gv::ui::Array<gv::ui::Combo> xComb{this, u"xComb"};
    gv::ui::Array<gv::ui::Num> xHYkin{this, u"xHYkin"};
    gv::ui::Array<gv::ui::Num> xCNkin{this, u"xCNkin"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};

  protected:
    void GetFromDat() override;
    std::int32_t SetPrtPositDat(LayoutRows& rows) override;
    void FillDocumentLists() override;
    gv::ui::Control* firstField() override;
};

}  // namespace garavio::prints
