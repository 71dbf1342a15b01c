#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <cstdint>

#include "outside/outside_libraries.h"

namespace gv::ui {
class Form;
}

namespace garavio::prints {

class FQV2XDPH51;

// The postcard, label and envelope output QV2XDPH51: the reminder screen hands it its list as
// it stands (marks included), its titles, the operator and the branch, then asks for an output
// kind: 44 inspection postcards, 45 periodic-check postcards, 5 labels, 6 envelopes. The rows
// marked ○ are printed, one postcard or envelope each, or on label sheets; its window's close
// raises TerminateForm.
class CQV2XDPH51 : public gv::outside::HandOffLibrary {
    Q_OBJECT
  public:
    CQV2XDPH51();
    ~CQV2XDPH51() override;

    // Members, in the order the reminder screen hands them: OwnerForm, List, TitleName1,
    // TitleName3, ID, PGName, BCODE, CallerOption. A member the output lacks raises run-time
    // error 438.
    void hand(const QString& member, const QVariant& value) override;
    // Reads the list as it stands now and opens the print window over the owner form; answers
    // True. A kind it does not print, a list without a row marked ○, or a suite database that
    // cannot be opened is said in a message box; nothing opens and it answers False.
    bool show(std::int32_t kind) override;

    // The window opened last, while it is open.
    FQV2XDPH51* form() const;

  private:
    QPointer<QObject> list_;
    QHash<QString, QVariant> values_;
    QPointer<gv::ui::Form> owner_;
    QPointer<FQV2XDPH51> form_;
};

}  // namespace garavio::prints
