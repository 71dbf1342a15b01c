#include "voucher/save/voucher_save.h"

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "foundation/sys_settings.h"
#include "foundation/sys_text.h"
#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/record_writer.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "voucher/fqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/reversal_refusal.h"
#include "voucher/save/voucher_save_snapshot.h"

namespace garavio::voucher::save {

namespace {

const QString kSampleDialog = QStringLiteral("FQV2XD122_4");
constexpr std::int32_t kReversalType = 9;

void seq(std::int32_t mark) {
    ctrace().setSEQ(mark);
}

}  // namespace

VoucherSave::VoucherSave(FQV2XD122& form) : form_(form), postings_(*this) {}

VoucherSave::~VoucherSave() = default;

gv::db::Connection& VoucherSave::connection() {
    return *form_.mCon;
}

gv::suite::DbAccess& VoucherSave::dbAccess() {
    return *form_.mclsDbAccess;
}

gv::suite::SysHelper& VoucherSave::sysHelper() {
    return *form_.mclsSysHelper;
}

std::int32_t VoucherSave::typeOf(const Record& record) const {
    return lngOf(record, u"TDenBase-Type");
}

std::int32_t VoucherSave::reportFailure() {
    const gv::ErrorReport report = gv::currentErrorReport();
    // A link to the server lost on the way (the save not stored, or not known to be) is said in
    // the suite's words alone, as the outcome of the save, not as a run-time error.
    bool lost = false;
    try {
        throw;
    } catch (const gv::db::DbError& error) {
        lost = error.saysWhatHappened();
    } catch (...) {
    }
    ctrace().TraceLogOut(report.number, report.description, !lost);
    if (lost) {
        failureText_ = report.description;
        failureSaysWhatHappened_ = true;
    }
    // A number with no negative counterpart still has to read as a failure.
    return report.number == std::numeric_limits<std::int32_t>::min()
               ? std::numeric_limits<std::int32_t>::max()
               : -report.number;
}

bool VoucherSave::showsStoredEarlier() {
    // An earlier press's save whose answer was lost, found stored now: the form takes its number
    // and shows the voucher as stored, as after a save, instead of refusing the press.
    try {
        throw;
    } catch (const gv::db::DbError&) {
        QString record;
        double number = 0;
        if (!connection().takeStoredLostSave(&record, &number)) {
            return false;
        }
        gcolDenBase->SetValue(u"TDenBase-No", number);
        holdMessage({gv::db::storedSaveShownText(record), gstrFormTitle, gv::ui::MsgButtons::Ok,
                     gv::ui::MsgIcon::Information, 1});
        return true;
    } catch (...) {
        return false;
    }
}

QString VoucherSave::loginName() {
    // The voucher's tables all keep the user in columns of one size.
    return dbAccess().FittedText(connection(), u"TDenBaseInfo", u"TDenBase-UpUser", sysHelper().LoginName());
}

QString VoucherSave::stampNow() {
    return gv::Clock::now().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

QString VoucherSave::number(const gv::Value& value) {
    if (gv::vb::isNull(value) || !value.isValid()) {
        return QStringLiteral("0");
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            return QStringLiteral("0");
        }
        if (!gv::vb::isNumeric(text)) {
            throw gv::VbError::typeMismatch();
        }
        return gv::vb::cstr(gv::vb::textToValue(text));
    }
    if (!gv::vb::isNumeric(value)) {
        throw gv::VbError::typeMismatch();
    }
    return gv::vb::cstr(value);
}

gv::Value VoucherSave::numberValue(const gv::Value& value) {
    // A cell's whole number of up to 15 digits is written as its digits: read them at once.
    if (value.typeId() == QMetaType::QString) {
        // Read in place, digit by digit: the general conversion of a text cost more than binding.
        const QStringView digits = QStringView(*static_cast<const QString*>(value.constData())).trimmed();
        const bool negative = digits.startsWith(u'-');
        const QStringView magnitude = negative ? digits.sliced(1) : digits;
        if (!magnitude.isEmpty() && magnitude.size() <= 15) {
            qlonglong whole = 0;
            bool plain = true;
            for (const QChar c : magnitude) {
                if (c < u'0' || c > u'9') {
                    plain = false;
                    break;
                }
                whole = whole * 10 + (c.unicode() - u'0');
            }
            if (plain) {
                return QVariant(negative ? -whole : whole);
            }
        }
    }
    return gv::db::numberValue(number(value));
}

QString VoucherSave::literal(const QString& valueText, const QString& typeCode) {
    return gv::suite::literalOf(valueText, typeCode, dbAccess());
}

gv::Value VoucherSave::valueOf(const QString& valueText, const QString& typeCode) {
    return gv::suite::valueOf(valueText, typeCode, dbAccess());
}

// --- the run --------------------------------------------------------------------------------

std::int32_t VoucherSave::DenInfo_Setting() {
    snapshot_ = std::make_unique<Snapshot>(form_);
    ctrace().setHoldMessageBoxes(true);
    {
        Ctrace::Scope scope(ctrace(), kTraceModule, QStringLiteral("DenInfo_Setting"));
        try {
            seq(100);
            result = runSteps();
        } catch (...) {
            result = showsStoredEarlier() ? 0 : reportFailure();
        }
        // Whatever did not commit was undone as the save's transaction ended.
    }
    ctrace().setHoldMessageBoxes(false);
    if (result != 0) {
        snapshot_->restore();
    }
    showOutcome();
    return result;
}

std::int32_t VoucherSave::runSteps() {
    // The sample and mileage questions come before the transaction, so neither holds it open.
    if (gcolDenSample != nullptr && gintSampleFlag == 1) {
        sampleDialog();
    }
    if (gcolVehi != nullptr) {
        mileageQuestion();
    }

    // The save is one unit of work; a return or a failure before its commit rolls it
    // back whole.
    gv::db::ScopedTransaction transaction(connection());

    // A voucher being corrected is written only while this workstation still holds its edit
    // lock; a lock lost to another workstation would let the two overwrite each other.
    if (form_.screenMode() == 1 && !editLockHeld()) {
        return 100;
    }

    // The voucher's number: one never saved, or moved to another branch, draws the next number of
    // its branch; any other keeps its own.
    const double oldNo = dblOf(gcolDenBaseOld, u"TDenBase-No");
    const bool neverSaved = gv::vb::cdbl(gv::vb::nz(form_.xNDen(0)->Value(), 0)) == 0;

    // A new reversal is stored only while its sale stands unreversed: another workstation may
    // have saved one since this form opened. The sale's row is held until the commit.
    if (neverSaved && typeOf(gcolDenBase) == kReversalType) {
        failureText_ = reversalRefusal(connection(), dblOf(gcolDenBase, u"TDenBase-AkaDenNo"), true);
        if (!failureText_.isEmpty()) {
            return 100;
        }
    }
    if (neverSaved || lngOf(gcolDenBaseOld, u"TDenBase-BranchCD") != form_.branchCode()) {
        drawNumber();
        if (workingNo <= 0) {
            return -100;
        }
    } else {
        workingNo = gv::vb::cdbl(gv::vb::nz(form_.xNDen(0)->Value(), 0));
    }

    // Who saved it and when (the first save also as its creation).
    seq(200);
    stamp();
    seq(201);

    // Work left pending on the voucher: whether later vouchers that copied its lines must follow
    // it (a sale or a transfer only), and which pending items its lines still carry.
    pendingRelink = false;
    if (form_.mblnDenAfterInfo && dblOf(gcolDenBase, u"TDenBase-VehiNo") != 0 &&
        form_.vsTDenAfterInfo()->Rows() > 1) {
        const std::int32_t oldType = typeOf(gcolDenBaseOld);
        if (oldType == 4 || oldType == 5) {
            pendingRelink = SetChkAfter(workingNo, connection());
        }
        TDenAfter_Check(workingNo, pendingRelink);
    }

    // The voucher's own rows: its header, class sums, costs and lines.
    seq(300);
    if (const std::int32_t r = TDenBaseInfo_Setting(workingNo, connection()); r != 0) {
        return r;
    }
    seq(400);
    if (const std::int32_t r = TDenSumInfo_Setting(workingNo, connection()); r != 0) {
        return r;
    }
    seq(500);
    if (const std::int32_t r = TDenHiyoInfo_Setting(workingNo, connection()); r != 0) {
        return r;
    }
    seq(600);
    if (const std::int32_t r = TDenDetInfo_Setting(workingNo, connection()); r != 0) {
        return r;
    }
    seq(601);

    // The vehicle: its mileage, labour-point table and due dates. A reversal takes back the
    // sale's money and writes nothing new of the vehicle's: its dates were the sale's, not news
    // of the vehicle.
    const std::int32_t type = typeOf(gcolDenBase);
    if (type != kReversalType) {
        if (const std::int32_t r = vehiclePostings(); r != 0) {
            return r;
        }
    } else if (neverSaved) {
        // What it does take back is the sale's move of the due dates: the dates before the sale
        // are current again.
        if (const std::int32_t r = reversalDueDates(); r != 0) {
            return r;
        }
    }

    // A sale or its reversal posts its sale, its credit and its apportionment.
    if (isSaleOrReversal(type)) {
        seq(604);
        if (const std::int32_t r = salesPostings(); r != 0) {
            return r;
        }
    }
    // The parts journal of a sale, a transfer or a reversal of a vehicle.
    if ((type == 4 || type == 5 || type == 9) && dblOf(gcolDenBase, u"TDenBase-VehiNo") != 0) {
        if (const std::int32_t r = postings_.TPMngJrnl_Setting(connection(), workingNo); r != 0) {
            return r;
        }
    }
    // The additional-input panel: its key codes when it was closed with them, then its rows.
    if (form_.xfCmdBtn(3)->Visible()) {
        if (form_.plusCloseBtn() == 10) {
            if (const std::int32_t r = keyCodes(); r != 0) {
                return r;
            }
        }
        if (const std::int32_t r = TDenPlus_Setting(workingNo, connection()); r != 0) {
            return r;
        }
    }
    // The kept oil, where the voucher shows it.
    if (form_.Picture3()->Visible()) {
        if (const std::int32_t r = postings_.KeepOil_Setting(connection()); r != 0) {
            return r;
        }
    }
    // The mechanics' shares of the lines.
    if (gvsTDenEmploInfo != nullptr) {
        if (const std::int32_t r = postings_.TDenEmploInfo_Setting(workingNo, connection()); r != 0) {
            return r;
        }
    }
    // An estimate that led to the voucher follows it to its number.
    if (oldNo > 0) {
        if (const std::int32_t r = estimateLink(); r != 0) {
            return r;
        }
    }
    // The pending work's own rows and the links of the lines that carried it.
    if (form_.mblnDenAfterInfo && dblOf(gcolDenBase, u"TDenBase-VehiNo") != 0) {
        if (const std::int32_t r = pendingLinks(); r != 0) {
            return r;
        }
    }
    // The voucher kept as a sample, or its sample row let go.
    sampleRows();
    // The accounting link takes a sale or its reversal where the garage posts to it; a refusal
    // rolls the whole save back.
    if (lngOf(gcolSelf, u"TSelfInfo-Env1066") == 1 && isSaleOrReversal(type)) {
        if (dblOf(gcolDenBase, u"TDenBase-NyukinNo") == 0 && depositNo > 0) {
            gcolDenBase->SetValue(u"TDenBase-NyukinNo", depositNo);
        }
        if (postings_.SetLKTSystem() != 0) {
            return 100;
        }
    }
    // Written whole: the rows commit and the form takes the voucher's number.
    transaction.commit();
    form_.mdblDenNo = workingNo;
    // Only a committed save lets go of the import file.
    removeImportFile();
    return 0;
}

bool VoucherSave::sampleDialog() {
    gintSampleRet = 0;
    if (gv::ui::Form* totals = form_.totalsDialog()) {
        totals->hide();
    }
    gv::ui::Env::get().doEvents();
    gfrmOwner = &form_;
    std::unique_ptr<QObject> object = gv::outside::createEntryObject(kSampleDialog);
    auto* dialog = dynamic_cast<gv::ui::Form*>(object.get());
    if (dialog == nullptr) {
        throw gv::VbError::typeMismatch();
    }
    dialog->showModal(&form_);
    return gintSampleRet > 0;
}

void VoucherSave::mileageQuestion() {
    const double mileage = gv::vb::cdbl(gv::vb::nz(form_.xNDen(1)->Value(), 0));
    const std::int32_t type = typeOf(gcolDenBase);
    const std::int32_t lowestType = lngOf(gcolSelf, u"TSelfInfo-Env1057") == 1 ? 1 : 3;
    // A reversal takes back money, not the distance the vehicle has run: the odometer stays.
    if (type == kReversalType || mileage == dblOf(gcolVehi, u"TVehi-ActKm") || mileage == 0 ||
        type < lowestType) {
        return;
    }
    gv::ui::MsgBox box;
    box.text = QStringLiteral("現在走行距離と伝票走行距離が異なります。現在走行距離に更新しますか？");
    box.title = gstrFormTitle;
    box.buttons = gv::ui::MsgButtons::YesNo;
    box.icon = gv::ui::MsgIcon::Exclamation;
    box.defaultButton = 1;
    mileageUpdate = gv::ui::messageBox(box) == gv::ui::Answer::Yes;
}

bool VoucherSave::editLockHeld() {
    QString message;
    const long held =
        dbAccess().LockHeld(connection(), u"TDenBaseInfo", dblOf(gcolDenBaseOld, u"TDenBase-No"),
                            form_.mstrComputerName, QString::number(glngID), message);
    if (held == 0) {
        return true;
    }
    failureText_ = message;
    return false;
}

void VoucherSave::drawNumber() {
    dbAccess().setCurrentBranch(form_.branchCode());
    gcolDenBase->SetValue(u"TDenBase-NyukinNo", 0);
    gcolDenBase->SetValue(u"TDenBase-SeikyuFLG", 0);
    gcolDenBase->SetValue(u"TDenBase-JissekiFLG", 0);
    long error = 0;
    const double drawn = dbAccess().NextRecordNumber(connection(), u"TDenBaseInfo", error);
    if (drawn <= 0) {
        workingNo = 0;
        const QString why = gv::suite::DbAccess::NumberingFailureText(error);
        failureText_ = QStringLiteral("伝票番号を採番できませんでした。") +
                       (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why);
        return;
    }
    gcolDenBase->SetValue(u"TDenBase-No", drawn);
    gdblDenNo = drawn;
    workingNo = drawn;
}

void VoucherSave::stamp() {
    const QString now = stampNow();
    const QString user = loginName();
    if (gv::vb::cdbl(gv::vb::nz(form_.xNDen(0)->Value(), 0)) == 0) {
        gcolDenBase->SetValue(u"TDenBase-AdDate", now);
        gcolDenBase->SetValue(u"TDenBase-AdUser", user);
    }
    gcolDenBase->SetValue(u"TDenBase-UpDate", now);
    gcolDenBase->SetValue(u"TDenBase-UpUser", user);
}

// --- sales postings -------------------------------------------------------------------------

std::int32_t VoucherSave::salesPostings() {
    // Without apportionment rows (a sale stored before apportionment was kept) the voucher is
    // posted as a whole.
    apportioned = gvsTDenBaseSInfo != nullptr && goptSystem != nullptr && goptSystem->GetOption(14) == 1 &&
                  curOf(gcolDenBaseOld, u"TDenBase-Azukari") == gv::Currency() &&
                  curOf(gcolDenBase, u"TDenBase-Azukari") == gv::Currency();
    if (gvsTDenBaseSInfo != nullptr) {
        stampApportionment();
    }
    const std::int32_t r = apportioned ? apportionedPath() : ordinaryPath();
    if (r != 0) {
        return r;
    }
    seq(663);
    // The apportionment rows, written after the postings that numbered the receipt.
    if (gvsTDenBaseSInfo != nullptr) {
        return postings_.TDenBaseSInfo_Setting(workingNo, connection());
    }
    return 0;
}

void VoucherSave::stampApportionment() {
    gv::ui::Grid& rows = *gvsTDenBaseSInfo;
    const bool neverSaved = gv::vb::cdbl(gv::vb::nz(form_.xNDen(0)->Value(), 0)) == 0;
    const auto put = [&rows](int row, const QString& key, const gv::Value& value) {
        const int col = rows.ColIndex(key);
        if (col < 0) {
            return;
        }
        rows.setData(row, col, value);
        rows.setText(row, col, gv::suite::displayText(value));
    };
    const auto header = [](const QString& key) { return gcolDenBase->GetValue(key); };
    const std::int32_t seikyuFlg = lngOf(gcolDenBase, u"TDenBase-SeikyuFLG");
    const std::int32_t jissekiFlg = lngOf(gcolDenBase, u"TDenBase-JissekiFLG");
    for (int row = 1; row < rows.Rows(); ++row) {
        put(row, QStringLiteral("TDenBase-No"), workingNo);
        put(row, QStringLiteral("TDenBase-Type"), header(QStringLiteral("TDenBase-Type")));
        put(row, QStringLiteral("TDenBase-UriDT"), header(QStringLiteral("TDenBase-UriDT")));
        if (neverSaved) {
            put(row, QStringLiteral("TDenBase-AdDate"), header(QStringLiteral("TDenBase-AdDate")));
            put(row, QStringLiteral("TDenBase-AdUser"), header(QStringLiteral("TDenBase-AdUser")));
        }
        put(row, QStringLiteral("TDenBase-UPDate"), header(QStringLiteral("TDenBase-UpDate")));
        put(row, QStringLiteral("TDenBase-UPUser"), header(QStringLiteral("TDenBase-UpUser")));
        // A header flag re-opened from provisionally closed carries into rows closed provisionally.
        for (const auto& [key, flag] : {std::pair{QStringLiteral("TDenBase-SeikyuFLG"), seikyuFlg},
                                        std::pair{QStringLiteral("TDenBase-JissekiFLG"), jissekiFlg}}) {
            const int col = rows.ColIndex(key);
            if (flag == 3 && col >= 0 && gv::vb::clng(gv::vb::nz(rows.data(row, col), 0)) == 6) {
                put(row, key, 3);
            }
        }
    }
}

namespace {

// The values of one posting, from a record or an apportionment row.
struct Posting {
    std::int16_t type = 0;
    double customer = 0;
    std::int32_t branch = 0;
    gv::Currency sales, salesTax, costs, costsTax;
    double number = 0;
    gv::Value date;
    std::int32_t apportionNo = 0;
};

Posting postingOf(const Record& record) {
    Posting p;
    p.type = std::int16_t(lngOf(record, u"TDenBase-Type"));
    p.customer = dblOf(record, u"TDenBase-SeikyuNo");
    p.branch = lngOf(record, u"TDenBase-BranchCD");
    p.sales = curOf(record, u"TDenBase-UriKei");
    p.salesTax = curOf(record, u"TDenBase-UriZeiGaku");
    p.costs = curOf(record, u"TDenBase-HikaZeiKei") + curOf(record, u"TDenBase-KaZeiKei");
    p.costsTax = curOf(record, u"TDenBase-HiyoZeiGaku");
    p.number = dblOf(record, u"TDenBase-No");
    p.date = record == nullptr ? gv::Value() : record->GetValue(u"TDenBase-UriDT");
    return p;
}

// A grid cell as a value: its text taken as a number (empty 0); a text that is no number is a
// type mismatch.
gv::Value cellNumber(const gv::ui::Grid& rows, int row, const QString& key) {
    const int col = rows.ColIndex(key);
    if (col < 0) {
        return 0;
    }
    const gv::Value value = TextToValue(rows.text(row, col));
    if (value.typeId() == QMetaType::QString) {
        throw gv::VbError::typeMismatch();
    }
    return value;
}

Posting postingOf(const gv::ui::Grid& rows, int row) {
    const auto num = [&](const QString& key) { return cellNumber(rows, row, key); };
    Posting p;
    p.type = gv::vb::cint(num(QStringLiteral("TDenBase-Type")));
    p.customer = gv::vb::cdbl(num(QStringLiteral("TDenBase-SeikyuNo")));
    p.branch = gv::vb::clng(num(QStringLiteral("TDenBase-BranchCD")));
    p.sales = gv::vb::ccur(num(QStringLiteral("TDenBase-UriKei")));
    p.salesTax = gv::vb::ccur(num(QStringLiteral("TDenBase-UriZeiGaku")));
    p.costs = gv::vb::ccur(num(QStringLiteral("TDenBase-HikaZeiKei"))) +
              gv::vb::ccur(num(QStringLiteral("TDenBase-KaZeiKei")));
    p.costsTax = gv::vb::ccur(num(QStringLiteral("TDenBase-HiyoZeiGaku")));
    p.number = gv::vb::cdbl(num(QStringLiteral("TDenBase-No")));
    p.apportionNo = gv::vb::clng(num(QStringLiteral("TDenBase-ANo")));
    const int dateCol = rows.ColIndex(QStringLiteral("TDenBase-UriDT"));
    p.date = dateCol < 0 ? gv::Value() : gv::Value(rows.text(row, dateCol));
    return p;
}

}  // namespace

std::int32_t VoucherSave::apportionedPath() {
    const gv::ui::Grid& rows = *gvsTDenBaseSInfo;
    const QString firstLineName = form_.vsDenpyo()->text(1, 5);
    seq(650);
    if (isSaleOrReversal(typeOf(gcolDenBaseOld)) && gvsTDenBaseSInfoB != nullptr) {
        const gv::ui::Grid& loaded = *gvsTDenBaseSInfoB;
        for (int row = 1; row < loaded.Rows(); ++row) {
            const Posting p = postingOf(loaded, row);
            if (p.customer <= 0) {
                continue;
            }
            if (const std::int32_t r =
                    postings_.TCreditInfo_Setting(connection(), QStringLiteral("-"), p.type, p.customer,
                                                  p.branch, p.sales, p.salesTax, p.costs, p.costsTax);
                r != 0) {
                return r;
            }
        }
    }
    seq(651);
    for (int row = 1; row < rows.Rows(); ++row) {
        const Posting p = postingOf(rows, row);
        if (p.customer <= 0) {
            continue;
        }
        const QString mode = creditExists(p.customer, p.branch) ? QStringLiteral("+") : QStringLiteral("i");
        if (const std::int32_t r = postings_.TCreditInfo_Setting(
                connection(), mode, p.type, p.customer, p.branch, p.sales, p.salesTax, p.costs, p.costsTax);
            r != 0) {
            return r;
        }
    }
    seq(662);
    bool first = true;
    for (int row = 1; row < rows.Rows(); ++row) {
        Posting p = postingOf(rows, row);
        if (p.number <= 0) {
            continue;
        }
        std::int16_t deleteOnly = 0;
        const double oldNo = first ? dblOf(gcolDenBaseOld, u"TDenBase-No") : 0;
        first = false;
        if (const std::int32_t r = postings_.TLedger_Setting(
                connection(), 1, p.number, p.branch, p.date, p.customer, firstLineName, p.costs + p.costsTax,
                p.sales + p.salesTax, oldNo, deleteOnly, p.apportionNo);
            r != 0) {
            return r;
        }
    }
    return 0;
}

bool VoucherSave::creditExists(double customer, std::int32_t branch) {
    return dbAccess().CountRows(connection(), u"TCreditInfo",
                                QStringLiteral("[TCredit-Tuki]= 0 AND [TCredit-BranchCD]=") + number(branch) +
                                    QStringLiteral(" AND [TCredit-TokuNo]=") + number(customer)) != 0;
}

std::int32_t VoucherSave::ordinaryPath() {
    if (isSaleOrReversal(typeOf(gcolDenBaseOld))) {
        const Posting old = postingOf(gcolDenBaseOld);
        if (const std::int32_t r =
                postings_.TCreditInfo_Setting(connection(), QStringLiteral("-"), old.type, old.customer,
                                              old.branch, old.sales, old.salesTax, old.costs, old.costsTax);
            r != 0) {
            return r;
        }
    }
    const Posting now = postingOf(gcolDenBase);
    const QString mode = creditExists(now.customer, now.branch) ? QStringLiteral("+") : QStringLiteral("i");
    if (const std::int32_t r =
            postings_.TCreditInfo_Setting(connection(), mode, now.type, now.customer, now.branch, now.sales,
                                          now.salesTax, now.costs, now.costsTax);
        r != 0) {
        return r;
    }
    std::int16_t deleteOnly = 0;
    std::int32_t notApportioned = -99999999;
    if (const std::int32_t r = postings_.TLedger_Setting(
            connection(), 1, now.number, now.branch, now.date, now.customer, form_.vsDenpyo()->text(1, 5),
            now.costs + now.costsTax, now.sales + now.salesTax, dblOf(gcolDenBaseOld, u"TDenBase-No"),
            deleteOnly, notApportioned);
        r != 0) {
        return r;
    }
    // The deposit postings run only while the receipt the voucher was loaded with is open.
    if (lngOf(gcolDepo, u"TDepo-SeikyuFLG") <= 6 && lngOf(gcolDepo, u"TDepo-JissekiFLG") <= 6) {
        return postings_.DepositPostings(connection());
    }
    return 0;
}

// --- key codes, links, sample rows, the import file -----------------------------------------

std::int32_t VoucherSave::keyCodes() {
    const QString file = gv::InstallRoot::programsDir() + QStringLiteral("/Vantril.ini");
    const auto setting = [&file](const QString& key) {
        const QString text = SysGetSetting(file, QStringLiteral("EnvironmentSection"), key, 0).trimmed();
        if (!gv::vb::isNumeric(text)) {
            throw gv::VbError::typeMismatch();
        }
        return gv::vb::clng(gv::vb::textToValue(text));
    };
    const std::int32_t userColumn = setting(QStringLiteral("UserKubun"));
    if (userColumn >= 1 && userColumn <= 4) {
        if (const long r = dbAccess().UpdateColumns(
                connection(), u"TUserInfo",
                {QStringLiteral("[TUser-KeyCD%1]=").arg(userColumn) +
                 number(gcolDenPlus2->GetValue(u"TDenPlus-Long03"))},
                QStringLiteral("[TUser-No]=") + number(dblOf(gcolDenBase, u"TDenBase-TokuNo")));
            r != 0) {
            return std::int32_t(r);
        }
    }
    const std::int32_t vehicleColumn = setting(QStringLiteral("VehiKubun"));
    if (vehicleColumn >= 1 && vehicleColumn <= 2) {
        if (const long r = dbAccess().UpdateColumns(
                connection(), u"TVehiInfo",
                {QStringLiteral("[TVehi-KeyCD%1]=").arg(vehicleColumn) +
                 number(gcolDenPlus2->GetValue(u"TDenPlus-Long04"))},
                QStringLiteral("[TVehi-No]=") + number(dblOf(gcolDenBase, u"TDenBase-VehiNo")));
            r != 0) {
            return std::int32_t(r);
        }
    }
    return 0;
}

std::int32_t VoucherSave::estimateLink() {
    const QString oldNo = number(dblOf(gcolDenBaseOld, u"TDenBase-No"));
    if (dbAccess().CountRows(connection(), u"TVSEstOrderInfo", QStringLiteral("[TVSE-DenNo]=") + oldNo) <=
        0) {
        return 0;
    }
    return std::int32_t(dbAccess().UpdateColumns(
        connection(), u"TVSEstOrderInfo",
        {QStringLiteral("[TVSE-DenNo]=") + number(dblOf(gcolDenBase, u"TDenBase-No"))},
        QStringLiteral("[TVSE-DenNo]=") + oldNo));
}

std::int32_t VoucherSave::pendingLinks() {
    if (const std::int32_t r = TDenAfterInfo_Setting(workingNo, connection()); r != 0) {
        return r;
    }
    const std::int32_t type = typeOf(gcolDenBase);
    if (type != 4 && type != 5) {
        return 0;
    }
    if (pendingRelink) {
        if (const std::int32_t r = TDenDetAft_UPDATE(connection()); r != 0) {
            return r;
        }
    }
    return TDenAft_Setting(workingNo, connection());
}

void VoucherSave::sampleRows() {
    const QString oldNo = number(dblOf(gcolDenBaseOld, u"TDenBase-No"));
    const bool renumbered = dblOf(gcolDenBaseOld, u"TDenBase-No") != workingNo;
    if (gcolDenSample == nullptr) {
        if (renumbered && dbAccess().TableExists(connection(), u"TSampleInfo")) {
            connection().execute(QStringLiteral("DELETE TDenSample WHERE [TDenSam-DenNo] = ") + oldNo);
        }
        return;
    }
    const std::int32_t folder = lngOf(gcolDenSample, u"TDenSam-FolderNo");
    if (gintSampleRet > 0 || (gintSampleFlag == 0 && folder > 0)) {
        gcolDenSample->SetValue(u"TDenSam-DenNo", workingNo);
        connection().execute(QStringLiteral("DELETE TDenSample WHERE [TDenSam-DenNo] = ") + oldNo);
        const QString name = gv::vb::cstr(gcolDenSample->GetValue(u"TDenSam-Name"));
        if (folder > 0 && !name.isEmpty() && gintSampleFlag == 1) {
            connection().execute(QStringLiteral("INSERT INTO TDenSample (") +
                                 QStringLiteral("[TDenSam-DenNo], [TDenSam-FolderNo], [TDenSam-Name]") +
                                 QStringLiteral(") VALUES (") + number(workingNo) + u',' + number(folder) +
                                 QStringLiteral(",'") + SysQuoteSql(name) + QStringLiteral("')"));
        }
    } else if (folder > 0 && renumbered) {
        connection().execute(QStringLiteral("DELETE TDenSample WHERE [TDenSam-DenNo] = ") +
                             number(gcolDenSample->GetValue(u"TDenSam-DenNo")));
    }
    form_.xCmdBtn(11)->SetFocus();
}

void VoucherSave::removeImportFile() {
    const QString path = form_.mstrImportFile;
    if (path.isEmpty()) {
        return;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        return;
    }
    // Only the input's own folder: a path handed back from outside must not reach other files.
    const QString folder = QDir(gv::InstallRoot::sheetMetalImportDir()).canonicalPath();
    if (folder.isEmpty() || file.canonicalFilePath().startsWith(folder + u'/') == false) {
        return;
    }
    QFile::remove(file.canonicalFilePath());
}

void VoucherSave::showOutcome() {
    QList<gv::ui::MsgBox> boxes;
    for (const gv::OperatorMessage& report : ctrace().takeHeldMessageBoxes()) {
        gv::ui::MsgBox box;
        box.text = report.text;
        box.title = report.title;
        box.icon = gv::ui::MsgIcon::Exclamation;
        boxes.append(box);
    }
    boxes += heldMessages_;
    heldMessages_.clear();
    if (result != 0 && boxes.isEmpty()) {
        gv::ui::MsgBox box;
        // A lost link says itself what became of the save: the voucher may have been stored.
        box.text = failureSaysWhatHappened_
                       ? failureText_
                       : (failureText_.isEmpty() ? QString() : failureText_ + QStringLiteral("\r\n")) +
                             QStringLiteral("伝票を保存できませんでした。（コード：%1）").arg(result);
        box.title = gstrFormTitle;
        box.icon = gv::ui::MsgIcon::Exclamation;
        boxes.append(box);
    }
    // A failed save tells the person once; the first report names what failed.
    if (result != 0 && boxes.size() > 1) {
        boxes = boxes.mid(0, 1);
    }
    for (const gv::ui::MsgBox& box : boxes) {
        gv::ui::messageBox(box);
    }
}

}  // namespace garavio::voucher::save
