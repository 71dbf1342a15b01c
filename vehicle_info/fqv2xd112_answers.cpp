// What the vehicle form does with the answers of the pickers and of the libraries it opens: each
// answers when its own window closes. A close asked for with lngNextProc 1 runs up the chain:
// this form closes too and hands 1 on to its own caller.

#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "outside/postal_codes.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/fqv2xd112_constants.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/type_designation.h"

namespace garavio::vehicle_info {

namespace {

// A number as the owner answer's fields show it: without leading zeros, 0 as nothing.
QString plainNumber(const gv::Value& v) {
    // "00123" becomes "123", "000" becomes empty, and a text such as "A12" comes back trimmed but
    // otherwise unchanged.
    const QString text = gv::vb::cstr(v).trimmed();
    if (!gv::vb::isNumeric(text)) {
        return text;
    }
    const double number = gv::vb::cdbl(gv::Value(text));
    return number == 0 ? QString() : gv::vb::cstr(gv::Value(number));
}

// What a library's close does besides the chain rule, by library (the libraries that answer
// only their next step).
struct AfterClose {
    const char16_t* library;
    bool restoresContext;  // branch and store back to the form's own
    bool showsForm;        // the form shows itself again
    bool focusesClose;     // the close button takes the focus
};
// A library opened through openHandOff needs a row here, even one without flags like QV2BKRUN:
// libraryClosed applies the chain rule and the release only to libraries it finds in this table.
// The program after a save is the exception and is handled before the search.
constexpr AfterClose kAfterClose[] = {
    {u"QV2BKRUN", false, false, false}, {u"QV2XD102", true, true, false},  {u"QV2XD10J", true, true, false},
    {u"QV2XD10R", true, false, false},  {u"QV2XD11L", true, false, true},  {u"QV2XD121", true, true, false},
    {u"QV2XD122", true, true, false},   {u"QV2XD601", false, true, false}, {u"QV2XD602", false, true, false},
    {u"QV2XDP71", false, true, false},
};

const QString kVehicleList = QStringLiteral("QV2XD111");
const QString kPendingWork = QStringLiteral("QV2XD122A");

}  // namespace

// --- the vehicle library's pickers -------------------------------------------------------

void FQV2XD112::connectVehicleLibrary() {
    // Runs once for each library object, from formLoad. The connections end with that object, so
    // nothing has to be disconnected at unload.
    CQV2CCMNVEHI* vehicles = gclsQV2XCCMNVEHI.get();
    connect(
        vehicles, &CQV2CCMNVEHI::MakerSelect, this,
        [this](bool chosen, const gv::Value& maker, const gv::Value& makerName, const gv::Value& indexCode,
               const gv::Value& modelCode, const gv::Value&, const gv::Value& modelNameWide) {
            // The signal's sixth value, left unnamed above, is not passed on.
            makerChosen(chosen, maker, makerName, indexCode, modelCode, modelNameWide);
        });
    connect(vehicles, &CQV2CCMNVEHI::BShapeSelect, this,
            [this](bool chosen, const gv::Value& code, const gv::Value& name) {
                if (!chosen) {
                    return;
                }
                // The Tag keeps the code while the text shows its name. The code goes into the
                // record before refreshDerivedCodes, so the record already holds the new choice
                // when the codes are worked out again.
                xFVehi(4)->setTag(gv::vb::cstr(code));
                xFVehi(4)->setText(gv::vb::cstr(name));
                mcolVehi->SetValue(u"TVehi-BodyKeijyo", xFVehi(4)->Tag());
                refreshDerivedCodes();
            });
    connect(vehicles, &CQV2CCMNVEHI::SikyokuSelect, this,
            [this](bool chosen, const gv::Value& code, const gv::Value& name) {
                if (chosen) {
                    // Only the field changes here; unlike the body shape above, the choice is not
                    // written to the record at once.
                    xFVehi(0)->setTag(gv::vb::cstr(code));
                    xFVehi(0)->setText(gv::vb::cstr(name));
                }
            });
    connect(vehicles, &CQV2CCMNVEHI::DakokuSelect, this, [this](bool chosen, const gv::Value& engraving) {
        // Only the field whose button opened the picker takes the engraving.
        if (chosen && (mintPickerIndex == 3 || mintPickerIndex == 4)) {
            // Button 3 leads to field 20 and button 4 to field 32, so mintPickerIndex must still
            // hold the button that opened the picker.
            xFVehi(mintPickerIndex == 3 ? 20 : 32)->setText(gv::vb::cstr(engraving));
        }
    });
    connect(vehicles, &CQV2CCMNVEHI::TensuSelect, this, [this](bool chosen, const gv::Value& table) {
        if (chosen) {
            // The table itself goes only into the record; the button's colour is the visible sign
            // that one was chosen.
            xCmdBtn1(0)->setBackColor(kComputedColour);
            mcolVehi->SetValue(u"TVehi-ETC", table);
        }
    });
    connect(vehicles, &CQV2CCMNVEHI::OwnerSelect, this,
            [this](const gv::Value& owner) { ownerChosen(owner); });
    connect(vehicles, &CQV2CCMNVEHI::SettingRuikataData, this,
            [this](std::int32_t status) { typeDesignationLooked(status); });
}

void FQV2XD112::makerChosen(bool chosen, const gv::Value& maker, const gv::Value& makerName,
                            const gv::Value& indexCode, const gv::Value& modelCode,
                            const gv::Value& modelNameWide) {
    if (!chosen) {
        return;
    }
    xFVehi(5)->setTag(gv::vb::cstr(maker));
    xFVehi(5)->setText(gv::vb::cstr(makerName));
    const QString index = gv::vb::cstr(indexCode);
    const QString model = gv::vb::cstr(modelCode);
    // The pair is kept whole or not at all: "12" and "345" give "12,345", and if either is empty
    // the Tag is emptied too, so no half pair is left behind.
    xFVehi(19)->setTag(!index.isEmpty() && !model.isEmpty() ? index + u',' + model : QString());
    xFVehi(19)->setText(gv::vb::cstr(modelNameWide));
}

void FQV2XD112::ownerChosen(const gv::Value& owner) {
    const QVariantList values = owner.toList();
    // The size is tested first because entries 0 to 11 are read below. A short list, or a first
    // value other than 1, leaves the fields as they were.
    if (values.size() < 12 || gv::vb::cdbl(gv::vb::nz(TextToValue(gv::vb::cstr(values[0])), 0)) != 1) {
        return;
    }
    xFVehi(40)->setText(gv::vb::cstr(values[1]));
    xFVehi(41)->setText(plainNumber(values[2]));
    xFVehi(42)->setText(plainNumber(values[3]));
    xFVehi(43)->setText(plainNumber(values[4]));
    xFVehi(44)->setText(plainNumber(values[5]));
    xFVehi(36)->setText(gv::vb::cstr(values[6]));
    xFVehi(35)->setText(gv::vb::cstr(values[7]));
    xFVehi(37)->setText(gv::vb::cstr(values[8]));
    // The values do not follow the order of the fields: the last one belongs to field 38, between
    // the address lines that values 8 and 9 fill.
    xFVehi(38)->setText(plainNumber(values[11]));
    xFVehi(39)->setText(gv::vb::cstr(values[9]));
    xFVehi(104)->setText(gv::vb::cstr(values[10]));
    // Called after the last owner field is set, so that it works on the complete new owner and not
    // on a mix of old and new.
    SetOwnerUserSameAs();
}

void FQV2XD112::typeDesignationLooked(std::int32_t lngStatus) {
    // Any status but 1 and 2 changes nothing on the form and puts the focus back on field 33.
    if (lngStatus != 1 && lngStatus != 2) {
        xFVehi(33)->SetFocus();
        return;
    }
    gclsQV2XCCMNVEHI->SpecToInfoSet();
    // Flag 1 shows the record in memory. With 0 the stored vehicle would be read again in place of
    // what SpecToInfoSet has just prepared.
    VehiInfo_Display(mdblVehiNo, 1);
    const DesignationCodes codes = designationCodes(
        *mclsTTax, gv::vb::cstr(mcolVehi->GetValue(u"TVehi-Katasiki")), exGasEntriesOf(*xCVehi(19)));
    selectCode(19, QString::number(codes.exhaustGas), true);
    selectCode(20, QString::number(codes.hybrid), true);
    selectCode(21, gv::vb::cstr(mcolVehi->GetValue(u"TVehi-FuelCost")), true);
    // The record's own code comes first. Only when it selects no entry, leaving the index below 0,
    // is the code worked out from the model tried, and only if it is above 0.
    if (xCVehi(21)->ListIndex() < 0 && codes.fuelEconomy > 0) {
        selectCode(21, QString::number(codes.fuelEconomy), false);
    }
    xFVehi(20)->SetFocus();
}

gv::outside::PostalCodeLibrary& FQV2XD112::postalCodeLibrary() {
    return gv::outside::postalCodesFor(
        mclsQV2CZIP, {gstrTitleName1, gstrTitleName2, gstrTitleName3, this},
        [this](gv::outside::PostalCodeLibrary& made) {
            // Connected only when an object is newly made. Connecting a kept one again would run
            // addressChosen twice for one answer.
            connect(&made, &gv::outside::PostalCodeLibrary::JCdSelect, this,
                    [this](bool chosen, const QString& c1, const QString& c2, const QString& c3,
                           const QString& n1, const QString& n2, const QString& n3, const QString&) {
                        addressChosen(chosen, {c1, c2, c3}, {n1, n2, n3});
                    });
        });
}

void FQV2XD112::addressChosen(bool chosen, const QStringList& codes, const QStringList& names) {
    struct Block {
        int picker;
        int line1, tyome, line2, line3;
        int firstCode;
    };
    // Each row ties a picker button to its four address fields and the first of three consecutive
    // code fields: button 7 fills codes 42 to 44, button 9 fills 51 to 53 and button 10 fills 57
    // to 59.
    static constexpr Block kBlocks[] = {
        {7, 37, 38, 39, 104, 42}, {9, 47, 48, 49, 105, 51}, {10, 54, 55, 56, 106, 57}};
    if (!chosen) {
        return;
    }
    for (const Block& block : kBlocks) {
        if (block.picker != mintPickerIndex) {
            continue;
        }
        for (int line : {block.line1, block.tyome, block.line2, block.line3}) {
            // All four lines are emptied first because the fitting below is given only two of
            // them; otherwise the other two would keep parts of the previous address.
            xFVehi(line)->setText(QString());
        }
        // The names are joined without a separator into one address, which is then fitted to the
        // two lines.
        gv::outside::fitAddressLines(names.join(QString()), *xFVehi(block.line1), *xFVehi(block.line2));
        for (int i = 0; i < 3; ++i) {
            // value() answers an empty string past the end of the list, so a missing code blanks
            // its field.
            xFVehi(block.firstCode + i)->setText(codes.value(i));
        }
    }
}

// --- the check box of the seats ------------------------------------------------------------

void FQV2XD112::xCheck1_Click() {
    const bool infants = xCheck1(0)->Value() == 1;
    xCheck1(0)->setCaption(infants ? QStringLiteral("幼児") : QStringLiteral("乗車"));
    // The frames are switched before the focus moves, because a field inside a hidden frame could
    // not take it.
    Frame2(0)->setVisible(!infants);
    Frame2(1)->setVisible(infants);
    xFVehi(infants ? 6 : 8)->SetFocus();
    mcolVehi->SetValue(u"TVehi-ChildFlg", std::int16_t(infants ? 1 : 0));
    // While the form loads the codes stand as stored.
    if (Tag().isEmpty()) {
        refreshDerivedCodes();
    }
}

// --- the libraries the form opens ------------------------------------------------------------

void FQV2XD112::closeWithLibrary() {
    // The global tells this form's caller to close as well. The close itself waits for the timer,
    // so the library's signal can return before the form that owns the library object is gone.
    glngNextProc = 1;
    mCloseTimer->arm(gintUnloadDelay);
}

// The form shares these globals with the libraries it opens, so its own branch and store are put
// back after an answer.
void FQV2XD112::restoreContext() {
    glngBCODE = mlngBCODE;
    glngTCODE = mlngTCODE;
}

void FQV2XD112::keepLibrary(const QString& library, std::unique_ptr<QObject> object) {
    // The old object is released first. Assigning over it would delete it on the spot, possibly
    // while its own signal is still running.
    releaseLibrary(library);
    mLibraries[library] = std::move(object);
}

void FQV2XD112::releaseLibrary(const QString& library) {
    const auto held = mLibraries.find(library);
    if (held == mLibraries.end()) {
        return;
    }
    // Let go once the signal that reported the close has returned.
    held->second.release()->deleteLater();
    // After release() the entry holds a null pointer, so erasing it deletes nothing; the object
    // now belongs to the event loop.
    mLibraries.erase(held);
}

bool FQV2XD112::holdsLibrary(const QString& library) const {
    // These two libraries have typed members of their own and are not in the map, so they must be
    // asked for separately.
    if (library == QStringLiteral("QV2XD101")) {
        return mclsQV2XD101 != nullptr;
    }
    if (library == QStringLiteral("QV2CZIP")) {
        return mclsQV2CZIP != nullptr;
    }
    return mLibraries.count(library) != 0;
}

// Deletes the objects at once, unlike releaseLibrary, so it must not be called from inside a
// signal of one of them.
void FQV2XD112::releaseLibraries() {
    mclsQV2XD101.reset();
    mclsQV2CZIP.reset();
    mLibraries.clear();
}

gv::outside::HandOffLibrary* FQV2XD112::openHandOff(const QString& library) {
    // A failed creation raises here, before keepLibrary, so an object already held under this name
    // stays in place.
    auto object = gv::outside::createEntryObject<gv::outside::HandOffLibrary>(library);
    gv::outside::HandOffLibrary* handOff = object.get();
    // The name is captured by value because the caller's string may be gone when the answer comes.
    // The raw pointer stays valid after the move below, which passes on ownership without moving
    // the object.
    connect(handOff, &gv::outside::HandOffLibrary::TerminateForm, this,
            [this, library](std::int32_t lngNextProc) { libraryClosed(library, lngNextProc); });
    keepLibrary(library, std::move(object));
    return handOff;
}

gv::outside::VehiclePickerLibrary* FQV2XD112::openVehicleList(std::int32_t listMode) {
    // Remembered for vehicleListClosed, which takes over a chosen vehicle only when the list was
    // opened in mode 3.
    mlngListShowMode = listMode;
    auto object = gv::outside::createEntryObject<gv::outside::VehiclePickerLibrary>(kVehicleList);
    gv::outside::VehiclePickerLibrary* list = object.get();
    connect(list, &gv::outside::VehiclePickerLibrary::TerminateForm, this,
            [this](std::int32_t lngNextProc, double, double vehicle, std::int32_t, const QString&) {
                vehicleListClosed(lngNextProc, vehicle);
            });
    keepLibrary(kVehicleList, std::move(object));
    return list;
}

gv::outside::PendingWorkLibrary* FQV2XD112::openPendingWork() {
    auto object = gv::outside::createEntryObject<gv::outside::PendingWorkLibrary>(kPendingWork);
    gv::outside::PendingWorkLibrary* pending = object.get();
    // The library reports its two windows through separate signals, and the flag tells
    // pendingWorkClosed which one closed: true for the marking window, false for the list.
    connect(pending, &gv::outside::PendingWorkLibrary::Terminate122ADDForm, this,
            [this](std::int32_t lngNextProc, std::int32_t) { pendingWorkClosed(lngNextProc, true); });
    connect(pending, &gv::outside::PendingWorkLibrary::Terminate122AForm, this,
            [this](std::int32_t lngNextProc, std::int32_t) { pendingWorkClosed(lngNextProc, false); });
    keepLibrary(kPendingWork, std::move(object));
    return pending;
}

void FQV2XD112::libraryClosed(const QString& library, std::int32_t lngNextProc) {
    if (library == kPostSave) {
        // The program after a save reports its own status, never a close of the chain.
        releaseLibrary(library);
        return;
    }
    for (const AfterClose& after : kAfterClose) {
        if (library != QStringView(after.library)) {
            continue;
        }
        // Done before the test for 1, so the globals hold this form's branch and store even when
        // the whole chain closes.
        if (after.restoresContext) {
            restoreContext();
        }
        if (lngNextProc == 1) {
            // Returns without releasing the library; releaseLibraries clears it when the form
            // unloads.
            closeWithLibrary();
            return;
        }
        if (after.showsForm) {
            show();
        }
        // Of the libraries in the table, only this one has the stored mileage and point table read
        // again, before its object is let go.
        if (library == QStringView(u"QV2XD122")) {
            vehicleAfterVoucher();
        }
        releaseLibrary(library);
        if (after.focusesClose) {
            xCmdBtn(11)->SetFocus();
        }
        return;
    }
}

void FQV2XD112::vehicleAfterVoucher() {
    // Without a vehicle number there is no stored row to read, and without a record there is
    // nowhere to put the values.
    if (mdblVehiNo <= 0 || mcolVehi == nullptr) {
        return;
    }
    const QStringList columns{QStringLiteral("TVehi-ActKm"), QStringLiteral("TVehi-ETC")};
    const QList<gv::Value> stored = readValues(
        u"TVehiInfo", columns, QStringLiteral("[TVehi-No]=") + gv::vb::cstr(gv::Value(mdblVehiNo)));
    // An answer of another length than the column list leaves both record and form as they are.
    if (stored.size() != columns.size()) {
        return;
    }
    for (qsizetype i = 0; i < columns.size(); ++i) {
        mcolVehi->SetValue(columns[i], stored[i]);
    }
    // A later 更新 writes the field back: it must hold what the voucher stored.
    xNVehi(18)->setValue(gv::vb::nz(stored[0], 0));
    // Taken from the control after it was set, so the Tag agrees with what the control really
    // holds.
    xNVehi(18)->setTag(gv::vb::cstr(xNVehi(18)->Value()));
}

// Sends the chosen customer to the part of the form whose button opened the picker: 6 owner, 8
// user, 11 customer, 12 billing customer. Number 0 means that none was chosen; the search mode and
// key are remembered even then.
void FQV2XD112::customerChosen(std::int32_t lngNextProc, double dblSelUserCD, const QString& strSelUserName,
                               std::int32_t lngSelMode, const QString& strSelKey) {
    restoreContext();
    if (lngNextProc == 1) {
        closeWithLibrary();
        return;
    }
    const QString number = gv::vb::cstr(gv::Value(dblSelUserCD));
    switch (mintPickerIndex) {
        case 6:
            mlngOwnerSelMode = lngSelMode;
            mstrOwnerSelKey = strSelKey;
            if (dblSelUserCD != 0) {
                xFVehi(41)->setText(number);
                UserInfo_Display(dblSelUserCD, 41);
                SetOwnerUserSameAs();
            }
            break;
        case 8:
            // Buttons 8, 11 and 12 share this one pair of search mode and key, so each overwrites
            // what the others left; the owner's button 6 has its own pair.
            mlngUserSelMode = lngSelMode;
            mstrUserSelKey = strSelKey;
            if (dblSelUserCD != 0) {
                xFVehi(50)->setText(number);
                UserInfo_Display(dblSelUserCD, 50);
                SetOwnerUserSameAs();
            }
            break;
        case 11:
            mlngUserSelMode = lngSelMode;
            mstrUserSelKey = strSelKey;
            if (dblSelUserCD != 0) {
                UserInfo_Display(dblSelUserCD, 11);
            }
            break;
        case 12:
            mlngUserSelMode = lngSelMode;
            mstrUserSelKey = strSelKey;
            if (dblSelUserCD != 0) {
                xfCmdBtn(12)->setTag(QString());
                mdblSeikyuUserNo = dblSelUserCD;
                // Customer 123 is shown as "123※" followed by the name, while the Tag holds the
                // bare "123".
                xFVehi(61)->setText(number + QStringLiteral("※") + strSelUserName);
                xFVehi(61)->setTag(number);
                xFVehi(61)->setBackColor(kComputedColour);
            }
            break;
        default:
            break;
    }
    if (mclsQV2XD101 != nullptr) {
        // This code runs inside a signal of the very object being let go, so it is deleted later
        // and not here. On the closing path above it stays held until the form unloads.
        mclsQV2XD101.release()->deleteLater();
    }
}

void FQV2XD112::vehicleListClosed(std::int32_t lngNextProc, double gdblSelVehiCD) {
    restoreContext();
    if (lngNextProc == 1) {
        closeWithLibrary();
        return;
    }
    // A vehicle is taken over only from the list of deleted ones and only with a number other than
    // 0; in mode 1 the selection is ignored.
    if (mlngListShowMode == 3 && gdblSelVehiCD != 0) {
        // Mode and number are set before the display, so the calls below already see the new
        // vehicle.
        mlngShowMode = 1;
        mdblVehiNo = gdblSelVehiCD;
        VehiInfo_Display(gdblSelVehiCD, 0);
        SetCategoryColors();
        xCmdBtn(0)->SetFocus();
    }
    show();
    releaseLibrary(kVehicleList);
}

void FQV2XD112::pendingWorkClosed(std::int32_t lngNextProc, bool marking) {
    if (!marking) {
        // The list screen's close asks nothing of this form, not even with 1.
        releaseLibrary(kPendingWork);
        return;
    }
    // 1 closes this form too, 0 shows it again, and another value does neither. The object is
    // released in all three cases, unlike in libraryClosed, where an answer of 1 leaves it to the
    // unload.
    if (lngNextProc == 1) {
        closeWithLibrary();
    } else if (lngNextProc == 0) {
        show();
    }
    releaseLibrary(kPendingWork);
}

}  // namespace garavio::vehicle_info
