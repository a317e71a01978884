// AttackMap: marking the squares a side can move to, the kings' squares and
// the check test of the player's king.
#pragma once

#include "state/EngineState.h"

#include <cstdint>

namespace corvane {

// The kings' squares as last found by FindKings: whole numbers 1..8, 0 before
// the first scan and for a king the last scanned board did not hold. The evaluation measures distances to them.
extern double ComputerKingColumn;
extern double ComputerKingRow;
extern double PlayerKingColumn;
extern double PlayerKingRow;

// ClearAttackMap unmarks the 64 playing cells; the border keeps its 2.
void ClearAttackMap();

// MarkAttacked is the marking visitor: it marks the destination.
void MarkAttacked(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                  std::int16_t fromRow);

// MarkComputerMoves and MarkPlayerMoves add the marks of every piece of one side on board.
void MarkComputerMoves(const Board& board);
void MarkPlayerMoves(const Board& board);

// ComputerPawnAttacks and PlayerPawnAttacks: whether a pawn of that side
// stands diagonally behind (column, row), so that it could capture there. The
// attack map does not show this for an empty square; the castling tests need it.
bool ComputerPawnAttacks(const Board& board, int column, int row);
bool PlayerPawnAttacks(const Board& board, int column, int row);

// FindKings writes the kings' squares of board; a king missing from board
// gets the square (0, 0), whatever was found before.
void FindKings(const Board& board);

// IsPlayerInCheck: 1 when a computer's piece can move onto the player's king on board.
std::int16_t IsPlayerInCheck(const Board& board);

} // namespace corvane
