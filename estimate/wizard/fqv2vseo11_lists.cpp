// The wizard's working copy and its lists: the field copy between the estimate's records and
// the wizard's copies, and the lists filled from the statements the combos carry.
#include "estimate/wizard/fqv2vseo11.h"

#include "estimate/mqv2vsestorder.h"
#include "foundation/list_combos.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

bool FQV2VSEO11::CopyCollection(gv::suite::clsCCOL& source, gv::suite::clsCCOL& target, long start) {
    const long count = source.FieldCount();
    QString name;
    QString text;
    for (long i = start; i <= count; ++i) {
        if (!source.FieldAt(i, name, text)) {
            return false;
        }
        if (!target.SetValue(name, source.GetValue(name))) {
            return false;
        }
    }
    return true;
}

void FQV2VSEO11::LoadComboLists() {
    // The code column is 60 pixels wide and the drop-down as wide as the name and the code.
    constexpr int kCodeColumn = 60;
    gv::db::Recordset rs;
    for (gv::ui::Combo* list : xCVS.all()) {
        garavio::styleListCombo(*list, kCodeColumn, 1);
        if (list->ListSql().isEmpty()) {
            continue;
        }
        rs.open(list->ListSql(), *gcnEstOrder);
        garavio::fillListCombo(*list, rs);
        rs.close();
    }
    // The eras, newest first, keep their names as they are.
    for (gv::ui::Combo* era : xCDgg.all()) {
        garavio::styleListCombo(*era, kCodeColumn, 1);
        rs.open(era->ListSql(), *gcnEstOrder);
        const gv::ui::Combo::Batch batch(*era);
        for (; !rs.eof(); rs.moveNext()) {
            const gv::Value name = rs.value(1);
            const QString text = gv::vb::isNull(name) ? QString() : gv::vb::cstr(name).trimmed();
            const int item = era->AddItem(text, gv::vb::clng(rs.value(0)));
            era->AddSubItem(item, 1, garavio::listCodeText(rs.value(0)));
        }
        rs.close();
    }
}

}  // namespace garavio::estimate
