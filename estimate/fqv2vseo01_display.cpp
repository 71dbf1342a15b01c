#include <QDate>

#include "estimate/field_values.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"

namespace garavio::estimate {

namespace {

// The date a column holds, when it holds one other than the date zero.
std::optional<gv::OaDate> dateIn(const Record& record, QStringView column) {
    const gv::Value v = record->GetValue(column);
    if (gv::vb::isNull(v) || !v.isValid() || !gv::vb::isDate(v) || gv::vb::cdbl(v) == 0) {
        return std::nullopt;
    }
    return gv::vb::cdate(v);
}

void setInputSettings(gv::ui::InputControl& control) {
    control.setCancelKey(1);
    control.setLostFocusAtFullInput(true);
    control.setLostFocusAtHorzArrow(2);
    control.setLostFocusAtVertArrow(0);
}

// Whether a control's table is the one named, without regard to ASCII case. The form asks for
// each of its hundreds of bound controls at every load: texts of another length are passed over,
// and the rest are compared folding ASCII letters only (the tables' names are ASCII), which stops
// at the first unit that differs where the library's case-blind comparison is slow.
bool isTable(QStringView table, QLatin1String name) {
    if (table.size() != name.size()) {
        return false;
    }
    for (qsizetype i = 0; i < table.size(); ++i) {
        char16_t a = table[i].unicode();
        char16_t b = char16_t(static_cast<unsigned char>(name[i].toLatin1()));
        if (a >= u'A' && a <= u'Z') {
            a = char16_t(a + 32);
        }
        if (b >= u'A' && b <= u'Z') {
            b = char16_t(b + 32);
        }
        if (a != b) {
            return false;
        }
    }
    return true;
}

// What a bound control of a kind shows of its holder.
enum class Shows { Nothing, MaskedText, Text, Number, ListEntry };

// The kinds are compared as UTF-16 texts, which tells texts of another length at once.
Shows showsOf(QStringView kind) {
    if (kind == u"xTel" || kind == u"xZip") {
        return Shows::MaskedText;
    }
    if (kind == u"xField" || kind == u"xKana" || kind == u"xText") {
        return Shows::Text;
    }
    if (kind == u"xNum") {
        return Shows::Number;
    }
    return kind == u"xCombo" ? Shows::ListEntry : Shows::Nothing;
}

}  // namespace

// The holder that stands for a table, for a kind of control; nullptr when the kind ignores it.
Record boundHolder(const QString& kind, const QString& table) {
    const QStringView k = kind;
    const bool text =
        k == u"xTel" || k == u"xZip" || k == u"xField" || k == u"xKana" || k == u"xText" || k == u"xCombo";
    if (isTable(table, QLatin1String("TVSVehiInfo"))) {
        return text ? gclsCCOLSVH : nullptr;
    }
    if (isTable(table, QLatin1String("TVSEstOrderInfo"))) {
        return gclsCCOLEO;
    }
    if (isTable(table, QLatin1String("TVSEstOrderPayment"))) {
        return gclsCCOLEOP;
    }
    if (isTable(table, QLatin1String("TVSEstOrderKeepDoc"))) {
        return k == u"xNum" ? gclsCCOLEOK : nullptr;
    }
    return nullptr;
}

void FQV2VSEO01::ShowEstOrder(std::int16_t mode) {
    gv::suite::DbAccess& db = *mobjDbAccess;
    auto lookUp = [&](QStringView table, QStringView column, const QString& condition) {
        const gv::Value v = db.ReadRow(*mcnEstOrder, table, column, condition);
        return gv::vb::isNull(v) || !v.isValid() ? QString() : gv::vb::cstr(v);
    };
    const Record& vehicle = gclsCCOLSVH;
    const Record& header = gclsCCOLEO;

    // 1-3: maker, model and body shape by their codes.
    if (const double maker = numberIn(vehicle, u"TVehi-Shamei"); maker != 0) {
        xFVS(0)->setTag(gv::vb::cstr(gv::Value(maker)));
        xFVS(0)->setText(lookUp(u"TMaker", u"MakerName", QStringLiteral("[MakerCode]=") + xFVS(0)->Tag()));
    } else {
        xFVS(0)->setText(QString());
    }
    const double modelMaker = numberIn(vehicle, u"TVehi-AishouMkCd");
    const double model = numberIn(vehicle, u"TVehi-Aishou");
    const QString typedName = textIn(vehicle, u"TVehi-Aishou2");
    if (modelMaker != 0 && model != 0) {
        const QString makerText = gv::vb::cstr(gv::Value(modelMaker));
        const QString modelText = gv::vb::cstr(gv::Value(model));
        xFVS(1)->setTag(makerText + u',' + modelText);
        xFVS(1)->setText(lookUp(u"TPetName", u"TPetNM-Name",
                                QStringLiteral(" [TPetNM-Maker]=") + makerText +
                                    QStringLiteral(" AND [TPetNM-Code]=") + modelText));
        if (!typedName.isEmpty()) {
            xFVS(1)->setText(typedName);
        }
    } else {
        xFVS(1)->setText(typedName);
    }
    if (const double shape = numberIn(vehicle, u"TVehi-BodyKeijyo"); shape != 0) {
        xFVS(6)->setTag(gv::vb::cstr(gv::Value(shape)));
        xFVS(6)->setText(
            lookUp(u"TBodyShape", u"BShapeName", QStringLiteral("[BShapeCode]=") + xFVS(6)->Tag()));
    } else {
        xFVS(6)->setText(QString());
    }

    // 4: the displacement in cc from the vehicle's litres, unless the estimate keeps its own.
    // A displacement typed as text ("1.5L") is the estimate's own as much as a number is.
    const gv::Value kept = FieldTextToValue(textIn(header, u"TVSE-KHaikiryou"));
    if ((kept.typeId() != QMetaType::QString && gv::vb::cdbl(kept) == 0) || mode == 1) {
        const double litres = numberIn(vehicle, u"TVehi-Haikiryo");
        if (numberIn(vehicle, u"TVehi-Haikiryo2") == 1) {
            xFVS(5)->setText(gv::vb::cstr(gv::Value(gv::vb::round(litres * 2 * 1000, 4))));
        } else {
            const double p = gv::vb::round(litres * 1000, 4);
            if (p == 0) {
                // no litres: the field keeps what it shows
            } else if (p >= 1 && p <= 599) {
                xFVS(5)->setText(QStringLiteral("550"));
            } else if (p >= 600 && p <= 699) {
                xFVS(5)->setText(QStringLiteral("660"));
            } else {
                xFVS(5)->setText(
                    gv::vb::cstr(gv::Value(gv::vb::fix(gv::vb::round(litres * 10 + 0.5, 4)) * 100)));
            }
        }
        header->SetValue(u"TVSE-KHaikiryou", TextToValue(xFVS(5)->Text()));
    }

    // 5: the transport office of the plate.
    if (const double office = numberIn(vehicle, u"TVehi-PlateRiku"); office != 0) {
        xFVS(8)->setTag(gv::vb::cstr(gv::Value(office)));
        xFVS(8)->setText(
            lookUp(u"TRikuInfo", u"TRiku-Name", QStringLiteral("[TRiku-Code]=") + xFVS(8)->Tag()));
    } else {
        for (int i : {8, 9, 10, 11}) {
            xFVS(i)->setText(QString());
        }
    }

    // 6: the first registration by era; a year without a month shows the era of its 1 January.
    // Its parts are set once to what they show: emptied first and set again, the parts of every
    // vehicle with a first registration were redrawn twice a load.
    const int year = int(numberIn(vehicle, u"TVehi-ShodoNen"));
    const int month = int(numberIn(vehicle, u"TVehi-ShodoTuki"));
    if (year > 0 && month > 0 && QDate(year, month, 1).isValid()) {
        DateToEraFields(*mobjSysHelper, gv::OaDate::fromDate(QDate(year, month, 1)), *xCDgg(3), *xNDate(9),
                        *xNDate(10), *xNDate(35));
    } else if (year > 0 && month == 0 && QDate(year, 1, 1).isValid()) {
        DateToEraFields(*mobjSysHelper, gv::OaDate::fromDate(QDate(year, 1, 1)), *xCDgg(3), *xNDate(9),
                        *xNDate(10), *xNDate(35));
        xNDate(10)->setValue(0);
    } else {
        xNDate(9)->setValue(0);
        xNDate(10)->setValue(0);
        xNDate(35)->setValue(1);
    }

    // 7-10: marks that only ever turn on, the title's number and the customer's number.
    if (numberIn(vehicle, u"TVehi-No") > 0) {
        xFVS(12)->setCaption(QStringLiteral("*車台番号"));
    }
    if (gv::vb::cbool(valueIn(header, u"TVSE-OrderFLG"))) {
        xCmdBtn(7)->setCaptionStd(QStringLiteral("納車済み"));
    }
    const QString title = xLVSInfo(0)->Caption();
    xLVSInfo(0)->setCaption(title.section(u'№', 0, 0) + u'№' +
                            gv::vb::format(valueIn(header, u"TVSE-orderNo"), u"#"));
    xFVS(14)->setTag(gv::vb::cstr(valueIn(header, u"TVSE-TokuNo")));

    // 11: the header's dates.
    struct DateShown {
        QStringView column;
        int era;
        int firstField;
        bool clearWhenNone;
        int firstTime;
    };
    const DateShown headerDates[] = {{u"TVSE-ShakenDT", 4, 11, false, -1},
                                     {u"TVSE-SakuDT", 0, 0, true, -1},
                                     {u"TVSE-ContractDT", 1, 3, true, -1},
                                     {u"TVSE-DeliveryDT", 2, 6, false, 0},
                                     {u"TVSE-SNextDT", 11, 32, false, 2}};
    for (const DateShown& d : headerDates) {
        if (const auto date = dateIn(header, d.column)) {
            DateToEraFields(*mobjSysHelper, *date, *xCDgg(d.era), *xNDate(d.firstField),
                            *xNDate(d.firstField + 1), *xNDate(d.firstField + 2));
            if (d.firstTime >= 0) {
                xNTime(d.firstTime)->setValue(date->time().hour());
                xNTime(d.firstTime + 1)->setValue(date->time().minute());
            }
        } else if (d.clearWhenNone) {
            for (int i = 0; i < 3; ++i) {
                xNDate(d.firstField + i)->setValue(0);
            }
        }
    }

    // 12: the likelihood.
    if (const int likelihood = int(numberIn(header, u"TVSE-Mikomi")); likelihood > 0 && likelihood <= 6) {
        xOption1(likelihood - 1)->setValue(true);
    }

    // 13: the free-text lists of the vehicle keep the column's size and show the text stored.
    const std::pair<QStringView, int> freeTexts[] = {{u"TVSE-Shift", 1},
                                                     {u"TVSE-ColorNM", 2},
                                                     {u"TVSE-HKeitai", 3},
                                                     {u"TVSE-Hkikan", 4},
                                                     {u"TVSE-HKm", 5}};
    for (const auto& [column, index] : freeTexts) {
        QString text;
        long size = 0;
        QString type;
        if (header->FieldInfo(column, text, size, type)) {
            gv::ui::Combo& combo = *xCVS(index);
            combo.setWhatsThisHelpID(int(size));
            combo.setListIndex(FindComboIndexByText(text, combo));
            if (index == 2 && combo.ListIndex() < 0) {
                combo.setListIndex(listedColour(combo, text));
            }
            // A text no entry holds, already shown, is left as it stands: set again, the list
            // was redrawn and its text emptied and put back at every load of the order.
            if (combo.ListIndex() < 0 && (text.isEmpty() || combo.Text() != text)) {
                combo.setText(text);
            }
        }
    }

    // 14: cash or instalments.
    if (numberIn(header, u"TVSE-PaymentHH") == 0) {
        xOSM(1)->setValue(true);
    } else {
        xOSM(0)->setValue(true);
    }

    // 15: the stock vehicle.
    const QString vehicleId = textIn(header, u"TVSE-VehiID");
    if (!vehicleId.isEmpty() && gdblStockNo == 0 && gblnHaiVehiInfo) {
        CheckStockSold(vehicleId);
        xVSCmd(12)->setEnabled(false);
    } else if (gdblStockNo == 0) {
        xLVSInfo(26)->setVisible(false);
    }

    // 16: repaired before.
    if (header->Exists(u"TVSE-CarTenVL1")) {
        const double repaired = numberIn(header, u"TVSE-CarTenVL1");
        if (repaired == 0) {
            xCheck1()->setValue(0);
        } else if (repaired == 1) {
            xCheck1()->setValue(1);
        }
    }

    // 17: a tax rate set locks the tax and lets the body price be shown with or without it.
    const bool rated = numberIn(header, u"TVSE-ZeiPer") != 0;
    xNVS(10)->setLocked(rated);
    xVSCmd(16)->setEnabled(rated);

    // 18: the payment dates.
    const DateShown paymentDates[] = {
        {u"TVSE-GFreeDT1", 8, 23, false, -1},   {u"TVSE-GFreeDT2", 9, 26, false, -1},
        {u"TVSE-GFreeDT3", 10, 29, false, -1},  {u"TVSE-FirstMDT", 5, 14, false, -1},
        {u"TVSE-LoanFromDT", 6, 17, false, -1}, {u"TVSE-LoanToDT", 7, 20, false, -1}};
    for (const DateShown& d : paymentDates) {
        if (const auto date = dateIn(gclsCCOLEOP, d.column)) {
            DateToEraFields(*mobjSysHelper, *date, *xCDgg(d.era), *xNDate(d.firstField),
                            *xNDate(d.firstField + 1), *xNDate(d.firstField + 2));
        }
    }

    // 19: every bound control from its holder.
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        const Shows shows = showsOf(kind);
        if (shows == Shows::Nothing) {
            continue;  // labels, frames, buttons and the like: nothing bound to show
        }
        // Each kind shown is one of the input controls'.
        auto* input = static_cast<gv::ui::InputControl*>(control);
        if (shows == Shows::MaskedText) {
            setInputSettings(*input);
            const Record holder = boundHolder(kind, control->DataMember());
            QString text;
            if (!control->DataField().isEmpty() && holder && holder->GetValueTo(control->DataField(), text)) {
                static_cast<gv::ui::Field*>(control)->setText(text);
            }
        } else if (shows == Shows::Text) {
            setInputSettings(*input);
            auto* field = static_cast<gv::ui::Field*>(control);
            const Record holder = boundHolder(kind, control->DataMember());
            QString text;
            long size = 0;
            QString type;
            if (!control->DataField().isEmpty() && holder &&
                holder->FieldInfo(control->DataField(), text, size, type)) {
                if (type == u"202") {
                    field->setMaxLengthB(int(size));
                }
                field->setText(text);  // the column's text, as FieldInfo reads it
            }
            const int i = control->index();
            if (QStringView(kind) == u"xField" && QStringView(control->name()) == u"xFVS" &&
                (i == 4 || i == 5 || i == 7 || i == 11 || i == 13 || i == 16) &&
                gv::vb::isNumeric(field->Text())) {
                field->setText(gv::vb::format(gv::Value(field->Text()), u"#"));
            }
        } else if (shows == Shows::Number) {
            setInputSettings(*input);
            auto* num = static_cast<gv::ui::Num*>(control);
            const Record holder = boundHolder(kind, control->DataMember());
            if (!control->DataField().isEmpty() && holder) {
                if (const int at = holder->position(control->DataField()); at >= 0) {
                    num->setValue(gv::vb::nz(holder->valueAt(at), 0));
                }
                // A caption naming a column takes that column's text: the user-defined names.
                if (QString named; !num->Caption().isEmpty() && holder->GetValueTo(num->Caption(), named)) {
                    num->setCaption(named);
                }
            }
        } else {
            const QString& bound = control->DataField();
            const qsizetype colon = bound.indexOf(u':');
            if (colon < 0) {
                continue;
            }
            const QString table = bound.left(colon);
            const QString column = bound.mid(colon + 1);
            const Record holder = boundHolder(kind, table);
            QString text;
            if (!holder || isTable(table, QLatin1String("TVSEstOrderKeepDoc")) ||
                !holder->GetValueTo(column, text)) {
                continue;
            }
            auto* combo = static_cast<gv::ui::Combo*>(control);
            combo->setListIndex(FindComboIndexByData(text, *combo));
            if (isTable(table, QLatin1String("TVSVehiInfo")) && combo->ListIndex() < 0) {
                combo->setText(QString());
            }
        }
    }

    // The chome is copied into the vehicle sold's owner, user and location chome when the
    // estimate is saved: it takes no more than those columns hold.
    {
        QString text;
        long size = 0;
        QString type;
        gv::ui::Field& chome = *xFVS(16);
        if (gclsCCOLSVH && gclsCCOLSVH->FieldInfo(u"TVehi-HonTyome", text, size, type) && type == u"202" &&
            size > 0 && (chome.MaxLengthB() == 0 || size < chome.MaxLengthB())) {
            chome.setMaxLengthB(int(size));
        }
    }

    // 20-22: the car state, the salesperson and the branch.
    if (xCVS(0)->ListIndex() < 0) {
        xCVS(0)->setListIndex(0);
    }
    gv::ui::Combo& staff = *xCVS(6);
    if (staff.ListCount() > 0 && staff.ListIndex() < 0) {
        if (mlngShowMode == 1 || mlngShowMode == 3) {
            // A salesperson who has left stays on the estimates he wrote.
            staff.Clear();
            staff.setDataMember(QStringLiteral("SELECT [TEmplo-Code], [TEmplo-Name] FROM TEmployees ") +
                                QStringLiteral("WHERE (([TEmplo-Tanto1] = 1) AND ([TEmplo-DlDate] = 0)) ") +
                                QStringLiteral("OR ([TEmplo-Code]=") +
                                gv::vb::cstr(valueIn(header, u"TVSE-Tanto")) + QStringLiteral(") ") +
                                QStringLiteral("ORDER BY   [TEmplo-Tanto1Seq], [TEmplo-Code]"));
            LoadMasterList(staff);
            const int found = FindComboIndexByData(gv::vb::cstr(valueIn(header, u"TVSE-Tanto")), staff);
            staff.setListIndex(found < 0 ? 0 : found);
        } else if (mlngShowMode == 2) {
            staff.setListIndex(0);
        }
    }
    xCVSK(0)->setListIndex(FindListIndex(std::int32_t(numberIn(header, u"TVSE-BranchCD")),
                                         std::int32_t(numberIn(header, u"TVSE-TCODE")), *xCVSK(0)));
}

std::int16_t FQV2VSEO01::CheckStockSold(const QString& vehicleId) {
    gv::suite::DbAccess& db = *mobjDbAccess;
    const QString condition = QStringLiteral("[TVSE-VehiID]=") + gv::db::sqlLiteral(vehicleId) +
                              QStringLiteral(" AND [TVSE-DlDate]=0");
    const gv::Value stock = db.ReadRow(*mcnEstOrder, u"TVSHaiVehiInfo", u"TVSE-StockNo", condition);
    const gv::Value order = db.ReadRow(*mcnEstOrder, u"TVSHaiVehiInfo", u"TVSE-OrderNo", condition);
    gdblStockNo = gv::vb::isNumeric(stock) ? gv::vb::cdbl(stock) : 0;
    xLVSInfo(26)->setCaption(QStringLiteral(" 整理番号 ") + vehicleId);
    xLVSInfo(26)->setVisible(true);
    const double orderNo = gv::vb::isNumeric(order) ? gv::vb::cdbl(order) : 0;
    if (orderNo == 0 || orderNo == numberIn(gclsCCOLEO, u"TVSE-OrderNo")) {
        return -1;
    }
    gdblStockNo = -gdblStockNo;
    xLVSInfo(26)->setCaption(xLVSInfo(26)->Caption() + QStringLiteral(":売済"));
    return 0;
}

}  // namespace garavio::estimate
