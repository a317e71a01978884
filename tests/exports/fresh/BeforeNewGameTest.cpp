// Every call before the first ChessNewGame answers a neutral value and touches
// nothing: this program must be the first user of the library in its process.
#include "EngineLibrary.h"

#include <gtest/gtest.h>

TEST(BeforeFirstNewGame, CallsAnswerNeutralValues) {
    const EngineLibrary& e = Engine();
    EXPECT_EQ(e.GetGamestate(), CORVANE_STATE_NEW_GAME);
    EXPECT_EQ(e.GetPlayerColor(), CORVANE_COLOUR_WHITE);
    EXPECT_EQ(e.GetBoard(0, 0), CORVANE_EMPTY);
    EXPECT_EQ(e.GetBoard(4, 7), CORVANE_EMPTY);
    EXPECT_EQ(e.GetBoard(-1, 3), CORVANE_BORDER);
    EXPECT_EQ(e.IsAllowed(52, 36), CORVANE_REFUSED);
    EXPECT_EQ(e.UserMove(52, 36), CORVANE_NOT_PLAYED);
    EXPECT_EQ(e.MoveBack(), CORVANE_NOT_DONE);
    EXPECT_EQ(e.Save("never-written.sav"), CORVANE_NOT_DONE);
    EXPECT_EQ(e.Load("never-written.sav"), CORVANE_NOT_DONE);
    EXPECT_EQ(e.CompSearch(), CORVANE_NO_MOVE);
    EXPECT_EQ(e.CompFrom(), CORVANE_NO_MOVE);
    EXPECT_EQ(e.CompTo(), CORVANE_NO_MOVE);
    // Nothing of that left a trace: the first new game starts as usual.
    EXPECT_EQ(e.GetBoard(0, 0), CORVANE_EMPTY);
    EXPECT_EQ(e.NewGame(CORVANE_COLOUR_BLACK, CORVANE_LEVEL_WEAK, ""), CORVANE_DONE);
    EXPECT_EQ(e.GetBoard(4, 7), CORVANE_COMPUTER_KING);
    EXPECT_EQ(e.GetPlayerColor(), CORVANE_COLOUR_BLACK);
}
