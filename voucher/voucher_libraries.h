#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

#include "platform/outside/entry_registry.h"
#include "voucher/mqv2xd122.h"

namespace gv::ui {
class Form;
}

namespace garavio::voucher {

// The libraries the voucher form opens, as the form uses them. Each is created by its library
// name when the command runs, so a library that is not installed ends the command in the
// error box naming it; the library's entry class (or its stand-in) implements the interface
// here. Where the library's own member names are not the voucher's business, it takes the
// voucher's values one by one, in the order the voucher hands them, each under the name of
// what it is.

// A library that takes the voucher's context, shows its window and reports its close.
class HandOffLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // One value: a number, a text, a record (Record), a form or a grid (QObject*).
    virtual void hand(const QString& member, const QVariant& value) = 0;
    // Shows the library's window; answers whether it is shown.
    virtual bool show(std::int32_t argument) = 0;

  signals:
    // 1 asks the voucher to close as well.
    void TerminateForm(std::int32_t lngNextProc);
};

// The billing-customer picker (QV2XD101).
class CustomerPickerLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void hand(const QString& member, const QVariant& value) = 0;
    virtual bool show(std::int32_t argument) = 0;

  signals:
    void TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, const QString& strSelUserName,
                       std::int32_t lngSelMode, const QString& strSelKey);
};

// The vehicle picker (QV2XD111).
class VehiclePickerLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void hand(const QString& member, const QVariant& value) = 0;
    virtual bool show(std::int32_t argument) = 0;

  signals:
    void TerminateForm(std::int32_t lngNextProc, double dblSelUserCD, double gdblSelVehiCD,
                       std::int32_t lngSelMode, const QString& strSelKey);
};

// The vehicle information editor (CQV2XD112).
class VehicleInfoLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void setShowMode(std::int32_t mode) = 0;  // 1 existing, 2 new, 3 reference only
    virtual void setVehiNo(double number) = 0;
    virtual void setTitleName1(const QString& title) = 0;
    virtual void setTitleName3(const QString& title) = 0;
    virtual void setID(std::int32_t id) = 0;
    virtual void setBCODE(std::int32_t branch) = 0;
    virtual void setTCODE(std::int32_t store) = 0;
    virtual bool ShowForm() = 0;

  signals:
    void TerminateForm(std::int32_t lngNextProc);
};

// The voucher supplement (CQV2XD12K): it edits the records handed in place.
class SupplementLibrary : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void setBCODE(std::int32_t branch) = 0;
    virtual void setID(std::int32_t id) = 0;
    virtual void setComputerName(const QString& name) = 0;
    virtual void setCCOLDENSELF(const Record& voucher) = 0;
    virtual void setCCOLSU(const Record& customer) = 0;
    virtual void setCCOLVH(const Record& vehicle) = 0;
    virtual void setCCOLDENPL1(const Record& row) = 0;
    virtual void setCCOLDENPL2(const Record& row) = 0;
    virtual void setCCOLDENPL3(const Record& row) = 0;
    virtual void setOwnerForm(gv::ui::Form* owner) = 0;
    virtual void setShowMode(std::int32_t mode) = 0;  // 3 read only
    // -200 without an owner form, else 0.
    virtual std::int32_t ShowForm(std::int32_t unused) = 0;

  signals:
    // The last button pressed on the supplement: 10 confirmed, 11 cancelled, 0 none yet.
    void TerminateForm(std::int32_t lngNextProc);
};

// Creates a library's entry object by name as the interface the voucher binds it to.
template <class T>
std::unique_ptr<T> createLibrary(const QString& library) {
    return gv::outside::createEntryObject<T>(library);
}

// The library names.
inline const QString kTotalsDialog = QStringLiteral("FQV2XD122_1");
inline const QString kCustomerCard = QStringLiteral("QV2XD102");
inline const QString kVehicleInfo = QStringLiteral("QV2XD112");
inline const QString kIntakeStatus = QStringLiteral("QV2XD10J");
inline const QString kSheetMetal = QStringLiteral("QV2BKINPUT");
inline const QString kPrintMenu = QStringLiteral("QV2XD601");
inline const QString kPrintMenuLease = QStringLiteral("QV2XD602");
inline const QString kVoucherPrint = QStringLiteral("QV2XD351");
inline const QString kCustomerPicker = QStringLiteral("QV2XD101");
inline const QString kVehiclePicker = QStringLiteral("QV2XD111");
inline const QString kSupplement = QStringLiteral("QV2XD12K");
inline const QString kPostSave = QStringLiteral("QV2XD12SL");
inline const QString kPendingWork = QStringLiteral("QV2XD122A");

}  // namespace garavio::voucher

Q_DECLARE_METATYPE(garavio::voucher::Record)
