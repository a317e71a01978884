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

// EngineAnswers: the codes the exports answer, named once for every front end.
namespace answer {
// ChessNewGame colour: the player has white and moves first (-1), or black (1).
constexpr std::int32_t ColourWhite = -1;
constexpr std::int32_t ColourBlack = 1;
// ChessGetGamestate.
constexpr std::int32_t StateNewGame = 0;
constexpr std::int32_t StatePlayerHasNoMove = 9;
constexpr std::int32_t StateComputerHasNoMove = 10;
// ChessIsAllowed.
constexpr std::int32_t OverComputerStuck = 1;
constexpr std::int32_t OverPlayerStuck = 2;
constexpr std::int32_t AllowedCastling = 3;
constexpr std::int32_t AllowedEnPassant = 4;
constexpr std::int32_t AllowedMove = 5;
constexpr std::int32_t Refused = 6;
constexpr std::int32_t RefusedInCheck = 8;
// ChessUserMove.
constexpr std::int32_t Played = 0;
constexpr std::int32_t NotPlayed = 7;
// The computer-move calls when there is no move to report.
constexpr std::int32_t NoSquare = 64;
} // namespace answer

} // namespace frontend
