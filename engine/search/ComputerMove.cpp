// ComputerMove: the computer's turn and the report of its move.
#include "search/ComputerMove.h"

#include "search/MoveSearch.h"
#include "search/SearchReport.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

namespace corvane {

namespace {

struct MoveSquares {
    std::int32_t Origin;
    std::int32_t Destination;
};

// FindLastMove compares GameBoard with the position before the last recorded
// half-move (left in WorkBoard): the square a computer's piece left and the
// square one arrived on, the later square in scan order winning. After a
// search that made no move there is no move to report: one that found none
// records the position unchanged, and one at half-move 500 records nothing,
// so the last recorded half-move is not the computer's answer. A search that
// moves reports its move whatever game state it leaves.
MoveSquares FindLastMove() {
    if (MoveNumber < 1 || ComputerMadeNoMove) {
        return {NoSquare, NoSquare}; // nothing recorded yet, or no move made
    }
    CopyBoard(WorkBoard, PositionHistory[MoveNumber - 1]);
    int originColumn = 0;
    int originRow = 0;
    int destinationColumn = 0;
    int destinationRow = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell now = At(GameBoard, column, row);
            const Cell before = At(WorkBoard, column, row);
            if (now == EmptyCell && before > 0) {
                originColumn = column;
                originRow = row;
            }
            if (now > 0 && before <= 0) {
                destinationColumn = column;
                destinationRow = row;
            }
        }
    }
    return {ComputerSquareNumber(originColumn, originRow),
            ComputerSquareNumber(destinationColumn, destinationRow)};
}

bool SamePlayingCells(const Board& a, const Board& b) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (At(a, column, row) != At(b, column, row)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::int32_t PlayComputerMove() {
    BeginSearchReport();
    if (HistoryIsFull()) {
        // No half-move can be recorded any more: the game ends here as a
        // computer without a move, and the position stays.
        GameState = StateComputerHasNoMove;
        ComputerMadeNoMove = true;
        EndSearchReport();
        return NoSquare;
    }
    SearchComputerMove();
    EndSearchReport();
    RecordHalfMove();
    // A move always changes the board; a search without one leaves it.
    ComputerMadeNoMove = SamePlayingCells(PositionHistory[MoveNumber], PositionHistory[MoveNumber - 1]);
    return FindLastMove().Destination;
}

std::int32_t LastMoveOrigin() {
    return FindLastMove().Origin;
}

std::int32_t LastMoveDestination() {
    return FindLastMove().Destination;
}

} // namespace corvane
