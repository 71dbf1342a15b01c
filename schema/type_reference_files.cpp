/*
 * Builds the two sample type reference files from tables of plain values. createTypeReferenceFiles
 * looks for each file and, where one is missing, passes its rows to the matching writer. The
 * writer does its work in the callback given to buildReferenceFile: it sets the cipher key,
 * creates Table01, inserts the enciphered rows and sets the connect text last.
 */
#include "schema/type_reference_files.h"

#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/field_cipher.h"

#include <QDir>
#include <QFileInfo>

namespace gv::schema {

namespace {

// A sample specification of RuiKata.fdb in plain values.
struct TypeSpec {
    const char* code;  // Field01: only "0" and "2" are offered
    // kTypes fills these members by position, so a member added or moved here needs the same
    // change in every row there.
    int designationNo;
    int classNo;
    int maker;
    int modelMaker;
    int model;
    const char* modelCode;
    const char* engine;
    int kind;
    int use;
    int body;
    int seats1;
    int seats2;
    int load1;
    int load2;
    int weight;
    // In each sample row this equals weight + load1 + 55 for each of seats1: 1350 + 0 + 5 * 55 =
    // 1625 for the first one. Keep that in step when changing a row.
    int gross1;
    int gross2;
    int length;
    int width;
    int height;
    // Stored in order as Field34 to Field37. In each sample row the four add up to weight, as in
    // 790 + 0 + 560 + 0 = 1350.
    int axles[4];
    const char* displacement;
    int supplement;
    int fuel;
    const char* frameNo;
    int fuelEconomy;
};

// Type designations of the sample vehicles: the Prius, N-BOX and Wagon R have one row each,
// the HiAce van three (a choice), and one row of the Prius numbers carries a code that is
// never offered.
const TypeSpec kTypes[] = {
    {"0",  17505, 12, 1,    1,    101,  "DAA-ZVW30",      "2ZR",  3, 1, 2,  5,  0, 0, 0,
     1350, 1625,  0,  4480, 1745, 1490, {790, 0, 560, 0}, "1.79", 0, 1, "", 330},
    {"1",  17505, 12, 1,    1,    101,  "DAA-ZVW30",      "2ZR",  3, 1, 2,  5,  0, 0, 0,
     1370, 1645,  0,  4480, 1745, 1490, {800, 0, 570, 0}, "1.79", 0, 1, "", 330},
    {"0", 18722, 3,    3, 3,    304,  "6BA-JF3", "S07B",           1,       1, 1, 4,  0,   0,
     0,   890,   1110, 0, 3395, 1475, 1790,      {560, 0, 330, 0}, "0.658", 0, 1, "", 1230},
    {"2", 19304, 9,    131, 131,  801,  "5AA-MH55S", "R06A",           1,       1, 1, 4,  0,   0,
     0,   790,   1010, 0,   3395, 1475, 1650,        {490, 0, 300, 0}, "0.658", 0, 1, "", 1240},
    {"0",  16011, 7,    1,    1,    107,  "CBF-TRH200V",     "1TR",   3, 2, 21, 3, 6, 1000, 850,
     1800, 2965,  3130, 4695, 1695, 1980, {1040, 0, 760, 0}, "1.998", 0, 1, "", 0},
    {"0",  16011, 7,    1,    1,    107,  "CBF-TRH200V",     "1TR",   3, 2, 21,        2, 5, 1250, 1000,
     1760, 3120,  3240, 4695, 1695, 1980, {1020, 0, 740, 0}, "1.998", 0, 1, "TRH200-", 0},
    {"2",  16011, 7,    1,    1,    107,  "QDF-GDH201V",     "1GD",   3, 2, 21, 3, 6, 1000, 850,
     1970, 3135,  3300, 4695, 1695, 1980, {1190, 0, 780, 0}, "2.754", 1, 2, "", 0},
};

// Model names of RuiKata02.fdb: the sample vehicles' types and a few more, among them pairs
// that RuiKata.fdb does not know (16011-8, 20105-4).
const ModelRow kModels[] = {
    {"トヨタ", "プリウス", "DAA-ZVW30", "17505", "12"},
    {"トヨタ", "ハイエース", "CBF-TRH200V", "16011", "7"},
    {"トヨタ", "ハイエース", "CBF-TRH200V", "16011", "8"},
    {"トヨタ", "ハイエース", "QDF-GDH201V", "16011", "7"},
    {"ホンダ", "Ｎ－ＢＯＸ", "6BA-JF3", "18722", "3"},
    {"スズキ", "ワゴンＲ", "5AA-MH55S", "19304", "9"},
    {"日産", "ノート", "6AA-E13", "20105", "4"},
};

QString number(int n) {
    return QString::number(n);
}

// Maps a sample to its numbered fields. Field04, 05, 11, 12, 27 to 29 and 32 get no entry and
// therefore end up Null, whereas Field40 has an entry with an empty text and still goes through
// the cipher.
PlainRow plainRow(const TypeSpec& t) {
    // Pads the two search numbers with zeros to six digits: 17505 becomes "017505" and class 12
    // becomes "000012". The rows of kModels carry the same numbers unpadded, so the two files do
    // not hold the same text for them.
    auto six = [](int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); };
    return {
        {QStringLiteral("Field01"), QString::fromUtf8(t.code)},
        {QStringLiteral("Field02"), six(t.designationNo)},
        {QStringLiteral("Field03"), six(t.classNo)},
        {QStringLiteral("Field06"), number(t.maker)},
        {QStringLiteral("Field07"), number(t.modelMaker)},
        {QStringLiteral("Field08"), number(t.model)},
        {QStringLiteral("Field09"), number(t.kind)},
        {QStringLiteral("Field10"), number(t.use)},
        {QStringLiteral("Field13"), number(t.body)},
        {QStringLiteral("Field14"), number(t.seats1)},
        {QStringLiteral("Field15"), number(t.seats2)},
        {QStringLiteral("Field16"), QStringLiteral("0")},
        {QStringLiteral("Field17"), QStringLiteral("0")},
        {QStringLiteral("Field18"), QStringLiteral("0")},
        {QStringLiteral("Field19"), number(t.load1)},
        {QStringLiteral("Field20"), number(t.load2)},
        {QStringLiteral("Field21"), number(t.weight)},
        {QStringLiteral("Field22"), number(t.gross1)},
        {QStringLiteral("Field23"), number(t.gross2)},
        {QStringLiteral("Field24"), number(t.length)},
        {QStringLiteral("Field25"), number(t.width)},
        {QStringLiteral("Field26"), number(t.height)},
        {QStringLiteral("Field30"), QString::fromUtf8(t.displacement)},
        {QStringLiteral("Field31"), number(t.supplement)},
        {QStringLiteral("Field33"), number(t.fuel)},
        {QStringLiteral("Field34"), number(t.axles[0])},
        {QStringLiteral("Field35"), number(t.axles[1])},
        {QStringLiteral("Field36"), number(t.axles[2])},
        {QStringLiteral("Field37"), number(t.axles[3])},
        {QStringLiteral("Field38"), QString::fromUtf8(t.frameNo)},
        {QStringLiteral("Field39"), QString::fromUtf8(t.engine)},
        {QStringLiteral("Field40"), QString()},
        {QStringLiteral("Field41"), QString::fromUtf8(t.modelCode)},
        {QStringLiteral("Field42"), number(t.fuelEconomy)},
    };
}

}  // namespace

// Files that already exist are not rewritten by createTypeReferenceFiles, so a changed key or
// connect text reaches only files made afterwards.
ReferenceFileKeys typeDesignationFileKeys() {
    return {QStringLiteral(";pwd=RuiKataTbl2009"), QStringLiteral("TypeDesignation-Key#22")};
}

ReferenceFileKeys vehicleModelFileKeys() {
    return {QStringLiteral(";pwd=RuiKata02Model"), QStringLiteral("VehicleModelList-Key#024")};
}

std::pair<int, int> typeDesignationFieldModes(QStringView fieldName) {
    // Skips the five letters of "Field" whatever their case: "Field07" and "field07" both give 7.
    // A name without a number after them gives 0 and falls to the default pair.
    const int field = fieldName.mid(5).toInt();
    switch (field) {
        case 1:
        case 2:
        case 3:
            return {0, 1};
        // Maker and model codes, kind, use, body shape, the small whole numbers and the texts.
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 38:
        case 39:
        case 40:
        case 41:
            return {1, 0};
        // Takes in the loads, weights, dimensions, axle values and displacement, for instance
        // Field19 to Field26, and any number not listed above.
        default:
            return {1, 1};
    }
}

QStringList typeDesignationFieldNames() {
    QStringList names;
    for (int i = 1; i <= 42; ++i) {
        names << QStringLiteral("Field%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    return names;
}

void writeTypeDesignationFile(const QString& path, const QStringList& fieldNames,
                              const QList<PlainRow>& rows) {
    const ReferenceFileKeys keys = typeDesignationFileKeys();
    buildReferenceFile(path, [&](db::Connection& file) {
        suite::FieldCipher cipher;
        cipher.SetKey(keys.cipherKey);
        QStringList columns;
        QStringList marks;
        // Columns and marks grow together, one of each per field. At least one field name is
        // needed, as SQLite rejects a table without columns.
        for (const QString& name : fieldNames) {
            columns << db::sql::sqliteName(name) + QStringLiteral(" TEXT");
            marks << QStringLiteral("?");
        }
        file.executeNative(QStringLiteral("CREATE TABLE Table01 (%1)").arg(columns.join(u", ")));
        // This comparison is case-sensitive: with "field02" in the list the table is still made,
        // but without the index.
        if (fieldNames.contains(QStringLiteral("Field02")) &&
            fieldNames.contains(QStringLiteral("Field03"))) {
            file.executeNative(u"CREATE INDEX Table01Key ON Table01 (Field02, Field03)");
        }
        // The statement names no columns, so the values of each row have to be appended in the
        // order of fieldNames.
        const QString insert = QStringLiteral("INSERT INTO Table01 VALUES (%1)").arg(marks.join(u", "));
        for (const PlainRow& row : rows) {
            db::Parameters values;
            for (const QString& name : fieldNames) {
                // Works on a copy because replace changes the string in place. Only the first
                // letter is set, so a column named "field07" takes its value from the entry
                // "Field07".
                const auto plain = row.constFind(QString(name).replace(0, 1, u'F'));
                if (plain == row.constEnd()) {
                    // A Null has to be appended even when the row lacks the field; skipping it
                    // would shift the later values into the wrong columns.
                    values.append(gv::null());
                    continue;
                }
                const auto [mode1, mode2] = typeDesignationFieldModes(name);
                values.append(cipher.Encipher(*plain, mode1, mode2));
            }
            file.execute(insert, values);
        }
        localdb::setConnect(file, keys.connect);
    });
}

void writeVehicleModelFile(const QString& path, const QList<ModelRow>& rows) {
    const ReferenceFileKeys keys = vehicleModelFileKeys();
    buildReferenceFile(path, [&](db::Connection& file) {
        suite::FieldCipher cipher;
        cipher.SetKey(keys.cipherKey);
        file.executeNative(
            u"CREATE TABLE Table01 (Field01 TEXT, Field02 TEXT, Field03 TEXT, Field04 TEXT, Field05 TEXT);"
            u"CREATE INDEX Table01Model ON Table01 (Field01, Field02, Field05)");
        // One mode serves as both selectors: (0, 0) for maker, model and type, (1, 1) for the two
        // numbers. An empty text becomes Null without passing through the cipher.
        auto stored = [&](const QString& plain, int mode) -> gv::Value {
            return plain.isEmpty() ? gv::null() : gv::Value(cipher.Encipher(plain, mode, mode));
        };
        for (const ModelRow& row : rows) {
            // The type goes last, into Field05, although it is the third member of ModelRow: for
            // the first sample "17505" lands in Field03, "12" in Field04 and "DAA-ZVW30" in
            // Field05.
            file.execute(
                u"INSERT INTO Table01 (Field01, Field02, Field03, Field04, Field05) VALUES (?, ?, ?, ?, ?)",
                {stored(row.maker, 0), stored(row.model, 0), stored(row.designationNo, 1),
                 stored(row.classNo, 1), stored(row.type, 0)});
        }
        localdb::setConnect(file, keys.connect);
    });
}

void createTypeReferenceFiles(const QString& dataBaseDir) {
    const QDir dir(dataBaseDir);
    const QString types = dir.filePath(QStringLiteral("RuiKata.fdb"));
    // Only existence is tested, so an existing file keeps its content even after kTypes has
    // changed; it must be removed to be made anew.
    if (!QFileInfo::exists(types)) {
        QList<PlainRow> rows;
        for (const TypeSpec& spec : kTypes) {
            rows << plainRow(spec);
        }
        writeTypeDesignationFile(types, typeDesignationFieldNames(), rows);
    }
    const QString models = dir.filePath(QStringLiteral("RuiKata02.fdb"));
    // Tested separately from the first file, so either one can be replaced alone. An exception
    // while writing the first leaves this one unmade.
    if (!QFileInfo::exists(models)) {
        // kModels holds QString members and is constructed at program start, so this function must
        // not be called from the initialiser of a static object in another source file.
        writeVehicleModelFile(models, QList<ModelRow>(std::begin(kModels), std::end(kModels)));
    }
}

}  // namespace gv::schema
