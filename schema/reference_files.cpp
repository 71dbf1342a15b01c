/*
 * Builds the owner-code and printer database files, and starts the building of the price and type
 * files, each only where it is absent. A fill function receives an open connection, creates its
 * table, inserts the rows and sets the connect text. The shared builder wraps that call in one
 * transaction on a temporary file, then moves the finished file to its real name. Readers must use
 * the same keys and cipher selectors as the fill functions here, so a change on one side needs the
 * same change on the other.
 */
#include "reference_files.h"

#include "price_reference_files.h"
#include "type_reference_files.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/localdb/local_database.h"
#include "platform/settings/private_file.h"
#include "platform/suite/field_cipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gv::schema {

// The fill callback runs inside an open transaction and must not commit or close the connection
// itself. Anything it throws reaches the caller unchanged after the temporary file is removed.
void buildReferenceFile(const QString& path, const std::function<void(db::Connection&)>& fill) {
    const QString building = path + QStringLiteral(".building");
    // Whatever is at the names, a symbolic link included, goes: SQLite makes them anew.
    QFile::remove(building);
    // SQLite would take a rollback journal left by an interrupted build as belonging to the new
    // file of that name and play it back.
    QFile::remove(building + QStringLiteral("-journal"));
    try {
        db::Connection file;
        file.open(building, db::Connection::Options{false, true});
        // Set before the transaction, since SQLite cannot leave write-ahead mode inside one. With
        // a rollback journal the committed data sits in one file, so moving that file moves
        // everything.
        file.executeNative(u"PRAGMA journal_mode=DELETE");
        db::ScopedTransaction transaction(file);
        fill(file);
        transaction.commit();
        // Closed before the move, and still inside the try, so a failure here also discards the
        // temporary file.
        file.close();
    } catch (...) {
        // The transaction and connection are already destroyed by stack unwinding at this point,
        // so the file is no longer held open by them.
        QFile::remove(building);
        throw;
    }
    // QFile::rename would copy the file through a symbolic link left at the name.
    if (!private_file::moveToFreeName(building, path)) {
        QFile::remove(building);
        throw db::DbError(QStringLiteral("Cannot move the new file to %1").arg(path));
    }
}

namespace {

void fillOwnerCodes(db::Connection& file, const QList<OwnerCodeRow>& owners) {
    const ReferenceFileKeys keys = ownerCodeFileKeys();
    suite::FieldCipher cipher;
    cipher.SetKey(keys.cipherKey);
    QStringList columns;
    // Makes Field01 to Field13, the number padded to two digits. The insert below fills nine of
    // them; Field03, Field04, Field07 and Field12 stay null.
    for (int i = 1; i <= 13; ++i) {
        columns << QStringLiteral("Field%1 TEXT").arg(i, 2, 10, QLatin1Char('0'));
    }
    file.executeNative(QStringLiteral("CREATE TABLE TABLE01 (%1)").arg(columns.join(QStringLiteral(", "))));
    for (const OwnerCodeRow& owner : owners) {
        // The selector belongs to the column: 0 for Field01, 02, 06 and 08, 1 for Field09, 10, 11
        // and 13. Numbers are turned into decimal text first.
        auto enc = [&](const QString& plain, int selector) { return cipher.Encipher(plain, selector, 1); };
        // The code is padded to six digits before enciphering, so 42 would be stored as the cipher
        // of "000042". Bound values let a name with an apostrophe through unescaped.
        file.execute(
            u"INSERT INTO TABLE01 (Field01, Field02, Field05, Field06, Field08, Field09, Field10, Field11, "
            u"Field13) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {enc(QString::number(owner.district), 0), enc(QString::number(owner.serial), 0), owner.name,
             enc(QStringLiteral("%1").arg(owner.code, 6, 10, QLatin1Char('0')), 0), enc(owner.address1, 0),
             enc(owner.address2, 1), enc(QString::number(owner.chome), 1), enc(owner.block, 1),
             enc(QString::number(owner.excluded), 1)});
    }
    localdb::setConnect(file, keys.connect);
}

void fillPrinters(db::Connection& file) {
    file.executeNative(
        u"CREATE TABLE TPrinter ([TPrint-No] INT, [TPrint-PrName] NVARCHAR(255));"
        u"INSERT INTO TPrinter VALUES (1, '通常使うプリンタ');"
        // The reminder lists print on the default printer until the shop saves another.
        u"INSERT INTO TPrinter VALUES (300, '通常使うプリンタ');"
        // So do the cost statement and the two weight-tax forms.
        u"INSERT INTO TPrinter VALUES (681001, '通常使うプリンタ');"
        u"INSERT INTO TPrinter VALUES (601003, '通常使うプリンタ');"
        u"INSERT INTO TPrinter VALUES (621001, '通常使うプリンタ');"
        // The inspection guides keep one printer per edition, for the guide and the warranty.
        u"INSERT INTO TPrinter VALUES (502005, '通常使うプリンタ');"
        u"INSERT INTO TPrinter VALUES (502003, '通常使うプリンタ');");
    localdb::setConnect(file, printerFileKeys().connect);
}

}  // namespace

// Registered owners of leased and financed vehicles (fictitious).
QList<OwnerCodeRow> sampleOwners() {
    return {
        {3, 1, QStringLiteral("ガラビオリース株式会社"), 100101, QStringLiteral("東京都港区"),
         QStringLiteral("芝公園"), 2, QStringLiteral("4-1"), 0},
        {3, 2, QStringLiteral("東都クレジット株式会社"), 100102, QStringLiteral("東京都中央区"),
         QStringLiteral("日本橋"), 1, QStringLiteral("8-3"), 0},
        {3, 3, QStringLiteral("みなとオートローン株式会社"), 100103, QStringLiteral("神奈川県横浜市中区"),
         QStringLiteral("海岸通"), 1, QStringLiteral("1"), 0},
        {3, 4, QStringLiteral("O'Brien Leasing Japan株式会社"), 100104, QStringLiteral("東京都千代田区"),
         QStringLiteral("丸の内"), 3, QStringLiteral("2-5"), 0},
        // A name of more than 90 bytes: callers receive it in half-width form.
        {3, 5,
         QStringLiteral("ＧＡＲＡＶＩＯ　ＭＯＴＯＲ　ＣＲＥＤＩＴ　ＪＡＰＡＮ　ＣＯＲＰＯＲＡＴＩＯＮ　オート"
                        "クレジット株式会社"),
         100105, QStringLiteral("東京都新宿区"), QStringLiteral("西新宿"), 6, QStringLiteral("8-1"), 0},
        {5, 1, QStringLiteral("中部カーリース株式会社"), 500101, QStringLiteral("愛知県名古屋市中区"),
         QStringLiteral("栄"), 3, QStringLiteral("15-20"), 0},
        {6, 1, QStringLiteral("なにわ信販株式会社"), 600101, QStringLiteral("大阪府大阪市北区"),
         QStringLiteral("梅田"), 2, QStringLiteral("4-9"), 0},
        // An address without chome: the block number follows the address directly.
        {6, 2, QStringLiteral("北陸オートファイナンス株式会社"), 600102, QStringLiteral("富山県富山市"),
         QStringLiteral("桜町"), 0, QStringLiteral("1-2-3"), 0},
        {3, 9, QStringLiteral("旧東都リース株式会社"), 100109, QStringLiteral("東京都中央区"),
         QStringLiteral("京橋"), 0, QStringLiteral("1-1"), 1},
    };
}

void makeOwnerCodeFile(const QString& path, const QList<OwnerCodeRow>& owners) {
    // A log left by a tool that wrote the old file must not be replayed into the new one.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        // The empty suffix removes the main file itself. It goes before the build starts, so a
        // failed build leaves no owner file at the path.
        QFile::remove(path + suffix);
    }
    buildReferenceFile(path, [&owners](db::Connection& file) { fillOwnerCodes(file, owners); });
}

// Files already on disk keep the keys they were made with, because createSampleReferenceFiles
// skips existing ones.
ReferenceFileKeys ownerCodeFileKeys() {
    return {QStringLiteral(";pwd=GaravioOwner24"), QStringLiteral("OwnerCodeKey-Garavio2024")};
}

ReferenceFileKeys printerFileKeys() {
    return {QStringLiteral(";pwd=20486375"), QString()};
}

// Stops at the first failure. Files finished before it stay in place, and a later call skips them
// and carries on with the absent ones.
bool createSampleReferenceFiles(const QString& dataBaseDir, QString* error) {
    const QDir dir(dataBaseDir);
    try {
        if (!QFileInfo::exists(dir.filePath(QStringLiteral("OwnerCD.fdb")))) {
            const QList<OwnerCodeRow> owners = sampleOwners();
            buildReferenceFile(dir.filePath(QStringLiteral("OwnerCD.fdb")),
                               [&owners](db::Connection& file) { fillOwnerCodes(file, owners); });
        }
        if (!QFileInfo::exists(dir.filePath(QStringLiteral("Printer.fdb")))) {
            buildReferenceFile(dir.filePath(QStringLiteral("Printer.fdb")), fillPrinters);
        }
        createSamplePriceFiles(dataBaseDir);
        createTypeReferenceFiles(dataBaseDir);
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = QString::fromUtf8(e.what());
        }
        return false;
    }
    return true;
}

}  // namespace gv::schema
