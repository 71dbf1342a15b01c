#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "platform/db/connection.h"
#include "platform/ui/form.h"

namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class CmdBtn;
class CommandBar;
class CloseTimer;
class Field;
class Frame;
class Grid;
class Label;
class Timer;
}  // namespace gv::ui

namespace garavio::voucher {

// The sample registration dialog ("伝票情報設定  - 【サンプル登録】"), shown modally over the
// voucher form while it saves: the person files the voucher by name in the company's tree of
// sample folders, or takes its filing back. Beside the tree it lists the vouchers filed in the
// chosen folder. Folders are created, renamed and deleted in the tree and stored at once in
// TSampleInfo on the dialog's own connection, so they stay whatever the save does; the chosen
// folder and name go back only through gcolDenSample and gintSampleRet.
class FQV2XD122_4 : public gv::ui::Form {
  public:
    FQV2XD122_4();
    ~FQV2XD122_4() override;

    // --- controls ------------------------------------------------------------------------
    gv::ui::Item<gv::ui::Frame> TreePanel{this, u"TreePanel"};
    gv::ui::Item<gv::ui::Grid> fg{this, u"fg"};
    gv::ui::Item<gv::ui::CmdBtn> xCmdBtn1{this, u"xCmdBtn1"};
    gv::ui::Item<gv::ui::CmdBtn> xCmdBtn2{this, u"xCmdBtn2"};
    gv::ui::Item<gv::ui::CmdBtn> xCmdBtn3{this, u"xCmdBtn3"};
    gv::ui::Item<gv::ui::Grid> vsDenpyo{this, u"vsDenpyo"};
    gv::ui::Array<gv::ui::Label> xLabel1{this, u"xLabel1"};
    gv::ui::Array<gv::ui::Field> xFSampleNM{this, u"xFSampleNM"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // --- the command bar -----------------------------------------------------------------
    // A press of button index: ignored while the bar is disabled or the button hidden; the
    // command runs half a second after the press, open edits ended and stored by then.
    void xCmdBtn_Click(int index);

    // --- the folder tree -----------------------------------------------------------------
    // Rebuilds the tree from TSampleInfo under the root and makes the folder of that number
    // current (the root when it is not among the live folders).
    void GetTSampleInfo(std::int32_t& lngFolderNo);
    // Flag 0 stores the folder of the row (a new number when it has none) and hands its
    // number back; flag 1 marks the folders of the list deleted and takes the current node's
    // branch out of the tree. 0 on success, else the error number negated (reported).
    std::int32_t TSampleInfo_Setting(std::int32_t lngRow, std::int16_t& intFlag, QString& strList,
                                     std::int32_t& lngFolderNo);
    // The numbers of the current folder and of every folder below it, joined by ","; answers
    // whether a live voucher is filed in one of them.
    bool GetFolderNoList(QString& strList);
    // Whether a live voucher is filed in one of the listed folders.
    bool CountSamplesInFolders(const QString& strList);

    // --- the sample list -----------------------------------------------------------------
    // Lists the vouchers filed in the folder; 0, or the error number negated (reported).
    std::int32_t GetTDenSample(std::int32_t lngFolderNo);

    // --- the tree's buttons and editing ----------------------------------------------------
    void xCmdBtn1_Click();
    void xCmdBtn2_Click();
    void xCmdBtn3_Click();
    void fg_BeforeEdit(int row, int col, bool& cancel);
    void fg_AfterEdit(int row, int col);
    void fg_Click();
    void fg_RowColChange();

    // --- the list's header --------------------------------------------------------------
    void vsDenpyo_MouseMove(int row, int col);
    void vsDenpyo_Click();

    // --- state the tests read ---------------------------------------------------------------
    std::int32_t sampleCount() const { return mlngSampleCount; }
    bool activated() const { return mblnActivated; }
    gv::db::Connection& connection() { return mcnSample; }

  private:
    void formLoad();
    void formActivate();
    void formQueryUnload(gv::ui::Event& event);
    void formResize();
    void formUnload();
    void runCommand(int index);
    void registerSample();
    void showExclamation(const QString& text);
    void armCloseTimer();
    // The folder number (cell data of TSam-FolderNo) of a tree row; 0 for none.
    std::int32_t folderNoOf(int row) const;
    int folderCol() const;

    gv::db::Connection mcnSample;
    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
    std::int32_t mlngSampleCount = 0;
    gv::ui::Twips mlngLoadHeight = 0;
    gv::ui::Twips mlngLoadWidth = 0;
    bool mblnActivated = false;
    std::int32_t mlngMouseRow = 0;
    std::int32_t mlngMouseCol = 0;
    std::int16_t mintSortOrder = 0;
    std::unique_ptr<gv::ui::CommandBar> mCommandBar;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
};

}  // namespace garavio::voucher
