// EngineBoard: the engine's board as the exports show it, read into a plain
// copy, with the engine's two square numberings. The player's pieces are
// negative and the computer's positive whatever colour the player has; row 1
// is the player's home row.
#pragma once

#include "EngineApi.h"

#include <array>
#include <cstdint>

namespace frontend {

// Cell codes of the engine's board: the computer's pieces, negated for the
// player's, but the kings.
constexpr std::int32_t Pawn = CORVANE_COMPUTER_PAWN;
constexpr std::int32_t Knight = CORVANE_COMPUTER_KNIGHT;
constexpr std::int32_t Bishop = CORVANE_COMPUTER_BISHOP;
constexpr std::int32_t Rook = CORVANE_COMPUTER_ROOK;
constexpr std::int32_t Queen = CORVANE_COMPUTER_QUEEN;
constexpr std::int32_t ComputerKing = CORVANE_COMPUTER_KING;
constexpr std::int32_t PlayerKing = CORVANE_PLAYER_KING; // not the computer king's negation
constexpr std::int32_t EmptyCell = CORVANE_EMPTY;
constexpr std::int32_t BorderCell = CORVANE_BORDER;
// The squares of the board; the computer-move calls number them 1..Squares.
constexpr int Squares = CORVANE_SQUARES;

// EngineSquare: column 1..8 (left to right as the engine holds it) and row
// 1..8 (row 1 the player's home row).
struct EngineSquare {
    int column = 0;
    int row = 0;
};

bool SameSquare(EngineSquare a, EngineSquare b);

// EngineCells holds the 64 cell codes, cell[(row - 1) * 8 + column - 1].
struct EngineCells {
    std::array<std::int32_t, Squares> cell{};
};

std::int32_t CellAt(const EngineCells& cells, EngineSquare square);
void SetCell(EngineCells& cells, EngineSquare square, std::int32_t code);

// ReadEngineBoard copies the 64 cells through ChessGetBoard.
EngineCells ReadEngineBoard(const EngineApi& api);

// FindCell finds the first square (row 1 first) holding code; false when none.
bool FindCell(const EngineCells& cells, std::int32_t code, EngineSquare& square);

// PlayerSquareNumber gives the number the player-move calls take,
// (8 - row) * 8 + column - 1, 0..63.
std::int32_t PlayerSquareNumber(EngineSquare square);

// SquareOfComputerNumber turns a number the computer-move calls answer, 1..64,
// into a square; false for any other number.
bool SquareOfComputerNumber(std::int32_t number, EngineSquare& square);

// IsPlayerInCheck asks the engine about the player's king moving onto its own
// square, a move always refused: the answer is 8 instead of 6 while the king
// stands in check, and nothing changes. False when the player has no king.
bool IsPlayerInCheck(const EngineApi& api, const EngineCells& cells);

} // namespace frontend
