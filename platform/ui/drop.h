#pragma once

#include "platform/ui/combo.h"

namespace gv::ui {

// The drop list (xDrop): a combo without an edit part. Its Text is the selected item's text
// ("" with nothing selected); setting Text selects the item with that text, or none. Click is
// raised whenever the selection changes, by the person or by code. Keys: Up and Down select the
// previous and next item, a typed character the next item whose text begins with it, Enter
// moves the focus on; nothing else edits it.
class Drop : public Combo {
  public:
    using Combo::Combo;

    QString kind() const override { return QStringLiteral("xDrop"); }

    void setText(const QString& text) override;

  protected:
    bool editable() const override { return false; }
    bool defaultKeyDown(int vk, int shift) override;
    bool defaultKeyPress(int keyAscii) override;
};

}  // namespace gv::ui
