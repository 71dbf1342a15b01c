/*
 * Holds what a calling program hands to the vehicle library and lets a user edit it. applyTo
 * copies the plain settings into the library, then loads the vehicle and customer records by
 * number from the suite's database. The dialog edits the same context by reference but writes to
 * it only in store(), so cancelling leaves it unchanged. In both halves a vehicle or customer
 * number of 0 means none.
 */
#include "caller_context.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "vehicle_library/cqv2ccmnvehi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace garavio::host {

namespace {

// The row of a table with that number, as the record an editor hands over; none when the
// table has no such row.
std::shared_ptr<gv::suite::clsCCOL> readRecord(gv::db::Connection& connection, QStringView table,
                                               QStringView numberColumn, double number) {
    gv::db::Recordset rs;
    // Identifiers can't be bound as parameters, so the table and column go into the text and must
    // come from constants; only the number is bound. The brackets are needed for the hyphen in
    // names such as TVehi-No.
    rs.open(QStringLiteral("SELECT * FROM %1 WHERE [%2]=?").arg(table, numberColumn), connection, {number});
    if (rs.eof()) {
        return nullptr;
    }
    auto record = std::make_shared<gv::suite::clsCCOL>();
    record->LoadRecord(rs);
    return record;
}

}  // namespace

// Returns an empty string on success, otherwise a message to show. A failure undoes nothing: the
// plain settings stay applied, and a record that was found is set even when the other is missing.
QString CallerContext::applyTo(CQV2CCMNVEHI& library) const {
    library.setBCODE(bcode);
    library.setID(id);
    library.setComputerName(computerName.isEmpty() ? gv::suite::SysHelper().WorkstationName() : computerName);
    library.setTitleName1(titleName1);
    library.setTitleName2(titleName2);
    library.setTitleName3(titleName3);
    library.setSystemSelect(systemSelect);
    // With neither record asked for, the database is never opened, so its absence can't fail the
    // call.
    if (vehicleNo <= 0 && customerNo <= 0) {
        return {};
    }
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection) != 0) {
        return QStringLiteral("スイートのデータベースを開けません");
    }
    QStringList missing;
    if (vehicleNo > 0) {
        if (auto vehicle = readRecord(connection, u"TVehiInfo", u"TVehi-No", vehicleNo)) {
            library.setVehiInfo(vehicle);
        } else {
            missing.append(QStringLiteral("車両 %1").arg(vehicleNo));
        }
    }
    if (customerNo > 0) {
        if (auto customer = readRecord(connection, u"TUserInfo", u"TUser-No", customerNo)) {
            library.setSeikyuInfo(customer);
        } else {
            missing.append(QStringLiteral("請求先 %1").arg(customerNo));
        }
    }
    // With vehicle 12 and customer 34 both absent, this gives "車両 12、請求先 34 はありません".
    return missing.isEmpty() ? QString()
                             : missing.join(QStringLiteral("、")) + QStringLiteral(" はありません");
}

namespace {

QSpinBox* numberBox(std::int32_t value, const QString& name) {
    auto* box = new QSpinBox;
    // The range must precede the value: a new QSpinBox spans 0 to 99 and would clamp 1001 to 99.
    box->setRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    box->setValue(value);
    box->setObjectName(name);
    return box;
}

QLineEdit* textBox(const QString& text, const QString& name) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    return box;
}

}  // namespace

// The context must outlive the dialog, which keeps a reference to it.
CallerContextDialog::CallerContextDialog(CallerContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("呼び出し元の設定"));
    auto* form = new QFormLayout(this);
    bcode_ = numberBox(context.bcode, QStringLiteral("bcode"));
    id_ = numberBox(context.id, QStringLiteral("id"));
    tcode_ = numberBox(context.tcode, QStringLiteral("tcode"));
    pgName_ = new QComboBox;
    pgName_->setObjectName(QStringLiteral("pgName"));
    pgName_->addItem(QStringLiteral("なし"), QString());
    for (const QString& program :
         {QStringLiteral("QV2XDB61"), QStringLiteral("QV2XDB63"), QStringLiteral("QV2XDH61"),
          QStringLiteral("QV2XDH62"), QStringLiteral("QV2XDH63")}) {
        pgName_->addItem(program, program);
    }
    // findData gives -1 for a program not in the list; max turns that into row 0, なし, and storing
    // then leaves pgName empty.
    pgName_->setCurrentIndex(std::max(0, pgName_->findData(context.pgName)));
    computerName_ = textBox(context.computerName, QStringLiteral("computerName"));
    computerName_->setPlaceholderText(gv::suite::SysHelper().WorkstationName());
    title1_ = textBox(context.titleName1, QStringLiteral("titleName1"));
    title2_ = textBox(context.titleName2, QStringLiteral("titleName2"));
    title3_ = textBox(context.titleName3, QStringLiteral("titleName3"));
    systemSelect_ = new QComboBox;
    systemSelect_->setObjectName(QStringLiteral("systemSelect"));
    systemSelect_->addItems({QStringLiteral("GARAVIO"), QStringLiteral("VORNIQ")});
    // A name not in the list leaves the first entry selected, as the box isn't editable.
    systemSelect_->setCurrentText(context.systemSelect);
    vehicleNo_ = numberBox(std::int32_t(context.vehicleNo), QStringLiteral("vehicleNo"));
    // Raising the minimum lifts a negative number to 0, and the special text is shown at the
    // minimum, so 0 reads なし.
    vehicleNo_->setMinimum(0);
    vehicleNo_->setSpecialValueText(QStringLiteral("なし"));
    customerNo_ = numberBox(std::int32_t(context.customerNo), QStringLiteral("customerNo"));
    customerNo_->setMinimum(0);
    customerNo_->setSpecialValueText(QStringLiteral("なし"));
    // The fields were made without a parent; addRow gives them to the dialog, which then deletes
    // them.
    form->addRow(QStringLiteral("支店"), bcode_);
    form->addRow(QStringLiteral("担当者"), id_);
    form->addRow(QStringLiteral("店舗"), tcode_);
    form->addRow(QStringLiteral("呼び出し元"), pgName_);
    form->addRow(QStringLiteral("端末名"), computerName_);
    form->addRow(QStringLiteral("タイトル1"), title1_);
    form->addRow(QStringLiteral("タイトル2"), title2_);
    form->addRow(QStringLiteral("タイトル3"), title3_);
    form->addRow(QStringLiteral("システム"), systemSelect_);
    form->addRow(QStringLiteral("車両番号"), vehicleNo_);
    form->addRow(QStringLiteral("請求先番号"), customerNo_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    auto* store = buttons->addButton(QStringLiteral("設定"), QDialogButtonBox::AcceptRole);
    store->setObjectName(QStringLiteral("storeButton"));
    // Enter in any field stores, which is what every field here is for.
    store->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // Connected to store() rather than accept(), so the values are written before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &CallerContextDialog::store);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void CallerContextDialog::store() {
    context_.bcode = bcode_->value();
    context_.id = id_->value();
    context_.tcode = tcode_->value();
    // The item's data is read, not its label, so なし stores an empty string.
    context_.pgName = pgName_->currentData().toString();
    context_.computerName = computerName_->text();
    context_.titleName1 = title1_->text();
    context_.titleName2 = title2_->text();
    context_.titleName3 = title3_->text();
    context_.systemSelect = systemSelect_->currentText();
    context_.vehicleNo = vehicleNo_->value();
    context_.customerNo = customerNo_->value();
    // Comes last, so whoever sees the dialog accepted finds the context already updated.
    accept();
}

}  // namespace garavio::host
