/*
 * Collects the records and texts a caller hands over one by one, then turns them into an estimate
 * sheet and a print window. hand() sorts values by member name into two maps and an owner pointer,
 * and show() reads them back, so the handing must come first. The maps are not emptied by show():
 * a second call reuses what was not handed again. An open window is given the new sheet instead of
 * being replaced.
 */
#include "prints/estimate/vsestoutput.h"

#include <QWidget>

#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "prints/estimate/fvsestoutput.h"
#include "prints/template/caller_window.h"

namespace garavio::prints {

GV_ENTRY_CLASS("VSEstOutput", VSEstOutput);

namespace {

// show() looks the records up under these same spellings, so a name changed here must change there
// too; a name in neither list makes hand() raise.
const QStringList kEstimateRecords{
    QStringLiteral("EstOrderInfo"),       QStringLiteral("EstOrderPayment"), QStringLiteral("EstOrderAgency"),
    QStringLiteral("EstOrderLitigation"), QStringLiteral("EstOrderKeepDoc"), QStringLiteral("EstOrderInVehi"),
    QStringLiteral("EstOrderAttachItem"), QStringLiteral("VehiInfo"),        QStringLiteral("InVehiInfo"),
    QStringLiteral("SelfInfo"),           QStringLiteral("TenpoInfo")};
// The window's caption uses TitleName1 and TitleName3; the other names are listed so that handing
// them raises no error.
const QStringList kEstimateTexts{QStringLiteral("BCODE"),      QStringLiteral("ID"),
                                 QStringLiteral("TitleName1"), QStringLiteral("TitleName2"),
                                 QStringLiteral("TitleName3"), QStringLiteral("LoginName")};

}  // namespace

VSEstOutput::VSEstOutput() = default;

VSEstOutput::~VSEstOutput() = default;

void VSEstOutput::hand(const QString& member, const QVariant& value) {
    if (member == u"OwnerForm") {
        // Only a form is an owner.
        if (auto* form = dynamic_cast<gv::ui::Form*>(value.value<QObject*>()); form != nullptr) {
            // Null or an object that is no form leaves the earlier owner in place.
            owner_ = form;
        }
    } else if (kEstimateRecords.contains(member)) {
        records_.insert(member, value.value<gv::outside::Record>());
    } else if (kEstimateTexts.contains(member)) {
        texts_.insert(member, gv::vb::cstr(gv::vb::nz(value, QString())));
    } else {
        throw gv::VbError::memberNotSupported(member);
    }
}

bool VSEstOutput::show(std::int32_t /*argument*/) {
    // value() gives a null record for a key that is absent, so a record never handed and one
    // handed as null both end here, without a message.
    if (records_.value(QStringLiteral("EstOrderInfo")) == nullptr) {
        return false;
    }
    EstimatePrintInput input;
    input.header = records_.value(QStringLiteral("EstOrderInfo"));
    // From here on a record that was not handed goes into the input as null; the header is the one
    // show() insists on.
    input.payment = records_.value(QStringLiteral("EstOrderPayment"));
    input.agency = records_.value(QStringLiteral("EstOrderAgency"));
    input.statutory = records_.value(QStringLiteral("EstOrderLitigation"));
    input.keptDocuments = records_.value(QStringLiteral("EstOrderKeepDoc"));
    input.appraisal = records_.value(QStringLiteral("EstOrderInVehi"));
    input.accessories = records_.value(QStringLiteral("EstOrderAttachItem"));
    input.vehicle = records_.value(QStringLiteral("VehiInfo"));
    input.tradeIn = records_.value(QStringLiteral("InVehiInfo"));
    input.self = records_.value(QStringLiteral("SelfInfo"));
    input.store = records_.value(QStringLiteral("TenpoInfo"));

    const QString caption = texts_.value(QStringLiteral("TitleName1")) +
                            QStringLiteral("見積書・注文書印刷 - ") +
                            texts_.value(QStringLiteral("TitleName3"));
    // The names the records only number (maker, car name, loan company, salesperson) are read
    // from the suite database; without one nothing is printed.
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection, 1) != 0) {
        gv::ui::messageBox({QStringLiteral("データベースに接続できないため、見積書を印刷できません。"),
                            caption, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        return false;
    }
    EstimateSheet sheet = gatherEstimateSheet(input, connection);
    // The sheet has to be complete by now: the window works from it after the connection is
    // closed.
    connection.close();

    // A second 印刷 of the estimate brings its window, still open, forward with the estimate as it
    // stands now, rather than open another over it.
    if (form_ != nullptr && form_->isLoaded()) {
        form_->setSheet(std::move(sheet));
        // A minimised window is restored before it is raised and activated; a maximised one keeps
        // its state.
        if (form_->windowState() == gv::ui::WindowState::Minimized) {
            form_->setWindowState(gv::ui::WindowState::Normal);
        }
        form_->window()->raise();
        form_->activate();
        return true;
    }
    auto* form = new FVSEstOutput(std::move(sheet), caption);
    showForCaller(this, form_, form, owner_);
    return true;
}

// Null before the first show() and again once the window is destroyed, because form_ is a
// QPointer.
FVSEstOutput* VSEstOutput::form() const {
    return form_;
}

}  // namespace garavio::prints
