#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

#include "outside/outside_entry.h"
#include "outside/outside_libraries.h"

namespace gv::ui {
class Grid;
}

namespace gv::outside {

// The folder the sheet-metal input writes its import files in (DataBase/BKImport under the
// installation root); the voucher's save deletes a named file only inside it.
QString sheetMetalImportFolder();

// Stand-in of the sheet-metal detail input QV2BKINPUT: a short entry of sheet-metal lines (kind,
// name, quantity, unit price, amount) with the completion date, the mileage and one cost item.
// 取込 writes them into the voucher's records and import grid, writes the lines to an import
// file in the sheet-metal import folder and answers True with the file; 戻る answers False.
class CQV2BKINPUT : public SheetMetalLibrary, public OutsideEntry {
    Q_OBJECT
  public:
    // Members, in the order the voucher hands them: OwnerForm, WorkClasses, PartsClasses,
    // ImportGrid, DenBase, DenHiyo, Self, TitleName1, TitleName3, ID, BCODE, TCODE, PltNo.
    CQV2BKINPUT();

    void hand(const QString& member, const QVariant& value) override;
    // Opens the entry; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;

  private:
    QPointer<gv::ui::Grid> workClasses_;
    QPointer<gv::ui::Grid> partsClasses_;
    QPointer<gv::ui::Grid> importGrid_;
    Record header_;
    Record costs_;
};

}  // namespace gv::outside
