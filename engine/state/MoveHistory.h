// MoveHistory: recording half-moves with their castling rights and game
// state, and taking two half-moves back.
#pragma once

#include <cstdint>

namespace corvane {

// HistoryIsFull tells whether half-move 500, the last the tables hold, is recorded.
bool HistoryIsFull();

// RecordHalfMove records GameBoard as the next half-move: MoveNumber up by one,
// castling rights updated, the 64 playing cells and the state record stored.
// With the history full it records nothing; callers refuse such a move first.
void RecordHalfMove();

// UpdateCastlingRights clears the flags whose king or rook is not at home on GameBoard.
void UpdateCastlingRights();

// RestoreStateRecord reads GameState and the castling flags back from entry
// MoveNumber (a take-back and a load) and clears ComputerMadeNoMove.
void RestoreStateRecord();

// MoveBack takes two half-moves back: 1 done, 0 when fewer than two are recorded.
std::int32_t MoveBack();

} // namespace corvane
