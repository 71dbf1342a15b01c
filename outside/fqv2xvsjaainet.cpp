/*
 * Shows seventeen texts of a vehicle record for editing and writes them back on request. The order
 * of columns() holds it together: the name at each position belongs to the entry xFText of the
 * same index, and both start and take walk that list. start disables the entries whose column the
 * record lacks, and take skips the disabled ones. The record is shared with the caller, so take
 * changes the caller's own object.
 */
#include "outside/fqv2xvsjaainet.h"

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

constexpr gv::ui::Twips kRow = 390;
constexpr gv::ui::Twips kTop = 600;

// Makes two controls with the same index, a caption and its entry. Indexes 0 to 8 stand in the
// left column and higher ones in the right, with the remainder by 9 as the row. Index 10 lands on
// the right in row 1, at a top of 600 + 390 = 990.
#define GV_APPRAISAL_ROW(i, caption)                                  \
    {kind<gv::ui::Label>,                                             \
     u"xLCaption",                                                    \
     i,                                                               \
     {(i) < 9 ? 120 : 5160, kTop + ((i) % 9) * kRow, 1500, 330},      \
     {},                                                              \
     caption},                                                        \
    {                                                                 \
        kind<gv::ui::Field>, u"xFText", i, {                          \
            (i) < 9 ? 1680 : 6720, kTop + ((i) % 9) * kRow, 3240, 330 \
        }                                                             \
    }

// The row numbers must follow columns(). The buttons sit below nine rows, at 600 + 9 * 390 + 120 =
// 4230.
constexpr gv::ui::ControlDesign kJaaiNetControls[] = {
    {kind<gv::ui::Label>, u"xLVehicle", -1, {120, 120, 9840, 330}},
    GV_APPRAISAL_ROW(0, u"車名"),
    GV_APPRAISAL_ROW(1, u"型式指定番号"),
    GV_APPRAISAL_ROW(2, u"類別区分番号"),
    GV_APPRAISAL_ROW(3, u"型式"),
    GV_APPRAISAL_ROW(4, u"型式（全）"),
    GV_APPRAISAL_ROW(5, u"乗車定員"),
    GV_APPRAISAL_ROW(6, u"燃料"),
    GV_APPRAISAL_ROW(7, u"車両重量"),
    GV_APPRAISAL_ROW(8, u"最大積載量"),
    GV_APPRAISAL_ROW(9, u"長さ"),
    GV_APPRAISAL_ROW(10, u"幅"),
    GV_APPRAISAL_ROW(11, u"高さ"),
    GV_APPRAISAL_ROW(12, u"形状"),
    GV_APPRAISAL_ROW(13, u"新車価格"),
    GV_APPRAISAL_ROW(14, u"ドア数"),
    GV_APPRAISAL_ROW(15, u"排気量"),
    GV_APPRAISAL_ROW(16, u"ミッション"),
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {7500, kTop + 9 * kRow + 120, 1200, 450}, {}, u"取込"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {8760, kTop + 9 * kRow + 120, 1200, 450}, {}, u"戻る"},
};

#undef GV_APPRAISAL_ROW

// The height counts the title bar, as a designed form's does.
constexpr gv::ui::FormDesign kJaaiNetDesign{
    10200, kTop + 9 * kRow + 1320, u"", {u"ＭＳ ゴシック", 9.75}, kJaaiNetControls};

}  // namespace

const QStringList& FQV2XVSJAAINet::columns() {
    // Position 13, TVSE-SalesPrice, is the entry captioned 新車価格. A name added here needs a row of
    // the same index in the design, since start and take ask for an entry for each name.
    static const QStringList list{u"TVSE-PetNM"_qs,     u"TVSE-SiteiNo"_qs,    u"TVSE-RuibetuNo"_qs,
                                  u"TVSE-NKatasiki"_qs, u"TVSE-TKatasiki"_qs,  u"TVSE-Teiinn1"_qs,
                                  u"TVSE-FuelNM"_qs,    u"TVSE-Jyuryo"_qs,     u"TVSE-Sekisairyo"_qs,
                                  u"TVSE-Nagasa"_qs,    u"TVSE-Haba"_qs,       u"TVSE-Takasa"_qs,
                                  u"TVSE-Keijyou"_qs,   u"TVSE-SalesPrice"_qs, u"TVSE-SDoors"_qs,
                                  u"TVSE-Haikiryou"_qs, u"TVSE-SShift"_qs};
    return list;
}

FQV2XVSJAAINet::FQV2XVSJAAINet() : StandInForm(QStringLiteral("FQV2XVSJAAINet"), kJaaiNetDesign) {
    button(0)->setVKeyName(QStringLiteral("VK_F1"));
    button(0)->on(gv::ui::Ev::Click, [this](gv::ui::Event& event) {
        // Taking comes before closing, so the record and taken() are already up to date when the
        // window closes.
        take();
        closeWith(event.shift);
    });
}

gv::ui::Field* FQV2XVSJAAINet::xFText(int index) const {
    return item<gv::ui::Field>(u"xFText", index);
}

void FQV2XVSJAAINet::start(std::shared_ptr<gv::suite::clsCCOL> appraisal, const QString& vehicle) {
    // The window keeps its own share of the record, which therefore outlives the caller's pointer
    // if that is released first.
    appraisal_ = std::move(appraisal);
    item<gv::ui::Label>(u"xLVehicle", -1)->setCaption(vehicle);
    for (int i = 0; i < columns().size(); ++i) {
        gv::ui::Field* field = xFText(i);
        QString text;
        long size = 0;
        QString type;
        // A record without the column (none handed, or an older table) leaves the entry closed.
        const bool has = appraisal_ != nullptr && appraisal_->FieldInfo(columns()[i], text, size, type);
        // The flag is false without a record, so GetValue is not reached through a null pointer.
        // The enabled state set here is also what take goes by later.
        field->setEnabled(has);
        field->setText(has ? gv::vb::cstr(gv::vb::nz(appraisal_->GetValue(columns()[i]), QString()))
                           : QString());
        // A size of zero or less sets no limit.
        if (has && size > 0) {
            field->setMaxLengthB(int(size));
        }
    }
    // Without a record there is nothing to write to, so only 戻る remains usable.
    button(0)->setEnabled(appraisal_ != nullptr);
}

void FQV2XVSJAAINet::take() {
    if (appraisal_ == nullptr) {
        return;
    }
    for (int i = 0; i < columns().size(); ++i) {
        // Blanks at both ends are dropped, and an emptied entry is written as an empty text, not
        // skipped.
        if (xFText(i)->Enabled()) {
            appraisal_->SetValue(columns()[i], xFText(i)->Text().trimmed());
        }
    }
    // Stays false when there was no record, since the early return comes first.
    taken_ = true;
}

}  // namespace gv::outside
