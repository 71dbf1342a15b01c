/*
 * Makes the price reference databases: one file of labour points, a set of three for parts prices
 * and a set of four holding parts prices in another layout. Each maker goes through replaceFile,
 * which clears the old file and has a callback create the tables, insert the rows and finally set
 * the connect text. Parts texts are enciphered before they are inserted; labour points are stored
 * as they are. Index and price rows share a key, or a group and sub in the four-file set, so the
 * files of a set belong together. createSamplePriceFiles feeds the sample rows to the makers.
 */
#include "price_reference_files.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/field_cipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gv::schema {

namespace {

const QString kLabourPointFile = QStringLiteral("PriceSys.fdb");
const QString kPartsPriceFile = QStringLiteral("PriceSysP000.fdb");
const QString kPartsIndexLowFile = QStringLiteral("PriceSysP100.fdb");
const QString kPartsIndexHighFile = QStringLiteral("PriceSysP101.fdb");
// Type designation numbers from here on are indexed in the second index file.
constexpr int kHighIndexFrom = 8900;

// Pads to two digits: 0 gives PriceSysP00.fdb, the index, and 1 to 3 give the price files
// PriceSysP01.fdb to PriceSysP03.fdb.
QString fourFileName(int number) {
    return QStringLiteral("PriceSysP%1.fdb").arg(number, 2, 10, QLatin1Char('0'));
}

// A file that a tool wrote earlier, with any log it left, goes before the new one is made.
void replaceFile(const QString& path, const std::function<void(db::Connection&)>& fill) {
    // SQLite finds a log by the database's name, so a leftover -wal could be taken for the new
    // file's. Removing a file that is not there does no harm; remove just answers false.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + suffix);
    }
    buildReferenceFile(path, fill);
}

// Gives Field01 TEXT, Field02 TEXT and so on. The zero padding matters, because the INSERT
// statements name the columns as Field01 or Field08. A count of 0 gives an empty list, which
// CREATE TABLE would refuse.
QString textFields(int count) {
    QStringList columns;
    for (int i = 1; i <= count; ++i) {
        columns << QStringLiteral("Field%1 TEXT").arg(i, 2, 10, QLatin1Char('0'));
    }
    return columns.join(QStringLiteral(", "));
}

// Absent text is stored as NULL, which stays distinct from a text that is present but empty.
Value optionalText(const std::optional<QString>& text) {
    return text.has_value() ? Value(*text) : null();
}

}  // namespace

ReferenceFileKeys labourPointFileKeys() {
    return {QStringLiteral(";pwd=GaravioTensu19"), QString()};
}

// One connect text serves all three files, while the index files and the price file are enciphered
// with different keys.
PartsPriceFileKeys partsPriceFileKeys() {
    return {QStringLiteral(";pwd=GaravioParts7"), QStringLiteral("GaravioPartsIndexKey-2019-01"),
            QStringLiteral("GaravioPartsPriceKey-2019-01")};
}

// The index and the three price files share one cipher key as well as the connect text.
ReferenceFileKeys fourFilePartsFileKeys() {
    return {QStringLiteral(";pwd=GaravioParts04"), QStringLiteral("GaravioFourPartsKey-2019-01")};
}

// Labour-point tables of a few vehicle types (fictitious points and amounts). The two Prius
// tables share type and engine; one model name carries an apostrophe.
QList<LabourPointTable> sampleLabourPointTables() {
    const QString toyota = QStringLiteral("トヨタ");
    return {
        {QStringLiteral("2019010001"), 1, 101, toyota, QStringLiteral("プリウス"),
         QStringLiteral("DAA-ZVW30"), QStringLiteral("2ZR"), 1, 1, 0, 101, 1, 7000, 7700},
        {QStringLiteral("2019010002"), 1, 101, toyota, QStringLiteral("プリウス"),
         QStringLiteral("DAA-ZVW30"), QStringLiteral("2ZR"), 1, 1, 0, 101, 2, 7500, 8250},
        {QStringLiteral("2019010003"), 1, 101, toyota, QStringLiteral("ハイエース"),
         QStringLiteral("QDF-TRH200V"), QStringLiteral("1TR"), 1, 2, 0, 107, 1, 7000, 7700},
        {QStringLiteral("2019010003"), 1, 101, toyota, QStringLiteral("ハイエース"),
         QStringLiteral("QDF-TRH200V"), QStringLiteral("1KD"), 1, 2, 0, 107, 1, 7000, 7700},
        {QStringLiteral("2018020001"), 2, 103, QStringLiteral("ホンダ"), QStringLiteral("N-BOX"),
         QStringLiteral("6BA-JF3"), QStringLiteral("S07B"), 1, 1, 0, 304, 1, 6500, 7150},
        {QStringLiteral("2019040001"), 131, 108, QStringLiteral("スズキ"), QStringLiteral("ワゴンR'S"),
         QStringLiteral("5AA-MH55S"), QStringLiteral("R06A"), 1, 1, 0, 801, 1, 6500, 7150},
    };
}

// Items belong to a table by its data number. 2019010003 names two tables that differ in engine,
// so its two items serve both. Item 101 has 0.3 in one Prius table and 0.35 in the other, which
// shows which of them a look-up used.
QList<LabourPointItem> sampleLabourPointItems() {
    const QString prius = QStringLiteral("2019010001");
    return {
        {prius, 101, 1, 0, 0.3, 0.3, 0},
        {prius, 103, 10000, 0, 0.9, 0.9, 0},
        {prius, 104, 1, 0, 0.5, 0.5, 0},
        {prius, 105, 1, 0, 0.2, 0.2, 20190401},  // withdrawn item
        {QStringLiteral("2019010002"), 101, 1, 0, 0.35, 0.35, 0},
        {QStringLiteral("2019010002"), 104, 1, 0, 0.5, 0.5, 0},
        {QStringLiteral("2019010003"), 101, 1, 0, 0.4, 0.4, 0},
        {QStringLiteral("2019010003"), 201, 1, 0, 9.0, 9.0, 0},
        {QStringLiteral("2018020001"), 101, 1, 0, 0.3, 0.3, 0},
        {QStringLiteral("2019040001"), 101, 1, 0, 0.3, 0.3, 0},
    };
}

void makeLabourPointFile(const QString& path, const QList<LabourPointTable>& tables,
                         const QList<LabourPointItem>& items) {
    // The callback captures by reference, so it may run only while this call lasts.
    replaceFile(path, [&](db::Connection& file) {
        file.executeNative(
            u"CREATE TABLE TJPriceSysI ([TJPrice-DataNo] TEXT, [TJPrice-Maker] INTEGER, [TJPrice-MakerV2] "
            u"INTEGER, "
            u"[TJPrice-MakerName] TEXT, [TJPrice-PetName] TEXT, [TJPrice-Katasiki] TEXT, [TJPrice-Engine] "
            u"TEXT, "
            u"[JPSource] INTEGER, [TJPrice-Type] INTEGER, [TJPrice-Kubun] INTEGER, [TJPrice-Aishou] INTEGER, "
            u"[TJPrice-Class] INTEGER, [TJPrice-TenkenP] INTEGER, [TJPrice-IppanP] INTEGER);"
            u"CREATE TABLE TJPriceSysD ([TJPrice-DataNo] TEXT, [TJPrice-Code] INTEGER, [TJPrice-Code2] "
            u"INTEGER, "
            u"[TJPrice-Code3] INTEGER, [TJPrice-TenkenS] REAL, [TJPrice-IppanS] REAL, [TJPrice-DlDate] "
            u"INTEGER);");
        // The INSERT names no columns, so the values must stay in the order of the CREATE TABLE
        // above; a column added there needs a marker and a value here. Bound values need no
        // quoting, which lets the model name with an apostrophe through. A missing katasiki or
        // price class is stored as NULL.
        for (const LabourPointTable& t : tables) {
            file.execute(u"INSERT INTO TJPriceSysI VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {t.dataNo, t.maker, t.makerV2, t.makerName, t.petName, optionalText(t.katasiki),
                          t.engine, t.jpSource, t.type, t.kubun, t.aishou,
                          t.priceClass.has_value() ? Value(*t.priceClass) : null(), t.tenkenP, t.ippanP});
        }
        // The same rule of order holds for the seven item columns.
        for (const LabourPointItem& i : items) {
            file.execute(u"INSERT INTO TJPriceSysD VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {i.dataNo, i.code, i.code2, i.code3, i.tenkenS, i.ippanS, i.dlDate});
        }
        localdb::setConnect(file, labourPointFileKeys().connect);
    });
}

// Index rows: vehicles 1 and 6 (type 17505, class 12) have two keys, a further class of the
// type a third; vehicle 2's type has one; a low type number sits in the first index file.
QList<PartsIndexEntry> samplePartsIndex() {
    // The repeated first entry means that type 17505, class 12 meets three rows but just two keys,
    // 1 and 2. Type 8899 is the last below the limit of 8900 and is the sample's one entry for the
    // low file.
    return {{17505, 12, 1}, {17505, 12, 2}, {17505, 12, 1}, {17505, 13, 3}, {18722, 3, 4}, {8899, 1, 5}};
}

// Price rows (fictitious part numbers and prices): one row repeats another exactly; one name
// code has no alias in the suite's parts names.
QList<PartsPriceEntry> samplePartsPrices() {
    // The first field is the key that the index entries point to. Keys 1 and 2 of type 17505,
    // class 12 lead to five rows, the exact repeat included. Prices are texts because they are
    // enciphered like the other fields.
    return {
        {1, QStringLiteral("5001"), QStringLiteral("04152-37010"), QStringLiteral("ｵｲﾙﾌｨﾙﾀ"),
         QStringLiteral("01"), QStringLiteral("1320")},
        {1, QStringLiteral("5001"), QStringLiteral("04152-37010"), QStringLiteral("ｵｲﾙﾌｨﾙﾀ"),
         QStringLiteral("01"), QStringLiteral("1320")},
        {2, QStringLiteral("5001"), QStringLiteral("04152-YZZA1"), QStringLiteral("ｵｲﾙﾌｨﾙﾀ ｴﾚﾒﾝﾄ"),
         QStringLiteral("02"), QStringLiteral("1540")},
        {1, QStringLiteral("5004"), QStringLiteral("04465-47060"), QStringLiteral("ﾌﾛﾝﾄﾌﾞﾚｰｷﾊﾟｯﾄﾞ"),
         QStringLiteral("01"), QStringLiteral("12650")},
        {2, QStringLiteral("5101"), QStringLiteral("87139-47010"), QStringLiteral("ｴｱｺﾝﾌｨﾙﾀ"),
         QStringLiteral("01"), QStringLiteral("3080")},
        {3, QStringLiteral("5003"), QStringLiteral("08880-83322"), QStringLiteral("ｴﾝｼﾞﾝｵｲﾙ 0W-20"),
         QStringLiteral("01"), QStringLiteral("4180")},
        {4, QStringLiteral("5001"), QStringLiteral("15400-RTA-003"), QStringLiteral("ｵｲﾙﾌｨﾙﾀ"),
         QStringLiteral("01"), QStringLiteral("1100")},
        {5, QStringLiteral("5002"), QStringLiteral("85222-12345"), QStringLiteral("ﾜｲﾊﾟｰﾌﾞﾚｰﾄﾞ"),
         QStringLiteral("01"), QStringLiteral("1650")},
    };
}

// Makes one price file and two index files, joined by the key: Field04 of Table01 holds the value
// found in Field02 of Table00. That key stays a plain integer, while the fields beside it are
// enciphered. Field01 of both tables is never written and stays NULL.
void makePartsPriceFiles(const QString& dir, const QList<PartsIndexEntry>& index,
                         const QList<PartsPriceEntry>& prices) {
    const PartsPriceFileKeys keys = partsPriceFileKeys();
    const QDir folder(dir);
    replaceFile(folder.filePath(kPartsPriceFile), [&](db::Connection& file) {
        file.executeNative(
            u"CREATE TABLE Table00 (Field01 TEXT, Field02 INTEGER, Field03 TEXT, Field04 TEXT, "
            u"Field05 TEXT, Field06 TEXT, Field07 TEXT)");
        // A cipher is made for each file, and its key has to be set before the first Encipher.
        suite::FieldCipher cipher;
        cipher.SetKey(keys.priceKey);
        for (const PartsPriceEntry& p : prices) {
            auto enc = [&](const QString& plain) { return cipher.Encipher(plain, 0, 1); };
            // The columns are named, so the values must follow this list: name code, text, name,
            // order, price.
            file.execute(
                u"INSERT INTO Table00 (Field02, Field03, Field04, Field05, Field06, Field07) "
                u"VALUES (?, ?, ?, ?, ?, ?)",
                {p.key, enc(p.nameCode), enc(p.text), enc(p.name), enc(p.order), enc(p.price)});
        }
        localdb::setConnect(file, keys.connect);
    });
    // One pass for each index file over the same entries. A file is made even when no entry falls
    // into it, so the set is complete either way.
    for (const bool high : {false, true}) {
        replaceFile(
            folder.filePath(high ? kPartsIndexHighFile : kPartsIndexLowFile), [&](db::Connection& file) {
                file.executeNative(
                    u"CREATE TABLE Table01 (Field01 TEXT, Field02 TEXT, Field03 TEXT, Field04 INTEGER)");
                suite::FieldCipher cipher;
                cipher.SetKey(keys.indexKey);
                for (const PartsIndexEntry& e : index) {
                    // Skips entries of the other file: 8899 passes when high is false and 8900
                    // when it is true, so each entry is written exactly once.
                    if ((e.typeNo >= kHighIndexFrom) != high) {
                        continue;
                    }
                    // Numbers are enciphered as decimal text without padding, so class 12 goes in
                    // as 12; the four-file index has it as 0012.
                    file.execute(u"INSERT INTO Table01 (Field02, Field03, Field04) VALUES (?, ?, ?)",
                                 {cipher.Encipher(QString::number(e.typeNo), 0, 1),
                                  cipher.Encipher(QString::number(e.classNo), 0, 1), e.key});
                }
                localdb::setConnect(file, keys.connect);
            });
    }
}

// Vehicles 1 and 6 (type 17505, class 12, first registered 2016 and 2017): two index rows in
// two price files; the first is applicability number 81 (block 1, flag 1).
QList<FourFileIndexEntry> sampleFourFileIndex() {
    // The three groups belong to price files 1, 2 and 3 by fourFilePriceFileOf, so each of those
    // files has sample rows. latest and earliest are written as year and month: 202312 and 200905.
    return {
        {QStringLiteral("0001"), QStringLiteral("01"), QStringLiteral("17505"), QStringLiteral("0012"),
         202312, 200905, 81},
        {QStringLiteral("0006"), QStringLiteral("02"), QStringLiteral("17505"), QStringLiteral("0012"),
         202312, 200905, 3},
        {QStringLiteral("0009"), QStringLiteral("01"), QStringLiteral("18722"), QStringLiteral("0003"),
         202412, 201712, 1},
    };
}

QList<FourFilePriceEntry> sampleFourFilePrices() {
    // Eighty flags with the first one set. With 80 flags to a block, counted from block 0,
    // applicability 81 = 1 * 80 + 1 is the first flag of block 1, as in the first row below. The
    // second row has the same flags in block 0, which stands for applicability 1 and so does not
    // match 81.
    const QString firstOfBlock = QStringLiteral("1") + QString(79, QLatin1Char('0'));
    return {
        {QStringLiteral("0001"), QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("1320"),
         QStringLiteral("ｵｲﾙﾌｨﾙﾀ"), QStringLiteral("5001"), 1, firstOfBlock, QStringLiteral("04152-37010")},
        {QStringLiteral("0001"), QStringLiteral("01"), QStringLiteral("002"), QStringLiteral("1540"),
         QStringLiteral("ｵｲﾙﾌｨﾙﾀ ｴﾚﾒﾝﾄ"), QStringLiteral("5001"), 0, firstOfBlock,
         QStringLiteral("04152-YZZA1")},
        {QStringLiteral("0006"), QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("12650"),
         QStringLiteral("ﾌﾛﾝﾄﾌﾞﾚｰｷﾊﾟｯﾄﾞ"), QStringLiteral("5004"), 0, QStringLiteral("001"),
         QStringLiteral("04465-47060")},
        {QStringLiteral("0009"), QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("1100"),
         QStringLiteral("ｵｲﾙﾌｨﾙﾀ"), QStringLiteral("5001"), 0, QStringLiteral("1"),
         QStringLiteral("15400-RTA-003")},
    };
}

// Groups are compared as exact four-character texts, so 1 or 00001 is not found. An unknown group
// gives 0, which fourFileName would turn into the index file's name; a caller must check for it
// first.
int fourFilePriceFileOf(const QString& group) {
    static const QStringList first = {QStringLiteral("0001"), QStringLiteral("0003"), QStringLiteral("0004"),
                                      QStringLiteral("0005"), QStringLiteral("0018")};
    static const QStringList third = {QStringLiteral("0009"), QStringLiteral("0011"), QStringLiteral("0012"),
                                      QStringLiteral("0015"), QStringLiteral("0016")};
    if (first.contains(group)) {
        return 1;
    }
    if (group == QStringLiteral("0006")) {
        return 2;
    }
    return third.contains(group) ? 3 : 0;
}

void makeFourFilePartsFiles(const QString& dir, const QList<FourFileIndexEntry>& index,
                            const QList<FourFilePriceEntry>& prices) {
    const ReferenceFileKeys keys = fourFilePartsFileKeys();
    const QDir folder(dir);
    replaceFile(folder.filePath(fourFileName(0)), [&](db::Connection& file) {
        // Only seven of the 21 columns are filled below, and the rest stay NULL. All are TEXT
        // because numbers are enciphered as text.
        file.executeNative(QStringLiteral("CREATE TABLE Table02 (%1)").arg(textFields(21)));
        suite::FieldCipher cipher;
        cipher.SetKey(keys.cipherKey);
        for (const FourFileIndexEntry& e : index) {
            auto enc = [&](const QString& plain) { return cipher.Encipher(plain, 0, 1); };
            // The applicability number is the one field here enciphered with 1, 1 in place of 0,
            // 1, so it cannot go through enc.
            file.execute(
                u"INSERT INTO Table02 (Field01, Field02, Field08, Field09, Field19, Field20, Field21) "
                u"VALUES (?, ?, ?, ?, ?, ?, ?)",
                {enc(e.group), enc(e.sub), enc(e.typeNo), enc(e.classNo), enc(QString::number(e.latest)),
                 enc(QString::number(e.earliest)), cipher.Encipher(QString::number(e.applicability), 1, 1)});
        }
        localdb::setConnect(file, keys.connect);
    });
    for (int number = 1; number <= 3; ++number) {
        replaceFile(folder.filePath(fourFileName(number)), [&](db::Connection& file) {
            file.executeNative(QStringLiteral("CREATE TABLE Table03 (%1)").arg(textFields(13)));
            suite::FieldCipher cipher;
            cipher.SetKey(keys.cipherKey);
            for (const FourFilePriceEntry& p : prices) {
                // A group that maps to 0 matches none of the files 1 to 3, so its price rows are
                // left out without an error.
                if (fourFilePriceFileOf(p.group) != number) {
                    continue;
                }
                // Uses 0, 0 where the index table uses 0, 1, so the two lambdas cannot be merged
                // into one.
                auto enc = [&](const QString& plain) { return cipher.Encipher(plain, 0, 0); };
                // Field07 gets an enciphered empty text, not NULL; Field03, Field11 and Field12
                // are not written and stay NULL.
                file.execute(
                    u"INSERT INTO Table03 (Field01, Field02, Field04, Field05, Field06, Field07, Field08, "
                    u"Field09, Field10, Field13) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {enc(p.group), enc(p.sub), enc(p.order), enc(p.price), enc(p.name), enc(QString()),
                     enc(p.nameNo), enc(QString::number(p.block)), enc(p.flags), enc(p.text)});
            }
            localdb::setConnect(file, keys.connect);
        });
    }
}

// Existing complete sets are left alone. Exceptions from the makers are not caught here and reach
// the caller.
void createSamplePriceFiles(const QString& dataBaseDir) {
    const QDir dir(dataBaseDir);
    if (!QFileInfo::exists(dir.filePath(kLabourPointFile))) {
        makeLabourPointFile(dir.filePath(kLabourPointFile), sampleLabourPointTables(),
                            sampleLabourPointItems());
    }
    // One missing file has all three made again, replacing those still there, so that the index
    // keys and price rows come from the same data.
    if (!QFileInfo::exists(dir.filePath(kPartsPriceFile)) ||
        !QFileInfo::exists(dir.filePath(kPartsIndexLowFile)) ||
        !QFileInfo::exists(dir.filePath(kPartsIndexHighFile))) {
        makePartsPriceFiles(dataBaseDir, samplePartsIndex(), samplePartsPrices());
    }
    // Likewise for the index file 0 and the price files 1 to 3: a single gap remakes all four.
    bool fourFilesThere = true;
    for (int number = 0; number <= 3; ++number) {
        fourFilesThere = fourFilesThere && QFileInfo::exists(dir.filePath(fourFileName(number)));
    }
    if (!fourFilesThere) {
        makeFourFilePartsFiles(dataBaseDir, sampleFourFileIndex(), sampleFourFilePrices());
    }
}

}  // namespace gv::schema
