// The estimate moved to another branch or store: the branch's settings and the store re-read,
// the library's branch and store codes and the estimate's following them, and the bank accounts
// of the branch or store written into the estimate's special memo lines; a new estimate takes
// the branch's tax rounding.
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/form_values.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

std::int32_t codeIn(const gv::ui::Combo& combo, int item, int column) {
    const gv::Value code = TextToValue(combo.SubItem(item, column));
    return gv::vb::isNumeric(code) ? gv::vb::clng(code) : 0;
}

}  // namespace

void FQV2VSEO01::xCVSK_Click() {
    gv::ui::Combo& branches = *xCVSK(0);
    // Not yet focused since loading, the same item again, or nothing chosen.
    if (branches.Tag().isEmpty() || branches.Text() == branches.Tag() || branches.ListIndex() < 0) {
        return;
    }
    const int item = branches.ListIndex();
    glngBCODE = codeIn(branches, item, 1);
    glngTCODE = codeIn(branches, item, 2);
    GetSelfInfoByBranch(glngBCODE);
    GetShopInfo(glngBCODE, glngTCODE);
    gclsCCOLEO->SetValue(u"TVSE-BranchCD", gv::Value(glngBCODE));
    gclsCCOLEO->SetValue(u"TVSE-TCODE", gv::Value(glngTCODE));
    const bool store = glngTCODE != 0;
    const Record& accounts = store ? gclsCCOLTM : gclsCCOLSL;
    for (int line = 0; line <= 4; ++line) {
        const QString column =
            (store ? QStringLiteral("TTen-Koza%1") : QStringLiteral("TSelfInfo-Koza%1")).arg(line);
        gclsCCOLEO->SetValue(QStringLiteral("TVSE-SpMemo%1").arg(13 + line), accounts->GetValue(column));
    }
    // A new estimate is taxed as the branch it is made in rounds, as long as no customer's own
    // rounding was taken; the taxes already worked out follow it. A stored estimate keeps the
    // rounding it was made with.
    if (mblnBranchRounding && mlngShowMode == 2) {
        takeBranchRounding();
        workOutTaxesAgain();
    }
    xCVS(6)->SetFocus();
}

void FQV2VSEO01::GetSelfInfoByBranch(std::int32_t branch) {
    if (gclsCCOLSL == nullptr) {
        gclsCCOLSL = std::make_shared<gv::suite::clsCCOL>();
    }
    loadFirstRow(*gclsCCOLSL,
                 QStringLiteral("SELECT TOP 1 * FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD]=") +
                     QString::number(branch),
                 *mcnEstOrder);
}

void FQV2VSEO01::GetShopInfo(std::int32_t branch, std::int32_t store) {
    if (gclsCCOLTM == nullptr) {
        gclsCCOLTM = std::make_shared<gv::suite::clsCCOL>();
    }
    loadFirstRow(*gclsCCOLTM,
                 QStringLiteral("SELECT TOP 1 * FROM TTenpoInfo WHERE [BranchCD]=") +
                     QString::number(branch) + QStringLiteral(" AND [TCODE]=") + QString::number(store) +
                     QStringLiteral(" AND [Youto]=1"),
                 *mcnEstOrder);
}

}  // namespace garavio::estimate
