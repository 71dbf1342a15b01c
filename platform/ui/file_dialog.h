#pragma once

#include <QString>
#include <QStringList>

namespace gv::ui {

// The flags of a file dialog that change what it accepts (the forms set them as one number).
enum FileDialogFlag : int {
    OverwritePrompt = 0x2,   // saving over an existing file asks first
    FileMustExist = 0x1000,  // opening takes only a file that exists
};

// A file dialog as the forms describe it. The filter lists the file types offered the way the
// forms write it: a description, then its patterns, "|" between all of them and ";" between the
// patterns of one type ("JPEG画像ファイル(*.JPG)|*.jpg").
struct FileDialog {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString initDir;   // the folder it opens in
    QString fileName;  // the name it proposes
    QString filter;
    int flags = 0;  // FileDialogFlag bits
};

// Qt's name filters ("description (patterns)") for a filter text of the forms. Patterns match
// as on the file systems the forms were written for, without regard to case: each comes in its
// lower- and upper-case spelling too.
QStringList nameFilters(const QString& filter);

}  // namespace gv::ui
