// MoveOrdering: the killer moves.
#include "search/MoveOrdering.h"

namespace corvane {

SearchMove Killers[8];

void ClearKillers() {
    for (SearchMove& killer : Killers) {
        killer = SearchMove{};
    }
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
