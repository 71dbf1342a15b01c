#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

#include "outside/outside_libraries.h"

namespace garavio::estimate {

class FQV2VSEO01;

// The entry class of the vehicle-sales estimate library. A caller hands it the operator, store
// and branch, the caption parts, the estimate or order to open (or to copy a new one from), the
// customer of a new one, the screen mode, how a new one starts and a stock vehicle to preset,
// and calls ShowForm; when the estimate form unloads, TerminateForm tells the caller. Every
// property writes into the library's module state, which the form reads.
class CQV2VSEstOrder : public gv::outside::EstimateLibrary {
    Q_OBJECT
  public:
    // Sets the caption parts to their defaults ("", "見積注文書作成 - ", "Garavio"); every other
    // value stays as the library's last user left it.
    explicit CQV2VSEstOrder(QObject* parent = nullptr);
    // Lets go of the form; a form still open stays open and its unload raises nothing here.
    ~CQV2VSEstOrder() override;

    void setFormObject(QObject* object) override;
    void setShowMode(std::int32_t mode) override;
    void setDenNo(double number) override;
    void setUserNo(double number) override;
    void setID(std::int32_t id) override;
    void setTCODE(std::int32_t store) override;
    void setBCODE(std::int32_t branch) override;
    QString TitleName1() const override;
    void setTitleName1(const QString& title) override;
    QString TitleName2() const override;
    void setTitleName2(const QString& title) override;
    QString TitleName3() const override;
    void setTitleName3(const QString& title) override;
    // Opens a new estimate form, modeless and without owner; answers True, also when the form
    // cannot reach the database (it then closes at its first activation). An error while the
    // form loads reaches the caller.
    bool ShowForm() override;
    void setNewMode(std::int32_t mode) override;
    void setStockID(const QString& id) override;

    // The form this instance opened last, while it is open.
    FQV2VSEO01* form() const;

  private:
    QPointer<FQV2VSEO01> mfrmQV2VSEO01;
};

}  // namespace garavio::estimate
