/*
 * Gives the record editors their shared behaviour from load to close. StartEditorForm comes first,
 * since it opens the connection on which the field limits depend. ConfirmUnsavedClose later asks
 * that connection what became of a save whose answer was lost, before it puts any question to the
 * clerk. CodeInCondition guards the look-ups in between.
 */
#include "foundation/editor_form.h"

#include "foundation/column_limits.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/timer.h"

namespace garavio {

bool StartEditorForm(gv::ui::Form& form, gv::ui::Timer& unloadTimer, gv::suite::DbAccess& dbAccess,
                     const gv::suite::SysHelper& helper, gv::db::Connection& connection, QStringView table,
                     const QString& caption, QString& loginName, QString& computerName) {
    // Stopped before the open is tried, so the timer is off even when the function returns false.
    unloadTimer.setEnabled(false);
    unloadTimer.setInterval(0);
    // An answer of 0 means opened. On any other the caption, both names and the field limits are
    // left untouched.
    if (dbAccess.OpenConnection(connection, 1) != 0) {
        return false;
    }
    LimitFieldsToColumns(form, connection, table);
    loginName = helper.LoginName();
    computerName = helper.WorkstationName();
    form.setCaption(caption);
    form.centerOnScreen(450);
    form.lockSize();
    return true;
}

void KeepEditorSize(gv::ui::Form& form) {
    // Only the maximised state is undone, so a minimised editor stays minimised.
    if (form.windowState() == gv::ui::WindowState::Maximized) {
        form.setWindowState(gv::ui::WindowState::Normal);
    }
}

bool ConfirmUnsavedClose(const QString& verb, const QString& title, gv::db::Connection* connection) {
    QString record;
    // A missing or closed connection cannot be asked and counts as no lost save, which leads to
    // the ordinary question.
    const gv::db::Connection::LostSave lost = connection != nullptr && connection->isOpen()
                                                  ? connection->lostSaveOutcome(&record)
                                                  : gv::db::Connection::LostSave::None;
    if (lost == gv::db::Connection::LostSave::Stored) {
        gv::ui::messageBox({gv::db::closedSaveStoredText(record), title, gv::ui::MsgButtons::Ok,
                            gv::ui::MsgIcon::Information, 1});
        return true;
    }
    // Returns here either way, so the clerk is not asked a second time by the question below.
    // Button 2, No, is the default, so pressing Enter keeps the form open.
    if (lost == gv::db::Connection::LostSave::Unknown) {
        return gv::ui::messageBox({gv::db::closeUnknownSaveQuestion(), title, gv::ui::MsgButtons::YesNo,
                                   gv::ui::MsgIcon::Question, 2}) == gv::ui::Answer::Yes;
    }
    // The verb goes in three times: with 登録 the text says that 登録 was not done, that Yes closes
    // without it, and that No goes back to do it.
    const QString question =
        verb + QStringLiteral("処理が行われていません。終了してよろしいですか？") +
        QStringLiteral("\r\n\r\n「はい」を選ぶと") + verb +
        QStringLiteral("せずに終了します。\r\n「いいえ」を選ぶと終了処理を中止しますので、") + verb +
        QStringLiteral("処理を行って下さい。");
    return gv::ui::messageBox({question, title, gv::ui::MsgButtons::YesNo, gv::ui::MsgIcon::Question, 2}) ==
           gv::ui::Answer::Yes;
}

std::optional<QString> CodeInCondition(const gv::Value& code, QStringView column, const QString& title) {
    try {
        // Only a DbError becomes a box and an empty answer. Any other exception passes on to the
        // caller.
        return gv::db::sqlNumber(code, column);
    } catch (const gv::db::DbError& refused) {
        gv::ui::messageBox(
            {refused.description(), title, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        return std::nullopt;
    }
}

}  // namespace garavio
