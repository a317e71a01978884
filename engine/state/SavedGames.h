// SavedGames: the whole game with its history as a text file, one decimal
// integer per line, CR LF line ends: the move number, the colour flag and the
// level, then every recorded position (144 cells each, border included) and
// every state record (7 values each).
#pragma once

#include "state/EngineState.h"

#include <cstdint>
#include <cstdio>

namespace corvane {

// The shape of a saved game of n half-moves: 3 + 151 x (n + 1) lines.
inline constexpr int SavedHeaderValues = 3;
inline constexpr int SavedRecordValues = 7;
inline constexpr int SavedValuesPerHalfMove = BoardCells + SavedRecordValues;

// LongestSavedValue: the most characters a value line may hold before its line end.
inline constexpr int LongestSavedValue = 32;

// LargestSpare: the largest magnitude a spare real may have, 2^53, below which
// every whole number is exact, so that whatever a load accepts a save writes
// back as a line that loads again.
inline constexpr double LargestSpare = 9007199254740992.0;

// LoadFailed: the answer of LoadGameFrom for a file that is not a whole saved game.
inline constexpr std::int32_t LoadFailed = -1;

// SaveGame writes the game to fileName: 1 saved, 0 failed. A link is followed
// to the file it names; a target that is not a regular file or is read-only
// is refused. The file is written under a new, short temporary name beside
// the target (created exclusively, so no existing file or link is ever
// written through), takes the permission bits of the file it replaces and is
// put in place only once it is complete and on the disk, so a failed save
// leaves an earlier file of that name as it was (see FileReplace.h).
std::int32_t SaveGame(const char* fileName);

// LoadGame reads a saved game and continues it at its last half-move: that
// half-move's number, 0 on failure. Anything but a regular file (a folder, a
// FIFO, a device) is refused at once. A failed load changes nothing.
std::int32_t LoadGame(const char* fileName);

// WriteSavedGame writes the game to a file opened in binary mode: true when
// every value was written. Changes no engine state.
bool WriteSavedGame(std::FILE* file);

// LoadGameFrom reads a saved game from a file opened in binary mode and, only
// when the whole file is good, makes it the game: its last half-move's number,
// or LoadFailed with nothing changed.
std::int32_t LoadGameFrom(std::FILE* file);

} // namespace corvane
