// ScreenSizes: the screen size proposed for a display.
#include "ScreenSizes.h"

namespace velorin {

ScreenSizeChoice ProposedScreenSize(std::uint32_t displayWidth) {
    // "1280 x 1024" is never proposed, however wide the display.
    return displayWidth >= 1024 ? ScreenSizeChoice::Size1024x768 : ScreenSizeChoice::Size800x600;
}

} // namespace velorin
