// PlayerNoMove: every generated move of the player tried on WorkBoard, then
// his castling and en passant captures.
#include "state/PlayerNoMove.h"

#include "movegen/AttackMap.h"
#include "movegen/MoveGenerators.h"
#include "state/EngineState.h"
#include "state/PlayerMoves.h"

namespace corvane {

std::int16_t NoMoveFlag;

void TryPlayerMove(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                   std::int16_t fromRow) {
    const Cell origin = At(WorkBoard, fromColumn, fromRow);
    const Cell destination = At(WorkBoard, toColumn, toRow);
    At(WorkBoard, toColumn, toRow) = origin;
    At(WorkBoard, fromColumn, fromRow) = EmptyCell;
    // A pawn that has just reached row 8 is tested as a queen. Only the
    // destination is promoted, so that restoring the two cells restores the board.
    if (toRow == 8 && At(WorkBoard, toColumn, 8) == PlayerPawn) {
        At(WorkBoard, toColumn, 8) = PlayerQueen;
    }
    if (IsPlayerInCheck(WorkBoard) == 0) {
        NoMoveFlag = 0;
    }
    At(WorkBoard, fromColumn, fromRow) = origin;
    At(WorkBoard, toColumn, toRow) = destination;
}

void TestPlayerNoMove() {
    NoMoveFlag = 1;
    for (int row = 8; row >= 1; --row) {
        for (int column = 1; column <= 8; ++column) {
            GeneratePlayerMoves(WorkBoard, Coordinate(column), Coordinate(row), TryPlayerMove);
        }
    }
    // The generators produce neither castling nor en passant: a player whose
    // only moves are those still has a move. The computer's move is not yet
    // recorded, so the last recorded position is the one before it.
    if (NoMoveFlag == 1 && PlayerHasSpecialMove(WorkBoard, PositionHistory[MoveNumber])) {
        NoMoveFlag = 0;
    }
    if (NoMoveFlag == 1) {
        GameState = StatePlayerHasNoMove;
    }
}

} // namespace corvane
