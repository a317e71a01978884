// PreferencesStore: proposal, switch reading and the nine writes of "player.ini".
#include "store/PreferencesStore.h"

#include "ProfileCalls.h"
#include "ProfilePlatform.h"

namespace velorin {

namespace {

constexpr std::string_view PlayerFileName = "player.ini";

// ReadSwitch: on only for the exact text "1"; a missing key reads the default "1".
bool ReadSwitch(const PathText& file, const char* section, const char* key) {
    return GETINI(file, section, key, "1") == "1";
}

const char* SwitchValue(bool on) { return on ? "1" : "0"; }

} // namespace

Preferences LoadPreferences(std::uint32_t displayWidth, std::uint32_t displayBitsPerPixel) {
    Preferences preferences{};
    preferences.ScreenSize = ProposedScreenSize(displayWidth);
    preferences.ColourDepth =
        displayBitsPerPixel > 16 ? ColourDepthChoice::Bits32 : ColourDepthChoice::Bits16;
    preferences.Language = {' ', ' '};
    preferences.HasLanguage = false;

    PathText file;
    if (!ProgramFile(PlayerFileName, file)) {
        // Without the program's folder there is no file to read: the defaults hold.
        preferences.Shadows = preferences.Effects = preferences.Music = preferences.Sounds = true;
        return preferences;
    }
    preferences.Shadows = ReadSwitch(file, "performance", "shadows");
    preferences.Effects = ReadSwitch(file, "performance", "effects");
    preferences.Music = ReadSwitch(file, "audio", "music");
    preferences.Sounds = ReadSwitch(file, "audio", "sounds");
    return preferences;
}

StoreOutcome StorePreferences(const Preferences& preferences) {
    StoreOutcome outcome{true, {}, 0};
    if (!ProgramFile(PlayerFileName, outcome.File)) {
        return {false, {}, PlatformLastError()};
    }
    const char* modeX = "800";
    const char* modeY = "600";
    switch (preferences.ScreenSize) {
    case ScreenSizeChoice::Size800x600:
        break;
    case ScreenSizeChoice::Size1024x768:
        modeX = "1024";
        modeY = "768";
        break;
    case ScreenSizeChoice::Size1280x1024:
        modeX = "1280";
        modeY = "1024";
        break;
    }
    const bool depth16 = preferences.ColourDepth == ColourDepthChoice::Bits16;

    // Write sets one key and keeps the first refusal's reason.
    const auto write = [&outcome](std::string_view section, std::string_view key,
                                  std::string_view value) {
        if (SETINI(outcome.File, section, key, value) == 0 && outcome.Stored) {
            outcome.Stored = false;
            outcome.Error = PlatformLastError();
        }
    };
    write("video", "modex", modeX);
    write("video", "modey", modeY);
    write("video", "depth", depth16 ? "16" : "32");
    write("video", "wbuffer", depth16 ? "1" : "0");
    write("performance", "shadows", SwitchValue(preferences.Shadows));
    write("performance", "effects", SwitchValue(preferences.Effects));
    write("audio", "music", SwitchValue(preferences.Music));
    write("audio", "sounds", SwitchValue(preferences.Sounds));
    // Without a selected language there is no code to store; the value the
    // file holds stays as it is.
    if (preferences.HasLanguage) {
        write("common", "language",
              std::string_view(preferences.Language.data(), preferences.Language.size()));
    }
    return outcome;
}

} // namespace velorin
