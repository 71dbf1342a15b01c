// Look-ups of the estimate form while the person types: the customer and vehicle lists of the
// navigation grid, the address of a postal code, the browser window of the buyer's map, the
// stock vehicle's picture.
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "estimate/estimate_names.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/ctrace.h"
#include "foundation/sys_text.h"
#include "outside/outside_libraries.h"
#include "outside/postal_codes.h"
#include "platform/browser/browser.h"
#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// The live customers whose name begins with "@@", with their address in up to three lines
// (line 1 with the chōme when there is one) and telephone.
const QString kUserNaviSql = QStringLiteral(
    "SELECT [TUser-No], [TUser-Name1], CASE WHEN [TUser-Tyome] > 0 THEN CASE WHEN [TUser-Adr3] IS NULL THEN "
    "CASE WHEN [TUser-Adr2] IS NULL THEN CASE WHEN [TUser-Adr1] IS NULL THEN CAST([TUser-Tyome] AS nchar) + "
    "'丁目' ELSE [TUser-Adr1] + CAST([TUser-Tyome] AS nchar) + '丁目' END ELSE CASE WHEN [TUser-Adr1] IS "
    "NULL "
    "THEN CAST([TUser-Tyome] AS nchar) + '丁目' + CHAR(13) + CHAR(10) + [TUser-Adr2] ELSE [TUser-Adr1] + "
    "CAST([TUser-Tyome] AS nchar) + '丁目' + CHAR(13) + CHAR(10) + [TUser-Adr2] END END ELSE CASE WHEN "
    "[TUser-Adr2] IS NULL THEN CASE WHEN [TUser-Adr1] IS NULL THEN CAST([TUser-Tyome] AS nchar) + '丁目' + "
    "CHAR(13) + CHAR(10) + CHAR(13) + CHAR(10) + [TUser-Adr3] ELSE [TUser-Adr1] + CAST([TUser-Tyome] AS "
    "nchar) + '丁目' + CHAR(13) + CHAR(10) + CHAR(13) + CHAR(10) + [TUser-Adr3] END ELSE CASE WHEN "
    "[TUser-Adr1] IS NULL THEN CAST([TUser-Tyome] AS nchar) + '丁目' + CHAR(13) + CHAR(10) + [TUser-Adr2] + "
    "CHAR(13) + CHAR(10) + [TUser-Adr3] ELSE [TUser-Adr1] + CAST([TUser-Tyome] AS nchar) + '丁目' + "
    "CHAR(13) + CHAR(10) + [TUser-Adr2] + CHAR(13) + CHAR(10) + [TUser-Adr3] END END END ELSE CASE WHEN "
    "[TUser-Adr3] IS NULL THEN CASE WHEN [TUser-Adr2] IS NULL THEN CASE WHEN [TUser-Adr1] IS NULL THEN '' "
    "ELSE [TUser-Adr1] END ELSE CASE WHEN [TUser-Adr1] IS NULL THEN '' + CHAR(13) + CHAR(10) + [TUser-Adr2] "
    "ELSE [TUser-Adr1] + CHAR(13) + CHAR(10) + [TUser-Adr2] END END ELSE CASE WHEN [TUser-Adr2] IS NULL THEN "
    "CASE WHEN [TUser-Adr1] IS NULL THEN '' + CHAR(13) + CHAR(10) + CHAR(13) + CHAR(10) + [TUser-Adr3] ELSE "
    "[TUser-Adr1] + CHAR(13) + CHAR(10) + CHAR(13) + CHAR(10) + [TUser-Adr3] END ELSE CASE WHEN [TUser-Adr1] "
    "IS NULL THEN '' + CHAR(13) + CHAR(10) + [TUser-Adr2] + CHAR(13) + CHAR(10) + [TUser-Adr3] ELSE "
    "[TUser-Adr1] + CHAR(13) + CHAR(10) + [TUser-Adr2] + CHAR(13) + CHAR(10) + [TUser-Adr3] END END END END "
    "AS UserJusho, [TUser-TEL1] FROM TUserInfo WHERE ([TUser-DlDate] = 0) AND ([TUser-Name1] LIKE '@@%') "
    "ORDER BY [TUser-Name1], [TUser-Adr1], [TUser-Tyome], [TUser-Adr2], [TUser-TEL1]");

// The live vehicles of the vehicle master whose chassis number begins with the text, with
// maker, car name, plate and owner.
QString vehicleNaviSql(const QString& chassis) {
    // The caller must pass chassis already quoted, because it is joined into the LIKE text as it
    // stands. Each plate part that may be null is replaced first, since in SQL one null would make
    // the whole joined plate null. The plate number is padded to four digits: 12 becomes "  12"
    // through STR and then "0012", and a missing number becomes "0000". Pet name code 0 means that
    // the name stored with the vehicle itself is used. The joins are LEFT joins, so a vehicle
    // without a known maker, owner or plate office is still listed.
    return QStringLiteral("SELECT [TVehi-No],[TVehi-ShataiNo] ") +
           QStringLiteral(",(QMKNameAll.MakerName) AS MakerName ") +
           QStringLiteral(
               ",(CASE TVehiInfo.[TVehi-Aishou] WHEN 0 THEN TVehiInfo.[TVehi-Aishou2] ELSE "
               "QPetNameAll.[TPetNM-Name] END) AS SHAMEI ") +
           QStringLiteral(
               ",((CASE WHEN QRikuNameAll.[TRiku-Name] IS NULL THEN '' ELSE QRikuNameAll.[TRiku-Name] "
               "END) + ' ' ") +
           QStringLiteral(
               "+ (CASE WHEN TVehiInfo.[TVehi-PlateBunrui] IS NULL THEN '' ELSE "
               "TVehiInfo.[TVehi-PlateBunrui] END) + ' '  ") +
           QStringLiteral(
               "+ (CASE WHEN TVehiInfo.[TVehi-PlateKana] IS NULL THEN '' ELSE "
               "TVehiInfo.[TVehi-PlateKana] END) + ' ' ") +
           QStringLiteral(
               "+ (CASE WHEN TVehiInfo.[TVehi-PlateNo] IS NULL THEN '0000' ELSE "
               "REPLACE(STR(TVehiInfo.[TVehi-PlateNo],4,0),' ','0') END)) AS PLATENAME ") +
           QStringLiteral(",TUserInfo.[TUser-Name1] ") + QStringLiteral("FROM TVehiInfo ") +
           QStringLiteral("LEFT JOIN TUserInfo ") +
           QStringLiteral("ON TVehiInfo.[TVehi-Tokuisaki] = TUserInfo.[TUser-No] ") +
           QStringLiteral("LEFT JOIN ") +
           QStringLiteral(
               "(SELECT [TPetNM-Maker],[TPetNM-Code],[TPetNM-Name] FROM TPetName) AS QPetNameAll") +
           QStringLiteral(" ON ") +
           QStringLiteral("TVehiInfo.[TVehi-Aishou] = QPetNameAll.[TPetNM-Code] AND ") +
           QStringLiteral("TVehiInfo.[TVehi-AishouMkCd] = QPetNameAll.[TPetNM-Maker] ") +
           QStringLiteral("LEFT JOIN ") +
           QStringLiteral("(SELECT [MakerCode],[MakerName] FROM TMaker) AS QMKNameAll") +
           QStringLiteral(" ON ") + QStringLiteral("TVehiInfo.[TVehi-Shamei] = QMKNameAll.[MakerCode] ") +
           QStringLiteral("LEFT JOIN ") +
           QStringLiteral("(SELECT [TRiku-Code],[TRiku-Name] FROM TRikuInfo) AS QRikuNameAll") +
           QStringLiteral(" ON ") +
           QStringLiteral("TVehiInfo.[TVehi-PlateRiku] = QRikuNameAll.[TRiku-Code] ") +
           QStringLiteral("WHERE [TVehi-DlDate]=0 AND [TVehi-ShataiNo] LIKE '") + chassis +
           QStringLiteral("%' ") + QStringLiteral("ORDER BY [TVehi-ShataiNo] ");
}

// Logs and shows the error being handled.
void reportError() {
    // Call this only from inside a catch block, as it reports the exception being handled there.
    const gv::ErrorReport report = gv::currentErrorReport();
    ctrace().TraceLogOut(report.number, report.description, true);
}

}  // namespace

// --- navigation lists ----------------------------------------------------------------------

bool FQV2VSEO01::fillNavigation(const QString& sql, const QString& procedure, gv::ui::Twips top,
                                gv::ui::Twips left) {
    // Fills the one grid that the customer and the vehicle lists share, so each call replaces the
    // other list. The result is true only when rows were loaded without an error; showing the grid
    // is then left to the caller, while an empty result hides it here.
    const Ctrace::Scope scope(ctrace(), kEstimateFormModule, procedure);
    gv::ui::Grid& grid = *vsUserNavi();
    gv::db::Recordset rs;
    bool rows = false;
    try {
        ctrace().setSEQ(100);
        rs.open(sql, *mcnEstOrder);
        // Redrawing stays off while the rows are loaded and sized. It is switched on again after
        // the try block, so that an error cannot leave the grid frozen.
        grid.setRedraw(false);
        if (rs.eof()) {
            grid.setVisible(false);
        } else {
            gclsCCOLSL->LoadRows(grid, rs);
            // Row 0 and column 0 are loaded but hidden, so the list shows only the data from the
            // second column on. Code that reads the chosen row must still count them.
            grid.setRowHidden(0, true);
            grid.setColHidden(0, true);
            grid.AutoSize(0, grid.Cols() - 1);
            rows = true;
        }
    } catch (...) {
        reportError();
        rows = false;
    }
    // The position is set whatever the outcome, and before the caller makes the grid visible, so
    // the list does not appear first at the place of the other one.
    grid.setTop(top);
    grid.setLeft(left);
    grid.setRedraw(true);
    // Closing has its own try block because the open itself may have failed; an error here must
    // neither reach the caller nor change the result already found.
    try {
        rs.close();
    } catch (...) {
    }
    return rows;
}

// The statement is a shared constant, so the name is put into a copy. The typed text is quoted
// first, or an apostrophe in a name would end the SQL literal. An empty field gives LIKE '%',
// which lists every live customer that has a name.
void FQV2VSEO01::GetUserNavi() {
    QString sql = kUserNaviSql;
    sql.replace(QStringLiteral("@@"), SysQuoteSql(xFVS(14)->Text()));
    if (fillNavigation(sql, QStringLiteral("GetUserNavi"), 1335, 8460)) {
        vsUserNavi()->setVisible(true);
    }
}

void FQV2VSEO01::GetVehiNavi() {
    // The chassis number is quoted like every other text of a statement.
    if (fillNavigation(vehicleNaviSql(SysQuoteSql(xFVS(12)->Text())), QStringLiteral("GetVehiNavi"), 2415,
                       4335)) {
        // The hint tells the person that choosing the matching chassis number decides which
        // vehicle has its registered name changed to the customer at delivery. It belongs to the
        // vehicle list alone and appears only when there are rows to choose from.
        LaNaviInfo()->setCaption(QStringLiteral(
            "※該当車台番号を選択すると納車処理時に得意先車両への名義更新対象車両が決定されます。"));
        LaNaviInfo()->setVisible(true);
        // The label may have no widget yet, so the pointer is tested. Raising it puts the hint
        // above the sibling widgets that would otherwise cover it.
        if (QWidget* hint = LaNaviInfo()->widget()) {
            hint->raise();
        }
        vsUserNavi()->setVisible(true);
    }
}

// --- postal code ---------------------------------------------------------------------------

void FQV2VSEO01::wireLookups() {
    // The two handlers work as a pair: the first remembers the postal code on entry, the second
    // compares with it on leaving. Wiring only one of them would break the test for a change.
    xZip1()->on(gv::ui::Ev::GotFocus, [this](gv::ui::Event&) { xZip1_GotFocus(); });
    xZip1()->on(gv::ui::Ev::LostFocus, [this](gv::ui::Event&) { xZip1_LostFocus(); });
}

void FQV2VSEO01::xZip1_GotFocus() {
    // The tag holds the code as it was on entry. Other code must not use this field's tag while
    // the field has the focus.
    xZip1()->setTag(xZip1()->Text());
}

void FQV2VSEO01::xZip1_LostFocus() {
    const QString zip = xZip1()->Text();
    // Passing through the field without changing the code must not look the address up again, as
    // that would overwrite an address completed by hand.
    if (zip == xZip1()->Tag()) {
        return;
    }
    QString address;
    QString kana;
    // An unknown code leaves the address as it was, which is why the fields are cleared only after
    // the look-up has succeeded.
    if (!postalCodeLibrary().ZipToAddress(zip, address, kana)) {
        return;
    }
    // All four fields are emptied although only 15 and 17 are handed on below; otherwise 16 and 18
    // would keep parts of the former address. The clearing must come before the new lines are
    // fitted in.
    for (int i : {15, 16, 17, 18}) {
        xFVS(i)->setText(QString());
    }
    gv::outside::fitAddressLines(address, *xFVS(15), *xFVS(17));
    // Reached only when a new address was filled in; the early returns above leave this object as
    // it is.
    mclsQV2CZIP.reset();
}

// --- the map window ------------------------------------------------------------------------

void FQV2VSEO01::SearchIE(const QString& url) {
    // Opens no window itself: it only brings forward those already on the address, and does
    // nothing when there are none.
    const Ctrace::Scope scope(ctrace(), kEstimateFormModule, QStringLiteral("SearchIE"));
    try {
        ctrace().setSEQ(100);
        const QUrl address(url);
        // Every window on the address comes forward, in the list's order: the last ends on top.
        for (const std::shared_ptr<gv::browser::Window>& window : gv::browser::current().windows()) {
            // The tests run from left to right, so the address is asked only of visible windows
            // that hold an HTML document. The addresses are compared as whole URLs, so a different
            // query does not match.
            if (window->visible() && window->isHtmlDocument() && window->locationUrl() == address) {
                window->raise();
            }
            // Pending events are handled after every window, matching or not, so other handlers of
            // the program can run in the middle of this loop.
            gv::ui::Env::get().doEvents();
        }
    } catch (...) {
        // The last argument is false here, unlike in reportError: a failed search is logged
        // without disturbing the person.
        const gv::ErrorReport report = gv::currentErrorReport();
        ctrace().TraceLogOut(report.number, report.description, false);
    }
}

// --- stock vehicle picture -----------------------------------------------------------------

QString FQV2VSEO01::GetStockPicturePath(const QString& vehicleId) {
    // An empty result stands for every case without a picture: no vehicle, no live stock record,
    // no entry date or no such file. Callers need to test only for that.
    if (vehicleId.isEmpty()) {
        return QString();
    }
    const gv::Value entered = mobjDbAccess->ReadRow(
        *mcnEstOrder, u"TVSHaiVehiInfo", u"TVSE-HaiDT",
        QStringLiteral("[TVSE-DlDate]=0 AND [TVSE-VehiID]='") + SysQuoteSql(vehicleId) + QStringLiteral("'"));
    // The entry date names the month's folder, so without it no path can be built.
    if (gv::vb::isNull(entered) || !entered.isValid()) {
        return QString();
    }
    // The company's setting may be missing or null; both end as an empty text, which then selects
    // the VSIMAGE folder under the installation root.
    QString folder = gclsCCOLSL == nullptr
                         ? QString()
                         : gv::vb::cstr(gv::vb::nz(gclsCCOLSL->GetValue(u"TSelfInfo-Env1050"), QString()));
    if (folder.isEmpty()) {
        folder = QDir(gv::InstallRoot::home()).filePath(QStringLiteral("VSIMAGE"));
    }
    // A vehicle A100 entered in March 2024 gives the folder 2403 and the file A100_21.jpg in it.
    const QString path = QDir(QDir(folder).filePath(gv::vb::format(entered, u"yymm")))
                             .filePath(vehicleId + QStringLiteral("_21.jpg"));
    // A directory of that name does not count as a picture.
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace garavio::estimate
