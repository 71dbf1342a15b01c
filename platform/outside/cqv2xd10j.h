#pragma once

#include <QString>

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the intake status library QV2XD10J: a read-only window listing the vouchers of a
// customer (mode 1) or of a vehicle (mode 2), newest first.
class CQV2XD10J : public OutsideEntry {
    Q_OBJECT
  public:
    enum ShowMode : std::int32_t { OfCustomer = 1, OfVehicle = 2 };

    CQV2XD10J();

    // Members in the order the voucher hands them.
    void setShowMode(std::int32_t mode) { hand(QStringLiteral("ShowMode"), mode); }
    void setOwnerForm(gv::ui::Form* form) { handOwner(QStringLiteral("OwnerForm"), form); }
    void setUserNo(double number) { hand(QStringLiteral("UserNo"), number); }
    void setVehiNo(double number) { hand(QStringLiteral("VehiNo"), number); }
    void setTitleName1(const QString& title) { hand(QStringLiteral("TitleName1"), title); }
    void setTitleName3(const QString& title) { hand(QStringLiteral("TitleName3"), title); }
    void setID(std::int32_t id) { hand(QStringLiteral("ID"), id); }
    void setTCODE(std::int32_t store) { hand(QStringLiteral("TCODE"), store); }
    void setBCODE(std::int32_t branch) { hand(QStringLiteral("BCODE"), branch); }
    // Opens the list; answers True.
    bool ShowForm();

  signals:
    void TerminateForm(std::int32_t lngNextProc);

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
