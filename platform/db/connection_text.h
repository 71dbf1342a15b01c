#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What a libpq connection text says of the server it reaches, and how it is shown.
namespace gv::db {

// How the server a connection text names is reached: through a socket folder of this machine,
// this machine's loopback, or the network.
enum class ServerReach { Socket, Loopback, Network };

// The host entries (host=, else hostaddr=, else the environment's PGHOST or PGHOSTADDR) decide;
// any one on the network makes the whole a network reach. A host named by name is taken as
// written ("localhost" is the loopback; any other name is the network's, whatever it resolves
// to); with no host at all the socket folder is libpq's, unless a service names the host, which
// is taken as the network's. An unreadable text is the network's.
ServerReach serverReach(QStringView connectionText);

// The sslmode the text writes out (or the environment's PGSSLMODE); empty when neither does.
QString writtenSslMode(QStringView connectionText);

// The sslmode a session adds to the text: verify-full for a server on the network when none is
// written out; empty where the text's own or libpq's applies.
QString addedSslMode(QStringView connectionText);

// For a server on the network reached with a weaker sslmode written out, the words saying
// which, for the person; empty otherwise.
QString weakerTlsText(QStringView connectionText);

// The keywords of libpq's secrets (password, sslpassword, ...) the text gives a value.
QStringList secretKeywords(QStringView connectionText);

// The text as it may be shown or logged: every secret's value replaced by "********"; a text
// libpq cannot read is shown as it stands, or as "********" alone when it names a password.
QString shownConnectionText(QStringView connectionText);

}  // namespace gv::db
