/*
 * Logs what a caller hands to an outside library and opens the window that stands in for it.
 * Numbers and texts go through hand() into both a value table for later look-up and the ordered
 * log, while the owner form, records and grids are logged as descriptions. A derived class then
 * calls open() or openHandedValues(), and the unload of the current window comes back to it
 * through windowClosed().
 */
#include "platform/outside/outside_entry.h"

#include "platform/outside/handed_values_form.h"
#include "platform/outside/stand_in_form.h"
#include "platform/suite/cls_ccol.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

OutsideEntry::OutsideEntry(QString library, QObject* parent)
    : QObject(parent), library_(std::move(library)) {}

OutsideEntry::~OutsideEntry() = default;

QString OutsideEntry::text(const QString& member) const {
    const Value v = value(member);
    return gv::vb::isNull(v) ? QString() : gv::vb::cstr(v);
}

// Being handed counts, not being filled: with TitleName1 "A" and the default "B" the caption is
// "AB", but a TitleName2 handed as Null or "" makes it "A".
QString OutsideEntry::title(const QString& defaultPart2) const {
    const QString part2 =
        values_.contains(QStringLiteral("TitleName2")) ? text(QStringLiteral("TitleName2")) : defaultPart2;
    return text(QStringLiteral("TitleName1")) + part2 + text(QStringLiteral("TitleName3"));
}

void OutsideEntry::record(const QString& member, const QString& text) {
    handed_.append({member, text});
}

void OutsideEntry::hand(const QString& member, const Value& value) {
    values_.insert(member, value);
    record(member, gv::vb::isNull(value) ? QStringLiteral("Null") : gv::vb::cstr(value));
}

void OutsideEntry::handOwner(const QString& member, gv::ui::Form* form) {
    owner_ = form;
    // Both texts go in with one arg call, so a "%2" inside the form's name is not taken for the
    // caption's place.
    record(member, form == nullptr ? QStringLiteral("Nothing")
                                   : QStringLiteral("フォーム %1「%2」").arg(form->name(), form->Caption()));
}

void OutsideEntry::handRecord(const QString& member, const std::shared_ptr<gv::suite::clsCCOL>& row) {
    if (row == nullptr) {
        record(member, QStringLiteral("Nothing"));
        return;
    }
    // A record shows by its first field, the key in every table of the suite.
    QString name;
    QString value;
    if (!row->FieldAt(1, name, value)) {
        record(member, QStringLiteral("レコード (項目なし)"));
        return;
    }
    record(member, QStringLiteral("レコード %1=%2 (%3 項目)").arg(name, value).arg(row->FieldCount()));
}

void OutsideEntry::handGrid(const QString& member, const gv::ui::Grid* grid) {
    record(member, grid == nullptr ? QStringLiteral("Nothing")
                                   : QStringLiteral("グリッド %1 (%2 行 × %3 列)")
                                         .arg(grid->name())
                                         .arg(grid->Rows())
                                         .arg(grid->Cols()));
}

bool OutsideEntry::open(StandInForm* window) {
    window_ = window;
    window->setDeleteOnUnload(true);
    QPointer<OutsideEntry> self(this);
    QPointer<StandInForm> bound(window);
    // The handler may outlive this object, hence the guarded pointers. A cancelled unload is not a
    // close, and a window that a later open() has replaced in window_ no longer reports.
    window->on(gv::ui::Ev::Unload, [self, bound](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && bound != nullptr && self->window_ == bound) {
            self->windowClosed(*bound);
        }
    });
    window->show(owner_);
    return true;
}

}  // namespace gv::outside

namespace gv::outside {

// The caption is made here, so the title members must be handed before this call.
bool OutsideEntry::openHandedValues(const QString& formName, const QString& defaultPart2) {
    auto* window = new HandedValuesForm(
        formName, QStringLiteral("%1 はまだ印刷しません。受け取った値を表示します。").arg(library_), handed_);
    window->setCaption(title(defaultPart2));
    return open(window);
}

}  // namespace gv::outside
