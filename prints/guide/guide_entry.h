#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/suite/record.h"

namespace garavio::prints {

struct GuideLibrary;
class GuideForm;

// The entry class of a guide library: the caller hands in its owner form, context, titles and the
// customer, vehicle, voucher and store records, and calls ShowForm; when the form this instance
// opened unloads, TerminateForm tells it. Every property writes into the library's state (none
// can be read back), so all instances share it.
class GuideEntry : public QObject {
    Q_OBJECT
  public:
    using Record = gv::suite::Record;

    ~GuideEntry() override;

    // Members in the order of the Fenmor interface; the Sunvale interface lists CCOLTM last.
    // Only a form is kept as the owner; anything else, and null, leaves the previous owner.
    void setOwnerForm(QObject* owner);
    void setID(std::int32_t id);
    void setTCODE(std::int32_t store);
    void setBCODE(std::int32_t branch);
    void setCCOLVH(const Record& vehicle);
    void setCCOLSU(const Record& customer);
    void setCCOLDEN(const Record& voucher);
    void setDenpyoMei(QObject* detail);
    void setCCOLTM(const Record& store);
    void setTitleName1(const QString& title);
    void setTitleName2(const QString& title);
    void setTitleName3(const QString& title);
    // Opens a new guide form (modeless, over the owner) and answers True, with or without
    // records. A run-time error of the load after the form was shown closes the form and
    // reaches the caller.
    bool ShowForm();

    // The form this instance opened last, while it is open.
    GuideForm* form() const;

  signals:
    void TerminateForm(std::int32_t lngNextProc);

  protected:
    // Sets the titles to the edition's defaults ("", "<edition>車検 - ", "Garavio").
    explicit GuideEntry(GuideLibrary& library, QObject* parent = nullptr);
    virtual GuideForm* createForm() = 0;

  private:
    GuideLibrary& library_;
    QPointer<GuideForm> mfrmGuide;
};

}  // namespace garavio::prints
