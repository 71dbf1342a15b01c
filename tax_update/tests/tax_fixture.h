#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>

#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "schema/testing/workstation.h"

namespace garavio::tax_update {
class FQV2TTaxExc;
}

namespace garavio::tax_update::testing {

// The update utility on a workstation whose suite database holds only the tables the run
// reads and writes: the exhaust-gas list (A 5, C 120, B 7 deleted), the vehicles and the
// special-measure table the test adds. Time is pinned at 2026-12-14 09:30:15.
// The suite database is a file, or a database of the test's own on the test server.
class TaxFixture {
  public:
    explicit TaxFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~TaxFixture();

    // A vehicle row; the other columns keep their defaults.
    void vehicle(int no, const QString& katasiki, int ruibetu1 = 0, int ruibetu2 = 0,
                 const QString& shatai = QString());
    void ttax(int id, int number, int from, int to, std::optional<int> nenpi);

    // Starts the program as its start-up does; the form or null.
    FQV2TTaxExc* start();
    // Chooses the reset and presses 実行 (F1).
    void run(int option = 0);

    // Each statement the form's connection runs, in order (execute, recordset open, commit), as
    // it reads with its bound values written in; a hook may throw to refuse one.
    QStringList statements;
    std::function<void(const QString& text)> onStatement;
    // The statements that changed vehicles (UPDATE TVehiInfo ...).
    QStringList updates() const;

    // One vehicle's column as text ("<null>" for Null).
    QString cell(int no, const QString& column);
    // The moment the vehicle's update date reads back as.
    QDateTime updated(int no);
    // Today's log file's bytes.
    QByteArray logBytes(const QDate& day = QDate(2026, 12, 14)) const;

    gv::ui::test::TestEnv env;
    gv::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15))};
    gv::schema::testing::Workstation ws;
    FQV2TTaxExc* form = nullptr;
};

}  // namespace garavio::tax_update::testing

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
