#pragma once

namespace gv::ui {

// Forms and controls are placed in twips, as they were designed; the screen has 15 twips a pixel
// (96 dots an inch), so every conversion to and from pixels goes through these two.
using Twips = int;
inline constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(Twips t) {
    return t / kTwipsPerPixel;
}
constexpr Twips toTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

struct Rect {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gv::ui
