#pragma once

// A Connection's work on a database server (PostgreSQL through libpq; inside platform/db).

#include "back_end.h"
#include "column_fit.h"
#include "server_session.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace gv::db {

struct TranslatedStatement;

// A database on a server: statements are sent with their names quoted and their parameters
// numbered, otherwise as written, over a session taken from those closed connections gave back.
class ServerBackEnd final : public BackEnd {
  public:
    // Connects by the libpq connection text. Throws DbError when the server cannot be reached.
    ServerBackEnd(Connection& connection, const QString& connectionText, const Connection::Options& options);
    ~ServerBackEnd() override;
    ServerBackEnd(const ServerBackEnd&) = delete;
    ServerBackEnd& operator=(const ServerBackEnd&) = delete;

    sql::Target target() const override { return sql::Target::Server; }
    std::unique_ptr<Catalogue> makeCatalogue() override;
    void close() override;
    void begin() override;
    void commit() override;
    bool inTransaction() const override;
    bool inFailedTransaction() const override;
    void runNative(QStringView text) override;
    bool hasTable(QStringView name) override;
    bool hasColumn(QStringView table, QStringView column) override;
    bool schemaChangedElsewhere() override;
    void schemaChangedHere() override;
    void forgetPrepared() override;
    // The session keeps the prepared statements, for whichever connection takes it next.
    int cachedStatements() const override { return 0; }
    bool holdsView(const StatementPlan& plan) override;
    long execute(const StatementPlan& plan, const Parameters& parameters) override;
    QueryResult query(const StatementPlan& plan, const Parameters& parameters) override;
    double takeNextNumber(Connection& connection, const QString& table, const QString& keyColumn) override;
    void lockSerial(Connection& connection, const QString& serial) override;
    QString holdRowsClause() const override;
    QString lockSessionToken(Connection& connection) override;
    bool lockSessionEnded(Connection& connection, const QString& token) override;
    void noteSessionLock(Connection& connection, const QString& table, double key, bool held) override;
    void noteSaveSubject(const QString& record, double number) override {
        session_->noteSaveSubject(record, number);
    }
    int lostSaveOutcome(QString* record, double* number) override;
    void lostSaveShown() override { ServerSession::lostSaveShown(saveOwner_); }
    int declaredVersion(Connection& connection) override;
    void recordDeclaredVersion(Connection& connection, int version) override;
    void createDeclaredTables(Connection& connection, const QList<DeclaredTable>& tables) override;
    QList<DeclaredColumn> upgradeDeclaredTables(Connection& connection,
                                                const QList<DeclaredTable>& tables) override;

  private:
    // The texts and types of a translated statement's parameters, in the order of its $n.
    ServerParameters parameterTexts(const TranslatedStatement& statement, const Parameters& parameters,
                                    int firstParameter, const StatementPlan& plan) const;
    // Runs a translated text whose last statement is a query; answers that query's rows.
    QueryResult runQuery(const StatementPlan& plan, const Parameters& parameters);
    // Runs one translated statement; answers its result.
    ServerResult run(const TranslatedStatement& statement, const Parameters& parameters, int firstParameter,
                     const StatementPlan& plan);
    long selectInto(const TranslatedStatement& statement, const Parameters& parameters, int firstParameter,
                    const StatementPlan& plan);
    void alterColumn(const QString& table, const QString& column, const QString& declaration,
                     const QString& originalText);
    // CREATE VIEW: replaced in place while its columns stay, else made anew with the views that
    // read it, in one transaction.
    void replaceView(const QString& name, const QString& createSql, const TranslatedStatement& statement);
    void makeView(const QString& name, const QString& createSql, const TranslatedStatement& statement);
    // Whether the view of that name (as sent) is the one the CREATE VIEW makes now (holdsView).
    bool viewHeldAsMade(const QString& name, const TranslatedStatement& create);
    // The server's own rendering of a view's query; empty when there is no such view.
    QString viewDefinition(const QString& name);
    // The suite's schema and the one of the workstation's own views and tables (the suite's when
    // it has none), as names are sent.
    std::pair<QByteArray, QByteArray> schemas() const;

    Connection& connection_;
    QString connectionText_;
    std::unique_ptr<ServerSession> session_;
    mutable FittingLiterals fittingLiterals_;
    // Names this connection's saves to the session: one stored while its answer was lost is
    // refused again on this connection (its form) until it closes.
    quint64 saveOwner_ = 0;
    // The views this connection made, by name as sent: the statement each was made by and the
    // server's rendering of its query just after. A view the server renders so still is the view
    // that statement made, whoever made it again meanwhile; one dropped or made from another
    // text renders otherwise.
    struct MadeView {
        QString createSql;
        QString definition;
    };
    QHash<QString, MadeView> madeViews_;
};

}  // namespace gv::db
