// TestBoards: positions for the engine's unit tests, written as the piece
// placement of a FEN string seen from the player's side: rank 8 first is the
// computer's home row 8, upper-case letters are the player's pieces
// (negative codes), lower-case the computer's (positive codes).
#pragma once

#include "state/EngineState.h"

#include <string>

namespace testboards {

inline constexpr const char* InitialPlacement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// PlaceFen writes the 64 playing cells of board from the placement and sets
// every border cell to 2. Ends the test program on a malformed placement.
void PlaceFen(corvane::Board& board, const std::string& placement);

// FenOf gives the placement of the 64 playing cells of board.
std::string FenOf(const corvane::Board& board);

// BorderHolds tells whether every border cell of board holds value.
bool BorderHolds(const corvane::Board& board, corvane::Cell value);

// PlayAndRecord plays a move on GameBoard and records it, as the player's and
// the computer's moves do.
void PlayAndRecord(int fromColumn, int fromRow, int toColumn, int toRow);

// StartGameAt starts a new game (colour -1, the given level) and replaces its
// position by the placement, also as history entry 0.
void StartGameAt(const std::string& placement, int level = 0);

} // namespace testboards
