// The header's fields while the person types: the navigation grid's customer and vehicle rows
// taken over, the era combos chosen by code, the search lists that follow the chassis number and
// the customer's name, the typed codes that become names, and the vehicle attributes a type
// designation gives.

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/list_combos.h"
#include "foundation/sys_text.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/type_designation.h"

namespace garavio::estimate {

namespace {

const QString kChassisCaption = QStringLiteral("車台番号");
const QString kLinkedChassisCaption = QStringLiteral("*車台番号");
// Where GetUserNavi puts the grid; anywhere else it holds vehicles.
constexpr gv::ui::Twips kCustomerListLeft = 8460;

// A typed code as the whole number it is, for a statement; nothing for a text that is not one
// (such a code names nothing).
std::optional<QString> codeOf(const QString& text) {
    if (!gv::vb::isNumeric(gv::Value(text))) {
        return std::nullopt;
    }
    const double number = gv::vb::cdbl(gv::Value(text));
    if (number != gv::vb::fix(number) || number < -2147483648.0 || number > 2147483647.0) {
        return std::nullopt;
    }
    return QString::number(number, 'f', 0);
}

}  // namespace

// --- the navigation grid -------------------------------------------------------------------

void FQV2VSEO01::vsUserNavi_Choose() {
    gv::ui::Grid& grid = *vsUserNavi();
    const int row = grid.Row();
    if (row <= 0) {
        return;
    }
    if (grid.Left() != kCustomerListLeft) {
        const QString vehicle = grid.text(row, grid.ColIndex(QStringLiteral("TVehi-No")));
        gclsCCOLSVH->SetValue(
            u"TVehi-No",
            gv::Value(gv::vb::cdbl(gv::Value(vehicle.isEmpty() ? QStringLiteral("0") : vehicle))));
        xFVS(12)->setCaption(kLinkedChassisCaption);
        xFVS(12)->setText(grid.text(row, grid.ColIndex(QStringLiteral("TVehi-ShataiNo"))));
        xFVS(12)->SetFocus();
    } else {
        xFVS(14)->setText(grid.text(row, grid.ColIndex(QStringLiteral("TUser-No"))));
        xFVS(14)->SetFocus();
    }
    // As if the person pressed Enter in the field: the focus moves on and its leaving runs.
    gv::ui::Env::get().sendKey(13, 0);
}

// --- the era combos ------------------------------------------------------------------------

void FQV2VSEO01::xCDgg_LostFocus(int index) {
    gv::ui::Combo& era = *xCDgg(index);
    if (gv::vb::isNumeric(gv::Value(era.Text()))) {
        era.setListIndex(FindComboIndexByData(era.Text(), era));
    }
    if (era.ListIndex() < 0 && era.ListCount() > 0) {
        era.setListIndex(0);
    }
}

// --- the text fields -----------------------------------------------------------------------

void FQV2VSEO01::xFVS_GotFocus(int index) {
    vsUserNavi()->setVisible(false);
    gv::ui::Field& field = *xFVS(index);
    if (index == 14) {
        LaNaviInfo()->setVisible(false);
    }
    if (index == 12 || index == 17) {
        field.setSelStart(int(field.Text().size()));
    }
    if (index == 3 || index == 12) {
        field.setTag(field.Text());
    }
}

void FQV2VSEO01::xFVS_Change(int index) {
    const QString text = xFVS(index)->Text();
    // The lists follow the person's typing: a text the form puts in (a customer or a vehicle
    // shown or chosen) opens none over the form.
    const bool typing = ActiveControl() == xFVS(index);
    if (index == 12) {
        if (!text.isEmpty() && (text.endsWith(u'-') || text.size() > 4)) {
            if (typing) {
                GetVehiNavi();
            }
        } else if (text.isEmpty()) {
            xFVS(12)->setCaption(kChassisCaption);
            gclsCCOLSVH->SetValue(u"TVehi-No", gv::Value(0));
        }
    } else if (index == 14) {
        if (typing && !text.isEmpty() && !gv::vb::isNumeric(gv::Value(text))) {
            GetUserNavi();
        }
    }
}

void FQV2VSEO01::xFVS_LostFocus(int index) {
    switch (index) {
        case 3:
        case 12: {
            gv::ui::Field& field = *xFVS(index);
            field.setText(field.Text().toUpper());
            if (index == 3 && xFVS(3)->Text() != xFVS(3)->Tag()) {
                typeDesignationLeft();
            }
            if (index == 12 && xFVS(12)->Text() != xFVS(12)->Tag()) {
                chassisLeft();
            }
            break;
        }
        case 6:
            codeFieldLeft(6, u"TBodyShape", u"BShapeName", QStringLiteral("[BShapeCode]="));
            break;
        case 8:
            codeFieldLeft(8, u"TRikuInfo", u"TRiku-Name",
                          QStringLiteral("[TRiku-DlDate]=0 AND [TRiku-Code]="));
            break;
        case 14:
            if (const std::optional<QString> customer = codeOf(xFVS(14)->Text())) {
                GetTUserInfo(gv::vb::cdbl(gv::Value(*customer)), 1);
            }
            break;
        default:
            break;
    }
}

void FQV2VSEO01::typeDesignationLeft() {
    const QString type = xFVS(3)->Text();
    gclsCCOLSVH->SetValue(u"TVehi-Katasiki", gv::Value(type));
    applyTypeDesignation(*mclsTTax, *gclsCCOLSVH, exGasEntriesOf(*xCVS(12)), DesignationColumns::All);
}

void FQV2VSEO01::chassisLeft() {
    const QString chassis = xFVS(12)->Text();
    const gv::Value found =
        mobjDbAccess->ReadRow(*mcnEstOrder, u"TVehiInfo", u"TVehi-ShataiNo",
                              QStringLiteral("[TVehi-ShataiNo]='") + SysQuoteSql(chassis) + u'\'');
    if (gv::vb::cstr(found).isEmpty()) {
        xFVS(12)->setCaption(kChassisCaption);
        gclsCCOLSVH->SetValue(u"TVehi-No", gv::Value(0));
    }
}

void FQV2VSEO01::codeFieldLeft(int index, QStringView table, QStringView nameColumn,
                               const QString& condition) {
    gv::ui::Field& field = *xFVS(index);
    const QString text = field.Text();
    if (text.isEmpty()) {
        field.setTag(QStringLiteral("0"));
        return;
    }
    if (!gv::vb::isNumeric(gv::Value(text))) {
        // The name shown already.
        return;
    }
    const std::optional<QString> code = codeOf(text);
    const QString name =
        code ? gv::vb::cstr(mobjDbAccess->ReadRow(*mcnEstOrder, table, nameColumn, condition + *code))
             : QString();
    if (name.isEmpty()) {
        field.setText(QString());
        field.setTag(QStringLiteral("0"));
        return;
    }
    field.setTag(*code);
    field.setText(name);
}

}  // namespace garavio::estimate
