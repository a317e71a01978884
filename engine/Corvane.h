/* Corvane: the chess engine's whole interface, twelve exported calls.
 *
 * The engine holds one game at a time. Squares handed in are numbered 0..63,
 * n = (8 - row) * 8 + column - 1, so 0 is column 1 of row 8 and 63 is column 8
 * of row 1; squares handed back by the computer-move calls are that number
 * plus one, 1..64. Row 1 is the player's home row. The player's pieces are
 * negative, the computer's positive, whatever colour the player chose.
 *
 * What a front end must know besides the codes below:
 * - A pawn that reaches the far row always becomes a queen, the player's and
 *   the computer's alike.
 * - The computer's castling is reported by ChessCompFrom and ChessCompTo as
 *   two of the four squares that changed: for king-side castling the rook's
 *   origin and the king's destination (column 8 and column 7 of row 8, squares
 *   8 and 7); for queen-side castling the king's origin and the rook's
 *   destination (columns 5 and 4 of row 8, squares 5 and 4).
 * - The computer never captures en passant: in a position where that capture
 *   is its only legal move it has no move, and the game ends with state 10.
 * - When the computer finds no acceptable move at level 1 or 2 it searches
 *   once more at level 0; if that fails too the game ends with state 10 and
 *   the level stays 1 or 2. When a game at level 0 ends with state 10 the
 *   level becomes 2. Either way the level stays as the search left it for the
 *   rest of the game, take-backs included; only ChessNewGame or ChessLoad sets
 *   it again.
 */
#ifndef CORVANE_H
#define CORVANE_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define CORVANE_CALL __stdcall
#else
#define CORVANE_CALL
#endif

#if defined(_WIN32)
#define CORVANE_API /* exported through Corvane.def */
#else
#define CORVANE_API __attribute__((visibility("default")))
#endif

/* Cells answered by ChessGetBoard. The player's pieces are negative, the
 * computer's positive; the codes are also the pieces' material values, so the
 * two kings are not each other's negation. */
#define CORVANE_EMPTY 0
#define CORVANE_BORDER 2 /* any column or row outside 0..7 */
#define CORVANE_COMPUTER_PAWN 10
#define CORVANE_COMPUTER_KNIGHT 30
#define CORVANE_COMPUTER_BISHOP 32
#define CORVANE_COMPUTER_ROOK 50
#define CORVANE_COMPUTER_QUEEN 90
#define CORVANE_COMPUTER_KING 15000
#define CORVANE_PLAYER_PAWN (-10)
#define CORVANE_PLAYER_KNIGHT (-30)
#define CORVANE_PLAYER_BISHOP (-32)
#define CORVANE_PLAYER_ROOK (-50)
#define CORVANE_PLAYER_QUEEN (-90)
#define CORVANE_PLAYER_KING (-10000)

/* The colour of ChessNewGame, answered back by ChessGetPlayerColor. The engine
 * only records it; the player always has the negative pieces on rows 1 and 2.
 * Velorin's front ends give the player white (moving first) with -1. */
#define CORVANE_COLOUR_WHITE (-1)
#define CORVANE_COLOUR_BLACK 1

/* The levels of ChessNewGame: the computer searches 2, 4 or 6 half-moves deep. */
#define CORVANE_LEVEL_WEAK 0
#define CORVANE_LEVEL_MEDIUM 1
#define CORVANE_LEVEL_STRONG 2

/* ChessIsAllowed answers; ChessUserMove answers the first two as well. */
#define CORVANE_OVER_COMPUTER_HAS_NO_MOVE 1 /* game state 10 */
#define CORVANE_OVER_PLAYER_HAS_NO_MOVE 2   /* game state 9 */
#define CORVANE_ALLOWED_CASTLING 3
#define CORVANE_ALLOWED_EN_PASSANT 4
#define CORVANE_ALLOWED_MOVE 5
#define CORVANE_REFUSED 6
#define CORVANE_REFUSED_IN_CHECK 8 /* refused while the player's king stands in check */

/* ChessUserMove answers besides the two game-over codes. */
#define CORVANE_PLAYED 0
#define CORVANE_NOT_PLAYED 7

/* ChessGetGamestate answers. 1..7 is the phase the last search found: 1..4 the
 * opening (the search started at half-move 1, 3, 5 or 7), 5 the middle game
 * (each side more than 5 pieces, 16 or more in all), 6 the late middle game
 * (each side more than 5, fewer than 16 in all), 7 the end game (a side has 5
 * pieces or fewer); kings count as pieces. 9 and 10 end the game. */
#define CORVANE_STATE_NEW_GAME 0
#define CORVANE_STATE_OPENING_FIRST 1
#define CORVANE_STATE_OPENING_LAST 4
#define CORVANE_STATE_MIDDLE_GAME 5
#define CORVANE_STATE_LATE_MIDDLE_GAME 6
#define CORVANE_STATE_END_GAME 7
#define CORVANE_STATE_PLAYER_HAS_NO_MOVE 9
#define CORVANE_STATE_COMPUTER_HAS_NO_MOVE 10

/* What the computer-move calls answer when there is no move to report. It is
 * also the number of square (8, 1), so read it with ChessGetGamestate. */
#define CORVANE_NO_MOVE 64

/* ChessNewGame, ChessMoveBack and ChessSave: 1 done, 0 not done (ChessLoad
 * answers 0 for a failure, see there). */
#define CORVANE_DONE 1
#define CORVANE_NOT_DONE 0

#ifdef __cplusplus
extern "C" {
#endif

/* Starts a new game; colour -1 or any other value (only reported back), level 0, 1 or 2. Returns 1. */
CORVANE_API int32_t CORVANE_CALL ChessNewGame(int32_t colour, int32_t level, const char* text);
/* The cell of column x + 1, row y + 1 (x, y 0..7); 2 off the board. */
CORVANE_API int32_t CORVANE_CALL ChessGetBoard(int32_t x, int32_t y);
/* 0 new game, 1..7 phase of the last search, 9 the player has no move, 10 the computer has none. */
CORVANE_API int32_t CORVANE_CALL ChessGetGamestate(void);
/* -1 when the new game was started with colour -1, otherwise 1. */
CORVANE_API int32_t CORVANE_CALL ChessGetPlayerColor(void);
/* 1/2 game over (state 10/9), 3 castling, 4 en passant, 5 ordinary move, 6 refused, 8 refused in check. */
CORVANE_API int32_t CORVANE_CALL ChessIsAllowed(int32_t from, int32_t to);
/* 0 played, 1/2 game over (state 10/9), 7 refused. */
CORVANE_API int32_t CORVANE_CALL ChessUserMove(int32_t from, int32_t to);
/* 1 when two half-moves were taken back, 0 when there were fewer than two. */
CORVANE_API int32_t CORVANE_CALL ChessMoveBack(void);
/* 1 when the whole game was saved to the file, 0 on failure. */
CORVANE_API int32_t CORVANE_CALL ChessSave(const char* fileName);
/* The number of the last loaded half-move, 0 on failure (or for a game saved at half-move 0). */
CORVANE_API int32_t CORVANE_CALL ChessLoad(const char* fileName);
/* Plays the computer's move and returns its destination square, 1..64. */
CORVANE_API int32_t CORVANE_CALL ChessCompSearch(void);
/* Origin square of the last recorded half-move, 1..64 (64 when none is found, and
 * while the game state is 10). */
CORVANE_API int32_t CORVANE_CALL ChessCompFrom(void);
/* Destination square of the last recorded half-move, 1..64 (64 when none is found,
 * and while the game state is 10). */
CORVANE_API int32_t CORVANE_CALL ChessCompTo(void);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_H */
