// GamePreferences: reading "player.ini" and fitting the screen size to the display.
#include "prefs/GamePreferences.h"

#include <algorithm>

#include "platform/Platform.h"

namespace game {

namespace {

// Reads the player's settings from a profile file and works out a window size that fits the
// display. Each setting is fetched as text with its own default and matched against the values the
// game knows. The size calculation is separate and uses nothing but its arguments, so the caller
// has to pass it the settings and the display's measures.
std::string ReadValue(const velorin::PathText& file, const char* section, const char* key,
                      const char* fallback) {
    // Zeroed so that the text ends even if the call writes nothing.
    char buffer[256] = {};
    velorin::PlatformReadProfile(section, key, fallback, buffer, sizeof(buffer), file.c_str());
    return buffer;
}

bool ReadSwitch(const velorin::PathText& file, const char* section, const char* key) {
    return ReadValue(file, section, key, "1") == "1";
}

} // namespace

GamePreferences ReadGamePreferences(const velorin::PathText& playerFile) {
    GamePreferences preferences;
    // Compared as text, so any other spelling keeps the 800 x 600 set in the structure.
    const std::string width = ReadValue(playerFile, "video", "modex", "800");
    if (width == "1024") {
        preferences.ScreenWidth = 1024;
        preferences.ScreenHeight = 768;
    } else if (width == "1280") {
        preferences.ScreenWidth = 1280;
        preferences.ScreenHeight = 1024;
    }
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
    const long long byHeight = roomHeight > 0 ? 1000LL * roomHeight / wantedHeight : 0;
    // The smaller scale wins. For 1280 x 1024 in a room of 1000 x 700 the scales are 781 and 683,
    // which gives 874 x 699. The floor of 250 also covers a room of zero or less, and there the
    // result can be larger than the room.
    const long long scale = std::max(250LL, std::min(byWidth, byHeight));
    return {static_cast<int>(wantedWidth * scale / 1000),
            static_cast<int>(wantedHeight * scale / 1000)};
}

} // namespace game
