#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the post-save program QV2XD12SL, which follows the save of an inspection intake
// voucher: it shows what it was handed and prints nothing until it is built.
class CQV2XD12SL : public OutsideEntry {
    Q_OBJECT
  public:
    using Record = std::shared_ptr<gv::suite::clsCCOL>;

    CQV2XD12SL();

    // Members in the order the voucher hands them.
    void setBCODE(std::int32_t branch) { hand(QStringLiteral("BCODE"), branch); }
    void setTCODE(std::int32_t store) { hand(QStringLiteral("TCODE"), store); }
    void setID(std::int32_t id) { hand(QStringLiteral("ID"), id); }
    void setTitleName1(const QString& title) { hand(QStringLiteral("TitleName1"), title); }
    void setTitleName2(const QString& title) { hand(QStringLiteral("TitleName2"), title); }
    void setTitleName3(const QString& title) { hand(QStringLiteral("TitleName3"), title); }
    void setOwnerForm(gv::ui::Form* form) { handOwner(QStringLiteral("OwnerForm"), form); }
    void setVehiInfo(const Record& record) { handRecord(QStringLiteral("VehiInfo"), record); }
    void setUserInfo(const Record& record) { handRecord(QStringLiteral("UserInfo"), record); }
    void setDenBaseInfo(const Record& record) { handRecord(QStringLiteral("DenBaseInfo"), record); }
    // Opens the window; answers True.
    bool ShowForm();

  signals:
    void TerminateForm(std::int32_t lngStatus);

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
