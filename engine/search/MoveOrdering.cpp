// MoveOrdering: the killer moves.
#include "search/MoveOrdering.h"

#include "search/KnownValues.h"
#include "search/SquareSets.h"

#include <bit>

namespace corvane {

SearchMove Killers[8];

void ClearKillers() {
    for (SearchMove& killer : Killers) {
        killer = SearchMove{};
    }
}

namespace {

// AddCaptures adds the moves that gain material of the computer's piece on
// (column, row) of WorkBoard to moves, keeping them largest gain first.
void AddCaptures(int column, int row, SearchMove* moves, int& count) {
    const Cell* const cells = WorkBoard.Cells;
    const int at = CellIndex(column, row);
    const auto add = [&](int to, std::int32_t delta) {
        const int toRow = to / BoardSide - 1;
        const int toColumn = to % BoardSide - 1;
        const SearchMove m{static_cast<std::int8_t>(column), static_cast<std::int8_t>(row),
                           static_cast<std::int8_t>(toColumn), static_cast<std::int8_t>(toRow),
                           delta};
        int j = count++;
        while (j > 0 && moves[j - 1].Delta < delta) {
            moves[j] = moves[j - 1];
            --j;
        }
        moves[j] = m;
    };
    constexpr std::int32_t promotion = ComputerQueen - ComputerPawn;
    const Cell mover = cells[at];
    if (mover == ComputerPawn) {
        const int ahead = at - BoardSide;
        const std::int32_t bonus = row - 1 == 1 ? promotion : 0;
        if (bonus != 0 && cells[ahead] == EmptyCell) {
            add(ahead, bonus);
        }
        for (const int side : {ahead + 1, ahead - 1}) {
            if (cells[side] < 0) {
                add(side, bonus - cells[side]);
            }
        }
    } else if (mover == ComputerKnight || mover == ComputerKing) {
        const auto& steps = mover == ComputerKnight ? KnightJumps : KingSteps;
        for (const Direction& d : steps) {
            const int to = at + d.Row * BoardSide + d.Column;
            if (cells[to] < 0) {
                add(to, -cells[to]);
            }
        }
    } else if (mover == ComputerBishop || mover == ComputerRook || mover == ComputerQueen) {
        const Direction* first = mover == ComputerRook ? RookDirections : QueenDirections;
        const int directions = mover == ComputerQueen ? 8 : 4;
        for (const Direction* d = first; d != first + directions; ++d) {
            const int step = d->Row * BoardSide + d->Column;
            int to = at + step;
            while (cells[to] == EmptyCell) {
                to += step;
            }
            if (cells[to] < 0) {
                add(to, -cells[to]);
            }
        }
    }
}

// AddPackedCapture puts the computer's move between two packed squares into
// moves, keeping them largest gain first (a later move of the same gain after
// the earlier ones).
void AddPackedCapture(int from, int to, std::int32_t delta, SearchMove* moves, int& count) {
    const SearchMove m{static_cast<std::int8_t>(from % 8 + 1), static_cast<std::int8_t>(from / 8 + 1),
                       static_cast<std::int8_t>(to % 8 + 1), static_cast<std::int8_t>(to / 8 + 1),
                       delta};
    int j = count++;
    while (j > 0 && moves[j - 1].Delta < delta) {
        moves[j] = moves[j - 1];
        --j;
    }
    moves[j] = m;
}

// CollectPackedCaptures is the scan of CollectComputerCaptures for a board
// that holds only the twelve piece codes: the pawns' moves that gain material
// found for all of them at once from the sets of the packed position, those
// of every other piece from the first piece on each of its rays.
int CollectPackedCaptures(SearchMove* moves) {
    const Cell* const cells = WorkBoard.Cells;
    constexpr std::int32_t promotion = ComputerQueen - ComputerPawn;
    constexpr std::uint64_t firstColumn = 0x0101010101010101ull;
    constexpr std::uint64_t lastColumn = firstColumn << 7;
    constexpr std::uint64_t firstRow = 0xFFull;
    const std::uint64_t occupied = PackedSets.Occupied;
    const std::uint64_t player = PackedSets.Player;
    const std::uint64_t pawns = PackedSets.ComputerPawns;
    int count = 0;
    // A computer's pawn moves toward row 1: eight squares down the packed numbering.
    const auto addPawnMoves = [&](std::uint64_t targets, int shift) {
        while (targets != 0) {
            const int to = std::countr_zero(targets);
            targets &= targets - 1;
            const std::int32_t bonus = to < 8 ? promotion : 0;
            AddPackedCapture(to + shift, to, bonus - cells[CellOf(to)], moves, count);
        }
    };
    addPawnMoves((pawns >> 8) & firstRow & ~occupied, 8);
    addPawnMoves(((pawns & ~lastColumn) >> 7) & player, 7);
    addPawnMoves(((pawns & ~firstColumn) >> 9) & player, 9);
    std::uint64_t pieces = occupied & ~player & ~pawns;
    while (pieces != 0) {
        const int from = std::countr_zero(pieces);
        pieces &= pieces - 1;
        const std::uint64_t code = (PackedPosition.Words[from >> 4] >> ((from & 15) * 4)) & 0xF;
        // Packed codes 2 to 6: knight, bishop, rook, queen, king.
        if (code == 2 || code == 6) {
            std::uint64_t targets = (code == 2 ? SquareSets.Knight : SquareSets.King)[from] & player;
            while (targets != 0) {
                const int to = std::countr_zero(targets);
                targets &= targets - 1;
                AddPackedCapture(from, to, -cells[CellOf(to)], moves, count);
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
            if (((player >> to) & 1u) != 0) {
                AddPackedCapture(from, to, -cells[CellOf(to)], moves, count);
            }
        }
    }
    return count;
}

} // namespace

int CollectComputerCaptures(SearchMove* moves) {
    int count = 0;
    if (KnownValuesInUse) {
        count = CollectPackedCaptures(moves);
    } else {
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 8; ++column) {
                if (At(WorkBoard, column, row) > 0) {
                    AddCaptures(column, row, moves, count);
                }
            }
        }
    }
    SearchedPositions += static_cast<std::uint64_t>(count);
    return count;
}

bool SameSquares(const SearchMove& a, const SearchMove& b) {
    return a.FromColumn == b.FromColumn && a.FromRow == b.FromRow && a.ToColumn == b.ToColumn &&
           a.ToRow == b.ToRow;
}

void KillerFirst(SearchMove* moves, int captures, int count, int plies) {
    for (int i = captures; i < count; ++i) {
        if (SameSquares(moves[i], Killers[plies])) {
            const SearchMove killer = moves[i];
            for (int j = i; j > captures; --j) {
                moves[j] = moves[j - 1];
            }
            moves[captures] = killer;
            return;
        }
    }
}

} // namespace corvane
