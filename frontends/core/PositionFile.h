// PositionFile: a saved game of the engine's, written from real chess
// positions, so that a front end can hand the engine any position (the
// engine takes only its opponent's moves, and positions only by a load).
#pragma once

#include "ChessPosition.h"

#include <string>
#include <vector>

namespace frontend {

// SavedGameText writes a saved game holding the positions as its history
// (oldest first) followed by two copies of the last one, mapped with the
// player on the given colour; the state record of the last real position
// carries its castling rights, so that one take-back after the load restores
// them. level is the strength. The game has positions.size() + 1 half-moves.
std::string SavedGameText(const std::vector<ChessPosition>& positions, bool playerWhite, int level);

} // namespace frontend
