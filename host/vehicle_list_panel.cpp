/*
 * Builds a dialog with the record list on the left and a number search, a customer choice and
 * buttons on the right. Rows reach the view through model_, which is given callbacks for opening
 * the database and for reading a range of keys with readRows. Four buttons lead to openVehicle
 * with a mode number, and the end of a form it showed leads back to refresh. Both ways of
 * rereading note the current key first and choose it again afterwards.
 */
#include "vehicle_list_panel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"
#include "platform/values/vb.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::host {

VehicleListPanel::VehicleListPanel(QObject* owner, Context context, Reporter report, QWidget* parent)
    : QDialog(parent), owner_(owner), context_(std::move(context)), report_(std::move(report)) {
    setWindowTitle(QStringLiteral("車両一覧"));
    Columns columns = twoColumns(this);
    // The five headings stand in the order in which readRows fills its cells. TableNumbers is
    // given the same table and key column that readRows ranges over, so a change to one needs the
    // other.
    model_ = new RecordListModel(
        {QStringLiteral("管理番号"), QStringLiteral("登録番号"), QStringLiteral("得意先"),
         QStringLiteral("車名"), QStringLiteral("状態")},
        [this](gv::db::Connection& connection) {
            return openSuiteDatabase(connection, report_, QStringLiteral("車両一覧"));
        },
        std::make_unique<TableNumbers>(QStringLiteral("TVehiInfo"), QStringLiteral("[TVehi-No]")), readRows,
        this);
    model_->setFailureReport([this](const QString& text) { report_(QStringLiteral("車両一覧: ") + text); });
    list_ = newRecordView(this, QStringLiteral("vehicles"), model_);
    list_->setMinimumWidth(560);
    list_->setMinimumHeight(420);
    columns.left->addWidget(list_);

    // A number typed goes to its record.
    QFormLayout* search = addSection(columns.right, QStringLiteral("検索"));
    searchNo_ = addField(search, QStringLiteral("管理番号"), QString(), QStringLiteral("searchNo"));
    connect(searchNo_, &QLineEdit::returnPressed, this, [this] {
        findTypedNumber(list_, searchNo_, report_, QStringLiteral("車両一覧"), QStringLiteral("管理番号"));
    });
    QFormLayout* section = addSection(columns.right, QStringLiteral("新規車両"));
    // The choice gets a function, not a connection, so it asks model_ at the moment of the call;
    // model_ must be set by then.
    customers_ = new CustomerChoice([this] { return model_->connection(); }, this);
    customers_->setObjectName(QStringLiteral("customer"));
    section->addRow(QStringLiteral("得意先"), customers_);
    addButtonColumn(columns.right, this,
                    {{QStringLiteral("新規"), QStringLiteral("newButton"), [this] { openVehicle(2); }},
                     {QStringLiteral("開く"), QStringLiteral("openButton"), [this] { openVehicle(1); }},
                     {QStringLiteral("参照"), QStringLiteral("referButton"), [this] { openVehicle(3); }},
                     {QStringLiteral("制限"), QStringLiteral("limitedButton"), [this] { openVehicle(4); }}},
                    [this] { reload(); });
    // Stays last, because reload uses model_, list_ and customers_.
    reload();
}

// Reads the records with keys from first to last, both ends included, and hands them to add in
// ascending order. A range without records calls add not once.
void VehicleListPanel::readRows(gv::db::Connection& connection, double first, double last,
                                const std::function<void(double, RecordListModel::Row)>& add) {
    gv::db::Recordset rs;
    // The model by its name where it has a code, else as typed, else the type designation.
    rs.open(QStringLiteral(
                "SELECT [TVehi-No], [TRiku-Name], [TVehi-PlateBunrui], [TVehi-PlateKana], [TVehi-PlateNo], "
                "[TVehi-Tokuisaki], [TVehi-Katasiki], [TVehi-Aishou2], [TVehi-DlDate], [TPetNM-Name] "
                "FROM (TVehiInfo LEFT JOIN TRikuInfo ON [TRiku-Code] = [TVehi-PlateRiku]) LEFT JOIN "
                "TPetName ON [TPetNM-Maker] = [TVehi-AishouMkCd] AND [TPetNM-Code] = [TVehi-Aishou] "
                "WHERE [TVehi-No] >= ? AND [TVehi-No] <= ? ORDER BY [TVehi-No]"),
            connection, {first, last});
    for (; !rs.eof(); rs.moveNext()) {
        QString model = gv::vb::cstr(rs.value(9));
        // Column 7 is tried before 6, and the first text found stays: with 9 empty and 7 holding
        // "X", the pass for 6 changes nothing.
        for (int column : {7, 6}) {
            if (model.isEmpty()) {
                model = gv::vb::cstr(rs.value(column));
            }
        }
        RecordListModel::Row row;
        // The four plate parts are joined without a separator. A null in column 8 counts as 0 and
        // leaves the state empty; a value above 0 marks the row.
        row.cells = {gv::vb::cstr(rs.value(0)),
                     gv::vb::cstr(rs.value(1)) + gv::vb::cstr(rs.value(2)) + gv::vb::cstr(rs.value(3)) +
                         gv::vb::cstr(rs.value(4)),
                     gv::vb::cstr(rs.value(5)), model,
                     gv::vb::clng(gv::vb::nz(rs.value(8), 0)) > 0 ? QStringLiteral("削除済") : QString()};
        add(gv::vb::cdbl(rs.value(0)), std::move(row));
    }
}

void VehicleListPanel::reload() {
    const double chosen = currentKey(list_);
    model_->reload();
    customers_->forget();
    chooseAgain(list_, chosen);
}

// Unlike reload, this leaves customers_ as it is.
void VehicleListPanel::refresh() {
    const double chosen = currentKey(list_);
    model_->refresh();
    chooseAgain(list_, chosen);
}

// Mode 2 passes a customer and leaves the number 0; the other modes pass the selected row's number
// and leave the customer 0.
void VehicleListPanel::openVehicle(std::int32_t mode) {
    double number = 0;
    double customer = 0;
    if (mode == 2) {
        // Data that does not convert to a number gives 0, which stands for no customer.
        customer = customers_->currentData().toDouble();
    } else {
        const int row = list_->currentIndex().row();
        const std::optional<double> record = model_->recordAt(row);
        if (!record) {
            report_(QStringLiteral("車両一覧: 車両を選んでください"));
            return;
        }
        number = *record;
    }
    // A vehicle this program has open already comes forward instead of a second window on it.
    if (mode == 1 && bringForwardOpen([number](gv::ui::Form& form) {
            const auto* open = dynamic_cast<vehicle_info::FQV2XD112*>(&form);
            return open != nullptr && open->isShown() && open->screenMode() == 1 && open->vehiNo() == number;
        })) {
        report_(QStringLiteral("車両一覧: 車両 %1 はもう開いています").arg(number));
        return;
    }
    auto* entry = new vehicle_info::CQV2XD112(owner_);
    entry->setID(context_.id);
    entry->setBCODE(context_.bcode);
    entry->setTCODE(context_.tcode);
    entry->setTitleName1(context_.titleName1);
    entry->setTitleName3(context_.titleName3);
    entry->setShowMode(mode);
    entry->setVehiNo(number);
    entry->setUserNo(customer);
    // A saved vehicle shows in the list once its form has ended.
    showEntryForm(entry, report_, [panel = QPointer<VehicleListPanel>(this)] {
        if (panel != nullptr) {
            panel->refresh();
        }
    });
}

}  // namespace garavio::host
