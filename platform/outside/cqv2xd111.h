#pragma once

#include <QString>

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the vehicle search library QV2XD111: a window listing the vehicles of TVehiInfo
// with their plate, model and customer, those of one customer or by plate number, and answering
// the vehicle chosen with its customer.
class CQV2XD111 : public OutsideEntry {
    Q_OBJECT
  public:
    // Search modes: the vehicles of the customer whose number is the key, or those whose plate
    // number starts with the key. An empty key lists every vehicle.
    enum SelMode : std::int32_t { ByPlateNumber = 1, ByCustomer = 99 };

    CQV2XD111();

    // Members in the order the voucher hands them.
    void setOwnerForm(gv::ui::Form* form) { handOwner(QStringLiteral("OwnerForm"), form); }
    void setTitleName1(const QString& title) { hand(QStringLiteral("TitleName1"), title); }
    void setTitleName2(const QString& title) { hand(QStringLiteral("TitleName2"), title); }
    void setTitleName3(const QString& title) { hand(QStringLiteral("TitleName3"), title); }
    // What the vehicle is chosen for (2: a voucher); the search is the same.
    void setPickMode(std::int32_t mode) { hand(QStringLiteral("PickMode"), mode); }
    void setSelMode(std::int32_t mode) { hand(QStringLiteral("SelMode"), mode); }
    void setSelKey(const QString& key) { hand(QStringLiteral("SelKey"), key); }
    // Opens the search window; answers True.
    bool ShowForm();

  signals:
    // The window closed: the vehicle chosen and its customer (0 and 0 when none) and the
    // search as it stood.
    void TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD,
                       std::int32_t lngSelMode, const QString& strSelKey);

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
