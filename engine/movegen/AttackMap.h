// AttackMap: marking the squares a side can move to, the kings' squares, the
// check test of the player's king and the test that the player has no move.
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

// NoMoveFlag: 1 while the no-move test has found no legal move of the player.
extern std::int16_t NoMoveFlag;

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

// TryPlayerMove is the no-move test's visitor: it plays the move on WorkBoard,
// clears NoMoveFlag when the player's king is then safe, and takes the move back.
void TryPlayerMove(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                   std::int16_t fromRow);

// TestPlayerNoMove sets GameState to 9 when the player, to move on WorkBoard,
// has no move that leaves his king unattacked, castling and en passant
// included. It runs after the computer's move has been put on WorkBoard and
// before that move is recorded: the en passant test takes the last recorded
// position as the one before the computer's move.
void TestPlayerNoMove();

} // namespace corvane
