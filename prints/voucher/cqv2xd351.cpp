#include "prints/voucher/cqv2xd351.h"

#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/rows/row_table.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "prints/template/caller_window.h"
#include "prints/voucher/fqv2xd351.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XD351", CQV2XD351);

namespace {

const QStringList kRecords{QStringLiteral("SelfInfo"),    QStringLiteral("UserInfo"),
                           QStringLiteral("VehiInfo"),    QStringLiteral("DenBaseInfo"),
                           QStringLiteral("DenHiyoInfo"), QStringLiteral("DenSumInfo"),
                           QStringLiteral("TenpoInfo")};
const QStringList kObjects{QStringLiteral("DenDetGrid"), QStringLiteral("DenBaseSGrid"),
                           QStringLiteral("DenAfterGrid")};
const QStringList kTexts{QStringLiteral("PetName"),    QStringLiteral("UserName"),
                         QStringLiteral("PlateText"),  QStringLiteral("TitleName1"),
                         QStringLiteral("TitleName3"), QStringLiteral("ID"),
                         QStringLiteral("BCODE")};

}  // namespace

CQV2XD351::CQV2XD351() = default;

CQV2XD351::~CQV2XD351() = default;

void CQV2XD351::hand(const QString& member, const QVariant& value) {
    if (member == u"OwnerForm") {
        // Only a form is an owner.
        if (auto* form = dynamic_cast<gv::ui::Form*>(value.value<QObject*>()); form != nullptr) {
            owner_ = form;
        }
    } else if (kRecords.contains(member)) {
        records_.insert(member, value.value<gv::outside::Record>());
    } else if (kObjects.contains(member)) {
        objects_.insert(member, value.value<QObject*>());
    } else if (kTexts.contains(member)) {
        texts_.insert(member, gv::vb::cstr(gv::vb::nz(value, QString())));
    } else {
        throw gv::VbError::memberNotSupported(member);
    }
}

bool CQV2XD351::show(std::int32_t /*argument*/) {
    if (records_.value(QStringLiteral("DenBaseInfo")) == nullptr) {
        return false;
    }
    auto table = [this](const char* member) {
        return dynamic_cast<const gv::RowTable*>(objects_.value(QString::fromLatin1(member)).data());
    };
    VoucherPrintInput input;
    input.self = records_.value(QStringLiteral("SelfInfo"));
    input.billing = records_.value(QStringLiteral("UserInfo"));
    input.vehicle = records_.value(QStringLiteral("VehiInfo"));
    input.header = records_.value(QStringLiteral("DenBaseInfo"));
    input.costs = records_.value(QStringLiteral("DenHiyoInfo"));
    input.summary = records_.value(QStringLiteral("DenSumInfo"));
    input.store = records_.value(QStringLiteral("TenpoInfo"));
    input.lines = table("DenDetGrid");
    input.parties = table("DenBaseSGrid");
    input.afterWork = table("DenAfterGrid");
    input.modelName = texts_.value(QStringLiteral("PetName"));
    input.customerName = texts_.value(QStringLiteral("UserName"));
    input.plateText = texts_.value(QStringLiteral("PlateText"));

    const QString caption = texts_.value(QStringLiteral("TitleName1")) + QStringLiteral("伝票印刷 - ") +
                            texts_.value(QStringLiteral("TitleName3"));
    // The names the records only number (the voucher type, the customer, the classes) are read
    // from the suite database; without one nothing is printed.
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection, 1) != 0) {
        gv::ui::messageBox({QStringLiteral("データベースに接続できないため、伝票を印刷できません。"), caption,
                            gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        return false;
    }
    VoucherSheet sheet = gatherVoucherSheet(input, connection);
    connection.close();

    auto* form = new FQV2XD351(std::move(sheet), caption);
    showForCaller(this, form_, form, owner_);
    return true;
}

FQV2XD351* CQV2XD351::form() const {
    return form_;
}

}  // namespace garavio::prints
