/*
 * Runs the voucher header's combos and fills the voucher from the vehicle and customer records. A
 * change of type rearranges the frames, a change of work group sets rates and inspection costs,
 * and a change of branch reloads the settings these steps read. VehiToDen_Set prepares the voucher
 * by loading the vehicle first, then the billing customer, then the branch or store defaults. The
 * steps share the gcol collections, so gcolDenBase, gcolSelf and gcolUser must be filled before a
 * work group is applied.
 */
#include "foundation/cmankicalc.h"
#include "foundation/editor_form.h"
#include "foundation/sys_round_amount.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/voucher_colours.h"

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

std::int32_t lng(const Record& record, QStringView column) {
    return lngOf(record, column);
}

// OLE colours keep blue in the high byte and red in the low one, so 0xC0FFFF is a pale yellow and
// 0xD2D2FF a pale red.
constexpr gv::ui::OleColor kReducedColour = 0xC0FFFF;
constexpr gv::ui::OleColor kExemptColour = 0xD2D2FF;

}  // namespace

// --- the combos' keys and focus ------------------------------------------------------------

void FQV2XD122::wireHeaderKeys() {
    for (gv::ui::Combo* combo : xCDen.all()) {
        combo->on(Ev::GotFocus, [combo](Event& e) {
            // Combos 2 and 3 note the code of their entry on focus, or "0" when none is chosen.
            // LostFocus looks for this code again.
            if (e.index == 2 || e.index == 3) {
                combo->setTag(combo->ListIndex() < 0 ? QStringLiteral("0")
                                                     : QString::number(combo->ItemData(combo->ListIndex())));
            }
        });
        combo->on(Ev::KeyDown, [](Event& e) {
            if (e.keyCode == 13) {
                // Clearing the key code swallows Enter before the combo acts on it.
                e.keyCode = 0;
            }
        });
        combo->on(Ev::KeyPress, [](Event& e) {
            const int c = e.keyAscii;
            if (c != 8 && c != 13 && c != 37 && c != 39 && !(c >= '0' && c <= '9')) {
                e.keyAscii = 0;
            }
        });
        combo->on(Ev::LostFocus, [combo](Event& e) {
            const int index = e.index;
            // A typed number is taken as an item code, not as a list position: typing 12 selects
            // the entry whose item data is 12, wherever it stands in the list.
            if (gv::vb::isNumeric(combo->Text())) {
                combo->setListIndex(FindItemDataIndex(combo->Text(), *combo));
            }
            if (index == 2 || index == 3) {
                if ((combo->Text().isEmpty() || combo->ListIndex() < 0) && combo->ListCount() > 0) {
                    combo->setListIndex(0);
                }
                // The code in the Tag wins over what was typed or defaulted to the first entry, as
                // long as the list still has it. The entry held on focus therefore comes back
                // unless the Tag was changed in between.
                const int tagged = FindItemDataIndex(combo->Tag(), *combo);
                if (tagged >= 0) {
                    combo->setListIndex(tagged);
                }
            }
            // Everything below deals only with a combo that still has no entry selected.
            if (combo->ListIndex() >= 0) {
                return;
            }
            // Combos 5 to 9 fall back to the code in their Tag and may end up empty. Text that
            // matches no entry is cleared, so no free text is left behind.
            if (index >= 5 && index <= 9) {
                if (!combo->Tag().isEmpty()) {
                    combo->setListIndex(FindItemDataIndex(combo->Tag(), *combo));
                }
                if (!combo->Text().isEmpty() && combo->ListIndex() < 0) {
                    combo->setText(QString());
                }
                return;
            }
            // Combos 0 and 1 go on even when empty, because they fall back to the voucher's stored
            // value. The others may stay blank.
            if (index != 0 && index != 1 && combo->Text().isEmpty()) {
                return;
            }
            QString stored;
            gcolDenBase->GetValueTo(combo->DataField(), stored);
            combo->setListIndex(FindItemDataIndex(stored, *combo));
            if (!combo->Text().isEmpty() && combo->ListIndex() < 0) {
                combo->setText(QString());
            }
            // The first entry is the last resort, used only when neither the typed text nor the
            // stored value matched and the Tag is empty.
            if (combo->Tag().isEmpty() && combo->ListCount() > 0 && combo->ListIndex() < 0) {
                combo->setListIndex(0);
            }
        });
    }
    gv::ui::Combo* branch = xCDenK(0);
    // xCDenK_Change compares the new text with this Tag to tell a real change of branch from a
    // repeated one.
    branch->on(Ev::GotFocus, [branch](Event&) { branch->setTag(branch->Text()); });
    branch->on(Ev::KeyDown, [](Event& e) {
        // Enter and the up and down arrows are swallowed, so an arrow key cannot step through the
        // branches and set off the branch change at every step.
        if (e.keyCode == 13 || e.keyCode == 38 || e.keyCode == 40) {
            e.keyCode = 0;
        }
    });
    branch->on(Ev::KeyPress, [](Event& e) {
        const int c = e.keyAscii;
        if (c != 8 && c != 13 && c != 37 && c != 39) {
            e.keyAscii = 0;
        }
    });
    branch->on(Ev::LostFocus, [this, branch](Event&) {
        if (branch->ListIndex() < 0) {
            branch->setListIndex(ComboIndexOfBranch(glngBCODE, glngTCODE, *branch));
        }
    });
}

// --- voucher type and work group ---------------------------------------------------------

void FQV2XD122::xCDen_Change(int index) {
    // Without a loaded voucher, or for one of type 9, neither the layout nor the rates are
    // touched.
    if (gcolDenBase == nullptr || lng(gcolDenBase, u"TDenBase-Type") == 9) {
        return;
    }
    if (index == 0) {
        DenSFrame(2)->setVisible(false);
        DenSFrame(3)->setVisible(false);
        // Every date row is shown again before the switch hides some. Otherwise a row hidden for
        // the previous type would stay hidden under the new one.
        for (gv::ui::Frame* row : DateFrame.all()) {
            row->setVisible(true);
        }
        gv::ui::Combo& type = *xCDen(0);
        const int code = type.ItemData(type.ListIndex());
        // No selection counts as 0 and, like code 4, reaches the default branch: all date rows are
        // shown and both extra frames are hidden.
        switch (type.ListIndex() < 0 ? 0 : code) {
            case 1:
                DateFrame(1)->setVisible(false);
                DateFrame(4)->setVisible(false);
                break;
            case 2:
                DenSFrame(2)->setVisible(true);
                DateFrame(2)->setVisible(false);
                DateFrame(4)->setVisible(false);
                break;
            case 3:
                DenSFrame(3)->setVisible(true);
                DateFrame(1)->setVisible(false);
                DateFrame(4)->setVisible(false);
                break;
            case 5:
                DenSFrame(3)->setVisible(true);
                break;
            default:
                break;
        }
        // A disabled field gets no keys, so Delete in xFDen(0) can no longer clear the vehicle
        // from such a voucher.
        if (type.ListIndex() >= 0 && code >= 4) {
            xFDen(0)->setEnabled(false);
        }
        // The title names the type the voucher now has, not the one it was opened with.
        if (!mstrStateLabel.isEmpty()) {
            showCaption();
        }
    }
    // A disabled form still gets its layout from the part above, but no new rates or costs.
    if (!Enabled()) {
        return;
    }
    if (index == 1) {
        bool stop = false;
        workGroupStep(stop);
        if (stop) {
            return;
        }
    }
    // Runs for any combo of the group, and after a work group change only when workGroupStep did
    // not ask to stop. The lines are thus re-rated with the new rates already in the fields.
    if (lng(gcolSelf, u"TSelfInfo-Env1003") == 1 && !xCDen(3)->Tag().isEmpty()) {
        lines().ReRateLines();
    }
}

// Writes the chosen group into grid row 1, then in show mode 2 sets the rates and, for an
// inspection group with a vehicle, works out the ten cost rows, the tax and the total. It sets
// stop when the caller must not re-rate the lines; a plain return lets the caller go on.
void FQV2XD122::workGroupStep(bool& stop) {
    gv::ui::Combo& group = *xCDen(1);
    gv::ui::Grid& lines = *vsDenpyo();
    const int item = group.ListIndex();
    const QString code = group.SubItem(item, 1).trimmed();
    const QString name = group.List(item).trimmed();
    const QString classCode = group.SubItem(item, 2).trimmed();
    // Each cell gets a shown text and a data value. They differ in column 1, whose data is 0, and
    // in column 6, which shows the guide title but keeps the class code.
    lines.setText(1, 0, QStringLiteral("1"));
    lines.setData(1, 0, 1);
    lines.setText(1, 1, QStringLiteral("集計"));
    lines.setData(1, 1, 0);
    lines.setText(1, 2, code);
    lines.setData(1, 2, code);
    lines.setText(1, 5, name);
    lines.setData(1, 5, name);
    const gv::Value title =
        classCode.isEmpty()
            ? gv::Value()
            : mclsDbAccess->ReadRow(*mCon, u"TGuide", u"TGuide-Title",
                                    QStringLiteral("[TGuide-TitleNo]=1002 AND [TGuide-Code]=") +
                                        gv::db::sqlNumber(classCode, u"TGuide-Code"));
    lines.setText(1, 6, gv::vb::cstr(title));
    lines.setData(1, 6, classCode);
    // In the other show modes only the group row is refreshed; rates, sums and costs stay as they
    // are.
    if (mlngShowMode != 2) {
        return;
    }
    if (!Enabled()) {
        stop = true;
        return;
    }
    const bool inspection = classCode == u"1";
    for (int i = 2; i <= 4; ++i) {
        xNDen(i)->setValue(0);
    }
    // The rate comes from the customer when TUser-ShakenRateType is 2, otherwise from the store
    // when glngTCODE is not 0, otherwise from gcolSelf. The lambda takes three column names
    // because each record names its rate differently. Fields 3 and 4 are filled from the customer
    // in every case.
    const bool ownRate = lng(gcolUser, u"TUser-ShakenRateType") == 2;
    auto rate = [&](QStringView user, QStringView store, QStringView self) {
        if (ownRate) {
            return gcolUser->GetValue(user);
        }
        return glngTCODE != 0 ? gcolTenpo->GetValue(store) : gcolSelf->GetValue(self);
    };
    if (inspection) {
        xNDen(2)->setValue(rate(u"TUser-ShakenRate", u"TTen-ShakenRate", u"TSelfInfo-ShakenRate"));
        xNDen(3)->setValue(gcolUser->GetValue(u"TUser-ShakenSagyoLess"));
        xNDen(4)->setValue(gcolUser->GetValue(u"TUser-ShakenBuhinLess"));
    } else {
        xNDen(2)->setValue(rate(u"TUser-NormRate", u"TTen-NormRate", u"TSelfInfo-NormRate"));
        xNDen(3)->setValue(gcolUser->GetValue(u"TUser-NormSagyoLess"));
        xNDen(4)->setValue(gcolUser->GetValue(u"TUser-NormBuhinLess"));
    }
    // In LockMode the rates are shown, but sums and costs keep their values and the caller is told
    // not to re-rate the lines.
    if (Tag() == QStringLiteral("LockMode")) {
        stop = true;
        return;
    }
    // Sums on the screen and amounts in the collections are cleared together, so a change to a
    // group without inspection leaves no costs of the former group in the voucher.
    for (int i = 0; i <= 6; ++i) {
        xNSum(i)->setValue(0);
    }
    DenTotal_Disp();
    for (int n = 1; n <= 10; ++n) {
        gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Gaku", n), gv::value(gv::Currency()));
    }
    gcolDenBase->SetValue(u"TDenBase-HikaZeiKei", gv::value(gv::Currency()));
    gcolDenBase->SetValue(u"TDenBase-KaZeiKei", gv::value(gv::Currency()));
    gcolDenBase->SetValue(u"TDenBase-HiyoZeiGaku", gv::value(gv::Currency()));
    // Inspection costs are worked out from the vehicle record, so only while there is one.
    if (!inspection || mdblVehiNo == 0 || gcolVehi == nullptr) {
        return;
    }
    THiyoInfo_Get();
    DenHiyo_Disp();
    gv::Currency taxable;
    // Each row's cost code decides where its amount comes from. Row n has its own box n-1 up to
    // row 4, while rows 5 to 10 are added up in box 4. Row 3 fills box 2, and rows 5 and 7 with
    // 1,000 and 500 show 1,500.
    for (int n = 1; n <= 10; ++n) {
        const std::int32_t costCode = lng(gcolDenHiyo, numbered(u"TDenHiyo-CD", n));
        bool coloured = false;
        gv::Currency amount;
        const gv::Value feeClass = gcolVehi->GetValue(u"TVehi-RyokinCL");
        switch (costCode) {
            // A row without a cost code still goes through the steps below and is stored as zero.
            case 0:
                break;
            case 1:
                // A weight tax code of 0 means the amount kept on the vehicle is used as it
                // stands; any other code has the tax worked out. The box number is the row number
                // less one.
                amount = lng(gcolVehi, u"TVehi-JuryoZeiCD") == 0 ? curOf(gcolVehi, u"TVehi-JuryoZei")
                                                                 : weightTax(coloured, n - 1);
                break;
            case 2:
                amount =
                    lng(gcolVehi, u"TVehi-JibaisekiCD") == 0
                        ? curOf(gcolVehi, u"TVehi-Jibaiseki")
                        : gv::Currency::fromLong(gclsQV2XCCVEHI->GetJibaiValue(
                              gcolVehi->GetValue(u"TVehi-JibaisekiCD"), gcolVehi->GetValue(u"TVehi-JibaiBCD"),
                              gcolDenBase->GetValue(u"TDenBase-JibaiTuki")));
                break;
            case 6:
                // Mode 2 means the vehicle carries its own amount. Any other mode takes the
                // general value for this cost code and the vehicle's fee class.
                amount = lng(gcolVehi, u"TVehi-InsiDaiMode") == 2
                             ? curOf(gcolVehi, u"TVehi-InsiDai")
                             : gv::Currency::fromLong(gclsQV2XCCVEHI->GetHiyoValue(costCode, feeClass));
                break;
            case 7:
                amount = lng(gcolVehi, u"TVehi-DaikoRyoMode") == 2
                             ? curOf(gcolVehi, u"TVehi-DaikoRyo")
                             : gv::Currency::fromLong(gclsQV2XCCVEHI->GetHiyoValue(costCode, feeClass));
                break;
            case 8:
                amount = curOf(gcolVehi, u"TVehiRecycle-Total");
                break;
            default:
                amount = gv::Currency::fromLong(gclsQV2XCCVEHI->GetHiyoValue(costCode, feeClass));
                break;
        }
        // A flagged row counts towards the taxable sum; a null flag counts as not taxable.
        if (gv::vb::cbool(gv::vb::nz(gcolDenHiyo->GetValue(numbered(u"TDenHiyo-Flg", n)), 0))) {
            taxable += amount;
        }
        gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Gaku", n), gv::value(amount));
        if (n <= 4) {
            xNSum(n - 1)->setValue(gv::value(amount));
        } else {
            // The addition relies on box 4 having been set to zero before the loop.
            xNSum(4)->setValue(gv::value(gv::vb::ccur(xNSum(4)->Value()) + amount));
        }
    }
    // Tax is worked out here only for a customer taxed on each voucher; otherwise the tax box is
    // zero. The rate is a percentage: 12,345 taxable at 10 gives 1,234.5, which is then rounded in
    // the customer's way.
    if (CustomerTaxPassOn(gcolDenBase->GetValue(u"TDenBase-SyoTen")) == kTaxOnEachVoucher) {
        std::int16_t mode = CustomerTaxRounding(gcolDenBase->GetValue(u"TDenBase-SyoHasu"));
        const gv::Currency tax = taxable * gv::vb::ccur(gcolDenBase->GetValue(u"TDenBase-HiyoZeiRitu")) / 100;
        xNSum(5)->setValue(gv::value(SysRoundAmount(tax, mode, 0, 0)));
    } else {
        xNSum(5)->setValue(gv::value(gv::Currency()));
    }
    gv::Currency total;
    // Boxes 0 to 5 are the costs and their tax; box 6 takes the sum and must stay out of the loop.
    for (int i = 0; i <= 5; ++i) {
        total += gv::vb::ccur(xNSum(i)->Value());
    }
    xNSum(6)->setValue(gv::value(total));
    // The untaxed part is what remains of the total without taxable costs and tax. With 40,000
    // untaxed, 5,000 taxable and 500 tax, the total is 45,500 and 40,000 is stored here.
    gcolDenBase->SetValue(u"TDenBase-HikaZeiKei",
                          gv::value(total - taxable - gv::vb::ccur(xNSum(5)->Value())));
    gcolDenBase->SetValue(u"TDenBase-KaZeiKei", gv::value(taxable));
    gcolDenBase->SetValue(u"TDenBase-HiyoZeiGaku", gv::value(gv::vb::ccur(xNSum(5)->Value())));
}

// Works out the regular weight tax for the vehicle, then asks mclsMankiCalc for a special rate.
// Returns the special amount when there is one and the regular tax otherwise. Besides setting
// coloured, it marks the cost's box on the form.
gv::Currency FQV2XD122::weightTax(bool& coloured, int box) {
    // The tax call below receives only a date, so the vehicle has to be handed over first.
    gclsQV2XCCVEHI->setVehiInfo(gcolVehi);
    gv::OaDate base = gv::vb::cdate(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-ShakenDT"), 0));
    // The tax is reckoned for the later of the due date and today. A due date of last month gives
    // today, one of next month stays, and a missing one becomes 0, which lies in the past and also
    // gives today.
    if (base.datePart() < gv::Clock::today()) {
        base = gv::Clock::today();
    }
    const std::int32_t tax = gclsQV2XCCVEHI->GetJyuryoZeiValueH22(base);
    const JyuryozeiTokureiInput input = tokureiInputOf(tax);
    const auto result = mclsMankiCalc->SetJyuryozeiTokurei(input, mCon.get());
    // A first value of 0 or less means no special rate applies, so the regular tax stands and no
    // box is marked.
    if (result[0] <= 0) {
        return gv::Currency::fromLong(tax);
    }
    coloured = true;
    // Only the four named boxes show one cost each; a weight tax among rows 5 to 10 shares the
    // "other costs" box and marks none.
    if (box >= 0 && box <= 3) {
        // A first value of 100 marks the box as exempt, one between 0 and 100 as reduced, and a
        // larger one gives it the form's plain colour.
        xNSum(box)->setBackColor(result[0] == 100 ? kExemptColour
                                                  : (result[0] < 100 ? kReducedColour : kFormColour));
    }
    return gv::Currency::fromLong(result[1]);
}

// --- branch change -------------------------------------------------------------------------

void FQV2XD122::xCDenK_Change(int index) {
    gv::ui::Combo& branch = *xCDenK(0);
    // An empty Tag means no earlier branch was noted, so there is nothing to compare. An entry put
    // back to the one held on focus carries the Tag's text and ends here too.
    if (index != 0 || branch.Tag().isEmpty() || branch.Text() == branch.Tag() || branch.ListIndex() < 0) {
        return;
    }
    const QString newBranch = branch.SubItem(branch.ListIndex(), 1).trimmed();
    // The closing month belongs to the pair of closing day and branch, so the customer's day is
    // looked up under the new branch. No row and a month of 0 are refused alike.
    const gv::Value closing = mclsDbAccess->ReadRow(
        *mCon, u"TBillInfo", u"TBill-CurTuki",
        QStringLiteral("[TBill-Day] = ") + gv::db::sqlNumber(dblOf(gcolUser, u"TUser-SimeBi")) +
            QStringLiteral(" AND [TBill-BranchCD]=") + gv::db::sqlNumber(newBranch, u"TBill-BranchCD"));
    if ((gv::vb::isNull(closing) ? 0 : gv::vb::clng(closing)) == 0) {
        gv::ui::messageBox({QStringLiteral("締情報が取得できませんでした。締情報を確認してください。"),
                            gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        // Back to the branch and store the form works for: the screen and the save agree.
        branch.setListIndex(ComboIndexOfBranch(mlngBCODE, mlngTCODE, branch));
    } else if (dblOf(gcolDenBase, u"TDenBase-No") != 0 &&
               Hikiate_Get(dblOf(gcolDenBase, u"TDenBase-No"), dblOf(gcolDenBase, u"TDenBase-NyukinNo"))) {
        gv::ui::messageBox(
            {QStringLiteral("この伝票には既に入金引当が行われています。\r\n\r\n売上引当済み金額 = ") +
                 gv::vb::format(gv::value(gcurHikiate2), u"#,##0") +
                 QStringLiteral(" 諸費用引当済み金額 = ") +
                 gv::vb::format(gv::value(gcurHikiate1), u"#,##0") +
                 QStringLiteral("\r\n拠点変更はできません！"),
             QStringLiteral("伝票作成"), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        branch.setListIndex(ComboIndexOfBranch(lng(gcolDenBase, u"TDenBase-BranchCD"),
                                               lng(gcolDenBase, u"TDenBase-TCODE"), branch));
    } else {
        mlngBCODE = gv::vb::clng(gv::Value(newBranch));
        mlngTCODE = gv::vb::clng(gv::Value(branch.SubItem(branch.ListIndex(), 2).trimmed()));
        // The new branch's settings have to be loaded before Env1014 is read from gcolSelf. That
        // setting shows or hides Picture3, whose visibility decides whether TUserInfo_Get fills
        // xNDen(5).
        TSelfInfo_Get(mlngBCODE);
        const bool keptOil = lng(gcolSelf, u"TSelfInfo-Env1014") != 0;
        Picture3()->setVisible(keptOil);
        Image1()->setVisible(keptOil);
        TTenpoInfo_Get(mlngBCODE, mlngTCODE);
        gcolDenBase->SetValue(u"TDenBase-BranchCD", mlngBCODE);
        gcolDenBase->SetValue(u"TDenBase-TCODE", mlngTCODE);
    }
    // Set after all three outcomes, so the next change is compared with the branch now shown.
    branch.setTag(branch.Text());
    // The sample belongs to the former branch's settings, so it is dropped even when the new
    // branch does not load one.
    gcolDenSample.reset();
    if (lng(gcolSelf, u"TSelfInfo-Env1064") == 1 && mclsDbAccess->TableExists(*mCon, u"TSampleInfo")) {
        TDenSample_Get(gv::vb::cdbl(gv::vb::nz(xNDen(0)->Value(), 0)));
    }
    xNDen(1)->SetFocus();
}

// --- vehicle and customer ------------------------------------------------------------------

void FQV2XD122::TVehiInfo_Get(double number, bool intoHeader) {
    if (gcolVehi == nullptr) {
        gcolVehi = std::make_shared<gv::suite::clsCCOL>();
    }
    gv::db::Recordset rs;
    rs.open(
        QStringLiteral("SELECT TOP 1 TVehiInfo.*,TMaker.[MakerPetNmIdx] FROM TVehiInfo LEFT JOIN TMaker ON "
                       "TVehiInfo.[TVehi-AishouMkCd] = TMaker.[MakerCode] WHERE [TVehi-No]=") +
            gv::db::sqlNumber(number),
        *mCon);
    if (!gcolVehi->LoadRecord(rs)) {
        return;
    }
    if (intoHeader) {
        gcolDenBase->SetValue(u"TDenBase-VehiNo", number);
        // The land office's code is looked up as the number it is. One the vehicle keeps as a text
        // is said, naming its column, and the voucher, whose column holds a number, takes no
        // office: the person goes on with the voucher and mends the vehicle.
        const std::optional<QString> office = CodeInCondition(
            gv::vb::nz(gcolVehi->GetValue(u"TVehi-PlateRiku"), 0), u"TVehi-PlateRiku", gstrFormTitle);
        QString officeName;
        if (office) {
            officeName = gv::vb::cstr(mclsDbAccess->ReadRow(*mCon, u"TRikuInfo", u"TRiku-Name",
                                                            QStringLiteral("[TRiku-Code]=") + *office));
        }
        gcolDenBase->SetValue(u"TDenBase-PltRikuCD",
                              office ? gcolVehi->GetValue(u"TVehi-PlateRiku") : gv::Value(0));
        gcolDenBase->SetValue(u"TDenBase-PltRikuNM", officeName);
        gcolDenBase->SetValue(u"TDenBase-PltBunrui", gv::vb::cstr(gcolVehi->GetValue(u"TVehi-PlateBunrui")));
        gcolDenBase->SetValue(u"TDenBase-PltKana", gv::vb::cstr(gcolVehi->GetValue(u"TVehi-PlateKana")));
        gcolDenBase->SetValue(u"TDenBase-PltNo", gv::vb::cstr(gcolVehi->GetValue(u"TVehi-PlateNo")));
        gcolDenBase->SetValue(u"TDenBase-PltNo2", gv::vb::cstr(gcolVehi->GetValue(u"TVehi-PlateNo2")));
        // The vehicle holds years and the voucher months, so 2 becomes 24.
        gcolDenBase->SetValue(u"TDenBase-JibaiTuki", lng(gcolVehi, u"TVehi-YukoNen") * 12);
        gcolDenBase->SetValue(u"TDenBase-PlateGBunrui",
                              gv::vb::cstr(gcolVehi->GetValue(u"TVehi-PlateGBunrui")));
        gcolDenBase->SetValue(u"TDenBase-TokuNo", dblOf(gcolVehi, u"TVehi-Tokuisaki"));
        // The billing customer is written only when the vehicle names one. VehiToDen_Set checks
        // this column afterwards to decide where to find the billing customer.
        if (dblOf(gcolVehi, u"TVehi-SeikyuNo") != 0) {
            gcolDenBase->SetValue(u"TDenBase-SeikyuNo", dblOf(gcolVehi, u"TVehi-SeikyuNo"));
        }
    }
    if (mclsDbAccess->TableExists(*mCon, u"TPRate")) {
        // Cutting the grid to one row removes the rates of the vehicle shown before, even if the
        // new maker has none.
        vsTPRate()->setRows(1);
        rs.close();
        rs.open(QStringLiteral("SELECT * FROM TPRate WHERE [TPRate-MakerIDX]=") +
                    gv::db::sqlNumber(dblOf(gcolVehi, u"MakerPetNmIdx")) +
                    QStringLiteral(" ORDER BY [TPRate-No]"),
                *mCon);
        gcolVehi->LoadRows(*vsTPRate(), rs);
    }
    // With option 6 on, a vehicle whose TVehi-ETC text has the value zero turns the button pale
    // red.
    if (option(6) != 0 && gv::vb::cdbl(TextToValue(gv::vb::cstr(gcolVehi->GetValue(u"TVehi-ETC")))) == 0) {
        xCmdBtn1(0)->setBackColor(0xC0C0FF);
    }
}

// Returns the customer's number and both names joined by a mark, or an empty text when there is no
// such customer. billingParty is written only when the customer is found, so the caller must set
// it beforehand. With intoHeader the customer is also loaded into gcolUser and becomes the
// voucher's billing customer.
QString FQV2XD122::TUserInfo_Get(double number, bool intoHeader, double& billingParty) {
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT TOP 1 * FROM TUserInfo WHERE [TUser-No]=") + gv::db::sqlNumber(number),
            *mCon);
    if (intoHeader) {
        if (gcolUser->LoadRecord(rs)) {
            gcolDenBase->SetValue(u"TDenBase-SeikyuNo", number);
            // The voucher keeps the rounding and the tax pass-on it is worked with: a customer
            // whose settings were never set is cut to whole yen and taxed on each voucher.
            gcolDenBase->SetValue(u"TDenBase-SyoHasu",
                                  CustomerTaxRounding(gcolUser->GetValue(u"TUser-SyoHasu")));
            gcolDenBase->SetValue(u"TDenBase-SyoTen", CustomerTaxPassOn(gcolUser->GetValue(u"TUser-SyoTen")));
            gcolUser->SetValue(u"TUser-AdDate", gv::value(mdtmPMngDate));
        }
        if (Picture3()->Visible()) {
            xNDen(5)->setValue(
                gv::vb::nz(mclsDbAccess->ReadRow(*mCon, u"TUser2Info", u"TUser-KeepOil",
                                                 QStringLiteral("[TUser-No]=") + gv::db::sqlNumber(number)),
                           0));
        }
    }
    if (rs.eof()) {
        return QString();
    }
    billingParty = gv::vb::cdbl(gv::vb::nz(rs.value(u"TUser-SeikyuNo"), 0));
    return gv::vb::cstr(rs.value(u"TUser-No")) + QStringLiteral("※") +
           gv::vb::cstr(rs.value(u"TUser-Name1")) + gv::vb::cstr(rs.value(u"TUser-Name2"));
}

// Fills the voucher from mdblVehiNo and mdblUserNo, either of which may be 0. The vehicle must
// come first because it can name the billing customer, and gcolUser must be loaded before the type
// test at the end. Settings above 0 replace the voucher's defaults; others leave them alone.
void FQV2XD122::VehiToDen_Set() {
    const double v = mdblVehiNo;
    const double c = mdblUserNo;
    // Flag 1 reads the date for TDenBase-ShakenDT and flag 2 the one for TDenBase-JibaiDT. A
    // vehicle without an active row gives 0 instead of null.
    auto dueDate = [this, v](int flag) {
        const gv::Value date = mclsDbAccess->ReadRow(
            *mCon, u"TVehi3Info", u"TVehi3-MankiBi",
            QStringLiteral("[TVehi3-FLG]=%1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=").arg(flag) +
                gv::db::sqlNumber(v));
        return gv::vb::isNull(date) ? gv::Value(0) : date;
    };
    if (v != 0) {
        TVehiInfo_Get(v, true);
        const gv::Value shaken = dueDate(1);
        gcolDenBase->SetValue(u"TDenBase-ShakenDT", shaken);
        // A voucher without a number gets the same date in gcolDenBaseOld, so both collections
        // agree at the start. A numbered voucher keeps its earlier date there.
        if (dblOf(gcolDenBase, u"TDenBase-No") == 0) {
            gcolDenBaseOld->SetValue(u"TDenBase-ShakenDT", shaken);
        }
        const gv::Value jibai = dueDate(2);
        gcolDenBase->SetValue(u"TDenBase-JibaiDT", jibai);
        if (dblOf(gcolDenBase, u"TDenBase-No") == 0) {
            gcolDenBaseOld->SetValue(u"TDenBase-JibaiDT", jibai);
        }
    }
    double billingParty = 0;
    if (dblOf(gcolDenBase, u"TDenBase-SeikyuNo") == 0 || v == 0) {
        if (v == 0) {
            TVehiInfo_Get(0, true);
        }
        // The first call only reads whom the customer is billed through; the second loads that
        // party. Customer 120 billed through 300 loads 300, and with a billing number of 0 loads
        // 120 itself.
        TUserInfo_Get(c, false, billingParty);
        double unused = 0;
        TUserInfo_Get(billingParty != 0 ? billingParty : c, true, unused);
    } else {
        double unused = 0;
        TUserInfo_Get(dblOf(gcolDenBase, u"TDenBase-SeikyuNo"), true, unused);
    }
    // The voucher belongs to the branch the form works for.
    gcolDenBase->SetValue(u"TDenBase-BranchCD", mlngBCODE);
    gcolDenBase->SetValue(u"TDenBase-UriZeiritu", gcolSelf->GetValue(u"TSelfInfo-ZeiPer"));
    gcolDenBase->SetValue(u"TDenBase-HiyoZeiRitu", gcolSelf->GetValue(u"TSelfInfo-ZeiPer"));
    // The vehicle's own customer, if it has one, goes before the one given to the form.
    if (dblOf(gcolDenBase, u"TDenBase-TokuNo") == 0) {
        gcolDenBase->SetValue(u"TDenBase-TokuNo", c);
    }
    const gv::Value today = gv::value(gv::Clock::today());
    gcolDenBase->SetValue(u"TDenBase-MiDT", today);
    gcolDenBase->SetValue(u"TDenBase-IriDT", today);
    gcolDenBase->SetValue(u"TDenBase-DeDT", today);
    if (lng(gcolSelf, u"TSelfInfo-Env1001") > 0) {
        gcolDenBase->SetValue(u"TDenBase-Type", lng(gcolSelf, u"TSelfInfo-Env1001"));
    }
    auto setIfPositive = [](QStringView column, std::int32_t value) {
        if (value > 0) {
            gcolDenBase->SetValue(column, value);
        }
    };
    // Store 0 means the branch itself, whose defaults come from gcolSelf. A store above 0 brings
    // its own from gcolTenpo, and a negative number sets none.
    if (mlngTCODE == 0) {
        setIfPositive(u"TDenBase-JGrpCD", lng(gcolSelf, u"TSelfInfo-Env1051"));
        setIfPositive(u"TDenBase-UketukeCD", lng(gcolSelf, u"TSelfInfo-Env1052"));
        setIfPositive(u"TDenBase-MechaCD", lng(gcolSelf, u"TSelfInfo-Env1053"));
    } else if (mlngTCODE > 0) {
        gcolDenBase->SetValue(u"TDenBase-TCODE", mlngTCODE);
        setIfPositive(u"TDenBase-JGrpCD", lng(gcolTenpo, u"TTen-Env1001"));
        setIfPositive(u"TDenBase-UketukeCD", lng(gcolTenpo, u"TTen-Env1002"));
        setIfPositive(u"TDenBase-MechaCD", lng(gcolTenpo, u"TTen-Env1003"));
    }
    if (lng(gcolSelf, u"TSelfInfo-Env1002") == 1 && v != 0) {
        // The reading kept on the vehicle is preferred; LastKm_Get is asked only when that is 0.
        if (dblOf(gcolVehi, u"TVehi-ActKm") == 0) {
            gcolDenBase->SetValue(u"TDenBase-km",
                                  gv::value(LastKm_Get(dblOf(gcolDenBase, u"TDenBase-VehiNo"))));
        } else {
            gcolDenBase->SetValue(u"TDenBase-km", gcolVehi->GetValue(u"TVehi-ActKm"));
        }
    }
    // The contract lookup below reads gcolVehi, so a voucher without a vehicle ends here.
    if (dblOf(gcolDenBase, u"TDenBase-VehiNo") == 0 || gcolVehi == nullptr) {
        return;
    }
    if (option(8) == 1 && lng(gcolUser, u"TUser-Type") == 1000 && lng(gcolVehi, u"TVehi-Type") == 1000) {
        // The descending order puts the contract with the highest LSInf-No first, and that is the
        // one the voucher takes.
        gcolDenBase->SetValue(u"TDenBase-KKNo", gv::vb::cstr(mclsDbAccess->ReadRow(
                                                    *mCon, u"LSInfo", u"LSInf-KeiyakuNo",
                                                    QStringLiteral("[LSInf-VehiNo]=") + gv::db::sqlNumber(v) +
                                                        QStringLiteral(" ORDER BY [LSInf-No] DESC"))));
    }
}

// Reads both due dates afresh and writes them to the voucher and to its old copy, whether or not
// the voucher has a number, which differs from VehiToDen_Set. A missing date is stored as 0, while
// a vehicle number of 0 leaves both collections unchanged.
void FQV2XD122::VehiManki_Get(double number) {
    if (number == 0) {
        return;
    }
    for (int flag = 1; flag <= 2; ++flag) {
        const gv::Value date = mclsDbAccess->ReadRow(
            *mCon, u"TVehi3Info", u"TVehi3-MankiBi",
            QStringLiteral("[TVehi3-FLG]=%1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=").arg(flag) +
                gv::db::sqlNumber(number));
        const gv::Value value = gv::vb::isNull(date) ? gv::Value(0) : date;
        const QStringView column =
            flag == 1 ? QStringView(u"TDenBase-ShakenDT") : QStringView(u"TDenBase-JibaiDT");
        gcolDenBase->SetValue(column, value);
        gcolDenBaseOld->SetValue(column, value);
    }
}

}  // namespace garavio::voucher
