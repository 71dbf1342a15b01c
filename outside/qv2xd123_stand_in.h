#pragma once

#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>

#include <cstdint>

#include "outside/fqv2xd123.h"
#include "outside/qv2xd123.h"

namespace gv::outside {

// The stand-in of the selection library over the suite database. Its look-ups hand the work
// item (TJName, priced by its standard points or price) or parts item (TPName with its standard
// price) of a code to the import grid's row 1 for the voucher to price; a code it does not hold
// is answered False. Its pickers are small windows over the vehicle's earlier vouchers and over
// the work items, parts items and set jobs. A linked set is a set job (TJFixJob) that holds a
// line of the kind and code; the set jobs are read at the first question.
class QV2XD123StandIn : public QV2XD123 {
    Q_OBJECT

  public:
    ~QV2XD123StandIn() override;

    void setBCODE(std::int32_t branch) override { branch_ = branch; }
    void setID(std::int32_t operatorId) override { operator_ = operatorId; }
    void setComputerName(const QString& workstation) override { workstation_ = workstation; }
    void setDenIF(gv::ui::Grid* importGrid) override;
    void setOwnerForm(gv::ui::Form* owner) override;
    void setClassCode(std::int32_t workGroupClass) override { classCode_ = workGroupClass; }

    void JobCodeSelect(std::int32_t code, gv::db::Connection& connection, std::int32_t& result) override;
    void PartsCodeSelect(std::int32_t code, gv::db::Connection& connection, std::int32_t& result) override;
    bool HasLinkedSet(std::int32_t kind, std::int32_t code, gv::db::Connection& connection) override;

    void setUserName(const QString& name) override { userName_ = name; }
    void setDenBase(const Record& header) override { header_ = header; }
    void setUser(const Record& customer) override { customer_ = customer; }
    void setVehi(const Record& vehicle) override { vehicle_ = vehicle; }
    void setSearchText(const QString& text) override { searchText_ = text; }
    void setModelName(const QString& name) override { modelName_ = name; }
    void setClassLists(gv::ui::Grid* workClasses, gv::ui::Grid* partsClasses) override;
    void setLineFlag(std::int32_t fromName) override { lineFlag_ = fromName; }
    void ShowHistory() override;
    void ShowJobParts() override;

    // The picker open now, if any.
    FQV2XD123* window() const { return window_; }

  private:
    bool lookUp(std::int32_t kind, std::int32_t code, gv::db::Connection& connection);
    void openPicker(bool history);
    void pickerClosed(FQV2XD123& window);

    std::int32_t branch_ = 0;
    std::int32_t operator_ = 0;
    QString workstation_;
    std::int32_t classCode_ = 0;
    gv::ui::Grid* importGrid_ = nullptr;
    QPointer<gv::ui::Form> owner_;
    QString userName_;
    Record header_;
    Record customer_;
    Record vehicle_;
    QString searchText_;
    QString modelName_;
    std::int32_t lineFlag_ = 0;
    QPointer<FQV2XD123> window_;
    bool linkedSetsRead_ = false;
    QSet<QPair<std::int32_t, std::int32_t>> linkedSets_;
};

}  // namespace gv::outside
