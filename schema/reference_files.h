#pragma once

#include <QList>
#include <QString>
#include <functional>

// Sample local reference files under DataBase/: the owner-code file OwnerCD.fdb (owner
// names plain, every other field enciphered with the field cipher) and the printer file
// Printer.fdb. The texts below are what the reading classes join at run time (from the
// environment class's key characters, or as written in those classes); the files are made
// with exactly these.
namespace gv::db {
class Connection;
}

namespace gv::schema {

struct ReferenceFileKeys {
    QString connect;    // the Jet connect text the file opens with
    QString cipherKey;  // the field cipher's key for its enciphered fields (empty: none)
};

// OwnerCD.fdb: connect ";pwd=" (the 5-character head) and a 14-character tail; a
// 24-character cipher key; fields deciphered with the selectors of the owner-code class.
ReferenceFileKeys ownerCodeFileKeys();
// Printer.fdb: connect ";pwd=20486375", no cipher.
ReferenceFileKeys printerFileKeys();

// One registered owner of the owner-code file, in plain text.
struct OwnerCodeRow {
    int district = 0;
    int serial = 0;
    QString name;
    int code = 0;
    QString address1;
    QString address2;
    int chome = 0;
    QString block;
    int excluded = 0;  // 0: listed by the name search
};

// Builds a reference file at `path` under a temporary name, filling it in one transaction,
// and moves it into place when complete. Throws db::DbError when it cannot be written.
void buildReferenceFile(const QString& path, const std::function<void(db::Connection&)>& fill);

// The sample owners of OwnerCD.fdb.
QList<OwnerCodeRow> sampleOwners();
// Writes an owner-code file with the given owners at `path` (replacing any file there),
// enciphered and keyed as the sample file. Throws db::DbError when it cannot be written.
void makeOwnerCodeFile(const QString& path, const QList<OwnerCodeRow>& owners);

// Makes every sample reference file (the price files too) that `dataBaseDir` lacks; existing files are left
// alone. False, with the reason in `error`, when one cannot be made.
bool createSampleReferenceFiles(const QString& dataBaseDir, QString* error = nullptr);

}  // namespace gv::schema
