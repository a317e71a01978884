// GameMenu: the menu bar of the game window, built from the loaded texts.
#pragma once

#include <windows.h>

namespace game {

// BuildGameMenu makes the menu bar: Game (new games, the three strengths with
// nextLevel checked, take-back, open, save, preferences, exit) and Help.
HMENU BuildGameMenu(int nextLevel);

} // namespace game
