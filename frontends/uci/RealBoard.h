// RealBoard: the game as a chess program outside sees it, white and black, with
// the moves of the UCI protocol (e2e4, e7e8q, e1g1 for castling) applied to it,
// and its image on the engine's board. Pure procedures, no engine calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace uci {

// RealBoard: piece letters as in FEN (upper case white), '.' for empty,
// square[(rank - 1) * 8 + file - 1].
struct RealBoard {
    std::array<char, 64> square{};
    bool whiteToMove = true;
    bool whiteKingSide = true;
    bool whiteQueenSide = true;
    bool blackKingSide = true;
    bool blackQueenSide = true;
};

struct UciMove {
    int fromFile = 0; // 1..8 for a..h
    int fromRank = 0;
    int toFile = 0;
    int toRank = 0;
    char promotion = 0; // 'q', 'r', 'b', 'n' or 0
};

RealBoard StartPosition();

// ParseFen reads the first four fields of a FEN; when the en passant field
// names a square, previous receives the position before the double step
// (the engine finds en passant captures by comparing the last two positions);
// otherwise previous is the position itself.
bool ParseFen(std::string_view fen, RealBoard& board, RealBoard& previous);

bool ParseUciMove(std::string_view text, UciMove& move);
std::string UciMoveText(const UciMove& move);

char PieceAt(const RealBoard& board, int file, int rank);

// ApplyMove plays the move of the side to move: castling when a king moves two
// files, en passant when a pawn moves diagonally onto an empty square, the
// promotion piece (a queen when none is given) on the last rank, and the
// castling rights that the move ends. False when the origin holds no piece of
// the side to move; the board is then unchanged.
bool ApplyMove(RealBoard& board, const UciMove& move);

// EngineRow: the engine's board always has the computer's home row at 8.
// Playing black, the real ranks are the engine's rows; playing white, real
// rank r is engine row 9 - r, which maps the real game exactly onto the
// engine's board (the king on column 5, the queen on column 4).
int EngineRow(int rank, bool engineWhite);
int RealRank(int row, bool engineWhite);

// EngineCells gives the 144 cells of an engine board, border 2 included, row
// -1 first and within a row column -1 first: the engine's pieces positive,
// the opponent's negative.
std::vector<std::int32_t> EngineCells(const RealBoard& board, bool engineWhite);

// SavedGameText writes a saved game for the engine holding the positions as
// its history (oldest first) followed by two copies of the last one; the
// state record of the last real position carries its castling rights, so
// that one take-back after the load restores them. level is the strength.
std::string SavedGameText(const std::vector<RealBoard>& positions, bool engineWhite, int level);

} // namespace uci
