#pragma once

#include <memory>

#include "estimate/dialogs/owned_dialog.h"

namespace gv::ui {
class CmdBtn;
class Field;
class Frame;
class Label;
}  // namespace gv::ui

namespace garavio::estimate {

// The estimate's special notes: twelve printed lines of notes, five lines of the transfer
// destination (the account to pay into) and a remark of several lines that is not printed,
// each a text column of the estimate header limited to its column's bytes. OK writes them into
// the header; the estimate form takes nothing back and saves them with the estimate.
class FQV2VSEO08 : public OwnedDialog {
  public:
    FQV2VSEO08();
    ~FQV2VSEO08() override;

    static constexpr int kLines = 18;

    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Field> xTVS{this, u"xTVS"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

  protected:
    void loadDialog() override;
    void saveDialog() override { SaveSpecialNotes(); }

  private:
    void design();
    void ShowSpecialNotes();
    void SaveSpecialNotes();
};

}  // namespace garavio::estimate
