#pragma once

#include <QPointer>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

#include "platform/suite/field_cipher.h"
#include "platform/values/value.h"

class QObject;

namespace gv::localdb {
class Database;
}
namespace gv::suite {
class SysHelper;
}
namespace gv::ui {
class Grid;
}

namespace garavio::vehicle {

// The owner record array that the owner-code picker and look-up answer: twelve values, index 0
// the result flag (1 = an owner was found or chosen), 1 the owner code, 7 the name, 8 the
// address, 9 the block number, 11 the chome; the other places exist for the caller's owner
// block and keep their defaults.
namespace owner_record {
inline constexpr int kFlag = 0;
inline constexpr int kCode = 1;
inline constexpr int kCustomerNo = 2;
inline constexpr int kAddressCode1 = 3;
inline constexpr int kAddressCode2 = 4;
inline constexpr int kAddressCode3 = 5;
inline constexpr int kKana = 6;
inline constexpr int kName = 7;
inline constexpr int kAddress = 8;
inline constexpr int kBlock = 9;
inline constexpr int kAddress3 = 10;
inline constexpr int kChome = 11;
inline constexpr int kSize = 12;
}  // namespace owner_record

// An owner's name as callers receive it: unchanged up to 90 bytes of the Japanese code page,
// in half-width form when longer.
QString ownerNameForCaller(const QString& name);

// The reader of the local owner-code file OwnerCD.fdb: a search by part of the owner's name that
// fills the owner picker's grid, and a look-up of one owner by code. Every stored value but the
// name is enciphered; the cipher's key and the file's connect text are joined from the
// environment class's key characters, never kept whole. The file is open only during one search
// or look-up.
class CVehiOwnerCD {
  public:
    // Makes sure the library's environment object exists and keys the cipher.
    CVehiOwnerCD();
    ~CVehiOwnerCD();
    CVehiOwnerCD(const CVehiOwnerCD&) = delete;
    CVehiOwnerCD& operator=(const CVehiOwnerCD&) = delete;

    // The grid the search fills (the owner picker's, with its column keys); anything that is
    // not a grid clears the reference.
    void setGridOwnerCD(QObject* grid);
    gv::ui::Grid* GridOwnerCD() const;

    // Lists every owner whose name contains the text ("*" and "'" removed) and is not excluded,
    // by district and serial number, with five blank rows after the last. True when the file
    // held at least one matching record (also when every one was excluded).
    bool SetGridOwnerCD(const QString& strRetrKey);

    // The owner record array of the owner with that code, opening the file with vntMode as the
    // head of its connect text; the defaults when there is none; Empty when the file fails to
    // open.
    gv::Value GetOwnerCD(const gv::Value& vntMode, std::int32_t lngOwnerCd);

  private:
    bool OpenOwnerDb(const QString& head);
    bool CloseOwnerDb();
    // A stored value deciphered; a missing value (Null) is an error.
    QString decipher(const gv::Value& stored, int selector);
    // A stored number deciphered and read as a Long.
    std::int32_t decipherLong(const gv::Value& stored, int selector);
    // The search and look-up errors are titled with the three title parts.
    void showSearchError(const QString& text) const;

    std::shared_ptr<gv::suite::SysHelper> sysHelper_;
    gv::suite::FieldCipher cipher_;
    std::unique_ptr<gv::localdb::Database> database_;
    QPointer<QObject> grid_;
};

}  // namespace garavio::vehicle
