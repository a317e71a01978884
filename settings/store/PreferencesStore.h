// PreferencesStore: the record of choices the window shows, what is proposed
// at start, and the reads and writes of "player.ini" beside the executable.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace velorin {

enum class ScreenSizeChoice { Size800x600, Size1024x768, Size1280x1024 };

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

// Length of the buffer of every profile read: values come back cut to 254 characters.
inline constexpr std::uint32_t ProfileValueBuffer = 255;

// ProgramFolder gives the folder of the running executable, by its real path
// in the platform's path characters: its whole path cut after the last
// separator, the separator kept (empty for a path without one). False when the
// executable's path cannot be had.
bool ProgramFolder(PathText& folder);

// ProgramFile names a file of the program's folder ("player.ini",
// "language.ini"; plain ASCII names). False, and no name, when the folder is
// not known, so that nothing is ever read or written in some other folder.
bool ProgramFile(std::string_view fileName, PathText& path);

// GETINI reads one value (cut to 254 characters); an empty text goes to the
// platform as a null pointer.
std::string GETINI(const PathText& file, const std::string& section, const std::string& key,
                   const std::string& defaultValue);

// SETINI writes one value and returns the platform's result unchanged (0 when
// refused). An empty text goes to the platform as a null pointer: an empty
// value deletes the key, an empty key the whole section. An empty file name,
// and a zero byte inside the section, key or value, are refused with 0 and
// nothing is written.
std::int32_t SETINI(const PathText& file, std::string_view section, std::string_view key,
                    std::string_view value);

// SetIniTexts is the one write under both SETINIs: zero-terminated texts, an
// empty one handed to the platform as a null pointer; an empty or missing file
// name is refused with 0. It allocates nothing of
// its own and throws nothing.
std::int32_t SetIniTexts(const PathChar* file, const char* section, const char* key,
                         const char* value);

// ProposedScreenSize: the screen size proposed for a display of that width
// (1024 x 768 from 1024 pixels on, else 800 x 600; 1280 x 1024 never). The
// game plays at it too where "player.ini" names no size.
ScreenSizeChoice ProposedScreenSize(std::uint32_t displayWidth);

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
