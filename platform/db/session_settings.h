#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace gv::db {

// Every setting a server session of an ordinary role can be given (by the role's or the
// database's defaults, ALTER ROLE ALL or the server's configuration), decided once: set by the
// suite's session at every connect and reconnect, or harmless to the suite's reads, writes,
// locks and views, or one a session cannot set over that the server's administrator must
// reset. The session, garavio-prepare-server and the tests read this one list.

// A setting the session sets: its name, its value as the server lists it (pg_settings.setting,
// in the setting's base unit) and why the suite depends on it.
struct SessionSetting {
    QString name;
    QString value;
    const char* why;
};

// The settings in the order the session sets them; the statement timeout and the read-only
// state are the session's own. The search path is not among them: the session sets it once it
// has found the suite's schema (the suite's schema, then pg_temp).
QList<SessionSetting> sessionSettings(int statementTimeoutSeconds, bool readOnly);

// The statement that sets them, in one round trip.
QString sessionSettingsStatement(int statementTimeoutSeconds, bool readOnly);

enum class SettingKind {
    SetBySession,  // a default of it changes nothing: the session sets its own
    Harmless,      // a default of it changes no read, write, lock or view of the suite's
    ToReset,       // the suite depends on it but a session cannot set it: an administrator resets it
};

struct DecidedSetting {
    SettingKind kind;
    const char* why;
};

// How a setting is decided (names compared as the server compares them, in any case); nullopt
// for one the list does not know (a later server's), which is to be taken as ToReset.
std::optional<DecidedSetting> decidedSetting(QStringView name);

}  // namespace gv::db
