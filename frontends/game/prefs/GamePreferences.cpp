// GamePreferences: reading "player.ini" and fitting the screen size to the display.
#include "prefs/GamePreferences.h"

#include <algorithm>

#include "platform/Platform.h"
#include "store/PreferencesStore.h"

namespace game {

namespace {

// ReadValue reads a value as the preferences program reads "player.ini".
std::string ReadValue(const velorin::PathText& file, const char* section, const char* key,
                      const char* fallback) {
    return velorin::GETINI(file, section, key, fallback);
}

bool ReadSwitch(const velorin::PathText& file, const char* section, const char* key) {
    return ReadValue(file, section, key, "1") == "1";
}

} // namespace

GamePreferences ReadGamePreferences(const velorin::PathText& playerFile, std::uint32_t displayWidth) {
    GamePreferences preferences;
    const std::string width = ReadValue(playerFile, "video", "modex", "");
    const std::string height = ReadValue(playerFile, "video", "modey", "");
    // The proposal is taken first and replaced only when width and height together name one size:
    // 1024 with 600 matches no pair below and leaves it standing.
    velorin::ScreenSizeChoice size = velorin::ProposedScreenSize(displayWidth);
    if (width == "800" && height == "600") {
        size = velorin::ScreenSizeChoice::Size800x600;
    } else if (width == "1024" && height == "768") {
        size = velorin::ScreenSizeChoice::Size1024x768;
    } else if (width == "1280" && height == "1024") {
        size = velorin::ScreenSizeChoice::Size1280x1024;
    }
    // The chosen size becomes numbers through two chains that must test the same cases, or width
    // and height would come from different sizes; whatever is not one of the two larger sizes ends
    // as 800 x 600.
    preferences.ScreenWidth = size == velorin::ScreenSizeChoice::Size1280x1024 ? 1280
                              : size == velorin::ScreenSizeChoice::Size1024x768 ? 1024
                                                                                 : 800;
    preferences.ScreenHeight = size == velorin::ScreenSizeChoice::Size1280x1024 ? 1024
                               : size == velorin::ScreenSizeChoice::Size1024x768 ? 768
                                                                                  : 600;
    preferences.Depth = ReadValue(playerFile, "video", "depth", "32") == "16" ? 16 : 32;
    preferences.Shadows = ReadSwitch(playerFile, "performance", "shadows");
    preferences.Effects = ReadSwitch(playerFile, "performance", "effects");
    preferences.Music = ReadSwitch(playerFile, "audio", "music");
    preferences.Sounds = ReadSwitch(playerFile, "audio", "sounds");
    // As the profile call gives it (it cuts blanks at the value's end).
    preferences.Language = ReadValue(playerFile, "common", "language", "en");
    return preferences;
}

ClientSize FitClientSize(int wantedWidth, int wantedHeight, int workWidth, int workHeight,
                         int frameWidth, int frameHeight) {
    const int roomWidth = workWidth - frameWidth;
    const int roomHeight = workHeight - frameHeight;
    if (wantedWidth <= roomWidth && wantedHeight <= roomHeight) {
        return {wantedWidth, wantedHeight};
    }
    // The largest scale (in thousandths) at which both sides fit.
    const long long byWidth = roomWidth > 0 ? 1000LL * roomWidth / wantedWidth : 0;
    // The wanted sides are divisors here and must be above zero; the long long product keeps 1000
    // times the room from overflowing an int.
    const long long byHeight = roomHeight > 0 ? 1000LL * roomHeight / wantedHeight : 0;
    // At least one side does not fit here, so the smaller ratio is below 1000 and the size can
    // only shrink. The floor of 250 wins over fitting: in a very small work area the result may
    // still be larger than the room.
    const long long scale = std::max(250LL, std::min(byWidth, byHeight));
    // With 1024 x 768 wanted and room for 1350 x 669, the ratios are 1318 and 871, and 871 gives
    // 891 x 668. The divisions round down, so above the floor the result does not exceed the room.
    return {static_cast<int>(wantedWidth * scale / 1000),
            static_cast<int>(wantedHeight * scale / 1000)};
}

} // namespace game
