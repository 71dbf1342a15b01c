#pragma once

#include <QString>

#include "platform/ui/control.h"
#include "platform/ui/file_dialog.h"

namespace gv::ui {

// The common file dialog control (CmnDialog): never shown on the form itself; ShowOpen and
// ShowSave show the environment's file dialog with its title, first folder, filter and flags
// (FileDialogFlag bits). The chosen file's full path goes to FileName. A cancel leaves FileName
// as it was; with CancelError on it raises run-time error 32755 as well.
class CommonDialog : public Control {
  public:
    explicit CommonDialog(Form* form = nullptr, const QString& name = {}, int index = -1,
                          Control* container = nullptr);
    ~CommonDialog() override;

    QString kind() const override { return QStringLiteral("CommonDialog"); }

    const PropertyTable& properties() const override;

    int Flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }
    // The folder the dialog opens in; a file's path opens its folder with the file chosen.
    const QString& InitDir() const { return initDir_; }
    void setInitDir(const QString& dir) { initDir_ = dir; }
    const QString& Filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    const QString& DialogTitle() const { return dialogTitle_; }
    void setDialogTitle(const QString& title) { dialogTitle_ = title; }
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool on) { cancelError_ = on; }
    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& path) { fileName_ = path; }

    void ShowOpen();
    void ShowSave();

  private:
    void show(FileDialog::Kind dialogKind);

    int flags_ = 0;
    QString initDir_;
    QString filter_;
    QString dialogTitle_;
    bool cancelError_ = false;
    QString fileName_;
};

}  // namespace gv::ui
