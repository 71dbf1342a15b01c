#pragma once

#include <QStringList>

#include "prints/template/print_form.h"
#include "prints/template/weight_tax_at_due.h"

namespace gv::suite {
class clsCCOL;
}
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
    gv::ui::Array<gv::ui::Field> xVHField{this, u"xVHField"};
    gv::ui::Array<gv::ui::Combo> xComb{this, u"xComb"};
    gv::ui::Array<gv::ui::Num> xHYkin{this, u"xHYkin"};
    gv::ui::Array<gv::ui::Num> xCNkin{this, u"xCNkin"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};

    // 1 when the agency fee is taxed (cost 7), so it belongs to the consumption-tax base.
    int agencyFeeTaxable() const { return mAgencyFeeTaxable; }
    // Decides the weight tax's special measure in place of the due-date calculator (tests).
    static void setSpecialMeasure(SpecialMeasure measure) { prints::setSpecialMeasure(std::move(measure)); }

    // Recomputes subtotal A, the tax, subtotal B and the total after an amount changed.
    void xHYkin_Recalc(int index);
    void xComb_InsurancePeriod(int index);
    // Leaving the period combo: a typed number of months selects its period, or none (the
    // text then empties).
    void xComb_LostFocus(int index);
    // The rounding code of the consumption tax: the customer's, or the billing customer's
    // when that is the name source.
    std::int16_t roundingCode() const { return mintSyoHasu; }
    void setRoundingCode(std::int16_t code) { mintSyoHasu = code; }

  protected:
    void GetFromDat() override;
    std::int32_t SetPrtPositDat(LayoutRows& rows) override;
    void FillDocumentLists() override;
    gv::ui::Control* firstField() override;
    void addresseeRoundingChosen(std::int16_t syoHasu) override;

  private:
    void wireEdits();
    void fillFromRecords();
    // Whether the vehicle's figures fit the statement; when not, the person is told which, and
    // nothing prints.
    bool figuresFit();

    int mAgencyFeeTaxable = 0;
    QStringList mTooLarge;  // the vehicle's figures beyond what the statement prints, by field
    // The period whose premium the field holds: the combo's typed text deselects silently.
    int mPremiumPeriod = -1;
    std::int16_t mintSyoHasu = 0;
};

}  // namespace garavio::prints
