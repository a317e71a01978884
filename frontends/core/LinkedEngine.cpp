// LinkedEngine: the exports of the directly linked engine library.
#include "LinkedEngine.h"

#include <type_traits>

namespace frontend {

// The pointer types must be exactly those of the exports, calling convention
// included, or a program filling them from GetProcAddress would call wrongly.
static_assert(std::is_same_v<decltype(EngineApi::ChessNewGame), decltype(&::ChessNewGame)>);
// Here and below, decltype only looks at the declarations: no EngineApi object is made and no
// export is called. A changed parameter, return type or calling convention stops the build at the
// export concerned.
static_assert(std::is_same_v<decltype(EngineApi::ChessGetBoard), decltype(&::ChessGetBoard)>);
static_assert(
    std::is_same_v<decltype(EngineApi::ChessGetGamestate), decltype(&::ChessGetGamestate)>);
static_assert(
    std::is_same_v<decltype(EngineApi::ChessGetPlayerColor), decltype(&::ChessGetPlayerColor)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessIsAllowed), decltype(&::ChessIsAllowed)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessUserMove), decltype(&::ChessUserMove)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessMoveBack), decltype(&::ChessMoveBack)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessSave), decltype(&::ChessSave)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessLoad), decltype(&::ChessLoad)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessCompSearch), decltype(&::ChessCompSearch)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessCompFrom), decltype(&::ChessCompFrom)>);
static_assert(std::is_same_v<decltype(EngineApi::ChessCompTo), decltype(&::ChessCompTo)>);

// The addresses come from linking, so there is no lookup at run time that could fail, and the
// caller gets its own copy of the pointers.
EngineApi LinkedEngineApi() {
    EngineApi api;
    // Each of the twelve pointers checked above is set here by name. A further export needs both a
    // check and an assignment, since the checks compare types only and would not notice a pointer
    // left unset.
    api.ChessNewGame = &::ChessNewGame;
    api.ChessGetBoard = &::ChessGetBoard;
    api.ChessGetGamestate = &::ChessGetGamestate;
    api.ChessGetPlayerColor = &::ChessGetPlayerColor;
    api.ChessIsAllowed = &::ChessIsAllowed;
    api.ChessUserMove = &::ChessUserMove;
    api.ChessMoveBack = &::ChessMoveBack;
    api.ChessSave = &::ChessSave;
    api.ChessLoad = &::ChessLoad;
    api.ChessCompSearch = &::ChessCompSearch;
    api.ChessCompFrom = &::ChessCompFrom;
    api.ChessCompTo = &::ChessCompTo;
    return api;
}

} // namespace frontend
