#pragma once

#include "schema/reference_files.h"

#include <QList>
#include <QString>

#include <optional>

// Sample local price files under DataBase/: the labour-point tables PriceSys.fdb (plain
// values), the genuine-parts prices PriceSysP000.fdb with their index files PriceSysP100.fdb
// and PriceSysP101.fdb, and the four-file edition PriceSysP00.fdb to PriceSysP03.fdb (values
// enciphered with the field cipher). The keys below are what the reading classes join at run
// time from the environment class's key characters; the files are made with exactly these.
namespace gv::schema {

// PriceSys.fdb: connect ";pwd=" and a 14-character tail; no cipher.
ReferenceFileKeys labourPointFileKeys();

// PriceSysP000/P100/P101.fdb: connect ";pwd=" and a 13-character tail; the index files'
// type and class numbers are enciphered under a 28-character index key, the price rows under
// a 28-character price key (selectors 0, 1 for both).
struct PartsPriceFileKeys {
    QString connect;
    QString indexKey;
    QString priceKey;
};
PartsPriceFileKeys partsPriceFileKeys();

// PriceSysP00.fdb to PriceSysP03.fdb: connect ";pwd=" and a 14-character tail; one
// 27-character cipher key; index rows under selectors (0, 1), the applicability number under
// (1, 1), price rows under (0, 0).
ReferenceFileKeys fourFilePartsFileKeys();

// One labour-point table entry (table TJPriceSysI): a vehicle type with one engine.
struct LabourPointTable {
    QString dataNo;
    int maker = 0;
    int makerV2 = 0;
    QString makerName;
    QString petName;
    std::optional<QString> katasiki;
    QString engine;
    int jpSource = 0;
    int type = 0;
    int kubun = 0;
    int aishou = 0;
    std::optional<int> priceClass;  // empty: stored as null
    int tenkenP = 0;
    int ippanP = 0;
};

// One labour item of a table (table TJPriceSysD).
struct LabourPointItem {
    QString dataNo;
    int code = 0;
    int code2 = 0;
    int code3 = 0;
    double tenkenS = 0;
    double ippanS = 0;
    int dlDate = 0;  // 0: live
};

QList<LabourPointTable> sampleLabourPointTables();
QList<LabourPointItem> sampleLabourPointItems();
// Writes a labour-point file at `path` (replacing any file there). Throws db::DbError.
void makeLabourPointFile(const QString& path, const QList<LabourPointTable>& tables,
                         const QList<LabourPointItem>& items);

// An index row of the genuine-parts price files: a type designation number (below 8900 in
// PriceSysP100.fdb, else in PriceSysP101.fdb) and class number lead to an index key.
struct PartsIndexEntry {
    int typeNo = 0;
    int classNo = 0;
    int key = 0;
};

// A price row of PriceSysP000.fdb (every value but the key enciphered).
struct PartsPriceEntry {
    int key = 0;
    QString nameCode;  // parts name number, digits
    QString text;      // item text (part number)
    QString name;
    QString order;  // tells rows of one name apart
    QString price;  // digits
};

QList<PartsIndexEntry> samplePartsIndex();
QList<PartsPriceEntry> samplePartsPrices();
// Writes PriceSysP000.fdb, PriceSysP100.fdb and PriceSysP101.fdb into `dir` (replacing any
// there). Throws db::DbError.
void makePartsPriceFiles(const QString& dir, const QList<PartsIndexEntry>& index,
                         const QList<PartsPriceEntry>& prices);

// An index row of the four-file edition (PriceSysP00.fdb, Table02).
struct FourFileIndexEntry {
    QString group;  // "0001" ...: selects the price file
    QString sub;
    QString typeNo;   // five digits
    QString classNo;  // four digits
    int latest = 0;   // yyyymm of the latest first registration
    int earliest = 0;
    int applicability = 0;
};

// A price row of the four-file edition (Table03 of PriceSysP01/P02/P03.fdb by group code).
struct FourFilePriceEntry {
    QString group;
    QString sub;
    QString order;
    QString price;
    QString name;
    QString nameNo;
    int block = 0;
    QString flags;  // "0"/"1" for applicability numbers 80 * block + 1 onwards
    QString text;
};

QList<FourFileIndexEntry> sampleFourFileIndex();
QList<FourFilePriceEntry> sampleFourFilePrices();
// The price file (1, 2 or 3) of a group code; 0 for a code that none holds.
int fourFilePriceFileOf(const QString& group);
// Writes PriceSysP00.fdb to PriceSysP03.fdb into `dir` (replacing any there). Throws db::DbError.
void makeFourFilePartsFiles(const QString& dir, const QList<FourFileIndexEntry>& index,
                            const QList<FourFilePriceEntry>& prices);

// Makes every sample price file that `dataBaseDir` lacks. Throws db::DbError.
void createSamplePriceFiles(const QString& dataBaseDir);

}  // namespace gv::schema
