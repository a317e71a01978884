// SavedGames: the whole game with its history as a text file, one decimal
// integer per line.
#pragma once

#include <cstdint>

namespace corvane {

// SaveGame writes the game to fileName: 1 saved, 0 failed.
std::int32_t SaveGame(const char* fileName);

// LoadGame reads a saved game and continues it at its last half-move: that
// half-move's number, 0 on failure.
std::int32_t LoadGame(const char* fileName);

} // namespace corvane
