#include "vehicle_library/adr_exp_codes.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/suite_connection.h"

namespace garavio::vehicle {
namespace {

// Reads the whole code table; an empty table when the database cannot be opened, so that every
// expansion answers its input unchanged until the table is read again.
std::vector<AdrExpCode> loadCodes() {
    std::vector<AdrExpCode> codes;
    gv::suite::DbAccess dbAccess;
    gv::db::Connection connection;
    if (openSuiteConnection(dbAccess, connection) != 0) {
        return codes;
    }
    gv::db::Recordset rs;
    rs.open(
        u"SELECT [AdrExpCD-Code],[AdrExpCD-Code2],[AdrExpCD-Name] FROM AdrExpCode ORDER BY [AdrExpCD-Code]",
        connection);
    for (; !rs.eof(); rs.moveNext()) {
        codes.push_back({gv::vb::cstr(rs.value(0)), gv::vb::cstr(rs.value(1)), gv::vb::cstr(rs.value(2))});
    }
    rs.close();
    connection.close();
    return codes;
}

const std::vector<AdrExpCode>& codeTable() {
    auto& table = context().adrExpCodes;
    if (!table) {
        table = loadCodes();
    }
    return *table;
}

}  // namespace

gv::Value ExpandAdrExpCodes(const gv::Value& text) {
    if (gv::vb::isNull(text) || gv::vb::isEmpty(text)) {
        return text;
    }
    const QString input = gv::vb::cstr(text);
    if (input.isEmpty()) {
        return text;
    }
    const std::vector<AdrExpCode>& codes = codeTable();
    const QStringList pieces = input.split(u'\\');
    QString result = input;
    bool replaced = false;
    // Each replacement works on the result so far, so a code that occurs twice is replaced
    // everywhere at its first piece.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString code = pieces[i].left(3);
        for (const AdrExpCode& row : codes) {
            if (row.code == code) {
                if (!row.token.isEmpty()) {
                    result.replace(row.token, row.name, Qt::CaseSensitive);
                }
                replaced = true;
                break;
            }
        }
    }
    return replaced ? gv::Value(result) : text;
}

}  // namespace garavio::vehicle
