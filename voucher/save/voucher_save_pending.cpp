/*
 * Keeps the pending-work links of a voucher in step when it is saved. TDenAft-No, TDenAft-No2 and
 * TDenAft-ASeq form the link key; a detail line whose own voucher number equals TDenAft-No is the
 * original, one with another number is a copy. SetChkAfter loads the stored keys and pairs them
 * with grid lines, TDenAfter_Check renumbers those lines, and TDenDetAft_UPDATE carries the new
 * keys to the copies. They depend on that order: in vsTDenDAfterB the cell text holds the old key
 * and the cell data receives the new one.
 */
#include "foundation/sys_text.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/voucher_save.h"

namespace garavio::voucher::save {

namespace {

// The column arrays below list these keys in this order, so the same index means the same column
// in the line grid and in the stored-links grid.
const QString kNo = QStringLiteral("TDenAft-No");
const QString kNo2 = QStringLiteral("TDenAft-No2");
const QString kASeq = QStringLiteral("TDenAft-ASeq");

// Reads the cell's data, not its text. A missing column (index below 0) or a Null cell gives 0,
// which the callers take as "not linked".
double dataNumber(const gv::ui::Grid& grid, int row, int col) {
    return col < 0 ? 0 : gv::vb::cdbl(gv::vb::nz(grid.data(row, col), 0));
}

// Reads the cell's text, which in the stored-links grid is the old key. Text that TextToValue
// leaves as a string counts as 0 and does not reach cdbl.
double textNumber(const gv::ui::Grid& grid, int row, int col) {
    if (col < 0) {
        return 0;
    }
    const gv::Value value = TextToValue(grid.text(row, col));
    return value.typeId() == QMetaType::QString ? 0 : gv::vb::cdbl(value);
}

// Writes data and text together because both are read later: line owners come from the data, while
// the key matching and the item INSERT work on the text.
void putCell(gv::ui::Grid& grid, int row, int col, const gv::Value& value) {
    if (col < 0) {
        return;
    }
    grid.setData(row, col, value);
    grid.setText(row, col, gv::suite::displayText(value));
}

}  // namespace

// Answers true when other vouchers hold copies of this voucher's lines and at least one stored
// original has no matching line left in the grid. Each stored row's RowData gets its matching
// line, or -1, and TDenAfter_Check depends on that. Matching compares key texts, so this must run
// before the lines are renumbered.
bool VoucherSave::SetChkAfter(double number, gv::db::Connection& con) {
    Ctrace::Scope scope(ctrace(), kTraceModule, QStringLiteral("SetChkAfter"));
    // Starts as true, so a failure during the count is answered like a lost link, not like a
    // voucher without copies.
    bool answer = true;
    try {
        ctrace().setSEQ(100);
        // Links are counted by the number the voucher was loaded under: the copies in later
        // vouchers still carry it when this save gives the voucher a new one.
        const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
        const QString linked = this->number(oldNo > 0 ? oldNo : number);
        gv::db::Recordset rs;
        // The WHERE test on TDenBase-DlDate also drops lines without a header row, since Null = 0
        // is not true; the LEFT JOIN therefore counts like an inner join.
        rs.open(QStringLiteral("SELECT COUNT(*) ") + QStringLiteral("FROM TDenDetInfo ") +
                    QStringLiteral("LEFT JOIN TDenBaseInfo ") +
                    QStringLiteral("ON TDenDetInfo.[TDenDet-No] = TDenBaseInfo.[TDenBase-No] ") +
                    QStringLiteral("WHERE TDenBaseInfo.[TDenBase-DlDate]=0 ") +
                    QStringLiteral("AND [TDenDet-No] <> [TDenAft-No] ") +
                    QStringLiteral("AND [TDenDet-No] <> ") + linked + QStringLiteral(" ") +
                    QStringLiteral("AND [TDenAft-No] = ") + linked + QStringLiteral(" "),
                con);
        if (rs.eof() || gv::vb::cdbl(gv::vb::nz(rs.value(0), 0)) == 0) {
            return false;
        }
        rs.close();
        answer = false;
        ctrace().setSEQ(200);
        // The number condition is the reverse of the count's: equal numbers pick the voucher's own
        // original lines, not the copies.
        rs.open(QStringLiteral("SELECT [TDenAft-No],[TDenAft-No2],[TDenAft-ASeq] ") +
                    QStringLiteral("FROM TDenDetInfo ") + QStringLiteral("WHERE [TDenAft-No] = ") + linked +
                    QStringLiteral(" AND [TDenDet-No] = [TDenAft-No] ") +
                    QStringLiteral("ORDER BY [TDenAft-No],[TDenAft-No2],[TDenAft-ASeq] "),
                con);
        gv::ui::Grid& stored = *form_.vsTDenDAfterB();
        gv::suite::clsCCOL().LoadRows(stored, rs);
        ctrace().setSEQ(300);
        const gv::ui::Grid& lines = *form_.vsDenpyo();
        const int seqCol = lines.ColIndex(QStringLiteral("TDenDet-Seq"));
        const int lineCols[] = {lines.ColIndex(kNo), lines.ColIndex(kNo2), lines.ColIndex(kASeq)};
        const int storedCols[] = {stored.ColIndex(kNo), stored.ColIndex(kNo2), stored.ColIndex(kASeq)};
        for (int i = 1; i < stored.Rows(); ++i) {
            int kept = -1;
            for (int line = 2; line < lines.Rows(); ++line) {
                bool same = true;
                // All three texts must agree, and a key column missing from the line grid prevents
                // any match. A kept line therefore proves that the three columns exist, and
                // TDenAfter_Check reads them without testing again.
                for (int k = 0; k < 3; ++k) {
                    same = same && lineCols[k] >= 0 &&
                           lines.text(line, lineCols[k]) == stored.text(i, storedCols[k]);
                }
                if (same) {
                    kept = line;
                    break;
                }
                // An empty sequence cell ends the filled lines. The test follows the comparison,
                // so that row itself has still been compared.
                if (lines.text(line, seqCol < 0 ? 0 : seqCol).isEmpty()) {
                    break;
                }
            }
            stored.setRowData(i, kept);
            if (kept < 0) {
                answer = true;
            }
        }
        return answer;
    } catch (...) {
        reportFailure();
        return answer;
    }
}

// Numbers the lines of each pending item, then puts the resulting keys into the data of the stored
// rows. The flag relink is only ever set to true, so the caller has to start it as false; a
// changed voucher number alone does not set it.
void VoucherSave::TDenAfter_Check(double number, bool& relink) {
    gv::ui::Grid& lines = *form_.vsDenpyo();
    const gv::ui::Grid& items = *form_.vsTDenAfterInfo();
    const int noCol = lines.ColIndex(kNo);
    const int no2Col = lines.ColIndex(kNo2);
    const int aseqCol = lines.ColIndex(kASeq);
    const int itemCol = items.ColIndex(QStringLiteral("TDenAfter-No2"));
    const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
    for (int d = 1; d < items.Rows(); ++d) {
        const QString item = gv::vb::cstr(items.data(d, itemCol));
        // The sequence restarts for each item and advances only on lines numbered here. With three
        // lines of one item in voucher 700, the middle one owned by 500, the first gets 1, the
        // middle stays as it is and the last gets 2.
        int k = 1;
        for (int line = 2; line < lines.Rows(); ++line) {
            if (lines.text(line, no2Col) != item) {
                continue;
            }
            // A line taken over from another voucher keeps its link, whatever its item number.
            const double owner = dataNumber(lines, line, noCol);
            if (owner != 0 && owner != number && owner != oldNo) {
                continue;
            }
            putCell(lines, line, noCol, number);
            putCell(lines, line, aseqCol, k);
            ++k;
        }
    }

    gv::ui::Grid& stored = *form_.vsTDenDAfterB();
    const int storedCols[] = {stored.ColIndex(kNo), stored.ColIndex(kNo2), stored.ColIndex(kASeq)};
    const int lineCols[] = {noCol, no2Col, aseqCol};
    for (int f = 1; f < stored.Rows(); ++f) {
        const int kept = stored.RowData(f).isValid() ? stored.RowData(f).toInt() : -1;
        // Zeros go into the data only; the text still finds the copies, and TDenDetAft_UPDATE then
        // clears their link.
        if (kept < 0) {
            for (const int col : storedCols) {
                if (col >= 0) {
                    stored.setData(f, col, 0);
                }
            }
            continue;
        }
        // If a line stored with sequence 3 is now second of its item, 2 differs from 3 and the
        // copies need a new key.
        if (dataNumber(lines, kept, aseqCol) != textNumber(stored, f, storedCols[2])) {
            relink = true;
        }
        for (int k = 0; k < 3; ++k) {
            if (storedCols[k] >= 0) {
                stored.setData(f, storedCols[k], gv::vb::nz(lines.data(kept, lineCols[k]), 0));
            }
        }
    }
}

// Replaces the voucher's item rows as a whole: the rows under the loaded number are deleted and
// the grid's rows inserted, so an item removed from the grid disappears from the table too.
std::int32_t VoucherSave::TDenAfterInfo_Setting(double number, gv::db::Connection& con) {
    return writer(QStringLiteral("TDenAfterInfo_Setting"), [&]() -> std::int32_t {
        const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
        if (oldNo > 0) {
            con.execute(QStringLiteral("DELETE TDenAfterInfo WHERE [TDenAfter-No]=") + this->number(oldNo));
        }
        ctrace().setSEQ(200);
        gv::ui::Grid& items = *form_.vsTDenAfterInfo();
        QString columns = gv::db::sql::bracketName(items.ColKey(0));
        for (int c = 1; c < items.Cols(); ++c) {
            columns += u',' + gv::db::sql::bracketName(items.ColKey(c));
        }
        const auto col = [&items](const char16_t* key) { return items.ColIndex(QString::fromUtf16(key)); };
        const QString now = stampNow();
        const QString user = loginName();
        for (int i = 1; i < items.Rows(); ++i) {
            const double owner = textNumber(items, i, col(u"TDenAfter-No"));
            // A new row, or one carrying another number, gets the number and fresh AdDate and
            // AdUser values. Rows already under this number keep theirs; only the update stamp
            // changes.
            if (owner == 0 || owner != number) {
                putCell(items, i, col(u"TDenAfter-No"), number);
                putCell(items, i, col(u"TDenAfter-AdDate"), now);
                putCell(items, i, col(u"TDenAfter-AdUser"), user);
            }
            putCell(items, i, col(u"TDenAfter-Type"), lngOf(gcolDenBase, u"TDenBase-Type"));
            putCell(items, i, col(u"TDenAfter-VehiNo"), dblOf(gcolDenBase, u"TDenBase-VehiNo"));
            putCell(items, i, col(u"TDenAfter-TokuNo"), dblOf(gcolDenBase, u"TDenBase-TokuNo"));
            putCell(items, i, col(u"TDenAfter-UpDate"), now);
            putCell(items, i, col(u"TDenAfter-UpUser"), user);
            // Every row has just received the number, so this skips rows only when that number is
            // not positive or the column is missing.
            if (textNumber(items, i, col(u"TDenAfter-No")) <= 0) {
                continue;
            }
            QString values = this->number(items.text(i, 0));
            for (int c = 1; c < items.Cols(); ++c) {
                const QString text = items.text(i, c);
                switch (items.ColDataType(c)) {
                    case gv::ColType::Date:
                        values += text.isEmpty() || text == u"0"
                                      ? QStringLiteral(",NULL")
                                      : u',' + literal(text, QStringLiteral("135"));
                        break;
                    case gv::ColType::String:
                        values += u',' + gv::db::sqlLiteral(text);
                        break;
                    default:
                        values += u',' + this->number(text);
                        break;
                }
            }
            con.execute(QStringLiteral("INSERT INTO TDenAfterInfo (") + columns +
                        QStringLiteral(") VALUES (") + values + QStringLiteral(") "));
        }
        return 0;
    });
}

// Moves the copies in other vouchers from the old key (text) to the new one (data), one UPDATE per
// stored row, sent as one batch.
std::int32_t VoucherSave::TDenDetAft_UPDATE(gv::db::Connection& con) {
    return writer(QStringLiteral("TDenDetAft_UPDATE"), [&]() -> std::int32_t {
        const gv::ui::Grid& stored = *form_.vsTDenDAfterB();
        // Without stored links there is nothing to move.
        if (stored.Rows() < 2) {
            return 0;
        }
        const int cols[] = {stored.ColIndex(kNo), stored.ColIndex(kNo2), stored.ColIndex(kASeq)};
        QString batch;
        for (int i = 1; i < stored.Rows(); ++i) {
            // Sequences are written negated so that a later statement cannot catch a copy already
            // moved. When 1 and 2 swap, the first statement turns 1 into -2, and the second then
            // finds only the original 2 and makes it -1.
            QString statement = QStringLiteral(
                "UPDATE TDenDetInfo SET "
                "[TDenAft-No]=@DAftNo@,[TDenAft-No2]=@DAftNo2@,[TDenAft-ASeq]=@DAftASeq@ "
                "WHERE [TDenDet-No] <> [TDenAft-No] AND [TDenAft-No]=@TAftNo@ AND [TDenAft-No2]=@TAftNo2@ "
                "AND "
                "[TDenAft-ASeq]=@TAftASeq@ ");
            statement.replace(QStringLiteral("@DAftNo@"), number(gv::vb::nz(stored.data(i, cols[0]), 0)))
                .replace(QStringLiteral("@DAftNo2@"), number(gv::vb::nz(stored.data(i, cols[1]), 0)))
                .replace(QStringLiteral("@DAftASeq@"), number(-dataNumber(stored, i, cols[2])))
                .replace(QStringLiteral("@TAftNo@"), number(stored.text(i, cols[0])))
                .replace(QStringLiteral("@TAftNo2@"), number(stored.text(i, cols[1])))
                .replace(QStringLiteral("@TAftASeq@"), number(stored.text(i, cols[2])));
            batch += statement;
        }
        con.execute(batch);
        // The copies now carry negative sequences, which no condition above matches; they
        // turn positive under the voucher's number.
        con.execute(
            QStringLiteral("UPDATE TDenDetInfo SET [TDenAft-ASeq]=-[TDenAft-ASeq] WHERE [TDenAft-No]=") +
            number(workingNo) + QStringLiteral("AND [TDenAft-ASeq] < 0"));
        return 0;
    });
}

// Marks the originals of lines taken over from other vouchers with this voucher's number.
// TDenDetInfo_Setting resets such marks to 0 under the loaded number, so this has to run after it.
std::int32_t VoucherSave::TDenAft_Setting(double number, gv::db::Connection& con) {
    return writer(QStringLiteral("TDenAft_Setting"), [&]() -> std::int32_t {
        const gv::ui::Grid& lines = *form_.vsDenpyo();
        const int noCol = lines.ColIndex(kNo);
        const int no2Col = lines.ColIndex(kNo2);
        const int aseqCol = lines.ColIndex(kASeq);
        QString batch;
        for (int row = 1; row < lines.Rows(); ++row) {
            const double owner = dataNumber(lines, row, noCol);
            // Unlinked lines and the voucher's own have no foreign original to mark.
            if (owner == 0 || owner == number) {
                continue;
            }
            // If voucher 700 holds a line keyed 500, 2, 1, the line of voucher 500 with that key
            // gets TDenAft-DenNo 700.
            QString statement = QStringLiteral(
                "UPDATE TDenDetInfo SET [TDenAft-DenNo] = @DenNo@ WHERE [TDenDet-No] = @ADenNo@ AND "
                "[TDenAft-No] = "
                "@ADenNo@ AND [TDenAft-No2] = @ADenNo2@ AND [TDenAft-ASeq] = @ASeq@ ");
            statement.replace(QStringLiteral("@DenNo@"), this->number(number))
                .replace(QStringLiteral("@ADenNo@"), this->number(owner))
                .replace(QStringLiteral("@ADenNo2@"), this->number(gv::vb::nz(lines.data(row, no2Col), 0)))
                .replace(QStringLiteral("@ASeq@"), this->number(gv::vb::nz(lines.data(row, aseqCol), 0)));
            batch += statement;
        }
        if (!batch.isEmpty()) {
            con.execute(batch);
        }
        return 0;
    });
}

}  // namespace garavio::voucher::save
