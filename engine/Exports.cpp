// Exports: the twelve calls of the engine's interface. Each is a thin
// forwarder into the engine; before the first ChessNewGame no board exists,
// and every call but ChessNewGame answers a neutral value without touching
// a table (the board reads empty, moves are refused, nothing is searched,
// saved or loaded).
#include "Corvane.h"

#include "search/ComputerMove.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"
#include "state/PlayerMoves.h"
#include "state/SavedGames.h"

using namespace corvane;

extern "C" {

CORVANE_API int32_t CORVANE_CALL ChessNewGame(int32_t colour, int32_t level, const char* /*text*/) {
    StartNewGame(colour, level);
    return CORVANE_DONE;
}

CORVANE_API int32_t CORVANE_CALL ChessGetBoard(int32_t x, int32_t y) {
    // Everything off the 8 x 8 squares is border, including indices the tables do not hold.
    if (x < 0 || x > 7 || y < 0 || y > 7) {
        return BorderCell;
    }
    return At(GameBoard, x + 1, y + 1);
}

CORVANE_API int32_t CORVANE_CALL ChessGetGamestate(void) { return GameState; }

CORVANE_API int32_t CORVANE_CALL ChessGetPlayerColor(void) { return PlayerColorFlag == 0 ? CORVANE_COLOUR_WHITE : CORVANE_COLOUR_BLACK; }

CORVANE_API int32_t CORVANE_CALL ChessIsAllowed(int32_t from, int32_t to) {
    return TablesExist ? CheckPlayerMove(from, to) : MoveRefused;
}

CORVANE_API int32_t CORVANE_CALL ChessUserMove(int32_t from, int32_t to) {
    return TablesExist ? PlayPlayerMove(from, to) : MoveNotPlayed;
}

CORVANE_API int32_t CORVANE_CALL ChessMoveBack(void) { return TablesExist ? MoveBack() : CORVANE_NOT_DONE; }

CORVANE_API int32_t CORVANE_CALL ChessSave(const char* fileName) {
    return TablesExist ? SaveGame(fileName) : CORVANE_NOT_DONE;
}

CORVANE_API int32_t CORVANE_CALL ChessLoad(const char* fileName) {
    return TablesExist ? LoadGame(fileName) : CORVANE_NOT_DONE;
}

CORVANE_API int32_t CORVANE_CALL ChessCompSearch(void) {
    return TablesExist ? PlayComputerMove() : NoSquare;
}

CORVANE_API int32_t CORVANE_CALL ChessCompFrom(void) {
    return TablesExist ? LastMoveOrigin() : NoSquare;
}

CORVANE_API int32_t CORVANE_CALL ChessCompTo(void) {
    return TablesExist ? LastMoveDestination() : NoSquare;
}

} // extern "C"
