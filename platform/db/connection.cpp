#include "connection.h"

#include "back_end.h"
#include "catalogue.h"
#include "connection_interrupt.h"
#include "db_error.h"
#include "server_back_end.h"
#include "sqlite_back_end.h"
#include "statement_cache.h"
#include "tsql_translator.h"

#include <QVarLengthArray>

namespace gv::db {

namespace {

// The positions of the parameters bound to numbers (not texts, dates or Booleans), kept on the
// stack: a statement written for each of thousands of rows asks at every row.
using NumberParameters = QVarLengthArray<int, 16>;

NumberParameters numberParameters(const Parameters& parameters) {
    NumberParameters numbers;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QMetaType type = parameters[i].metaType();
        switch (type.id()) {
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::UChar:
            case QMetaType::SChar:
            case QMetaType::Float:
            case QMetaType::Double:
                numbers.append(int(i));
                break;
            default:
                if (type == QMetaType::fromType<Currency>()) {
                    numbers.append(int(i));
                }
        }
    }
    return numbers;
}

}  // namespace

struct Connection::Caches {
    struct CachedTranslation {
        std::shared_ptr<const Translation> translation;
        int generation = 0;
        Catalogue::Reads reads;  // to keep it over a change of the schema that left these alone
    };
    LruCache<CachedTranslation> translations{kCachedShapes};
    // Shapes whose translation read a lifted literal's value: their texts are kept whole.
    LruCache<bool> exactShapes{kCachedShapes};
    // The shapes of texts run lately: finding a text costs a fraction of reading its tokens, and
    // forms run the same texts at every load. A text's shape is kept from its second run: a
    // save writes each row's values into a text of its own, which would only push the others out.
    // With it the plan the text was given last, which serves again while the catalogue has not
    // changed and its parameters are of the same kinds: a form's look-ups are then found by one
    // look-up of their text instead of one for the shape, one for its literals and one for the
    // translation.
    struct KnownText {
        StatementShape shape;
        StatementPlan plan;  // none until planned
        NumberParameters numbers;
        int generation = 0;
    };
    LruCache<KnownText> shapes{kCachedShapes};
    RecentTexts shapedOnce;
    // The plan made last, for the same text run again and again with new parameters of the
    // same kinds (rows written one at a time), which is then neither shaped nor looked up again.
    struct LastPlan {
        StatementPlan plan;
        NumberParameters numbers;
        int generation = 0;
    };
    LastPlan last;

    static void dropTranslation(CachedTranslation&) {}
    static void dropMarker(bool&) {}
    static void dropShape(KnownText&) {}
};

Connection::Connection()
    : interrupt_(std::make_unique<ConnectionInterrupt>()), caches_(std::make_unique<Caches>()) {}

Connection::~Connection() {
    close();
}

int Connection::cachedTranslations() const {
    return int(caches_->translations.size());
}

int Connection::cachedShapes() const {
    return int(caches_->shapes.size());
}

int Connection::cachedStatements() const {
    return backEnd_ != nullptr ? backEnd_->cachedStatements() : 0;
}

void Connection::open(const QString& path, const Options& options) {
    close();
    const QString file = path.isEmpty() ? QStringLiteral(":memory:") : path;
    start(std::make_unique<SqliteBackEnd>(*this, file, options), file, options);
}

void Connection::openServer(const QString& connectionText, const Options& options) {
    close();
    start(std::make_unique<ServerBackEnd>(*this, connectionText, options), connectionText, options);
}

void Connection::interrupt() {
    interrupt_->interrupt();
}

void Connection::resume() {
    interrupt_->resume();
}

Connection::Source Connection::source() const {
    return isOpen() ? Source{path_, options_, isServer(), commandTimeout_} : Source{};
}

void Connection::open(const Source& source) {
    if (!source.isOpen()) {
        throw DbError(QStringLiteral("The connection is not open"));
    }
    close();
    // Before the server's session is set up: it takes the statements' timeout from the connection.
    commandTimeout_ = source.commandTimeout;
    if (source.server) {
        openServer(source.path, source.options);
    } else {
        open(source.path, source.options);
    }
}

void Connection::start(std::unique_ptr<BackEnd> backEnd, const QString& path, const Options& options) {
    catalogue_ = backEnd->makeCatalogue();
    backEnd_ = std::move(backEnd);
    path_ = path;
    options_ = options;
}

double Connection::takeNextNumber(const QString& table, const QString& keyColumn) {
    requireOpen(table);
    return backEnd_->takeNextNumber(*this, table, keyColumn);
}

void Connection::lockSerial(const QString& serial) {
    requireOpen(serial);
    backEnd_->lockSerial(*this, serial);
}

QString Connection::holdRowsClause() const {
    requireOpen(QString());
    return backEnd_->holdRowsClause();
}

QString Connection::lockSessionToken() {
    return backEnd_ != nullptr ? backEnd_->lockSessionToken(*this) : QString();
}

bool Connection::lockSessionEnded(const QString& token) {
    return backEnd_ != nullptr && backEnd_->lockSessionEnded(*this, token);
}

void Connection::noteSaveSubject(const QString& record, double number) {
    if (backEnd_ != nullptr) {
        backEnd_->noteSaveSubject(record, number);
    }
}

Connection::LostSave Connection::lostSaveOutcome(QString* record, double* number) {
    return backEnd_ != nullptr ? LostSave(backEnd_->lostSaveOutcome(record, number)) : LostSave::None;
}

void Connection::lostSaveShown() {
    if (backEnd_ != nullptr) {
        backEnd_->lostSaveShown();
    }
}

bool Connection::takeStoredLostSave(QString* record, double* number) {
    double stored = 0;
    if (!isServer() || lostSaveOutcome(record, &stored) != LostSave::Stored || stored <= 0) {
        return false;
    }
    lostSaveShown();
    *number = stored;
    return true;
}

void Connection::noteSessionLock(const QString& table, double key, bool held) {
    if (backEnd_ != nullptr) {
        backEnd_->noteSessionLock(*this, table, key, held);
    }
}

int Connection::declaredVersion() {
    requireOpen(QString());
    return backEnd_->declaredVersion(*this);
}

void Connection::recordDeclaredVersion(int version) {
    requireOpen(QString());
    backEnd_->recordDeclaredVersion(*this, version);
}

void Connection::createDeclaredTables(const QList<DeclaredTable>& tables) {
    requireOpen(QString());
    backEnd_->createDeclaredTables(*this, tables);
}

QList<DeclaredColumn> Connection::upgradeDeclaredTables(const QList<DeclaredTable>& tables) {
    requireOpen(QString());
    return backEnd_->upgradeDeclaredTables(*this, tables);
}

bool Connection::isServer() const {
    return backEnd_ != nullptr && backEnd_->target() == sql::Target::Server;
}

void Connection::close() {
    if (backEnd_ == nullptr) {
        return;
    }
    caches_->translations.clear(Caches::dropTranslation);
    caches_->exactShapes.clear(Caches::dropMarker);
    caches_->shapes.clear(Caches::dropShape);  // their plans are of this database's catalogue
    caches_->last = {};
    backEnd_->close();
    backEnd_.reset();
    catalogue_.reset();
}

void Connection::requireOpen(const QString& originalText) const {
    if (!isOpen()) {
        throw DbError(QStringLiteral("The connection is not open"), originalText);
    }
}

const Catalogue& Connection::catalogue() const {
    requireOpen({});
    return *catalogue_;
}

bool Connection::hasTable(QStringView name) {
    requireOpen(name.toString());
    return backEnd_->hasTable(name);
}

bool Connection::hasColumn(QStringView table, QStringView column) {
    requireOpen(table.toString());
    return backEnd_->hasColumn(table, column);
}

void Connection::beginTrans() {
    requireOpen(QStringLiteral("BEGIN"));
    if (inTransaction()) {
        throw DbError(QStringLiteral("A transaction is already open on this connection"));
    }
    backEnd_->begin();
}

void Connection::commitTrans() {
    requireOpen(QStringLiteral("COMMIT"));
    if (!inTransaction()) {
        throw DbError(QStringLiteral("No transaction is open on this connection"));
    }
    if (probe_) {
        probe_(QStringLiteral("COMMIT"), {});
    }
    if (backEnd_->inFailedTransaction()) {
        // The server would answer COMMIT by rolling back: say so instead of reporting success.
        rollbackTrans();
        throw DbError(QStringLiteral("The transaction was rolled back: one of its statements failed"),
                      QStringLiteral("COMMIT"));
    }
    backEnd_->commit();
}

void Connection::rollbackTrans() {
    if (inTransaction()) {
        executeNative(u"ROLLBACK");
        forgetSchema();  // the transaction may have changed tables
    }
}

void Connection::forgetSchema() {
    catalogue_->invalidate();
    backEnd_->forgetPrepared();
}

void Connection::changedSchema() {
    catalogue_->tablesChanged();
    backEnd_->forgetPrepared();
    backEnd_->schemaChangedHere();
}

void Connection::changedViews() {
    catalogue_->viewsChanged();
    backEnd_->forgetPrepared();
    backEnd_->schemaChangedHere();
}

bool Connection::inTransaction() const {
    return backEnd_ != nullptr && backEnd_->inTransaction();
}

void Connection::executeNative(QStringView sqliteText) {
    requireOpen(sqliteText.toString());
    backEnd_->runNative(sqliteText);
    const QString head = sqliteText.trimmed().left(6).toString().toUpper();
    if (head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP")) ||
        head.startsWith(QLatin1String("ALTER"))) {
        changedSchema();
    }
}

StatementPlan Connection::plan(const QString& text, const Parameters& parameters) {
    requireOpen(text);
    // Another workstation may have made a view or table again with other columns or types: what
    // was translated or described from it before must not serve.
    if (backEnd_->schemaChangedElsewhere()) {
        forgetSchema();
    }
    // A parameter bound to a number translates otherwise than one bound to a text: the
    // translation is kept per set of number parameters.
    const NumberParameters numbers = numberParameters(parameters);
    Caches::LastPlan& last = caches_->last;
    if (last.plan.translation != nullptr && last.generation == catalogue_->generation() &&
        last.numbers == numbers && text == last.plan.text) {
        return last.plan;
    }
    StatementPlan plan{text, StatementShape{text, {}}, {}};
    const TextKey textKey(text);
    if (options_.shareShapes) {
        if (const Caches::KnownText* known = caches_->shapes.find(textKey); known != nullptr) {
            if (known->plan.translation != nullptr && known->generation == catalogue_->generation() &&
                known->numbers == numbers) {
                last = {known->plan, numbers, known->generation};
                return known->plan;
            }
            plan.shape = known->shape;
        } else {
            plan.shape = shapeOf(text, options_.dialect);
            if (caches_->shapedOnce.met(textKey)) {
                caches_->shapes.insert(textKey, Caches::KnownText{plan.shape, {}, {}, 0}, Caches::dropShape);
            }
        }
    }
    // A shape without lifted literals is its text: the text's hash serves for it.
    TextKey shapeKey = plan.shape.literals.empty() ? textKey : TextKey(plan.shape.key);
    if (!plan.shape.literals.empty() && caches_->exactShapes.find(shapeKey) != nullptr) {
        plan.shape.key = text;  // this shape's translation depends on its literals
        shapeKey = textKey;
    }
    // Each position after a separator as two 16-bit units, written in place: a row's INSERT binds
    // a hundred numbers or more.
    QString numbersKey(numbers.size() * 3, Qt::Uninitialized);
    QChar* out = numbersKey.data();
    for (const int position : numbers) {
        *out++ = u'\x1f';
        *out++ = QChar(char16_t(unsigned(position) & 0xffffu));
        *out++ = QChar(char16_t(unsigned(position) >> 16));
    }
    const auto remembered = [&] {
        last = {plan, numbers, catalogue_->generation()};
        if (Caches::KnownText* known = caches_->shapes.peek(textKey); known != nullptr) {
            known->plan = plan;
            known->numbers = numbers;
            known->generation = catalogue_->generation();
        }
        return std::move(plan);
    };
    if (Caches::CachedTranslation* cached = caches_->translations.find(
            numbersKey.isEmpty() ? shapeKey : TextKey(plan.shape.key + numbersKey));
        cached != nullptr &&
        (cached->generation == catalogue_->generation() || catalogue_->stillStands(cached->reads))) {
        cached->generation = catalogue_->generation();
        plan.translation = cached->translation;
        return remembered();
    }
    ++translationCount_;
    Catalogue::Reads reads;
    auto translateText = [&] {
        const Catalogue::Recording recording(*catalogue_);
        auto translation = std::make_shared<Translation>(
            db::translate(text, *catalogue_, options_.dialect, plan.shape.literals,
                          QList<int>(numbers.begin(), numbers.end()), backEnd_->target()));
        reads = recording.reads();
        return translation;
    };
    auto translated = translateText();
    if (!translated->unknownTables.isEmpty()) {
        // Another workstation may have made the table since the catalogue was read.
        catalogue_->refresh();
        translated = translateText();
    }
    if (!translated->servesShape && plan.shape.key != text) {
        caches_->exactShapes.insert(plan.shape.key, true, Caches::dropMarker);
        plan.shape.key = text;
    }
    caches_->translations.insert(plan.shape.key + numbersKey,
                                 Caches::CachedTranslation{translated, catalogue_->generation(), reads},
                                 Caches::dropTranslation);
    plan.translation = std::move(translated);
    return remembered();
}

long Connection::execute(QStringView text, const Parameters& parameters) {
    return execute(text.toString(), parameters);
}

long Connection::execute(const QString& text, const Parameters& parameters) {
    if (probe_) {
        probe_(text, parameters);
    }
    const StatementPlan plan = this->plan(text, parameters);
    return backEnd_->execute(plan, parameters);
}

bool Connection::holdsView(const QString& createViewText) {
    return backEnd_->holdsView(plan(createViewText, {}));
}

ReadHold::ReadHold(Connection& connection)
    : connection_(connection), took_(connection.isOpen() && connection.backEnd_->holdQueryRead()) {}

ReadHold::~ReadHold() {
    // Holds end in the reverse order they began, so only this one can hold the read now (or
    // none, after a write or when the connection was opened again).
    if (took_ && connection_.isOpen()) {
        connection_.backEnd_->releaseQueryRead();
    }
}

ScopedTransaction::ScopedTransaction(Connection& connection)
    : connection_(connection), nested_(connection.inTransaction()) {
    if (nested_) {
        // Savepoints of one name nest: a rollback reaches the most recent one.
        connection_.executeNative(u"SAVEPOINT gv_scope");
    } else {
        connection_.beginTrans();
    }
}

ScopedTransaction::~ScopedTransaction() {
    if (done_ || !connection_.inTransaction()) {
        return;  // committed, or the caller already rolled the whole transaction back
    }
    try {
        if (nested_) {
            connection_.executeNative(u"ROLLBACK TO gv_scope; RELEASE gv_scope");
            connection_.forgetSchema();  // the work may have changed tables
        } else {
            connection_.rollbackTrans();
        }
    } catch (...) {
        // A destructor must not throw; closing the connection rolls back what remains.
    }
}

void ScopedTransaction::commit() {
    if (done_) {
        throw DbError(QStringLiteral("The transaction is committed already"));
    }
    if (nested_) {
        connection_.executeNative(u"RELEASE gv_scope");
    } else {
        connection_.commitTrans();
    }
    done_ = true;
}

}  // namespace gv::db
