#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/suite/field_cipher.h"
#include "platform/values/value.h"

namespace gv::db {
class Connection;
}
namespace gv::localdb {
class Database;
}
namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite

namespace garavio::vehicle {

// One index row of the four-file parts prices as the index read keeps it.
struct PartsIndexRow {
    QString group;  // four digits: which price file holds the rows
    QString sub;
    QString groupCipher;  // the two as stored
    QString subCipher;
    std::int32_t latest = 0;  // first registration, yyyymm
    std::int32_t earliest = 0;
    std::int32_t applicability = 0;  // position in the price rows' blocks of 80 flags
};

// The four-file edition of the genuine-parts prices: PriceSysP00.fdb indexes the price rows of
// a vehicle's type designation and class number, and PriceSysP01.fdb to PriceSysP03.fdb hold
// them by group code; a price row applies to the index rows whose applicability number its
// flags set. The rows that apply become the workstation's TPPriceWork rows (source 888). Every
// value of the files is enciphered; the keys and connect text are joined at run time. The
// price files stay open from the first successful call until the object goes.
class CGeneParts {
  public:
    CGeneParts();
    ~CGeneParts();
    CGeneParts(const CGeneParts&) = delete;
    CGeneParts& operator=(const CGeneParts&) = delete;

    // Nothing (nullptr) keeps the one set before.
    void setAdoConn(gv::db::Connection* connection);
    void setCCDB(gv::suite::DbAccess* dbAccess);

    // Adds the vehicle's parts work rows in one transaction. True when written or when there is
    // nothing to write (no index rows, a group code no price file holds); False, nothing
    // written, when a file or the price query cannot be opened or a row cannot be written.
    bool SetGeneParts(const gv::Value& vntMode);
    // The workstation's parts price views, as the creatable parts class makes them.
    bool CreatePartsPriceView();

    // Opens the four files in order; False after the message of the first that fails (those
    // opened before stay open).
    bool OpenPriceDbs(const gv::Value& vntMode);
    bool ClosePriceDbs();
    // The index rows of the vehicle's type and class number (without the class when none has
    // it) that its first registration admits (all of them when it admits none), without
    // repeats; group is the first row's group code, "0000" when there is none. False after
    // its message when the index cannot be read.
    bool ReadPartsIndex(long& count, QList<PartsIndexRow>& rows, QString& group);

  private:
    void showMessage(const QString& text) const;
    QString literal(const QString& plain, int mode1, int mode2);

    gv::db::Connection* connection_ = nullptr;
    gv::suite::DbAccess* dbAccess_ = nullptr;
    std::shared_ptr<gv::suite::SysHelper> sysHelper_;
    gv::suite::FieldCipher cipher_;
    std::unique_ptr<gv::localdb::Database> index_;
    std::unique_ptr<gv::localdb::Database> prices_[3];
};

}  // namespace garavio::vehicle
