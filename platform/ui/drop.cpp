#include "platform/ui/drop.h"

#include "platform/ui/keys.h"

namespace gv::ui {

void Drop::setText(const QString& text) {
    for (int i = 0; i < ListCount(); ++i) {
        if (itemText(i) == text) {
            setListIndex(i);
            return;
        }
    }
    setListIndex(-1);
}

bool Drop::defaultKeyDown(int vk, int shift) {
    switch (vk) {
        case VkUp:
        case VkDown:
            return Combo::defaultKeyDown(vk, shift);
        case VkHome:
            setListIndex(ListCount() > 0 ? 0 : -1);
            return true;
        case VkEnd:
            setListIndex(ListCount() - 1);
            return true;
        default:
            return false;
    }
}

bool Drop::defaultKeyPress(int keyAscii) {
    if (keyAscii == VkReturn) {
        return Combo::defaultKeyPress(keyAscii);
    }
    if (keyAscii < 32 || ListCount() == 0) {
        return true;
    }
    // Like a list box: the next item after the selected one whose text begins with the
    // character, wrapping round to the first.
    const QChar typed(keyAscii);
    for (int step = 1; step <= ListCount(); ++step) {
        const int item = (ListIndex() + step) % ListCount();
        if (itemText(item).startsWith(typed, Qt::CaseInsensitive)) {
            setListIndex(item);
            break;
        }
    }
    return true;
}

}  // namespace gv::ui
