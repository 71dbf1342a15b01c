#include "caller_context.h"

#include "vehicle_library/cqv2ccmnvehi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSysInfo>

#include <limits>

namespace garavio::host {

void CallerContext::applyTo(CQV2CCMNVEHI& library) const {
    library.setBCODE(bcode);
    library.setID(id);
    library.setComputerName(computerName.isEmpty() ? QSysInfo::machineHostName() : computerName);
    library.setTitleName1(titleName1);
    library.setTitleName2(titleName2);
    library.setTitleName3(titleName3);
    library.setSystemSelect(systemSelect);
}

namespace {

QSpinBox* numberBox(std::int32_t value, const QString& name) {
    auto* box = new QSpinBox;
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

CallerContextDialog::CallerContextDialog(CallerContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("呼び出し元の設定"));
    auto* form = new QFormLayout(this);
    bcode_ = numberBox(context.bcode, QStringLiteral("bcode"));
    id_ = numberBox(context.id, QStringLiteral("id"));
    computerName_ = textBox(context.computerName, QStringLiteral("computerName"));
    computerName_->setPlaceholderText(QSysInfo::machineHostName());
    title1_ = textBox(context.titleName1, QStringLiteral("titleName1"));
    title2_ = textBox(context.titleName2, QStringLiteral("titleName2"));
    title3_ = textBox(context.titleName3, QStringLiteral("titleName3"));
    systemSelect_ = new QComboBox;
    systemSelect_->setObjectName(QStringLiteral("systemSelect"));
    systemSelect_->addItems({QStringLiteral("GARAVIO"), QStringLiteral("VORNIQ")});
    systemSelect_->setCurrentText(context.systemSelect);
    form->addRow(QStringLiteral("支店 (BCODE)"), bcode_);
    form->addRow(QStringLiteral("担当者 (ID)"), id_);
    form->addRow(QStringLiteral("端末 (ComputerName)"), computerName_);
    form->addRow(QStringLiteral("タイトル1 (TitleName1)"), title1_);
    form->addRow(QStringLiteral("タイトル2 (TitleName2)"), title2_);
    form->addRow(QStringLiteral("タイトル3 (TitleName3)"), title3_);
    form->addRow(QStringLiteral("システム (SystemSelect)"), systemSelect_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    auto* store = buttons->addButton(QStringLiteral("設定"), QDialogButtonBox::AcceptRole);
    store->setObjectName(QStringLiteral("storeButton"));
    // Enter in any field stores, which is what every field here is for.
    store->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CallerContextDialog::store);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void CallerContextDialog::store() {
    context_.bcode = bcode_->value();
    context_.id = id_->value();
    context_.computerName = computerName_->text();
    context_.titleName1 = title1_->text();
    context_.titleName2 = title2_->text();
    context_.titleName3 = title3_->text();
    context_.systemSelect = systemSelect_->currentText();
    accept();
}

}  // namespace garavio::host
