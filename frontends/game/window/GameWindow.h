// GameWindow: the game's one window and the program around it.
#pragma once

#include <windows.h>

namespace game {

inline constexpr const char* GameWindowClass = "VELORIN_GAMEWINDOW";

// RunGame loads the engine from the program's folder, reads the preferences
// and texts, shows the window and runs its message loop. The result is the
// program's exit code: 0, or 1 when the engine cannot be loaded.
int RunGame(HINSTANCE instance);

} // namespace game
