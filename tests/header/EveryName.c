/* EveryName: uses every name of the engine's header, as a C or C++ program of
 * any standard would. Each name is tied to the value that crosses the
 * interface (a negative array size stops the compiler otherwise), and the
 * twelve calls are taken by address with their calling convention. */
#include "Corvane.h"

/* The condition must be an integer constant expression. A true one makes the type char[1], a false
   one the illegal char[-1]. A typedef creates no object, and older C standards without a static
   assertion accept it. */
#define CORVANE_CHECK(name, condition) typedef char name[(condition) ? 1 : -1]

CORVANE_CHECK(EmptyIsZero, CORVANE_EMPTY == 0);
CORVANE_CHECK(BorderIsTwo, CORVANE_BORDER == 2);
CORVANE_CHECK(ComputerPieces, CORVANE_COMPUTER_PAWN == 10 && CORVANE_COMPUTER_KNIGHT == 30 &&
                                  CORVANE_COMPUTER_BISHOP == 32 && CORVANE_COMPUTER_ROOK == 50 &&
                                  CORVANE_COMPUTER_QUEEN == 90 && CORVANE_COMPUTER_KING == 15000);
CORVANE_CHECK(PlayerPieces, CORVANE_PLAYER_PAWN == -10 && CORVANE_PLAYER_KNIGHT == -30 &&
                                CORVANE_PLAYER_BISHOP == -32 && CORVANE_PLAYER_ROOK == -50 &&
                                CORVANE_PLAYER_QUEEN == -90 && CORVANE_PLAYER_KING == -10000);
/* -(-10) is 10, so negation turns one side's pawn into the other's. This does not hold for the
   kings: -(-10000) is 10000, not 15000. */
CORVANE_CHECK(NegatedInExpressions, -CORVANE_PLAYER_PAWN == CORVANE_COMPUTER_PAWN);
CORVANE_CHECK(Colours, CORVANE_COLOUR_WHITE == -1 && CORVANE_COLOUR_BLACK == 1);
CORVANE_CHECK(Levels, CORVANE_LEVEL_WEAK == 0 && CORVANE_LEVEL_MEDIUM == 1 && CORVANE_LEVEL_STRONG == 2);
/* The value 7 is absent here because CORVANE_NOT_PLAYED takes it in the next check. */
CORVANE_CHECK(Verdicts, CORVANE_OVER_COMPUTER_HAS_NO_MOVE == 1 && CORVANE_OVER_PLAYER_HAS_NO_MOVE == 2 &&
                            CORVANE_ALLOWED_CASTLING == 3 && CORVANE_ALLOWED_EN_PASSANT == 4 &&
                            CORVANE_ALLOWED_MOVE == 5 && CORVANE_REFUSED == 6 && CORVANE_REFUSED_IN_CHECK == 8);
/* A played move answers 0, which C reads as false, while CORVANE_DONE below is 1. Callers must
   compare with the names and not test the answer as a truth value. */
CORVANE_CHECK(UserMoveAnswers, CORVANE_PLAYED == 0 && CORVANE_NOT_PLAYED == 7);
CORVANE_CHECK(States, CORVANE_STATE_NEW_GAME == 0 && CORVANE_STATE_OPENING_FIRST == 1 &&
                          CORVANE_STATE_OPENING_LAST == 4 && CORVANE_STATE_MIDDLE_GAME == 5 &&
                          CORVANE_STATE_LATE_MIDDLE_GAME == 6 && CORVANE_STATE_END_GAME == 7 &&
                          CORVANE_STATE_PLAYER_HAS_NO_MOVE == 9 && CORVANE_STATE_COMPUTER_HAS_NO_MOVE == 10);
/* 64 lies just past the indices 0 to 63, so it cannot be mistaken for a square counted from zero. */
CORVANE_CHECK(NoMove, CORVANE_NO_MOVE == 64 && CORVANE_SQUARES == 64);
CORVANE_CHECK(Done, CORVANE_DONE == 1 && CORVANE_NOT_DONE == 0);
CORVANE_CHECK(VersionNumbers, CORVANE_VERSION_MAJOR >= 0 && CORVANE_VERSION_MINOR >= 0 && CORVANE_VERSION_PATCH >= 0);
/* sizeof counts the closing null, so the shortest three-part text, "0.0.0", gives 6 and passes. */
CORVANE_CHECK(VersionText, sizeof(CORVANE_VERSION) > 5);

/* One table of the twelve calls, as a front end that loads the library keeps it. */
struct EngineCalls {
    /* The convention belongs to the pointer's type, so a call declared differently in the header
       does not match its field. */
    int32_t(CORVANE_CALL* NewGame)(int32_t, int32_t, const char*);
    int32_t(CORVANE_CALL* GetBoard)(int32_t, int32_t);
    int32_t(CORVANE_CALL* GetGamestate)(void);
    int32_t(CORVANE_CALL* GetPlayerColor)(void);
    int32_t(CORVANE_CALL* IsAllowed)(int32_t, int32_t);
    int32_t(CORVANE_CALL* UserMove)(int32_t, int32_t);
    int32_t(CORVANE_CALL* MoveBack)(void);
    int32_t(CORVANE_CALL* Save)(const char*);
    int32_t(CORVANE_CALL* Load)(const char*);
    int32_t(CORVANE_CALL* CompSearch)(void);
    int32_t(CORVANE_CALL* CompFrom)(void);
    int32_t(CORVANE_CALL* CompTo)(void);
};

/* The (void) makes this a prototype in C, where empty brackets may leave the parameters
   unspecified. */
struct EngineCalls TakeEveryCall(void);
struct EngineCalls TakeEveryCall(void) {
    struct EngineCalls calls;
    /* Taking the addresses in a function with external linkage also makes the linker look for the
       twelve symbols. */
    calls.NewGame = &ChessNewGame;
    calls.GetBoard = &ChessGetBoard;
    calls.GetGamestate = &ChessGetGamestate;
    calls.GetPlayerColor = &ChessGetPlayerColor;
    calls.IsAllowed = &ChessIsAllowed;
    calls.UserMove = &ChessUserMove;
    calls.MoveBack = &ChessMoveBack;
    calls.Save = &ChessSave;
    calls.Load = &ChessLoad;
    calls.CompSearch = &ChessCompSearch;
    calls.CompFrom = &ChessCompFrom;
    calls.CompTo = &ChessCompTo;
    return calls;
}
