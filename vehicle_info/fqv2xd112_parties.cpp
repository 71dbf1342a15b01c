/*
 * Fills the vehicle form from a customer's record and shows marks where owner, user and storage
 * place hold the same data. The section number passed to the fill decides which block of fields is
 * written and whether existing entries survive. The marks are worked out from the field texts
 * alone, so they have to be computed again after the fields change. When a mark receives the focus
 * it gives way to the field it stands for.
 */
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

namespace {

// Two texts of the certificate compare equal in half width with every blank removed.
QString comparable(const QString& text) {
    // Narrowing comes first, so that a full-width blank has become a plain one by the time blanks
    // are removed.
    return gv::width::narrow(text).remove(u' ');
}

// A customer's address code as the fields show it: zero-padded, empty for 0.
QString addressCode(const gv::Value& code, const char* pattern) {
    // With the pattern "0000", code 123 becomes "0123", while 0 or an empty code gives an empty
    // text.
    const QString text = gv::vb::cstr(code);
    return text == QStringLiteral("0") || text.isEmpty() ? QString()
                                                         : gv::vb::format(code, QString::fromLatin1(pattern));
}

// The order must match the column list in UserInfo_Display, and ColumnCount must stay last: it is
// the row size expected there.
enum Column { Adrcd1, Adrcd2, Adrcd3, Name1, Name2, Kana, Adr1, Tyome, Adr2, SeikyuNo, Adr3, ColumnCount };

}  // namespace

// Section 50 overwrites the user block and 41 the owner block. Section 11 sets the vehicle's
// customer and, for a new vehicle, fills blocks that are still empty. Other sections change
// nothing.
void FQV2XD112::UserInfo_Display(double number, std::int32_t section) {
    const QString customer = gv::vb::cstr(gv::Value(number));
    QList<gv::Value> row = readValues(
        u"TUserInfo",
        {QStringLiteral("TUser-Adrcd1"), QStringLiteral("TUser-Adrcd2"), QStringLiteral("TUser-Adrcd3"),
         QStringLiteral("TUser-Name1"), QStringLiteral("TUser-Name2"), QStringLiteral("TUser-Kana"),
         QStringLiteral("TUser-Adr1"), QStringLiteral("TUser-Tyome"), QStringLiteral("TUser-Adr2"),
         QStringLiteral("TUser-SeikyuNo"), QStringLiteral("TUser-Adr3")},
        QStringLiteral("[TUser-DlDate]=0 AND [TUser-No]=") + customer);
    // Without a full row the fields keep what they show.
    if (row.size() != ColumnCount) {
        return;
    }
    // A stored 0 is blanked so that it does not appear as part of the address. The numeric test
    // must come before the conversion.
    if (gv::vb::isNumeric(row[Tyome]) && gv::vb::cdbl(row[Tyome]) == 0 && !gv::vb::isNull(row[Tyome])) {
        row[Tyome] = QString();
    }
    if (gv::vb::cstr(row[Name1]).isEmpty()) {
        return;
    }
    // A block of name, kana, address lines and address codes (field indexes; name -1 for none).
    struct Block {
        int name, kana, adr1, tyome, adr2, adr3, code1, code2, code3;
    };
    // Kept apart from fill because the place block has no name or kana: its indexes there are -1
    // and must not reach xFVehi.
    auto fillAddress = [&](const Block& b) {
        xFVehi(b.adr1)->setText(gv::vb::cstr(row[Adr1]));
        xFVehi(b.tyome)->setText(gv::vb::cstr(row[Tyome]));
        xFVehi(b.adr2)->setText(gv::vb::cstr(row[Adr2]));
        xFVehi(b.adr3)->setText(gv::vb::cstr(row[Adr3]));
        xFVehi(b.code1)->setText(addressCode(row[Adrcd1], "00000"));
        xFVehi(b.code2)->setText(addressCode(row[Adrcd2], "0000"));
        xFVehi(b.code3)->setText(addressCode(row[Adrcd3], "000"));
    };
    auto fill = [&](const Block& b, const QString& name) {
        xFVehi(b.name)->setText(name);
        xFVehi(b.kana)->setText(gv::vb::cstr(row[Kana]));
        fillAddress(b);
    };
    const Block owner{35, 36, 37, 38, 39, 104, 42, 43, 44};
    const Block user{45, 46, 47, 48, 49, 105, 51, 52, 53};
    const Block place{-1, -1, 54, 55, 56, 106, 57, 58, 59};
    const QString fullName = gv::vb::cstr(row[Name1]) + gv::vb::cstr(row[Name2]);
    if (section == 50) {
        fill(user, fullName);
        return;
    }
    if (section == 41) {
        fill(owner, fullName);
        return;
    }
    if (section != 11) {
        return;
    }
    // The field shows number and name together, while the tag keeps the bare number.
    const QString shown = customer + QStringLiteral("※") + fullName;
    xFVehi(60)->setText(shown);
    xFVehi(60)->setTag(customer);
    // A billing customer already stored with the vehicle is left alone. Otherwise, for customer
    // 120 whose record bills to 300, field 61 shows 300 and mdblSeikyuUserNo becomes 300. If the
    // record gives 120 or 0, field 61 repeats the customer and mdblSeikyuUserNo is 0.
    if (gv::vb::cdbl(gv::vb::nz(mcolVehi->GetValue(u"TVehi-SeikyuNo"), 0)) == 0) {
        const double billing = gv::vb::isNumeric(row[SeikyuNo]) ? gv::vb::cdbl(row[SeikyuNo]) : 0;
        if (billing != number && billing != 0) {
            const QString billingText = gv::vb::cstr(gv::Value(billing));
            const QList<gv::Value> names =
                readValues(u"TUserInfo", {QStringLiteral("TUser-Name1"), QStringLiteral("TUser-Name2")},
                           QStringLiteral("[TUser-No]=") + billingText);
            // value() gives a default for a missing entry, so a short result does not index past
            // the end of the list.
            xFVehi(61)->setText(billingText + QStringLiteral("※") + gv::vb::cstr(names.value(0)) +
                                gv::vb::cstr(names.value(1)));
            xFVehi(61)->setTag(billingText);
            // The billing customer number follows what field 61 shows.
            mdblSeikyuUserNo = billing;
        } else {
            xFVehi(61)->setText(shown);
            xFVehi(61)->setTag(customer);
            mdblSeikyuUserNo = 0;
        }
    }
    xfCmdBtn(12)->setTag(xFVehi(61)->Text());
    if (mlngShowMode != 2) {
        return;
    }
    // The first field of each block decides for the whole block, so entries already made there are
    // not overwritten. Only Name1 is used here, unlike the full name of sections 41 and 50.
    if (xFVehi(35)->Text().isEmpty()) {
        xFVehi(41)->setText(customer);
        fill(owner, gv::vb::cstr(row[Name1]));
    }
    if (xFVehi(45)->Text().isEmpty()) {
        xFVehi(50)->setText(customer);
        fill(user, gv::vb::cstr(row[Name1]));
    }
    if (xFVehi(54)->Text().isEmpty()) {
        fillAddress(place);
    }
}

// All marks are hidden first, so none is left over from a kind chosen before. Two empty texts also
// count as equal.
void FQV2XD112::SetOwnerUserSameAs() {
    for (gv::ui::Field* mark : {xSyInfo(0), xSyInfo(1), xSiInfo(0), xSiInfo(1), xHoInfo(0)}) {
        mark->setVisible(false);
    }
    auto text = [this](int field) { return comparable(xFVehi(field)->Text()); };
    // The parts are joined before comparing, so it does not matter how an address is split: "A1"
    // and "" equal "A" and "1".
    auto full = [&text](int a, int b, int c, int d) { return text(a) + text(b) + text(c) + text(d); };
    const QString ownerAddress = full(37, 38, 39, 104);
    const QString userAddress = full(47, 48, 49, 105);
    const QString placeAddress = full(54, 55, 56, 106);
    gv::ui::Combo& kind = *xCVehi(2);
    // The index is tested first because ItemData needs a selected entry. With item data 1 the
    // marks stand on the owner's side, otherwise on the user's; the place is compared with the
    // user in both cases.
    if (kind.ListIndex() >= 0 && kind.ItemData(kind.ListIndex()) == 1) {
        xSyInfo(0)->setText(QStringLiteral("使用者に同じ"));
        xSyInfo(1)->setText(QStringLiteral("使用者住所に同じ"));
        xHoInfo(0)->setText(QStringLiteral("使用者住所に同じ"));
        xSyInfo(0)->setVisible(text(35) == text(45));
        xSyInfo(1)->setVisible(ownerAddress == userAddress);
        xHoInfo(0)->setVisible(placeAddress == userAddress);
        return;
    }
    for (gv::ui::Field* mark : {xSiInfo(0), xSiInfo(1), xHoInfo(0)}) {
        mark->setText(QStringLiteral("＊＊＊"));
    }
    xSiInfo(0)->setVisible(text(45) == text(35));
    if (kind.ListIndex() < 0) {
        // Without a kind only the first address lines are compared.
        xSiInfo(1)->setVisible(text(47) == text(37));
        xHoInfo(0)->setVisible(text(54) == text(47));
    } else {
        xSiInfo(1)->setVisible(userAddress == ownerAddress);
        xHoInfo(0)->setVisible(placeAddress == userAddress);
    }
}

// Moves the focus to the real field and hides the marks of its block. They come back only when
// SetOwnerUserSameAs runs again and the texts still match.
void FQV2XD112::markGotFocus(gv::ui::Field& mark) {
    struct Target {
        gv::ui::Field* mark;
        int field;
        QList<gv::ui::Field*> block;
    };
    // Name and address marks go together: focus on xSyInfo(1) leads to field 37 and hides
    // xSyInfo(0) as well.
    const Target targets[] = {{xSyInfo(0), 35, {xSyInfo(0), xSyInfo(1)}},
                              {xSyInfo(1), 37, {xSyInfo(0), xSyInfo(1)}},
                              {xSiInfo(0), 45, {xSiInfo(0), xSiInfo(1)}},
                              {xSiInfo(1), 47, {xSiInfo(0), xSiInfo(1)}},
                              {xHoInfo(0), 54, {xHoInfo(0)}}};
    for (const Target& t : targets) {
        if (t.mark == &mark) {
            xFVehi(t.field)->SetFocus();
            for (gv::ui::Field* m : t.block) {
                m->setVisible(false);
            }
            return;
        }
    }
}

}  // namespace garavio::vehicle_info
