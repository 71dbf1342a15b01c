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

class FVSEstOutput;

// The estimate print VSEstOutput: the vehicle-sales estimate form hands it its records as they
// stand in memory, then calls the print; the print window shows what will be printed and prints
// or previews the estimate (御見積書) or order (注文書) on A4. Its window's close raises
// TerminateForm; the estimate form relies on nothing the print answers.
class VSEstOutput : public gv::outside::HandOffLibrary {
    Q_OBJECT
  public:
    VSEstOutput();
    ~VSEstOutput() override;

    // Members, in the order the estimate form hands them: BCODE, ID, TitleName1, TitleName2,
    // TitleName3, LoginName, EstOrderInfo, EstOrderPayment, EstOrderAgency, EstOrderLitigation,
    // EstOrderKeepDoc, EstOrderInVehi, EstOrderAttachItem, VehiInfo, InVehiInfo, SelfInfo,
    // TenpoInfo, OwnerForm. A member the print lacks raises run-time error 438.
    void hand(const QString& member, const QVariant& value) override;
    // The run call (the form passes 0): gathers the estimate and opens the print window over the
    // owner form; answers True, or False when no estimate record was handed or the suite
    // database cannot be opened (which a message box says).
    bool show(std::int32_t argument) override;

    // The window opened last, while it is open.
    FVSEstOutput* form() const;

  private:
    QHash<QString, gv::outside::Record> records_;
    QHash<QString, QString> texts_;
    QPointer<gv::ui::Form> owner_;
    QPointer<FVSEstOutput> form_;
};

}  // namespace garavio::prints
