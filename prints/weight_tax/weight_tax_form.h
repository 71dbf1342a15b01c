#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

#include "prints/template/print_form.h"

namespace gv::ui {
class Field;
class Option;
}  // namespace gv::ui
namespace gv::suite {
class clsCCOL;
class SysHelper;
}  // namespace gv::suite

namespace garavio::prints {

// A choice printed as a mark: the control (an option, or the check box when `name` is
// "xCheck1") and the layout row that gets "レ" when it is chosen.
struct MarkRow {
    QStringView name;
    int index;
    QStringView row;
};

// "初度年：" with the era name, the era year and "年" of the first registration, then its month
// and "月" when the month is known (era year and month as two full-width digits). The era is the
// month's (2019/4 Heisei, 2019/5 Reiwa), the year's when the month is 0.
QString FirstRegistrationLabel(const gv::suite::SysHelper& helper, std::int32_t year, std::int32_t month);

// Where the two editions of the weight-tax payment form differ.
struct WeightTaxEdition {
    QStringView moduleName;  // the form's name in the trace
    bool light = false;      // the light-vehicle edition: no category, no weights, no store
    QStringView plateRow;    // the registration-number row (the region part's Tag)
    QStringView chassisRow;  // the chassis-number row, when there is no registration number
    std::span<const MarkRow> marks;
};

// The automobile weight-tax payment form, both editions: validity, use, category and weights
// (standard edition), the tax for the next inspection with the age-surcharge choice, the
// taxpayer, the inspection kind and the plate or chassis number, printed onto the stored layout
// with the issuer block of the own company or the store.
class WeightTaxForm : public PrintForm {
  public:
    ~WeightTaxForm() override;

    gv::ui::Array<gv::ui::Field> xVHField{this, u"xVHField"};
    gv::ui::Array<gv::ui::Field> xCField{this, u"xCField"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};
    gv::ui::Array<gv::ui::Option> Sw1{this, u"Sw1"};
    gv::ui::Array<gv::ui::Option> Sw2{this, u"Sw2"};
    gv::ui::Array<gv::ui::Option> Sw4{this, u"Sw4"};
    gv::ui::Array<gv::ui::Option> Sw5{this, u"Sw5"};
    gv::ui::Item<gv::ui::Check> xCheck1{this, u"xCheck1"};
    gv::ui::Item<gv::ui::Check> xCTNoVisible{this, u"xCTNoVisible"};
    gv::ui::Item<gv::ui::Frame> JyuRyoPrefix_Panel{this, u"JyuRyoPrefix_Panel"};
    gv::ui::Item<gv::ui::Option> xOptStd{this, u"xOptStd"};
    gv::ui::Item<gv::ui::Option> xOptOvr{this, u"xOptOvr"};
    gv::ui::Item<gv::ui::Label> xLabelShodoInfo{this, u"xLabelShodoInfo"};

    // The warning the first activation shows ("" once shown, or when there is none).
    const QString& pendingWarning() const { return mstrWarnMsg; }

    // The inspection-kind marks as one choice: a new-registration option, the structural
    // change and a continuing-inspection option exclude each other; all may be off.
    void MarkOptionExclusive(QStringView control, int index);
    // The chosen amount option puts its Tag's amount into the tax field.
    void xOptStd_UseAmount(bool standardOption);
    // Hides the registration number (its parts keep their texts as tool tips) or shows it again.
    void xCTNoVisible_Toggle();

  protected:
    WeightTaxForm(PrintLibrary& library, const PrintFrameLook& look, const gv::ui::FormDesign& document,
                  const WeightTaxEdition& edition);

    void GetFromDat() override;
    std::int32_t SetPrtPositDat(LayoutRows& rows) override;
    void loadedActivation() override;
    gv::ui::Control* firstField() override;

    // The standard edition's vehicle category and weights, after the tax amount.
    virtual void fillCategory(const gv::suite::clsCCOL& /*vehicle*/) {}

  private:
    void wireOptions();
    void fillFromRecords();
    void CalcPrintWeightTax();
    // Whether the vehicle's figures fit the form; when not, the person is told which, and
    // nothing prints.
    bool figuresFit();
    void offerAgeSurchargeChoice(const gv::suite::clsCCOL& vehicle, const QString& band, std::int32_t amount);
    void selectContinuingInspection(const gv::Value& flag);
    void setIssuerRows(LayoutRows& rows);

    const WeightTaxEdition& edition_;
    QString mstrWarnMsg;
    bool mTaxTooLarge = false;  // the vehicle's stored tax is beyond what the form prints
};

}  // namespace garavio::prints
