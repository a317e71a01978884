// GamePreferences: what "player.ini" asks of the game, read with the profile
// calls; a missing file or key gives the default.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace game {

struct GamePreferences {
    int ScreenWidth = 800; // the client size: 800 x 600, 1024 x 768 or 1280 x 1024
    int ScreenHeight = 600;
    int Depth = 32;        // bits per pixel of the back buffer, 16 or 32
    bool Shadows = true;   // drop shadows under the pieces
    bool Effects = true;   // sliding moves and fading marks
    bool Music = true;     // the quiet background loop
    bool Sounds = true;    // move, capture, check and end-of-game sounds
    std::string Language = "en"; // the section of "language.ini"
};

// ReadGamePreferences reads "player.ini" (full path, in the platform's path
// characters, so that any folder name is found). "modex" and "modey" together
// name the screen size (800 x 600, 1024 x 768 or 1280 x 1024); where they name
// none of these, the game takes the size the preferences program proposes
// for a display displayWidth pixels wide. "depth" 16 or otherwise 32; a
// switch is on when missing or "1" and off for any other value, as the
// preferences program reads them; "language" is taken as written ("en" when missing).
GamePreferences ReadGamePreferences(const velorin::PathText& playerFile, std::uint32_t displayWidth);

struct ClientSize {
    int Width = 0;
    int Height = 0;
};

// FitClientSize gives the client size to open with: the wanted one when the
// window (client plus frameWidth x frameHeight of border, title and menu)
// fits the work area, otherwise the wanted size scaled down, aspect kept, to
// fit; never below a quarter of the wanted size.
ClientSize FitClientSize(int wantedWidth, int wantedHeight, int workWidth, int workHeight,
                         int frameWidth, int frameHeight);

} // namespace game
