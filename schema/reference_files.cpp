#include "reference_files.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/field_cipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gv::schema {

namespace {

struct Owner {
    int district;
    int serial;
    const char* name;
    int code;
    const char* address1;
    const char* address2;
    int chome;
    const char* block;
    int excluded;
};

// Registered owners of leased and financed vehicles (fictitious).
const Owner kOwners[] = {
    {3, 1, "ガラビオリース株式会社", 100101, "東京都港区", "芝公園", 2, "4-1", 0},
    {3, 2, "東都クレジット株式会社", 100102, "東京都中央区", "日本橋", 1, "8-3", 0},
    {3, 3, "みなとオートローン株式会社", 100103, "神奈川県横浜市中区", "海岸通", 1, "1", 0},
    {3, 4, "O'Brien Leasing Japan株式会社", 100104, "東京都千代田区", "丸の内", 3, "2-5", 0},
    {5, 1, "中部カーリース株式会社", 500101, "愛知県名古屋市中区", "栄", 3, "15-20", 0},
    {6, 1, "なにわ信販株式会社", 600101, "大阪府大阪市北区", "梅田", 2, "4-9", 0},
    {3, 9, "旧東都リース株式会社", 100109, "東京都中央区", "京橋", 0, "1-1", 1},
};

// Builds a file under a temporary name and moves it into place when complete.
template <class Fill>
void buildFile(const QString& path, Fill fill) {
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    try {
        db::Connection file;
        file.open(building, db::Connection::Options{false, true});
        file.executeNative(u"PRAGMA journal_mode=DELETE");
        file.beginTrans();
        fill(file);
        file.commitTrans();
        file.close();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw db::DbError(QStringLiteral("Cannot move the new file to %1").arg(path));
    }
}

void fillOwnerCodes(db::Connection& file) {
    const ReferenceFileKeys keys = ownerCodeFileKeys();
    suite::FieldCipher cipher;
    cipher.SetKey(keys.cipherKey);
    QStringList columns;
    for (int i = 1; i <= 13; ++i) {
        columns << QStringLiteral("Field%1 TEXT").arg(i, 2, 10, QLatin1Char('0'));
    }
    file.executeNative(QStringLiteral("CREATE TABLE TABLE01 (%1)").arg(columns.join(QStringLiteral(", "))));
    for (const Owner& owner : kOwners) {
        auto enc = [&](const QString& plain, int selector) { return cipher.Encipher(plain, selector, 1); };
        file.execute(
            u"INSERT INTO TABLE01 (Field01, Field02, Field05, Field06, Field08, Field09, Field10, Field11, "
            u"Field13) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {enc(QString::number(owner.district), 0), enc(QString::number(owner.serial), 0),
             QString::fromUtf8(owner.name),
             enc(QStringLiteral("%1").arg(owner.code, 6, 10, QLatin1Char('0')), 0),
             enc(QString::fromUtf8(owner.address1), 0), enc(QString::fromUtf8(owner.address2), 1),
             enc(QString::number(owner.chome), 1), enc(QString::fromUtf8(owner.block), 1),
             enc(QString::number(owner.excluded), 1)});
    }
    localdb::setConnect(file, keys.connect);
}

void fillPrinters(db::Connection& file) {
    file.executeNative(
        u"CREATE TABLE TPrinter ([TPrint-No] INT, [TPrint-PrName] NVARCHAR(255));"
        u"INSERT INTO TPrinter VALUES (1, '通常使うプリンタ');");
    localdb::setConnect(file, printerFileKeys().connect);
}

}  // namespace

ReferenceFileKeys ownerCodeFileKeys() {
    return {QStringLiteral(";pwd=GaravioOwner24"), QStringLiteral("OwnerCodeKey-Garavio2024")};
}

ReferenceFileKeys printerFileKeys() {
    return {QStringLiteral(";pwd=20486375"), QString()};
}

bool createSampleReferenceFiles(const QString& dataBaseDir, QString* error) {
    const QDir dir(dataBaseDir);
    try {
        if (!QFileInfo::exists(dir.filePath(QStringLiteral("OwnerCD.fdb")))) {
            buildFile(dir.filePath(QStringLiteral("OwnerCD.fdb")), fillOwnerCodes);
        }
        if (!QFileInfo::exists(dir.filePath(QStringLiteral("Printer.fdb")))) {
            buildFile(dir.filePath(QStringLiteral("Printer.fdb")), fillPrinters);
        }
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = QString::fromUtf8(e.what());
        }
        return false;
    }
    return true;
}

}  // namespace gv::schema
