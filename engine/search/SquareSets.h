// SquareSets: sets of packed squares (0 to 63, bit n for square n) for the
// scans of the last plies: what a knight or a king reaches from a square and
// the rays of the sliding pieces. With the sets of the position (PackedSets)
// a scan finds the pieces a move reaches without visiting the empty squares
// on its way.
#pragma once

#include "movegen/MoveGenerators.h"
#include "search/KnownValues.h"

#include <bit>
#include <cstdint>

namespace corvane {

struct SquareSetTable {
    std::uint64_t Knight[64];
    std::uint64_t King[64];
    // Rays[k][square]: the squares from square along QueenDirections[k].
    std::uint64_t Rays[8][64];
    // Diagonals and Lines: the four diagonal rays and the four straight ones together.
    std::uint64_t Diagonals[64];
    std::uint64_t Lines[64];
};

constexpr SquareSetTable MakeSquareSets() {
    SquareSetTable sets{};
    const auto mark = [](std::uint64_t& set, int column, int row) {
        if (column >= 0 && column < 8 && row >= 0 && row < 8) {
            set |= std::uint64_t{1} << (row * 8 + column);
        }
    };
    for (int square = 0; square < 64; ++square) {
        const int column = square % 8;
        const int row = square / 8;
        for (const Direction& d : KnightJumps) {
            mark(sets.Knight[square], column + d.Column, row + d.Row);
        }
        for (const Direction& d : KingSteps) {
            mark(sets.King[square], column + d.Column, row + d.Row);
        }
        for (int k = 0; k < 8; ++k) {
            const Direction& d = QueenDirections[k];
            for (int n = 1; n < 8; ++n) {
                mark(sets.Rays[k][square], column + n * d.Column, row + n * d.Row);
            }
            (k < 4 ? sets.Diagonals : sets.Lines)[square] |= sets.Rays[k][square];
        }
    }
    return sets;
}

inline constexpr SquareSetTable SquareSets = MakeSquareSets();

// FirstOnRay: the square of set nearest the start of ray k (set holds only
// squares of that ray, at least one).
inline int FirstOnRay(std::uint64_t set, int k) {
    const Direction& d = QueenDirections[k];
    return d.Row * 8 + d.Column > 0 ? std::countr_zero(set) : 63 - std::countl_zero(set);
}

// The columns at either edge and the rows at either end, as sets.
inline constexpr std::uint64_t FirstColumn = 0x0101010101010101ull;
inline constexpr std::uint64_t LastColumn = FirstColumn << 7;
inline constexpr std::uint64_t FirstRow = 0xFFull;
inline constexpr std::uint64_t LastRow = 0xFFull << 56;

// PackedCode: the packed code on a square of PackedPosition.
inline std::uint64_t PackedCode(int square) {
    return (PackedPosition.Words[square >> 4] >> ((square & 15) * 4)) & 0xF;
}

// CellOf: the cell index of WorkBoard of a packed square.
inline int CellOf(int square) {
    return CellIndex(square % 8 + 1, square / 8 + 1);
}

} // namespace corvane
