// PositionCheck: whether a position handed in from outside (a FEN, a PGN
// start) can be played from. Pure procedures, no engine calls.
#pragma once

#include "ChessPosition.h"

#include <string>

namespace frontend {

// PositionProblem: why a position cannot be played from (a side without a
// king or with more than one, a pawn on the first or the eighth rank, the
// side not to move in check); empty when it
// can. Castling rights whose king or rook is not at home are dropped first.
std::string PositionProblem(ChessPosition& position);

} // namespace frontend
