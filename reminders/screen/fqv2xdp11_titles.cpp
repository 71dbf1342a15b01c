#include <QFileInfo>
#include <QStringList>

#include "foundation/sys_settings.h"
#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"

namespace garavio::reminders {

namespace {

// "caption=key" pairs of the columns each list shows, in the order of the selection.
const QString kInspectionLayout = QStringLiteral(
    "=TUser-Rank,ＤＭ=TVehi-DM,満期日=ShakenMankiBi,ｺｰﾄﾞ=TVehi-Tokuisaki,得 意 先 名=UserNM,"
    "得意先名ｶﾅ=TUser-Kana,登録番号=TVehi-PlateRikuNM,型　式=TVehi-KatasikiNM,車種名称=TVehi-AishouNM,"
    "初度年=Shodo,=TUser-TEL1,=TUser-TEL2,=TUser-TEL3,得意先住所=UserJusho");
const QString kCheckLayout = QStringLiteral(
    "=TUser-Rank,ＤＭ=TVehi-DM,点検=TVehi-TenMonth,点検日=TenkenMankiBi,ｺｰﾄﾞ=TVehi-Tokuisaki,"
    "得 意 先 名=UserNM,得意先名ｶﾅ=TUser-Kana,登録番号=TVehi-PlateRikuNM,型　式=TVehi-KatasikiNM,"
    "車種名称=TVehi-AishouNM,初度年=Shodo,=TUser-TEL1,=TUser-TEL2,=TUser-TEL3,得意先住所=UserJusho");

// Previous-work kinds without columns of their own in the list.
bool kindWithoutColumns(std::int32_t code) {
    return code == 3 || code == 4 || code == 5;
}

}  // namespace

// Reads the column titles of TGuide's list 0 and gives each column of the list the title its
// key has there; every column is hidden until the layout shows its own.
void FQV2XDP11::SetGuideColumnTitles(gv::db::Recordset& rsList, QString& strSQL,
                                     const gv::suite::clsCCOL& loader) {
    gv::ui::Grid& list = *vsList();
    gv::ui::Grid& guide = *mvsGuide();
    rsList.close();
    strSQL = QStringLiteral("SELECT [TGuide-Code], [TGuide-Title], [TGuide-DlUser] ") +
             QStringLiteral("From TGuide ") +
             QStringLiteral("WHERE [TGuide-TitleLen] <> 0 AND [TGuide-TitleNo] = 0");
    rsList.open(strSQL, mcnReminder);
    loader.LoadRows(guide, rsList);
    const int keyCol = guide.ColIndex(QStringLiteral("TGuide-DlUser"));
    const int titleCol = guide.ColIndex(QStringLiteral("TGuide-Title"));
    for (int col = 0; col < list.Cols(); ++col) {
        list.setColHidden(col, true);
        const int found = guide.FindRow(list.ColKey(col), 1, keyCol);
        if (found >= 1) {
            const gv::Value title = guide.data(found, titleCol);
            list.setData(0, col, gv::vb::cstr(title));
            list.setText(0, col, gv::vb::cstr(title));
        } else {
            list.setData(0, col, QVariant());
        }
    }
}

// The names of the previous-work kinds title their name columns.
void FQV2XDP11::SetPreviousWorkTitles(gv::db::Recordset& rsList, QString& strSQL) {
    gv::ui::Grid& list = *vsList();
    rsList.close();
    strSQL = QStringLiteral("SELECT [TGuide-Code], [TGuide-Title]") + QStringLiteral("From TGuide ") +
             QStringLiteral("WHERE [TGuide-TitleNo] = 1002 And [TGuide-DlDate] = 0 ") +
             QStringLiteral("ORDER BY [TGuide-Code]");
    rsList.open(strSQL, mcnReminder);
    for (; !rsList.eof(); rsList.moveNext()) {
        const std::int32_t code = gv::vb::clng(rsList.value(0));
        if (kindWithoutColumns(code)) {
            continue;
        }
        const int col = list.ColIndex(QStringLiteral("Zen%1NM").arg(code, 2, 10, QLatin1Char('0')));
        if (col >= 0) {
            const QString title = gv::vb::cstr(rsList.value(1));
            list.setData(0, col, title);
            list.setText(0, col, title);
        }
    }
    xNSum(0)->setValue(0);
    xNSum(1)->setValue(0);
    InfoLabel()->setVisible(false);
}

// Shows the list kind's columns under their captions, fits them, centres the rank column and
// takes titles still missing from QVClipLayout.ini beside the programs.
void FQV2XDP11::ApplyColumnLayout(bool blnTenken) {
    gv::ui::Grid& list = *vsList();
    const QStringList pairs = (blnTenken ? kCheckLayout : kInspectionLayout).split(u',');
    QList<int> fitted;
    for (int i = 0; i < pairs.size(); ++i) {
        const QString caption = pairs[i].section(u'=', 0, 0);
        const QString key = pairs[i].section(u'=', 1);
        const int col = list.ColIndex(key);
        if (col >= 0) {
            list.setColHidden(col, false);
            if (!caption.isEmpty()) {
                list.setData(0, col, caption);
                list.setText(0, col, caption);
            }
            fitted.append(col);
        }
        if (i == 0) {
            list.setColAlignment(0, gv::Align::Center);
        }
    }
    list.AutoSizeColumns(fitted);
    const QString file = gv::InstallRoot::programsDir() + QStringLiteral("/QVClipLayout.ini");
    if (!QFileInfo(file).isFile()) {
        return;
    }
    const QString section = blnTenken ? QStringLiteral("QV2XDP11_TLIST") : QStringLiteral("QV2XDP11_SLIST");
    for (int col = 0; col < list.Cols(); ++col) {
        if (!list.text(0, col).isEmpty()) {
            continue;
        }
        const QString title = SysGetSetting(file, section, list.ColKey(col), QString());
        if (!title.isEmpty()) {
            list.setText(0, col, title);
        }
    }
}

}  // namespace garavio::reminders
