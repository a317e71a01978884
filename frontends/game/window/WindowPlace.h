// WindowPlace: the game window's size and position remembered per user
// between runs, in the user's part of the registry (the preferences program
// keeps "player.ini"; the place of a window is no preference of the game's).
#pragma once

#include <windows.h>

namespace game {

// The key under HKEY_CURRENT_USER; the driver program clears it for a fresh start.
inline constexpr const wchar_t* WindowPlaceKey = L"Software\\Velorin\\Game\\Window";

// RememberWindowPlace keeps the window's normal place, whether it is
// maximised, and the screen size of "player.ini" it was shown for.
void RememberWindowPlace(HWND window, int screenWidth, int screenHeight);

// RestoreWindowPlace puts the window where it was last, when that was for
// the same screen size and lies on a display now (its title bar within a work
// area); false, and nothing changed, otherwise. maximised tells whether it
// was maximised.
bool RestoreWindowPlace(HWND window, int screenWidth, int screenHeight, bool& maximised);

} // namespace game
