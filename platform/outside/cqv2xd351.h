#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the voucher print library QV2XD351: it shows what it was handed (the voucher's
// records, grids and texts) and prints nothing until the voucher document is built.
class CQV2XD351 : public OutsideEntry {
    Q_OBJECT
  public:
    using Record = std::shared_ptr<gv::suite::clsCCOL>;

    CQV2XD351();

    // Members in the order the voucher hands them.
    void setSelfInfo(const Record& record) { handRecord(QStringLiteral("SelfInfo"), record); }
    void setUserInfo(const Record& record) { handRecord(QStringLiteral("UserInfo"), record); }
    void setVehiInfo(const Record& record) { handRecord(QStringLiteral("VehiInfo"), record); }
    void setDenBaseInfo(const Record& record) { handRecord(QStringLiteral("DenBaseInfo"), record); }
    void setDenHiyoInfo(const Record& record) { handRecord(QStringLiteral("DenHiyoInfo"), record); }
    void setDenSumInfo(const Record& record) { handRecord(QStringLiteral("DenSumInfo"), record); }
    void setDenDetGrid(const gv::ui::Grid* grid) { handGrid(QStringLiteral("DenDetGrid"), grid); }
    void setTenpoInfo(const Record& record) { handRecord(QStringLiteral("TenpoInfo"), record); }
    void setDenBaseSGrid(const gv::ui::Grid* grid) { handGrid(QStringLiteral("DenBaseSGrid"), grid); }
    // Handed only where the pending-work table exists.
    void setDenAfterGrid(const gv::ui::Grid* grid) { handGrid(QStringLiteral("DenAfterGrid"), grid); }
    void setOwnerForm(gv::ui::Form* form) { handOwner(QStringLiteral("OwnerForm"), form); }
    void setPetName(const QString& text) { hand(QStringLiteral("PetName"), text); }
    void setUserName(const QString& text) { hand(QStringLiteral("UserName"), text); }
    void setPlateText(const QString& text) { hand(QStringLiteral("PlateText"), text); }
    void setTitleName1(const QString& title) { hand(QStringLiteral("TitleName1"), title); }
    void setTitleName3(const QString& title) { hand(QStringLiteral("TitleName3"), title); }
    void setID(std::int32_t id) { hand(QStringLiteral("ID"), id); }
    void setBCODE(std::int32_t branch) { hand(QStringLiteral("BCODE"), branch); }
    // The print call (the voucher passes 0): opens the window; answers True.
    bool PrintForm(std::int32_t mode);

  signals:
    void TerminateForm(std::int32_t lngNextProc);

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
