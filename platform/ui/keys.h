#pragma once

namespace gv::ui {

// Virtual-key codes as the forms compare them (KeyDown's KeyCode, SysSendKey, SimulateKeys).
enum Vk : int {
    VkBack = 8,
    VkTab = 9,
    VkReturn = 13,
    VkShift = 16,
    VkControl = 17,
    VkMenu = 18,  // Alt
    VkEscape = 27,
    VkSpace = 32,
    VkPrior = 33,  // Page Up
    VkNext = 34,   // Page Down
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkDelete = 46,
    VkF1 = 112,
    VkF12 = 123,
};

// The Shift argument of key and mouse events, and the modifier mask of SysSendKey.
enum ShiftMask : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

constexpr bool isFunctionKey(int vk) {
    return vk >= VkF1 && vk <= VkF12;
}

}  // namespace gv::ui
