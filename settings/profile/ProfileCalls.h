// ProfileCalls: the program's folder and the reads and writes of its profile
// files ("player.ini", "language.ini") as both the preferences program and
// the game make them, so that the two read every value alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ProfilePlatform.h"

namespace velorin {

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

} // namespace velorin
