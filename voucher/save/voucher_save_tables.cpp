#include "foundation/sys_text.h"
#include "platform/db/ado_type.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/record_writer.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/record_values.h"
#include "voucher/save/voucher_save.h"

namespace garavio::voucher::save {

namespace {

// The pending-work columns of a detail row, as the line grid keys them.
const QStringList kPendingColumns = {
    QStringLiteral("TDenAft-No"),     QStringLiteral("TDenAft-No2"),     QStringLiteral("TDenAft-ASeq"),
    QStringLiteral("TDenAft-NextDT"), QStringLiteral("TDenAft-DenNo"),   QStringLiteral("TDenAft-Suryo"),
    QStringLiteral("TDenAft-Tanka"),  QStringLiteral("TDenAft-Kingaku"), QStringLiteral("TDenAft-GenTanka"),
    QStringLiteral("TDenAft-Genka"),
};

}  // namespace

std::int32_t VoucherSave::writeRecord(const QString& procedure, const Record& record, const QString& table,
                                      const QString& deleteText, double number, gv::db::Connection& con) {
    return writer(procedure, [&]() -> std::int32_t {
        const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
        if (oldNo > 0) {
            con.execute(deleteText + u'?', {numberValue(oldNo)});
        }
        ctrace().setSEQ(200);
        std::int32_t answer = 0;
        const gv::suite::BoundStatement insert =
            gv::suite::boundInsertOf(*record, table, numberValue(number), dbAccess(), answer);
        ctrace().setSEQ(300);
        con.execute(insert.text, insert.values);
        return answer;
    });
}

std::int32_t VoucherSave::TDenBaseInfo_Setting(double number, gv::db::Connection& con) {
    return writeRecord(QStringLiteral("TDenBaseInfo_Setting"), gcolDenBase, QStringLiteral("TDenBaseInfo"),
                       QStringLiteral("DELETE TDenBaseInfo WHERE [TDenBase-No]="), number, con);
}

std::int32_t VoucherSave::TDenSumInfo_Setting(double number, gv::db::Connection& con) {
    return writeRecord(QStringLiteral("TDenSumInfo_Setting"), gcolDenSum, QStringLiteral("TDenSumInfo"),
                       QStringLiteral("DELETE TDenSumInfo WHERE [TDenSum-No]="), number, con);
}

std::int32_t VoucherSave::TDenHiyoInfo_Setting(double number, gv::db::Connection& con) {
    return writeRecord(QStringLiteral("TDenHiyoInfo_Setting"), gcolDenHiyo, QStringLiteral("TDenHiyoInfo"),
                       QStringLiteral("DELETE TDenHiyoInfo WHERE [TDenHiyo-No]="), number, con);
}

std::int32_t VoucherSave::TDenPlus_Setting(double number, gv::db::Connection& con) {
    return writer(QStringLiteral("TDenPlus_Setting"), [&]() -> std::int32_t {
        const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
        if (oldNo > 0) {
            const gv::Value old = numberValue(oldNo);
            con.execute(QStringLiteral("DELETE TDenPlus1 WHERE [TDenPlus-DenNo]=? DELETE TDenPlus2 WHERE "
                                       "[TDenPlus-DenNo]=? DELETE TDenPlus3 WHERE [TDenPlus-DenNo]=?"),
                        {old, old, old});
        }
        const Record records[] = {gcolDenPlus1, gcolDenPlus2, gcolDenPlus3};
        for (const Record& record : records) {
            record->SetValue(u"TDenPlus-DenNo", number);
        }
        std::int32_t answer = 0;
        for (int k = 0; k < 3; ++k) {
            ctrace().setSEQ(200 + 200 * k);
            const Record& record = records[k];
            // Every supplement row is stored as kind 11, whatever its record holds.
            const gv::suite::BoundStatement insert = gv::suite::boundInsertOf(
                *record, QStringLiteral("TDenPlus%1").arg(k + 1), 11, dbAccess(), answer);
            ctrace().setSEQ(300 + 200 * k);
            con.execute(insert.text, insert.values);
        }
        return answer;
    });
}

std::int32_t VoucherSave::TDenDetInfo_Setting(double number, gv::db::Connection& con) {
    return writer(QStringLiteral("TDenDetInfo_Setting"), [&]() -> std::int32_t {
        gv::ui::Grid& lines = *form_.vsDenpyo();
        const bool pending = form_.mblnDenAfterInfo;
        const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
        if (oldNo > 0) {
            con.execute(QStringLiteral("DELETE TDenDetInfo WHERE [TDenDet-No]=?"), {numberValue(oldNo)});
            const std::int32_t oldType = lngOf(gcolDenBaseOld, u"TDenBase-Type");
            if (pending && (oldType == 4 || oldType == 5)) {
                // Lines of other vouchers this one took over open again; the save links the
                // ones it still holds afterwards. A renumbered voucher's links carry its old
                // number, so they are found by it.
                con.execute(
                    QStringLiteral("UPDATE TDenDetInfo SET [TDenAft-DenNo] = 0 WHERE [TDenAft-DenNo]=?"),
                    {numberValue(oldNo)});
            }
        }
        ctrace().setSEQ(200);
        const gv::Value salesDate =
            valueOf(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-UriDT")), QStringLiteral("135"));

        // A trailing line that holds only what a new line starts with is not written.
        const LineGrid& lineRules = form_.lines();
        const int firstEmpty = lines.FindRow(QStringLiteral("*"), 0, -1);
        if (firstEmpty > 1 && lineRules.HoldsOnlyItsStart(firstEmpty - 1)) {
            lines.setText(firstEmpty - 1, colSeq, QString());
        }

        QString columns = QStringLiteral(
            "[TDenDet-No],[TDenDet-Seq],[TDenDet-UriageDT],[TDenDet-Kubun],[TDenDet-Code],[TDenDet-Code2],"
            "[TDenDet-Code3],[TDenDet-Name],[TDenDet-ClassCD],[TDenDet-ClassNM],[TDenDet-SumCD],[TDenDet-"
            "Suryo],"
            "[TDenDet-Tanka],[TDenDet-Kingaku],[TDenDet-GenTanka],[TDenDet-Genka],[TDenDet-MechaCD],"
            "[TDenDet-MechaNM],[TDenDet-MechaIO],[TDenDet-SKbn],[TDenDet-SYKbn]");
        QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?");
        if (pending) {
            for (const QString& key : kPendingColumns) {
                columns += u',' + gv::db::sql::bracketName(key);
                marks += QStringLiteral(",?");
            }
        }
        // Every line is one statement shape with its values bound, prepared once.
        const QString insert = QStringLiteral("INSERT INTO TDenDetInfo (") + columns +
                               QStringLiteral(") VALUES (") + marks + u')';
        const QString text = QStringLiteral("202");
        const QString date = QStringLiteral("135");
        // A cell's value binds as its text would, without the text where the two agree.
        const auto decimal = [this](const gv::Value& cell) {
            return gv::suite::fieldValue(cell, gv::db::AdoType::Decimal, dbAccess());
        };
        const gv::Value voucher = numberValue(number);
        const qsizetype nextDateColumn = kPendingColumns.indexOf(QStringLiteral("TDenAft-NextDT"));
        gv::db::Parameters values;
        DetailLineReader reader(lines, pending ? kPendingColumns : QStringList());
        DetailLine line;
        std::int32_t written = 0;
        for (int row = 1; row < lines.Rows() && reader.read(row, line); ++row) {
            // A line with an amount has no special kind (a cell that says so already is left as
            // it is).
            if (gv::vb::cdbl(gv::vb::nz(line.amount, 0)) != 0 &&
                (line.special.typeId() != QMetaType::Int || line.special.toInt() != 0)) {
                lines.setData(row, colSpecial, 0);
                line.special = lines.data(row, colSpecial);
            }
            // A line below the first that holds only what a new line starts with (Enter moving on
            // through the grid leaves such lines behind) is not written: it was never filled in.
            if (row > 1 && lineRules.HoldsOnlyItsStart(row)) {
                continue;
            }
            // The lines written are numbered 1..n in the order the grid shows them: a skipped
            // line leaves no gap, and a line started in the first empty row (numbered by its
            // row) sorts where it shows, never before or beside a line above it.
            ++written;
            values.clear();
            values << voucher << QVariant(qlonglong(written)) << salesDate;
            for (const gv::Value* code : {&line.kind, &line.code, &line.code2, &line.code3}) {
                values << decimal(*code);
            }
            values << valueOf(line.name, text) << decimal(line.classCode) << valueOf(line.className, text);
            for (const gv::Value* figure :
                 {&line.sumCode, &line.quantity, &line.unitPrice, &line.amount, &line.costUnit, &line.cost}) {
                values << decimal(*figure);
            }
            values << decimal(line.mechanicCode) << valueOf(line.mechanicName, text)
                   << gv::suite::fieldValue(line.mechanicIO, gv::db::AdoType::Boolean, dbAccess())
                   << decimal(line.special) << valueOf(line.bracket, text);
            for (qsizetype i = 0; i < line.pending.size(); ++i) {
                const QString& cell = line.pending.at(i);
                if (i == nextDateColumn) {
                    const gv::Value next = TextToValue(cell);
                    const bool none = next.typeId() != QMetaType::QString && gv::vb::cdbl(next) == 0;
                    values << (none ? gv::null() : valueOf(cell, date));
                } else {
                    values << numberValue(cell);
                }
            }
            con.execute(insert, values);
        }
        return 0;
    });
}

}  // namespace garavio::voucher::save
