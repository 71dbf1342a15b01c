#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringView>

namespace gv::db {
class Connection;
}

namespace gv::suite {

// The suite's option class: numbered system options, each switching one feature (a
// button, a frame, a price source). They are kept in the suite database's table
// QVSysOption (category, number, value); the default category is the empty text and the
// options read "OPTION" besides. An option that is not set, or a database that cannot be
// read, answers 0. One object per form; it reads the table once, at its first question.
class SysOption {
  public:
    // Reads through a connection of its own.
    SysOption() = default;
    // Reads through an open connection of the caller's, which must outlive the first question:
    // work that holds one open asks without opening another.
    explicit SysOption(db::Connection& connection) : connection_(&connection) {}

    long GetOption(long number, QStringView category = {});

  private:
    void load();
    void read(db::Connection& connection);

    db::Connection* connection_ = nullptr;
    bool loaded_ = false;
    QHash<QPair<QString, long>, long> values_;
};

}  // namespace gv::suite
