/*
 * Builds the image list hidden and out of the tab order, with no images.
 */
#include "platform/ui/image_list.h"

namespace gv::ui {

ImageList::ImageList(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    setVisible(false);
    setTabStop(false);
}

ImageList::~ImageList() = default;

}  // namespace gv::ui
