#include "platform/ui/colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace gv::ui {

namespace {

QPalette::ColorRole systemRole(quint32 index) {
    switch (index) {
        case 0x05:
            return QPalette::Base;  // window background
        case 0x08:
            return QPalette::Text;  // window text
        case 0x0D:
            return QPalette::Highlight;  // highlight
        case 0x0E:
            return QPalette::HighlightedText;  // highlight text
        case 0x12:
            return QPalette::ButtonText;  // button text
        case 0x11:
            return QPalette::PlaceholderText;  // grey text
        case 0x17:
            return QPalette::ToolTipText;  // tool tip text
        case 0x18:
            return QPalette::ToolTipBase;  // tool tip background
        case 0x10:
            return QPalette::Mid;  // button shadow
        case 0x14:
            return QPalette::Light;  // button highlight
        default:
            return QPalette::Button;  // button face and anything else
    }
}

}  // namespace

QColor toQColor(OleColor colour) {
    if (colour & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        return palette.color(systemRole(colour & 0xFFu));
    }
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

}  // namespace gv::ui
