#pragma once

#include <memory>

#include <QString>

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

// The library's one handle of the labour-point file PriceSys.fdb while the labour-point picker
// shows it: opened by CTensu::DbsOpen, closed by CTensu::DbsClose.
extern std::unique_ptr<gv::localdb::Database> gdbPriceSys;

// The labour-point side of the price preparation: copies the vehicle's labour-point table from
// PriceSys.fdb into the workstation's TJPriceWork rows and builds the workstation's labour and
// set-job price views. The connection and the database class are the caller's.
class CTensu {
  public:
    CTensu();
    ~CTensu();
    CTensu(const CTensu&) = delete;
    CTensu& operator=(const CTensu&) = delete;

    // Nothing (nullptr) keeps the one set before.
    void setAdoConn(gv::db::Connection* connection);
    void setCCDB(gv::suite::DbAccess* dbAccess);

    // Opens the labour-point file into gdbPriceSys, vntMode being the head of its connect text;
    // the connection message and False when it cannot be opened.
    bool DbsOpen(const gv::Value& vntMode);
    // Closes gdbPriceSys; always True.
    bool DbsClose();

    // Copies the items of the vehicle's labour-point table (TVehi-ETC) into TJPriceWork in one
    // transaction. Reads through a handle of its own, so an open picker is not disturbed. True
    // without rows when the vehicle names no table or the file cannot be opened (its message
    // shown); False after the start or unexpected-error message, nothing written.
    bool SetTensuData(const gv::Value& vntMode);

    // The labour price views VJNameNo2Count, VJPriceNo3Count, VJPrice, VJNamePriceSum and
    // VJNamePriceDet; False as soon as one cannot be made.
    bool CreateSagyoPriceView();
    // The set-job view VSetNamePrice (it reads VJNamePriceSum and VPNamePriceSum).
    bool CreateSetPriceView();

  private:
    std::unique_ptr<gv::localdb::Database> openPriceSys(const gv::Value& vntMode) const;
    QString connectText(const gv::Value& vntMode) const;
    void showWorkMessage(const QString& text) const;

    gv::db::Connection* connection_ = nullptr;
    gv::suite::DbAccess* dbAccess_ = nullptr;
    std::shared_ptr<gv::suite::SysHelper> sysHelper_;
};

}  // namespace garavio::vehicle
