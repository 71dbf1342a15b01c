/*
 * Lists estimates and orders from the suite database and opens the chosen one, or a new one, in
 * the estimate library's form. The model gets its rows from readRows, one range of order numbers
 * at a time, and the number is each row's key. The buttons lead to openEstimate, which hands the
 * library the caller context together with a record number or a customer. When that form ends,
 * refresh brings the list up to date and restores the selection.
 */
#include "estimate_list_panel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"
#include "platform/values/vb.h"

namespace garavio::host {

EstimateListPanel::EstimateListPanel(QObject* owner, Context context, Reporter report, QWidget* parent)
    : QDialog(parent), owner_(owner), context_(std::move(context)), report_(std::move(report)) {
    setWindowTitle(QStringLiteral("見積注文一覧"));
    Columns columns = twoColumns(this);
    // The model is given a way to open the database, the table and column that hold its keys, and
    // readRows to turn a key range into rows. The seven headings must stay in the order in which
    // readRows fills the cells.
    model_ = new RecordListModel(
        {QStringLiteral("見積注文№"), QStringLiteral("種別"), QStringLiteral("見積日付"),
         QStringLiteral("お客様"), QStringLiteral("車名"), QStringLiteral("拠点"), QStringLiteral("状態")},
        [this](gv::db::Connection& connection) {
            return openSuiteDatabase(connection, report_, QStringLiteral("見積注文一覧"));
        },
        std::make_unique<TableNumbers>(QStringLiteral("TVSEstOrderInfo"), QStringLiteral("[TVSE-OrderNo]")),
        readRows, this);
    model_->setFailureReport(
        [this](const QString& text) { report_(QStringLiteral("見積注文一覧: ") + text); });
    model_->setWidestTexts(ColDate, {QStringLiteral("0000/00/00")});
    // These are the two non-empty states readRows can produce; a further state with a longer text
    // belongs here too.
    model_->setWidestTexts(ColState, {QStringLiteral("削除済"), QStringLiteral("納車済")});
    list_ = newRecordView(this, QStringLiteral("estimates"), model_);
    list_->setMinimumWidth(640);
    list_->setMinimumHeight(360);
    columns.left->addWidget(list_);

    // A number typed goes to its record.
    QFormLayout* search = addSection(columns.right, QStringLiteral("検索"));
    searchNo_ = addField(search, QStringLiteral("見積注文№"), QString(), QStringLiteral("searchNo"));
    connect(searchNo_, &QLineEdit::returnPressed, this, [this] {
        findTypedNumber(list_, searchNo_, report_, QStringLiteral("見積注文一覧"),
                        QStringLiteral("見積注文№"));
    });
    QFormLayout* section = addSection(columns.right, QStringLiteral("新規の見積"));
    // The lambda asks the model for its connection at each call, so the customer choice follows
    // the model's current one.
    customers_ = new CustomerChoice([this] { return model_->connection(); }, this);
    customers_->setObjectName(QStringLiteral("customer"));
    section->addRow(QStringLiteral("お客様"), customers_);
    // A stock vehicle the new estimate's quick wizard takes up at once.
    stockId_ = new QLineEdit(this);
    stockId_->setObjectName(QStringLiteral("stockId"));
    section->addRow(QStringLiteral("在庫車両ID"), stockId_);
    // The first argument is the show mode: 1 opens, 2 makes a new estimate, 3 refers. The second
    // matters for mode 2, where 1 keeps the customer and 2 makes a copy.
    addButtonColumn(columns.right, this,
                    {{QStringLiteral("開く"), QStringLiteral("openButton"), [this] { openEstimate(1); }},
                     {QStringLiteral("参照"), QStringLiteral("referButton"), [this] { openEstimate(3); }},
                     {QStringLiteral("新規"), QStringLiteral("newButton"), [this] { openEstimate(2); }},
                     // A new estimate made from the chosen one: for its customer, or as a copy for another.
                     {QStringLiteral("同一顧客で新規"), QStringLiteral("sameCustomerButton"),
                      [this] { openEstimate(2, 1); }},
                     {QStringLiteral("複写"), QStringLiteral("copyButton"), [this] { openEstimate(2, 2); }}},
                    [this] { reload(); });
    reload();
}

// Reads the records numbered first to last, both ends included, in ascending order, and hands each
// to add under its number.
void EstimateListPanel::readRows(gv::db::Connection& connection, double first, double last,
                                 const std::function<void(double, RecordListModel::Row)>& add) {
    // The left joins keep an estimate in the list even when its vehicle, model name or branch row
    // is missing; those columns are then Null. The values are read by position, 0 to 8, so a
    // change to the SELECT list must be matched in the loop.
    gv::db::Recordset rs;
    // The model by its name where it has a code, else as typed.
    rs.open(
        QStringLiteral(
            "SELECT E.[TVSE-OrderNo], E.[TVSE-Making], E.[TVSE-SakuDT], E.[TVSE-UserNM], V.[TVehi-Aishou2], "
            "P.[TPetNM-Name], S.[TSelfInfo-Env1071], E.[TVSE-OrderFLG], E.[TVSE-DlDate] "
            "FROM ((TVSEstOrderInfo AS E LEFT JOIN TVSVehiInfo AS V ON V.[TVSE-OrderNo2] = 0 AND "
            "V.[TVSE-OrderNo] = E.[TVSE-OrderNo] AND V.[TVSE-StockNo] = E.[TVSE-StockNo]) "
            "LEFT JOIN TPetName AS P ON P.[TPetNM-Maker] = V.[TVehi-AishouMkCd] AND P.[TPetNM-Code] = "
            "V.[TVehi-Aishou]) LEFT JOIN TSelfInfo AS S ON S.[TSelfInfo-No] = 1 AND S.[TSelfInfo-BranchCD] = "
            "E.[TVSE-BranchCD] WHERE E.[TVSE-OrderNo] >= ? AND E.[TVSE-OrderNo] <= ? ORDER BY "
            "E.[TVSE-OrderNo]"),
        connection, {first, last});
    for (; !rs.eof(); rs.moveNext()) {
        QString model = gv::vb::cstr(rs.value(4));
        if (model.isEmpty()) {
            model = gv::vb::cstr(rs.value(5));
        }
        QString state;
        // Deletion is tested before delivery, so a record with a TVSE-DlDate above 0 reads "削除済"
        // even if its order flag is set. Null counts as 0 in both tests, and a record that meets
        // neither keeps an empty state.
        if (gv::vb::clng(gv::vb::nz(rs.value(8), 0)) > 0) {
            state = QStringLiteral("削除済");
        } else if (gv::vb::cbool(gv::vb::nz(rs.value(7), 0))) {
            state = QStringLiteral("納車済");
        }
        // 2 is an order and 1 an estimate; anything else, Null included, leaves the kind cell
        // empty.
        const std::int32_t making = gv::vb::clng(gv::vb::nz(rs.value(1), 0));
        RecordListModel::Row row;
        row.cells = {
            gv::vb::cstr(rs.value(0)),
            making == 2 ? QStringLiteral("注文") : (making == 1 ? QStringLiteral("見積") : QString()),
            gv::vb::isDate(rs.value(2)) ? gv::vb::format(rs.value(2), u"yyyy/mm/dd") : QString(),
            gv::vb::cstr(rs.value(3)),
            model,
            gv::vb::cstr(rs.value(6)),
            state};
        // This key is what currentKey and recordAt later give back for the row, and openEstimate
        // passes it on as the record number.
        add(gv::vb::cdbl(rs.value(0)), std::move(row));
    }
}

// The full version of refresh: it also makes the customer choice forget what it holds and fits the
// columns again. The chosen key is taken before the model changes, because afterwards the same row
// may stand for another record.
void EstimateListPanel::reload() {
    const double chosen = currentKey(list_);
    model_->reload();
    customers_->forget();
    fitColumnsToShownRows(list_);
    chooseAgain(list_, chosen);
}

// Leaves the customer choice and the column widths alone, so the person's place in the panel is
// disturbed as little as possible when a form ends.
void EstimateListPanel::refresh() {
    const double chosen = currentKey(list_);
    model_->refresh();
    chooseAgain(list_, chosen);
}

void EstimateListPanel::openEstimate(std::int32_t mode, std::int32_t newMode) {
    // The estimate library keeps one estimate's form, connection and records at a time: an open
    // estimate comes forward instead of a second one taking them over under it.
    if (bringForwardOpen(
            [](gv::ui::Form& form) { return dynamic_cast<estimate::FQV2VSEO01*>(&form) != nullptr; })) {
        report_(QStringLiteral(
            "見積注文一覧: 見積注文は一度に一つだけ開けます。開いている見積注文を閉じてから開いてください"));
        return;
    }
    // At most one of these is filled; the other stays 0. A plain new estimate takes the chosen
    // customer, every other case the number of the chosen record. With record 120 chosen,
    // openEstimate(2, 1) passes number 120, customer 0 and no stock ID.
    double number = 0;
    double customer = 0;
    if (mode == 2 && newMode == 0) {
        customer = customers_->currentData().toDouble();
    } else {
        const int row = list_->currentIndex().row();
        // The row is -1 when the list has no current entry. Without a record the method ends here,
        // before any entry object is made.
        const std::optional<double> record = model_->recordAt(row);
        if (!record) {
            report_(QStringLiteral("見積注文一覧: 見積・注文を選んでください"));
            return;
        }
        number = *record;
    }
    // A copy for another customer starts with the customer empty and the focus on its name: the
    // customer chosen here is for a new estimate, and the person is told so.
    if (mode == 2 && newMode == 2 && customers_->currentData().toDouble() != 0) {
        // Only a notice: the copy still opens, and customer is still 0, so the choice made in the
        // panel is not handed over.
        report_(QStringLiteral("見積注文一覧: 複写はお客様を空けて開きます。お客様名に入れてください"));
    }
    // The entry carries all the input for the form, so every setter has to run before
    // showEntryForm.
    auto* entry = new estimate::CQV2VSEstOrder(owner_);
    entry->setID(context_.id);
    entry->setBCODE(context_.bcode);
    entry->setTCODE(context_.tcode);
    entry->setTitleName1(context_.titleName1);
    entry->setTitleName3(context_.titleName3);
    entry->setShowMode(mode);
    entry->setDenNo(number);
    entry->setUserNo(customer);
    entry->setNewMode(newMode);
    if (mode == 2 && newMode == 0) {
        entry->setStockID(stockId_->text().trimmed());
    }
    // A saved estimate or order shows in the list once its form has ended.
    showEntryForm(entry, report_, [panel = QPointer<EstimateListPanel>(this)] {
        // The form may outlive this panel. The QPointer becomes null when the panel is destroyed,
        // and the callback then does nothing instead of calling into a deleted object.
        if (panel != nullptr) {
            panel->refresh();
        }
    });
}

}  // namespace garavio::host
