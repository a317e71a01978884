// ComputerCastling: the computer's castling as a root successor of the search,
// and the root filters that refuse a candidate move.
#pragma once

#include "state/EngineState.h"

#include <cstdint>

namespace corvane {

// AddComputerCastling appends at most one castling position to RootSuccessors
// (the king side is preferred); GameBoard and WorkBoard hold the position to be answered.
void AddComputerCastling();

// RepeatsPosition: 1 when board puts the computer's pieces back where they
// stood four half-moves earlier, after two more such returns; else 0.
std::int16_t RepeatsPosition(const Board& board);

// TrapsPlayerKing: 1 when board (always WorkBoard) leaves the player's king
// unattacked (by the attack map) but with every neighbouring square off the
// board or attacked as in chess (a computer piece moves there, a computer pawn
// attacks it diagonally, or it holds a defended computer piece), or puts the
// two kings side by side; else 0. Sets the king squares from board.
std::int16_t TrapsPlayerKing(const Board& board);

// ExposesComputerKing: 1 when a player's piece on board can move onto the
// computer's king; else 0. Leaves AttackMap and the king squares alone.
std::int16_t ExposesComputerKing(const Board& board);

} // namespace corvane
