// The input handlers the three print forms share: the name source, the document date's parts
// and the Enter key of their lists.
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/event.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "prints/template/print_form.h"
#include "prints/template/print_library.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr int kEnter = 13;
constexpr int kCustomer = 1;
constexpr int kBillingCustomer = 2;
constexpr int kOwner = 3;
constexpr int kUser = 4;

// A column's text; a missing record or a Null reads as "".
QString textOf(const std::shared_ptr<gv::suite::clsCCOL>& record, QStringView column) {
    if (record == nullptr) {
        return {};
    }
    return gv::vb::cstr(gv::vb::nz(record->GetValue(column), QString()));
}

// A chōme given as a number counts unless it is 0 ("" reads as 0); a chōme that is no number
// is written as it stands.
bool hasChome(const QString& chome) {
    return gv::vb::compare(TextToValue(chome), gv::Value(0)).value_or(0) != 0;
}

QString chomeLine(const QString& chome, const QString& block) {
    return hasChome(chome) ? chome + QStringLiteral("丁目") + block : block;
}

}  // namespace

void PrintForm::wireInputHandlers() {
    xDrop()->on(Ev::Click, [this](Event&) { xDrop_NameSource(); });
    xDrop()->on(Ev::KeyDown, &PrintForm::SwallowEnterKey);
    xDPRName()->on(Ev::KeyDown, &PrintForm::SwallowEnterKey);
    for (gv::ui::Num* part : xNNkin.all()) {
        part->on(Ev::Change, [this](Event& e) { xNNkin_DatePart(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNNkin_DatePart(e.index); });
    }
    EnterEraDatePartByPart(*xNNkin(0), *xNNkin(1), *xNNkin(2));
}

void PrintForm::SwallowEnterKey(Event& e) {
    if (e.keyCode == kEnter) {
        e.keyCode = 0;
    }
}

// A list's code is typed as digits (the period combo also takes "-"); Backspace, Enter and the
// characters of the arrow keys' codes pass.
void PrintForm::DigitsOnlyKey(Event& e, bool hyphen) {
    const int key = e.keyAscii;
    if (key == 8 || key == kEnter || key == 37 || key == 39 || (hyphen && key == '-') ||
        (key >= '0' && key <= '9')) {
        return;
    }
    e.keyAscii = 0;
}

void PrintForm::xDrop_NameSource() {
    gv::ui::Drop& source = *xDrop();
    if (source.ListCount() != 4) {
        return;
    }
    const int chosen = source.ItemData(source.ListIndex());
    if (library_.doc.nameSourceKind == NameSourceKind::Addressee) {
        addresseeFromSource(chosen);
    } else {
        taxpayerFromSource(chosen);
    }
}

// Two name lines; a name of one line stands on the second. The rounding code is the customer's
// unless the billing customer is the addressee.
void PrintForm::addresseeFromSource(int source) {
    const PrintLibrary& lib = library_;
    std::int16_t rounding = 0;
    if (lib.gclsCCOLSU != nullptr) {
        rounding = CustomerTaxRounding(lib.gclsCCOLSU->GetValue(u"TUser-SyoHasu"));
    }
    gv::ui::Field& line1 = *xSUField(0);
    gv::ui::Field& line2 = *xSUField(1);
    switch (source) {
        case kCustomer:
            line1.setText(textOf(lib.gclsCCOLSU, u"TUser-Name1"));
            line2.setText(textOf(lib.gclsCCOLSU, u"TUser-Name2"));
            break;
        case kBillingCustomer:
            line1.setText(textOf(lib.gclsCCOLZU, u"TUser-Name1"));
            line2.setText(textOf(lib.gclsCCOLZU, u"TUser-Name2"));
            if (lib.gclsCCOLZU != nullptr) {
                rounding = CustomerTaxRounding(lib.gclsCCOLZU->GetValue(u"TUser-SyoHasu"));
            }
            break;
        case kOwner:
            line1.setText(textOf(lib.gclsCCOLVH, u"TVehi-ShoyuShaMei"));
            line2.setText(QString());
            break;
        case kUser:
            line1.setText(textOf(lib.gclsCCOLVH, u"TVehi-SiyouShaMei"));
            line2.setText(QString());
            break;
        default:
            break;
    }
    if (line2.Text().isEmpty()) {
        line2.setText(line1.Text());
        line1.setText(QString());
    }
    addresseeRoundingChosen(rounding);
}

// Name and address of the taxpayer; the second address line carries the chōme before the block
// number, and the vehicle's block numbers have their address-expression codes written out.
void PrintForm::taxpayerFromSource(int source) {
    const PrintLibrary& lib = library_;
    auto set = [this](int line, const QString& text) { xSUField(line)->setText(text); };
    if (source == kCustomer || source == kBillingCustomer) {
        const auto& party = source == kCustomer ? lib.gclsCCOLSU : lib.gclsCCOLZU;
        set(0, textOf(party, u"TUser-Name1"));
        set(1, textOf(party, u"TUser-Name2"));
        set(2, textOf(party, u"TUser-Adr1"));
        set(3, chomeLine(textOf(party, u"TUser-Tyome"), textOf(party, u"TUser-Adr2")));
        set(4, textOf(party, u"TUser-Adr3"));
        return;
    }
    if (source != kOwner && source != kUser) {
        return;
    }
    const bool owner = source == kOwner;
    const auto& vehicle = lib.gclsCCOLVH;
    QString block = textOf(vehicle, owner ? u"TVehi-OwnerAdr2" : u"TVehi-UserAdr2");
    if (gclsQV2XCCVEHI != nullptr) {
        block = gv::vb::cstr(gv::vb::nz(gclsQV2XCCVEHI->AdrExpCdToBanchi(block), QString()));
    }
    set(0, textOf(vehicle, owner ? u"TVehi-ShoyuShaMei" : u"TVehi-SiyouShaMei"));
    set(1, QString());
    set(2, textOf(vehicle, owner ? u"TVehi-OwnerAdr1" : u"TVehi-UserAdr1"));
    set(3, chomeLine(textOf(vehicle, owner ? u"TVehi-OwnerTyome" : u"TVehi-UserTyome"), block));
    set(4, textOf(vehicle, owner ? u"TVehi-OwnerAdr3" : u"TVehi-UserAdr3"));
}

// Part 0 the era year, 1 the month; the day and any other field of the array set no bound.
void PrintForm::xNNkin_DatePart(int index) {
    if ((index != 0 && index != 1) || mobjSysHelper == nullptr) {
        return;
    }
    LimitEraDateParts(*mobjSysHelper, *xCDgg(0), *xNNkin(0), *xNNkin(1), *xNNkin(2), index,
                      DayPastMonthEnd::Cut);
}

}  // namespace garavio::prints
