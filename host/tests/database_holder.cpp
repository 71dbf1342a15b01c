// The suite as a person runs it, for the tests of its database locks: the launcher with its own
// connection to the suite database and the entries named on the command line opened (車両一覧,
// 伝票一覧, ...). It says "opened" then; at each line "save" on its standard input it saves a
// change to vehicle 1 in one transaction and says "saved". It runs until it is killed.
#include "host/launcher_entry.h"
#include "host/launcher_window.h"

#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "platform/ui/application.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    gv::ui::Application app(argc, argv);
    gv::db::Connection connection;
    if (gv::suite::DbAccess().OpenConnection(connection) != 0) {
        std::fputs("the suite database does not open\n", stderr);
        return 2;
    }
    const std::vector<garavio::host::LauncherEntry> entries = garavio::host::launcherEntries();
    garavio::host::LauncherWindow launcher(entries);
    launcher.show();
    const QStringList opening = QApplication::arguments().mid(1);
    for (const garavio::host::LauncherEntry& entry : entries) {
        if (opening.contains(entry.caption)) {
            entry.open(launcher);
        }
    }
    QApplication::processEvents();
    std::puts("opened");
    std::fflush(stdout);

    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        if (std::strcmp(line, "save\n") == 0) {
            gv::db::ScopedTransaction transaction(connection);
            connection.executeNative(u"UPDATE TVehiInfo SET [TVehi-ETC] = 'saved' WHERE [TVehi-No] = 1");
            transaction.commit();
            std::puts("saved");
            std::fflush(stdout);
        }
    }
    return 0;
}
