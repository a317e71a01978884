// ReferenceSearch: the computer's search written plainly, step by step, with
// its lists, sorts, visitors and cut-off flag. The engine's search must make
// the same choice in every position; the tests compare the two.
#include "ReferenceSearch.h"

#include "search/MoveSearch.h"

#include "movegen/AttackMap.h"
#include "state/PlayerNoMove.h"
#include "movegen/MoveGenerators.h"
#include "search/ComputerCastling.h"
#include "search/Evaluation.h"

namespace reference {

using namespace corvane;

namespace {

std::int16_t ReplyCount;
double Score3;
double Score4;
double Score5;
double Score6;
std::int16_t CutoffFlag;

// The two cells a visitor changes, remembered to take its move back.
struct PlayedMove {
    Cell Origin;
    Cell Destination;
};

// PlayMove moves the piece on WorkBoard; a pawn that reaches the far row
// becomes a queen. Only the destination changes beside the origin, so that
// TakeBack restores the board.
template <Side S>
PlayedMove PlayMove(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                    std::int16_t fromRow) {
    const PlayedMove played{At(WorkBoard, fromColumn, fromRow), At(WorkBoard, toColumn, toRow)};
    At(WorkBoard, toColumn, toRow) = played.Origin;
    At(WorkBoard, fromColumn, fromRow) = EmptyCell;
    if constexpr (S == Side::Computer) {
        if (toRow == 1 && played.Origin == ComputerPawn) {
            At(WorkBoard, toColumn, 1) = ComputerQueen;
        }
    } else {
        if (toRow == 8 && played.Origin == PlayerPawn) {
            At(WorkBoard, toColumn, 8) = PlayerQueen;
        }
    }
    return played;
}

void TakeBack(const PlayedMove& played, std::int16_t toColumn, std::int16_t toRow,
              std::int16_t fromColumn, std::int16_t fromRow) {
    At(WorkBoard, fromColumn, fromRow) = played.Origin;
    At(WorkBoard, toColumn, toRow) = played.Destination;
}

// ScanSquares calls the side's generator on WorkBoard for every square of the
// side, rows ascending or descending, columns 1 to 8. After each square a
// raised CutoffFlag is lowered and ends the scan.
template <Side S, bool RowsAscending, typename Visitor> void ScanSquares(Visitor visit) {
    for (int i = 0; i < 8; ++i) {
        const int row = RowsAscending ? 1 + i : 8 - i;
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(WorkBoard, column, row);
            if constexpr (S == Side::Computer) {
                if (cell > 0) {
                    GenerateComputerMoves(WorkBoard, Coordinate(column), Coordinate(row), visit);
                }
            } else {
                if (cell < 0) {
                    GeneratePlayerMoves(WorkBoard, Coordinate(column), Coordinate(row), visit);
                }
            }
            if (CutoffFlag == 1) {
                CutoffFlag = 0;
                return;
            }
        }
    }
}

// StoreSuccessor appends WorkBoard after the move to a list; a full list
// (200 entries) takes no more.
template <Side S>
void StoreSuccessor(Board (&list)[SuccessorEntries], std::int16_t& count, std::int16_t toColumn,
                    std::int16_t toRow, std::int16_t fromColumn, std::int16_t fromRow) {
    if (count >= LastSuccessor) {
        return;
    }
    ++count;
    const PlayedMove played = PlayMove<S>(toColumn, toRow, fromColumn, fromRow);
    CopyBoard(list[count], WorkBoard);
    TakeBack(played, toColumn, toRow, fromColumn, fromRow);
}

// SortSuccessors scores every entry with the full evaluation and orders them
// by exchanges of pairs (i, j), i < j, whenever j is better for the side: the
// exact procedure fixes the order of equal scores.
template <bool HighestFirst>
void SortSuccessors(Board (&list)[SuccessorEntries], std::int16_t count) {
    double scores[SuccessorEntries];
    for (int i = 1; i <= count; ++i) {
        CopyBoard(WorkBoard, list[i]);
        scores[i] = EvaluatePosition(WorkBoard);
    }
    for (int i = 1; i < count; ++i) {
        for (int j = i + 1; j <= count; ++j) {
            const bool better = HighestFirst ? scores[j] > scores[i] : scores[j] < scores[i];
            if (better) {
                const double score = scores[i];
                scores[i] = scores[j];
                scores[j] = score;
                CopyBoard(WorkBoard, list[i]);
                CopyBoard(list[i], list[j]);
                CopyBoard(list[j], WorkBoard);
            }
        }
    }
}

void SearchPly4(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow);
void SearchPly5(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow);
void SearchPly6(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow);

void PrepareSearch() {
    FindKings(GameBoard);
    ClassifyPhase(GameBoard);
    CopyBoard(WorkBoard, GameBoard);
    CutoffFlag = 0;
    RootCount = 0;
    BestScore = LowestScore;
}

void StoreRootSuccessor(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                        std::int16_t fromRow) {
    StoreSuccessor<Side::Computer>(RootSuccessors, RootCount, toColumn, toRow, fromColumn, fromRow);
}

void StoreReplySuccessor(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                         std::int16_t fromRow) {
    StoreSuccessor<Side::Player>(ReplySuccessors, ReplyCount, toColumn, toRow, fromColumn, fromRow);
}

void SearchPly3(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow) {
    const PlayedMove played = PlayMove<Side::Computer>(toColumn, toRow, fromColumn, fromRow);
    Score4 = Score2;
    ScanSquares<Side::Player, false>(SearchPly4);
    if (Score4 >= Score3) {
        Score3 = Score4;
        if (Score2 <= Score3) {
            CutoffFlag = 1;
        }
    }
    TakeBack(played, toColumn, toRow, fromColumn, fromRow);
}

void SearchPly4(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow) {
    const PlayedMove played = PlayMove<Side::Player>(toColumn, toRow, fromColumn, fromRow);
    if (SearchLevel != 2) {
        const double e = CountMaterial(WorkBoard);
        if (e < Score4) {
            Score4 = e;
            if (Score3 >= Score4) {
                CutoffFlag = 1;
            }
        }
    } else {
        Score5 = Score3;
        ScanSquares<Side::Computer, false>(SearchPly5);
        if (Score5 <= Score4) {
            Score4 = Score5;
            if (Score3 >= Score4) {
                CutoffFlag = 1;
            }
        }
    }
    TakeBack(played, toColumn, toRow, fromColumn, fromRow);
}

void SearchPly5(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow) {
    const PlayedMove played = PlayMove<Side::Computer>(toColumn, toRow, fromColumn, fromRow);
    Score6 = Score4;
    ScanSquares<Side::Player, false>(SearchPly6);
    if (Score6 >= Score5) {
        Score5 = Score6;
        if (Score4 <= Score5) {
            CutoffFlag = 1;
        }
    }
    TakeBack(played, toColumn, toRow, fromColumn, fromRow);
}

void SearchPly6(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow) {
    const PlayedMove played = PlayMove<Side::Player>(toColumn, toRow, fromColumn, fromRow);
    const double e = CountMaterial(WorkBoard);
    if (e < Score6) {
        Score6 = e;
        if (Score5 >= Score6) {
            CutoffFlag = 1;
        }
    }
    TakeBack(played, toColumn, toRow, fromColumn, fromRow);
}

void SortRootSuccessors() {
    SortSuccessors<true>(RootSuccessors, RootCount);
}

void SortReplySuccessors() {
    SortSuccessors<false>(ReplySuccessors, ReplyCount);
}

void SearchReplies() {
    for (int j = 1; j <= ReplyCount; ++j) {
        CopyBoard(WorkBoard, ReplySuccessors[j]);
        if (SearchLevel == 0) {
            // The shallowest search scores every reply in full and never stops early.
            const double e = EvaluatePosition(WorkBoard);
            if (e < Score2) {
                Score2 = e;
            }
            continue;
        }
        Score3 = BestScore;
        ScanSquares<Side::Computer, true>(SearchPly3);
        if (Score3 <= Score2) {
            Score2 = Score3;
            if (BestScore >= Score2) {
                return; // this root successor cannot beat the best one
            }
        }
    }
}

// KingWouldBeInCheck: the player's king, moved from (kingColumn, kingRow) to
// (column, row) of board, whatever stands there, could be taken by a computer's
// piece: the square is attacked in chess terms.
bool KingWouldBeInCheck(const Board& board, int kingColumn, int kingRow, int column, int row) {
    Board moved = board;
    At(moved, kingColumn, kingRow) = EmptyCell;
    At(moved, column, row) = PlayerKing;
    bool taken = false;
    auto takes = [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t, std::int16_t) {
        taken = taken || (toColumn == column && toRow == row);
    };
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            if (At(moved, c, r) > 0) {
                GenerateComputerMoves(moved, Coordinate(c), Coordinate(r), takes);
            }
        }
    }
    return taken;
}

// PlainTrapsPlayerKing: TrapsPlayerKing written plainly: the player's king (on GameBoard) is not marked on
// the attack map of the successor, and every neighbour is off the board,
// marked, or a square where the king would stand in check; or the two kings
// stand side by side. The king squares are the successor's afterwards.
std::int16_t PlainTrapsPlayerKing(const Board& board) {
    FindKings(GameBoard);
    const int pc = static_cast<int>(PlayerKingColumn + 0.5);
    const int pr = static_cast<int>(PlayerKingRow + 0.5);
    ClearAttackMap();
    MarkComputerMoves(board);
    bool surrounded = At(AttackMap, pc, pr) == 0;
    bool kingsTouch = false;
    for (const Direction& d : KingSteps) {
        const int column = pc + d.Column;
        const int row = pr + d.Row;
        const bool attacked =
            At(AttackMap, column, row) > 0 || KingWouldBeInCheck(board, pc, pr, column, row);
        surrounded = surrounded && attacked;
        kingsTouch = kingsTouch || At(board, column, row) == ComputerKing;
    }
    FindKings(WorkBoard);
    return surrounded || kingsTouch ? 1 : 0;
}

void SearchRootSuccessors() {
    for (int k = 1; k <= RootCount; ++k) {
        CopyBoard(WorkBoard, RootSuccessors[k]);
        Score2 = HighestScore;
        ReplyCount = 0;
        ScanSquares<Side::Player, true>(StoreReplySuccessor);
        SortReplySuccessors();
        SearchReplies();
        if (Score2 > BestScore) {
            CopyBoard(WorkBoard, RootSuccessors[k]);
            // All three tests run: the last one to set the king squares is
            // PlainTrapsPlayerKing, and later evaluations read them.
            const std::int16_t repeats = RepeatsPosition(WorkBoard);
            const std::int16_t traps = PlainTrapsPlayerKing(WorkBoard);
            const std::int16_t exposes = ExposesComputerKing(WorkBoard);
            if (repeats == 0 && traps == 0 && exposes == 0) {
                BestScore = Score2;
                BestIndex = static_cast<std::int16_t>(k);
            }
        }
    }
}

} // namespace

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

} // namespace reference
