// MoveOrdering: the killer moves.
#include "search/MoveOrdering.h"

#include "search/KnownValues.h"
#include "search/SquareSets.h"

#include <bit>

namespace corvane {

// Builds the material-changing move lists for nodes below the root and keeps the killer table that
// orders quiet moves. The search asks for captures first and lists quiet moves only if those do
// not settle the node. Captures come from a scan of the packed sets, or from walking WorkBoard
// when those are not in use; both paths insert each move into a list kept sorted. The search
// writes Killers, indexed by plies still to search, and KillerFirst reads it.
SearchMove Killers[8];

void ClearKillers() {
    for (SearchMove& killer : Killers) {
        // The zeroed entry has column 0 and row 0, off the 1 to 8 range, so it matches no
        // generated move.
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
        // Undoes CellIndex, whose border shifts both coordinates: index 3 * BoardSide + 5 gives
        // row 2, column 4.
        const int toRow = to / BoardSide - 1;
        const int toColumn = to % BoardSide - 1;
        const SearchMove m{static_cast<std::int8_t>(column), static_cast<std::int8_t>(row),
                           static_cast<std::int8_t>(toColumn), static_cast<std::int8_t>(toRow),
                           delta};
        int j = count++;
        // The strict comparison leaves equal gains in the order found: adding 3 to 5, 3 puts it
        // last.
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
        // A plain push changes no material, so a step ahead is listed only when it promotes.
        if (bonus != 0 && cells[ahead] == EmptyCell) {
            add(ahead, bonus);
        }
        for (const int side : {ahead + 1, ahead - 1}) {
            if (cells[side] < 0) {
                // The player's pieces are negative, so subtracting adds their worth: a target of
                // -3 without promotion gains 3.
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
        // A bishop takes the first four of QueenDirections, which are the diagonals.
        const Direction* first = mover == ComputerRook ? RookDirections : QueenDirections;
        const int directions = mover == ComputerQueen ? 8 : 4;
        for (const Direction* d = first; d != first + directions; ++d) {
            const int step = d->Row * BoardSide + d->Column;
            int to = at + step;
            // There is no range check: the ray ends because border cells are not empty, and the
            // sign test below then rejects them.
            while (cells[to] == EmptyCell) {
                to += step;
            }
            if (cells[to] < 0) {
                add(to, -cells[to]);
            }
        }
    }
}

// AddPackedCapture puts side S's move between two packed squares into moves,
// keeping them largest change of material first (a later move of the same
// change after the earlier ones).
template <Side S>
void AddPackedCapture(int from, int to, std::int32_t delta, SearchMove* moves, int& count) {
    // Packed squares run 0 to 63 by rows: 12 becomes column 5, row 2.
    const SearchMove m{static_cast<std::int8_t>(from % 8 + 1), static_cast<std::int8_t>(from / 8 + 1),
                       static_cast<std::int8_t>(to % 8 + 1), static_cast<std::int8_t>(to / 8 + 1),
                       delta};
    // The player's captures have negative deltas, so sorting by size puts -9 ahead of -3.
    const std::int32_t size = Magnitude(delta);
    int j = count++;
    while (j > 0 && Magnitude(moves[j - 1].Delta) < size) {
        moves[j] = moves[j - 1];
        --j;
    }
    moves[j] = m;
}

// CollectPackedCaptures lists side S's moves that change the material on a
// board that holds only the twelve piece codes, largest change first.
template <Side S> int CollectPackedCaptures(SearchMove* moves) {
    int count = 0;
    ScanPackedCaptures<S>([&](int from, int to, int, std::int32_t delta) {
        AddPackedCapture<S>(from, to, delta, moves, count);
    });
    return count;
}

} // namespace

int CollectPlayerCaptures(SearchMove* moves) {
    const int count = CollectPackedCaptures<Side::Player>(moves);
    // Counts moves as listed, even if a cut-off leaves them unplayed.
    SearchedPositions += static_cast<std::uint64_t>(count);
    return count;
}

int CollectComputerCaptures(SearchMove* moves) {
    int count = 0;
    if (KnownValuesInUse) {
        count = CollectPackedCaptures<Side::Computer>(moves);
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
    // Delta is left out because a killer from another position may meet a different piece on its
    // destination.
    return a.FromColumn == b.FromColumn && a.FromRow == b.FromRow && a.ToColumn == b.ToColumn &&
           a.ToRow == b.ToRow;
}

void KillerFirst(SearchMove* moves, int captures, int count, int plies) {
    for (int i = captures; i < count; ++i) {
        if (SameSquares(moves[i], Killers[plies])) {
            const SearchMove killer = moves[i];
            // Shifting keeps the other quiet moves in order: with captures 2 and the killer at 4,
            // entries 2 and 3 move to 3 and 4.
            for (int j = i; j > captures; --j) {
                moves[j] = moves[j - 1];
            }
            moves[captures] = killer;
            return;
        }
    }
}

} // namespace corvane
