#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

#include "outside/qv2xd123.h"
#include "platform/ui/grid.h"

namespace garavio::voucher {

// The selection library as a test scripts it: it records every call in order, answers
// HasLinkedSet from its list of (kind, code) pairs, and answers a code look-up by copying its
// scripted line into the import grid's row 1 (no line scripted: the answer False).
class ScriptedSelectionLibrary : public gv::outside::QV2XD123 {
    Q_OBJECT

  public:
    struct Script {
        QStringList calls;
        QList<QPair<std::int32_t, std::int32_t>> linkedSets;
        // The line a look-up answers with: per column 1-13 its text and data value.
        QList<QPair<QString, QVariant>> line;
        // The answered line's code cell carries the library's linked-set mark.
        bool linkedSet = false;
        // False: a look-up raises no answer (the library would answer later).
        bool answers = true;
        int alive = 0;
    };

    explicit ScriptedSelectionLibrary(Script& script) : script_(script) { ++script_.alive; }
    ~ScriptedSelectionLibrary() override { --script_.alive; }

    void setBCODE(std::int32_t branch) override { record(QStringLiteral("BCODE=%1").arg(branch)); }
    void setID(std::int32_t operatorId) override { record(QStringLiteral("ID=%1").arg(operatorId)); }
    void setComputerName(const QString& workstation) override {
        record(QStringLiteral("ComputerName=") + workstation);
    }
    void setDenIF(gv::ui::Grid* importGrid) override {
        importGrid_ = importGrid;
        record(QStringLiteral("DenIF"));
    }
    void setOwnerForm(gv::ui::Form* /*owner*/) override { record(QStringLiteral("OwnerForm")); }
    void setClassCode(std::int32_t workGroupClass) override {
        record(QStringLiteral("ClassCode=%1").arg(workGroupClass));
    }
    void JobCodeSelect(std::int32_t code, gv::db::Connection& /*connection*/,
                       std::int32_t& /*result*/) override {
        record(QStringLiteral("JobCodeSelect(%1)").arg(code));
        if (script_.answers) {
            emit JobSelect(answer());
        }
    }
    void PartsCodeSelect(std::int32_t code, gv::db::Connection& /*connection*/,
                         std::int32_t& /*result*/) override {
        record(QStringLiteral("PartsCodeSelect(%1)").arg(code));
        if (script_.answers) {
            emit PartsSelect(answer());
        }
    }
    bool HasLinkedSet(std::int32_t kind, std::int32_t code, gv::db::Connection& /*connection*/) override {
        record(QStringLiteral("HasLinkedSet(%1,%2)").arg(kind).arg(code));
        return script_.linkedSets.contains(qMakePair(kind, code));
    }

    void setUserName(const QString& name) override { record(QStringLiteral("UserName=") + name); }
    void setDenBase(const gv::outside::Record& /*header*/) override { record(QStringLiteral("DenBase")); }
    void setUser(const gv::outside::Record& /*customer*/) override { record(QStringLiteral("User")); }
    void setVehi(const gv::outside::Record& /*vehicle*/) override { record(QStringLiteral("Vehi")); }
    void setSearchText(const QString& text) override { record(QStringLiteral("SearchText=") + text); }
    void setModelName(const QString& name) override { record(QStringLiteral("ModelName=") + name); }
    void setClassLists(gv::ui::Grid* /*workClasses*/, gv::ui::Grid* /*partsClasses*/) override {
        record(QStringLiteral("ClassLists"));
    }
    void setLineFlag(std::int32_t fromName) override { record(QStringLiteral("LineFlag=%1").arg(fromName)); }
    void ShowHistory() override { record(QStringLiteral("ShowHistory")); }
    void ShowJobParts() override { record(QStringLiteral("ShowJobParts")); }

  private:
    void record(const QString& call) { script_.calls << call; }

    bool answer() {
        if (script_.line.isEmpty() || importGrid_ == nullptr) {
            return false;
        }
        importGrid_->setRows(2);
        for (int c = 0; c < script_.line.size(); ++c) {
            importGrid_->setText(1, c + 1, script_.line[c].first);
            importGrid_->setData(1, c + 1, script_.line[c].second);
        }
        importGrid_->setCellBackColor(1, 2, script_.linkedSet ? 0x00FF00 : 0);
        return true;
    }

    Script& script_;
    gv::ui::Grid* importGrid_ = nullptr;
};

}  // namespace garavio::voucher
