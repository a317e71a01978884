// DrawRules: the draws every chess program applies besides stalemate, judged
// on the positions of a game: the same position for the third time (the same
// side to move, the same castling rights and the same en passant capture),
// a hundred half-moves without a capture or a pawn move, and material with
// which no side can mate. Pure procedures, no engine calls.
#pragma once

#include "ChessPosition.h"

#include <vector>

namespace frontend {

enum class DrawRule {
    None,
    Repetition, // the position stands for the third time
    FiftyMoves, // a hundred half-moves without a capture or a pawn move
    Material,   // no mate is possible with the pieces left
};

// QuietHalfMovesForDraw: the count at which the fifty-move rule ends a game.
constexpr int QuietHalfMovesForDraw = 100;

// SameForRepetition: whether two positions count as the same one: the same
// pieces on the same squares, the same side to move, the same castling
// rights, and en passant open in both or neither (open only where the
// capture is a legal move).
bool SameForRepetition(const ChessPosition& a, const ChessPosition& b);

// Occurrences: how often the last position stands in the list, itself included.
int Occurrences(const std::vector<ChessPosition>& positions);

// IsIrreversible: whether the half-move from before to after took a piece or
// moved a pawn (the clock of the fifty-move rule starts again).
bool IsIrreversible(const ChessPosition& before, const ChessPosition& after);

// QuietHalfMoves: the half-moves since the last capture or pawn move at the
// end of the list; quietBefore counts those before the list's first position.
int QuietHalfMoves(const std::vector<ChessPosition>& positions, int quietBefore);

// InsufficientMaterial: king against king, king and one knight or bishop
// against king, or kings and bishops only, all bishops on squares of one colour.
bool InsufficientMaterial(const ChessPosition& position);

// DrawOf judges the last position of the list. A side to move without a legal
// move is left to mate and stalemate, which come first.
DrawRule DrawOf(const std::vector<ChessPosition>& positions, int quietBefore);

} // namespace frontend
