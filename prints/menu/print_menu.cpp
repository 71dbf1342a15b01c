/*
 * Offers the documents of one vehicle and opens the chosen one. A caller hands named values, then
 * calls show(), which builds documents_ and the window; a button press comes back as an index into
 * that same list. openDocument() either lets the owner print its voucher or reads the records from
 * the database and passes them to a library created by name. Failures on the way are thrown as
 * run-time errors and end in a single message box there. When a library closes, libraryClosed()
 * disposes of it and may close the menu too.
 */
#include "prints/menu/print_menu.h"

#include <QFileInfo>

#include "outside/entry_registry.h"
#include "outside/voucher_print_source.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/msg_box.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "prints/guide/guide_entry.h"
#include "prints/menu/fqv2xd601.h"
#include "prints/template/caller_window.h"
#include "prints/template/print_entry.h"
#include "prints/template/print_records.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XD601", CQV2XD601);
GV_ENTRY_CLASS("QV2XD602", CQV2XD602);

namespace {

using Kind = MenuDocument::Kind;

// `name` goes into the button's caption; `library` and `settingsFile` decide together whether the
// edition is offered.
struct Edition {
    const char* library;
    const char* name;
    const char* settingsFile;
};
constexpr Edition kEditions[] = {{"QV2XD502005", "Fenmor", "Fenmor.ini"},
                                 {"QV2XD502003", "Sunvale", "SUNVALE.ini"}};

// Handed values are loosely typed, so a null, or a value whose conversion raises a run-time error,
// counts as 0 instead of stopping the print.
double numberOf(const QVariant& value) {
    try {
        return gv::vb::cdbl(gv::vb::nz(value, 0));
    } catch (const gv::RunTimeError&) {
        return 0;
    }
}

}  // namespace

// The position in the list decides the function key, so leaving a document out moves the later
// ones up a key. At most 1 + 3 + 2 = 6 documents come out, exactly the window's kDocumentButtons;
// a further entry needs a further button there.
QList<MenuDocument> menuDocuments(bool voucherShown) {
    QList<MenuDocument> documents;
    if (voucherShown && gv::outside::isEntryClassRegistered(QStringLiteral("QV2XD351"))) {
        documents.append(
            {Kind::Voucher, QStringLiteral("伝票（作業伝票・請求書）"), QStringLiteral("QV2XD351"), 0});
    }
    // The last number is handed to the library as its print ID, and here it matches the digits
    // that end the library's name.
    const MenuDocument templates[] = {
        {Kind::Template, QStringLiteral("諸費用計算書"), QStringLiteral("QV2XD681001"), 681001},
        {Kind::Template, QStringLiteral("自動車重量税納付書"), QStringLiteral("QV2XD601003"), 601003},
        {Kind::Template, QStringLiteral("【軽】自動車重量税納付書"), QStringLiteral("QV2XD621001"), 621001},
    };
    for (const MenuDocument& document : templates) {
        if (gv::outside::isEntryClassRegistered(document.library)) {
            documents.append(document);
        }
    }
    for (const Edition& edition : kEditions) {
        const QString library = QString::fromLatin1(edition.library);
        const QString settings =
            gv::InstallRoot::programsDir() + QLatin1Char('/') + QString::fromLatin1(edition.settingsFile);
        if (gv::outside::isEntryClassRegistered(library) && QFileInfo::exists(settings)) {
            documents.append({Kind::Guide,
                              QStringLiteral("%1車検 ガイド・整備保証書").arg(QLatin1String(edition.name)),
                              library, 0});
        }
    }
    return documents;
}

PrintMenu::PrintMenu(QString library, QString formName, QStringList members)
    : library_(std::move(library)), formName_(std::move(formName)), members_(std::move(members)) {}

PrintMenu::~PrintMenu() = default;

// Values are kept by name, and a later one replaces an earlier one. They are read again at each
// opening, so a value handed after show() affects the next document, while the window's label
// keeps the vehicle number it was shown with.
void PrintMenu::hand(const QString& member, const QVariant& value) {
    if (!members_.contains(member)) {
        throw gv::VbError::memberNotSupported(member);
    }
    // The owner is held apart from values_ in a QPointer, which turns null if the form is
    // destroyed. A value that is no form leaves the earlier owner in place.
    if (member == u"OwnerForm") {
        // Only a form is an owner.
        if (auto* form = dynamic_cast<gv::ui::Form*>(value.value<QObject*>()); form != nullptr) {
            owner_ = form;
        }
        return;
    }
    values_.insert(member, value);
}

// TitleName1 "A" and TitleName3 "B" give "A書類発行 - B". The error message box uses the same text as
// its title.
QString PrintMenu::caption() const {
    return gv::vb::cstr(values_.value(QStringLiteral("TitleName1"))) + QStringLiteral("書類発行 - ") +
           gv::vb::cstr(values_.value(QStringLiteral("TitleName3")));
}

bool PrintMenu::show(std::int32_t /*argument*/) {
    // An owner that also implements VoucherPrintSource brings the voucher entry; without an owner
    // the cast gives null and the entry is left out.
    documents_ = menuDocuments(dynamic_cast<gv::outside::VoucherPrintSource*>(owner_.data()) != nullptr);
    QStringList captions;
    for (const MenuDocument& document : documents_) {
        captions << document.caption;
    }
    const double vehicle = numberOf(values_.value(QStringLiteral("VehiNo")));
    // The window deletes itself on unload and is not owned by the menu, so it can outlive it; a
    // press after that finds `self` null and does nothing.
    QPointer<PrintMenu> self(this);
    auto* form = new FQV2XD601(formName_, caption(), QStringLiteral("車両番号 %1 の書類").arg(vehicle),
                               captions, [self](int index) {
                                   if (self != nullptr) {
                                       self->openDocument(index);
                                   }
                               });
    showForCaller(this, form_, form, owner_);
    return true;
}

FQV2XD601* PrintMenu::form() const {
    return form_;
}

// The index refers to documents_ as the last show() built it. Errors thrown while opening are
// caught here, so a failed document leaves the menu usable for another choice.
void PrintMenu::openDocument(int index) {
    if (index < 0 || index >= documents_.size()) {
        return;
    }
    const MenuDocument& document = documents_[index];
    try {
        if (document.kind == Kind::Voucher) {
            // The owner is asked again because it may have gone since the menu was shown; the
            // press then has no effect.
            if (auto* source = dynamic_cast<gv::outside::VoucherPrintSource*>(owner_.data())) {
                source->printShownVoucher();
            }
        } else if (document.kind == Kind::Template) {
            openPrintLibrary(document);
        } else {
            openGuide(document);
        }
    } catch (const gv::RunTimeError& error) {
        gv::ui::messageBox(
            {error.description(), caption(), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    }
}

// Reads the records, fills a new library with them and shows it. Until ShowForm() succeeds the
// unique_ptr owns the library, so a throw on the way destroys it.
void PrintMenu::openPrintLibrary(const MenuDocument& document) {
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection, 1) != 0) {
        throw gv::RunTimeError(0, QStringLiteral("データベースに接続できないため、書類を印刷できません。"));
    }
    const auto branch = std::int32_t(numberOf(values_.value(QStringLiteral("BCODE"))));
    const auto store = std::int32_t(numberOf(values_.value(QStringLiteral("TCODE"))));
    PrintRecords records;
    // The answer is the text for the user when a record is missing; empty means the records can be
    // used.
    const QString missing =
        readPrintRecords(connection, numberOf(values_.value(QStringLiteral("VehiNo"))),
                         numberOf(values_.value(QStringLiteral("UserNo"))), branch, store, records);
    connection.close();
    if (!missing.isEmpty()) {
        throw gv::RunTimeError(0, missing);
    }
    std::unique_ptr<PrintEntry> entry = gv::outside::createEntryObject<PrintEntry>(document.library);
    entry->setOwnerForm(form_);
    entry->setCCOLVH(records.vehicle);
    entry->setCCOLSU(records.customer);
    entry->setCCOLZU(records.billing);
    entry->setCCOLSL(records.ownCompany);
    entry->setPrintID(document.printId);
    entry->setID(std::int32_t(numberOf(values_.value(QStringLiteral("ID")))));
    // A negative store is handed on as 0, for example -3 becomes 0, though readPrintRecords()
    // above was given the number unchanged.
    entry->setTCODE(store > 0 ? store : 0);
    entry->setBCODE(branch);
    entry->setTitleName1(gv::vb::cstr(values_.value(QStringLiteral("TitleName1"))));
    entry->setTitleName3(gv::vb::cstr(values_.value(QStringLiteral("TitleName3"))));
    entry->setCCOLTM(records.store);
    PrintEntry* opened = entry.get();
    // Connected before ShowForm(), so that a close reported during it is not missed. With `this`
    // as context the connection ends with the menu.
    QObject::connect(opened, &PrintEntry::TerminateForm, this,
                     [this, opened](std::int32_t next) { libraryClosed(opened, next); });
    if (!opened->ShowForm()) {
        throw gv::RunTimeError(0,
                               QStringLiteral("得意先・請求先・車両のいずれかがないため、印刷できません。"));
    }
    // From here the menu is the Qt parent: the library goes when it closes, through
    // libraryClosed(), or at the latest with the menu.
    entry.release()->setParent(this);
}

// Works like openPrintLibrary(), but also reads a voucher, so the connection stays open until that
// is loaded.
void PrintMenu::openGuide(const MenuDocument& document) {
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection, 1) != 0) {
        throw gv::RunTimeError(0, QStringLiteral("データベースに接続できないため、書類を印刷できません。"));
    }
    const double vehicle = numberOf(values_.value(QStringLiteral("VehiNo")));
    const auto branch = std::int32_t(numberOf(values_.value(QStringLiteral("BCODE"))));
    const auto store = std::int32_t(numberOf(values_.value(QStringLiteral("TCODE"))));
    PrintRecords records;
    const QString missing = readPrintRecords(
        connection, vehicle, numberOf(values_.value(QStringLiteral("UserNo"))), branch, store, records);
    if (!missing.isEmpty()) {
        throw gv::RunTimeError(0, missing);
    }
    // The guide estimates from a voucher: the one shown where the menu was opened from one, else
    // the vehicle's latest.
    double voucherNo = 0;
    if (auto* source = dynamic_cast<gv::outside::VoucherPrintSource*>(owner_.data())) {
        voucherNo = source->shownVoucherNo();
    }
    gv::db::Recordset rs;
    // A number above 0 picks that voucher directly. Otherwise the highest number counts as the
    // latest: of vouchers 5, 9 and 12 for the vehicle, where only 12 has a DlDate other than 0,
    // number 9 is taken.
    if (voucherNo > 0) {
        rs.open(u"SELECT * FROM TDenBaseInfo WHERE [TDenBase-No]=?", connection, {voucherNo});
    } else {
        rs.open(
            u"SELECT TOP 1 * FROM TDenBaseInfo WHERE [TDenBase-VehiNo]=? AND [TDenBase-DlDate]=0 "
            u"ORDER BY [TDenBase-No] DESC",
            connection, {vehicle});
    }
    // Stays null when the query finds no record, and the guide is then handed null.
    std::shared_ptr<gv::suite::clsCCOL> voucher;
    if (!rs.eof()) {
        voucher = std::make_shared<gv::suite::clsCCOL>();
        voucher->LoadRecord(rs);
    }
    rs.close();
    connection.close();

    std::unique_ptr<GuideEntry> entry = gv::outside::createEntryObject<GuideEntry>(document.library);
    entry->setOwnerForm(form_);
    entry->setID(std::int32_t(numberOf(values_.value(QStringLiteral("ID")))));
    entry->setTCODE(store);
    entry->setBCODE(branch);
    entry->setCCOLVH(records.vehicle);
    entry->setCCOLSU(records.customer);
    entry->setCCOLDEN(voucher);
    // The store's record goes along only for a store number above 0, while setTCODE() above gets
    // the number as it is.
    entry->setCCOLTM(store > 0 ? records.store : nullptr);
    entry->setTitleName1(gv::vb::cstr(values_.value(QStringLiteral("TitleName1"))));
    entry->setTitleName3(gv::vb::cstr(values_.value(QStringLiteral("TitleName3"))));
    GuideEntry* opened = entry.get();
    QObject::connect(opened, &GuideEntry::TerminateForm, this,
                     [this, opened](std::int32_t next) { libraryClosed(opened, next); });
    // Ownership passes to the menu before the window is shown; `opened` remains valid for the call
    // below.
    entry.release()->setParent(this);
    opened->ShowForm();
}

// Runs inside the library's own signal, so deletion is left to the event loop; deleting at once
// would destroy the sender while it is still emitting.
void PrintMenu::libraryClosed(QObject* library, std::int32_t next) {
    library->deleteLater();
    // A print closed with Shift on its close button closes the menu and its caller too.
    if (next == 1 && form_ != nullptr) {
        form_->closeWith(1);
    }
}

// UserNo is not in this list, so handing it raises the error, and the openings read the customer
// number as 0.
CQV2XD601::CQV2XD601()
    : PrintMenu(QStringLiteral("QV2XD601"), QStringLiteral("FQV2XD601"),
                {QStringLiteral("OwnerForm"), QStringLiteral("VehiNo"), QStringLiteral("TitleName1"),
                 QStringLiteral("TitleName3"), QStringLiteral("ID"), QStringLiteral("TCODE"),
                 QStringLiteral("BCODE")}) {}

CQV2XD602::CQV2XD602()
    : PrintMenu(QStringLiteral("QV2XD602"), QStringLiteral("FQV2XD602"),
                {QStringLiteral("OwnerForm"), QStringLiteral("UserNo"), QStringLiteral("VehiNo"),
                 QStringLiteral("TitleName1"), QStringLiteral("TitleName3"), QStringLiteral("ID"),
                 QStringLiteral("TCODE"), QStringLiteral("BCODE")}) {}

}  // namespace garavio::prints
