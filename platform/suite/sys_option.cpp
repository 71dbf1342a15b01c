/*
 * Loads the option table into a hash at the first question and answers from memory afterwards.
 */
#include "sys_option.h"

#include "db_access.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/values/vb.h"

namespace gv::suite {

void SysOption::load() {
    // Set before the reading, so a failed open is not tried again and later questions answer 0.
    loaded_ = true;
    if (connection_ != nullptr) {
        read(*connection_);
        return;
    }
    db::Connection connection;
    if (DbAccess().OpenConnection(connection) != 0) {
        return;
    }
    read(connection);
}

void SysOption::read(db::Connection& connection) {
    try {
        db::Recordset rs;
        rs.open(u"SELECT Category, OptNo, Value FROM QVSysOption", connection);
        for (; !rs.eof(); rs.moveNext()) {
            // The category is trimmed and upper-cased just as GetOption does it; a later row with
            // the same key replaces the earlier one.
            values_.insert({vb::cstr(rs.value(0)).trimmed().toUpper(), vb::clng(rs.value(1))},
                           vb::clng(rs.value(2)));
        }
    } catch (const RunTimeError&) {
        values_.clear();  // no option table: every option is off
    }
}

long SysOption::GetOption(long number, QStringView category) {
    if (!loaded_) {
        load();
    }
    return values_.value({category.trimmed().toString().toUpper(), number}, 0);
}

}  // namespace gv::suite
