// PlayerMoves: checking and playing the player's moves (castling, en passant,
// promotion to a queen, every other pseudo-legal move that keeps the king safe).
#pragma once

#include "state/EngineState.h"

#include <cstdint>

namespace corvane {

// Verdicts of CheckPlayerMove and results of PlayPlayerMove.
inline constexpr std::int32_t MovePlayed = CORVANE_PLAYED;
inline constexpr std::int32_t ComputerHasNoMoveAnswer = CORVANE_OVER_COMPUTER_HAS_NO_MOVE;
inline constexpr std::int32_t PlayerHasNoMoveAnswer = CORVANE_OVER_PLAYER_HAS_NO_MOVE;
inline constexpr std::int32_t CastlingAllowed = CORVANE_ALLOWED_CASTLING;
inline constexpr std::int32_t EnPassantAllowed = CORVANE_ALLOWED_EN_PASSANT;
inline constexpr std::int32_t OrdinaryMoveAllowed = CORVANE_ALLOWED_MOVE;
inline constexpr std::int32_t MoveRefused = CORVANE_REFUSED;
inline constexpr std::int32_t MoveNotPlayed = CORVANE_NOT_PLAYED;
inline constexpr std::int32_t MoveRefusedInCheck = CORVANE_REFUSED_IN_CHECK;

// CheckPlayerMove answers whether the move from..to (squares 0..63) may be
// played: 1/2 game over, 3 castling, 4 en passant, 5 ordinary, 6 refused,
// 8 refused while in check. A square number outside 0..63 is refused (6 or 8)
// without touching either board. Changes nothing of the game. With the
// history full it still answers by the rules: PlayPlayerMove is what refuses.
std::int32_t CheckPlayerMove(std::int32_t from, std::int32_t to);

// PlayPlayerMove plays and records the move when CheckPlayerMove would allow
// it: 0 played, 1/2 game over, 7 refused. With half-move 500 recorded the
// history is full and every move is refused with 7, the game unchanged.
std::int32_t PlayPlayerMove(std::int32_t from, std::int32_t to);

// TestPlayerCastling: 1 when the move is the player's permitted castling on
// GameBoard, else 0. Changes nothing but AttackMap.
std::int16_t TestPlayerCastling(std::int16_t fromColumn, std::int16_t fromRow,
                                std::int16_t toColumn, std::int16_t toRow);

// IsEnPassantCapture: 1 when the move is the player's en passant capture of the
// computer's pawn that has just made its double step, judged from the last two
// recorded positions, else 0. With no earlier position (MoveNumber 0) it is 0.
std::int16_t IsEnPassantCapture(std::int16_t fromColumn, std::int16_t fromRow,
                                std::int16_t toColumn, std::int16_t toRow, std::int16_t fromSquare);

// PromotePlayerPawn turns the player's pawn on row 1 or 8 of board into a queen.
void PromotePlayerPawn(Board& board, std::int16_t column, std::int16_t row);

// PlayerCastlingPermitted: whether the player may castle from (5, 1) to
// (toColumn, 1) on board with the current castling flags. The king's three
// squares must not be reachable by a computer's piece nor attacked diagonally
// by a computer's pawn. Rebuilds AttackMap from board.
bool PlayerCastlingPermitted(const Board& board, std::int16_t toColumn);

// IsEnPassantPattern: whether the player's pawn move (fromColumn, 5) to
// (toColumn, 6) captures en passant, judged from the position before the
// computer's last half-move (previous) and the one after it (current): the
// computer's pawn stands on (toColumn, 5) in current, and both (toColumn, 6)
// and (toColumn, 5) were empty in previous. The origin's piece is not looked at.
bool IsEnPassantPattern(const Board& previous, const Board& current, int fromColumn, int fromRow,
                        int toColumn, int toRow);

// EnPassantKeepsKingSafe: with the player's pawn already moved to (toColumn,
// toRow) on board, whether the player's king is safe once the captured pawn
// behind it is gone too. The captured pawn is put back before it returns.
bool EnPassantKeepsKingSafe(Board& board, std::int16_t toColumn, std::int16_t toRow);

// PlayerHasSpecialMove: whether the player, to move on board, may castle or
// capture en passant without leaving his king attacked; previous is the
// position before the computer's last half-move. Used by the no-move test,
// since the generators produce neither move. Rebuilds AttackMap; board is as
// before when it returns.
bool PlayerHasSpecialMove(Board& board, const Board& previous);

} // namespace corvane
