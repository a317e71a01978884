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

// StepReach: the squares next to a player's piece of packed code 8 to 12
// (knight, bishop, rook, queen, king) in its directions, or its knight's
// jumps: it has a move when one of them holds none of his pieces.
inline std::uint64_t StepReach(int from, std::uint64_t code) {
    return code == 8    ? SquareSets.Knight[from]
           : code == 9  ? SquareSets.King[from] & SquareSets.Diagonals[from]
           : code == 10 ? SquareSets.King[from] & SquareSets.Lines[from]
                        : SquareSets.King[from];
}

// CellOf: the cell index of WorkBoard of a packed square.
inline int CellOf(int square) {
    return CellIndex(square % 8 + 1, square / 8 + 1);
}

// ScanPackedCaptures hands visit(from, to, ray, delta) every move of side S
// that changes the material on a board that holds only the twelve piece
// codes (packed squares; ray the index into SquareSets.Rays, -1 for a pawn's,
// knight's or king's move; delta the change of material): the pawns' found
// for all of them at once from the kept sets, those of every other piece from
// the first piece on each of its rays.
template <Side S, typename Visit> void ScanPackedCaptures(Visit&& visit) {
    constexpr bool computerSide = S == Side::Computer;
    const Cell* const cells = WorkBoard.Cells;
    // The change of material when a pawn becomes a queen, for side S.
    constexpr std::int32_t promotion =
        computerSide ? ComputerQueen - ComputerPawn : PlayerQueen - PlayerPawn;
    constexpr std::uint64_t farRow = computerSide ? FirstRow : LastRow;
    // The packed codes of the side's pieces are those of the computer's, 1 to
    // 6 (pawn, knight, bishop, rook, queen, king), plus this.
    constexpr std::uint64_t codes = computerSide ? 0 : 6;
    const std::uint64_t occupied = PackedSets.Occupied;
    const std::uint64_t enemy = computerSide ? PackedSets.Player : occupied & ~PackedSets.Player;
    const std::uint64_t pawns = computerSide ? PackedSets.ComputerPawns : PackedSets.PlayerPawns;
    // A pawn moves eight squares along the packed numbering, down for the
    // computer's, up for the player's; shift is the distance from its square.
    const auto addPawnMoves = [&](std::uint64_t targets, int shift) {
        while (targets != 0) {
            const int to = std::countr_zero(targets);
            targets &= targets - 1;
            const std::int32_t bonus = ((farRow >> to) & 1u) != 0 ? promotion : 0;
            visit(computerSide ? to + shift : to - shift, to, -1, bonus - cells[CellOf(to)]);
        }
    };
    if constexpr (computerSide) {
        addPawnMoves((pawns >> 8) & farRow & ~occupied, 8);
        addPawnMoves(((pawns & ~LastColumn) >> 7) & enemy, 7);
        addPawnMoves(((pawns & ~FirstColumn) >> 9) & enemy, 9);
    } else {
        addPawnMoves((pawns << 8) & farRow & ~occupied, 8);
        addPawnMoves(((pawns & ~LastColumn) << 9) & enemy, 9);
        addPawnMoves(((pawns & ~FirstColumn) << 7) & enemy, 7);
    }
    std::uint64_t pieces = (occupied & ~enemy) & ~pawns;
    while (pieces != 0) {
        const int from = std::countr_zero(pieces);
        pieces &= pieces - 1;
        const std::uint64_t code = PackedCode(from) - codes;
        // Codes 2 to 6: knight, bishop, rook, queen, king.
        if (code == 2 || code == 6) {
            std::uint64_t targets = (code == 2 ? SquareSets.Knight : SquareSets.King)[from] & enemy;
            while (targets != 0) {
                const int to = std::countr_zero(targets);
                targets &= targets - 1;
                visit(from, to, -1, -cells[CellOf(to)]);
            }
            continue;
        }
        // The rook's directions are the queen's last four, the bishop's her first four.
        const int first = code == 4 ? 4 : 0;
        const int last = code == 3 ? 4 : 8;
        for (int k = first; k < last; ++k) {
            const std::uint64_t blockers = SquareSets.Rays[k][from] & occupied;
            if (blockers == 0) {
                continue;
            }
            const int to = FirstOnRay(blockers, k);
            if (((enemy >> to) & 1u) != 0) {
                visit(from, to, k, -cells[CellOf(to)]);
            }
        }
    }
}

} // namespace corvane
