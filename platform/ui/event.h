#pragma once

#include <QString>

#include "platform/ui/units.h"

namespace gv::ui {

class Control;

// Every control and form event, under the names the forms handle them by.
enum class Ev {
    // controls
    Click,
    DblClick,
    Change,
    GotFocus,
    LostFocus,
    KeyDown,
    KeyUp,
    KeyPress,
    MouseDown,
    MouseMove,
    MouseUp,
    Timer,
    Reading,  // a kana field captured the reading of text typed into its source
    // forms
    Load,
    Activate,
    Deactivate,
    Resize,
    QueryUnload,
    Unload,
    // grid
    BeforeRowColChange,
    AfterRowColChange,
    CellEntered,
    AfterScroll,
    BeforeEdit,
    StartEdit,
    KeyDownEdit,
    KeyPressEdit,
    ChangeEdit,
    ValidateEdit,
    AfterEdit,
    BeforeMouseDown,
    BeforeMoveRow,
    AfterMoveRow,
};

// One record for every event. What a handler may change (KeyCode, KeyAscii, Cancel) is a field
// the raiser reads back after the handlers ran: KeyCode or KeyAscii set to 0 swallows the key,
// cancel = true refuses what the event announces.
struct Event {
    Ev kind = Ev::Click;
    Control* source = nullptr;  // nullptr for form events
    int index = -1;             // index of the source in its control array, -1 outside an array

    int keyCode = 0;   // KeyDown, KeyUp
    int shift = 0;     // ShiftMask bits, for keys and mouse
    int keyAscii = 0;  // KeyPress
    int button = 0;    // mouse button: 1 left, 2 right, 4 middle
    Twips x = 0;
    Twips y = 0;

    int row = -1;  // grid: the cell the event is about
    int col = -1;
    int oldRow = -1;  // AfterScroll: the old and new top row and left column
    int oldCol = -1;
    int newRow = -1;
    int newCol = -1;
    int position = -1;     // BeforeMoveRow, AfterMoveRow: where the row goes
    int previousTab = -1;  // a tab control's Click: the page shown before

    bool cancel = false;
    int unloadMode = 0;  // QueryUnload: 0 closed by the person (close box), 1 by code
};

}  // namespace gv::ui
