// MoveOrdering: the moves of a node below the root as the search tries them,
// the moves that change the material first (largest change first), then the
// others, the killer move of the depth first among those. The order only
// decides how soon a cut-off comes, never a value.
#pragma once

#include "movegen/MoveGenerators.h"
#include "search/MoveSearch.h"
#include "state/EngineState.h"

#include <algorithm>
#include <cstdint>

namespace corvane {

// No side can have more pseudo-legal moves than 27 from each of the 64 squares.
inline constexpr int MoveCapacity = 64 * 27;

// SearchMove: a move below the root and the change of material it makes
// (the piece taken, and a pawn's promotion to a queen).
struct SearchMove {
    std::int8_t FromColumn;
    std::int8_t FromRow;
    std::int8_t ToColumn;
    std::int8_t ToRow;
    std::int32_t Delta;
};

// MaterialDelta: the change of material a move of side S makes, the piece
// taken and a pawn's promotion to a queen.
template <Side S> std::int32_t MaterialDelta(Cell mover, Cell target, int toRow) {
    std::int32_t delta = -target;
    if constexpr (S == Side::Computer) {
        if (toRow == 1 && mover == ComputerPawn) {
            delta += ComputerQueen - ComputerPawn;
        }
    } else {
        if (toRow == 8 && mover == PlayerPawn) {
            delta += PlayerQueen - PlayerPawn;
        }
    }
    return delta;
}

inline constexpr bool IsPieceOf(Side s, Cell cell) {
    return s == Side::Computer ? cell > 0 : cell < 0;
}

template <Side S, typename Visitor>
void GenerateFor(std::int16_t column, std::int16_t row, Visitor&& visit) {
    if constexpr (S == Side::Computer) {
        GenerateComputerMoves(WorkBoard, column, row, visit);
    } else {
        GeneratePlayerMoves(WorkBoard, column, row, visit);
    }
}

inline std::int32_t Magnitude(std::int32_t value) {
    return value < 0 ? -value : value;
}

// CollectMoves lists the pseudo-legal moves of side S on WorkBoard, at most
// capacity of them (the first in the order of the squares: rows as given,
// columns 1 to 8). The moves that change the material come first, the largest
// change (the king's capture) before all; the others follow. The order only
// decides how soon a cut-off comes, never a value.
//
// QuietOnly lists only the moves that keep the material, for a node whose
// other moves came from CollectPlayerCaptures.
template <Side S, bool RowsAscending, bool QuietOnly = false>
int CollectMoves(SearchMove* moves, int capacity, int* captureCount = nullptr) {
    int captures = 0;
    int quiet = 0; // stored from the end of the table backwards
    for (int i = 0; i < 8; ++i) {
        const int row = RowsAscending ? 1 + i : 8 - i;
        for (int column = 1; column <= 8; ++column) {
            const Cell mover = At(WorkBoard, column, row);
            if (!IsPieceOf(S, mover)) {
                continue;
            }
            GenerateFor<S>(
                Coordinate(column), Coordinate(row),
                [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                    std::int16_t fromRow) {
                    if (captures + quiet >= capacity) {
                        return;
                    }
                    const SearchMove m{
                        static_cast<std::int8_t>(fromColumn), static_cast<std::int8_t>(fromRow),
                        static_cast<std::int8_t>(toColumn), static_cast<std::int8_t>(toRow),
                        MaterialDelta<S>(mover, At(WorkBoard, toColumn, toRow), toRow)};
                    if (m.Delta == 0) {
                        moves[capacity - 1 - quiet++] = m;
                        return;
                    }
                    if constexpr (QuietOnly) {
                        return;
                    }
                    const std::int32_t key = Magnitude(m.Delta);
                    int j = captures++;
                    while (j > 0 && Magnitude(moves[j - 1].Delta) < key) {
                        moves[j] = moves[j - 1];
                        --j;
                    }
                    moves[j] = m;
                });
        }
    }
    // The quiet moves join the captures, in the order they were generated
    // (the two blocks may touch when the table is full).
    std::reverse(moves + capacity - quiet, moves + capacity);
    std::copy(moves + capacity - quiet, moves + capacity, moves + captures);
    const int count = captures + quiet;
    SearchedPositions += static_cast<std::uint64_t>(count);
    if (captureCount != nullptr) {
        *captureCount = captures;
    }
    return count;
}

// CollectComputerCaptures lists only the computer's moves on WorkBoard that
// change the material (captures and promotions), largest change first (the
// order among equal changes is the scan's own).
int CollectComputerCaptures(SearchMove* moves);

// CollectPlayerCaptures lists only the player's moves on WorkBoard that
// change the material, largest change first (the order among equal changes
// is the scan's own); only while KnownValuesInUse.
int CollectPlayerCaptures(SearchMove* moves);

// Killers: per number of plies still to search, the last quiet move that
// cut the search off there in this search.
extern SearchMove Killers[8];

// ClearKillers forgets every killer move; called when a search starts, so
// that a search does the same work for the same game whatever was searched
// before it.
void ClearKillers();

// SameSquares: whether two moves have the same origin and destination.
bool SameSquares(const SearchMove& a, const SearchMove& b);

// KillerFirst moves the killer of the depth, when it is among the quiet
// moves moves[captures..count), to the front of them.
void KillerFirst(SearchMove* moves, int captures, int count, int plies);

} // namespace corvane
