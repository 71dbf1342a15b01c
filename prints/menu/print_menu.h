#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "outside/outside_libraries.h"

namespace gv::ui {
class Form;
}

namespace garavio::prints {

class FQV2XD601;

// One document a print menu offers.
struct MenuDocument {
    enum class Kind { Voucher, Template, Guide };
    Kind kind = Kind::Template;
    QString caption;  // as the menu's button shows it
    QString library;  // the print library opened (none for the voucher: its form prints it)
    std::int32_t printId = 0;
};

// The documents this suite prints for a vehicle, in the menu's order: the voucher when the
// menu was opened from a voucher that can print, the cost statement and the two weight-tax forms,
// then the inspection guide and warranty of each edition in use (its library installed and its
// settings file beside the programs). A library that is not installed is left out.
QList<MenuDocument> menuDocuments(bool voucherShown);

// The print menus QV2XD601 and QV2XD602 (the menu of installations with system option 10;
// it is handed the customer as well): the caller hands its owner form, the vehicle, titles and
// context, then shows the menu. Choosing a document opens its print library for the vehicle
// with its customer and billing customer; a library closing with 1 closes the menu with 1. The
// menu's close raises TerminateForm.
class PrintMenu : public gv::outside::HandOffLibrary {
    Q_OBJECT
  public:
    ~PrintMenu() override;

    // A member the menu lacks raises run-time error 438.
    void hand(const QString& member, const QVariant& value) override;
    // Opens the menu over the owner form; answers True.
    bool show(std::int32_t argument) override;

    // The window opened last, while it is open.
    FQV2XD601* form() const;
    // Opens the document of the menu's list (its index); a document that cannot be opened says
    // why in a message box.
    void openDocument(int index);

  protected:
    PrintMenu(QString library, QString formName, QStringList members);

  private:
    void openPrintLibrary(const MenuDocument& document);
    void openGuide(const MenuDocument& document);
    void libraryClosed(QObject* library, std::int32_t next);
    QString caption() const;

    QString library_;
    QString formName_;
    QStringList members_;
    QHash<QString, QVariant> values_;
    QPointer<gv::ui::Form> owner_;
    QPointer<FQV2XD601> form_;
    QList<MenuDocument> documents_;
};

class CQV2XD601 : public PrintMenu {
    Q_OBJECT
  public:
    // Members, in the order the callers hand them: OwnerForm, VehiNo, TitleName1, TitleName3, ID,
    // TCODE, BCODE.
    CQV2XD601();
};

class CQV2XD602 : public PrintMenu {
    Q_OBJECT
  public:
    // Members: OwnerForm, UserNo (the customer whose documents are printed; 0 the vehicle's),
    // VehiNo, TitleName1, TitleName3, ID, TCODE, BCODE.
    CQV2XD602();
};

}  // namespace garavio::prints
