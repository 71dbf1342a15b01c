// The controls of a form bound to columns take what the schema says those columns store: sized
// texts their characters, INT, MONEY, DECIMAL(p,s) and FLOAT their digits, decimals and range.
#include "foundation/column_limits.h"

#include "platform/db/ado_type.h"
#include "platform/db/connection.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

using gv::ui::ColumnLimit;

TEST(ColumnLimits, EachBoundedTypeGivesItsDigitsOrCharacters) {
    using gv::db::AdoType;
    struct Case {
        const char* declared;
        ColumnLimit::Kind kind;
        int characters, whole, decimals;
        double largest;
    };
    // DECIMAL(10,2) leaves 10 - 2 = 8 whole digits and a largest value of 99999999.99. For INT the
    // digit count is not enough: ten digits would admit 9999999999, so largest holds the real
    // bound of 2147483647. Text without a size and dates get no limit.
    const Case cases[] = {
        {"INT", ColumnLimit::Kind::Number, 0, 10, 0, 2147483647},
        {"SMALLINT", ColumnLimit::Kind::Number, 0, 5, 0, 32767},
        {"MONEY", ColumnLimit::Kind::Number, 0, 15, 4, 922337203685477.5807},
        {"DECIMAL(10,2)", ColumnLimit::Kind::Number, 0, 8, 2, 99999999.99},
        {"DECIMAL(12,0)", ColumnLimit::Kind::Number, 0, 12, 0, 999999999999},
        {"FLOAT", ColumnLimit::Kind::Number, 0, 15, 6, 999999999999999},
        {"NVARCHAR(20)", ColumnLimit::Kind::Text, 20, 0, 0, 0},
        {"NVARCHAR(MAX)", ColumnLimit::Kind::None, 0, 0, 0, 0},
        {"DATETIME", ColumnLimit::Kind::None, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts from the declaration text, so the parsing of size, precision and scale is tested
        // together with the limit.
        const ColumnLimit limit =
            ColumnLimitOf(gv::db::columnTypeFromDeclaration(QString::fromLatin1(c.declared)));
        EXPECT_EQ(limit.kind, c.kind) << c.declared;
        EXPECT_EQ(limit.characters, c.characters) << c.declared;
        EXPECT_EQ(limit.wholeDigits, c.whole) << c.declared;
        EXPECT_EQ(limit.decimals, c.decimals) << c.declared;
        // Compared with a tolerance because values such as 99999999.99 have no exact double form.
        EXPECT_DOUBLE_EQ(limit.largest, c.largest) << c.declared;
    }
}

TEST(ColumnLimits, AFormsBoundControlsTakeTheirColumnsFromTheSchema) {
    gv::ui::test::TestEnv env;
    gv::db::Connection db;
    // Two further tables are opened because some controls below bind outside TVehiInfo.
    gv::schema::openFixture(
        db, {QStringLiteral("TVehiInfo"), QStringLiteral("TDenDetInfo"), QStringLiteral("TVSEstOrderInfo")});
    gv::ui::Form form(QStringLiteral("FBOUND"));
    auto* seats = form.add<gv::ui::Field>(QStringLiteral("xFVehi"), 8);
    seats->setDataField(QStringLiteral("TVehi-Teiin1"));
    auto* plate = form.add<gv::ui::Field>(QStringLiteral("xFVehi"), 1);
    plate->setDataField(QStringLiteral("TVehi-PlateBunrui"));
    auto* quantity = form.add<gv::ui::Num>(QStringLiteral("xNDet"), 0);
    // The part before the colon names the table. Bindings without it are looked up in the default
    // table passed to LimitFieldsToColumns.
    quantity->setDataField(QStringLiteral("TDenDetInfo:TDenDet-Suryo"));
    auto* post = form.add<gv::ui::Field>(QStringLiteral("xZip1"));
    post->setDataField(QStringLiteral("TVSEstOrderInfo:TVSE-Post"));
    auto* weightTax = form.add<gv::ui::Combo>(QStringLiteral("xCVehi"), 11);
    weightTax->setDataField(QStringLiteral("TVehi-JuryoZeiCD"));
    auto* unbound = form.add<gv::ui::Field>(QStringLiteral("xFFree"));
    auto* unknown = form.add<gv::ui::Field>(QStringLiteral("xFGone"));
    unknown->setDataField(QStringLiteral("TVehi-NoSuchColumn"));

    // Has to follow the setDataField calls, since a control's column is found through its data
    // field.
    LimitFieldsToColumns(form, db, u"TVehiInfo");

    EXPECT_TRUE(seats->columnLimit().isNumber());
    EXPECT_EQ(seats->columnLimit().wholeDigits, 5);  // SMALLINT
    EXPECT_TRUE(plate->columnLimit().isText());
    EXPECT_EQ(plate->columnLimit().characters, 3);
    EXPECT_EQ(quantity->columnLimit().wholeDigits, 8);
    // Whole digits and decimals are limited separately: 8 before the point and 2 after it.
    EXPECT_EQ(quantity->columnLimit().decimals, 2);
    EXPECT_EQ(post->columnLimit().characters, 20);
    // A combo takes its column's limit just as a plain field does.
    EXPECT_TRUE(weightTax->columnLimit().isNumber());
    EXPECT_EQ(unbound->columnLimit().kind, ColumnLimit::Kind::None);
    // A binding to a column the table lacks raises nothing and leaves the control unlimited, like
    // one with no binding.
    EXPECT_EQ(unknown->columnLimit().kind, ColumnLimit::Kind::None);
}

}  // namespace
}  // namespace garavio
