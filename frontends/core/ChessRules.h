// ChessRules: the rules of chess on a ChessPosition, for what the front ends
// must know beyond the engine's verdicts: which moves the side the engine
// does not judge (the computer's) has, checks and mates for the notation, and
// why a game ended. Castling follows the position's rights, en passant its
// double-step file; every promotion piece is a move of its own. No draw rules.
#pragma once

#include "ChessPosition.h"

#include <vector>

namespace frontend {

// IsSquareAttacked: whether a piece of the given colour attacks the square
// (a pawn diagonally forward; a piece also attacks a square its own side holds).
bool IsSquareAttacked(const ChessPosition& position, ChessSquare square, bool byWhite);

// FindKing finds the king of the colour; false when there is none.
bool FindKing(const ChessPosition& position, bool white, ChessSquare& square);

// IsInCheck: whether the king of the colour is attacked; false without a king.
bool IsInCheck(const ChessPosition& position, bool white);

// LegalMoves: every legal move of the side to move.
std::vector<ChessMove> LegalMoves(const ChessPosition& position);

// AddLegalMovesFrom adds the legal moves of the piece on the square, castling
// included for the king; nothing when the square holds no piece of the side
// to move. LegalMoves gives them for every square in turn.
void AddLegalMovesFrom(const ChessPosition& position, ChessSquare from,
                       std::vector<ChessMove>& moves);

// IsLegalMove: whether the move is one of LegalMoves; a pawn reaching the last
// rank without a promotion letter counts as promoting to a queen.
bool IsLegalMove(const ChessPosition& position, const ChessMove& move);

// IsCastling and IsEnPassant tell the kind of a move on the position before it.
bool IsCastling(const ChessPosition& position, const ChessMove& move);
bool IsEnPassant(const ChessPosition& position, const ChessMove& move);

// CapturedPiece gives the piece the move takes ('.' for none), en passant included.
char CapturedPiece(const ChessPosition& position, const ChessMove& move);

} // namespace frontend
