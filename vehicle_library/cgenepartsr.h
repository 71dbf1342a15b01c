#pragma once

#include <memory>

#include <QString>
#include <QStringList>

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

// The genuine-parts side of the price preparation: copies the genuine-parts prices of the
// vehicle's type designation from the local price files (PriceSysP000.fdb, indexed by
// PriceSysP100.fdb below type number 8900 and PriceSysP101.fdb from there) into the
// workstation's TPPriceWork rows, and builds the workstation's parts price views. The price
// files' values are enciphered; the keys and the connect text are joined at run time.
class CGenePartsR {
  public:
    CGenePartsR();
    ~CGenePartsR();
    CGenePartsR(const CGenePartsR&) = delete;
    CGenePartsR& operator=(const CGenePartsR&) = delete;

    // Nothing (nullptr) keeps the one set before.
    void setAdoConn(gv::db::Connection* connection);
    void setCCDB(gv::suite::DbAccess* dbAccess);

    // Adds the vehicle's genuine-parts work rows (source 888) in one transaction. False when a
    // price file cannot be opened, the price query fails or the rows cannot be written (each
    // with its message, nothing written); True otherwise, also without rows.
    bool SetGeneParts(const gv::Value& vntMode);
    // The parts price views VPPrice, VPNamePriceDet, VPNameNo2Count and VPNamePriceSum; False as
    // soon as one cannot be made.
    bool CreatePartsPriceView();

    // Opens the three price files; True when all three are open (a file that fails is named in
    // its message and the later ones are not tried).
    bool OpenPriceDbs(const gv::Value& vntMode);
    bool ClosePriceDbs();
    // The index keys of the vehicle's type designation number and class number (without the
    // class when it finds none for it). False after its message when the index cannot be read.
    bool ReadPartsIndex(long& lngCount, QStringList& strKeys);

  private:
    QString cipherLiteral(const QString& plain);
    void showMessage(const QString& text) const;

    gv::db::Connection* connection_ = nullptr;
    gv::suite::DbAccess* dbAccess_ = nullptr;
    std::shared_ptr<gv::suite::SysHelper> sysHelper_;
    gv::suite::FieldCipher cipher_;
    std::unique_ptr<gv::localdb::Database> price000_;
    std::unique_ptr<gv::localdb::Database> price100_;
    std::unique_ptr<gv::localdb::Database> price101_;
};

}  // namespace garavio::vehicle
