// MoveSearch: the search over positions. The root list holds the positions
// after the computer's moves, sorted by the full evaluation; below it every
// move is played in place on WorkBoard and taken back, in the order of
// MoveOrdering, with the values found kept in the table of KnownValues; the
// last plies count what the player can take with the scans of PlayerGains.
#include "search/MoveSearch.h"

#include "movegen/AttackMap.h"
#include "movegen/MoveGenerators.h"
#include "search/ComputerCastling.h"
#include "search/Evaluation.h"
#include "search/KnownValues.h"
#include "search/MoveOrdering.h"
#include "search/PlayerGains.h"
#include "search/SearchReport.h"
#include "search/SquareSets.h"
#include "state/PlayerNoMove.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace corvane {

std::int16_t RootCount;
std::int16_t ReplyCount;
double BestScore;
std::int16_t BestIndex;
double Score2;
LineMove BestReply;
bool BestReplyKnown;
std::uint64_t SearchedPositions;

namespace {

// LowestReply: the reply that last lowered Score2 for the current root
// successor (LowestReplyKnown false while none has).
LineMove LowestReply;
bool LowestReplyKnown;

void NoteLowestReply(const SearchMove& reply) {
    LowestReply = {reply.FromColumn, reply.FromRow, reply.ToColumn, reply.ToRow};
    LowestReplyKnown = true;
}

// MoveLists: the moves of the node being searched at each number of plies
// still to search (one node per depth at a time), and the replies to the root
// successor; static, so that a search neither allocates nor needs much stack.
SearchMove MoveLists[5][MoveCapacity];
SearchMove ReplyList[LastSuccessor];

// The two cells a move changes, and the position's key, the words of its
// packed form and its sets of squares before it, remembered to take it back.
struct PlayedMove {
    Cell Origin;
    Cell Destination;
    std::uint64_t Key;
    std::uint64_t OriginWord;
    std::uint64_t DestinationWord;
    PositionSets Sets;
};

// PlayMove moves the piece on WorkBoard; a pawn that reaches the far row
// becomes a queen. Only the destination changes beside the origin, so that
// TakeBack restores the board.
template <Side S> PlayedMove PlayMove(int toColumn, int toRow, int fromColumn, int fromRow) {
    Cell& origin = At(WorkBoard, fromColumn, fromRow);
    Cell& destination = At(WorkBoard, toColumn, toRow);
    const int from = PackedSquare(fromColumn, fromRow);
    const int to = PackedSquare(toColumn, toRow);
    const PlayedMove played{origin, destination, PositionKey, WordOf(from), WordOf(to), PackedSets};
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
    // The piece's row of keys is looked up once for both its squares (and
    // the queen's when a pawn becomes one).
    const int moved = PieceIndex(played.Origin);
    const int placed = destination == played.Origin ? moved : PieceIndex(destination);
    const int taken = played.Destination == EmptyCell ? -1 : PieceIndex(played.Destination);
    const int fromCell = CellIndex(fromColumn, fromRow);
    const int toCell = CellIndex(toColumn, toRow);
    std::uint64_t key = PositionKey;
    if (moved >= 0) {
        key ^= Zobrist.Keys[moved][fromCell];
    }
    if (taken >= 0) {
        key ^= Zobrist.Keys[taken][toCell];
    }
    if (placed >= 0) {
        key ^= Zobrist.Keys[placed][toCell];
    }
    PositionKey = key;
    SetNibble(from, 0);
    SetNibble(to, placed < 0 ? OtherCodeNibble : static_cast<std::uint64_t>(placed + 1));
    MoveOnSets(from, to, destination);
    return played;
}

void TakeBack(const PlayedMove& played, int toColumn, int toRow, int fromColumn, int fromRow) {
    At(WorkBoard, fromColumn, fromRow) = played.Origin;
    At(WorkBoard, toColumn, toRow) = played.Destination;
    PositionKey = played.Key;
    PackedSets = played.Sets;
    // Both words were read before the move changed either, so the order does
    // not matter when the two squares share a word.
    WordOf(PackedSquare(toColumn, toRow)) = played.DestinationWord;
    WordOf(PackedSquare(fromColumn, fromRow)) = played.OriginWord;
}

template <Side S> PlayedMove PlayMove(const SearchMove& m) {
    return PlayMove<S>(m.ToColumn, m.ToRow, m.FromColumn, m.FromRow);
}

void TakeBack(const PlayedMove& played, const SearchMove& m) {
    TakeBack(played, m.ToColumn, m.ToRow, m.FromColumn, m.FromRow);
}

// LastPlayerPly: the player to move and the material counted after his move.
// The value is the lowest material any of his moves leaves, found from the
// piece each move takes without playing it; beta when he has no move. Every
// move of his keeps or lowers the material, so once the lowest is at alpha or
// below (or the material already is) the computer will not choose this line
// and only his having a move matters.
double LastPlayerPly(double alpha, double beta, int material) {
    ++SearchedPositions;
    bool anyMove = false;
    if (material <= alpha) {
        LargestPlayerGain(0, anyMove);
        return anyMove ? alpha : beta;
    }
    // A gain that brings the material to alpha or below settles the value.
    const int enough = material - static_cast<int>(std::floor(alpha));
    const int lowest = material - LargestPlayerGain(enough, anyMove);
    if (!anyMove) {
        return beta;
    }
    if (lowest <= alpha) {
        return alpha;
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
    if (KnownValuesInUse) {
        // A piece of his has a move when a square next to it in one of its
        // directions, or one a knight jumps to, holds none of his pieces.
        const std::uint64_t player = PackedSets.Player;
        std::uint64_t pieces = player & ~PackedSets.PlayerPawns;
        while (pieces != 0) {
            const int from = std::countr_zero(pieces);
            pieces &= pieces - 1;
            const auto code = PackedCode(from);
            // Packed codes 8 to 12: knight, bishop, rook, queen, king.
            if ((StepReach(from, code) & ~player) != 0 && ++mobilePieces == 2) {
                return true;
            }
        }
        return false;
    }
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(WorkBoard, column, row);
            if (cell >= 0 || cell == PlayerPawn) {
                continue;
            }
            bool moves = false;
            GeneratePlayerMoves(
                WorkBoard, Coordinate(column), Coordinate(row),
                [&](std::int16_t, std::int16_t, std::int16_t, std::int16_t) { moves = true; });
            if (moves && ++mobilePieces == 2) {
                return true;
            }
        }
    }
    return false;
}

// KeepsAMoveAtLastPly: whether the player keeps a move at the node before the
// last ply being searched (PlayerKeepsAMove), -1 while not yet found out.
int KeepsAMoveAtLastPly = -1;

int LastPlyKeepsAMove() {
    if (KeepsAMoveAtLastPly < 0) {
        KeepsAMoveAtLastPly = PlayerKeepsAMove() ? 1 : 0;
    }
    return KeepsAMoveAtLastPly;
}

double PlayerPly(int plies, double alpha, double beta, int material);

// ComputerPly: the computer to move with plies still to search (2 or more);
// fail-hard within (alpha, beta), alpha when it has no move.
double ComputerPly(int plies, double alpha, double beta, int material);

// MovePossible: whether the generator lists the move m of side S's piece
// mover. With only the twelve codes on the board a knight's, king's or
// sliding piece's move is read from the kept sets: the destination among the
// squares it reaches, none of its own pieces there, no piece on the way.
template <Side S> bool MovePossible(const SearchMove& m, Cell mover) {
    if (KnownValuesInUse && mover != SideRules<S>::Pawn) {
        const int from = PackedSquare(m.FromColumn, m.FromRow);
        const int to = PackedSquare(m.ToColumn, m.ToRow);
        const std::uint64_t toBit = std::uint64_t{1} << to;
        const std::uint64_t own = S == Side::Player ? PackedSets.Player
                                                    : PackedSets.Occupied & ~PackedSets.Player;
        if ((own & toBit) != 0) {
            return false;
        }
        if (mover == SideRules<S>::Knight || mover == SideRules<S>::King) {
            return ((mover == SideRules<S>::Knight ? SquareSets.Knight : SquareSets.King)[from] &
                    toBit) != 0;
        }
        // The rook's directions are the queen's last four, the bishop's her first four.
        const int first = mover == SideRules<S>::Rook ? 4 : 0;
        const int last = mover == SideRules<S>::Bishop ? 4 : 8;
        for (int k = first; k < last; ++k) {
            const std::uint64_t ray = SquareSets.Rays[k][from];
            if ((ray & toBit) != 0) {
                const std::uint64_t between = ray & ~SquareSets.Rays[k][to] & ~toBit;
                return (between & PackedSets.Occupied) == 0;
            }
        }
        return false;
    }
    bool possible = false;
    GenerateFor<S>(m.FromColumn, m.FromRow,
                   [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t, std::int16_t) {
                       possible = possible || (toColumn == m.ToColumn && toRow == m.ToRow);
                   });
    return possible;
}

// TryKiller: when the killer of this depth is a move of side S here, play it
// and give its value; otherwise no value (false).
template <Side S>
bool TryKiller(int plies, double alpha, double beta, int material, double& value) {
    const SearchMove& killer = Killers[plies];
    const Cell mover = At(WorkBoard, killer.FromColumn, killer.FromRow);
    if (!IsPieceOf(S, mover) || mover == BorderCell) {
        return false;
    }
    if (!MovePossible<S>(killer, mover)) {
        return false;
    }
    const std::int32_t after =
        material +
        MaterialDelta<S>(mover, At(WorkBoard, killer.ToColumn, killer.ToRow), killer.ToRow);
    if constexpr (S == Side::Computer) {
        // Before the last ply a move cannot reach beta unless the material it
        // leaves does, or the player may be left without a move.
        if (plies == 2 && after < beta && LastPlyKeepsAMove() == 1) {
            return false;
        }
    }
    // Only a cut-off is asked of the killer, so its value is searched in the
    // narrowest window at the bound (values below the root are whole numbers).
    const PlayedMove played = PlayMove<S>(killer);
    if constexpr (S == Side::Computer) {
        const int enough = after - static_cast<int>(std::ceil(beta)) + 1;
        if (plies == 2 && KnownValuesInUse && enough > ComputerPawn) {
            // Beta is reached unless the player takes back enough, more than
            // a pawn; without a move he leaves it reached too. So only the
            // computer's pieces worth that much need looking at.
            ++SearchedPositions;
            value = PlayerGainsAtLeast(enough) ? beta - 1.0 : beta;
        } else {
            value = plies == 2 ? LastPlayerPly(beta - 1.0, beta, after)
                               : PlayerPly(plies - 1, beta - 1.0, beta, after);
        }
    } else {
        value = ComputerPly(plies - 1, alpha, alpha + 1.0, after);
    }
    TakeBack(played, killer);
    return true;
}

// SearchLastComputerPly: the computer to move with two plies still to search.
// Every player's move keeps or lowers the material, so a computer's move
// cannot be worth more than the material it leaves, as long as the player
// still has a move; a threat of the player that the move leaves standing
// lowers that bound further. The moves that gain material come first, from a
// list of their own, largest gain first; the quiet ones are listed only when
// one of them can still raise the value. Most of these nodes are cut off by
// their first move, so whether the player keeps a move, and what he
// threatens, is only found out when it matters.
double SearchLastComputerPly(double alpha, double beta, int material) {
    constexpr int plies = 2;
    SearchMove* const moves = MoveLists[plies];
    bool threatsKnown = false;
    double best = alpha;
    // Tries moves[0..count); true when this node is settled: cut off (best is
    // then beta) or no later move can raise best.
    const auto tryMoves = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const SearchMove& m = moves[i];
            if (material + m.Delta <= best) {
                if (LastPlyKeepsAMove() == 1) {
                    return true; // the moves come largest gain first
                }
            } else {
                if (!threatsKnown) {
                    CollectThreats();
                    threatsKnown = true;
                }
                if (material + m.Delta - ThreatAfter(m) <= best) {
                    continue;
                }
            }
            const PlayedMove played = PlayMove<Side::Computer>(m);
            const double value = LastPlayerPly(best, beta, material + m.Delta);
            TakeBack(played, m);
            if (value >= beta) {
                Killers[plies] = m;
                best = beta;
                return true;
            }
            if (value > best) {
                best = value;
            }
        }
        return false;
    };
    if (tryMoves(CollectComputerCaptures(moves))) {
        return best;
    }
    if (material <= best && LastPlyKeepsAMove() == 1) {
        return best; // no quiet move can raise the value
    }
    tryMoves(CollectMoves<Side::Computer, true, true>(moves, MoveCapacity));
    return best;
}

double SearchComputerPly(int plies, double alpha, double beta, int material) {
    if (plies == 2) {
        KeepsAMoveAtLastPly = -1; // a new node before the last ply
    }
    // The move that cut off the last node at this depth often cuts off this
    // one too, before all the moves here need to be listed.
    double killerValue = 0.0;
    if (TryKiller<Side::Computer>(plies, alpha, beta, material, killerValue) &&
        killerValue >= beta) {
        return beta;
    }
    if (plies == 2) {
        return SearchLastComputerPly(alpha, beta, material);
    }
    SearchMove* const moves = MoveLists[plies];
    int captures = 0;
    const int count = CollectMoves<Side::Computer, true>(moves, MoveCapacity, &captures);
    KillerFirst(moves, captures, count, plies);
    double best = alpha;
    for (int i = 0; i < count; ++i) {
        const SearchMove& m = moves[i];
        const PlayedMove played = PlayMove<Side::Computer>(m);
        const double value = PlayerPly(plies - 1, best, beta, material + m.Delta);
        TakeBack(played, m);
        if (value >= beta) {
            Killers[plies] = m;
            return beta;
        }
        if (value > best) {
            best = value;
        }
    }
    return best;
}

double ComputerPly(int plies, double alpha, double beta, int material) {
    double value = 0.0;
    if (LookUpValue(plies, alpha, beta, value)) {
        return value;
    }
    return RememberValue(plies, alpha, beta, SearchComputerPly(plies, alpha, beta, material));
}

// PlayerPly: the player to move with plies still to search (3 or more);
// fail-hard within (alpha, beta), beta when he has no move.
double SearchPlayerPly(int plies, double alpha, double beta, int material) {
    double killerValue = 0.0;
    if (TryKiller<Side::Player>(plies, alpha, beta, material, killerValue) &&
        killerValue <= alpha) {
        return alpha;
    }
    SearchMove* const moves = MoveLists[plies];
    double best = beta;
    // Tries moves[0..count); true at a cut-off.
    const auto tryMoves = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const SearchMove& m = moves[i];
            const PlayedMove played = PlayMove<Side::Player>(m);
            const double value = ComputerPly(plies - 1, alpha, best, material + m.Delta);
            TakeBack(played, m);
            if (value <= alpha) {
                Killers[plies] = m;
                return true;
            }
            if (value < best) {
                best = value;
            }
        }
        return false;
    };
    if (KnownValuesInUse) {
        // The captures often cut the node off before the quiet moves are
        // needed: those are listed only then.
        if (tryMoves(CollectPlayerCaptures(moves))) {
            return alpha;
        }
        const int count = CollectMoves<Side::Player, true, true>(moves, MoveCapacity);
        KillerFirst(moves, 0, count, plies);
        return tryMoves(count) ? alpha : best;
    }
    int captures = 0;
    const int count = CollectMoves<Side::Player, true>(moves, MoveCapacity, &captures);
    KillerFirst(moves, captures, count, plies);
    return tryMoves(count) ? alpha : best;
}

double PlayerPly(int plies, double alpha, double beta, int material) {
    double value = 0.0;
    if (LookUpValue(plies, alpha, beta, value)) {
        return value;
    }
    return RememberValue(plies, alpha, beta, SearchPlayerPly(plies, alpha, beta, material));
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
    StartKnownValues(GameBoard);
    ClearKillers();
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

void SortRootSuccessors() {
    SortSuccessors(RootSuccessors, RootCount);
}

void SearchReplies() {
    // The replies the search considers: the first 200 in the order of the
    // player's squares, rows 1 to 8.
    SearchMove* const replies = ReplyList;
    LowestReplyKnown = false;
    ReplyCount =
        static_cast<std::int16_t>(CollectMoves<Side::Player, true>(replies, LastSuccessor));
    if (SearchLevel == 0) {
        // The shallowest search scores the replies in full, captures first.
        // Once a reply scores at or below the best root successor's value this
        // successor cannot replace it, whatever the other replies score, and
        // nothing else is read from its value: the search stops there.
        for (int j = 0; j < ReplyCount; ++j) {
            const PlayedMove played = PlayMove<Side::Player>(replies[j]);
            const double e = EvaluatePosition(WorkBoard);
            TakeBack(played, replies[j]);
            if (e < Score2) {
                Score2 = e;
                NoteLowestReply(replies[j]);
                if (Score2 <= BestScore) {
                    return;
                }
            }
        }
        return;
    }
    const int plies = SearchLevel == 2 ? 4 : 2;
    // The reply that refuted the last root successor is tried first.
    for (int j = 0; j < ReplyCount; ++j) {
        if (SameSquares(replies[j], Killers[plies + 1])) {
            std::rotate(replies, replies + j, replies + j + 1);
            break;
        }
    }
    const int material = MaterialSum(WorkBoard);
    PackWorkBoard();
    for (int j = 0; j < ReplyCount; ++j) {
        const PlayedMove played = PlayMove<Side::Player>(replies[j]);
        const double value = ComputerPly(plies, BestScore, Score2, material + replies[j].Delta);
        TakeBack(played, replies[j]);
        if (value < Score2) {
            NoteLowestReply(replies[j]);
        }
        if (value <= Score2) {
            Score2 = value;
        }
        if (BestScore >= Score2) {
            Killers[plies + 1] = replies[j];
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
                BestReply = LowestReply;
                BestReplyKnown = LowestReplyKnown;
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
    KeepListedRootSuccessors();
    SortRootSuccessors();
    SearchRootSuccessors();
    CopyBoard(WorkBoard, RootSuccessors[BestIndex]);
    if (BestScore >= 0.0) {
        KeepChosenMove();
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
