// SearchReport: the report of the last search and the root moves the next
// search keeps to, for the inner interface of CorvaneInner.h.
#include "search/SearchReport.h"

#include "CorvaneInner.h"
#include "search/MoveSearch.h"
#include "state/EngineState.h"

#include <cmath>

namespace corvane {

namespace {

// The report of the last ChessCompSearch, and the count of positions before it.
SearchReport LastReport;
std::uint64_t PositionsBefore = 0;

// The computer's moves the next search keeps to (ListedCount 0: all of them).
LineMove ListedMoves[LastSuccessor];
std::int32_t ListedCount = 0;

// TwoKings: the material of both kings, the value of an otherwise empty board.
constexpr double TwoKings = static_cast<double>(ComputerKing) + PlayerKing;

// MoveOfSuccessor: the computer's move that turns before into after. Its
// king's move when the king moved (castling moves the rook too), otherwise
// the square a computer's piece left and the one it arrived on.
LineMove MoveOfSuccessor(const Board& before, const Board& after) {
    LineMove move;
    LineMove kingMove;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell was = At(before, column, row);
            const Cell is = At(after, column, row);
            if (was > 0 && is <= 0) {
                move.FromColumn = column;
                move.FromRow = row;
                if (was == ComputerKing) {
                    kingMove.FromColumn = column;
                    kingMove.FromRow = row;
                }
            }
            if (is > 0 && is != was) {
                move.ToColumn = column;
                move.ToRow = row;
                if (is == ComputerKing) {
                    kingMove.ToColumn = column;
                    kingMove.ToRow = row;
                }
            }
        }
    }
    return kingMove.FromColumn != 0 ? kingMove : move;
}

bool SameMove(const LineMove& a, const LineMove& b) {
    return a.FromColumn == b.FromColumn && a.FromRow == b.FromRow && a.ToColumn == b.ToColumn &&
           a.ToRow == b.ToRow;
}

bool IsListed(const LineMove& move) {
    for (std::int32_t i = 0; i < ListedCount; ++i) {
        if (SameMove(ListedMoves[i], move)) {
            return true;
        }
    }
    return false;
}

} // namespace

void BeginSearchReport() {
    LastReport = SearchReport{};
    PositionsBefore = SearchedPositions;
}

void KeepChosenMove() {
    LastReport.Plies = SearchLevel == 0 ? 2 : SearchLevel == 2 ? 6 : 4;
    LastReport.Centipawns =
        static_cast<std::int32_t>(std::lround((BestScore - TwoKings) * 100.0 / ComputerPawn));
    LastReport.Line[0] = MoveOfSuccessor(GameBoard, WorkBoard);
    LastReport.LineLength = 1;
    if (BestReplyKnown) {
        LastReport.Line[1] = BestReply;
        LastReport.LineLength = 2;
    }
}

void EndSearchReport() {
    LastReport.Positions = SearchedPositions - PositionsBefore;
    ListedCount = 0;
}

void KeepListedRootSuccessors() {
    if (ListedCount == 0) {
        return;
    }
    std::int16_t kept = 0;
    for (std::int16_t k = 1; k <= RootCount; ++k) {
        if (IsListed(MoveOfSuccessor(GameBoard, RootSuccessors[k]))) {
            ++kept;
            if (kept != k) {
                CopyBoard(RootSuccessors[kept], RootSuccessors[k]);
            }
        }
    }
    RootCount = kept;
}

SearchReport LastSearchReport() {
    return LastReport;
}

void RestrictRootMoves(const LineMove* moves, std::int32_t count) {
    ListedCount = 0;
    for (std::int32_t i = 0; i < count && ListedCount < LastSuccessor; ++i) {
        ListedMoves[ListedCount++] = moves[i];
    }
}

} // namespace corvane
