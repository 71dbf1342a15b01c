#pragma once

#include <QPair>
#include <QSet>
#include <QString>

#include <cstdint>

#include "platform/outside/qv2xd123.h"

namespace gv::outside {

// The stand-in of the selection library over the suite database. Its look-ups hand the work
// item (TJName) or parts item (TPName) of a code to the import grid's row 1 with its kind,
// code, name and class, for the voucher to price; a code it does not hold is answered False.
// A linked set is a set job (TJFixJob) that holds a line of the kind and code; the set jobs are
// read at the first question. Its pickers come with the picker screens.
class QV2XD123StandIn : public QV2XD123 {
    Q_OBJECT

  public:
    void setBCODE(std::int32_t branch) override { branch_ = branch; }
    void setID(std::int32_t operatorId) override { operator_ = operatorId; }
    void setComputerName(const QString& workstation) override { workstation_ = workstation; }
    void setDenIF(gv::ui::Grid* importGrid) override;
    void setOwnerForm(gv::ui::Form* owner) override;
    void setClassCode(std::int32_t workGroupClass) override { classCode_ = workGroupClass; }

    void JobCodeSelect(std::int32_t code, gv::db::Connection& connection, std::int32_t& result) override;
    void PartsCodeSelect(std::int32_t code, gv::db::Connection& connection, std::int32_t& result) override;
    bool HasLinkedSet(std::int32_t kind, std::int32_t code, gv::db::Connection& connection) override;

  private:
    bool lookUp(std::int32_t kind, std::int32_t code, gv::db::Connection& connection);

    std::int32_t branch_ = 0;
    std::int32_t operator_ = 0;
    QString workstation_;
    std::int32_t classCode_ = 0;
    gv::ui::Grid* importGrid_ = nullptr;
    gv::ui::Form* owner_ = nullptr;
    bool linkedSetsRead_ = false;
    QSet<QPair<std::int32_t, std::int32_t>> linkedSets_;
};

}  // namespace gv::outside
