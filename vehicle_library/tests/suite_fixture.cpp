/*
 * Gives look-up tests a known starting point: an empty library context and a fixed set of rows in
 * the workstation's tables. The context is shared by the whole process, so it is reset both when
 * the fixture is built and when it goes. After that a test can change the data through execute, or
 * send the alternative path to an empty database with breakAlternativeDatabase.
 */
#include "vehicle_library/tests/suite_fixture.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "vehicle_library/library_context.h"

namespace garavio::vehicle::testing {
namespace {

// Rows of the look-up tables: two premium codes, four fees, two weight-tax codes and a few
// address-expression codes.
const char* const kRows = R"sql(
INSERT INTO TJibaiRyokin01 (TJibaiKBN, TJibaiCode, TJibaiName, TJibaiSort, [TJibai-12M], [TJibai-13M],
    [TJibai-24M], [TJibai-25M], [TJibai-36M], [TJibai-37M])
VALUES (1, 1, '自家用乗用', 1, 11500, 12010, 17650, 18160, 23690, 24190),
       (1, 8, '軽自動車', 8, 11440, 11940, 17540, 18040, 23520, 24040);
INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei]) VALUES
    (1, '検査手数料（持込）', 0), (2, '検査手数料（指定工場）', 0), (10, '車検代行料', 1);
INSERT INTO THiyoPriceInfo ([THiyoPrice-Code], [THiyoPrice-Class], [THiyoPrice-Value]) VALUES
    (1, 0, 2200), (1, 5, 2300), (2, 0, 1700), (10, 0, 11000);
INSERT INTO TJyuryoZei01 VALUES
    (102, '乗用 1.0t以下', 2, 0, 8200, 5000, 11400, 12600, 5200, 5200, 5400, 5600, 16400, 10000, 22800, 25200,
     10400, 10400, 10800, 11200, 24600, 15000, 34200, 37800, 15600, 15600, 16200, 16800),
    (401, '軽自動車', 77, 0, 3300, 2500, 4100, 4400, 3300, 2500, 4100, 4400, 6600, 5000, 8200, 8800, 6600, 5000,
     8200, 8800, 9900, 7500, 12300, 13200, 9900, 7500, 12300, 13200);
INSERT INTO AdrExpCode ([AdrExpCD-Code], [AdrExpCD-Code2], [AdrExpCD-Name]) VALUES
    ('001', '\001', '丁目'), ('002', '\002', '番地');
)sql";

}  // namespace

SuiteFixture::SuiteFixture() {
    context() = LibraryContext{};
    // The workstation member is built before this body runs, so the tables already exist. The
    // TJyuryoZei01 rows name no columns and must follow that table's column order.
    workstation.execute(QString::fromUtf8(kRows));
}

SuiteFixture::~SuiteFixture() {
    // Runs before the members are destroyed, so the context is cleared while the workstation still
    // exists.
    context() = LibraryContext{};
}

void SuiteFixture::execute(const QString& sql) {
    workstation.execute(sql);
}

void SuiteFixture::breakAlternativeDatabase() {
    const QString empty = dir_.filePath(QStringLiteral("empty.db"));
    gv::db::Connection connection;
    // Creates the file without any table; it lies in dir_ and so lasts as long as the fixture.
    connection.open(empty, {.create = true});
    connection.close();
    workstation.setLocalSetting(QStringLiteral("AltDataBasePath"), empty);
}

}  // namespace garavio::vehicle::testing
