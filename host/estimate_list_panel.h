#pragma once

#include "panel_support.h"
#include "record_list_model.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableView;

namespace gv::db {
class Connection;
}

namespace garavio::host {

// 見積注文一覧: the vehicle-sales estimates and orders (deleted ones marked), from which a person
// opens one as the host would: a saved one for correction (ShowMode 1), for reference without
// correction (3), or a new blank one (2) for the customer chosen or none. TerminateForm and a
// form that failed to open go to the report.
class EstimateListPanel : public QDialog {
    Q_OBJECT
  public:
    // Context of the host: the operator, branch and store handed to the estimate form.
    struct Context {
        std::int32_t id = 1;
        std::int32_t bcode = 1;
        std::int32_t tcode = 1;
        QString titleName1;
        QString titleName3;
    };

    EstimateListPanel(QObject* owner, Context context, Reporter report, QWidget* parent = nullptr);

    // Opens the estimate of the selected row in the mode (2: a new one for the chosen customer).
    void openEstimate(std::int32_t mode, std::int32_t newMode = 0);
    // Reads the list and the customers again.
    void reload();
    // After a form ended: adds the estimates saved since and reads the rows in view again.
    void refresh();

    QTableView* list() const { return list_; }
    RecordListModel* model() const { return model_; }
    CustomerChoice* customers() const { return customers_; }
    QLineEdit* stockId() const { return stockId_; }

  private:
    // The list's columns.
    enum Column { ColNo, ColKind, ColDate, ColCustomer, ColModel, ColBranch, ColState, ColCount };

    static void readRows(gv::db::Connection& connection, double first, double last,
                         const std::function<void(double, RecordListModel::Row)>& add);

    QObject* owner_;
    Context context_;
    Reporter report_;
    RecordListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    CustomerChoice* customers_ = nullptr;
    QLineEdit* searchNo_ = nullptr;
    QLineEdit* stockId_ = nullptr;
};

}  // namespace garavio::host
