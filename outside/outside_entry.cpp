/*
 * Sorts each value a caller hands over into owner form, object, record or plain value, and logs a
 * readable text of it in the order handed. Opening a window draws on that state: the caption comes
 * from the kept titles, the owner from the kept form and the list from the log. Values therefore
 * have to be handed before the window opens.
 */
#include "outside/outside_entry.h"

#include "outside/handed_values_form.h"
#include "outside/stand_in_form.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace gv::outside {

OutsideEntry::OutsideEntry(QString library, QStringList members)
    : library_(std::move(library)), members_(std::move(members)) {}

OutsideEntry::~OutsideEntry() = default;

QString OutsideEntry::text(const QString& member) const {
    const Value v = value(member);
    return gv::vb::isNull(v) ? QString() : gv::vb::cstr(v);
}

QString OutsideEntry::title(const QString& defaultPart2) const {
    // The test is whether the member was handed, not whether it has text: with "A" and "C" around
    // a default "B" the caption is "ABC", but a handed empty TitleName2 gives "AC".
    const QString part2 =
        values_.contains(QStringLiteral("TitleName2")) ? text(QStringLiteral("TitleName2")) : defaultPart2;
    return text(QStringLiteral("TitleName1")) + part2 + text(QStringLiteral("TitleName3"));
}

void OutsideEntry::record(const QString& member, const QString& text) {
    handed_.append({member, text});
}

void OutsideEntry::keep(const QString& member, const QVariant& value) {
    if (!members_.contains(member)) {
        throw VbError::memberNotSupported(member);
    }
    if (value.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        QObject* object = value.value<QObject*>();
        // A null pointer of a QObject type also ends here and is logged as Nothing. Under
        // OwnerForm it clears the owner; under another member an object kept earlier stays.
        if (auto* form = dynamic_cast<gv::ui::Form*>(object); form != nullptr || object == nullptr) {
            if (member == QStringLiteral("OwnerForm")) {
                owner_ = form;
            }
            record(member, form == nullptr
                               ? QStringLiteral("Nothing")
                               : QStringLiteral("フォーム %1「%2」").arg(form->name(), form->Caption()));
            return;
        }
        objects_.insert(member, object);
        if (auto* grid = dynamic_cast<const gv::ui::Grid*>(object)) {
            record(member, QStringLiteral("グリッド %1 (%2 行 × %3 列)")
                               .arg(grid->name())
                               .arg(grid->Rows())
                               .arg(grid->Cols()));
            return;
        }
        record(member, object->objectName());
        return;
    }
    // A record leaves only its text as it stood at this call; it does not enter values_, so
    // value() does not return it.
    if (value.metaType() == QMetaType::fromType<Record>()) {
        const Record row = value.value<Record>();
        // A record shows by its first field, the key in every table of the suite.
        QString name;
        QString text;
        if (row == nullptr) {
            record(member, QStringLiteral("Nothing"));
        } else if (!row->FieldAt(1, name, text)) {
            record(member, QStringLiteral("レコード (項目なし)"));
        } else {
            record(member, QStringLiteral("レコード %1=%2 (%3 項目)").arg(name, text).arg(row->FieldCount()));
        }
        return;
    }
    // Handing 1 and then 2 to one member leaves 2 here, while the log keeps both.
    values_.insert(member, value);
    record(member, gv::vb::isNull(value) ? QStringLiteral("Null") : gv::vb::cstr(value));
}

bool OutsideEntry::open(StandInForm* window) {
    window_ = window;
    window->setDeleteOnUnload(true);
    // The window can outlive this object, so its handler holds a weak pointer that no longer locks
    // once self_ is gone. A cancelled unload, or a window that a later open() replaced, does not
    // reach windowClosed.
    std::weak_ptr<OutsideEntry*> alive(self_);
    QPointer<StandInForm> bound(window);
    window->on(gv::ui::Ev::Unload, [alive, bound](gv::ui::Event& event) {
        const std::shared_ptr<OutsideEntry*> self = alive.lock();
        if (!event.cancel && self != nullptr && bound != nullptr && (*self)->window_ == bound) {
            (*self)->windowClosed(*bound);
        }
    });
    window->showOver(owner_);
    return true;
}

}  // namespace gv::outside

namespace gv::outside {

bool OutsideEntry::openHandedValues(const QString& formName, const QString& defaultPart2,
                                    const QString& notice) {
    auto* window = new HandedValuesForm(
        formName,
        notice.isEmpty() ? QStringLiteral("%1 はまだ印刷しません。受け取った値を表示します。").arg(library_)
                         : notice,
        handed_);
    window->setCaption(title(defaultPart2));
    return open(window);
}

}  // namespace gv::outside
