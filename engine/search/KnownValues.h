// KnownValues: the table of values the search has found for positions below
// its root, with what it needs to find a position again: a Zobrist key that
// picks the slot and the position in packed form that the slot must match.
// The key, the packed form of WorkBoard and its sets of squares are kept up
// to date move by move by the search (PlayMove and TakeBack), through the
// small procedures here.
#pragma once

#include "state/EngineState.h"

#include <cstdint>

namespace corvane {

// PackedBoard: the 64 playing cells of a board, 4 bits per cell (0 empty, 1 to
// 12 the pieces, 15 any other code), two rows per word. The table below keeps
// the whole position in each entry, so that a key shared by two positions can
// never give one of them the other's value.
struct PackedBoard {
    std::uint64_t Words[4];
};

// PositionKey: the Zobrist key of WorkBoard below the root; it picks the slot
// of a position in the table.
extern std::uint64_t PositionKey;

// PackedPosition: WorkBoard below the root in packed form.
extern PackedBoard PackedPosition;

// PositionSets: sets of the squares of WorkBoard below the root (bit n for
// the packed square n): every occupied one, the player's pieces, and the
// pawns of either side; kept up to date move by move beside PackedPosition.
struct PositionSets {
    std::uint64_t Occupied;
    std::uint64_t Player;
    std::uint64_t ComputerPawns;
    std::uint64_t PlayerPawns;
};

extern PositionSets PackedSets;

inline constexpr std::uint64_t OtherCodeNibble = 15;

// KnownValuesInUse: whether this search uses the table, that is whether its
// board holds nothing but the twelve piece codes (see StartKnownValues). Only
// then does every packed code name one piece.
extern bool KnownValuesInUse;

// ZobristKeys: one pseudo-random number per piece code and square (fixed, so
// every run searches alike).
struct ZobristTable {
    std::uint64_t Keys[12][BoardCells];
};

constexpr ZobristTable MakeZobristTable() {
    ZobristTable table{};
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (auto& piece : table.Keys) {
        for (std::uint64_t& key : piece) {
            // splitmix64
            state += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            key = z ^ (z >> 31);
        }
    }
    return table;
}

inline constexpr ZobristTable Zobrist = MakeZobristTable();

// PieceRows: the row of ZobristKeys for the codes -90..90 (kings apart), -1 for none.
struct PieceRowTable {
    std::int8_t Rows[181];
};

constexpr PieceRowTable MakePieceRows() {
    PieceRowTable table{};
    for (std::int8_t& row : table.Rows) {
        row = -1;
    }
    const Cell codes[10] = {ComputerPawn,  ComputerKnight, ComputerBishop, ComputerRook,
                            ComputerQueen, PlayerPawn,     PlayerKnight,   PlayerBishop,
                            PlayerRook,    PlayerQueen};
    const std::int8_t rows[10] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
    for (int i = 0; i < 10; ++i) {
        table.Rows[codes[i] + 90] = rows[i];
    }
    return table;
}

inline constexpr PieceRowTable PieceRows = MakePieceRows();

inline int PieceIndex(Cell code) {
    if (code == ComputerKing) {
        return 5;
    }
    if (code == PlayerKing) {
        return 11;
    }
    return code >= -90 && code <= 90 ? PieceRows.Rows[code + 90] : -1;
}

inline std::uint64_t KeyOf(Cell code, int column, int row) {
    const int piece = PieceIndex(code);
    return piece < 0 ? 0 : Zobrist.Keys[piece][CellIndex(column, row)];
}

// NibbleOf: the packed code of a cell.
inline std::uint64_t NibbleOf(Cell code) {
    if (code == EmptyCell) {
        return 0;
    }
    const int piece = PieceIndex(code);
    return piece < 0 ? OtherCodeNibble : static_cast<std::uint64_t>(piece + 1);
}

// PackedSquare numbers the playing squares 0 to 63 as the packed form holds
// them, row by row from row 1 (not the interface's numbering).
inline int PackedSquare(int column, int row) {
    return (row - 1) * 8 + (column - 1);
}

// WordOf: the word of PackedPosition that holds the square.
inline std::uint64_t& WordOf(int square) {
    return PackedPosition.Words[square >> 4];
}

// SetNibble puts a packed code on a square of PackedPosition.
inline void SetNibble(int square, std::uint64_t nibble) {
    const int shift = (square & 15) * 4;
    std::uint64_t& word = WordOf(square);
    word = (word & ~(std::uint64_t{0xF} << shift)) | (nibble << shift);
}

// MoveOnSets changes PackedSets for a move from packed square from to packed
// square to that leaves the code placed there.
inline void MoveOnSets(int from, int to, Cell placed) {
    const std::uint64_t toBit = std::uint64_t{1} << to;
    const std::uint64_t both = (std::uint64_t{1} << from) | toBit;
    PositionSets& sets = PackedSets;
    sets.Occupied = (sets.Occupied & ~both) | toBit;
    sets.Player = (sets.Player & ~both) | (placed < 0 ? toBit : 0);
    sets.ComputerPawns = (sets.ComputerPawns & ~both) | (placed == ComputerPawn ? toBit : 0);
    sets.PlayerPawns = (sets.PlayerPawns & ~both) | (placed == PlayerPawn ? toBit : 0);
}

// PackWorkBoard sets PackedPosition and PackedSets from the whole of
// WorkBoard, and PositionKey from its pieces.
void PackWorkBoard();

// StartKnownValues begins a search's use of the table: entries of earlier
// searches no longer answer, and a search whose board holds a code other
// than the twelve pieces on a playing square does without the table (such a
// cell has no key and no packed code of its own; the moves below only move
// the codes already there and turn pawns into queens, so no other code can
// appear later).
void StartKnownValues(const Board& board);

// LookUpValue: true, with the fail-hard answer for (alpha, beta) in value,
// when the table settles the node of WorkBoard with plies still to search.
bool LookUpValue(int plies, double alpha, double beta, double& value);

// RememberValue stores a fail-hard result and gives it back: at or below alpha
// it is an upper bound, at or above beta a lower bound, in between the exact value.
double RememberValue(int plies, double alpha, double beta, double value);

} // namespace corvane
