#pragma once

#include <QString>

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the customer card library QV2XD102: a window showing one customer of TUserInfo
// (names, kana, address, telephones), which the person may correct and register in screen
// mode 3; in any other mode it is read only.
class CQV2XD102 : public OutsideEntry {
    Q_OBJECT
  public:
    static constexpr std::int32_t kEditMode = 3;

    CQV2XD102();

    // Members in the order the voucher hands them.
    void setShowMode(std::int32_t mode) { hand(QStringLiteral("ShowMode"), mode); }
    void setUserNo(double number) { hand(QStringLiteral("UserNo"), number); }
    void setTitleName1(const QString& title) { hand(QStringLiteral("TitleName1"), title); }
    void setTitleName3(const QString& title) { hand(QStringLiteral("TitleName3"), title); }
    void setID(std::int32_t id) { hand(QStringLiteral("ID"), id); }
    void setBCODE(std::int32_t branch) { hand(QStringLiteral("BCODE"), branch); }
    void setTCODE(std::int32_t store) { hand(QStringLiteral("TCODE"), store); }
    // Opens the customer card; answers True.
    bool ShowForm();

  signals:
    void TerminateForm(std::int32_t lngNextProc);

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
