#pragma once

#include <QList>
#include <QString>

// The suite's files hold customers' data: where it keeps them (the installation root, a database
// and its folder) must be the account's alone, since another account that owns such an entry,
// or may write where it lies, could read them or swap in files of its own. The rule is kept here
// once for every place that holds such files.
namespace gv::account_entries {

struct Entry {
    QString path;
    // Looked at through a symbolic link at the path (a root named by a link); any other entry is
    // looked at as it is, a link as the link.
    bool followLink = false;
    // A folder the account chose and the suite did not make (a database's folder elsewhere): its
    // rights are left as they are, and only a folder others may write into (put files or links at
    // the names the suite uses) is refused.
    bool chosenFolder = false;
};

// Looks at the entries: when one belongs to another account, nothing is changed and that one is
// named; otherwise those the account owns are narrowed (group and others lose every right;
// symbolic links and chosen folders are left as they are) and one still open to others is named. Answers why
// the entries are not the account's alone (in Japanese, for the person), empty when they are. An entry that
// is not there is passed over.
QString narrowedOrRefused(const QList<Entry>& entries);

// Why a symbolic link on the way to the path belongs to another account (the system's own links,
// root's, are trusted): that account could point it anywhere at any time. Empty when none does.
QString foreignLinkOnTheWay(const QString& path);

}  // namespace gv::account_entries
