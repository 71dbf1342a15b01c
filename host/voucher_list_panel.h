#pragma once

#include "panel_support.h"

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QTableWidget;

namespace garavio::host {

// 伝票一覧: the suite's service vouchers, from which a person opens one as the host would: a
// new voucher (for the customer and vehicle typed, or none), a saved one for editing (ShowMode
// 1), for reference only (3), or its reversal (2 with its number). A voucher opens with its own
// branch and store as the host's; TerminateForm goes to the report.
class VoucherListPanel : public QDialog {
    Q_OBJECT
  public:
    // Context of the host: the operator and the branch and store a new voucher is made in.
    struct Context {
        std::int32_t id = 1;
        std::int32_t bcode = 1;
        std::int32_t tcode = 1;
        QString titleName1;
        QString titleName3;
    };

    VoucherListPanel(QObject* owner, Context context, Reporter report, QWidget* parent = nullptr);

    // Opens the voucher of the selected row (or a new one when the mode is 2 and no number).
    void openVoucher(std::int32_t mode, bool withSelectedNumber);
    // Reads the list again.
    void reload();

    QTableWidget* list() const { return list_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The list's columns.
    enum Column { ColNo, ColType, ColDate, ColCustomer, ColVehicle, ColState, ColBranch, ColStore, ColCount };

    // Widens the window to show every column, once it is laid out.
    void fitColumns();

    QObject* owner_;
    Context context_;
    Reporter report_;
    QTableWidget* list_ = nullptr;
    QLineEdit* customerNo_ = nullptr;
    QLineEdit* vehicleNo_ = nullptr;
    bool sized_ = false;
};

}  // namespace garavio::host
