// SquareSets: sets of packed squares (0 to 63, bit n for square n) for the
// scans of the last plies: what a knight or a king reaches from a square, the
// rays of the sliding pieces, and the occupied squares of the packed position,
// so that a scan finds the pieces a move reaches without visiting the empty
// squares on its way. Meaningful only while KnownValuesInUse.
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

// GatherNibbles turns the marks of a packed word (bit 3 of each nibble) into
// 16 bits, one per square of the word.
inline std::uint64_t GatherNibbles(std::uint64_t marks) {
    std::uint64_t x = marks >> 3;
    x = (x | (x >> 3)) & 0x0303030303030303ull;
    x = (x | (x >> 6)) & 0x000F000F000F000Full;
    x = (x | (x >> 12)) & 0x000000FF000000FFull;
    return (x | (x >> 24)) & 0xFFFFull;
}

// OccupiedNibbles marks every square of a packed word that holds a piece.
inline std::uint64_t OccupiedNibbles(std::uint64_t word) {
    constexpr std::uint64_t lowBits = 0x7777777777777777ull;
    constexpr std::uint64_t highBits = 0x8888888888888888ull;
    return (((word & lowBits) + lowBits) | word) & highBits;
}

// CodeNibbles marks every square of a packed word that holds the packed code.
inline std::uint64_t CodeNibbles(std::uint64_t word, std::uint64_t code) {
    const std::uint64_t differs = word ^ (code * 0x1111111111111111ull);
    return ~OccupiedNibbles(differs) & 0x8888888888888888ull;
}

// SquareSetOf: the squares of PackedPosition that marks (applied to each word) marks.
template <typename Marks> std::uint64_t SquareSetOf(Marks marks) {
    std::uint64_t set = 0;
    for (int word = 0; word < 4; ++word) {
        set |= GatherNibbles(marks(PackedPosition.Words[word])) << (16 * word);
    }
    return set;
}

// CellOf: the cell index of WorkBoard of a packed square.
inline int CellOf(int square) {
    return CellIndex(square % 8 + 1, square / 8 + 1);
}

} // namespace corvane
