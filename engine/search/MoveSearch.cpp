// MoveSearch: the search over positions. The root list holds the positions
// after the computer's moves, sorted by the full evaluation; below it every
// move is played in place on WorkBoard and taken back.
#include "search/MoveSearch.h"

#include "movegen/AttackMap.h"
#include "movegen/MoveGenerators.h"
#include "search/ComputerCastling.h"
#include "search/Evaluation.h"

#include <algorithm>

namespace corvane {

std::int16_t RootCount;
std::int16_t ReplyCount;
double BestScore;
std::int16_t BestIndex;
double Score2;
std::uint64_t SearchedPositions;

namespace {

std::int16_t Coordinate(int value) { return static_cast<std::int16_t>(value); }

// No side can have more pseudo-legal moves than 27 from each of the 64 squares.
constexpr int MoveCapacity = 64 * 27;

// SearchMove: a move below the root and the change of material it makes
// (the piece taken, and a pawn's promotion to a queen).
struct SearchMove {
    std::int8_t FromColumn;
    std::int8_t FromRow;
    std::int8_t ToColumn;
    std::int8_t ToRow;
    std::int32_t Delta;
};

// The two cells a move changes, remembered to take it back.
struct PlayedMove {
    Cell Origin;
    Cell Destination;
};

template <Side S>
std::int32_t MaterialDelta(Cell mover, Cell target, int toRow) {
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

// PlayMove moves the piece on WorkBoard; a pawn that reaches the far row
// becomes a queen. Only the destination changes beside the origin, so that
// TakeBack restores the board.
template <Side S>
PlayedMove PlayMove(int toColumn, int toRow, int fromColumn, int fromRow) {
    Cell& origin = At(WorkBoard, fromColumn, fromRow);
    Cell& destination = At(WorkBoard, toColumn, toRow);
    const PlayedMove played{origin, destination};
    destination = origin;
    origin = EmptyCell;
    if constexpr (S == Side::Computer) {
        if (toRow == 1 && played.Origin == ComputerPawn) {
            destination = ComputerQueen;
        }
    } else {
        if (toRow == 8 && played.Origin == PlayerPawn) {
            destination = PlayerQueen;
        }
    }
    return played;
}

void TakeBack(const PlayedMove& played, int toColumn, int toRow, int fromColumn, int fromRow) {
    At(WorkBoard, fromColumn, fromRow) = played.Origin;
    At(WorkBoard, toColumn, toRow) = played.Destination;
}

template <Side S>
PlayedMove PlayMove(const SearchMove& m) {
    return PlayMove<S>(m.ToColumn, m.ToRow, m.FromColumn, m.FromRow);
}

void TakeBack(const PlayedMove& played, const SearchMove& m) {
    TakeBack(played, m.ToColumn, m.ToRow, m.FromColumn, m.FromRow);
}

constexpr bool IsPieceOf(Side s, Cell cell) { return s == Side::Computer ? cell > 0 : cell < 0; }

template <Side S, typename Visitor>
void GenerateFor(std::int16_t column, std::int16_t row, Visitor&& visit) {
    if constexpr (S == Side::Computer) {
        GenerateComputerMoves(WorkBoard, column, row, visit);
    } else {
        GeneratePlayerMoves(WorkBoard, column, row, visit);
    }
}

std::int32_t Magnitude(std::int32_t value) { return value < 0 ? -value : value; }

// CollectMoves lists the pseudo-legal moves of side S on WorkBoard, at most
// capacity of them (the first in the order of the squares: rows as given,
// columns 1 to 8). The moves that change the material come first, the largest
// change (the king's capture) before all; the others follow. The order only
// decides how soon a cut-off comes, never a value.
template <Side S, bool RowsAscending>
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
            GenerateFor<S>(Coordinate(column), Coordinate(row),
                           [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                               std::int16_t fromRow) {
                               if (captures + quiet >= capacity) {
                                   return;
                               }
                               const SearchMove m{
                                   static_cast<std::int8_t>(fromColumn),
                                   static_cast<std::int8_t>(fromRow),
                                   static_cast<std::int8_t>(toColumn),
                                   static_cast<std::int8_t>(toRow),
                                   MaterialDelta<S>(mover, At(WorkBoard, toColumn, toRow), toRow)};
                               if (m.Delta == 0) {
                                   moves[capacity - 1 - quiet++] = m;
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

// Killers: per number of plies still to search, the last quiet move that
// cut the search off there; it is tried first among the quiet moves.
SearchMove Killers[8];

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

int MaterialOf(const Board& board) {
    int sum = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            sum += At(board, column, row);
        }
    }
    return sum;
}

// PlayerHasAnyMove: whether a player's piece on WorkBoard has a move at all.
bool PlayerHasAnyMove() {
    bool found = false;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (At(WorkBoard, column, row) < 0) {
                GeneratePlayerMoves(WorkBoard, Coordinate(column), Coordinate(row),
                                    [&](std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
                                        found = true;
                                    });
                if (found) {
                    return true;
                }
            }
        }
    }
    return false;
}

// LastPlayerPly: the player to move and the material counted after his move.
// The value is the lowest material any of his moves leaves, found from the
// piece each move takes without playing it; beta when he has no move. Every
// move of his keeps or lowers the material, so once the lowest is at alpha or
// below (or the material already is) the computer will not choose this line
// and only his having a move matters.
double LastPlayerPly(double alpha, double beta, int material) {
    ++SearchedPositions;
    if (material <= alpha) {
        return PlayerHasAnyMove() ? alpha : beta;
    }
    bool anyMove = false;
    int lowest = material;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell mover = At(WorkBoard, column, row);
            if (mover >= 0) {
                continue;
            }
            GeneratePlayerMoves(WorkBoard, Coordinate(column), Coordinate(row),
                                [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t,
                                    std::int16_t) {
                                    anyMove = true;
                                    const int after =
                                        material + MaterialDelta<Side::Player>(
                                                       mover, At(WorkBoard, toColumn, toRow), toRow);
                                    if (after < lowest) {
                                        lowest = after;
                                    }
                                });
            if (lowest <= alpha) {
                return alpha;
            }
        }
    }
    if (!anyMove) {
        return beta;
    }
    return lowest < beta ? lowest : beta;
}

// PlayerKeepsAMove: whether the player is sure to have a move after any one
// computer's move. A knight, bishop, rook, queen or king of his that has a
// move keeps one whatever the computer does, unless it is taken: a square the
// computer's piece moves onto can be captured instead of entered, and the
// square it leaves only opens lines. Two such pieces cannot both be taken.
bool PlayerKeepsAMove() {
    int mobilePieces = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(WorkBoard, column, row);
            if (cell >= 0 || cell == PlayerPawn) {
                continue;
            }
            bool moves = false;
            GeneratePlayerMoves(WorkBoard, Coordinate(column), Coordinate(row),
                                [&](std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
                                    moves = true;
                                });
            if (moves && ++mobilePieces == 2) {
                return true;
            }
        }
    }
    return false;
}

double PlayerPly(int plies, double alpha, double beta, int material);

// ComputerPly: the computer to move with plies still to search (2 or more);
// fail-hard within (alpha, beta), alpha when it has no move.
double ComputerPly(int plies, double alpha, double beta, int material) {
    SearchMove moves[MoveCapacity];
    int captures = 0;
    const int count = CollectMoves<Side::Computer, true>(moves, MoveCapacity, &captures);
    if (plies > 2) {
        KillerFirst(moves, captures, count, plies);
    }
    // Before the last ply every player's move keeps or lowers the material, so
    // a computer's move cannot be worth more than the material it leaves, as
    // long as the player still has a move. The moves come largest gain first.
    const bool boundHolds = plies == 2 && PlayerKeepsAMove();
    double best = alpha;
    for (int i = 0; i < count; ++i) {
        const SearchMove& m = moves[i];
        if (boundHolds && material + m.Delta <= best) {
            break;
        }
        const PlayedMove played = PlayMove<Side::Computer>(m);
        const double value = plies == 2 ? LastPlayerPly(best, beta, material + m.Delta)
                                        : PlayerPly(plies - 1, best, beta, material + m.Delta);
        TakeBack(played, m);
        if (value >= beta) {
            if (m.Delta == 0) {
                Killers[plies] = m;
            }
            return beta;
        }
        if (value > best) {
            best = value;
        }
    }
    return best;
}

// PlayerPly: the player to move with plies still to search (3 or more);
// fail-hard within (alpha, beta), beta when he has no move.
double PlayerPly(int plies, double alpha, double beta, int material) {
    SearchMove moves[MoveCapacity];
    int captures = 0;
    const int count = CollectMoves<Side::Player, true>(moves, MoveCapacity, &captures);
    KillerFirst(moves, captures, count, plies);
    double best = beta;
    for (int i = 0; i < count; ++i) {
        const SearchMove& m = moves[i];
        const PlayedMove played = PlayMove<Side::Player>(m);
        const double value = ComputerPly(plies - 1, alpha, best, material + m.Delta);
        TakeBack(played, m);
        if (value <= alpha) {
            if (m.Delta == 0) {
                Killers[plies] = m;
            }
            return alpha;
        }
        if (value < best) {
            best = value;
        }
    }
    return best;
}

// SortSuccessors scores every entry with the full evaluation and orders them
// by exchanges of pairs (i, j), i < j, whenever j is better: the exact
// procedure fixes the order of equal scores. The boards are moved once, at the end.
void SortSuccessors(Board (&list)[SuccessorEntries], std::int16_t count) {
    double scores[SuccessorEntries];
    std::int16_t order[SuccessorEntries];
    for (int i = 1; i <= count; ++i) {
        CopyBoard(WorkBoard, list[i]);
        scores[i] = EvaluatePosition(WorkBoard);
        order[i] = static_cast<std::int16_t>(i);
    }
    for (int i = 1; i < count; ++i) {
        for (int j = i + 1; j <= count; ++j) {
            if (scores[j] > scores[i]) {
                const double score = scores[i];
                scores[i] = scores[j];
                scores[j] = score;
                const std::int16_t entry = order[i];
                order[i] = order[j];
                order[j] = entry;
            }
        }
    }
    // Put the entries in place cycle by cycle, WorkBoard serving as the spare board.
    bool placed[SuccessorEntries] = {};
    for (int start = 1; start <= count; ++start) {
        if (placed[start] || order[start] == start) {
            continue;
        }
        CopyBoard(WorkBoard, list[start]);
        int i = start;
        while (order[i] != start) {
            CopyBoard(list[i], list[order[i]]);
            placed[i] = true;
            i = order[i];
        }
        CopyBoard(list[i], WorkBoard);
        placed[i] = true;
    }
}

} // namespace

void PrepareSearch() {
    FindKings(GameBoard);
    ClassifyPhase(GameBoard);
    CopyBoard(WorkBoard, GameBoard);
    RootCount = 0;
    BestScore = LowestScore;
}

void StoreRootSuccessor(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                        std::int16_t fromRow) {
    if (RootCount >= LastSuccessor) {
        return;
    }
    ++RootCount;
    ++SearchedPositions;
    const PlayedMove played = PlayMove<Side::Computer>(toColumn, toRow, fromColumn, fromRow);
    CopyBoard(RootSuccessors[RootCount], WorkBoard);
    TakeBack(played, toColumn, toRow, fromColumn, fromRow);
}

void SortRootSuccessors() { SortSuccessors(RootSuccessors, RootCount); }

void SearchReplies() {
    // The replies the search considers: the first 200 in the order of the
    // player's squares, rows 1 to 8.
    SearchMove replies[LastSuccessor];
    ReplyCount = static_cast<std::int16_t>(
        CollectMoves<Side::Player, true>(replies, LastSuccessor));
    if (SearchLevel == 0) {
        // The shallowest search scores every reply in full and never stops early.
        for (int j = 0; j < ReplyCount; ++j) {
            const PlayedMove played = PlayMove<Side::Player>(replies[j]);
            const double e = EvaluatePosition(WorkBoard);
            TakeBack(played, replies[j]);
            if (e < Score2) {
                Score2 = e;
            }
        }
        return;
    }
    const int plies = SearchLevel == 2 ? 4 : 2;
    const int material = MaterialOf(WorkBoard);
    for (int j = 0; j < ReplyCount; ++j) {
        const PlayedMove played = PlayMove<Side::Player>(replies[j]);
        const double value = ComputerPly(plies, BestScore, Score2, material + replies[j].Delta);
        TakeBack(played, replies[j]);
        if (value <= Score2) {
            Score2 = value;
        }
        if (BestScore >= Score2) {
            return; // this root successor cannot beat the best one
        }
    }
}

void SearchRootSuccessors() {
    for (int k = 1; k <= RootCount; ++k) {
        CopyBoard(WorkBoard, RootSuccessors[k]);
        Score2 = HighestScore;
        SearchReplies();
        if (Score2 > BestScore) {
            // All three tests run: the last one to set the king squares is
            // TrapsPlayerKing, and later evaluations read them.
            const std::int16_t repeats = RepeatsPosition(WorkBoard);
            const std::int16_t traps = TrapsPlayerKing(WorkBoard);
            const std::int16_t exposes = ExposesComputerKing(WorkBoard);
            if (repeats == 0 && traps == 0 && exposes == 0) {
                BestScore = Score2;
                BestIndex = static_cast<std::int16_t>(k);
            }
        }
    }
}

void SearchComputerMove() {
    PrepareSearch();
    for (int row = 8; row >= 1; --row) {
        for (int column = 1; column <= 8; ++column) {
            if (At(WorkBoard, column, row) > 0) {
                GenerateComputerMoves(WorkBoard, Coordinate(column), Coordinate(row),
                                      StoreRootSuccessor);
            }
        }
    }
    AddComputerCastling();
    SortRootSuccessors();
    SearchRootSuccessors();
    CopyBoard(WorkBoard, RootSuccessors[BestIndex]);
    if (BestScore >= 0.0) {
        CopyBoard(GameBoard, WorkBoard);
        TestPlayerNoMove();
        return;
    }
    if (SearchLevel == 0) {
        GameState = StateComputerHasNoMove;
        SearchLevel = 2;
        return;
    }
    const std::int16_t level = SearchLevel;
    SearchLevel = 0;
    SearchComputerMove();
    SearchLevel = level;
}

} // namespace corvane
