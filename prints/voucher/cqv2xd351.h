#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <cstdint>

#include "outside/outside_libraries.h"

namespace gv::ui {
class Form;
}

namespace garavio::prints {

class FQV2XD351;

// The voucher print QV2XD351: the voucher editor hands it the voucher's records, its line grid,
// the billing parties' and pending-work rows and its header texts, then calls the print; the
// print window shows what will be printed and prints or previews the voucher on A4. Its
// window's close raises TerminateForm.
class CQV2XD351 : public gv::outside::HandOffLibrary {
    Q_OBJECT
  public:
    CQV2XD351();
    ~CQV2XD351() override;

    // Members, in the order the voucher hands them: SelfInfo, UserInfo, VehiInfo, DenBaseInfo,
    // DenHiyoInfo, DenSumInfo, DenDetGrid, TenpoInfo, DenBaseSGrid, DenAfterGrid (only where the
    // pending-work table exists), OwnerForm, PetName, UserName, PlateText, TitleName1, TitleName3,
    // ID, BCODE. A member the print lacks raises run-time error 438.
    void hand(const QString& member, const QVariant& value) override;
    // The print call (the voucher passes 0): gathers the voucher and opens the print window
    // over the owner form; answers True, or False when no voucher record was handed or the
    // suite database cannot be opened (which a message box says).
    bool show(std::int32_t argument) override;

    // The window opened last, while it is open.
    FQV2XD351* form() const;

  private:
    QHash<QString, gv::outside::Record> records_;
    QHash<QString, QPointer<QObject>> objects_;
    QHash<QString, QString> texts_;
    QPointer<gv::ui::Form> owner_;
    QPointer<FQV2XD351> form_;
};

}  // namespace garavio::prints
