/* A program of a front-end developer's: it starts a game through the
 * installed kit, plays e2-e4, lets the computer answer and reads the board
 * back. The exit code is 0 when every answer is right, otherwise the number of
 * the first wrong one. Built freestanding (no C library), its entry point is
 * ConsumerEntry and it imports nothing but the engine's calls. */
#include <Corvane.h>

/* Square numbers at the engine's interface: n = (8 - row) * 8 + column - 1. */
#define SQUARE(column, row) ((8 - (row)) * 8 + (column)-1)

static int PlayOneMove(void) {
    if (ChessNewGame(-1, 0, "") != 1) {
        return 1;
    }
    if (ChessGetPlayerColor() != -1 || ChessGetGamestate() != 0) {
        return 2;
    }
    if (ChessGetBoard(4, 0) != -10000 || ChessGetBoard(4, 7) != 15000) {
        return 3;
    }
    if (ChessIsAllowed(SQUARE(5, 2), SQUARE(5, 4)) != 5) {
        return 4;
    }
    if (ChessUserMove(SQUARE(5, 2), SQUARE(5, 4)) != 0) {
        return 5;
    }
    if (ChessGetBoard(4, 1) != 0 || ChessGetBoard(4, 3) != -10) {
        return 6;
    }
    int32_t to = ChessCompSearch();
    if (to < 1 || to > 64 || ChessCompTo() != to) {
        return 7;
    }
    int32_t from = ChessCompFrom();
    /* The computer moved one of its own pieces onto the reported square. */
    int32_t column = (to - 1) % 8, row = 7 - (to - 1) / 8;
    if (from < 1 || from > 64 || from == to || ChessGetBoard(column, row) <= 0) {
        return 8;
    }
    if (ChessMoveBack() != 1 || ChessGetBoard(4, 1) != -10) {
        return 9;
    }
    return 0;
}

#if defined(CONSUMER_FREESTANDING)
int ConsumerEntry(void) {
    return PlayOneMove();
}
#else
#include <stdio.h>
int main(void) {
    int result = PlayOneMove();
    printf("played e2-e4 through the installed kit: %s (%d)\n", result == 0 ? "right" : "WRONG",
           result);
    return result;
}
#endif
