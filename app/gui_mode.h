#pragma once

namespace kelvora {

// What the main window is busy with. Commands, the navigation pane, the project tree and the
// context menus refuse their actions while the mode is not Normal.
enum GUIMode : int {
    GUIModeNormal = 0,
    GUIModeWizard = 1,         // a machining or custom wizard runs
    GUIModeAnimationShown = 2, // the toolpath animation is shown
    GUIModeAnimationPlays = 3, // ... and plays
};

} // namespace kelvora
