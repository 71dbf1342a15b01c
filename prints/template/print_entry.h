#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/suite/record.h"

namespace garavio::prints {

struct PrintLibrary;
class PrintForm;

// The entry class the three print libraries share. A caller hands it the records to print, the
// print number and the caption parts, and calls ShowForm; when the form this instance opened
// unloads, TerminateForm tells it. Every property writes into its library's state, read by the
// form and its report.
class PrintEntry : public QObject {
    Q_OBJECT
  public:
    using Record = gv::suite::Record;

    // Lets go of the form; a form still open stays open and its unload raises nothing.
    ~PrintEntry() override;

    // Members in the order of the class's interface. Only a form is kept as the owner;
    // anything else, and null, leaves the previous owner. A null record clears the one kept.
    void setOwnerForm(QObject* owner);
    void setCCOLVH(const Record& vehicle);
    void setCCOLSU(const Record& customer);
    void setCCOLZU(const Record& billingCustomer);
    void setCCOLSL(const Record& ownCompany);
    void setPrintID(std::int32_t printNo);
    void setID(std::int32_t id);
    void setTCODE(std::int32_t store);
    void setBCODE(std::int32_t branch);
    QString TitleName1() const;
    void setTitleName1(const QString& title);
    QString TitleName2() const;
    void setTitleName2(const QString& title);
    QString TitleName3() const;
    void setTitleName3(const QString& title);
    // False, and no window, without a customer, billing customer or vehicle; otherwise opens a
    // new form (modeless, over the owner) and answers True, also when the form found no
    // database.
    bool ShowForm();
    void setCCOLTM(const Record& store);

    // The form this instance opened last, while it is open.
    PrintForm* form() const;

  signals:
    void TerminateForm(std::int32_t lngNextProc);

  protected:
    // Sets the caption parts to the library's defaults ("", the document's name, "Garavio").
    explicit PrintEntry(PrintLibrary& library, QObject* parent = nullptr);
    virtual PrintForm* createForm() = 0;

  private:
    PrintLibrary& library_;
    QPointer<PrintForm> mfrmPrint;
};

}  // namespace garavio::prints
