// ComputerMove: running the search for the computer's move and reporting the
// squares of the last recorded half-move.
#pragma once

#include "Corvane.h"

#include <cstdint>

namespace corvane {

// NoSquare: the answer of the computer-move calls when there is no square to
// report (the number of the square (0, 0) in their numbering).
inline constexpr std::int32_t NoSquare = CORVANE_NO_MOVE;

// PlayComputerMove searches, plays and records the computer's move and returns
// its destination square (1..64).
std::int32_t PlayComputerMove();

// LastMoveOrigin and LastMoveDestination compare the last two recorded
// positions: the squares (1..64) the computer's piece left and reached, 64 when
// none, and 64 after a search that made no move (ComputerMadeNoMove).
std::int32_t LastMoveOrigin();
std::int32_t LastMoveDestination();

} // namespace corvane
