/*
 * Answers a voucher's selection requests from the suite database and hands the chosen lines over
 * through the import grid. A look-up by code finishes within the call: it fills the grid and then
 * emits whether an item was found. A picker works in two steps: opening it shows a window, and the
 * answer is emitted when that window unloads. Both paths write the grid before they emit, so a
 * receiver can read the lines inside its slot. The import grid, class code, records and search
 * text must therefore be set before the request that uses them.
 */
#include "outside/qv2xd123_stand_in.h"

#include "outside/entry_registry.h"
#include "outside/fqv2xd123.h"
#include "outside/qv2xd123_lines.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/event.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

GV_ENTRY_CLASS("QV2XD123", QV2XD123StandIn);

namespace {

// Gives 0 for a record that was never set as well as for a Null field.
double numberOf(const Record& record, QStringView field) {
    return record == nullptr ? 0 : gv::vb::cdbl(gv::vb::nz(record->GetValue(field), 0));
}

}  // namespace

QV2XD123StandIn::~QV2XD123StandIn() {
    // A picker still open answers nobody once the library is gone.
    if (FQV2XD123* open = window_) {
        // Cleared before the unload because the Unload handler compares this member with its own
        // window; while they still matched, it would run pickerClosed and emit.
        window_ = nullptr;
        open->unload();
    }
}

void QV2XD123StandIn::setDenIF(gv::ui::Grid* importGrid) {
    importGrid_ = importGrid;
}

void QV2XD123StandIn::setOwnerForm(gv::ui::Form* owner) {
    owner_ = owner;
}

void QV2XD123StandIn::setClassLists(gv::ui::Grid* /*workClasses*/, gv::ui::Grid* /*partsClasses*/) {
    // The items carry their own classes from the suite database.
}

void QV2XD123StandIn::JobCodeSelect(std::int32_t code, gv::db::Connection& connection,
                                    std::int32_t& /*result*/) {
    emit JobSelect(lookUp(1, code, connection));
}

void QV2XD123StandIn::PartsCodeSelect(std::int32_t code, gv::db::Connection& connection,
                                      std::int32_t& /*result*/) {
    emit PartsSelect(lookUp(2, code, connection));
}

bool QV2XD123StandIn::HasLinkedSet(std::int32_t kind, std::int32_t code, gv::db::Connection& connection) {
    // The set jobs' lines are read once: a voucher asks for each of its lines in turn.
    if (!linkedSetsRead_) {
        db::Recordset rs;
        rs.open(u"SELECT DISTINCT [TJFix-JP], [TJFix-JPCode] FROM TJFixJob", connection);
        for (; !rs.eof(); rs.moveNext()) {
            // The pair is kind, then code: a row holding 2 and 15 makes HasLinkedSet(2, 15) true
            // and leaves (1, 15) false.
            linkedSets_.insert(qMakePair(vb::clng(vb::nz(rs.value(0), 0)), vb::clng(vb::nz(rs.value(1), 0))));
        }
        // A flag of its own, so that a table without rows is not queried again for each line. Set
        // jobs changed after this read are not noticed by this object.
        linkedSetsRead_ = true;
    }
    // Code 0 is a line without a code: never the line of a set.
    return code != 0 && linkedSets_.contains(qMakePair(kind, code));
}

bool QV2XD123StandIn::lookUp(std::int32_t kind, std::int32_t code, gv::db::Connection& connection) {
    // A code of 0 must not reach the offered look-ups, where it is the default that asks for the
    // whole list instead of one item.
    if (importGrid_ == nullptr || code <= 0) {
        return false;
    }
    const QList<OfferedLine> items =
        kind == 1 ? offered::work(connection, classCode_, {}, code) : offered::parts(connection, {}, code);
    if (items.isEmpty()) {
        return false;
    }
    putOfferedLines(*importGrid_, {items.first()}, [this, &connection](std::int32_t k, std::int32_t c) {
        return HasLinkedSet(k, c, connection);
    });
    return true;
}

void QV2XD123StandIn::ShowHistory() {
    openPicker(true);
}

void QV2XD123StandIn::ShowJobParts() {
    openPicker(false);
}

void QV2XD123StandIn::openPicker(bool history) {
    // A picker opened again replaces the one open, which then answers nobody.
    if (FQV2XD123* open = window_) {
        window_ = nullptr;
        open->unload();
    }
    auto* window =
        new FQV2XD123(history ? FQV2XD123::Picker::History : FQV2XD123::Picker::JobParts,
                      numberOf(vehicle_, u"TVehi-No"), numberOf(header_, u"TDenBase-No"), classCode_);
    QString caption = history ? QStringLiteral("履歴検索") : QStringLiteral("定型・作業・部品選択");
    if (history && !modelName_.isEmpty()) {
        caption += QStringLiteral(" - ") + modelName_;
    }
    if (history && !userName_.isEmpty()) {
        caption += QStringLiteral(" - ") + userName_;
    }
    window->setCaption(caption);
    window->setDeleteOnUnload(true);
    window_ = window;
    QPointer<QV2XD123StandIn> self(this);
    QPointer<FQV2XD123> bound(window);
    // A cancelled unload leaves the picker open and still bound, so its later close can answer.
    window->on(gv::ui::Ev::Unload, [self, bound](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && bound != nullptr && self->window_ == bound) {
            self->pickerClosed(*bound);
        }
    });
    window->show(owner_);
    window->start(FQV2XD123::OneLine, searchText_);
    if (searchText_.isEmpty()) {
        window->search();
    }
}

void QV2XD123StandIn::pickerClosed(FQV2XD123& window) {
    // Emptied before any signal, so a slot that opens another picker does not unload this closing
    // one again.
    window_ = nullptr;
    const bool history = window.picker() == FQV2XD123::Picker::History;
    const QList<OfferedLine> chosen = window.chosenLines();
    if (!chosen.isEmpty() && importGrid_ != nullptr) {
        gv::db::Connection& db = window.database();
        putOfferedLines(*importGrid_, chosen,
                        [this, &db](std::int32_t k, std::int32_t c) { return HasLinkedSet(k, c, db); });
    }
    const bool selected = !chosen.isEmpty() && importGrid_ != nullptr;
    if (history) {
        emit HistorySelect(selected);
        return;
    }
    // The job-and-parts picker answers each choice, then reports that it is closed.
    QPointer<QV2XD123StandIn> self(this);
    // Chosen lines give True and then False; closing without a choice gives False alone. A slot of
    // the first signal may delete this object, hence the guarded pointer before the second.
    if (selected) {
        emit JobPartsSelect(true);
    }
    if (self != nullptr) {
        emit JobPartsSelect(false);
    }
}

}  // namespace gv::outside
