#pragma once

#include "ado_type.h"
#include "name_index.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

struct sqlite3;

namespace gv::db {

class ServerSession;
struct ServerSuiteTables;

struct CatalogueColumn {
    QString name;
    QString declared;  // the declaration as written in the schema
    ColumnType type;
    bool notNull = false;  // declared NOT NULL: no row holds Null in it
};

struct CatalogueTable {
    QString name;
    bool isView = false;
    // On a server: a view or table of the workstation's own, in its role's schema.
    bool own = false;
    QList<CatalogueColumn> columns;
    NameIndex index;

    const CatalogueColumn* column(QStringView columnName) const;
};

// A view whose columns were typed from its query, as its typing read it: the views its query
// reads (directly or through other views) with their definitions as they were, or a null
// definition for a name that was neither a table nor a view. The tables it reads stand while
// the tables' definitions do.
struct TypedView {
    using Uses = QList<std::pair<QString, QString>>;  // folded name, definition
    QString definition;
    Uses uses;
    std::shared_ptr<CatalogueTable> table;
};

// The tables and views of one database with their columns' declared types, read from the
// database itself. The translation of statements and the types of recordset fields come
// from it, so the schema's DDL is the one place where a column's type is stated.
class Catalogue {
  public:
    // `path` names the database file, so that connections to one file share what was read
    // from it while its schema is unchanged ("" or ":memory:": nothing is shared).
    explicit Catalogue(sqlite3* db = nullptr, QString path = {});
    // The catalogue of a server's schema: every table and view with its columns, read in one
    // query. A column made by the schema (or a view made by CreateView) carries its declaration
    // as the suite states it in its comment, "[Name] TYPE ...": the name's spelling and the
    // declared type come from there, so ADO types and sizes stay the schema's.
    explicit Catalogue(ServerSession* server);
    ~Catalogue();

    // A table or view by name (any ASCII case); null when the database has none.
    const CatalogueTable* table(QStringView name) const;
    // The type of a column name over all tables, when every table that has a column of
    // that name declares the same kind of type (text, number or date).
    std::optional<ColumnType> typeOfColumnAnywhere(QStringView columnName) const;
    // Forgets what was read; the next look-up reads the database again.
    void invalidate();
    // After views alone were made or dropped: forgets the views and the names found absent, and
    // keeps the tables as read (all is forgotten when they were not read yet).
    void viewsChanged();
    // After this connection made, dropped or altered tables: forgets what was read, here and what
    // the process's other connections to the database would take from this one's reading.
    void tablesChanged();
    // As invalidate(), and the next reading takes nothing read by another connection: a name the
    // database was found not to hold may have been made since by another program.
    void refresh();
    // On a server: forgets the suite's tables the connections of that connection text keep for
    // each other.
    static void forgetServerTables(const QString& connectionText);
    // Whether the schema holds a view of that name, when the views were read since the schema was
    // last forgotten; nullopt otherwise.
    std::optional<bool> knowsView(QStringView name) const;
    // The statement a view of that name was made by, as SQLite keeps it; empty when the schema
    // holds no such view, and on a server, which keeps its views otherwise.
    QString viewStatement(QStringView name) const;
    // On a server: the schema of the workstation's own views and tables, off the search path, in
    // which a name that is not the suite's is looked for and made; empty when they lie beside the
    // suite's tables.
    QString ownSchema() const;
    // Counts invalidations, so that translations made against an older state are redone.
    int generation() const { return generation_; }

    // What a translation read of the catalogue: the views it met (with the views they read)
    // and their definitions, the names that were neither table nor view, and the state of the
    // tables. A translation made before a change of the schema still serves while all of these
    // stand: a workstation that makes its views again need not translate its statements again.
    struct Reads {
        TypedView::Uses views;
        int tables = 0;
    };
    // Gathers what the catalogue is asked while it lives (a translation's reads, a view's typing).
    class Recording {
      public:
        explicit Recording(const Catalogue& catalogue);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        Reads reads() const;

      private:
        const Catalogue& catalogue_;
        TypedView::Uses views_;
    };
    // Whether the tables and views read then are as they were (a server's catalogue: never).
    bool stillStands(const Reads& reads) const;

  private:
    using ViewUses = TypedView::Uses;

    void loadTables() const;
    void loadServerTables() const;
    // The tables of the suite's schema on a server: as another connection of this process read
    // them while the schema's recorded version and the server stand unchanged, else read now.
    ServerSuiteTables suiteServerTables(const QString& suite, const QString& own) const;
    std::shared_ptr<CatalogueTable> readTable(QStringView name, bool isView) const;
    std::shared_ptr<CatalogueTable> readView(const QString& key, QStringView name) const;
    void typeViewColumns(CatalogueTable& view, const QString& definition) const;
    // The view of a name (any ASCII case) as the database states it: its name as spelled and
    // its definition; both empty when there is none.
    struct ViewRow {
        QString name;
        QString definition;
    };
    ViewRow viewRow(QStringView name) const;
    bool sharesWithOtherConnections() const;
    std::optional<TypedView> sharedView(const QString& key, const QString& definition) const;
    void shareView(const QString& key, const TypedView& typed) const;
    bool usesStand(const ViewUses& uses) const;
    void noteUse(const QString& key, const CatalogueTable* found) const;

    sqlite3* db_;
    ServerSession* server_ = nullptr;
    QString path_;
    int generation_ = 0;
    // Counts the readings of the tables that found their definitions changed.
    mutable int tablesVersion_ = 0;
    mutable bool loaded_ = false;
    mutable bool refreshing_ = false;  // the next reading of a server's tables shares nothing
    mutable QHash<QString, std::shared_ptr<CatalogueTable>> tables_;  // folded name -> table (null: absent)
    // The tables alone as last read, with the definitions they were read from.
    mutable QHash<QString, std::shared_ptr<CatalogueTable>> readTables_;
    mutable std::optional<QByteArray> readDefinitions_;
    mutable QHash<QString, std::optional<ColumnType>> anywhere_;
    mutable QHash<QString, QList<ColumnType>> columnsByName_;
    // Views typed before, kept over invalidations (and shared with the file's other
    // connections): a workstation drops and makes its views again and again, each new view
    // reading the ones before, and typing a view means translating its query and the queries
    // of the views it reads.
    mutable QHash<QString, TypedView> typedViews_;  // folded name
    // The views the schema holds, by folded name, read at the first look-up since it was last
    // forgotten.
    mutable std::optional<QHash<QString, ViewRow>> views_;
    // The uses being gathered by the typings and recordings under way, innermost last.
    mutable QList<ViewUses*> typing_;
};

}  // namespace gv::db
