/*
 * Fills the form's drop-down lists from the database and loads the master data the estimate works
 * with. FillLists runs LoadMasterList for each era and master list, and the first of those calls
 * also loads the settings, loan, tax, store and residual-rate masters and the branch list. The
 * branch list goes through AddListItems, which puts the branch and store codes into sub-columns 1
 * and 2, where FindListIndex looks them up again. The connection must be open before any list is
 * filled.
 */
#include <QtGlobal>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/cstax.h"

namespace garavio::estimate {

void FQV2VSEO01::FillLists() {
    for (gv::ui::Combo* era : xCDgg.all()) {
        LoadMasterList(*era);
        if (era->ListCount() > 0) {
            era->setListIndex(0);  // the newest era
        }
    }
    for (gv::ui::Combo* list : xCVS.all()) {
        LoadMasterList(*list);
    }
}

// The list's DataMember is the query to run: column 0 is the code, column 1 the name. A third
// column, where there is one, is a rate shown with a percent sign in a column of its own.
void FQV2VSEO01::LoadMasterList(gv::ui::Combo& combo) {
    styleListCombo(combo, 60, 1);
    gv::db::Recordset rs;
    rs.open(combo.DataMember(), *mcnEstOrder);
    const bool withRate = rs.fieldCount() == 3;
    if (withRate) {
        combo.AddColumn(60, 2);
        combo.setDroppedWidth(combo.DroppedWidth() + 60);
    }
    const bool plans = combo.name() == u"xCVS" && combo.index() == 11;
    int longest = 0;
    for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
        const gv::Value name = rs.value(1);
        const int item = combo.AddItem(gv::vb::cstr(name).trimmed(), gv::vb::clng(rs.value(0)));
        combo.AddSubItem(item, 1, listCodeText(rs.value(0)));
        if (withRate) {
            combo.AddSubItem(item, 2, gv::vb::cstr(rs.value(2)) + QStringLiteral("％"));
        }
        // The first three plans head the three plan rows.
        if (plans && row <= 3) {
            xLVSInfo(row)->setCaption(gv::vb::cstr(name));
        }
        // Width is measured in Shift-JIS bytes, where a kanji takes two and an ASCII digit one:
        // three kanji and two digits make 8. Null names are not measured, and a list without any
        // name is not padded.
        if (!gv::vb::isNull(name)) {
            longest = qMax(longest, gv::sjis::byteLength(gv::vb::cstr(name)));
        }
    }
    if (longest > 0) {
        padListItems(combo, longest);
    }
    rs.close();

    // The masters, once per form: the own-company settings, the loan companies, the automobile
    // tax, the store, and the residual rates with the acquisition-tax calculator where the newer
    // table exists.
    if (gclsCCOLSL) {
        // LoadMasterList runs once per list, so this check lets only the first call go on to the
        // masters.
        return;
    }
    gv::suite::clsCCOL rows;
    gclsCCOLSL = std::make_shared<gv::suite::clsCCOL>();
    rs.open(QStringLiteral("SELECT TOP 1 * FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD]=") +
                QString::number(glngBCODE),
            *mcnEstOrder);
    gclsCCOLSL->LoadRecord(rs);
    rs.close();
    rs.open(QStringLiteral("SELECT * FROM TVSLoan WHERE [TVS-BranchCD] >=0 ORDER BY [TVS-Sort],[TVS-LoanCD]"),
            *mcnEstOrder);
    rows.LoadRows(*vsLOAN(), rs);
    rs.close();
    rs.open(QStringLiteral("SELECT * FROM TVSJidoushaZei WHERE [TVS-DlDate]=0 ORDER BY [TVS-Code]"),
            *mcnEstOrder);
    rows.LoadRows(*vsTVSJidoushaZei(), rs);
    rs.close();
    gvsTVSJidoushaZei = vsTVSJidoushaZei();
    gclsCCOLTM = std::make_shared<gv::suite::clsCCOL>();
    rs.open(QStringLiteral("SELECT TOP 1 * FROM TTenpoInfo WHERE [BranchCD]=") + QString::number(glngBCODE) +
                QStringLiteral(" AND [TCODE]=") + QString::number(glngTCODE) +
                QStringLiteral(" AND [Youto]=1"),
            *mcnEstOrder);
    gclsCCOLTM->LoadRecord(rs);
    rs.close();
    const bool newer = mobjDbAccess->TableExists(*mcnEstOrder, u"TVSShutokuZanka_New");
    // mclsCSTax owns the calculator and gclsCSTax only points to it. Where the table does not
    // exist, neither is set here.
    if (newer) {
        mclsCSTax = std::make_unique<CSTax>();
        gclsCSTax = mclsCSTax.get();
    }
    rs.open(
        newer ? QStringLiteral("SELECT * FROM TVSShutokuZanka_New ORDER BY [TVS-Code]")
              : QStringLiteral("SELECT [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer] FROM "
                               "TVSShutokuZanka WHERE ([TVS-DlDate] = 0) ORDER BY [TVS-SHubetu],[TVS-Code]"),
        *mcnEstOrder);
    rows.LoadRows(*vsTVSShutokuZanka(), rs);
    rs.close();
    vsTVSShutokuZanka()->setRow(0);
    gvsTVSShutokuZanka = vsTVSShutokuZanka();
    gv::ui::Combo& branches = *xCVSK(0);
    rs.open(branches.DataMember(), *mcnEstOrder);
    AddListItems(branches, rs);
    rs.close();
}

// Rows must come sorted by branch. A branch with stores gets a heading first, the name up to the
// slash with store 0: rows "A/East" (1, 1) and "A/West" (1, 2) become "A" (1, 0), "A/East" and
// "A/West". A row with store 0 gets no heading, being the branch entry itself.
void FQV2VSEO01::AddListItems(gv::ui::Combo& combo, gv::db::Recordset& rs) {
    styleListCombo(combo, 120, 2);
    // A start value meant to differ from the first branch code, so that the first branch can get
    // its heading too.
    double lastGroup = -9999;
    for (; !rs.eof(); rs.moveNext()) {
        const gv::Value branch = rs.value(0);
        const gv::Value name = rs.value(1);
        const double store = gv::vb::cdbl(gv::vb::nz(rs.value(2), 0));
        if (gv::vb::cdbl(branch) != lastGroup && store != 0) {
            const QString whole = gv::vb::cstr(name);
            const int group = combo.AddItem(whole.section(u'/', 0, 0).trimmed(), gv::vb::clng(branch));
            combo.AddSubItem(group, 1, listCodeText(branch));
            combo.AddSubItem(group, 2, listCodeText(gv::Value(0)));
            lastGroup = gv::vb::cdbl(branch);
        }
        const int item = combo.AddItem(gv::vb::cstr(name).trimmed(), gv::vb::clng(branch));
        combo.AddSubItem(item, 1, listCodeText(branch));
        combo.AddSubItem(item, 2, listCodeText(rs.value(2)));
    }
}

// Both codes are compared because the item data holds only the branch, which all its stores share.
// Store 0 finds the branch's own entry. The result is -1 when nothing matches, and readBranchList
// then selects the first entry.
int FQV2VSEO01::FindListIndex(std::int32_t branch, std::int32_t store, const gv::ui::Combo& combo) const {
    for (int i = 0; i < combo.ListCount(); ++i) {
        const gv::Value b = TextToValue(combo.SubItem(i, 1));
        const gv::Value s = TextToValue(combo.SubItem(i, 2));
        if (gv::vb::isNumeric(b) && gv::vb::isNumeric(s) && gv::vb::cdbl(b) == branch &&
            gv::vb::cdbl(s) == store) {
            return i;
        }
    }
    return -1;
}

}  // namespace garavio::estimate
