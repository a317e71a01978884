// PreferencesStore: the record of choices the window shows, what is proposed
// at start, and the reads and writes of "player.ini" beside the executable,
// made with the profile calls the game shares (ProfileCalls.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ProfileCalls.h"
#include "ProfilePlatform.h"
#include "ScreenSizes.h"

namespace velorin {

enum class ColourDepthChoice { Bits16, Bits32 };

// Preferences: the choices passed between the store and the window.
struct Preferences {
    ScreenSizeChoice ScreenSize;
    ColourDepthChoice ColourDepth;
    bool Shadows;
    bool Effects;
    bool Music;
    bool Sounds;
    std::array<char, 2> Language; // a language code exactly as the language table holds it
    bool HasLanguage;             // false: no language entry was selected, "language" is left alone
};

// LoadPreferences proposes the screen size and colour depth from the display's
// width and bits per pixel and reads the four switches from "player.ini".
// Language is left unset (HasLanguage false).
Preferences LoadPreferences(std::uint32_t displayWidth, std::uint32_t displayBitsPerPixel);

// StoreOutcome: whether every write of StorePreferences was taken and, when
// one was refused, the file and the platform's error code of the first refusal.
struct StoreOutcome {
    bool Stored;
    PathText File; // "player.ini" by its full path; empty when the folder is not known
    std::uint32_t Error;
};

// StorePreferences writes the nine keys of "player.ini", in their fixed order.
// A refused write stops nothing: every key is tried, and what was written stays.
StoreOutcome StorePreferences(const Preferences& preferences);

} // namespace velorin
