// PreferencesStore: proposal, switch reading and the nine writes of "player.ini".
#include "store/PreferencesStore.h"

#include "platform/Platform.h"

namespace velorin {

namespace {

constexpr std::string_view PlayerFileName = "player.ini";

// NullIfEmpty gives the platform a null pointer for an empty text.
template <typename Char>
const Char* NullIfEmpty(const std::basic_string<Char>& text) {
    return text.empty() ? nullptr : text.c_str();
}

template <typename Char>
const Char* NullIfEmpty(const Char* text) {
    return text == nullptr || text[0] == Char{} ? nullptr : text;
}

// ReadSwitch: on only for the exact text "1"; a missing key reads the default "1".
bool ReadSwitch(const PathText& file, const char* section, const char* key) {
    return GETINI(file, section, key, "1") == "1";
}

const char* SwitchValue(bool on) { return on ? "1" : "0"; }

} // namespace

bool ProgramFolder(PathText& folder) {
    folder.clear();
    PathText path;
    if (!PlatformExecutablePath(path)) {
        return false;
    }
    const std::size_t last = path.rfind(PlatformPathSeparator);
    if (last != std::string::npos) {
        folder = path.substr(0, last + 1);
    }
    return true;
}

bool ProgramFile(std::string_view fileName, PathText& path) {
    path.clear();
    PathText folder;
    // An empty folder would leave the platform to choose where the file goes
    // (the Windows folder for the profile calls), so it counts as unknown.
    if (!ProgramFolder(folder) || folder.empty()) {
        return false;
    }
    path = folder;
    for (const char c : fileName) {
        path += static_cast<PathChar>(c);
    }
    return true;
}

std::string GETINI(const PathText& file, const std::string& section, const std::string& key,
                   const std::string& defaultValue) {
    char buffer[ProfileValueBuffer] = {};
    PlatformReadProfile(NullIfEmpty(section), NullIfEmpty(key), NullIfEmpty(defaultValue), buffer,
                        ProfileValueBuffer, NullIfEmpty(file));
    buffer[ProfileValueBuffer - 1] = '\0';
    return std::string(buffer);
}

std::int32_t SETINI(const PathText& file, std::string_view section, std::string_view key,
                    std::string_view value) {
    // A zero inside a text would end it early at the platform, which would
    // then write another section, key or value than the one asked for.
    for (const std::string_view text : {section, key, value}) {
        if (text.find('\0') != std::string_view::npos) {
            return 0;
        }
    }
    // Copies, so that every text reaches the platform zero-terminated.
    const std::string sectionText(section);
    const std::string keyText(key);
    const std::string valueText(value);
    return SetIniTexts(file.c_str(), sectionText.c_str(), keyText.c_str(), valueText.c_str());
}

std::int32_t SetIniTexts(const PathChar* file, const char* section, const char* key,
                         const char* value) {
    // Without a file name the profile call would write the system's own
    // profile file (win.ini) instead.
    if (file == nullptr || file[0] == 0) {
        return 0;
    }
    return PlatformWriteProfile(NullIfEmpty(section), NullIfEmpty(key), NullIfEmpty(value),
                                NullIfEmpty(file));
}

ScreenSizeChoice ProposedScreenSize(std::uint32_t displayWidth) {
    // "1280 x 1024" is never proposed, however wide the display.
    return displayWidth >= 1024 ? ScreenSizeChoice::Size1024x768 : ScreenSizeChoice::Size800x600;
}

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
