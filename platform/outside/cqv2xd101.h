#pragma once

#include <QString>

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the customer search library QV2XD101: a window that searches the customers of
// TUserInfo by name, kana or number and answers the one chosen. The voucher opens it for the
// billing customer and hands back, at the next opening, the search the person made last.
class CQV2XD101 : public OutsideEntry {
    Q_OBJECT
  public:
    // Search modes, as answered in lngSelMode and handed back in SelMode.
    enum SelMode : std::int32_t { ByName = 0, ByKana = 1, ByNumber = 2 };

    CQV2XD101();

    // Members in the order the voucher hands them.
    void setOwnerForm(gv::ui::Form* form) { handOwner(QStringLiteral("OwnerForm"), form); }
    void setTitleName1(const QString& title) { hand(QStringLiteral("TitleName1"), title); }
    void setTitleName2(const QString& title) { hand(QStringLiteral("TitleName2"), title); }
    void setTitleName3(const QString& title) { hand(QStringLiteral("TitleName3"), title); }
    // What the customer is chosen as (2: the billing customer); the search is the same.
    void setPickMode(std::int32_t mode) { hand(QStringLiteral("PickMode"), mode); }
    // The search to start with: its mode (an unknown one searches by name) and its key; a key
    // that is not empty is searched at once.
    void setSelMode(std::int32_t mode) { hand(QStringLiteral("SelMode"), mode); }
    void setSelKey(const QString& key) { hand(QStringLiteral("SelKey"), key); }
    // Opens the search window; answers True.
    bool ShowForm();

  signals:
    // The window closed: the customer chosen (0 and "" when none) and the search as it stood.
    void TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, const QString& strSelUserName,
                       std::int32_t lngSelMode, const QString& strSelKey);

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
