// PositionFile: a saved game of the engine's, written from real chess
// positions, so that a front end can hand the engine any position (the
// engine takes only its opponent's moves, and positions only by a load).
#pragma once

#include "ChessPosition.h"

#include <string>
#include <vector>

namespace frontend {

// WhiteFirst: the positions for a saved game, a copy of the first in front
// with white to move where black moves first (the engine counts white's
// half-moves odd); added tells how many were put in front, 0 or 1.
std::vector<ChessPosition> WhiteFirst(const std::vector<ChessPosition>& positions,
                                      std::size_t& added);

// SavedGameText writes a saved game holding the positions as its history
// (oldest first), mapped with the player on the given colour; each state
// record carries its position's castling rights, which a load restores from
// the last one. level is the strength. The game has positions.size() - 1
// half-moves (positions is not empty).
std::string SavedGameText(const std::vector<ChessPosition>& positions, bool playerWhite, int level);

} // namespace frontend
