/*
 * Gathers what a caller hands over by member name and turns it, on request, into an open mail
 * print window. The hand-off must come before show(), which reads the stored values and builds a
 * MailRun from them: first the kind, then the marked addressees, then the settings from the
 * database. Each step that fails tells the user why and ends the call before a window exists.
 */
#include "prints/mail/cqv2xdph51.h"

#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/rows/row_table.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "prints/mail/fqv2xdph51.h"
#include "prints/template/caller_window.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XDPH51", CQV2XDPH51);

namespace {

const QStringList kValues{QStringLiteral("TitleName1"), QStringLiteral("TitleName3"),
                          QStringLiteral("ID"),         QStringLiteral("PGName"),
                          QStringLiteral("BCODE"),      QStringLiteral("CallerOption")};

void tell(const QString& text, const QString& caption) {
    gv::ui::messageBox({text, caption, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

}  // namespace

CQV2XDPH51::CQV2XDPH51() = default;

CQV2XDPH51::~CQV2XDPH51() = default;

void CQV2XDPH51::hand(const QString& member, const QVariant& value) {
    if (member == u"OwnerForm") {
        // Only a form is an owner.
        if (auto* form = dynamic_cast<gv::ui::Form*>(value.value<QObject*>()); form != nullptr) {
            // Any other value leaves the owner set earlier in place.
            owner_ = form;
        }
    } else if (member == u"List") {
        // A value that holds no object stores null here, which show() later treats as a list
        // without addressees.
        list_ = value.value<QObject*>();
    } else if (kValues.contains(member)) {
        values_.insert(member, value);
    } else {
        throw gv::VbError::memberNotSupported(member);
    }
}

bool CQV2XDPH51::show(std::int32_t kind) {
    const auto text = [this](const char* member) {
        return gv::vb::cstr(gv::vb::nz(values_.value(QString::fromLatin1(member)), QString()));
    };
    MailRun run;
    const bool known = mailKindOf(kind, run.kind);
    // run.kind is meaningful only when the kind was recognised, so an unknown kind gets a general
    // title for its message.
    const QString caption = text("TitleName1") +
                            (known ? mailKindName(run.kind) : QStringLiteral("宛名印刷")) +
                            QStringLiteral(" - ") + text("TitleName3");
    if (!known) {
        tell(QStringLiteral("出力種別 %1 は印刷できません。").arg(kind), caption);
        return false;
    }
    // The marks as they stand now: the person may have changed them since the hand-off.
    std::vector<MailOmission> omitted;
    // The list is held weakly: if it has been destroyed since the hand-off, or is not a RowTable,
    // the addressees stay empty and the check below ends the call.
    if (const auto* list = dynamic_cast<const gv::RowTable*>(list_.data()); list != nullptr) {
        run.addressees = markedAddressees(*list, run.kind, &omitted);
    }
    // The clerk learns of every marked row left out before anything prints.
    if (!omitted.empty()) {
        tell(omissionNotice(omitted), caption);
        // With every marked row left out, the notice has already said why, so the message about
        // missing marks is not shown as well.
        if (run.addressees.empty()) {
            return false;
        }
    }
    if (run.addressees.empty()) {
        tell(QStringLiteral("印刷する宛先がありません。一覧で ○ の付いた行が印刷されます。"), caption);
        return false;
    }
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    // Opened only once there is something to print, so a refused request never reaches the
    // database.
    if (access.OpenConnection(connection, 1) != 0) {
        tell(QStringLiteral("データベースに接続できないため、印刷できません。"), caption);
        return false;
    }
    std::int32_t branch = 0;
    try {
        branch = gv::vb::clng(gv::vb::nz(values_.value(QStringLiteral("BCODE")), 0));
    } catch (const gv::RunTimeError&) {
        // A branch code that cannot be converted to a number does not stop the printing; the
        // settings are read for branch 0.
        branch = 0;
    }
    readMailSettings(connection, branch, run);
    connection.close();

    // The run is moved into the window, so nothing below may read it.
    auto* form = new FQV2XDPH51(std::move(run), caption);
    showForCaller(this, form_, form, owner_);
    return true;
}

FQV2XDPH51* CQV2XDPH51::form() const {
    return form_;
}

}  // namespace garavio::prints
