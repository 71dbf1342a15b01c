#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace gv::db {

class Connection;

// A CREATE TABLE text taken apart into its column definitions and table constraints, so a
// definition can be compared, replaced or added and the text put together again.
class TableDefinition {
  public:
    // Empty (isValid() false) when the text is no CREATE TABLE with a parenthesised body.
    static TableDefinition parse(QStringView createSql);

    bool isValid() const { return !head_.isEmpty(); }
    // "CREATE TABLE name (" as written, and ")" with what follows it.
    const QString& head() const { return head_; }
    // The items between the parentheses, each trimmed: column definitions and constraints.
    const QStringList& items() const { return items_; }
    // The index of the definition of `column` (names compare without regard to ASCII
    // case, brackets and quotes ignored); -1 when the table has no such column.
    qsizetype columnItem(QStringView column) const;
    // The column a definition item defines; empty for a table constraint (PRIMARY KEY ...).
    static QString columnName(QStringView item);
    // The declaration after the name: "NVARCHAR(20) NOT NULL DEFAULT 0" of "[x] NVARCHAR(20) ...".
    static QString declaration(QStringView item);
    // A column definition made nullable: its NULL or NOT NULL dropped, the rest kept.
    static QString nullableColumn(QStringView item);
    // The columns in order.
    QStringList columns() const;

    void setItem(qsizetype index, const QString& item) { items_[index] = item; }
    // Inserts a column definition after the last column (before the table constraints).
    void appendColumn(const QString& item);
    QString toSql() const;

  private:
    QString head_;
    QStringList items_;
    QString tail_;
};

// A declaration ("NVARCHAR(20) NOT NULL") as compared with another: blanks, comments, case and
// the quoting of names do not count.
QString comparableDeclaration(QStringView declaration);

// The CREATE TABLE text the database holds for `table`; empty when there is no such table.
QString storedTableDefinition(Connection& connection, QStringView table);

// Makes `table` anew from `createSql` (a CREATE TABLE of the same name) and keeps its rows:
// the columns both have are copied, the table's indexes made again. Runs inside the
// caller's transaction when one is open, else in one of its own; a failure changes nothing.
void rebuildTable(Connection& connection, const QString& table, const QString& createSql);

// ALTER TABLE ... ALTER COLUMN: gives `column` the type and nullability of `declaration`
// ("NVARCHAR(20) NULL"), keeping its other constraints, its collation and every row.
void alterColumn(Connection& connection, const QString& table, const QString& column,
                 const QString& declaration);

}  // namespace gv::db
