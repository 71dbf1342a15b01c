/*
 * Loads a voucher by its number into the form's records and grids and shows its header.
 * DenInfo_Get reads the header into gcolDenBase for editing and into gcolDenBaseOld for
 * comparison, then the lines, costs, sums, deposit, staff and apportionment rows. The header comes
 * first because later steps take vehicle, type and deposit number from these two records. When a
 * reversal is asked for, the loaded sale is turned into one in memory, with amounts negated and
 * payment marks cleared. showHeader fills the controls through a table of controls and column
 * places kept between loads.
 */
#include <array>
#include <optional>

#include "foundation/era_fields.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher/fqv2xd122.h"
#include "voucher/grid_cells.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

namespace {

// The reversal's header columns whose stored values are negated: every amount of the sale, its
// costs among them, so that what the reversal bills is its own sales, tax and costs.
constexpr QStringView kNegatedHeader[] = {
    u"TDenBase-UriKei",   u"TDenBase-UriZeiGaku",  u"TDenBase-HikaZeiKei", u"TDenBase-KaZeiKei",
    u"TDenBase-HiyoGaku", u"TDenBase-HiyoZeiGaku", u"TDenBase-Azukari"};
// Set to 0 in the header and in the apportionment rows of a reversal, so that it does not carry
// over the values the sale had gathered in these columns.
constexpr QStringView kClearedPayment[] = {u"TDenBase-NyukinNo",   u"TDenBase-NyukinType",
                                           u"TDenBase-SeikyuFLG",  u"TDenBase-SeikyuDT",
                                           u"TDenBase-JissekiFLG", u"TDenBase-JissekiDT"};
// What a voucher is billed in all and what was matched against it: a reversal bills the
// reversed amount back and has no receipt of its own, so nothing is matched against it.
constexpr QStringView kBilledTotal = u"TDenBase-TotalKin";
constexpr QStringView kMatched = u"TDenBase-HIKIATE";

// A column the grid lacks is passed over, and Null counts as 0. Data and text are both replaced,
// so that the cell shows the value it holds: 500 becomes -500 in both.
void negateCell(gv::ui::Grid& grid, int row, const QString& key) {
    const int col = grid.ColIndex(key);
    if (col < 0) {
        return;
    }
    const gv::Value negated = gv::value(-gv::vb::ccur(gv::vb::nz(grid.data(row, col), 0)));
    grid.setData(row, col, negated);
    grid.setText(row, col, gv::vb::cstr(negated));
}

// Keeps exactly one data row in a row table (row count 2).
void oneDataRow(gv::ui::Grid& grid) {
    // Row 0 is the heading. A table without data rows gains a blank row 1, and a longer one loses
    // the rows after it.
    grid.setRows(2);
}

}  // namespace

// Mode 2 stands for two cases, told apart by the number: above 0 it makes the reversal of that
// voucher, and 0 starts a new one. Both flags are fixed here, before lngMode is handed on to the
// line, cost and sum loaders.
void FQV2XD122::DenInfo_Get(double dblDenNo, std::int32_t& lngMode) {
    const bool reversal = lngMode == 2 && dblDenNo > 0;
    const bool isNew = lngMode == 2 && dblDenNo == 0;
    const QString memo =
        QStringLiteral("伝票番号:") + gv::db::sqlNumber(dblDenNo) + QStringLiteral(" の赤伝");
    // The voucher's header, lines, costs and sums read at one moment, as one read of the file
    // rather than one for each of its queries.
    std::optional<gv::db::ReadHold> read(std::in_place, *mCon);
    gv::db::Recordset rs;
    // A new voucher runs this query as well, with number 0, so the row stored under that number
    // supplies its starting values.
    rs.open(QStringLiteral("SELECT TOP 1 TDenBaseInfo.* ") + QStringLiteral("FROM TDenBaseInfo ") +
                QStringLiteral("WHERE [TDenBase-No] = ") + gv::db::sqlNumber(dblDenNo) +
                QStringLiteral(" AND [TDenBase-No2]=0 ") + QStringLiteral("ORDER BY [TDenBase-No] ASC;"),
            *mCon);
    // When LoadRecord returns false, both header records, the vehicle and the header controls are
    // left alone, while the loads further down still run.
    if (gcolDenBase->LoadRecord(rs)) {
        if (isNew) {
            VehiToDen_Set();
        } else {
            TVehiInfo_Get(dblOf(gcolDenBase, u"TDenBase-VehiNo"), false);
            double billingParty = 0;
            TUserInfo_Get(dblOf(gcolDenBase, u"TDenBase-SeikyuNo"), true, billingParty);
            // A vehicle number the form already has wins over the voucher's. moveDueDates later
            // compares mdblVehiNo with the old record to see whether the vehicle changed.
            if (dblOf(gcolDenBase, u"TDenBase-VehiNo") != 0 && mdblVehiNo == 0) {
                mdblVehiNo = dblOf(gcolDenBase, u"TDenBase-VehiNo");
            }
        }
        if (reversal) {
            // The reversal is a voucher of its own: it gives up the sale's number, takes type 9
            // and points back to the sale through TDenBase-AkaDenNo. From here on the sale's
            // number is found in dblDenNo and no longer in TDenBase-No.
            gcolDenBase->SetValue(u"TDenBase-No", 0.0);
            gcolDenBase->SetValue(u"TDenBase-Type", 9);
            // Null counts as 0 and the sign is simply turned, so 10800 becomes -10800 and an
            // amount that was already negative becomes positive.
            for (QStringView column : kNegatedHeader) {
                gcolDenBase->SetValue(column,
                                      gv::value(-gv::vb::ccur(gv::vb::nz(gcolDenBase->GetValue(column), 0))));
            }
            gcolDenBase->SetValue(
                kBilledTotal, gv::value(-gv::vb::ccur(gv::vb::nz(gcolDenBase->GetValue(kBilledTotal), 0))));
            gcolDenBase->SetValue(u"TDenBase-AkaDenNo", dblDenNo);
            for (QStringView column : kClearedPayment) {
                gcolDenBase->SetValue(column, 0);
            }
            gcolDenBase->SetValue(kMatched, 0);
            gcolDenBase->SetValue(u"TDenBase-Memo3", memo);
            gcolDenBase->SetValue(u"TDenBase-UriDT", gv::value(gv::Clock::today()));
            rs.close();
            // The recordset is moved to the row numbered 0 before gcolDenBaseOld is loaded. The
            // reversal is thus compared with a blank voucher instead of the sale, and showHeader,
            // which gets the same recordset, does not take the sale's reservation date from it.
            rs.open(QStringLiteral("SELECT TOP 1 TDenBaseInfo.* ") + QStringLiteral("FROM TDenBaseInfo ") +
                        QStringLiteral("WHERE [TDenBase-No] =0 AND [TDenBase-No2]=0 ") +
                        QStringLiteral("ORDER BY [TDenBase-No] ASC;"),
                    *mCon);
        }
        // Except for a reversal this is the same row as in gcolDenBase. The second copy keeps the
        // stored values while the form changes the first.
        gcolDenBaseOld->LoadRecord(rs);
        // A reversal was set to type 9 above and so never gets here.
        if (gv::vb::clng(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-Type"), 0)) < 4) {
            VehiManki_Get(dblOf(gcolDenBase, u"TDenBase-VehiNo"));
        }
        showHeader(rs);
    }

    if (!mblnOptionDataSet) {
        // The price library writes its work rows through a connection of its own; what this
        // load reads after must see them.
        read.reset();
        rebuildPriceData();
        mblnOptionDataSet = true;
        // A new hold begins after the price rows are written. The lines, costs and sums below
        // share this one, while the header was read under the earlier hold.
        read.emplace(*mCon);
    }

    if (mblnDenAfterInfo) {
        rs.close();
        rs.open(QStringLiteral("SELECT * FROM TDenAfterInfo WHERE [TDenAfter-No]=") +
                    gv::db::sqlNumber(dblDenNo) + QStringLiteral(" ORDER BY [TDenAfter-No2]"),
                *mCon);
        // Cuts the grid back to its heading row, so that rows of the voucher shown before do not
        // remain under the new ones.
        vsTDenAfterInfo()->setRows(1);
        gcolDenBase->LoadRows(*vsTDenAfterInfo(), rs);
    }

    // These loaders get the sale's number for a reversal too, because its rows are stored under
    // that number; the record's own number is already 0 by then.
    TDenDetInfo_Get(dblDenNo, lngMode);
    TDenHiyoInfo_Get(dblDenNo, lngMode);
    TDenSumInfo_Get(dblDenNo, lngMode);
    if (xfCmdBtn(3)->Visible()) {
        TDenPlus_Get(dblDenNo);
    }

    if (gcolDepo == nullptr) {
        gcolDepo = std::make_shared<gv::suite::clsCCOL>();
    }
    rs.close();
    // Taken from the old record on purpose: for a reversal gcolDenBase has its deposit number
    // cleared, and the old record holds the row numbered 0, so the sale's receipt is not looked
    // up.
    const double depositNo = dblOf(gcolDenBaseOld, u"TDenBase-NyukinNo");
    if (depositNo > 0) {
        rs.open(QStringLiteral("SELECT TOP 1 * FROM TDepoInfo WHERE [TDepo-No] = ") +
                    gv::db::sqlNumber(depositNo) + QStringLiteral(" "),
                *mCon);
        gcolDepo->LoadRecord(rs);
    } else if (gcolDepo->FieldCount() > 0) {
        // Receipts are numbered from 1, so the query for receipt -99999999 below finds no row:
        // once its columns are known the empty deposit record needs no query.
        gcolDepo->ClearValues();
    } else {
        rs.open(QStringLiteral("SELECT TOP 1 * FROM TDepoInfo WHERE [TDepo-No] = -99999999 "), *mCon);
        gcolDepo->LoadRecord(rs);
    }

    JyuryoZei_Get();

    // The table need not exist in a database. Without it gvsTDenEmploInfo is not assigned here.
    if (mclsDbAccess->TableExists(*mCon, u"TDenEmploInfo")) {
        rs.close();
        rs.open(QStringLiteral("SELECT * FROM TDenEmploInfo WHERE [TDenEmplo-No] = ") +
                    gv::db::sqlNumber(dblDenNo) + QStringLiteral(" ORDER BY [TDenEmplo-ANo]"),
                *mCon);
        vsTDenEmploInfo()->setRows(1);
        gcolDenBase->LoadRows(*vsTDenEmploInfo(), rs);
        gvsTDenEmploInfo = vsTDenEmploInfo();
        // The staff rows are those of the sale, so their four amounts change sign along with the
        // header. Row 0 is the heading and is skipped.
        if (reversal) {
            for (int r = 1; r < vsTDenEmploInfo()->Rows(); ++r) {
                for (const QString& key :
                     {QStringLiteral("TDenEmplo-SaKin"), QStringLiteral("TDenEmplo-SaGen"),
                      QStringLiteral("TDenEmplo-BuKin"), QStringLiteral("TDenEmplo-BuGen")}) {
                    negateCell(*vsTDenEmploInfo(), r, key);
                }
            }
        }
    }

    rs.close();
    rs.open(QStringLiteral("SELECT * FROM TDenBaseSInfo WHERE [TDenBase-No] = ") +
                gv::db::sqlNumber(dblDenNo) +
                QStringLiteral(" AND [TDenBase-No2] = 0 ORDER BY [TDenBase-ANo]"),
            *mCon);
    gv::ui::Grid& parties = *vsTDenBaseSInfo();
    parties.setRows(1);
    gcolDenBase->LoadRows(parties, rs);
    // The second grid plays the part gcolDenBaseOld has for the header: it keeps the stored rows
    // for comparison. A reversal compares with the rows numbered 0; otherwise the rows already
    // read are rewound and loaded a second time.
    if (reversal) {
        rs.close();
        rs.open(QStringLiteral(
                    "SELECT * FROM TDenBaseSInfo WHERE [TDenBase-No] = 0 AND [TDenBase-No2] = 0 ORDER BY "
                    "[TDenBase-ANo]"),
                *mCon);
    } else {
        rs.moveFirst();
    }
    vsTDenBaseSInfoB()->setRows(1);
    gcolDenBase->LoadRows(*vsTDenBaseSInfoB(), rs);
    // Each load decides afresh whether the voucher is posted by its apportionment rows.
    gvsTDenBaseSInfo = nullptr;
    // The column serves as a test of whether the table supports apportionment. If it is absent,
    // gvsTDenBaseSInfo stays null.
    if (parties.ColIndex(QStringLiteral("TDenBase-AnbunSeiRitu")) >= 0) {
        gvsTDenBaseSInfoB = vsTDenBaseSInfoB();
        if (lngMode == 1 || lngMode == 3) {
            // While the stored type is below 4 the voucher is given exactly one apportionment row,
            // even if none was stored. From type 4 on the stored rows decide, and without a first
            // row that has a voucher number the pointer stays null.
            if (gv::vb::clng(gv::vb::nz(gcolDenBaseOld->GetValue(u"TDenBase-Type"), 0)) < 4) {
                oneDataRow(parties);
                gvsTDenBaseSInfo = &parties;
            } else if (parties.Rows() > 1 &&
                       gv::vb::cdbl(gv::vb::nz(
                           parties.data(1, parties.ColIndex(QStringLiteral("TDenBase-No"))), 0)) > 0) {
                gvsTDenBaseSInfo = &parties;
            }
        } else if (isNew) {
            oneDataRow(parties);
            gvsTDenBaseSInfo = &parties;
        } else if (reversal && parties.Rows() > 1) {
            // A sale stored without apportionment rows was posted as a whole: its reversal is
            // posted as a whole too, or it would take back nothing of the sale's ledger and credit.
            gvsTDenBaseSInfo = &parties;
            // The rows get the same treatment as the header: amounts turned, the link to the sale
            // set, payment columns cleared and the memo replaced. If just one side were changed,
            // the rows would no longer add up to the header.
            for (int r = 1; r < parties.Rows(); ++r) {
                for (QStringView column : kNegatedHeader) {
                    // TDenBase-Azukari is turned in the header alone; the rows keep the value they
                    // were loaded with.
                    if (column != u"TDenBase-Azukari") {
                        negateCell(parties, r, column.toString());
                    }
                }
                negateCell(parties, r, kBilledTotal.toString());
                setKeyedCell(parties, r, QStringLiteral("TDenBase-AkaDenNo"), dblDenNo);
                for (QStringView column : kClearedPayment) {
                    setKeyedCell(parties, r, column.toString(), 0);
                }
                setKeyedCell(parties, r, kMatched.toString(), 0);
                setKeyedCell(parties, r, QStringLiteral("TDenBase-Memo3"), memo);
            }
        }
    }

    if (gv::vb::clng(gv::vb::nz(gcolSelf->GetValue(u"TSelfInfo-Env1062"), 0)) == 1) {
        // The three buttons need a vehicle and the after-sale rows, and are off for a reversal.
        // When the setting is not 1 their state is not touched.
        const bool on = !reversal && dblOf(gcolDenBase, u"TDenBase-VehiNo") != 0 && mblnDenAfterInfo;
        for (int i = 3; i <= 5; ++i) {
            xSubToolBtn(i)->setEnabled(on);
        }
    }

    // Dropped before the setting is tested, so that the sample of the voucher loaded before cannot
    // stay attached to this one.
    gcolDenSample.reset();
    if (gv::vb::clng(gv::vb::nz(gcolSelf->GetValue(u"TSelfInfo-Env1064"), 0)) == 1 &&
        mclsDbAccess->TableExists(*mCon, u"TSampleInfo")) {
        TDenSample_Get(dblDenNo);
        if (reversal) {
            // The sample record was read under the sale's number; the reversal gives up its name
            // and folder number.
            gcolDenSample->SetValue(u"TDenSam-Name", QString());
            gcolDenSample->SetValue(u"TDenSam-FolderNo", 0);
        }
    }

    // Reset first, because a voucher without a journal row would otherwise keep the date of the
    // one loaded before.
    mdtmPMngDate = gv::OaDate();
    if (dblDenNo > 0) {
        const gv::Value date =
            mclsDbAccess->ReadRow(*mCon, u"TPMngJrnl", u"TPMngJrnl-Date2",
                                  QStringLiteral("[TPMngJrnl-DenNo]=") + gv::db::sqlNumber(dblDenNo));
        // On Null the customer's TUser-AdDate keeps the value it was loaded with.
        if (!gv::vb::isNull(date)) {
            gcolUser->SetValue(u"TUser-AdDate", date);
            mdtmPMngDate = gv::vb::cdate(date);
        }
    }
    rs.close();
}

// --- the header of a loaded voucher ------------------------------------------------------

std::vector<FQV2XD122::HeaderControl>& FQV2XD122::headerControls() {
    // The copy kept shares the form's list until the form adds or takes away a control.
    if (!mHeaderControlsOf.isSharedWith(controls()) || mHeaderControls.size() != size_t(controls().size())) {
        // Holding a copy keeps the list shared, so a change to the form's own list has to detach
        // from it, and isSharedWith then reports the difference.
        mHeaderControlsOf = controls();
        mHeaderControls.clear();
        mHeaderControls.reserve(size_t(controls().size()));
        for (gv::ui::Control* control : controls()) {
            // The input controls by their kinds, looked at once here rather than at every load.
            const QString kind = control->kind();
            // The static_cast below relies on this list of kinds: a kind added here must derive
            // from InputControl.
            const bool isInput = kind == QLatin1String("xField") || kind == QLatin1String("xNum") ||
                                 kind == QLatin1String("xCombo") || kind == QLatin1String("xDrop") ||
                                 kind == QLatin1String("xTel") || kind == QLatin1String("xZip") ||
                                 kind == QLatin1String("xKana") || kind == QLatin1String("xText");
            // The casts exclude one another, so at most one of number, text and combo is set and
            // showHeader can branch on them in turn.
            auto* number = dynamic_cast<gv::ui::Num*>(control);
            auto* text = number == nullptr ? dynamic_cast<gv::ui::Field*>(control) : nullptr;
            auto* combo =
                number == nullptr && text == nullptr ? dynamic_cast<gv::ui::Combo*>(control) : nullptr;
            mHeaderControls.push_back({control,
                                       isInput ? static_cast<gv::ui::InputControl*>(control) : nullptr,
                                       kind == QLatin1String("xCombo"), number, text, combo, -1});
        }
        // The new entries all have place -1. Emptying the remembered columns makes showHeader look
        // the places up again.
        mHeaderPlacesOf.clear();
    }
    return mHeaderControls;
}

// Fills the bound controls first, then the display fields, the dates and the type, and last
// rebuilds lists that lack the voucher's own entry. The rebuild tests compare with the selections
// made by the control loop, so it cannot go earlier.
void FQV2XD122::showHeader(gv::db::Recordset& headerRs) {
    // Bound controls, walked in design order, each field found by its place in the record's
    // columns, found by name once for the columns that every load of the header shares.
    std::vector<HeaderControl>& controlsShown = headerControls();
    const QList<gv::db::Column>& columns = gcolDenBase->columns();
    // The places hold as long as the record still shares the column list they were found in.
    // Another list, or an empty one, forces a new search by name.
    if (columns.isEmpty() || !mHeaderPlacesOf.isSharedWith(columns)) {
        for (HeaderControl& bound : controlsShown) {
            const QString& field = bound.control->DataField();
            bound.place = field.isEmpty() ? -1 : gcolDenBase->position(field);
        }
        mHeaderPlacesOf = columns;
    }
    for (const HeaderControl& bound : controlsShown) {
        // Runs before the test for a data field, so input controls that are not bound get the same
        // key behaviour.
        if (bound.input != nullptr && !bound.list) {
            bound.input->setCancelKey(1);
            bound.input->setLostFocusAtFullInput(true);
            bound.input->setLostFocusAtHorzArrow(2);
            bound.input->setLostFocusAtVertArrow(0);
        } else if (bound.input != nullptr) {
            bound.input->setLostFocusAtHorzArrow(1);
            bound.input->setLostFocusAtVertArrow(0);
        }
        const QString& field = bound.control->DataField();
        if (field.isEmpty()) {
            continue;
        }
        if (gv::ui::Num* number = bound.number) {
            if (bound.place >= 0) {
                const gv::Value& value = gcolDenBase->valueAt(bound.place);
                // A Null or blank value is not numeric and leaves the control with the number it
                // had.
                if (gv::vb::isNumeric(gv::vb::cstr(value))) {
                    number->setValue(value);
                }
            }
        } else if (gv::ui::Field* text = bound.text) {
            if (bound.place < 0) {
                continue;
            }
            const QString value = gv::vb::cstr(gcolDenBase->valueAt(bound.place));
            const gv::db::ColumnType& column = columns.at(bound.place).type;
            const int type = int(column.type);
            if (type == 129 || type == 200 || type == 202 || type == -9) {
                // The length limit comes from the column's defined size, so the field accepts no
                // more than the column can take.
                text->setMaxLengthB(column.definedSize);
                text->setText(value);
            } else if (type == 133 || type == 135) {
            } else if (value != u"0") {
                // Types 133 and 135 were passed over just above, so their text stays as it is. The
                // format applies when the field has both a DataFormat and ZeroFill.
                const bool formatted = !text->DataFormat().isEmpty() && text->ZeroFill();
                text->setText(formatted ? gv::vb::format(gv::Value(value), text->DataFormat()) : value);
            } else {
                // A zero is shown as an empty field, except for the vehicle number.
                text->setText(field == u"TVehi-No" ? QStringLiteral("0") : QString());
            }
        } else if (gv::ui::Combo* combo = bound.combo) {
            const QString value =
                bound.place >= 0 ? gv::vb::cstr(gcolDenBase->valueAt(bound.place)) : QString();
            // An empty value is looked up as code 0, so an entry with that code is selected if the
            // list has one.
            combo->setListIndex(FindItemDataIndex(value.isEmpty() ? QStringLiteral("0") : value, *combo));
            // If the code is not in the list, a combo without a Tag falls back to its first entry,
            // while one with a Tag stays unselected.
            if (combo->Tag().isEmpty() && combo->ListIndex() < 0 && combo->ListCount() > 0) {
                combo->setListIndex(0);
            }
        }
    }
    xfCmdBtn(1)->setTag(gv::db::sqlNumber(dblOf(gcolDenBase, u"TDenBase-VehiNo")));

    const QString office = gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltRikuNM"));
    if (!office.isEmpty()) {
        xFDen(0)->setText(gv::suite::SysHelper::PlateText(
            gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PlateGBunrui")) + office,
            gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltBunrui")),
            gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltKana")),
            gv::vb::clng(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-PltNo"), 0))));
    }

    const double customer = dblOf(gcolDenBase, u"TDenBase-TokuNo");
    // The tag holds the bare number and the text adds the name for display, so the number can be
    // read back without taking the text apart.
    xFDen(1)->setTag(gv::db::sqlNumber(customer));
    if (customer != 0) {
        if (mdblUserNo == 0) {
            mdblUserNo = customer;
        }
        // The billing party was read with the header a moment ago; most often it is the customer.
        const QList<gv::Value> names =
            dblOf(gcolUser, u"TUser-No") == customer
                ? QList<gv::Value>{gcolUser->GetValue(u"TUser-Name1"), gcolUser->GetValue(u"TUser-Name2")}
                : mclsDbAccess->ReadRow(
                      *mCon, u"TUserInfo",
                      QStringList{QStringLiteral("TUser-Name1"), QStringLiteral("TUser-Name2")},
                      QStringLiteral("[TUser-No]=") + gv::db::sqlNumber(customer));
        // QList::value gives an empty value past the end, so a customer without a row shows just
        // the number and the mark.
        xFDen(1)->setText(gv::db::sqlNumber(customer) + QStringLiteral("※") + gv::vb::cstr(names.value(0)) +
                          gv::vb::cstr(names.value(1)));
    }
    const QString billing = gv::db::sqlNumber(dblOf(gcolDenBase, u"TDenBase-SeikyuNo"));
    xFDen(4)->setTag(billing);
    // The tag was set even for 0, but the name is left alone then, as gcolUser need not belong to
    // a billing party.
    if (billing != u"0") {
        xFDen(4)->setText(gv::vb::cstr(gcolUser->GetValue(u"TUser-No")) + QStringLiteral("※") +
                          gv::vb::cstr(gcolUser->GetValue(u"TUser-Name1")) +
                          gv::vb::cstr(gcolUser->GetValue(u"TUser-Name2")));
    }

    if (mdblVehiNo != 0) {
        xFDen(2)->setText(gv::vb::cstr(gcolVehi->GetValue(u"TVehi-Katasiki")));
        const double maker = dblOf(gcolVehi, u"TVehi-AishouMkCd");
        const QString model = gv::vb::cstr(gcolVehi->GetValue(u"TVehi-Aishou"));
        // The name is looked up when both maker and model code are present. TVehi-Aishou2 is the
        // alternative for a missing code, not for a lookup that finds nothing.
        if (maker != 0 && !model.isEmpty() && model != u"0") {
            xFDen(3)->setText(gv::vb::cstr(mclsDbAccess->ReadRow(
                *mCon, u"TPetName", u"TPetNM-Name",
                QStringLiteral(" [TPetNM-Maker]=") + gv::db::sqlNumber(maker) +
                    QStringLiteral(" AND [TPetNM-Code]=") + gv::db::sqlNumber(model, u"TVehi-Aishou"))));
        } else if (!gv::vb::cstr(gcolVehi->GetValue(u"TVehi-Aishou2")).isEmpty()) {
            xFDen(3)->setText(gv::vb::cstr(gcolVehi->GetValue(u"TVehi-Aishou2")));
        }
    }

    struct DateGroup {
        QStringView column;
        int era;
        int year;
    };
    // Each entry names the era combo and the first of three number fields in a row. The
    // reservation date also uses fields 6 and 7 for hour and minute, which is why the next group
    // starts at 8.
    constexpr DateGroup kDates[] = {{u"TDenBase-MiDT", 5, 0},
                                    {u"TDenBase-YoDT", 6, 3},
                                    {u"TDenBase-IriDT", 7, 8},
                                    {u"TDenBase-DeDT", 8, 11},
                                    {u"TDenBase-UriDT", 9, 14}};
    for (const DateGroup& d : kDates) {
        gv::ui::Combo& era = *xCDen(d.era);
        // The era goes back to the first entry even when there is no date; the number fields are
        // left as they are in that case.
        era.setListIndex(0);
        gv::Value value = gcolDenBase->GetValue(d.column);
        bool present = gv::vb::isDate(value) && gv::vb::cdate(value).serial > 0;
        if (d.column == u"TDenBase-YoDT") {
            // This date is judged by the recordset instead of gcolDenBase. For a reversal that is
            // the row numbered 0, so the sale's reservation is not shown.
            present = !headerRs.eof() && !gv::vb::isNull(headerRs.value(d.column));
            if (present) {
                value = headerRs.value(d.column);
            }
        }
        if (!present) {
            continue;
        }
        const gv::OaDate date = gv::vb::cdate(value);
        DateToEraFields(*mclsSysHelper, date, era, *xNDate(d.year), *xNDate(d.year + 1), *xNDate(d.year + 2));
        era.setTag(QString::number(era.ItemData(era.ListIndex())));
        if (d.column == u"TDenBase-YoDT") {
            xNDate(6)->setValue(date.toDateTime().time().hour());
            xNDate(7)->setValue(date.toDateTime().time().minute());
        }
    }

    gv::ui::Combo& type = *xCDen(0);
    if (gv::vb::clng(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-Type"), 0)) == 9 &&
        type.ItemData(type.ListIndex()) != 9) {
        // The list is replaced by a single entry for type 9, so the type of a reversal can be
        // shown and no other one picked.
        type.Clear();
        type.AddItem(QStringLiteral("赤　　伝"), 9);
        type.setListIndex(FindItemDataIndex(QStringLiteral("9"), type));
    }
    // Called directly once the selection is final, so that what depends on the type follows the
    // entry now shown.
    xCDen_Change(0);

    // In show mode 2 the lists stay as they were loaded.
    if (mlngShowMode != 2) {
        // Leaves the list alone and returns false when the selected entry already has the
        // voucher's code. Otherwise it refills the list with the given SQL and selects the code,
        // or the first entry if the code is still missing, and returns true.
        auto rebuild = [this](gv::ui::Combo& combo, QStringView column, const QString& sql) {
            const QString code = gv::db::sqlNumber(dblOf(gcolDenBase, column));
            if (combo.ListIndex() >= 0 && QString::number(combo.ItemData(combo.ListIndex())) == code) {
                return false;
            }
            combo.Clear();
            combo.setListSql(sql);
            NaviList_Setup(combo);
            const int index = FindItemDataIndex(code, combo);
            combo.setListIndex(index >= 0 ? index : 0);
            return true;
        };
        const QString reception = gv::db::sqlNumber(dblOf(gcolDenBase, u"TDenBase-UketukeCD"));
        // The OR part brings in the employee stored in the voucher even when the deletion date or
        // the reception flag would exclude them; without it an old voucher would show somebody
        // else.
        rebuild(*xCDen(2), u"TDenBase-UketukeCD",
                QStringLiteral("SELECT [TEmplo-Code], [TEmplo-Name] FROM TEmployees ") +
                    QStringLiteral("WHERE (([TEmplo-Uketuke] = 1) AND ([TEmplo-DlDate] = 0)) ") +
                    QStringLiteral("OR ([TEmplo-Code]=") + reception + QStringLiteral(") ") +
                    QStringLiteral("ORDER BY   [TEmplo-UketukeSeq], [TEmplo-Code]"));
        const QString mechanic = gv::db::sqlNumber(dblOf(gcolDenBase, u"TDenBase-MechaCD"));
        if (rebuild(*xCDen(3), u"TDenBase-MechaCD",
                    QStringLiteral("SELECT [TEmplo-Code], [TEmplo-Name] FROM TEmployees ") +
                        QStringLiteral("WHERE (([TEmplo-Mecha] = 1) AND ([TEmplo-DlDate] = 0)) ") +
                        QStringLiteral("OR ([TEmplo-Code]=") + mechanic + QStringLiteral(") ") +
                        QStringLiteral("ORDER BY   [TEmplo-MechaSeq], [TEmplo-Code]"))) {
            gv::ui::Env::get().doEvents();
            gv::ui::Grid& list = *vsNavi(4);
            list.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Contents);
            // LoadTagLists takes its SQL from the tag, so the tag must be set before the call. The
            // condition matches that of the combo, so that both offer the same mechanics.
            list.setTag(
                QStringLiteral(
                    "SELECT "
                    "[TEmplo-Name],[TEmplo-Code],[TEmplo-InOut],[TEmplo-MechaPer],[TEmplo-MechaRate] ") +
                QStringLiteral("FROM TEmployees ") +
                QStringLiteral("WHERE (([TEmplo-Mecha] = 1) AND ([TEmplo-DlDate] = 0)) ") +
                QStringLiteral("OR ([TEmplo-Code]=") + mechanic +
                QStringLiteral(") ORDER BY   [TEmplo-MechaSeq], [TEmplo-Code]"));
            LoadTagLists(4);
        }
        gv::ui::Combo& branch = *xCDenK(0);
        if (branch.ListIndex() < 0) {
            branch.Clear();
            gv::db::Recordset rs;
            // The left join keeps branches without a store, giving them store 0 and a name without
            // the "/" part. The current store is let in even if marked deleted, and the order by
            // branch is what LoadComboList needs to add one branch entry per code.
            rs.open(QStringLiteral(
                        "SELECT [TSelfInfo-BranchCD], [TSelfInfo-Env1071] + CASE WHEN TTenpoInfo.[TNAME] IS "
                        "NULL THEN '' ELSE '/' + TTenpoInfo.[TNAME] END,CASE WHEN TTenpoInfo.[TCODE] IS NULL "
                        "THEN 0 ELSE TTenpoInfo.[TCODE] END FROM TSelfInfo ") +
                        QStringLiteral(
                            "LEFT JOIN (SELECT  BranchCD, TCODE, TNAME FROM  TTenpoInfo WHERE  (Youto = 0 "
                            "AND [TTen-DlDate] = 0) OR (Youto = 0 AND [BranchCD] = ") +
                        QString::number(mlngBCODE) + QStringLiteral(" AND [TCODE] = ") +
                        QString::number(mlngTCODE) + QStringLiteral(")) AS TTenpoInfo ") +
                        QStringLiteral(
                            "ON TSelfInfo.[TSelfInfo-BranchCD] = TTenpoInfo.BranchCD WHERE [TSelfInfo-No] "
                            "= 1 ORDER BY [TSelfInfo-BranchCD],TTenpoInfo.[TCODE]"),
                    *mCon);
            LoadComboList(branch, rs);
            // Branch and store are matched as a pair, because several entries share one branch
            // code and a search by item data alone would stop at the first.
            const int index = ComboIndexOfBranch(mlngBCODE, mlngTCODE, branch);
            branch.setListIndex(index >= 0 ? index : 0);
            gv::ui::Env::get().doEvents();
        }
    }
}

}  // namespace garavio::voucher
