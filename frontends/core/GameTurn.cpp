// GameTurn: the half-move count and whose turn it is.
#include "GameTurn.h"

namespace frontend {

bool WhiteToMove(const GameTurn& turn) {
    return turn.halfMoves % 2 == 0;
}

bool ComputerToMove(const GameTurn& turn) {
    return WhiteToMove(turn) != turn.playerWhite;
}

bool HistoryFull(const GameTurn& turn) {
    return turn.halfMoves >= LastHalfMove;
}

int MoveNumber(const GameTurn& turn) {
    return turn.halfMoves / 2 + 1;
}

} // namespace frontend
