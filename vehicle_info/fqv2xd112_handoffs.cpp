// The command bar's hand-offs: customer information, the vehicle and voucher lists, a new voucher,
// the intake status, the sheet-metal estimate, the print menu, the deleted vehicles and the
// direct-mail screen, each opened for this vehicle or its customer. Each press creates a new
// instance of the library; its answer comes back through the form's answer handlers.
#include "foundation/form_values.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

namespace {

// Each name serves twice: it creates the library, and it is the key under which the instance is
// kept and its closing reported, so all three uses have to agree.
const QString kVoucherList = QStringLiteral("QV2XD121");
const QString kVoucher = QStringLiteral("QV2XD122");

// The vehicle-list and voucher-list search that lists by the number handed as the key.
constexpr std::int32_t kSearchByNumber = 99;

// Search keys and SQL lists both take numbers as text from here. A whole number held as a double
// must come out without a fraction, 1234.0 as 1234, since the text is matched or spliced in as it
// stands.
QString decimal(double number) {
    return gv::vb::cstr(gv::Value(number));
}

}  // namespace

// Creates the voucher list, wires its closing signal and stores it. The caller gets a bare pointer
// for handing over values and showing the list; ownership stays with the form's store.
gv::outside::VoucherListLibrary* FQV2XD112::openVoucherList() {
    auto object = gv::outside::createEntryObject<gv::outside::VoucherListLibrary>(kVoucherList);
    // The bare pointer has to be taken now, because the move into keepLibrary below leaves object
    // empty.
    gv::outside::VoucherListLibrary* list = object.get();
    // The form is the connection's context object, so Qt drops the connection when the form is
    // destroyed and the captured pointer is not used afterwards.
    connect(list, &gv::outside::VoucherListLibrary::TerminateForm, this,
            [this](std::int32_t lngNextProc, double, double, double, std::int32_t, const QString&) {
                // Of the values the signal carries, just the next-procedure number is passed on;
                // the list's other answers are discarded at this point.
                libraryClosed(kVoucherList, lngNextProc);
            });
    keepLibrary(kVoucherList, std::move(object));
    return list;
}

// Follows the same steps as openVoucherList, but the voucher's closing signal is taken with one
// argument, the next-procedure number.
gv::outside::VoucherLibrary* FQV2XD112::openVoucher() {
    auto object = gv::outside::createEntryObject<gv::outside::VoucherLibrary>(kVoucher);
    gv::outside::VoucherLibrary* voucher = object.get();
    connect(voucher, &gv::outside::VoucherLibrary::TerminateForm, this,
            [this](std::int32_t lngNextProc) { libraryClosed(kVoucher, lngNextProc); });
    keepLibrary(kVoucher, std::move(object));
    return voucher;
}

// Hands the caller's context under the members named, in their order.
void FQV2XD112::handContext(gv::outside::OutsideLibrary& library,
                            std::initializer_list<const char16_t*> members) {
    // A name that matches no branch is skipped without any error, so a misspelled or new member
    // simply never reaches the library. Add a branch here before using a new name in a caller's
    // list.
    for (const char16_t* name : members) {
        const QString member = QString::fromUtf16(name);
        if (member == u"TitleName1") {
            library.hand(member, gstrTitleName1);
        } else if (member == u"TitleName2") {
            library.hand(member, gstrTitleName2);
        } else if (member == u"TitleName3") {
            library.hand(member, gstrTitleName3);
        } else if (member == u"ID") {
            library.hand(member, glngID);
        } else if (member == u"TCODE") {
            library.hand(member, glngTCODE);
        } else if (member == u"BCODE") {
            library.hand(member, glngBCODE);
        } else if (member == u"OwnerForm") {
            // The pointer is wrapped as QObject*, not as the form's own class, so a receiver has
            // to unpack it as QObject*. It is a plain reference and passes no ownership.
            library.hand(member, QVariant::fromValue<QObject*>(this));
        }
    }
}

// Each case opens a library, hands over its values and only then shows it, so the values are in
// place before the screen appears. Checks that can refuse the press come before the opening, so a
// refused press creates nothing.
void FQV2XD112::handOffCommand(int index) {
    // The vehicle number as the screen shows it; a new vehicle's field is empty.
    const double shownVehicle = gv::vb::cdbl(gv::vb::nz(TextToValue(xFVehi(63)->Text()), 0));
    // A library whose show answers True stands in place of the form until it answers.
    const auto showInstead = [this](gv::outside::OutsideLibrary& library) {
        // When show answers False the form stays visible, so the user is not left without a
        // window.
        if (library.show(0)) {
            hide();
        }
    };
    switch (index) {
        case 1: {
            // Customer number 0 means there is no customer to show, and the press is ignored.
            if (mdblUserNo == 0) {
                return;
            }
            gv::outside::HandOffLibrary& card = *openHandOff(QStringLiteral("QV2XD102"));
            card.hand(QStringLiteral("ShowMode"), 1);
            card.hand(QStringLiteral("UserNo"), mdblUserNo);
            handContext(card, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE"});
            showInstead(card);
            break;
        }
        case 2: {
            gv::outside::VehiclePickerLibrary& list = *openVehicleList(1);
            list.hand(QStringLiteral("PickMode"), 1);
            list.hand(QStringLiteral("SelMode"), kSearchByNumber);
            // There is no check for a customer here: with none set, the list is opened with the
            // key "0".
            list.hand(QStringLiteral("SelKey"), decimal(mdblUserNo));
            handContext(list, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE"});
            showInstead(list);
            break;
        }
        case 3: {
            // The mode is recorded on the form before the list opens, so it is already set if an
            // answer arrives. It has the same value as the PickMode handed below.
            mlngListShowMode = 1;
            gv::outside::VoucherListLibrary& list = *openVoucherList();
            list.hand(QStringLiteral("PickMode"), 1);
            list.hand(QStringLiteral("SelMode"), kSearchByNumber);
            // The key is the form's stored vehicle number, not the number shown on screen that the
            // voucher, intake and estimate receive.
            list.hand(QStringLiteral("SelKey"), decimal(mdblVehiNo));
            handContext(list, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE"});
            showInstead(list);
            break;
        }
        case 4: {
            if (mdblUserNo == 0) {
                return;
            }
            // This library is filled through typed setters and opened with ShowForm, so neither
            // handContext nor showInstead is used; the hide-on-success rule is repeated by hand
            // below.
            gv::outside::VoucherLibrary& voucher = *openVoucher();
            voucher.setShowMode(2);
            voucher.setDenNo(0);
            voucher.setUserNo(mdblUserNo);
            // For a new vehicle the empty field has become 0, so the voucher is opened for the
            // customer with vehicle number 0.
            voucher.setVehiNo(shownVehicle);
            voucher.setTitleName1(gstrTitleName1);
            voucher.setTitleName3(gstrTitleName3);
            voucher.setID(glngID);
            voucher.setTCODE(glngTCODE);
            voucher.setBCODE(glngBCODE);
            if (voucher.ShowForm()) {
                hide();
            }
            break;
        }
        case 6: {
            if (mdblUserNo == 0) {
                return;
            }
            gv::outside::HandOffLibrary& intake = *openHandOff(QStringLiteral("QV2XD10J"));
            intake.hand(QStringLiteral("ShowMode"), 2);
            // The intake receives the form itself as its owner as well as hiding it when shown.
            intake.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
            intake.hand(QStringLiteral("UserNo"), mdblUserNo);
            intake.hand(QStringLiteral("VehiNo"), shownVehicle);
            handContext(intake, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE"});
            showInstead(intake);
            break;
        }
        case 7: {
            // The caption is emptied where the company does no sheet-metal work.
            if (xCmdBtn(7)->Caption() != QStringLiteral("鈑金見積")) {
                // The caption acts as the permission: any other text, including an empty one, ends
                // the press. Changing the button's wording means changing this comparison too.
                return;
            }
            gv::outside::HandOffLibrary& estimate = *openHandOff(QStringLiteral("QV2BKRUN"));
            estimate.hand(QStringLiteral("VehiNo"), shownVehicle);
            handContext(estimate, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE", u"OwnerForm"});
            // The answer of show is ignored and the form stays visible behind the estimate.
            estimate.show(0);
            break;
        }
        case 8: {
            if (mdblUserNo == 0) {
                return;
            }
            // Option 10 chooses the print menu: non-zero opens QV2XD602, zero opens QV2XD601. Both
            // leave the form visible.
            if (option(10) != 0) {
                gv::outside::HandOffLibrary& menu = *openHandOff(QStringLiteral("QV2XD602"));
                menu.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
                // Customer number 0 is handed although the check above requires a customer; the
                // vehicle number alone identifies the subject. The other menu gets no UserNo at
                // all.
                menu.hand(QStringLiteral("UserNo"), 0);
                menu.hand(QStringLiteral("VehiNo"), shownVehicle);
                handContext(menu, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE"});
                menu.show(0);
            } else {
                gv::outside::HandOffLibrary& menu = *openHandOff(QStringLiteral("QV2XD601"));
                menu.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
                menu.hand(QStringLiteral("VehiNo"), shownVehicle);
                handContext(menu, {u"TitleName1", u"TitleName3", u"ID", u"TCODE", u"BCODE"});
                menu.show(0);
            }
            break;
        }
        case 9: {
            gv::outside::VehiclePickerLibrary& list = *openVehicleList(3);
            list.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
            list.hand(QStringLiteral("TitleName1"), gstrTitleName1);
            // This list has its own second title, so the titles are handed one by one and
            // handContext is left with the three codes.
            list.hand(QStringLiteral("TitleName2"), QStringLiteral("削除済車両一覧／車両情報 - "));
            list.hand(QStringLiteral("TitleName3"), gstrTitleName3);
            list.hand(QStringLiteral("PickMode"), 3);
            // The search mode and key are those held by the form, so unlike the other lists this
            // one is not fixed to searching by number.
            list.hand(QStringLiteral("SelMode"), mlngUserSelMode);
            list.hand(QStringLiteral("SelKey"), mstrUserSelKey);
            handContext(list, {u"ID", u"TCODE", u"BCODE"});
            list.show(0);
            break;
        }
        case 10: {
            // The check is on the stored vehicle number, so a vehicle not yet saved under a number
            // gets no mail screen.
            if (mdblVehiNo == 0) {
                return;
            }
            gv::outside::HandOffLibrary& mail = *openHandOff(QStringLiteral("QV2XDP71"));
            mail.hand(QStringLiteral("BCODE"), glngBCODE);
            mail.hand(QStringLiteral("CallPGName"), QStringLiteral("QV2XD112"));
            mail.hand(QStringLiteral("CallMode"), 0);
            mail.hand(QStringLiteral("TCODE"), glngTCODE);
            mail.hand(QStringLiteral("TitleName1"), gstrTitleName1);
            mail.hand(QStringLiteral("TitleName3"), gstrTitleName3);
            // The two conditions are SQL fragments with a leading space, so they can be appended
            // to other text. With customer 12 and vehicle 345 they read " [TUser-No] IN (12)" and
            // " [TVehi-No] IN (345)".
            mail.hand(QStringLiteral("UserWhere"),
                      QStringLiteral(" [TUser-No] IN (") + decimal(mdblUserNo) + u')');
            mail.hand(QStringLiteral("VehiWhere"),
                      QStringLiteral(" [TVehi-No] IN (") + decimal(mdblVehiNo) + u')');
            showInstead(mail);
            break;
        }
        // Index 5 has no case and, like any other unlisted index, does nothing here.
        default:
            break;
    }
}

}  // namespace garavio::vehicle_info
