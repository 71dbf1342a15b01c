#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

#include "outside/outside_libraries.h"

namespace garavio::voucher_supplement {

class FQV2XD12K;

// The entry class of the voucher supplement library. A caller hands it the voucher's records,
// its own form as owner and a screen mode, and calls ShowForm; the supplement form then edits
// the records in place over the owner, and its close raises TerminateForm with the index of
// the button that closed it (10 after the records were written back, 11 without). Every
// property only writes into the library's state, which the form reads.
class CQV2XD12K : public gv::outside::SupplementLibrary {
    Q_OBJECT
  public:
    // Sets the caption parts to their defaults ("", "伝票追補情報 - ", "Garavio").
    explicit CQV2XD12K(QObject* parent = nullptr);
    // Lets go of the form; a form still open stays open and its close raises nothing.
    ~CQV2XD12K() override;

    void setBCODE(std::int32_t branch) override;
    void setID(std::int32_t id) override;
    void setComputerName(const QString& name) override;
    void setUserName(const QString& name) override;
    void setTitleName1(const QString& title) override;
    void setTitleName2(const QString& title) override;
    void setTitleName3(const QString& title) override;
    void setOwnerForm(QObject* owner) override;
    void setCCOLVH(const gv::outside::Record& vehicle) override;
    void setCCOLSU(const gv::outside::Record& customer) override;
    void setCCOLSL(const gv::outside::Record& ownCompany) override;
    void setCCOLDENPL1(const gv::outside::Record& row) override;
    void setCCOLDENPL2(const gv::outside::Record& row) override;
    void setCCOLDENPL3(const gv::outside::Record& row) override;
    void setCCOLDENSELF(const gv::outside::Record& voucher) override;
    void setPNameStr(const QString& caller) override;
    // Without an owner form: -200 and nothing opens. Else opens a new supplement form,
    // modeless and owned by the owner, and answers 0.
    std::int32_t ShowForm(std::int32_t unused) override;
    void setShowMode(std::int32_t mode) override;

    // The form this instance opened last, while it is open.
    FQV2XD12K* form() const;

  private:
    QPointer<FQV2XD12K> mfrmQV2D12K;
};

}  // namespace garavio::voucher_supplement
