#pragma once

#include <QString>

#include <memory>

#include "estimate/dialogs/owned_dialog.h"

namespace gv::ui {
class CmdBtn;
class CommonDialog;
class Field;
class Frame;
class Image;
class Label;
}  // namespace gv::ui

namespace garavio::estimate {

// Five sales-point lines for the vehicle and one photo, a JPEG file the person picks (the
// record keeps its path; the file stays where it is), kept in the estimate's header record.
class FQV2VSEO07 : public OwnedDialog {
  public:
    FQV2VSEO07();
    ~FQV2VSEO07() override;

    gv::ui::Array<gv::ui::Frame> SubFrame{this, u"SubFrame"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::Label> xLVSInfo{this, u"xLVSInfo"};
    gv::ui::Array<gv::ui::Field> xTVS{this, u"xTVS"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn1{this, u"xCmdBtn1"};
    gv::ui::Array<gv::ui::Image> PImage0{this, u"PImage0"};
    gv::ui::Array<gv::ui::Label> PLabel0{this, u"PLabel0"};
    gv::ui::Item<gv::ui::CommonDialog> CmnDialog{this, u"CmnDialog"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};

  protected:
    void loadDialog() override;
    void saveDialog() override { SaveSalesPoints(); }

  private:
    void wireEvents();

    void ShowSalesPoints();
    void SaveSalesPoints();
    void ChoosePhotoFile(int index);
    void ShowPhoto(int index);
};

}  // namespace garavio::estimate
