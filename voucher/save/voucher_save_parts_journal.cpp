#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/record_writer.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/postings.h"
#include "voucher/save/voucher_save.h"

// The parts-management journal: per voucher of a vehicle, how much of each managed part
// definition its parts lines used.

namespace garavio::voucher::save {

namespace {

constexpr int kLineSeq = 0;
constexpr int kLineKind = 1;
constexpr int kLineCode = 2;
constexpr int kLineQuantity = 9;
constexpr int kPartsLine = 2;

// The first data row whose text in the column equals the text exactly; -1 when none does.
int rowWithText(const gv::RowTable& table, int col, const QString& text) {
    for (int row = 1; row < table.Rows(); ++row) {
        if (table.text(row, col) == text) {
            return row;
        }
    }
    return -1;
}

void loadRows(gv::RowTable& table, const QString& sql, gv::db::Connection& connection) {
    gv::db::Recordset rs;
    rs.open(sql, connection);
    gv::suite::clsCCOL().LoadRows(table, rs);
    rs.close();
}

// Sets a field of the journal record; a field the table lacks (an item past the last pair)
// fails the save rather than dropping a count.
void put(gv::suite::clsCCOL& record, const QString& name, const gv::Value& value) {
    if (!record.SetValue(name, value)) {
        throw gv::VbError::subscriptOutOfRange(name);
    }
}

}  // namespace

std::int32_t Postings::TPMngJrnl_Setting(gv::db::Connection& connection, double number) {
    return save_.writer(QStringLiteral("TPMngJrnl_Setting"), [&]() -> std::int32_t {
        Ctrace& trace = ctrace();
        std::int32_t result = 0;
        // A blank record of the whole table: no stored row has a negative number.
        const Record journal = std::make_shared<gv::suite::clsCCOL>();
        {
            gv::db::Recordset rs;
            rs.open(QStringLiteral("SELECT * FROM TPMngJrnl WHERE [TPMngJrnl-DenNo]=") +
                        VoucherSave::number(gv::Value(-number)),
                    connection);
            journal->LoadRecord(rs);
            rs.close();
        }
        trace.setSEQ(200);
        gv::RowTable parts(1, 2, 1, 0);
        loadRows(parts,
                 QStringLiteral("SELECT [TPMngParts-DefNo], [TPMngParts-Code] FROM TPMNGParts ORDER BY "
                                "[TPMngParts-Sort]"),
                 connection);
        trace.setSEQ(300);
        gv::RowTable definitions(1, 3, 1, 0);
        loadRows(definitions,
                 QStringLiteral("SELECT [TPMngDef-No],[TPMngDef-Name],0.0 AS TPM_EditCnt FROM TPMNGDef WHERE "
                                "([TPMngDef-DlDate] = 0)"),
                 connection);

        trace.setSEQ(400);
        put(*journal, QStringLiteral("TPMngJrnl-Date"), gcolDenBase->GetValue(u"TDenBase-DeDT"));
        put(*journal, QStringLiteral("TPMngJrnl-DenNo"), gcolDenBase->GetValue(u"TDenBase-No"));
        const gv::Value joined = gcolUser == nullptr ? gv::Value() : gcolUser->GetValue(u"TUser-AdDate");
        put(*journal, QStringLiteral("TPMngJrnl-Date2"),
            gv::vb::isNoDate(joined) ? gv::Value(QStringLiteral("1899/12/30")) : joined);
        put(*journal, QStringLiteral("TPMngJrnl-VehiNo"), gcolDenBase->GetValue(u"TDenBase-VehiNo"));
        put(*journal, QStringLiteral("TPMngJrnl-Class"), gcolDenBase->GetValue(u"TDenBase-JGrpClass"));
        put(*journal, QStringLiteral("TPMngJrnl-km"), gcolDenBase->GetValue(u"TDenBase-km"));

        // The quantities of the parts lines, summed per live definition. Row 1 is the
        // work-group line, never a part.
        trace.setSEQ(500);
        const gv::ui::Grid& lines = *save_.form().vsDenpyo();
        for (int row = 2; row < lines.Rows(); ++row) {
            // The kind first: a work line's code is not read.
            if (gv::vb::clng(gv::vb::nz(lines.data(row, kLineKind), 0)) == kPartsLine &&
                lines.hasText(row, kLineCode)) {
                const int part = rowWithText(parts, 1, lines.text(row, kLineCode));
                const int definition = part < 0 ? -1 : rowWithText(definitions, 0, parts.text(part, 0));
                if (definition >= 0) {
                    const gv::Currency sum = gv::vb::ccur(gv::vb::nz(definitions.data(definition, 2), 0)) +
                                             gv::vb::ccur(gv::vb::nz(lines.data(row, kLineQuantity), 0));
                    definitions.setData(definition, 2, gv::value(sum));
                }
            }
            if (!lines.hasText(row, kLineSeq)) {
                break;
            }
        }

        // Items 01, 02 ... over the definitions with a quantity, in their order.
        trace.setSEQ(600);
        int item = 1;
        for (int row = 1; row < definitions.Rows(); ++row) {
            const gv::Value quantity = gv::vb::nz(definitions.data(row, 2), 0);
            if (gv::vb::ccur(quantity) == gv::Currency()) {
                continue;
            }
            const QString itemName =
                QStringLiteral("TPMngJrnl-Itm") + QString::number(item).rightJustified(2, u'0');
            put(*journal, itemName + QStringLiteral("CD"), definitions.data(row, 0));
            put(*journal, itemName, quantity);
            ++item;
        }

        trace.setSEQ(700);
        const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
        if (oldNo > 0) {
            connection.execute(QStringLiteral("DELETE TPMngJrnl WHERE [TPMngJrnl-DenNo]=?"),
                               {VoucherSave::numberValue(oldNo)});
        }

        // The row from the whole record; its first field carries its own value.
        trace.setSEQ(800);
        QString name, ownValue;
        journal->FieldAt(1, name, ownValue);
        const gv::suite::BoundStatement insert = gv::suite::boundInsertOf(
            *journal, QStringLiteral("TPMngJrnl"), ownValue, save_.dbAccess(), result);
        trace.setSEQ(900);
        connection.execute(insert.text, insert.values);
        return result;
    });
}

}  // namespace garavio::voucher::save
