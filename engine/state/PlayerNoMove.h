// PlayerNoMove: the test, run after every computer's move, that the player has
// no move left that keeps his king safe. It sits above the attack map and the
// player's move rules, since castling and en passant count as moves too.
#pragma once

#include <cstdint>

namespace corvane {

// NoMoveFlag: 1 while the no-move test has found no legal move of the player.
extern std::int16_t NoMoveFlag;

// TryPlayerMove is the no-move test's visitor: it plays the move on WorkBoard,
// clears NoMoveFlag when the player's king is then safe, and takes the move back.
void TryPlayerMove(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                   std::int16_t fromRow);

// TestPlayerNoMove sets GameState to 9 when the player, to move on WorkBoard,
// has no move that leaves his king unattacked, castling and en passant
// included. It runs after the computer's move has been put on WorkBoard and
// before that move is recorded: the en passant test takes the last recorded
// position as the one before the computer's move.
void TestPlayerNoMove();

} // namespace corvane
