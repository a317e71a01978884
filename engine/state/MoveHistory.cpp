// MoveHistory: the half-move record and the take-back.
#include "state/MoveHistory.h"

#include "state/EngineState.h"

namespace corvane {

bool HistoryIsFull() { return MoveNumber >= LastHalfMove; }

void UpdateCastlingRights() {
    if (At(GameBoard, 8, 8) != ComputerRook) {
        ComputerCastlingRights.KingSide = 0;
    }
    if (At(GameBoard, 1, 8) != ComputerRook) {
        ComputerCastlingRights.QueenSide = 0;
    }
    if (At(GameBoard, 8, 1) != PlayerRook) {
        PlayerCastlingRights.KingSide = 0;
    }
    if (At(GameBoard, 1, 1) != PlayerRook) {
        PlayerCastlingRights.QueenSide = 0;
    }
    if (At(GameBoard, 5, 8) != ComputerKing) {
        ComputerCastlingRights = {0, 0};
    }
    if (At(GameBoard, 5, 1) != PlayerKing) {
        PlayerCastlingRights = {0, 0};
    }
}

void RecordHalfMove() {
    if (HistoryIsFull()) {
        return; // nothing may be written past entry 500
    }
    ++MoveNumber;
    UpdateCastlingRights();
    // The whole entry is written, so that nothing of an earlier game or of a
    // loaded file stays in it: the border cells and the spare reals hold 0,
    // as in every half-move recorded since the library was loaded.
    Board& entry = PositionHistory[MoveNumber];
    for (Cell& cell : entry.Cells) {
        cell = EmptyCell;
    }
    CopyBoard(entry, GameBoard);
    StoreStateRecord();
    ClearSpareReals(StateHistory[MoveNumber]);
}

void RestoreStateRecord() {
    const StateRecord& record = StateHistory[MoveNumber];
    GameState = record.State;
    PlayerCastlingRights.KingSide = record.PlayerKingSide;
    PlayerCastlingRights.QueenSide = record.PlayerQueenSide;
    ComputerCastlingRights.KingSide = record.ComputerKingSide;
    ComputerCastlingRights.QueenSide = record.ComputerQueenSide;
    // The recorded half-move is the current one again: a search that made no
    // move since has nothing more to say.
    ComputerMadeNoMove = false;
}

std::int32_t MoveBack() {
    if (MoveNumber < 2) {
        return 0;
    }
    MoveNumber = static_cast<std::int16_t>(MoveNumber - 2);
    CopyBoard(GameBoard, PositionHistory[MoveNumber]);
    RestoreStateRecord();
    return 1;
}

} // namespace corvane
