// MoveNotation: moves written down. Coordinate notation ("e2e4", "e7e8q",
// castling as the king's move "e1g1"), read and written, and standard
// algebraic notation for move lists ("Nbd7", "exd6", "O-O", "e8=Q#"), worked
// out from the position before the move or from the boards before and after.
#pragma once

#include "ChessPosition.h"

#include <string>
#include <string_view>

namespace frontend {

// ParseSquareName reads "e2" (lower case file, rank digit); false otherwise.
bool ParseSquareName(std::string_view text, ChessSquare& square);

// SquareName writes a square as "e2".
std::string SquareName(ChessSquare square);

// ParseCoordinateMove reads "e2e4" or "e7e8q" (promotion letter q, r, b or n),
// lower case as chess programs write it; false for anything else.
bool ParseCoordinateMove(std::string_view text, ChessMove& move);

// CoordinateText writes a move as "e2e4" or "e7e8q".
std::string CoordinateText(const ChessMove& move);

// SanText writes a legal move of the side to move in standard algebraic
// notation: piece letter, the origin's file or rank or both where another
// piece of the same kind could go to the same square, "x" for a capture (a
// pawn's by its file), the destination, "=Q" for a promotion, "O-O" and
// "O-O-O" for castling, and "+" or "#" for check and mate.
std::string SanText(const ChessPosition& before, const ChessMove& move);

// SanInLetters writes a move of standard notation with other piece letters
// (K, Q, R, B, N in that order, each any text), for move lists in the
// player's language; castling, squares and marks stay as they are.
std::string SanInLetters(std::string_view san, const std::string (&letters)[5]);

// FindMoveBetween finds the legal move that leads from before to a position
// whose squares are after's (a promotion to the piece after shows); false when
// no legal move does.
bool FindMoveBetween(const ChessPosition& before, const ChessPosition& after, ChessMove& move);

// SanBetween writes the move between two positions in standard algebraic
// notation; false when no legal move leads from before to after.
bool SanBetween(const ChessPosition& before, const ChessPosition& after, std::string& san);

// ParseSan reads a move in standard algebraic notation for the side to move
// (check marks, "!" and "?" optional; "0-0" also read as castling); false
// when it names no legal move or more than one.
bool ParseSan(const ChessPosition& position, std::string_view text, ChessMove& move);

} // namespace frontend
