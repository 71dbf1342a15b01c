#pragma once

#include "panel_support.h"

#include <QDialog>

#include <cstdint>

#include <functional>
#include <vector>

#include "record_list_model.h"

class QLineEdit;
class QTableView;

namespace gv::db {
class Connection;
}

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
    // After a form ended: adds the vouchers saved since and reads the rows in view again.
    void refresh();
    // Goes to the voucher numbered in the search field.
    void findNumber();
    // Lists only the vouchers of the customer numbered in the filter field (all when empty).
    void narrowToCustomer();

    QTableView* list() const { return list_; }
    RecordListModel* model() const { return model_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The list's columns.
    enum Column { ColNo, ColType, ColDate, ColCustomer, ColVehicle, ColState, ColBranch, ColStore, ColCount };

    // Widens the window to show every column, once it is laid out.
    void fitColumns();
    void readRows(gv::db::Connection& connection, double first, double last,
                  const std::function<void(double, RecordListModel::Row)>& add) const;
    // Whether the voucher may be reversed; when not, the person is told why.
    bool reversible(double number);

    QObject* owner_;
    Context context_;
    Reporter report_;
    RecordListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLineEdit* searchNo_ = nullptr;
    QLineEdit* customerFilter_ = nullptr;
    // The customer the list is narrowed to; 0 for every customer.
    double customer_ = 0;
    QLineEdit* customerNo_ = nullptr;
    QLineEdit* vehicleNo_ = nullptr;
    bool sized_ = false;
};

}  // namespace garavio::host
