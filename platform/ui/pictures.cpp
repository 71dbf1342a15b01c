#include "platform/ui/pictures.h"

#include <QPixmap>

namespace gv::ui {

namespace {

// k outline, l lit edge, y body, d the inside of an open folder; "." is transparent.
// clang-format off
const char* const kFolderClosed[] = {
    "16 16 4 1",
    ". c None",
    "k c #7A5A10",
    "l c #FFF2B8",
    "y c #F2C84B",
    "................",
    "................",
    "..kkkkk.........",
    ".kllllyk........",
    ".klyyyyykkkkkkk.",
    ".klllllllllllyk.",
    ".klyyyyyyyyyyyk.",
    ".klyyyyyyyyyyyk.",
    ".klyyyyyyyyyyyk.",
    ".klyyyyyyyyyyyk.",
    ".klyyyyyyyyyyyk.",
    ".klyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
};

// The open folder: the back of the folder with its front flap tipped forwards.
const char* const kFolderOpen[] = {
    "16 16 5 1",
    ". c None",
    "k c #7A5A10",
    "l c #FFF2B8",
    "y c #F2C84B",
    "d c #D9A92E",
    "................",
    "................",
    "..kkkkk.........",
    ".kllllyk........",
    ".kldddddkkkkkk..",
    ".kldddddddddk...",
    ".kldkkkkkkkkkkkk",
    ".kldklllllllllk.",
    ".kdklyyyyyyyyk..",
    ".kdkyyyyyyyyyk..",
    ".kklyyyyyyyyk...",
    ".kkyyyyyyyyyk...",
    ".kyyyyyyyyyk....",
    ".kkkkkkkkkkk....",
    "................",
    "................",
};
// clang-format on

}  // namespace

QIcon folderPicture() {
    static const QIcon folder = [] {
        QIcon icon;
        icon.addPixmap(QPixmap(kFolderClosed), QIcon::Normal, QIcon::Off);
        icon.addPixmap(QPixmap(kFolderOpen), QIcon::Normal, QIcon::On);
        return icon;
    }();
    return folder;
}

}  // namespace gv::ui
