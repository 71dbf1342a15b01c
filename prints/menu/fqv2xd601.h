#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/form.h"

namespace gv::ui {
class CloseTimer;
class CmdBtn;
class Label;
class Timer;
}  // namespace gv::ui

namespace garavio::prints {

// The print menu's window (FQV2XD601, or FQV2XD602 for the other menu): one button per
// document (F1 onwards) and 戻る (F12; with Shift alone it asks the caller to close as well).
class FQV2XD601 : public gv::ui::Form {
  public:
    static constexpr int kDocumentButtons = 6;
    static constexpr int kClose = 11;

    // The documents' captions in order; a press of document i calls choose(i).
    FQV2XD601(const QString& formName, const QString& caption, const QString& vehicle,
              const QStringList& documents, std::function<void(int)> choose);
    ~FQV2XD601() override;

    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    void xCmdBtn_Click(int index);
    // What TerminateForm carries.
    std::int32_t nextProc() const { return mlngNextProc; }
    // Closes the menu as its close button does, carrying `next`.
    void closeWith(std::int32_t next);

  private:
    std::function<void(int)> choose_;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::int32_t mlngNextProc = 0;
};

}  // namespace garavio::prints
