#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/values/oa_date.h"
#include "platform/values/value.h"
#include "vehicle_library/weight_tax_attributes.h"

namespace gv::suite {
class clsCCOL;
}
namespace gv::ui {
class Form;
class Grid;
}  // namespace gv::ui

namespace garavio {

// The entry class of the shared vehicle library. A caller creates an instance, hands it its
// context (held once for the whole library: the last value set through any instance holds for
// all), then opens pickers, whose choice comes back as a signal when the picker closes, or calls
// the synchronous look-ups and rules.
class CQV2CCMNVEHI : public QObject {
    Q_OBJECT

  public:
    // Creating an instance turns the library's system identity back to "GARAVIO".
    explicit CQV2CCMNVEHI(QObject* parent = nullptr);
    // Drops the library's address-expression code table; open pickers and the context stay.
    ~CQV2CCMNVEHI() override;

    // Members in the order of the class's interface. Write-only properties are setters.
    void setID(std::int32_t value);
    void setComputerName(const QString& value);
    void setUserName(const QString& value);
    void setTitleName1(const QString& value);
    void setTitleName2(const QString& value);
    void setTitleName3(const QString& value);
    bool ShowMaker(const std::optional<gv::Value>& vntCurMakerCd = {},
                   const std::optional<gv::Value>& vntCurPetNmCd = {});
    // Nothing (nullptr) keeps the owner set before.
    void setOwnerForm(gv::ui::Form* form);
    bool ShowBShape(const std::optional<gv::Value>& vntCurYoutoCd = {},
                    const std::optional<gv::Value>& vntCurBShapeCd = {});
    bool ShowSikyoku(const std::optional<gv::Value>& vntCurSikyokuCd = {});
    bool ShowDakoku();
    std::int32_t GetJibaiValue(const gv::Value& vntJibaisekiCD, const gv::Value& vntJibaiBCD,
                               const gv::Value& vntJibaiTuki);
    std::int32_t GetJyuryoZeiValue(const gv::Value& vntJyuryozeiCD, const gv::Value& vntYukoNen,
                                   const gv::Value& vntJikaKubun);
    std::int32_t GetHiyoValue(const gv::Value& vntHiyoCD, const gv::Value& vntRyokinCL);
    // Records are shared with the caller, never copied; Nothing (nullptr) keeps the earlier record.
    void setVehiInfo(std::shared_ptr<gv::suite::clsCCOL> record);
    void setSeikyuInfo(std::shared_ptr<gv::suite::clsCCOL> record);
    void setLSInfo(std::shared_ptr<gv::suite::clsCCOL> record);
    bool ShowTensu();
    // A numeric value is stored as a whole number; anything else stores 0.
    void setKankuCurCD(const gv::Value& value);
    std::int32_t GetRuikataData(const std::optional<gv::Value>& lngRui1 = {},
                                const std::optional<gv::Value>& lngRui2 = {});
    void setBCODE(std::int32_t value);
    bool SetOptionData(const gv::Value& vntMode, const std::optional<gv::Value>& vntOpt1 = {},
                       const std::optional<gv::Value>& vntOpt2 = {});
    bool SpecToInfoSet();
    // Derives again only what the seats, loads and weights decide (insurance and weight-tax
    // codes, validity years, check interval), from the use, kind and private/commercial class
    // the record holds: the class the plate's kana would give does not replace the one chosen.
    bool WeightsToInfoSet();
    std::int32_t GetHiyoValueZeiFlg(const gv::Value& vntHiyoCD, const gv::Value& vntRyokinCL,
                                    gv::Value* vntZeiFlg = nullptr);
    bool ShowShashu();
    bool ShowOwnerCD();
    gv::Value GetOwnerCD(const gv::Value& vntMode, std::int32_t lngOwnerCd);
    bool ShowAdrExpCD(const gv::Value& vntBanchi);
    gv::Value AdrExpCdToBanchi(const gv::Value& vntBanchi);
    // "VORNIQ" in any case selects the alternative identity; anything else "GARAVIO".
    void setSystemSelect(const QString& value);
    std::int32_t GetJyuryoZeiValueH22(gv::OaDate dtmMankibi,
                                      const vehicle::WeightTaxAttributes& attributes = {});
    QString JyuRyoPrefix() const;

    // This instance's owner form (for the pickers); none until one is set.
    gv::ui::Form* ownerForm() const;

  signals:
    // Events in the order of the class's event interface (dispatch numbers in comments).
    void MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode, const gv::Value& vntMakerName,
                     const gv::Value& vntPetNmIdxCode, const gv::Value& vntPetNmCode,
                     const gv::Value& vntPetName,
                     const gv::Value& vntPetNameWide);                                                  // 1
    void BShapeSelect(bool blnSelFlg, const gv::Value& vntBShapeCode, const gv::Value& vntBShapeName);  // 2
    void SikyokuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                       const gv::Value& vntSikyokuName);  // 3
    void SikyokuKankuSelect(bool blnSelFlg, const gv::Value& vntKankuCode, const gv::Value& vntSikyokuCode,
                            const gv::Value& vntKankuName, const gv::Value& vntSikyokuName);  // 6
    void DakokuSelect(bool blnSelFlg, const gv::Value& vntDakokuString);                      // 4
    void TensuSelect(bool blnSelFlg, const gv::Value& vntTensuID);                            // 5
    // One array of twelve values whose first element says whether a code was chosen.
    void OwnerSelect(const gv::Value& vntOwnerCD);                    // 9
    void AdrExpCdSelect(bool blnSelFlg, const gv::Value& vntBanchi);  // 10
    void SettingRuikataData(std::int32_t lngStatus);                  // 7
    void SettingShashuData(std::int32_t lngStatus);                   // 8

  private:
    // The common first steps of every picker launcher: the library's owner reference becomes
    // this instance's owner form (or none).
    void takeOwnerReference();
    // The vehicle record handed to VehiInfo; none handed is an error.
    gv::suite::clsCCOL& currentVehicleRecord() const;

    QPointer<QObject> ownerForm_;
    // The picker forms most recently opened through this instance; only their closing raises
    // the instance's events.
    QPointer<gv::ui::Form> mfrmQV2Maker;
    QPointer<gv::ui::Form> mfrmQV2BShape;
    QPointer<gv::ui::Form> mfrmQV2Sikyoku;
    QPointer<gv::ui::Form> mfrmQV2Dakoku;
    QPointer<gv::ui::Form> mfrmQV2OwnerCD;
    QPointer<gv::ui::Form> mfrmQV2AdrExpCD;
    QPointer<gv::ui::Form> mfrmQV2Tensu;
    // The engine grid of the labour-point picker last opened: its row names the chosen table.
    QPointer<gv::ui::Grid> mTensuGrid;
    QPointer<gv::ui::Form> mfrmQV2Ruikata;
    QPointer<gv::ui::Form> mfrmQV2Shashu;
};

}  // namespace garavio
