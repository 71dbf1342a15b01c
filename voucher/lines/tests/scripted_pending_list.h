#pragma once

#include <QPointer>
#include <QStringList>

#include "outside/outside_libraries.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace garavio::voucher {

// The pending-work list as a test scripts it: it records every member handed ("Mode=3"; a form
// or grid by its member alone) and the show, keeps the grids it was handed; the test fills them
// as the list would and closes it with an answer.
class ScriptedPendingList : public gv::outside::PendingWorkLibrary {
    Q_OBJECT

  public:
    struct Script {
        QStringList calls;
        QPointer<ScriptedPendingList> shown;
        int created = 0;
    };

    explicit ScriptedPendingList(Script& script) : script_(script) { ++script_.created; }

    void hand(const QString& member, const QVariant& value) override {
        if (value.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            auto* grid = dynamic_cast<gv::ui::Grid*>(value.value<QObject*>());
            if (member == QStringLiteral("ImportGrid")) {
                import_ = grid;
            } else if (member == QStringLiteral("PendingItems")) {
                items_ = grid;
            }
            script_.calls << member;
            return;
        }
        script_.calls << member + u'=' + gv::vb::cstr(value);
    }
    bool show(std::int32_t argument) override {
        script_.calls << QStringLiteral("show(%1)").arg(argument);
        script_.shown = this;
        return true;
    }

    gv::ui::Grid& importGrid() const { return *import_; }
    gv::ui::Grid& items() const { return *items_; }
    void closeMarking(std::int32_t selProc) { emit Terminate122ADDDenBaseForm(0, selProc); }
    void closeList(std::int32_t selProc) { emit Terminate122AForm(0, selProc); }

  private:
    Script& script_;
    QPointer<gv::ui::Grid> import_;
    QPointer<gv::ui::Grid> items_;
};

}  // namespace garavio::voucher
