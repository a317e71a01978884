// PlayerAids: what a player asks for besides moves: a hint, redo after a
// take-back, and the board seen from the other side.
#pragma once

namespace game {

// HintCommand shows the move the engine would play for the player, marked
// on the board and told in the status line; the game is unchanged.
void HintCommand();

// RedoCommand plays again the player's move the last take-back took back.
void RedoCommand();

// FlipCommand turns the board round (view only).
void FlipCommand();

} // namespace game
