// ScreenSizes: the three screen sizes of "player.ini" and the one proposed
// for a display, one rule for the preferences program and the game.
#pragma once

#include <cstdint>

namespace velorin {

enum class ScreenSizeChoice { Size800x600, Size1024x768, Size1280x1024 };

// ProposedScreenSize: the screen size proposed for a display of that width
// (1024 x 768 from 1024 pixels on, else 800 x 600; 1280 x 1024 never). The
// game plays at it too where "player.ini" names no size.
ScreenSizeChoice ProposedScreenSize(std::uint32_t displayWidth);

} // namespace velorin
