// PlayerMoves: checking and playing the player's moves (castling, en passant,
// promotion to a queen, every other pseudo-legal move that keeps the king safe).
#pragma once

#include <cstdint>

namespace corvane {

// CheckPlayerMove answers whether the move from..to (squares 0..63) may be
// played: 1/2 game over, 3 castling, 4 en passant, 5 ordinary, 6 refused,
// 8 refused while in check. Changes nothing of the game.
std::int32_t CheckPlayerMove(std::int32_t from, std::int32_t to);

// PlayPlayerMove plays and records the move when CheckPlayerMove would allow
// it: 0 played, 1/2 game over, 7 refused.
std::int32_t PlayPlayerMove(std::int32_t from, std::int32_t to);

} // namespace corvane
