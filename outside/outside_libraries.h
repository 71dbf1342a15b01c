#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

#include "platform/suite/record.h"

namespace gv::db {
class Connection;
}
namespace gv::ui {
class Form;
}

namespace gv::outside {

// The interfaces a caller binds an outside library's entry class to when it creates the class by
// library name (createEntryObject<T>). A library's entry class, or its stand-in, implements the
// one of its kind; an object of another class raises run-time error 13 at the binding.

// A record handed to a library: the library reads it, and may write it, in place.
using gv::suite::Record;

// A library that takes its caller's values one by one, each under the name of what it is, then
// shows its window. Libraries of this kind differ only in what their close reports, so each
// kind below declares its own TerminateForm (Qt signals cannot be templates).
class OutsideLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // One value: a number, a text, a record (Record) or a form, grid or row table (QObject*). A
    // member the library does not have raises run-time error 438.
    virtual void hand(const QString& member, const QVariant& value) = 0;
    // Shows the library's window (the argument is the library's own: the print call's mode);
    // answers whether it is shown.
    virtual bool show(std::int32_t argument) = 0;
};

// Customer card (QV2XD102), intake status (QV2XD10J), print menus (QV2XD601, QV2XD602), voucher
// print (QV2XD351), estimate print (VSEstOutput), post-save program (QV2XD12SL).
class HandOffLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // 1 asks the caller to close as well.
    void TerminateForm(std::int32_t lngNextProc);
};

// The customer card (QV2XD102) as the estimate binds it: besides TerminateForm, the card answers
// the customer it showed, which for a new customer (ShowMode 2) is the number it registered.
class CustomerEntryLibrary : public HandOffLibrary {
    Q_OBJECT
  public:
    using HandOffLibrary::HandOffLibrary;

  signals:
    // Raised with TerminateForm when the card closes: 0 when no customer was registered.
    void TerminateFormEX(std::int32_t lngNextProc, double dblUserNo);
};

// The delivery processing of a vehicle-sales order (QV2XVD51).
class DeliveryLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // The window closed: lngTramProc 10 when the order was delivered, else 0.
    void TerminateProc(std::int32_t lngNextProc, std::int32_t lngTramProc);
};

// The expense entry of a stock vehicle (QV2VSExpend).
class ExpenseEntryLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // The window closed; 1 asks the caller to close as well.
    void TerminateProc(std::int32_t lngNextProc);
};

// The online vehicle appraisal (QV2XVSJAAINet): it writes the appraisal's texts, with their
// units, into the second vehicle record handed to it.
class AppraisalLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // Raised once when its window closes: 10 when it wrote appraisal data, else nothing to take.
    void TerminateForm(std::int32_t lngNextProc);
};

// The search-theme editor (QV2XDP001): opened like the libraries above, it also answers the
// extra condition and the sort order of a saved theme.
class ThemeEditorLibrary : public HandOffLibrary {
    Q_OBJECT
  public:
    using HandOffLibrary::HandOffLibrary;
    // 0 with the theme's WHERE part (starting with the word that joins it, as "AND ...") and its
    // order list ("[key],[key]"), either possibly empty; anything else: no list is to be built.
    virtual std::int32_t GetThemeCondition(std::int32_t theme, std::int32_t branch, const QString& program,
                                           gv::db::Connection& connection, QString& where,
                                           QString& order) = 0;
};

// The customer search (QV2XD101).
class CustomerPickerLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // The customer chosen (0 and "" when none) and the search as it stood.
    void TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, const QString& strSelUserName,
                       std::int32_t lngSelMode, const QString& strSelKey);
};

// The vehicle search (QV2XD111).
class VehiclePickerLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // The vehicle chosen and its customer (0 and 0 when none) and the search as it stood.
    void TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD,
                       std::int32_t lngSelMode, const QString& strSelKey);
};

// The stock-vehicle list (QV2XVD111).
class StockListLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // The stock vehicle chosen (stock number 0 and "" when none) and the search as it stood.
    void TerminateForm(std::int32_t lngNextProc, double dblSelStockNo, const QString& strSelVehiID,
                       std::int32_t lngSelMode, const QString& strSelKey);
};

// The voucher list (QV2XD121).
class VoucherListLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    // The voucher chosen, its customer and vehicle (0 each when none) and the search as it stood.
    void TerminateForm(std::int32_t lngNextProc, double dblSelDenNo, double dblSelUserCD, double dblSelVehiCD,
                       std::int32_t lngSelMode, const QString& strSelKey);
};

// The postal-code and address-code picker (QV2CZIP). Titles and owner form are handed as to
// the libraries above (TitleName1..3, OwnerForm); show(argument) opens the picker as ShowJCd
// with no codes.
class PostalCodeLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;
    // Opens the picker at the address of these three address codes (texts, any of them empty);
    // answers True. The choice comes back as JCdSelect or ZipSelect when the picker closes.
    virtual bool ShowJCd(const QString& jcd1, const QString& jcd2, const QString& jcd3) = 0;
    // The address the three address codes name (a code left empty or 0 ends the address at the
    // level before it): True with the address text, or False with the text left as it was.
    virtual bool GetJCdAddress(const QString& jcd1, const QString& jcd2, const QString& jcd3,
                               QString& address) = 0;
    // The address of a postal code ("1760012" or "176-0012"): True with the address and its
    // reading in half-width kana, or False with both left as they were.
    virtual bool ZipToAddress(const QString& zip, QString& address, QString& kana) = 0;

  signals:
    // The picker closed: blnSelFlg False when nothing was chosen (every text then empty); the
    // three address codes, the three names of the address (prefecture, city, town) and the
    // postal code, all as text.
    void JCdSelect(bool blnSelFlg, const QString& lngJCd1, const QString& lngJCd2, const QString& lngJCd3,
                   const QString& strJCdNm1, const QString& strJCdNm2, const QString& strJCdNm3,
                   const QString& strZip);
    // An address chosen for its postal code: the seven-digit code, the address and its reading.
    void ZipSelect(const QString& strZip7, const QString& strJyusho, const QString& strJyushoKana);
};

// The sheet-metal detail input (QV2BKINPUT): with blnSelFlg True it wrote its header dates,
// mileage and cost items into the records handed and its lines into the import grid.
class SheetMetalLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    void TerminateForm(bool blnSelFlg, bool blnOption, const QString& ImportFile);
};

// The pending-work list (QV2XD122A): its list screen and its marking screen each report their
// close; with confirmation the import grid holds the lines.
class PendingWorkLibrary : public OutsideLibrary {
    Q_OBJECT
  public:
    using OutsideLibrary::OutsideLibrary;

  signals:
    void Terminate122AForm(std::int32_t lngNextProc, std::int32_t lngSelProc);
    void Terminate122ADDDenBaseForm(std::int32_t lngNextProc, std::int32_t lngSelProc);
    // The marking screen opened from a vehicle rather than a voucher.
    void Terminate122ADDForm(std::int32_t lngNextProc, std::int32_t lngSelProc);
};

// The vehicle information editor (QV2XD112).
class VehicleInfoLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Kept as the owner only when the object is a form.
    virtual void setFormObject(QObject* object) = 0;
    // 1 existing, 2 new, 3 reference only, 4 existing without the side functions
    virtual void setShowMode(std::int32_t mode) = 0;
    virtual void setVehiNo(double number) = 0;
    virtual void setUserNo(double number) = 0;  // the customer of a new vehicle
    virtual QString TitleName1() const = 0;
    virtual void setTitleName1(const QString& title) = 0;
    virtual QString TitleName2() const = 0;
    virtual void setTitleName2(const QString& title) = 0;
    virtual QString TitleName3() const = 0;
    virtual void setTitleName3(const QString& title) = 0;
    virtual void setID(std::int32_t id) = 0;
    virtual void setBCODE(std::int32_t branch) = 0;
    virtual void setTCODE(std::int32_t store) = 0;  // below 1: no store
    // Shows the vehicle form modeless without owner; answers True.
    virtual bool ShowForm() = 0;

  signals:
    // 1 asks the caller to close as well.
    void TerminateForm(std::int32_t lngNextProc);
};

// The voucher editor (QV2XD122): a caller hands it the context of one voucher and calls
// ShowForm.
class VoucherLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Kept as the owner only when the object is a form.
    virtual void setFormObject(QObject* object) = 0;
    // 1 open an existing one, 2 a new one, 3 for reference without correction
    virtual void setShowMode(std::int32_t mode) = 0;
    virtual void setDenNo(double number) = 0;
    virtual void setVehiNo(double number) = 0;
    virtual void setUserNo(double number) = 0;
    virtual void setID(std::int32_t id) = 0;
    virtual void setTCODE(std::int32_t store) = 0;
    virtual QString TitleName1() const = 0;
    virtual void setTitleName1(const QString& title) = 0;
    virtual QString TitleName2() const = 0;
    virtual void setTitleName2(const QString& title) = 0;
    virtual QString TitleName3() const = 0;
    virtual void setTitleName3(const QString& title) = 0;
    // Shows the voucher form modeless without owner; answers True.
    virtual bool ShowForm() = 0;
    virtual void setBCODE(std::int32_t branch) = 0;

  signals:
    // 1 asks the caller to close as well.
    void TerminateForm(std::int32_t lngNextProc);
};

// The vehicle-sales estimate editor (QV2VSEstOrder): a caller hands it the context of one
// estimate or order and calls ShowForm.
class EstimateLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Kept only when the object is a form; the estimate form is never shown with an owner.
    virtual void setFormObject(QObject* object) = 0;
    // 1 open an existing one, 2 a new one, 3 for reference without correction
    virtual void setShowMode(std::int32_t mode) = 0;
    virtual void setDenNo(double number) = 0;   // the one to open, or to copy a new one from
    virtual void setUserNo(double number) = 0;  // the customer of a new blank one
    virtual void setID(std::int32_t id) = 0;
    virtual void setTCODE(std::int32_t store) = 0;
    virtual void setBCODE(std::int32_t branch) = 0;
    virtual QString TitleName1() const = 0;
    virtual void setTitleName1(const QString& title) = 0;
    virtual QString TitleName2() const = 0;
    virtual void setTitleName2(const QString& title) = 0;
    virtual QString TitleName3() const = 0;
    virtual void setTitleName3(const QString& title) = 0;
    // Shows the estimate form modeless without owner; answers True.
    virtual bool ShowForm() = 0;
    // 0 a blank one, 1 a new one for DenNo's customer, 2 a copy of DenNo for another customer
    virtual void setNewMode(std::int32_t mode) = 0;
    virtual void setStockID(const QString& id) = 0;  // a stock vehicle the wizard presets

  signals:
    // 1 asks the caller to close as well.
    void TerminateForm(std::int32_t lngNextProc);
};

// The voucher supplement (QV2XD12K): it edits the records handed in place. Members in the order
// of the library's interface; every value is only stored, for the form ShowForm opens.
class SupplementLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void setBCODE(std::int32_t branch) = 0;
    virtual void setID(std::int32_t id) = 0;
    virtual void setComputerName(const QString& name) = 0;
    virtual void setUserName(const QString& name) = 0;
    virtual void setTitleName1(const QString& title) = 0;
    virtual void setTitleName2(const QString& title) = 0;
    virtual void setTitleName3(const QString& title) = 0;
    // Kept as the owner only when the object is a form; anything else, and null, is ignored.
    virtual void setOwnerForm(QObject* owner) = 0;
    // A null record clears the one kept.
    virtual void setCCOLVH(const Record& vehicle) = 0;
    virtual void setCCOLSU(const Record& customer) = 0;
    virtual void setCCOLSL(const Record& ownCompany) = 0;
    virtual void setCCOLDENPL1(const Record& row) = 0;
    virtual void setCCOLDENPL2(const Record& row) = 0;
    virtual void setCCOLDENPL3(const Record& row) = 0;
    virtual void setCCOLDENSELF(const Record& voucher) = 0;
    virtual void setPNameStr(const QString& caller) = 0;
    // -200 without an owner form, else 0; the argument is not read (setShowMode is).
    virtual std::int32_t ShowForm(std::int32_t unused) = 0;
    virtual void setShowMode(std::int32_t mode) = 0;  // 3 read only

  signals:
    // The last button pressed on the supplement: 10 confirmed, 11 cancelled, 0 none yet.
    void TerminateForm(std::int32_t lngNextProc);
};

}  // namespace gv::outside

Q_DECLARE_METATYPE(gv::outside::Record)
