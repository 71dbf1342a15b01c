#include "session_defaults.h"

#include "platform/db/db_error.h"
#include "platform/db/server_session.h"
#include "platform/db/session_settings.h"

#include <QStringList>

namespace gv::schema {

using namespace Qt::StringLiterals;

namespace {

// One default as the server holds it, with the statement that names where it lies.
struct HeldDefault {
    QString item;   // "name=value"
    QString where;  // "ALTER ROLE garavio_staff", "ALTER DATABASE garavio", ...
    bool resettable = false;
};

QList<HeldDefault> heldDefaults(db::ServerSession& session, const QString& role, const QString& database) {
    // 0: the role's for every database, 1: the role's in this one, 2: the database's (every
    // role's in it), 3: every role's in every database.
    const QString read = QStringLiteral(
        "SELECT CASE WHEN d.setrole = 0 THEN CASE WHEN d.setdatabase = 0 THEN 3 ELSE 2 END WHEN "
        "d.setdatabase = 0 "
        "THEN 0 ELSE 1 END, c.item FROM pg_catalog.pg_db_role_setting d, LATERAL "
        "pg_catalog.unnest(d.setconfig) "
        "AS c(item) WHERE d.setrole IN (0, (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = $1)) AND "
        "d.setdatabase IN (0, (SELECT oid FROM pg_catalog.pg_database WHERE datname = "
        "pg_catalog.current_database())) ORDER BY 1, 2");
    const db::ServerResult held = session.run(read, {role.toUtf8()}, read);
    QList<HeldDefault> defaults;
    for (int row = 0; row < db::ServerSession::rowCount(held); ++row) {
        const int scope = db::ServerSession::text(held, row, 0).toInt();
        const QString where = scope == 0   ? u"ALTER ROLE "_s + role
                              : scope == 1 ? u"ALTER ROLE %1 IN DATABASE %2"_s.arg(role, database)
                              : scope == 2 ? u"ALTER DATABASE "_s + database
                                           : u"ALTER ROLE ALL"_s;
        defaults.append({db::ServerSession::text(held, row, 1), where, scope != 3});
    }
    return defaults;
}

QString settingName(const QString& item) {
    return item.left(item.indexOf(u'='));
}

}  // namespace

bool settleSessionDefaults(db::ServerSession& session, const QString& role, QString* message) {
    const QString database = db::ServerSession::text(
        session.run(u"SELECT pg_catalog.quote_ident(pg_catalog.current_database())"_s, {}, QString()), 0, 0);
    const QList<HeldDefault> before = heldDefaults(session, role, database);
    // The role's and the database's defaults go as far as the server lets the owner: a database's
    // owner resets the database's own but those only a superuser may set. Every role's defaults
    // are the server's, which other databases may rely on: they are left.
    QStringList resets;
    for (const HeldDefault& held : before) {
        if (held.resettable && !resets.contains(held.where + u" RESET ALL"_s)) {
            resets.append(held.where + u" RESET ALL"_s);
        }
    }
    for (const QString& reset : resets) {
        try {
            session.runNative(reset);
        } catch (const db::DbError&) {
            // not the owner's to reset: said below as standing
        }
    }
    const QList<HeldDefault> after = heldDefaults(session, role, database);
    auto stands = [&](const HeldDefault& held) {
        return std::any_of(after.begin(), after.end(), [&](const HeldDefault& other) {
            return other.item == held.item && other.where == held.where;
        });
    };
    QStringList reset, setOver, harmless, toReset, statements;
    for (const HeldDefault& held : before) {
        const QString shown = u"%1 (%2)"_s.arg(held.item, held.where);
        if (!stands(held)) {
            reset.append(shown);
            continue;
        }
        const QString name = settingName(held.item);
        const std::optional<db::DecidedSetting> decided = db::decidedSetting(name);
        if (decided && decided->kind == db::SettingKind::SetBySession) {
            setOver.append(shown);
        } else if (decided && decided->kind == db::SettingKind::Harmless) {
            harmless.append(u"%1 (%2: %3)"_s.arg(held.item, held.where, QString::fromUtf8(decided->why)));
        } else {
            toReset.append(u"%1 (%2: %3)"_s.arg(
                held.item, held.where,
                decided ? QString::fromUtf8(decided->why) : u"a setting the suite does not know"_s));
            statements.append(u"%1 RESET %2"_s.arg(held.where, name));
        }
    }
    QStringList lines;
    if (!reset.isEmpty()) {
        lines.append(u"Reset: %1."_s.arg(reset.join(u"; "_s)));
    }
    if (!setOver.isEmpty()) {
        lines.append(
            u"Standing, and set over by every workstation's session: %1."_s.arg(setOver.join(u"; "_s)));
    }
    if (!harmless.isEmpty()) {
        lines.append(u"Standing, and harmless to the suite: %1."_s.arg(harmless.join(u"; "_s)));
    }
    if (!toReset.isEmpty()) {
        lines.append(
            u"Standing, and no workstation's session can set it over: %1. The server's administrator "
            u"resets them with: %2"_s.arg(toReset.join(u"; "_s), statements.join(u"; "_s)));
    }
    if (message != nullptr) {
        *message = lines.join(u'\n');
    }
    return toReset.isEmpty();
}

}  // namespace gv::schema
