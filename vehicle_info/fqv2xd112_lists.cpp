/*
 * Prepares the form's lists, captions and layout. The list queries, the two single-row records and
 * the guide titles are all read over the form's one connection, mcnVehiInfo. Two selected combo
 * entries then decide colours, frame positions, visible fields and tab order, so those lists must
 * be filled and selected before the layout can change. The layout in turn feeds other methods,
 * which read a label's colour or a field's visibility.
 */
#include <QtGlobal>

#include "foundation/list_combos.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

namespace {

// lowerButtonCommand compares the background of xLabel(0) with this same value to decide whether
// to hand over ShubetuFlg, so the two constants must stay equal.
constexpr gv::ui::OleColor kKeiColour = 0x00ECFFEC;
constexpr gv::ui::OleColor kOtherColour = 0x00FDFDFD;

// The digit a field's bound column ends in ('1', '2', '3'), or 0.
QChar lastDigitOf(const gv::ui::Field& field) {
    const QString& column = field.DataField();
    // A column without a final digit gives a null QChar, which matches none of the digits compared
    // below.
    return column.isEmpty() || !column.back().isDigit() ? QChar() : column.back();
}

}  // namespace

void FQV2XD112::FillComboFromSql() {
    gv::db::Recordset rs;
    for (gv::ui::Combo* combo : xCVehi.all()) {
        styleListCombo(*combo, 60, 1);
        // A combo without a statement is still styled, but its items are left alone.
        if (combo->ListSql().isEmpty()) {
            continue;
        }
        rs.open(combo->ListSql(), *mcnVehiInfo);
        fillListCombo(*combo, rs);
        // The one recordset serves every query in turn, so it is closed before the next open.
        rs.close();
    }
    rs.open(QStringLiteral("SELECT TOP 1 * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=") +
                QString::number(glngBCODE),
            *mcnVehiInfo);
    mcolSelf->LoadRecord(rs);
    rs.close();
    rs.open(QStringLiteral("SELECT TOP 1 * FROM TTenpoInfo WHERE [BranchCD]=") + QString::number(glngBCODE) +
                QStringLiteral(" AND [TCODE]=") + QString::number(glngTCODE) +
                QStringLiteral(" AND [Youto]=0"),
            *mcnVehiInfo);
    mcolTenpo->LoadRecord(rs);
}

void FQV2XD112::LoadGuideTitles() {
    gv::db::Recordset rs;
    rs.open(QStringLiteral(
                "SELECT TGuide.[TGuide-Code],TGuide.[TGuide-Title] FROM TGuide WHERE "
                "TGuide.[TGuide-TitleNo] = 0 AND (TGuide.[TGuide-Code] >= 309 AND TGuide.[TGuide-Code] "
                "<= 339);"),
            *mcnVehiInfo);
    // A numeric caption is a guide code: "309" becomes the title of the row whose code is 309. No
    // match leaves the caption standing, while a matching row with a null title empties it.
    auto titleOf = [&rs](const QString& caption) -> std::optional<QString> {
        if (!gv::vb::isNumeric(gv::Value(caption))) {
            return std::nullopt;
        }
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (gv::vb::cdbl(gv::vb::nz(rs.value(0), 0)) == gv::vb::cdbl(gv::Value(caption))) {
                return gv::vb::cstr(gv::vb::nz(rs.value(1), QString()));
            }
        }
        return std::nullopt;
    };
    for (gv::ui::Combo* combo : {xCVehi(16), xCVehi(17)}) {
        if (const auto title = titleOf(combo->Caption())) {
            combo->setCaption(*title);
        }
    }
    QList<gv::ui::Field*> memos{xFVehi(64), xFVehi(65)};
    for (int i = 82; i <= 101; ++i) {
        memos.append(xFVehi(i));
    }
    for (gv::ui::Field* memo : memos) {
        if (const auto title = titleOf(memo->Caption())) {
            memo->setCaption(*title);
        }
    }
}

void FQV2XD112::SetCategoryColors() {
    // Without a selection in both lists the previous layout stays as it is.
    if (xCVehi(2)->ListIndex() < 0 || xCVehi(3)->ListIndex() < 0) {
        return;
    }
    const bool kei = xCVehi(2)->ItemData(xCVehi(2)->ListIndex()) == 1;
    const bool useOne = xCVehi(3)->ItemData(xCVehi(3)->ListIndex()) == 1;

    const gv::ui::OleColor colour = kei ? kKeiColour : kOtherColour;
    Picture1()->setBackColor(colour);
    for (gv::ui::Label* label : xLabel.all()) {
        label->setBackColor(colour);
    }
    for (gv::ui::Frame* frame : {Frame2(0), Frame2(1), Frame3(0), Frame3(1), Frame3(2), Frame3(3)}) {
        frame->setBackColor(colour);
    }
    for (int i : {40, 41, 42, 50, 51, 57}) {
        xFVehi(i)->setBackColor(colour);
    }
    // The two frames trade places between the same two positions, 3480 and 4605.
    Frame3(1)->setTop(kei ? 3480 : 4605);
    Frame3(0)->setTop(kei ? 4605 : 3480);
    for (gv::ui::Control* middleAxle :
         {static_cast<gv::ui::Control*>(Label1(12)), static_cast<gv::ui::Control*>(Label1(13)),
          static_cast<gv::ui::Control*>(xLabel(17)), static_cast<gv::ui::Control*>(xLabel(18)),
          static_cast<gv::ui::Control*>(xFVehi(28)), static_cast<gv::ui::Control*>(xFVehi(29))}) {
        middleAxle->setVisible(!kei);
    }

    QList<gv::ui::Field*> weights;  // capacity, maximum load, vehicle and gross weight
    for (int i = 8; i <= 18; ++i) {
        weights.append(xFVehi(i));
    }
    QList<gv::ui::Field*> sizes;  // length, width, height
    for (int i = 21; i <= 26; ++i) {
        sizes.append(xFVehi(i));
    }
    auto brackets = [this](bool shown) {
        for (int i = 29; i <= 48; ++i) {
            Label1(i)->setVisible(shown);
        }
    };
    // This choice outranks kei for the brackets and fields, though colours, frames and axle
    // controls still follow kei.
    if (useOne) {
        brackets(false);
        // weightsChanged skips CalcGrossWeight2 for field 14 when field 12 is hidden, so
        // visibility set here also steers calculation.
        for (gv::ui::Field* field : weights + sizes) {
            field->setVisible(lastDigitOf(*field) == u'1');
        }
    } else if (kei) {
        brackets(false);
        // Must follow brackets(false), which hides these four as well.
        for (int i : {33, 34, 39, 40}) {
            Label1(i)->setVisible(true);
        }
        for (gv::ui::Field* field : weights) {
            if (lastDigitOf(*field) == u'3') {
                field->setVisible(false);
            } else if (lastDigitOf(*field) == u'2') {
                // Shown again explicitly, since the useOne branch may have hidden it earlier.
                // Columns ending in 1 need no change here.
                field->setVisible(true);
            }
        }
        // Set after the loop, which could otherwise show this field again.
        xFVehi(15)->setVisible(false);
        for (gv::ui::Field* field : sizes) {
            field->setVisible(lastDigitOf(*field) == u'1');
        }
    } else {
        brackets(true);
        for (gv::ui::Field* field : weights + sizes) {
            field->setVisible(true);
        }
    }

    const QList<int> order = kei ? QList<int>{50, 51, 52, 53, 45, 46, 47, 48, 49, 105}
                                 : QList<int>{40, 41, 42, 43, 44, 35, 36, 37, 38, 39, 104};
    // Indexes run on from 49: for kei, field 50 gets 49 and field 105 gets 58; otherwise field 40
    // gets 49 and field 104 gets 59.
    int tab = 49;
    for (int field : order) {
        xFVehi(field)->setTabIndex(tab++);
    }
}

}  // namespace garavio::vehicle_info
