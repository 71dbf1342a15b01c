#include "voucher_list_panel.h"

#include "database_notice.h"
#include "panel_support.h"
#include "record_list_model.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTimer>

#include "outside/plate_text.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/units.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/reversal_refusal.h"

namespace garavio::host {

namespace {

// Branch and store stay at the end: a voucher opens with them, a person rarely reads them.
// The voucher's columns in the list's query.
enum Field {
    FNo,
    FTypeName,
    FBranch,
    FStore,
    FCustomerNo,
    FCustomerName,
    FVehicleNo,
    FEstimateDay,
    FReservation,
    FIntakeDay,
    FSaleDay,
    FType,
    FDeleted,
    FBilling,
    FModel,
    FPlate,  // the plate's five columns, kPlateColumns
};

// The day a voucher of this type is known by: an estimate's day, a reservation's hour, an
// intake's day, a sale's (transfer's, reversal's) day; another of its days when that is empty.
QString dayOf(const gv::db::Recordset& rs) {
    const auto day = [&](int field) -> QDateTime {
        const gv::Value value = rs.value(field);
        return gv::vb::isNull(value) || !value.isValid() ? QDateTime() : gv::vb::cdate(value).toDateTime();
    };
    const std::int32_t type = gv::vb::clng(gv::vb::nz(rs.value(FType), 0));
    if (type == 2 && day(FReservation).isValid()) {
        return day(FReservation).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    }
    const int first = type == 1 ? FEstimateDay : type == 3 ? FIntakeDay : FSaleDay;
    for (const int field : {first, int(FSaleDay), int(FIntakeDay), int(FEstimateDay)}) {
        if (day(field).isValid()) {
            return day(field).toString(QStringLiteral("yyyy/MM/dd"));
        }
    }
    return {};
}

// What a person must know before opening a voucher: deleted, reversed, its billing closed.
QString stateOf(const gv::db::Recordset& rs, const QSet<double>& reversed) {
    QStringList state;
    if (gv::vb::clng(gv::vb::nz(rs.value(FDeleted), 0)) > 0) {
        state << QStringLiteral("削除済");
    }
    if (reversed.contains(gv::vb::cdbl(rs.value(FNo)))) {
        state << QStringLiteral("赤伝済");
    }
    const std::int32_t billing = gv::vb::clng(gv::vb::nz(rs.value(FBilling), 0));
    if (billing == 6) {
        state << QStringLiteral("仮締め");
    } else if (billing == 7) {
        state << QStringLiteral("締め済");
    }
    return state.join(QStringLiteral("・"));
}

}  // namespace

namespace {

// The list's statements, searched by the voucher's number (its customer's where the list is
// narrowed to one): a page of rows and the reversals of its vouchers.
QString customerCondition(double customer) {
    return customer > 0 ? QStringLiteral("TDenBaseInfo.[TDenBase-TokuNo] = ? AND ") : QString();
}

gv::db::Parameters withCustomer(double customer, gv::db::Parameters parameters) {
    if (customer > 0) {
        parameters.prepend(customer);
    }
    return parameters;
}

}  // namespace

VoucherListPanel::VoucherListPanel(QObject* owner, Context context, Reporter report, QWidget* parent)
    : QDialog(parent), owner_(owner), context_(std::move(context)), report_(std::move(report)) {
    setWindowTitle(QStringLiteral("伝票一覧"));
    // The list takes every size the person gives the window.
    setSizeGripEnabled(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(databaseNoticeLabel(suiteDatabaseProblem()));
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);

    model_ = new RecordListModel(
        {QStringLiteral("伝票№"), QStringLiteral("種別"), QStringLiteral("日付"), QStringLiteral("得意先"),
         QStringLiteral("車両"), QStringLiteral("状態"), QStringLiteral("支店"), QStringLiteral("店舗")},
        [this](gv::db::Connection& connection) {
            return openSuiteDatabase(connection, report_, QStringLiteral("伝票一覧"));
        },
        std::make_unique<TableNumbers>(
            QStringLiteral("TDenBaseInfo"), QStringLiteral("TDenBaseInfo.[TDenBase-No]"),
            [this] {
                return TableNumbers::Condition{
                    customerCondition(customer_) + QStringLiteral("TDenBaseInfo.[TDenBase-No2] = 0"),
                    withCustomer(customer_, {})};
            }),
        [this](gv::db::Connection& connection, double first, double last,
               const std::function<void(double, RecordListModel::Row)>& add) {
            readRows(connection, first, last, add);
        },
        this);
    model_->setRightAligned({ColNo, ColBranch, ColStore});
    model_->setWidestTexts(ColDate, {QStringLiteral("0000/00/00 00:00")});
    model_->setWidestTexts(ColState, {QStringLiteral("削除済・赤伝済・締め済")});
    model_->setFailureReport([this](const QString& text) { report_(QStringLiteral("伝票一覧: ") + text); });
    list_ = newRecordView(this, QStringLiteral("vouchers"), model_);
    list_->verticalHeader()->hide();
    row->addWidget(list_, 1);

    auto* side = new QVBoxLayout;
    row->addLayout(side);
    QFormLayout* search = addSection(side, QStringLiteral("検索"));
    // A number typed goes to its voucher; a customer's number narrows the list to his vouchers.
    searchNo_ = addField(search, QStringLiteral("伝票№"), QString(), QStringLiteral("searchNo"));
    customerFilter_ =
        addField(search, QStringLiteral("得意先番号で絞込"), QString(), QStringLiteral("customerFilter"));
    connect(searchNo_, &QLineEdit::returnPressed, this, &VoucherListPanel::findNumber);
    connect(customerFilter_, &QLineEdit::returnPressed, this, &VoucherListPanel::narrowToCustomer);
    QFormLayout* section = addSection(side, QStringLiteral("新規伝票"));
    customerNo_ =
        addField(section, QStringLiteral("得意先番号"), QStringLiteral("1001"), QStringLiteral("userNo"));
    vehicleNo_ = addField(section, QStringLiteral("車両番号"), QStringLiteral("1"), QStringLiteral("vehiNo"));
    addButtonColumn(
        side, this,
        {{QStringLiteral("新規"), QStringLiteral("newButton"), [this] { openVoucher(2, false); }},
         {QStringLiteral("開く"), QStringLiteral("openButton"), [this] { openVoucher(1, true); }},
         {QStringLiteral("参照"), QStringLiteral("referButton"), [this] { openVoucher(3, true); }},
         {QStringLiteral("赤伝"), QStringLiteral("reverseButton"), [this] { openVoucher(2, true); }}},
        [this] { reload(); });
    reload();

    resize(900, 600);
}

void VoucherListPanel::readRows(gv::db::Connection& connection, double first, double last,
                                const std::function<void(double, RecordListModel::Row)>& add) const {
    // The reversals of the page's vouchers, by the index of the voucher they reverse.
    QSet<double> reversed;
    gv::db::Recordset reversals;
    reversals.open(
        QStringLiteral("SELECT [TDenBase-AkaDenNo] FROM TDenBaseInfo WHERE [TDenBase-AkaDenNo] >= ? AND "
                       "[TDenBase-AkaDenNo] <= ? AND [TDenBase-Type] = 9 AND [TDenBase-No2] = 0 AND "
                       "[TDenBase-DlDate] = 0"),
        connection, {first, last});
    for (; !reversals.eof(); reversals.moveNext()) {
        reversed.insert(gv::vb::cdbl(gv::vb::nz(reversals.value(0), 0)));
    }
    reversals.close();

    gv::db::Recordset rs;
    rs.open(
        QStringLiteral(
            "SELECT TDenBaseInfo.[TDenBase-No], TGuide.[TGuide-Title], TDenBaseInfo.[TDenBase-BranchCD], "
            "TDenBaseInfo.[TDenBase-TCODE], TDenBaseInfo.[TDenBase-TokuNo], TUserInfo.[TUser-Name1], "
            "TDenBaseInfo.[TDenBase-VehiNo], TDenBaseInfo.[TDenBase-MiDT], TDenBaseInfo.[TDenBase-YoDT], "
            "TDenBaseInfo.[TDenBase-IriDT], TDenBaseInfo.[TDenBase-UriDT], TDenBaseInfo.[TDenBase-Type], "
            "TDenBaseInfo.[TDenBase-DlDate], TDenBaseInfo.[TDenBase-SeikyuFLG], TPetName.[TPetNM-Name], ") +
            gv::outside::kPlateColumns +
            QStringLiteral(" FROM ((((TDenBaseInfo LEFT JOIN TGuide ON TGuide.[TGuide-TitleNo] = 1003 AND "
                           "TGuide.[TGuide-Code] = TDenBaseInfo.[TDenBase-Type]) "
                           "LEFT JOIN TUserInfo ON TUserInfo.[TUser-No] = TDenBaseInfo.[TDenBase-TokuNo]) "
                           "LEFT JOIN TVehiInfo ON TVehiInfo.[TVehi-No] = TDenBaseInfo.[TDenBase-VehiNo]) ") +
            gv::outside::kPlateJoin +
            QStringLiteral(
                ") LEFT JOIN TPetName ON TPetName.[TPetNM-Maker] = TVehiInfo.[TVehi-AishouMkCd] AND "
                "TPetName.[TPetNM-Code] = TVehiInfo.[TVehi-Aishou] WHERE ") +
            customerCondition(customer_) +
            QStringLiteral("TDenBaseInfo.[TDenBase-No2] = 0 AND TDenBaseInfo.[TDenBase-No] >= ? AND "
                           "TDenBaseInfo.[TDenBase-No] <= ? ORDER BY TDenBaseInfo.[TDenBase-No]"),
        connection, withCustomer(customer_, {first, last}));
    for (; !rs.eof(); rs.moveNext()) {
        const bool reversal = gv::vb::clng(gv::vb::nz(rs.value(FType), 0)) == 9;
        const bool hasVehicle = gv::vb::cdbl(gv::vb::nz(rs.value(FVehicleNo), 0)) != 0;
        const QString vehicle =
            hasVehicle ? QStringLiteral("%1  %2")
                             .arg(gv::outside::plateText(rs, FPlate), gv::vb::cstr(rs.value(FModel)))
                             .trimmed()
                       : QString();
        RecordListModel::Row row;
        row.cells = {gv::vb::cstr(rs.value(FNo)),
                     reversal ? QStringLiteral("赤伝") : gv::vb::cstr(rs.value(FTypeName)),
                     dayOf(rs),
                     gv::vb::cstr(rs.value(FCustomerName)),
                     vehicle,
                     stateOf(rs, reversed),
                     gv::vb::cstr(rs.value(FBranch)),
                     gv::vb::cstr(rs.value(FStore))};
        // The customer's and vehicle's numbers, for the person who types them into 新規.
        row.tips = QStringList(ColCount, QString());
        row.tips[ColCustomer] = QStringLiteral("得意先番号 %1").arg(gv::vb::cstr(rs.value(FCustomerNo)));
        if (hasVehicle) {
            row.tips[ColVehicle] = QStringLiteral("車両番号 %1").arg(gv::vb::cstr(rs.value(FVehicleNo)));
        }
        add(gv::vb::cdbl(rs.value(FNo)), std::move(row));
    }
}

void VoucherListPanel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!sized_) {
        sized_ = true;
        // Once the window is laid out with the fonts it shows.
        QTimer::singleShot(0, this, &VoucherListPanel::fitColumns);
    }
}

void VoucherListPanel::fitColumns() {
    // Wide enough to show every column whole, within the screen; the person may make it
    // smaller or larger.
    QHeaderView* header = list_->horizontalHeader();
    header->setStretchLastSection(false);
    fitColumnsToShownRows(list_);
    const int wanted = header->length() + list_->verticalScrollBar()->sizeHint().width();
    header->setStretchLastSection(true);
    layout()->activate();
    const int grow = wanted - list_->viewport()->width();
    if (grow > 0) {
        // Wider as far as the screen goes.
        const int room =
            gv::ui::toPixels(gv::ui::Env::get().screen().width) - gv::ui::FormWindow::kFrameWidthPx;
        resize(std::max(width(), std::min(width() + grow, room)), height());
    }
    // Moved in from an edge it runs past, its columns' width or its place given.
    keepOnScreen(*this);
}

void VoucherListPanel::reload() {
    const double chosen = currentKey(list_);
    model_->reload();
    chooseAgain(list_, chosen);
}

void VoucherListPanel::refresh() {
    const double chosen = currentKey(list_);
    model_->refresh();
    chooseAgain(list_, chosen);
}

void VoucherListPanel::findNumber() {
    findTypedNumber(list_, searchNo_, report_, QStringLiteral("伝票一覧"), QStringLiteral("伝票№"));
}

void VoucherListPanel::narrowToCustomer() {
    const QString text = customerFilter_->text().trimmed();
    bool ok = text.isEmpty();
    const double customer = ok ? 0 : text.normalized(QString::NormalizationForm_KC).toDouble(&ok);
    if (!ok || customer < 0) {
        report_(
            QStringLiteral("伝票一覧: 得意先番号は数字で入れてください（%1）").arg(typedForMessage(text)));
        return;
    }
    customer_ = customer;
    const double chosen = currentKey(list_);
    model_->readAgain();
    chooseAgain(list_, chosen);
}

void VoucherListPanel::openVoucher(std::int32_t mode, bool withSelectedNumber) {
    // The voucher library keeps one voucher's records at a time: an open voucher comes forward
    // instead of a second one replacing its records under it.
    if (bringForwardOpen(
            [](gv::ui::Form& form) { return dynamic_cast<voucher::FQV2XD122*>(&form) != nullptr; })) {
        report_(QStringLiteral(
            "伝票一覧: 伝票は一度に一つだけ開けます。開いている伝票を閉じてから開いてください"));
        return;
    }
    auto* entry = new voucher::CQV2XD122(owner_);
    entry->setID(context_.id);
    entry->setTitleName1(context_.titleName1);
    entry->setTitleName3(context_.titleName3);
    entry->setShowMode(mode);
    double number = 0;
    if (withSelectedNumber) {
        const int row = list_->currentIndex().row();
        const std::optional<double> record = model_->recordAt(row);
        if (!record) {
            report_(QStringLiteral("伝票一覧: 伝票を選んでください"));
            delete entry;
            return;
        }
        number = *record;
        if (mode == 2 && !reversible(number)) {
            delete entry;
            return;
        }
        // A voucher opens with its own branch and store as the host's.
        entry->setBCODE(model_->text(row, ColBranch).toInt());
        entry->setTCODE(model_->text(row, ColStore).toInt());
        entry->setVehiNo(0);
        entry->setUserNo(0);
    } else {
        entry->setBCODE(context_.bcode);
        entry->setTCODE(context_.tcode);
        entry->setVehiNo(vehicleNo_->text().trimmed().toDouble());
        entry->setUserNo(customerNo_->text().trimmed().toDouble());
    }
    entry->setDenNo(number);
    // A saved voucher shows in the list once its form has ended: a new one is added, the rows in
    // view are read again.
    showEntryForm(entry, report_, [panel = QPointer<VoucherListPanel>(this)] {
        if (panel != nullptr) {
            panel->refresh();
        }
    });
}

bool VoucherListPanel::reversible(double number) {
    gv::db::Connection connection;
    if (!openSuiteDatabase(connection, report_, QStringLiteral("伝票一覧"))) {
        return false;
    }
    const QString refusal = voucher::reversalRefusal(connection, number);
    if (!refusal.isEmpty()) {
        gv::ui::messageBox(
            {refusal, QStringLiteral("伝票一覧"), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    }
    return refusal.isEmpty();
}

}  // namespace garavio::host
