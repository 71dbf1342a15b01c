#pragma once

#include <QIcon>

namespace gv::ui {

// Small pictures of the form layer, drawn for this suite.
//
// A folder, 16 x 16: closed in the icon's Off state, open in its On state. A tree grid shows
// the On state on a node whose branch is open.
QIcon folderPicture();

}  // namespace gv::ui
