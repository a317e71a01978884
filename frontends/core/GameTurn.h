// GameTurn: whose turn it is. The engine keeps no turn and the exports do not
// show its half-move count, so a front end counts the recorded half-moves
// itself: +1 for every move played, also for a search that found no move; -2
// for a take-back; the file's count after a load. White makes the odd
// half-moves: the player when the player has white, else the computer.
#pragma once

namespace frontend {

constexpr int LastHalfMove = 500; // the engine records half-moves 1..500

struct GameTurn {
    bool playerWhite = true;
    int halfMoves = 0; // the engine's half-move count, counted here
};

bool WhiteToMove(const GameTurn& turn);
bool ComputerToMove(const GameTurn& turn);

// HistoryFull: the engine records no further half-move; the game ends.
bool HistoryFull(const GameTurn& turn);

// MoveNumber: the number of the chess move the next half-move belongs to
// (1 for the first white move and black's answer).
int MoveNumber(const GameTurn& turn);

} // namespace frontend
