/*
 * Opens the editor for search themes and, apart from any window, builds a theme's WHERE conditions
 * and ORDER BY keys from its stored lines. GetThemeCondition needs no earlier show: it works from
 * its arguments and the database alone.
 */
#include "outside/cqv2xdp001.h"

#include <QStringList>

#include "outside/entry_registry.h"
#include "outside/fqv2xdp001.h"
#include "outside/stand_in_form.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/sql_literal.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XDP001", CQV2XDP001);

namespace {

constexpr std::int32_t kRefused = 1;

// A value as an SQL literal: a plain number as itself, anything else as a quoted text.
QString literal(const QString& value) {
    bool number = false;
    value.toDouble(&number);
    if (number && !value.trimmed().isEmpty() && !value.contains(u'e', Qt::CaseInsensitive)) {
        return value.trimmed();
    }
    return gv::db::sqlLiteral(value);
}

}  // namespace

CQV2XDP001::CQV2XDP001()
    : StandInEntry(QStringLiteral("QV2XDP001"),
                   {QStringLiteral("OwnerForm"), QStringLiteral("ThemeNo"), QStringLiteral("TitleName1"),
                    QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("PGName"),
                    QStringLiteral("BCODE")}) {}

bool CQV2XDP001::show(std::int32_t /*argument*/) {
    auto* window = new FQV2XDP001();
    window->setCaption(title(QStringLiteral("検索条件設定 - ")));
    open(window);
    // A ThemeNo that is empty or no number becomes 0, the same as a new theme.
    window->start(text(QStringLiteral("PGName")), text(QStringLiteral("ThemeNo")).toInt());
    return true;
}

std::int32_t CQV2XDP001::GetThemeCondition(std::int32_t theme, std::int32_t /*branch*/,
                                           const QString& program, gv::db::Connection& connection,
                                           QString& where, QString& order) {
    // The comparison enters the SQL as bare text, so it has to match this list; it is trimmed and
    // upper-cased first, so a stored "like" passes.
    static const QStringList kComparisons = {
        QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),   QStringLiteral("<="),
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("LIKE")};
    // The lines are later read by theme number alone, so this is the one check that the theme
    // belongs to the program.
    db::Recordset known;
    known.open(u"SELECT [TAfterIdx-No] FROM TAfterIdx WHERE [TAfterIdx-No] = ? AND [TAfterIdx-PGID] = ?",
               connection, {theme, program});
    if (known.eof()) {
        return kRefused;
    }
    db::Recordset lines;
    lines.open(
        u"SELECT [QVTheme-Kind], [QVTheme-Column], [QVTheme-Compare], [QVTheme-Value] FROM QVThemeLine "
        u"WHERE [QVTheme-No] = ? ORDER BY [QVTheme-Line]",
        connection, {theme});
    // Built up locally and handed out after the last line, so a refused theme leaves the caller's
    // where and order untouched. A theme without lines gives two empty strings and 0.
    QString conditions;
    QStringList keys;
    for (; !lines.eof(); lines.moveNext()) {
        const QString column = vb::cstr(vb::nz(lines.value(1), QString())).trimmed();
        if (column.isEmpty()) {
            return kRefused;
        }
        // An order key needs just its column; its comparison and value are never looked at.
        if (vb::clng(lines.value(0)) == OrderKey) {
            keys.append(db::sql::bracketName(column));
            continue;
        }
        const QString comparison = vb::cstr(vb::nz(lines.value(2), QString())).trimmed().toUpper();
        if (!kComparisons.contains(comparison)) {
            return kRefused;
        }
        // The three texts are filled in by one arg call, so a % in a LIKE value is not taken for a
        // placeholder.
        conditions += QStringLiteral("AND %1 %2 %3 ")
                          .arg(db::sql::bracketName(column), comparison,
                               literal(vb::cstr(vb::nz(lines.value(3), QString()))));
    }
    where = conditions;
    order = keys.join(u',');
    return 0;
}

void CQV2XDP001::windowClosed(StandInForm& window) {
    emit TerminateForm(window.nextProc());
}

}  // namespace gv::outside
