// BoardView: a copy of the 64 squares as the engine reports them, and the
// drawing of that board as lines of text, ranks and files labelled, with the
// squares of the last move marked. Pure procedures, no engine calls.
#pragma once

#include "Notation.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace terminal {

// Piece codes as the engine reports them: the player's pieces negative, the
// computer's positive, whatever colour the player has.
constexpr std::int32_t Pawn = 10;
constexpr std::int32_t Knight = 30;
constexpr std::int32_t Bishop = 32;
constexpr std::int32_t Rook = 50;
constexpr std::int32_t Queen = 90;
constexpr std::int32_t ComputerKing = 15000;
constexpr std::int32_t PlayerKing = -10000;

// BoardCells holds the cell codes, cell[(row - 1) * 8 + column - 1].
struct BoardCells {
    std::array<std::int32_t, 64> cell{};
};

std::int32_t CellAt(const BoardCells& board, Square square);

// FindPiece finds the first square (rank 1 first) holding code; false when none.
bool FindPiece(const BoardCells& board, std::int32_t code, Square& square);

// A move to mark on the board; present is false before the first move.
struct MoveMark {
    bool present = false;
    Square from;
    Square to;
};

struct DrawOptions {
    bool unicode = false;    // chess symbols; otherwise letters, white upper case
    bool playerWhite = true; // the colour the player's (negative) pieces are drawn in
};

// PieceSymbol is the text for one cell: a chess symbol or a letter, "." when empty.
std::string PieceSymbol(std::int32_t code, const DrawOptions& options);

// DrawBoard gives the board as lines, rank 8 at the top and rank 1 (the
// player's home row) at the bottom; the two squares of the last move are
// drawn in brackets.
std::vector<std::string> DrawBoard(const BoardCells& board, const DrawOptions& options,
                                   const MoveMark& lastMove);

} // namespace terminal
