// SavedGameFile: checks that a file has the shape of a saved game before the
// engine is asked to load it. The engine's loader gives only a half-move count
// or 0, and a load that fails halfway leaves part of the file in the engine's
// tables, so the game checks the whole file first and reads the three values
// of its head on the way.
#pragma once

#include <string>

namespace terminal {

// The head of a saved game: the half-move count, the colour flag (0: the
// player has the colour -1, which this game calls white) and the strength.
struct SavedGameHead {
    int halfMoves = 0;
    int colourFlag = 0;
    int level = 0;
};

// CheckSavedGame reads the file: one whole number per line (LF or CR LF),
// first the half-move count n from 0 to 500, then exactly 2 + 151 x (n + 1)
// further values, each within 16 bits. On success it fills head and returns
// true; otherwise error tells the player what is wrong.
bool CheckSavedGame(const std::string& path, SavedGameHead& head, std::string& error);

} // namespace terminal
