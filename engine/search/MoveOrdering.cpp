// MoveOrdering: the killer moves.
#include "search/MoveOrdering.h"

namespace corvane {

SearchMove Killers[8];

void ClearKillers() {
    for (SearchMove& killer : Killers) {
        killer = SearchMove{};
    }
}

int CollectComputerCaptures(SearchMove* moves) {
    const Cell* const cells = WorkBoard.Cells;
    int count = 0;
    const auto add = [&](int fromColumn, int fromRow, int toColumn, int toRow, std::int32_t delta) {
        const SearchMove m{static_cast<std::int8_t>(fromColumn), static_cast<std::int8_t>(fromRow),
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
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell mover = cells[CellIndex(column, row)];
            if (mover == ComputerPawn) {
                const int ahead = row - 1;
                const std::int32_t bonus = ahead == 1 ? promotion : 0;
                if (bonus != 0 && At(WorkBoard, column, ahead) == EmptyCell) {
                    add(column, row, column, ahead, bonus);
                }
                for (const int side : {column + 1, column - 1}) {
                    const Cell target = At(WorkBoard, side, ahead);
                    if (target < 0) {
                        add(column, row, side, ahead, bonus - target);
                    }
                }
            } else if (mover == ComputerKnight || mover == ComputerKing) {
                const auto& steps = mover == ComputerKnight ? KnightJumps : KingSteps;
                for (const Direction& d : steps) {
                    const Cell target = At(WorkBoard, column + d.Column, row + d.Row);
                    if (target < 0) {
                        add(column, row, column + d.Column, row + d.Row, -target);
                    }
                }
            } else if (mover == ComputerBishop || mover == ComputerRook || mover == ComputerQueen) {
                const Direction* first = mover == ComputerRook ? RookDirections : QueenDirections;
                const int directions = mover == ComputerQueen ? 8 : 4;
                for (const Direction* d = first; d != first + directions; ++d) {
                    int toColumn = column + d->Column;
                    int toRow = row + d->Row;
                    while (At(WorkBoard, toColumn, toRow) == EmptyCell) {
                        toColumn += d->Column;
                        toRow += d->Row;
                    }
                    const Cell target = At(WorkBoard, toColumn, toRow);
                    if (target < 0) {
                        add(column, row, toColumn, toRow, -target);
                    }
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
