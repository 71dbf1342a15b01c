#pragma once

#include <QString>

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the document print menu QV2XD602 (the menu of installations with system option
// 10): it shows what it was handed and prints nothing until the documents are built.
class CQV2XD602 : public OutsideEntry {
    Q_OBJECT
  public:
    CQV2XD602();

    // Members in the order the voucher hands them.
    void setOwnerForm(gv::ui::Form* form) { handOwner(QStringLiteral("OwnerForm"), form); }
    // The customer whose documents are offered; the voucher hands 0 (those of the vehicle).
    void setUserNo(double number) { hand(QStringLiteral("UserNo"), number); }
    void setVehiNo(double number) { hand(QStringLiteral("VehiNo"), number); }
    void setTitleName1(const QString& title) { hand(QStringLiteral("TitleName1"), title); }
    void setTitleName3(const QString& title) { hand(QStringLiteral("TitleName3"), title); }
    void setID(std::int32_t id) { hand(QStringLiteral("ID"), id); }
    void setTCODE(std::int32_t store) { hand(QStringLiteral("TCODE"), store); }
    void setBCODE(std::int32_t branch) { hand(QStringLiteral("BCODE"), branch); }
    // Opens the menu; answers True.
    bool ShowForm();

  signals:
    void TerminateForm(std::int32_t lngNextProc);

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
