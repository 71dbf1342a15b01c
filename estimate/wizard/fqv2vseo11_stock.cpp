// A stock vehicle of the dealer as the vehicle sold: typed by its ID on the basics step or picked
// from the stock list, loaded from the vehicle tables (the vehicle, its sales details, its stock
// record and equipment) into the working copy, then shown and worked out again.
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "estimate/estimate_names.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "foundation/sys_text.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "outside/release_later.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/record_snapshot.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// A result of its own beside 0 for success and an error number for a failure, so that the caller
// can tell a vehicle that does not exist from a load that broke off.
constexpr int kNotFound = -100;

// The first row of a statement in a new record; nullptr when there is none.
std::unique_ptr<gv::suite::clsCCOL> firstRow(const QString& sql) {
    gv::db::Recordset rs;
    rs.open(sql, *gcnEstOrder);
    if (rs.eof()) {
        rs.close();
        return nullptr;
    }
    // The row is copied into a record that the caller owns, since the recordset is closed before
    // the return.
    auto row = std::make_unique<gv::suite::clsCCOL>();
    row->LoadRecord(rs);
    rs.close();
    return row;
}

// A value read as text and then as TextToValue reads it: empty text 0, a number a number. Null
// has no text: it fails as the conversion of Null fails.
gv::Value throughText(const gv::Value& value) {
    return TextToValue(gv::vb::cstr(value));
}

}  // namespace

void FQV2VSEO11::wireStockHandlers() {
    xFVSw0(0)->on(Ev::Change, [this](Event& e) { xFVSw0_Change(e.index); });
    xFVSw0(0)->on(Ev::GotFocus, [this](Event& e) { xFVSw0_GotFocus(e.index); });
    xFVSw0(0)->on(Ev::LostFocus, [this](Event& e) { xFVSw0_LostFocus(e.index); });
    xVSCmd0(0)->on(Ev::Click, [this](Event& e) { xVSCmd0_Click(e.index); });
}

// Builds the path only; whether the photo exists is for the caller to check. Photos lie in one
// folder per month of entry: an entry in the third month of year 24 with the ID A1 gives
// 2403/A1_1.jpg under the folder. An empty setting falls back to VSIMAGE in the installation
// folder.
QString FQV2VSEO11::StockPhotoPath(const QString& folderSetting, const QDate& entered, const QString& id) {
    const QString folder = folderSetting.isEmpty()
                               ? QDir(gv::InstallRoot::home()).filePath(QStringLiteral("VSIMAGE"))
                               : folderSetting;
    return folder + u'/' + entered.toString(QStringLiteral("yyMM")) + u'/' + id + QStringLiteral("_1.jpg");
}

// --- the stock vehicle load ---------------------------------------------------------------------

std::int32_t FQV2VSEO11::GetTVSVehiInfo(const QString& id) {
    // Returns 0, kNotFound or the number of the error caught. The vehicle row supplies the stock
    // number, and with it the details, stock record and equipment are found. Both main rows are
    // read before the first write, so a vehicle not found leaves the working copy untouched.
    // Nothing but the tag of the office field changes on screen; xFVSw0_LostFocus does the showing
    // and recalculating.
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, kWizardModule, QStringLiteral("GetTVSVehiInfo"));
    // A load that fails half-way leaves the working copy as it was: a confirm would otherwise
    // hand back a vehicle of two.
    const gv::suite::RecordSnapshot before[] = {
        gv::suite::RecordSnapshot(*gclsQCCOLSVH), gv::suite::RecordSnapshot(*gclsQCCOLSVH2),
        gv::suite::RecordSnapshot(*gclsQCCOLEO), gv::suite::RecordSnapshot(*gclsQCCOLEOL)};
    // The tag belongs to a field and not to a record, so the snapshots do not cover it and it is
    // kept separately.
    const QString officeTag = xFVSw1(kSoldOfficeField)->Tag();
    try {
        trace.setSEQ(100);
        const auto vehicle = firstRow(
            QStringLiteral("SELECT TOP 1 * FROM TVSVehiInfo WHERE [TVehi-DlDate]=0 AND [TVSE-OrderNo]=0 AND "
                           "[TVSE-VehiID]='") +
            SysQuoteSql(id) + QStringLiteral("'"));
        if (vehicle == nullptr) {
            return kNotFound;
        }
        // Made into an SQL literal once and used in each of the queries that follow; a missing
        // number becomes 0.
        const QString stock =
            gv::db::sqlNumber(gv::vb::nz(vehicle->GetValue(u"TVSE-StockNo"), 0), u"TVSE-StockNo");
        trace.setSEQ(200);
        const auto detail = firstRow(
            QStringLiteral("SELECT TOP 1 * FROM TVSVehi2Info WHERE [TVSE-HFLG]=0 AND [TVSE-StockNo]=") +
            stock);
        if (detail == nullptr) {
            return kNotFound;
        }

        trace.setSEQ(300);
        CopyCollection(*vehicle, *gclsQCCOLSVH, 4);
        CopyCollection(*detail, *gclsQCCOLSVH2, 4);

        trace.setSEQ(400);
        const QString price =
            gv::vb::cstr(gv::vb::nz(gclsQCCOLSVH2->GetValue(u"TVSE-SalesPrice"), QString()));
        // The new price is taken from the sales details only when the record has the column, its
        // own price is zero, and the text is neither empty nor a dash.
        if (gclsQCCOLSVH->Exists(u"TVehi-NewBodyPrice") && price != u"-" && !price.isEmpty() &&
            numberIn(gclsQCCOLSVH, u"TVehi-NewBodyPrice") == 0) {
            QString digits = price;
            // The unit for thousands is replaced by three zeros, so 1580千円 is read as 1580000. A
            // conversion that fails here ends in the catch block, and the whole load is undone.
            digits.replace(QStringLiteral("千円"), QStringLiteral("000"));
            gclsQCCOLSVH->SetValue(u"TVehi-NewBodyPrice", gv::Value(gv::vb::clng(gv::Value(digits))));
        }

        trace.setSEQ(500);
        gclsQCCOLEO->SetValue(u"TVSE-VehiID", gclsQCCOLSVH->GetValue(u"TVSE-VehiID"));
        // These columns carry the same name in both records, so one name serves as source and
        // target. The amount after the loop is set apart because its names differ.
        for (const char16_t* column :
             {u"TVSE-SalesMSG1", u"TVSE-SalesMSG2", u"TVSE-SalesMSG3", u"TVSE-SalesMSG4", u"TVSE-SalesMSG5",
              u"TVSE-HKeitai", u"TVSE-Hkikan", u"TVSE-HKm", u"TVSE-ColorNo", u"TVSE-ColorNM", u"TVSE-Shift",
              u"TVSE-KHaikiryou", u"TVSE-Doors", u"TVSE-ShakenDT"}) {
            gclsQCCOLEO->SetValue(column, gclsQCCOLSVH2->GetValue(column));
        }
        gclsQCCOLEO->SetValue(u"TVSE-InAddVL", gclsQCCOLSVH2->GetValue(u"TVSE-TotalGkin"));

        trace.setSEQ(600);
        if (gblnHaiVehiInfo) {
            // The values come back in the order of this list, and the code below picks them by
            // position: a column inserted in the middle would shift the ones after it.
            const QList<gv::Value> record = gobjDbAccess->ReadRow(
                *gcnEstOrder, u"TVSHaiVehiInfo",
                QStringList{QStringLiteral("TVSE-HaiDT"), QStringLiteral("TVSE-HaiTotal"),
                            QStringLiteral("TVSE-JidoushaZei"), QStringLiteral("TVSE-CarState"),
                            QStringLiteral("TVSE-SKNo")},
                QStringLiteral("[TVSE-StockNo]=") + stock);
            // A result shorter than the list yields an empty value instead of a read past its end.
            const auto at = [&record](int i) { return i < record.size() ? record.at(i) : gv::Value(); };
            const gv::Value entered = at(0);
            if (!gv::vb::isNull(entered) && entered.isValid() && gv::vb::isDate(entered)) {
                const QString folder =
                    gv::vb::cstr(gv::vb::nz(gclsCCOLSL->GetValue(u"TSelfInfo-Env1050"), QString()));
                const QString path = StockPhotoPath(folder, gv::vb::cdate(entered).date(), id);
                const QFileInfo photo(path);
                // The path is stored only for an existing file that is not hidden. Otherwise, or
                // without a usable date of entry, the estimate keeps the photo path it had.
                if (photo.isFile() && !photo.isHidden()) {
                    gclsQCCOLEO->SetValue(u"TVSE-PhotoPath", gv::Value(path));
                }
            }
            // A Null in one of these four columns makes the conversion fail, which undoes the
            // whole load.
            gclsQCCOLEO->SetValue(u"TVSE-InVL", throughText(at(1)));
            gclsQCCOLEO->SetValue(u"TVSE-JidoushaZei", throughText(at(2)));
            gclsQCCOLEO->SetValue(u"TVSE-CarState", throughText(at(3)));
            gclsQCCOLEO->SetValue(u"TVSE-SKNo", throughText(at(4)));
        }

        trace.setSEQ(700);
        gclsQCCOLEO->SetValue(u"TVSE-CarTenVL1",
                              gobjDbAccess->ReadRow(*gcnEstOrder, u"TVSVehi2Sobi", u"TVSE-CarTenVL1",
                                                    QStringLiteral("[TVSE-StockNo]=") + stock));

        trace.setSEQ(800);
        // The acquisition tax copied here stands unless RecalcStatutoryCosts works out a tax of
        // its own or the cost class clears it.
        for (const char16_t* column :
             {u"TVSE-ShutokuZei", u"TVSE-RecyclVL", u"TVSE-RecyclJVL", u"TVSE-RecyclSVL", u"TVSE-ReSHDstVL",
              u"TVSE-ReAirbagVL", u"TVSE-ReFlouVL", u"TVSE-ReFlouCDVL"}) {
            gclsQCCOLEOL->SetValue(column, gclsQCCOLSVH2->GetValue(column));
        }
        xFVSw1(kSoldOfficeField)
            ->setTag(gv::vb::cstr(gv::vb::nz(gclsQCCOLSVH->GetValue(u"TVehi-PlateRiku"), 0)));
        return 0;
    } catch (...) {
        // The snapshots put back all four records together, so that no part of the new vehicle
        // stays beside the old one. The error goes to the trace log, and its number tells the
        // caller to stop.
        for (const gv::suite::RecordSnapshot& snapshot : before) {
            snapshot.restore();
        }
        xFVSw1(kSoldOfficeField)->setTag(officeTag);
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
        return error.number;
    }
}

// --- the stock ID field -------------------------------------------------------------------------

void FQV2VSEO11::xFVSw0_Change(int index) {
    if (index != 0) {
        return;
    }
    // While an ID stands in the field, two buttons of the basics step are hidden and two of its
    // text fields are locked. Emptying the field gives them back.
    const bool typed = !xFVSw0(0)->Text().isEmpty();
    xVSCmd1(3)->setVisible(!typed);
    xVSCmd1(0)->setVisible(!typed);
    xFVSw1(0)->setLocked(typed);
    xFVSw1(1)->setLocked(typed);
}

void FQV2VSEO11::xFVSw0_GotFocus(int index) {
    // The tag holds the ID present on entry. It is what xFVSw0_LostFocus compares with and puts
    // back when the new ID is not found.
    xFVSw0(index)->setTag(xFVSw0(index)->Text());
}

// Loads the vehicle only when the ID differs from the tag, so leaving the field unchanged keeps
// edits made since the last load. Code that wants a load in any case empties the tag first.
void FQV2VSEO11::xFVSw0_LostFocus(int index) {
    if (index != 0) {
        return;
    }
    gv::ui::Field& field = *xFVSw0(0);
    const QString id = field.Text();
    if (id == field.Tag()) {
        return;
    }
    std::int32_t result = kNotFound;
    const long live =
        gobjDbAccess->CountRows(*gcnEstOrder, u"TVSHaiVehiInfo",
                                QStringLiteral("[TVSE-DlDate]=0 AND [TVSE-OrderNo]=0 AND [TVSE-VehiID]='") +
                                    SysQuoteSql(id) + QStringLiteral("'"));
    // Exactly one matching row is required. With none or several the result stays at kNotFound and
    // the user gets the message.
    if (live == 1) {
        result = GetTVSVehiInfo(id);
    }
    if (result == kNotFound) {
        gv::ui::messageBox(
            {.text = QStringLiteral("車両整理番号:") + id + QStringLiteral("は在庫車として存在しません。"),
             .title = gstrCaption,
             .icon = gv::ui::MsgIcon::Exclamation});
        // The former ID is put back first, so the field that regains the focus again names the
        // vehicle still in the working copy.
        field.setText(field.Tag());
        field.SetFocus();
        return;
    }
    // A failed load is already logged and undone, so nothing is shown or worked out again.
    if (result != 0) {
        return;
    }
    // The order counts from here: the costs must be in the records before ShowEstimateData shows
    // them. Mode 1 keeps the automobile tax class that the load may have taken from the stock
    // record.
    RecalcStatutoryCosts(1);
    // The form's tag carries this mark while the fields are being filled and is emptied before the
    // handlers for the cost class, the option and the date are run.
    setTag(QStringLiteral("Rady"));
    ShowEstimateData();
    // Run by hand with the first row, which rebuilds the statutory subtotal from the rows just
    // shown.
    xNVSwA3_Change(0);
    xNVS(0)->setValue(numberIn(gclsQCCOLSVH2, u"TVSE-SDBodyPrice"));
    setTag(QString());
    xCVS_Change(7);
    xOpw0_Click(1);
    xNDate_LostFocus(6);
    const gv::ui::Combo& state = *xCVS(1);
    // The list index is tested first because it is negative when no state is chosen, and there is
    // then no item to read.
    if (state.ListIndex() >= 0 && state.ItemData(state.ListIndex()) == 1 &&
        numberIn(gclsQCCOLSVH2, u"TVSE-ShutokuZei") == 0) {
        xNVSw5_Change(0);
    }
}

// --- the stock list -----------------------------------------------------------------------------

void FQV2VSEO11::xVSCmd0_Click(int index) {
    gv::ui::CmdBtn& button = *xVSCmd0(index);
    if (!button.Visible()) {
        return;
    }
    // The button takes the focus and waiting events are handled, so that the field just left is
    // finished with before the list opens.
    button.SetFocus();
    gv::ui::Env::get().doEvents();
    if (index != 0) {
        return;
    }
    xFVSw0(0)->setTag(QString());
    // The list object is made on the first click and its closing signal is connected once, at that
    // moment. gclsQV2XVD111_TerminateForm gives the object up, so a later click makes and connects
    // a new one.
    if (gclsQV2XVD111 == nullptr) {
        gclsQV2XVD111 =
            gv::outside::createEntryObject<gv::outside::StockListLibrary>(QStringLiteral("QV2XVD111"));
        connect(gclsQV2XVD111.get(), &gv::outside::StockListLibrary::TerminateForm, this,
                [this](std::int32_t next, double stockNo, const QString& id, std::int32_t mode,
                       const QString& key) { gclsQV2XVD111_TerminateForm(next, stockNo, id, mode, key); });
    }
    gv::outside::StockListLibrary& list = *gclsQV2XVD111;
    list.hand(QStringLiteral("BCODE"), glngBCODE);
    list.hand(QStringLiteral("TCODE"), glngTCODE);
    list.hand(QStringLiteral("ID"), glngID);
    // Mode and key come from the last pick, so the list is handed the selection the user left it
    // with. All values have to be handed over before the list is shown.
    list.hand(QStringLiteral("SelMode"), mlngStockSelMode);
    list.hand(QStringLiteral("SelKey"), mstrStockSelKey);
    list.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    list.hand(QStringLiteral("TitleName2"), gstrTitleName2);
    list.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    list.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    list.hand(QStringLiteral("PickMode"), 2);
    list.show(0);
}

void FQV2VSEO11::gclsQV2XVD111_TerminateForm(std::int32_t lngNextProc, double dblSelStockNo,
                                             const QString& strSelVehiID, std::int32_t lngSelMode,
                                             const QString& strSelKey) {
    // A next step other than 0 ends the list without loading a vehicle and only moves the focus.
    // With 0, a vehicle counts as picked when its stock number is above zero.
    if (lngNextProc != 0) {
        xCmdBtn(11)->SetFocus();
    } else if (dblSelStockNo > 0) {
        xFVSw0(0)->setText(strSelVehiID);
        mlngStockSelMode = lngSelMode;
        mstrStockSelKey = strSelKey;
        // The empty tag makes the picked ID count as changed, so picking the vehicle already shown
        // loads it afresh. The handler is then called directly, as if the user had typed the ID
        // and left the field.
        xFVSw0(0)->setTag(QString());
        xFVSw0_LostFocus(0);
        xCmdBtn(10)->SetFocus();
    }
    // The list is the sender of the signal being handled, so it must not be destroyed until this
    // call has returned to it.
    gv::outside::releaseLater(gclsQV2XVD111);
}

}  // namespace garavio::estimate
