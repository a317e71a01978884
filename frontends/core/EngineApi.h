// EngineApi: the engine's twelve exports as function pointers, the only way
// the front-end core reaches the engine. A program linked against the engine
// fills it from the library (LinkedEngineApi), the Windows game program from
// GetProcAddress, and tests from a recording double; the core never calls an
// export by name.
#pragma once

#include "Corvane.h"

#include <cstdint>

namespace frontend {

struct EngineApi {
    std::int32_t(CORVANE_CALL* ChessNewGame)(std::int32_t colour, std::int32_t level,
                                             const char* text) = nullptr;
    std::int32_t(CORVANE_CALL* ChessGetBoard)(std::int32_t x, std::int32_t y) = nullptr;
    std::int32_t(CORVANE_CALL* ChessGetGamestate)() = nullptr;
    std::int32_t(CORVANE_CALL* ChessGetPlayerColor)() = nullptr;
    std::int32_t(CORVANE_CALL* ChessIsAllowed)(std::int32_t from, std::int32_t to) = nullptr;
    std::int32_t(CORVANE_CALL* ChessUserMove)(std::int32_t from, std::int32_t to) = nullptr;
    std::int32_t(CORVANE_CALL* ChessMoveBack)() = nullptr;
    std::int32_t(CORVANE_CALL* ChessSave)(const char* fileName) = nullptr;
    std::int32_t(CORVANE_CALL* ChessLoad)(const char* fileName) = nullptr;
    std::int32_t(CORVANE_CALL* ChessCompSearch)() = nullptr;
    std::int32_t(CORVANE_CALL* ChessCompFrom)() = nullptr;
    std::int32_t(CORVANE_CALL* ChessCompTo)() = nullptr;
};

// The codes the exports answer, under the header's names, for the front ends' C++.
namespace answer {
// ChessNewGame colour: the player has white and moves first (-1), or black (1).
constexpr std::int32_t ColourWhite = CORVANE_COLOUR_WHITE;
constexpr std::int32_t ColourBlack = CORVANE_COLOUR_BLACK;
// ChessGetGamestate.
constexpr std::int32_t StateNewGame = CORVANE_STATE_NEW_GAME;
constexpr std::int32_t StatePlayerHasNoMove = CORVANE_STATE_PLAYER_HAS_NO_MOVE;
constexpr std::int32_t StateComputerHasNoMove = CORVANE_STATE_COMPUTER_HAS_NO_MOVE;
// ChessIsAllowed.
constexpr std::int32_t OverComputerStuck = CORVANE_OVER_COMPUTER_HAS_NO_MOVE;
constexpr std::int32_t OverPlayerStuck = CORVANE_OVER_PLAYER_HAS_NO_MOVE;
constexpr std::int32_t AllowedCastling = CORVANE_ALLOWED_CASTLING;
constexpr std::int32_t AllowedEnPassant = CORVANE_ALLOWED_EN_PASSANT;
constexpr std::int32_t AllowedMove = CORVANE_ALLOWED_MOVE;
constexpr std::int32_t Refused = CORVANE_REFUSED;
constexpr std::int32_t RefusedInCheck = CORVANE_REFUSED_IN_CHECK;
// ChessUserMove.
constexpr std::int32_t Played = CORVANE_PLAYED;
constexpr std::int32_t NotPlayed = CORVANE_NOT_PLAYED;
// The computer-move calls when there is no move to report.
constexpr std::int32_t NoSquare = CORVANE_NO_MOVE;
} // namespace answer

} // namespace frontend
