/*
 * Maps a button's place in a message box to its answer: with YesNo, 2 gives No, while 1, 0 or 3
 * gives Yes.
 */
#include "platform/ui/msg_box.h"

namespace gv::ui {

Answer answerAt(MsgButtons buttons, int position) {
    switch (buttons) {
        case MsgButtons::Ok:
            return Answer::Ok;
        case MsgButtons::OkCancel:
            return position == 2 ? Answer::Cancel : Answer::Ok;
        case MsgButtons::YesNo:
            return position == 2 ? Answer::No : Answer::Yes;
    }
    return Answer::Ok;
}

}  // namespace gv::ui
