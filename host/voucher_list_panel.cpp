#include "voucher_list_panel.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"

namespace garavio::host {

namespace {

enum Column { ColNo, ColType, ColBranch, ColStore, ColCustomer, ColVehicle, ColDate, ColState, ColCount };

QString cellText(const gv::Value& v) {
    return gv::vb::isNull(v) || !v.isValid() ? QString() : gv::vb::cstr(v);
}

}  // namespace

VoucherListPanel::VoucherListPanel(QObject* owner, Context context, Reporter report, QWidget* parent)
    : QDialog(parent), owner_(owner), context_(std::move(context)), report_(std::move(report)) {
    setWindowTitle(QStringLiteral("伝票一覧"));
    Columns columns = twoColumns(this);
    list_ = new QTableWidget(0, ColCount, this);
    list_->setObjectName(QStringLiteral("vouchers"));
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("伝票№"), QStringLiteral("種別"), QStringLiteral("支店"), QStringLiteral("店舗"),
         QStringLiteral("得意先"), QStringLiteral("車両"), QStringLiteral("日付"), QStringLiteral("状態")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumWidth(640);
    columns.left->addWidget(list_);

    QFormLayout* section = addSection(columns.right, QStringLiteral("新規伝票 (ShowMode 2)"));
    customerNo_ =
        addField(section, QStringLiteral("得意先番号"), QStringLiteral("1001"), QStringLiteral("userNo"));
    vehicleNo_ = addField(section, QStringLiteral("車両番号"), QStringLiteral("1"), QStringLiteral("vehiNo"));
    auto* buttons = new QVBoxLayout;
    auto add = [&](const QString& caption, const QString& name, std::int32_t mode, bool numbered) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, mode, numbered] { openVoucher(mode, numbered); });
        buttons->addWidget(button);
    };
    add(QStringLiteral("新規"), QStringLiteral("newButton"), 2, false);
    add(QStringLiteral("開く"), QStringLiteral("openButton"), 1, true);
    add(QStringLiteral("参照"), QStringLiteral("referButton"), 3, true);
    add(QStringLiteral("赤伝"), QStringLiteral("reverseButton"), 2, true);
    auto* refresh = new QPushButton(QStringLiteral("一覧の更新"), this);
    refresh->setAutoDefault(false);
    connect(refresh, &QPushButton::clicked, this, &VoucherListPanel::reload);
    buttons->addWidget(refresh);
    columns.right->addLayout(buttons);
    columns.right->addStretch();
    reload();
}

void VoucherListPanel::reload() {
    list_->setRowCount(0);
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection) != 0) {
        report_(QStringLiteral("伝票一覧: スイートのデータベースを開けません"));
        return;
    }
    gv::db::Recordset rs;
    rs.open(QStringLiteral(
                "SELECT [TDenBase-No], [TGuide-Title], [TDenBase-BranchCD], [TDenBase-TCODE], "
                "[TDenBase-TokuNo], [TDenBase-VehiNo], [TDenBase-IriDT], [TDenBase-UriDT], [TDenBase-Type], "
                "[TDenBase-DlDate] FROM TDenBaseInfo LEFT JOIN TGuide ON [TGuide-TitleNo] = 1003 AND "
                "[TGuide-Code] = [TDenBase-Type] WHERE [TDenBase-No2] = 0 ORDER BY [TDenBase-No]"),
            connection);
    for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
        list_->insertRow(row);
        const bool reversal = gv::vb::clng(rs.value(8)) == 9;
        const QString dateText = cellText(gv::vb::isNull(rs.value(7)) ? rs.value(6) : rs.value(7)).left(10);
        const QStringList cells = {cellText(rs.value(0)),
                                   reversal ? QStringLiteral("赤伝") : cellText(rs.value(1)),
                                   cellText(rs.value(2)),
                                   cellText(rs.value(3)),
                                   cellText(rs.value(4)),
                                   cellText(rs.value(5)),
                                   dateText,
                                   gv::vb::clng(rs.value(9)) > 0 ? QStringLiteral("削除済") : QString()};
        for (int c = 0; c < ColCount; ++c) {
            list_->setItem(row, c, new QTableWidgetItem(cells[c]));
        }
    }
    if (list_->rowCount() > 0) {
        list_->selectRow(0);
    }
}

void VoucherListPanel::openVoucher(std::int32_t mode, bool withSelectedNumber) {
    auto* entry = new voucher::CQV2XD122(owner_);
    entry->setID(context_.id);
    entry->setTitleName1(context_.titleName1);
    entry->setTitleName3(context_.titleName3);
    entry->setShowMode(mode);
    double number = 0;
    if (withSelectedNumber) {
        const int row = list_->currentRow();
        if (row < 0) {
            report_(QStringLiteral("伝票一覧: 伝票を選んでください"));
            delete entry;
            return;
        }
        number = list_->item(row, ColNo)->text().toDouble();
        // A voucher opens with its own branch and store as the host's.
        entry->setBCODE(list_->item(row, ColBranch)->text().toInt());
        entry->setTCODE(list_->item(row, ColStore)->text().toInt());
        entry->setVehiNo(0);
        entry->setUserNo(0);
    } else {
        entry->setBCODE(context_.bcode);
        entry->setTCODE(context_.tcode);
        entry->setVehiNo(vehicleNo_->text().trimmed().toDouble());
        entry->setUserNo(customerNo_->text().trimmed().toDouble());
    }
    entry->setDenNo(number);
    Reporter report = report_;
    connect(entry, &voucher::CQV2XD122::TerminateForm, entry, [entry, report](std::int32_t next) {
        report(QStringLiteral("TerminateForm(%1)").arg(next));
        entry->deleteLater();
    });
    entry->ShowForm();
}

}  // namespace garavio::host
