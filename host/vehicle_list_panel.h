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

// 車両一覧: the suite's vehicles (deleted ones marked), from which a person opens one as the host
// would: a new vehicle (ShowMode 2) for the customer chosen or none, a saved one (1), for
// reference only (3), or without the side functions (4). TerminateForm goes to the report.
class VehicleListPanel : public QDialog {
    Q_OBJECT
  public:
    // Context of the host: the operator, branch and store handed to the vehicle form.
    struct Context {
        std::int32_t id = 1;
        std::int32_t bcode = 1;
        std::int32_t tcode = 1;
        QString titleName1;
        QString titleName3;
    };

    VehicleListPanel(QObject* owner, Context context, Reporter report, QWidget* parent = nullptr);

    // Opens the vehicle of the selected row in the mode (2: a new one for the chosen customer).
    void openVehicle(std::int32_t mode);
    // Reads the list and the customers again.
    void reload();
    // After a form ended: adds the vehicles saved since and reads the rows in view again.
    void refresh();

    QTableView* list() const { return list_; }
    RecordListModel* model() const { return model_; }
    CustomerChoice* customers() const { return customers_; }

  private:
    // The list's columns.
    enum Column { ColNo, ColPlate, ColCustomer, ColName, ColState, ColCount };

    static void readRows(gv::db::Connection& connection, double first, double last,
                         const std::function<void(double, RecordListModel::Row)>& add);

    QObject* owner_;
    Context context_;
    Reporter report_;
    RecordListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    CustomerChoice* customers_ = nullptr;
    QLineEdit* searchNo_ = nullptr;
};

}  // namespace garavio::host
