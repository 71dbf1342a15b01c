#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

namespace gv::db {
class Connection;
}

namespace gv::outside {

// The order link of the vehicle-sales estimate: the estimate form creates it by its name
// ("VSOrderLink") when it loads and hands it each order whose costs it updates, with the
// estimate's connection. An answer of 0 to 999 is success.
class OrderLink : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual std::int32_t LinkOrder(double orderNo, gv::db::Connection& connection) = 0;
};

// The stand-in of the order link: it journals each order number, one line per call, to
// "OrderLink.log" in the Programs folder of the installation root (code page 932, CR LF) with
// the time, so a person sees which orders the accounting side would have taken, and answers 0.
// A journal that cannot be written answers 1000, a failure, so no order passes unseen.
class OrderLinkStandIn : public OrderLink {
    Q_OBJECT
  public:
    std::int32_t LinkOrder(double orderNo, gv::db::Connection& connection) override;
};

// The journal's path: Programs/OrderLink.log under the installation root.
QString orderLinkJournalPath();

}  // namespace gv::outside
