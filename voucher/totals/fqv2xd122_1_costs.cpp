/*
 * Runs the miscellaneous-cost rows of the totals dialog: choosing a cost from a pop-up list,
 * pricing it and deleting it. syohiGotFocus notes the row in mintSyohiIdx, and the list and delete
 * handlers work on that row, doing nothing while it is 0. A chosen list line goes into gcolDenHiyo
 * first, then costAmount prices it from there and SumCosts updates the totals.
 */
#include <functional>

#include "foundation/cmankicalc.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/env.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/totals_texts.h"

namespace garavio::voucher {

namespace {

constexpr gv::ui::OleColor kMarkedColour = 0x0080FFFF;
// These two codes are worked out from the vehicle record; other codes are looked up as fees.
constexpr std::int32_t kWeightTax = 1;
constexpr std::int32_t kInsurance = 2;

// The panel's buttons go on past a step that fails.
void step(const std::function<void()>& action) {
    // A std::exception ends only the action in hand: what it already did stays, and its remaining
    // statements are skipped. How statements are grouped into steps therefore decides what is
    // skipped together.
    try {
        action();
    } catch (const std::exception&) {
    }
}

bool hasVehicle() {
    // The null test comes first so that dblOf is not called without a record; a number of 0 counts
    // as no vehicle.
    return gcolVehi != nullptr && dblOf(gcolVehi, u"TVehi-No") > 0;
}

}  // namespace

void FQV2XD122_1::syohiGotFocus(int row) {
    mintSyohiIdx = row;
    xNSyohi(row)->setBackColor(kPlainColour);
    // Keeps the amount on entry, so that syohiLostFocus recalculates only after a real change.
    xNSyohi(row)->setTag(gv::vb::cstr(xNSyohi(row)->Value()));
}

void FQV2XD122_1::syohiLostFocus(int row) {
    const gv::ui::Num& box = *xNSyohi(row);
    if (gv::vb::cdbl(box.Value()) != gv::vb::cdbl(TextToValue(box.Tag()))) {
        SumCosts();
    }
}

void FQV2XD122_1::xfCmdBtn_Click(int index) {
    switch (index) {
        case 0:
            showCostList();
            break;
        case 1:
            closeCostList();
            break;
        case 2:
            deleteCost();
            break;
        default:
            break;
    }
}

void FQV2XD122_1::showCostList() {
    const int k = mintSyohiIdx;
    if (k == 0) {
        return;
    }
    step([this] {
        for (int i = 0; i <= 3; ++i) {
            MainPanel(i)->setEnabled(false);
        }
    });
    gv::ui::Num& box = *xNSyohi(k);
    step([&box] { box.setBackColor(kMarkedColour); });
    step([this, &box] {
        // Box positions are relative to MainPanel(1), so its offset is added: for row 1 as
        // designed, 15 + 330 + 285 = 630, just below the box.
        Navi_panel()->setTop(MainPanel(1)->Top() + box.Top() + box.Height());
        Navi_panel()->setLeft(MainPanel(1)->Left() + box.Left());
    });
    step([this, &box] { SelectGridRowByText(box.Caption(), *vsNavi(0)); });
    step([this] {
        Navi_panel()->setVisible(true);
        vsNavi(0)->SetFocus();
    });
}

void FQV2XD122_1::closeCostList() {
    // The panels are enabled before the focus moves, because the cost box lies in one that
    // showCostList disabled.
    step([this] {
        for (int i = 0; i <= 3; ++i) {
            MainPanel(i)->setEnabled(true);
        }
        Navi_panel()->setVisible(false);
    });
    if (mintSyohiIdx != 0) {
        step([this] { xNSyohi(mintSyohiIdx)->SetFocus(); });
    }
}

void FQV2XD122_1::chooseCost() {
    const int k = mintSyohiIdx;
    if (k == 0) {
        return;
    }
    gv::ui::Grid& list = *vsNavi(0);
    const int r = list.Row();
    if (r < 0 || r >= list.Rows()) {
        return;
    }
    // Columns follow the list query: name, code, tax flag, standard sum.
    const QString name = list.text(r, 0);
    gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Name", k), name);
    gcolDenHiyo->SetValue(numbered(u"TDenHiyo-CD", k), list.data(r, 1));
    gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Flg", k), list.data(r, 2));
    gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Sum", k), list.data(r, 3));
    gv::ui::Num& box = *xNSyohi(k);
    box.setCaption(name);
    xFSZei(k)->setCaption(dblOf(gcolDenHiyo, numbered(u"TDenHiyo-Flg", k)) != 0 ? QStringLiteral("課税")
                                                                                : QString());
    // Reads back the code stored above, so the record must be written before this.
    box.setValue(double(costAmount(lngOf(gcolDenHiyo, numbered(u"TDenHiyo-CD", k)))));
    box.setLocked(false);
    closeCostList();
    SumCosts();
}

std::int32_t FQV2XD122_1::costAmount(std::int32_t code) {
    // Without a vehicle record there is no weight tax and no premium, and fees come from the
    // fee class 0.
    if (!hasVehicle()) {
        return code == kWeightTax || code == kInsurance ? 0 : mclsQV2XCCVEHI->GetHiyoValue(code, 0);
    }
    if (code == kWeightTax) {
        // With code 0 the amount stored in the vehicle record is used as it stands.
        if (lngOf(gcolVehi, u"TVehi-JuryoZeiCD") == 0) {
            return lngOf(gcolVehi, u"TVehi-JuryoZei");
        }
        mclsQV2XCCVEHI->setVehiInfo(gcolVehi);
        const gv::OaDate expiry =
            gv::vb::cdate(gv::vb::nz(gcolDenBaseOld->GetValue(u"TDenBase-ShakenDT"), 0));
        const gv::OaDate today = gv::Clock::today();
        // The later day counts: an expiry on the 10th gives today if today is the 12th, but an
        // expiry on the 20th is kept. A missing expiry becomes 0 and so gives today.
        const gv::OaDate asOf = expiry.datePart().date() < today.date() ? today : expiry;
        std::int32_t tax = mclsQV2XCCVEHI->GetJyuryoZeiValueH22(asOf);
        JyuryozeiTokureiInput input = tokureiInputOf(tax);
        input.mankibi = expiry;
        const auto measure = mclsMankiCalc->SetJyuryozeiTokurei(input, &mCon);
        // Only a positive first element lets the second replace the normal tax.
        if (measure[0] > 0) {
            tax = measure[1];
        }
        return tax;
    }
    if (code == kInsurance) {
        return mclsQV2XCCVEHI->GetJibaiValue(gcolVehi->GetValue(u"TVehi-JibaisekiCD"),
                                             gcolVehi->GetValue(u"TVehi-JibaiBCD"),
                                             gv::vb::cdbl(xNSeikyu(12)->Value()));
    }
    return mclsQV2XCCVEHI->GetHiyoValue(code, gcolVehi->GetValue(u"TVehi-RyokinCL"));
}

void FQV2XD122_1::deleteCost() {
    const int k = mintSyohiIdx;
    if (k == 0 || xNSyohi(k)->Caption().isEmpty()) {
        return;
    }
    gv::ui::Num& box = *xNSyohi(k);
    step([&box] { box.setBackColor(kMarkedColour); });
    const gv::ui::Answer answer = gv::ui::messageBox(
        {QStringLiteral("選択された諸費用：") + box.Caption() + QStringLiteral("を削除してよろしいですか？"),
         QStringLiteral("伝票作成　諸費用削除確認"), gv::ui::MsgButtons::OkCancel,
         gv::ui::MsgIcon::Exclamation});
    if (answer == gv::ui::Answer::Ok) {
        step([this, k, &box] {
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Name", k), QString());
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-CD", k), 0);
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Flg", k), taxFlag(false));
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Sum", k), 0);
            // The emptied row stays locked until chooseCost fills it.
            box.setLocked(true);
            box.setCaption(QString());
            box.setValue(0.0);
            xFSZei(k)->setCaption(QString());
            SumCosts();
        });
    }
    // Runs after either answer, so a cancelled deletion also loses its mark.
    step([&box] {
        box.setBackColor(kPlainColour);
        box.SetFocus();
    });
}

}  // namespace garavio::voucher
