#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

#include "outside/outside_libraries.h"

namespace garavio::voucher {

class FQV2XD122;

// The entry class of the voucher library. A caller hands it the operator, store and branch,
// the caption parts, the numbers of the voucher, customer and vehicle and a screen mode, and
// calls ShowForm; when the voucher form unloads, TerminateForm tells the caller. The class keeps
// nothing but its form: every property writes into the library's module state, which the form
// reads, so the last instance to set a value sets it for all.
class CQV2XD122 : public gv::outside::VoucherLibrary {
    Q_OBJECT
  public:
    // Sets the caption parts to their defaults ("", "伝票情報設定 - ", "Garavio").
    explicit CQV2XD122(QObject* parent = nullptr);
    // Lets go of the form; a form still open stays open and its unload raises nothing.
    ~CQV2XD122() override;

    // Members in the order of the class's interface.
    // Kept as the library's owner only when the object is a form; anything else is ignored.
    void setFormObject(QObject* object) override;
    void setShowMode(std::int32_t mode) override;
    void setDenNo(double number) override;
    void setVehiNo(double number) override;
    void setUserNo(double number) override;
    void setID(std::int32_t id) override;
    void setTCODE(std::int32_t store) override;
    QString TitleName1() const override;
    void setTitleName1(const QString& title) override;
    QString TitleName2() const override;
    void setTitleName2(const QString& title) override;
    QString TitleName3() const override;
    void setTitleName3(const QString& title) override;
    // Opens a new voucher form, modeless and without owner; always answers True, also when the
    // form cannot reach the database (it then closes at once and TerminateForm follows).
    bool ShowForm() override;
    void setBCODE(std::int32_t branch) override;

    // The form this instance opened last, while it is open.
    FQV2XD122* form() const;

  private:
    QPointer<FQV2XD122> mfrmQV2XD122;
};

}  // namespace garavio::voucher
