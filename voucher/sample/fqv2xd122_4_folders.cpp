// The folder tree of the sample dialog: its load from TSampleInfo, the store and delete of a
// folder, and the folders a delete touches.
#include "voucher/sample/fqv2xd122_4.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <climits>
#include <functional>

#include "foundation/ctrace.h"
#include "platform/db/date_text.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher/sample/fqv2xd122_4_design.h"

namespace garavio::voucher {

namespace {

const QString kTraceModule = QStringLiteral("FQV2XD122_4");
// The most bytes of a folder name the table takes.
constexpr std::int32_t kFolderNameBytes = 30;

// A date-time as the data layer writes it: quoted, or NULL for none.
QString dateTimeLiteral(const gv::Value& value) {
    if (gv::vb::isNoDate(value)) {
        return QStringLiteral("NULL");
    }
    const QString text = gv::vb::cdate(value).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return gv::db::dateLiteral(text).value_or(QStringLiteral("NULL"));
}

// The error a failed procedure reports and answers, negated; never 0.
std::int32_t reportFailure() {
    const gv::ErrorReport report = gv::currentErrorReport();
    ctrace().TraceLogOut(report.number, report.description, true);
    return report.number == 0 ? -1 : report.number == INT32_MIN ? INT32_MAX : -report.number;
}

// One stored folder as loaded: its first eight columns and where it hangs.
struct StoredFolder {
    QList<gv::Value> fields;
    std::int32_t number = 0;
    std::int32_t parent = 0;
};

}  // namespace

int FQV2XD122_4::folderCol() const {
    return fg()->ColIndex(kFolderNoKey.toString());
}

// --- load ----------------------------------------------------------------------------------

void FQV2XD122_4::GetTSampleInfo(std::int32_t& lngFolderNo) {
    Ctrace::Scope scope(ctrace(), kTraceModule, QStringLiteral("GetTSampleInfo"));
    gv::ui::Grid& tree = *fg();
    gv::db::Recordset rs;
    try {
        ctrace().setSEQ(100);
        tree.setRows(2);
        rs.open(QStringLiteral("SELECT * FROM TSampleInfo ") +
                    QStringLiteral("WHERE [TSam-FolderNo]>0 AND [TSam-DlDate]=0 ") +
                    QStringLiteral(" ORDER BY [TSam-MstFolderNo], [TSam-FolderNM], [TSam-FolderNo]"),
                mcnSample);

        // The folders in the query's order (parent, name, number), then laid out as a tree:
        // under the root its children, under each folder its own, siblings in that order;
        // the folders whose parent is 0 or not loaded at the top level after the root's branch.
        QList<StoredFolder> folders;
        for (; !rs.eof(); rs.moveNext()) {
            StoredFolder folder;
            for (int i = 0; i < kStoredColumns && i < rs.fieldCount(); ++i) {
                folder.fields.append(rs.value(i));
            }
            folder.number = gv::vb::clng(gv::vb::nz(folder.fields.value(0), 0));
            folder.parent = gv::vb::clng(gv::vb::nz(folder.fields.value(2), 0));
            folders.append(folder);
        }
        QHash<std::int32_t, QList<int>> children;
        QSet<std::int32_t> loaded{1};
        for (const StoredFolder& folder : folders) {
            loaded.insert(folder.number);
        }
        QList<int> topLevel;
        for (int i = 0; i < folders.size(); ++i) {
            const std::int32_t parent = folders[i].parent;
            if (parent > 0 && loaded.contains(parent)) {
                children[parent].append(i);
            } else {
                topLevel.append(i);
            }
        }
        QList<bool> placed(folders.size(), false);
        const std::function<void(int, int)> place = [&](int index, int level) {
            if (placed[index]) {
                return;
            }
            placed[index] = true;
            const StoredFolder& folder = folders[index];
            const int row = tree.addRow();
            tree.setText(row, 0, gv::vb::cstr(gv::vb::nz(folder.fields.value(1), QString())));
            tree.setCellPicture(row, 0, xCmdBtn1()->Picture());
            tree.setRowOutlineLevel(row, level);
            for (int i = 0; i < folder.fields.size(); ++i) {
                const gv::Value& value = folder.fields[i];
                tree.setText(row, i + 1, gv::vb::isNull(value) ? QString() : gv::vb::cstr(value));
                tree.setData(row, i + 1, value);
            }
            for (int child : children.value(folder.number)) {
                place(child, level + 1);
            }
        };
        for (int child : children.value(1)) {
            place(child, 2);
        }
        for (int index : topLevel) {
            place(index, 1);
        }
        // Folders that hang only under each other never reach the root: shown at the top.
        for (int i = 0; i < folders.size(); ++i) {
            place(i, 1);
        }

        tree.collapseAll();
        int row = tree.FindRow(QString::number(lngFolderNo), 1, folderCol());
        if (row < 1 || lngFolderNo == 0) {
            row = 1;
        }
        // The rebuild moved the cursor without the row-change step (setRows); a choice of the
        // row it already stands on raises none either, so the step runs here: path, buttons, list.
        const bool moves = tree.Row() != row;
        tree.select(row, 0);
        if (!moves) {
            fg_RowColChange();
        }
        if (row > 1) {
            tree.expandAncestors(row);
        }
        tree.setTopRow(row);
        rs.close();
    } catch (...) {
        reportFailure();
        if (rs.isOpen()) {
            rs.close();
        }
    }
}

// --- store and delete ----------------------------------------------------------------------

std::int32_t FQV2XD122_4::TSampleInfo_Setting(std::int32_t lngRow, std::int16_t& intFlag, QString& strList,
                                              std::int32_t& lngFolderNo) {
    Ctrace::Scope scope(ctrace(), kTraceModule, QStringLiteral("TSampleInfo_Setting"));
    gv::ui::Grid& tree = *fg();
    const int noCol = folderCol();
    const int adDateCol = tree.ColIndex(QStringLiteral("TSam-AdDate"));
    const int adUserCol = tree.ColIndex(QStringLiteral("TSam-AdUser"));
    // A new folder's number and creation stamp go into its row only once they are stored.
    const gv::Value oldNumber = tree.data(lngRow, noCol);
    const gv::Value oldAdDate = tree.data(lngRow, adDateCol);
    const gv::Value oldAdUser = tree.data(lngRow, adUserCol);
    try {
        ctrace().setSEQ(100);
        const QString user =
            mobjDbAccess->FittedText(mcnSample, u"TSampleInfo", u"TSam-UpUser", mobjSysHelper->LoginName());
        // The number, the delete and the insert go together or not at all: a re-store that
        // lost its insert would lose the folder and drop its sub-folders to the top level.
        gv::db::ScopedTransaction transaction(mcnSample);
        if (intFlag == 1) {
            if (!strList.isEmpty()) {
                mcnSample.execute(QStringLiteral("UPDATE TSampleInfo SET [TSam-DlDate] = ") +
                                  gv::Clock::now().date().toString(QStringLiteral("yyyyMMdd")) +
                                  QStringLiteral(",[TSam-DlUser] =") + gv::db::sqlLiteral(user) +
                                  QStringLiteral(" ") + QStringLiteral("WHERE [TSam-FolderNo] IN(") +
                                  strList + QStringLiteral(")"));
            }
            transaction.commit();
            ctrace().setSEQ(200);
            tree.removeNode(tree.Row());
            ctrace().setSEQ(300);
            return 0;
        }

        std::int32_t number = folderNoOf(lngRow);
        if (number <= 0) {
            const gv::Value highest =
                mobjDbAccess->ReadRow(mcnSample, u"TSampleInfo", u"TSam-FolderNo",
                                      u"[TSam-FolderNo] > 0 ORDER BY [TSam-FolderNo] DESC");
            number = gv::vb::clng(gv::vb::nz(highest, 0)) + 1;
            if (number == 1) {
                number = 2;
            }
            tree.setData(lngRow, noCol, number);
            tree.setData(lngRow, adDateCol, gv::Value(gv::Clock::now()));
            tree.setData(lngRow, adUserCol, user);
        } else {
            mcnSample.execute(QStringLiteral("DELETE TSampleInfo WHERE [TSam-FolderNo]=") +
                              QString::number(number));
        }
        ctrace().setSEQ(200);

        const int parentRow = tree.RowOutlineLevel(lngRow) > 1 ? tree.nodeParent(lngRow) : -1;
        const std::int32_t parent = parentRow >= 0 ? folderNoOf(parentRow) : 0;
        QString name;
        if (!tree.text(lngRow, 0).isEmpty()) {
            name = gv::suite::SysHelper::CutBytes(tree.text(lngRow, 0), kFolderNameBytes);
            name = name.left(name.indexOf(QStringLiteral("\r\n")));
        }
        mcnSample.execute(
            QStringLiteral("INSERT INTO TSampleInfo (") +
            QStringLiteral("[TSam-FolderNo],[TSam-FolderNM],[TSam-MstFolderNo],[TSam-Sort],"
                           "[TSam-AdDate],[TSam-AdUser],[TSam-UpDate],[TSam-UpUser]") +
            QStringLiteral(") VALUES (") + QString::number(number) + u',' + gv::db::sqlLiteral(name) + u',' +
            QString::number(parent) + QStringLiteral(",0,") + dateTimeLiteral(tree.data(lngRow, adDateCol)) +
            u',' + gv::db::sqlLiteral(gv::vb::cstr(gv::vb::nz(tree.data(lngRow, adUserCol), QString()))) +
            u',' + dateTimeLiteral(gv::Value(gv::Clock::now())) + u',' + gv::db::sqlLiteral(user) + u')');
        transaction.commit();
        lngFolderNo = number;
        ctrace().setSEQ(300);
        return 0;
    } catch (...) {
        tree.setData(lngRow, noCol, oldNumber);
        tree.setData(lngRow, adDateCol, oldAdDate);
        tree.setData(lngRow, adUserCol, oldAdUser);
        return reportFailure();
    }
}

// --- the folders of a delete ---------------------------------------------------------------

bool FQV2XD122_4::GetFolderNoList(QString& strList) {
    const gv::ui::Grid& tree = *fg();
    const int current = tree.Row();
    const int level = tree.RowOutlineLevel(current);
    QStringList numbers;
    // A folder not stored yet has no number and nothing to mark.
    const auto take = [&](int row) {
        const QString text = tree.text(row, folderCol());
        if (text.toDouble() > 0) {
            numbers.append(text);
        }
    };
    take(current);
    if (tree.nodeChildren(current) > 0) {
        for (int row = current + 1; row < tree.Rows() && tree.RowOutlineLevel(row) > level; ++row) {
            take(row);
        }
    }
    strList = numbers.join(u',');
    return CountSamplesInFolders(strList);
}

bool FQV2XD122_4::CountSamplesInFolders(const QString& strList) {
    if (strList.isEmpty()) {
        return false;
    }
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT TOP 1 * FROM TDenSample ") + QStringLiteral("LEFT JOIN TDenBaseInfo ") +
                QStringLiteral("ON TDenSample.[TDenSam-DenNo] = TDenBaseInfo.[TDenBase-No] ") +
                QStringLiteral("WHERE [TDenSam-FolderNo] IN (") + strList + QStringLiteral(") ") +
                QStringLiteral("AND TDenBaseInfo.[TDenBase-DlDate] =0 "),
            mcnSample);
    const bool found = !rs.eof();
    rs.close();
    return found;
}

}  // namespace garavio::voucher
