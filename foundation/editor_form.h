#pragma once

// What the record editors (the vehicle, the voucher and the estimate) do alike when their form
// loads, when it is resized and when it is asked to close with its record not saved.

#include <QString>
#include <QStringView>

#include <optional>

#include "platform/values/value.h"

namespace gv::db {
class Connection;
}
namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Form;
class Timer;
}  // namespace gv::ui

namespace garavio {

// The load steps an editor takes once its objects are made: its close timer stopped, the suite
// database opened on `connection` (false when it cannot be, and nothing after that is done: the
// form then unloads at its first activation), the fields limited to what their columns store
// (`table`, when given, the table their plain column names belong to), the login and
// workstation names read for the edit locks, the caption set, and the form centred above the
// task bar's 450 twips with its size locked.
bool StartEditorForm(gv::ui::Form& form, gv::ui::Timer& unloadTimer, gv::suite::DbAccess& dbAccess,
                     const gv::suite::SysHelper& helper, gv::db::Connection& connection, QStringView table,
                     const QString& caption, QString& loginName, QString& computerName);

// A resize of an editor: its size is locked at load, and a maximised window comes back to normal.
void KeepEditorSize(gv::ui::Form& form);

// The question an editor asks when it closes while its record is being registered or corrected,
// `verb` naming what was not done ("登録", "更新" or "登録/更新"), under `title`, with No the
// default: true on Yes.
// A form whose save lost its answer on a server asks first what became of it: found stored, the
// clerk is told which record it was and the form closes without the question (it was saved);
// not yet known, the question says so.
bool ConfirmUnsavedClose(const QString& verb, const QString& title, gv::db::Connection* connection = nullptr);

// A code an editor's record keeps, written as the number it is into a look-up's condition. A
// number column of the file database can hold any text, which never becomes part of a
// statement: such a code is said in a box under `title`, naming its `column`, and answers
// nothing (the look-up is not made), and the editor goes on.
std::optional<QString> CodeInCondition(const gv::Value& code, QStringView column, const QString& title);

}  // namespace garavio
