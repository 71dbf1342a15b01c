// The estimate form's buttons: the row above the command bar (the customer's address on a map,
// the detail dialogs, the model picker, the auction listing sheet) and the small buttons beside
// the fields (the vehicle library's pickers, the customer, vehicle and postal-code libraries and
// the price dialogs), with the one way every dialog opens.
#include <QHash>
#include <QUrl>
#include <QWidget>

#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/estimate_dialogs.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/fqv2vseo05.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/era_fields.h"
#include "foundation/sys_settings.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/browser/browser.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/kana.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The web map the customer's address is shown on when the workstation names none.
const QString kDefaultMapBase = QStringLiteral("https://www.google.com");
// The error number openMap throws when the browser will not open the address; the message thrown
// with it carries the readable address.
constexpr std::int32_t kBrowserRefused = -2147467259;

// The table is built on the first call, so a dialog can be registered from another source file's
// start-up code whatever order those run in. The reference handed out is to the one shared table,
// which registerEstimateDialog changes in place.
QHash<QString, EstimateDialog>& dialogs() {
    static QHash<QString, EstimateDialog> known{
        {QStringLiteral("FQV2VSEO05"), {[]() -> gv::ui::Form* { return new FQV2VSEO05(); }}},
        {QStringLiteral("FQV2VSEO06"), {[]() -> gv::ui::Form* { return new FQV2VSEO06(); }}},
    };
    return known;
}

// The number of a detail dialog (FQV2VSEO02 to FQV2VSEO13) for its return; 0 for the sheet.
int dialogNumber(const QString& name) {
    // "FQV2VSEO07" leaves "07" and gives 7. "AFQV2VSEO_AA" does not start with the prefix and
    // gives 0, which openDialog takes as a dialog whose return is not watched.
    static const QString prefix = QStringLiteral("FQV2VSEO");
    return name.startsWith(prefix) ? name.mid(prefix.size()).toInt() : 0;
}

// The vehicle library's pickers are handed a field's tag, not the text it shows.
QString tagCode(const gv::ui::Control& control) {
    return control.Tag();
}

// Brings a control over the controls it overlaps.
void toFront(gv::ui::Control& control) {
    // A control without a widget is passed over, so callers need not test for one.
    if (QWidget* widget = control.widget()) {
        widget->raise();
    }
}

}  // namespace

// A name registered twice keeps the later entry, so a registration can also replace one of the two
// dialogs the table starts with.
void registerEstimateDialog(const QString& name, EstimateDialog dialog) {
    dialogs().insert(name, std::move(dialog));
}

// An unknown name gives an empty entry, not an error; openDialog therefore tests show and create
// before it calls either.
EstimateDialog estimateDialog(const QString& name) {
    return dialogs().value(name);
}

// --- the dialogs -----------------------------------------------------------------------------

gv::ui::Form* FQV2VSEO01::openDialog(const QString& name) {
    // Opens the dialog registered under the name and files it in mfrmDialogs, where dialog() finds
    // it again. An entry with its own show function takes precedence: it displays its form itself,
    // and neither the deletion on unload nor the watching below is set up for it. A name with
    // neither function gives null, and nothing opens.
    const EstimateDialog registered = estimateDialog(name);
    if (registered.show) {
        gv::ui::Form* preview = registered.show();
        mfrmDialogs.insert(name, preview);
        return preview;
    }
    if (!registered.create) {
        return nullptr;
    }
    gv::ui::Form* form = registered.create();
    mfrmDialogs.insert(name, form);
    // The form was made with a plain new and no owner here, so it has to delete itself when it is
    // unloaded. This and the watching are set before the form is shown, so that a return is
    // already looked for when the person can first close it.
    form->setDeleteOnUnload(true);
    if (const int number = dialogNumber(name); number != 0) {
        watchDialog(*form, number);
    }
    form->show(this);
    return form;
}

// Null for a name that has not been opened.
gv::ui::Form* FQV2VSEO01::dialog(const QString& name) const {
    return mfrmDialogs.value(name);
}

// --- wiring ----------------------------------------------------------------------------------

void FQV2VSEO01::wireHeaderEntry() {
    // Connects the header's buttons, text fields, era lists, branch list and navigation list to
    // their handlers. The handlers get the index from the event, so one function serves a whole
    // control array. Controls that can take the focus away from the navigation list hide it when
    // they get it.
    for (gv::ui::CmdBtn* button : xCmdBtn1.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn1_Click(e.index); });
        button->on(Ev::GotFocus, [this](Event&) { vsUserNavi()->setVisible(false); });
    }
    for (gv::ui::CmdBtn* button : xVSCmd.all()) {
        // The loan clearance and the body price's tax toggle answer with the amount handling.
        if (button->index() != 11 && button->index() != 16) {
            button->on(Ev::Click, [this](Event& e) { xVSCmd_Click(e.index); });
        }
    }
    for (gv::ui::Field* field : xFVS.all()) {
        field->on(Ev::Change, [this](Event& e) { xFVS_Change(e.index); });
        field->on(Ev::GotFocus, [this](Event& e) { xFVS_GotFocus(e.index); });
        field->on(Ev::LostFocus, [this](Event& e) { xFVS_LostFocus(e.index); });
        field->on(Ev::KeyPress, [](Event& e) {
            // Codes and numbers: digits and the editing keys only.
            static const QList<int> kDigitsOnly{4, 5, 6, 7, 8, 9, 11};
            // Backspace (8) and Enter (13) pass; another character that is no digit is set to 0,
            // which drops it before it reaches the field. Fields outside the list above take any
            // text.
            if (kDigitsOnly.contains(e.index) && e.keyAscii != 8 && e.keyAscii != 13 &&
                (e.keyAscii < '0' || e.keyAscii > '9')) {
                e.keyAscii = 0;
            }
        });
    }
    // A click on the chassis number looks its vehicles up again.
    xFVS(12)->on(Ev::DblClick, [this](Event&) { xFVS_Change(12); });
    // Esc gives the customer's name back as it was and closes the list its typing opened.
    xFVS(14)->on(Ev::KeyDown, [this](Event& e) {
        if (e.keyCode == gv::ui::VkEscape) {
            vsUserNavi()->setVisible(false);
        }
    });
    xKana1()->on(Ev::GotFocus, [this](Event&) { vsUserNavi()->setVisible(false); });
    for (gv::ui::Combo* era : xCDgg.all()) {
        // The first registration's year follows its era at 9, the later dates' one place early.
        const int date = era->index();
        // The index formula skips one date field after the third era: era 2 goes with date field 6
        // and era 3 with 9, but era 4 with 11 and era 5 with 14. A date field added or moved on
        // the form shifts these pairs.
        EnterEraByMark(*era, *xNDate(date <= 3 ? 3 * date : 3 * date - 1));
        era->on(Ev::GotFocus, [this](Event&) { vsUserNavi()->setVisible(false); });
        era->on(Ev::KeyDown, [](Event& e) {
            if (e.keyCode == 13) {
                e.keyCode = 0;
            }
        });
        era->on(Ev::KeyPress, [](Event& e) {
            if (e.keyAscii != 8 && e.keyAscii != 13 && (e.keyAscii < '0' || e.keyAscii > '9')) {
                e.keyAscii = 0;
            }
        });
        era->on(Ev::LostFocus, [this](Event& e) { xCDgg_LostFocus(e.index); });
    }
    gv::ui::Combo& branches = *xCVSK(0);
    branches.on(Ev::Click, [this](Event&) { xCVSK_Click(); });
    // The text at the moment of focus is what xCVSK_Click compares with. While the tag is empty it
    // ignores clicks, so filling the list during loading does not rewrite the estimate's branch,
    // and choosing the same entry again does nothing.
    branches.on(Ev::GotFocus, [&branches](Event&) { branches.setTag(branches.Text()); });
    branches.on(Ev::KeyDown, [](Event& e) {
        // Enter, Up and Down are swallowed, so the arrow keys cannot step the estimate through
        // other branches; each change would re-read settings and overwrite the memo lines.
        if (e.keyCode == 13 || e.keyCode == 38 || e.keyCode == 40) {
            e.keyCode = 0;
        }
    });
    branches.on(Ev::KeyPress, [](Event& e) {
        if (e.keyAscii != 8 && e.keyAscii != 13) {
            e.keyAscii = 0;
        }
    });
    branches.on(Ev::LostFocus, [this, &branches](Event&) {
        // Left without a chosen entry, the list goes back to the branch and store in glngBCODE and
        // glngTCODE, the codes the last accepted choice set.
        if (branches.ListIndex() < 0) {
            branches.setListIndex(FindListIndex(glngBCODE, glngTCODE, branches));
        }
    });
    gv::ui::Grid& navigation = *vsUserNavi();
    navigation.on(Ev::DblClick, [this](Event&) { vsUserNavi_Choose(); });
    // Enter chooses the marked row just as a double click does.
    navigation.on(Ev::KeyDown, [this](Event& e) {
        if (e.keyCode == 13) {
            vsUserNavi_Choose();
        }
    });
    navigation.on(Ev::GotFocus, [this](Event&) {
        toFront(*vsUserNavi());
        LaNaviInfo()->setVisible(false);
    });
    // The notice gives way to the list: the list comes to the front and takes the focus. The
    // caption is emptied here, whereas the list's own focus handler just hides the notice.
    LaNaviInfo()->on(Ev::Click, [this](Event&) {
        toFront(*vsUserNavi());
        LaNaviInfo()->setCaption(QString());
        LaNaviInfo()->setVisible(false);
        vsUserNavi()->SetFocus();
    });
}

// --- the lower button row ------------------------------------------------------------------

void FQV2VSEO01::xCmdBtn1_Click(int index) {
    if (index < 0 || index > 7) {
        return;
    }
    // Taking the focus makes the field being typed in lose it, and doEvents lets the waiting
    // events run. The field's LostFocus work, such as working back a typed sales total, is then
    // done before a dialog reads the form.
    xCmdBtn1(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    // The dialogs that read what is typed but not yet gathered: a gathering that failed has
    // shown its error, and its half-gathered records are not handed on.
    const auto gathered = [this] {
        SetEstOrder();
        return collected();
    };
    switch (index) {
        case 0:
            openMap();
            break;
        case 1:
            openDialog(QStringLiteral("FQV2VSEO07"));
            break;
        case 2:
            openDialog(QStringLiteral("FQV2VSEO08"));
            break;
        case 3:
            if (gathered()) {
                openDialog(QStringLiteral("FQV2VSEO09"));
            }
            break;
        case 4:
            openDialog(QStringLiteral("FQV2VSEO10"));
            break;
        case 5:
            openModelPicker();
            break;
        case 6:
            if (gathered()) {
                openDialog(QStringLiteral("FQV2VSEO12"));
            }
            break;
        default:
            // After the range check above, 7 is the one index that arrives here.
            openListingSheet();
            break;
    }
}

// Builds the address from fields 15 to 18, with the parts narrowed and trimmed. A numeric field 16
// is turned into a plain number and followed by "丁目", so "02" becomes "2丁目"; a field 16 that is
// empty or not numeric is left out altogether.
QString FQV2VSEO01::mapAddress() const {
    const auto part = [this](int field) { return gv::width::narrow(xFVS(field)->Text()).trimmed(); };
    const QString block = xFVS(16)->Text();
    if (!block.isEmpty() && gv::vb::isNumeric(gv::Value(block))) {
        return part(15) + gv::vb::cstr(gv::Value(gv::vb::clng(gv::Value(block)))) + QStringLiteral("丁目") +
               part(17) + part(18);
    }
    return part(15) + part(17) + part(18);
}

// Without an address nothing opens and no message is shown. The base comes from the workstation's
// MapBaseURL setting, with the default above as fallback.
void FQV2VSEO01::openMap() {
    const QString address = mapAddress();
    if (address.isEmpty()) {
        return;
    }
    QString base = SysGetSetting(mobjDbAccess->SettingsFilePath(), QStringLiteral("LocalSetting"),
                                 QStringLiteral("MapBaseURL"), kDefaultMapBase)
                       .trimmed();
    // The path added below begins with its own slash, so the slashes at the end of the setting are
    // taken off, however many there are.
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    // One path segment, encoded: a "#", "?" or "/" in the address cannot change the request.
    const QString url =
        base + QStringLiteral("/maps/place/") + QString::fromLatin1(QUrl::toPercentEncoding(address));
    // Every click opens a new window; an earlier one stays open.
    if (!gv::browser::current().open(QUrl(url))) {
        // The address as a person reads it, not in its encoded form.
        throw gv::RunTimeError(kBrowserRefused, QStringLiteral("ブラウザでアドレスを開けませんでした。（") +
                                                    base + QStringLiteral("/maps/place/") + address + u'）');
    }
    // The browser takes its time to show the page; the form stays usable meanwhile.
    const QPointer<FQV2VSEO01> self(this);
    gv::ui::Env::get().waitProcessing(2000);
    // The form may be closed and deleted during the wait. The guarded pointer is null then, so it
    // has to be tested before mblnConnected, which is a member of the form.
    if (self != nullptr && mblnConnected) {
        SearchIE(url);
    }
}

void FQV2VSEO01::prepareVehicleLibrary() {
    // The library object is shared, so the titles are set again before each of its pickers is
    // shown.
    gclsQV2XCCVEHI->setTitleName1(gstrTitleName1);
    gclsQV2XCCVEHI->setTitleName2(gstrTitleName2);
    gclsQV2XCCVEHI->setTitleName3(gstrTitleName3);
}

void FQV2VSEO01::openModelPicker() {
    // An estimate with a stock number gets no model picker, and no message says so. A body price
    // above zero also stops it, but with a message; an empty price counts as 0 and lets it open.
    if (gdblStockNo != 0) {
        return;
    }
    if (gv::vb::cdbl(gv::vb::nz(xNVS(0)->Value(), 0)) > 0) {
        tell(QStringLiteral("車両本体価格が入力されております"));
        return;
    }
    SetEstOrder();
    if (!collected()) {
        return;
    }
    prepareVehicleLibrary();
    // The vehicle record and the owner form must be in place before ShowShashu, which takes no
    // arguments.
    gclsQV2XCCVEHI->setVehiInfo(gclsCCOLSVH);
    gclsQV2XCCVEHI->setOwnerForm(this);
    gclsQV2XCCVEHI->ShowShashu();
}

void FQV2VSEO01::openListingSheet() {
    const QString path =
        GetStockPicturePath(gv::vb::cstr(gv::vb::nz(gclsCCOLEO->GetValue(u"TVSE-VehiID"), QString())));
    // The path is stored in the button's tag even when it is empty, so that the path of an earlier
    // vehicle does not remain there. The tag is set before the sheet opens.
    xCmdBtn1(7)->setTag(path);
    if (!path.isEmpty()) {
        openDialog(QStringLiteral("AFQV2VSEO_AA"));
    }
}

// --- the small buttons ---------------------------------------------------------------------

void FQV2VSEO01::xVSCmd_Click(int index) {
    // 14 and 15 are no buttons of the form; 11 and 16 answer with the amount handling.
    if (index < 0 || index > 13 || index == 11) {
        return;
    }
    // The same focus change as in xCmdBtn1_Click, needed here above all by the tax breakdown,
    // which reads the amount fields directly.
    xVSCmd(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    switch (index) {
        case 0:
        case 1:
        case 2: {
            prepareVehicleLibrary();
            gclsQV2XCCVEHI->setOwnerForm(this);
            if (index == 0) {
                gclsQV2XCCVEHI->ShowSikyoku(gv::Value(tagCode(*xFVS(8))));
            } else if (index == 1) {
                // The model's tag is a list separated by commas, and its second part is the code:
                // "12,34" gives "34". A tag without a comma leaves the code unset, which the
                // library can tell apart from an empty code.
                const QString model = xFVS(1)->Tag();
                std::optional<gv::Value> modelCode;
                if (model.contains(u',')) {
                    modelCode = gv::Value(model.section(u',', 1, 1));
                }
                gclsQV2XCCVEHI->ShowMaker(gv::Value(tagCode(*xFVS(0))), modelCode);
            } else {
                // A use that is Null, 0 or negative is handed over as no code at all, not as the
                // number 0.
                const double use = gv::vb::cdbl(gv::vb::nz(gclsCCOLSVH->GetValue(u"TVehi-Youto"), 0));
                std::optional<gv::Value> useCode;
                if (use > 0) {
                    useCode = gv::Value(use);
                }
                gclsQV2XCCVEHI->ShowBShape(useCode, gv::Value(tagCode(*xFVS(6))));
            }
            break;
        }
        case 3:
            openCustomerPicker();
            break;
        case 4:
            // Buttons 4 to 8 are also clicked by the W key in xNVS_KeyDown, so what is changed
            // here holds for the key as well.
            openDialog(QStringLiteral("FQV2VSEO02"));
            break;
        case 5:
            openDialog(QStringLiteral("FQV2VSEO03"));
            break;
        case 6:
            openDialog(QStringLiteral("FQV2VSEO04"));
            break;
        case 7:
            SetEstOrder();
            if (collected()) {
                openDialog(QStringLiteral("FQV2VSEO05"));
            }
            break;
        case 8:
            openDialog(QStringLiteral("FQV2VSEO06"));
            break;
        case 9:
            openPostalCodes();
            break;
        case 10:
            openCustomerCard(2, 0);
            break;
        case 12:
            openVehiclePicker();
            break;
        default:
            // The tax breakdown: it reads the amounts as typed, before any gathering.
            for (int field = 2; field <= 7; ++field) {
                // The column comes from the field's own DataField, and an empty amount is stored
                // as 0. Fields 2 to 7 are the same six that kItemTaxes lists with a tax of their
                // own.
                gclsCCOLEO->SetValue(xNVS(field)->DataField(),
                                     gv::Value(gv::vb::cdbl(gv::vb::nz(xNVS(field)->Value(), 0))));
            }
            openDialog(QStringLiteral("FQV2VSEO13"));
            break;
    }
}

void FQV2VSEO01::openCustomerPicker() {
    // The picker is made on first use and kept. Its signal is connected in the same branch, so
    // opening it again does not connect a second time, which would run the return handler twice.
    if (mclsQV2XD101 == nullptr) {
        mclsQV2XD101 =
            gv::outside::createEntryObject<gv::outside::CustomerPickerLibrary>(QStringLiteral("QV2XD101"));
        // With the form as the receiver, the connection ends when the form is destroyed. Of the
        // five values sent, the handler takes the first two.
        connect(mclsQV2XD101.get(), &gv::outside::CustomerPickerLibrary::TerminateForm, this,
                [this](std::int32_t next, double number, const QString&, std::int32_t, const QString&) {
                    mclsQV2XD101_TerminateForm(next, number);
                });
    }
    gv::outside::CustomerPickerLibrary& picker = *mclsQV2XD101;
    picker.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    picker.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    picker.hand(QStringLiteral("TitleName2"), QStringLiteral("得意先選択／得意先情報 - "));
    picker.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    picker.hand(QStringLiteral("PickMode"), 2);
    const QString key = xFVS(14)->Text();
    // What is typed in field 14 decides the search: a number such as 1024 goes over with SelMode
    // 3, other text with SelMode 1. With the field empty, neither a mode nor a key is handed over.
    if (gv::vb::isNumeric(gv::Value(key))) {
        picker.hand(QStringLiteral("SelMode"), 3);
        picker.hand(QStringLiteral("SelKey"), key);
    } else if (!key.isEmpty()) {
        picker.hand(QStringLiteral("SelMode"), 1);
        picker.hand(QStringLiteral("SelKey"), key);
    }
    picker.show(0);
}

void FQV2VSEO01::openVehiclePicker() {
    // The callback passes the picker's return on to the form's own handler, which gets both the
    // customer and the vehicle.
    OpenVehicleSearch(mclsQV2XD111, *this, this, [this](std::int32_t next, double customer, double vehicle) {
        mclsQV2XD111_TerminateForm(next, customer, vehicle);
    });
}

void FQV2VSEO01::openPostalCodes() {
    // A look-up that found an address has released the object the form made at load.
    postalCodeLibrary().ShowJCd(QString(), QString(), QString());
}

gv::outside::CustomerEntryLibrary& FQV2VSEO01::newCustomerEntry() {
    // Unlike the customer picker, this object is made anew on each call and takes the place of the
    // one held before, so its signal has to be connected every time. The member keeps it alive; a
    // caller should not hold the reference past the next call.
    mclsQV2XD102 =
        gv::outside::createEntryObject<gv::outside::CustomerEntryLibrary>(QStringLiteral("QV2XD102"));
    connect(mclsQV2XD102.get(), &gv::outside::CustomerEntryLibrary::TerminateFormEX, this,
            [this](std::int32_t next, double number) { mclsQV2XD102_TerminateFormEX(next, number); });
    return *mclsQV2XD102;
}

gv::outside::DeliveryLibrary& FQV2VSEO01::newDelivery() {
    // Made anew for each use, like the customer entry; its return goes to
    // mclsQV2XVD51_TerminateProc. The caller still has to hand over its values and show it.
    mclsQV2XVD51 = gv::outside::createEntryObject<gv::outside::DeliveryLibrary>(QStringLiteral("QV2XVD51"));
    connect(mclsQV2XVD51.get(), &gv::outside::DeliveryLibrary::TerminateProc, this,
            [this](std::int32_t next, std::int32_t tram) { mclsQV2XVD51_TerminateProc(next, tram); });
    return *mclsQV2XVD51;
}

void FQV2VSEO01::openCustomerCard(std::int32_t screenMode, double customer) {
    // A fresh card holds no values from an earlier opening, so everything it needs is handed over
    // here, before show.
    gv::outside::CustomerEntryLibrary& card = newCustomerEntry();
    card.hand(QStringLiteral("ShowMode"), screenMode);
    card.hand(QStringLiteral("UserNo"), customer);
    card.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    card.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    card.hand(QStringLiteral("ID"), glngID);
    card.hand(QStringLiteral("TCODE"), glngTCODE);
    card.hand(QStringLiteral("BCODE"), glngBCODE);
    // The estimate hides only when the card reports that it was shown; otherwise it stays visible,
    // so the person is not left without a window.
    if (card.show(0)) {
        hide();
    }
}

}  // namespace garavio::estimate
