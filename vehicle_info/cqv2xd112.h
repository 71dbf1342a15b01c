#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

#include "outside/outside_libraries.h"

namespace garavio::vehicle_info {

class FQV2XD112;

// The entry class of the vehicle information library. A caller hands it the operator, store
// and branch, the caption parts, the vehicle (or, for a new one, the customer) and a screen
// mode, and calls ShowForm; when the vehicle form unloads, TerminateForm tells the caller. Every
// property writes into the library's module state, which the form reads.
class CQV2XD112 : public gv::outside::VehicleInfoLibrary {
    Q_OBJECT
  public:
    // Sets the caption parts to their defaults ("", "車両情報設定 - ", "Garavio").
    explicit CQV2XD112(QObject* parent = nullptr);
    // Lets go of the form; a form still open stays open and its unload raises nothing.
    ~CQV2XD112() override;

    // Kept as the library's owner only when the object is a form; anything else is ignored.
    void setFormObject(QObject* object) override;
    void setShowMode(std::int32_t mode) override;
    void setVehiNo(double number) override;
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
    // Opens a new vehicle form, modeless and without owner; always answers True, also when the
    // form cannot reach the database (it then closes at its first activation).
    bool ShowForm() override;

    // The form this instance opened last, while it is open.
    FQV2XD112* form() const;

  private:
    QPointer<FQV2XD112> mfrmQV2XD112;
};

}  // namespace garavio::vehicle_info
