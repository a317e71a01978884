// Every call before the first ChessNewGame answers a neutral value and touches
// nothing: this program must be the first user of the library in its process.
#include "EngineLibrary.h"

#include <gtest/gtest.h>

TEST(BeforeFirstNewGame, CallsAnswerNeutralValues) {
    const EngineLibrary& e = Engine();
    EXPECT_EQ(e.GetGamestate(), 0);
    EXPECT_EQ(e.GetPlayerColor(), -1);
    EXPECT_EQ(e.GetBoard(0, 0), 0);
    EXPECT_EQ(e.GetBoard(4, 7), 0);
    EXPECT_EQ(e.GetBoard(-1, 3), 2);
    EXPECT_EQ(e.IsAllowed(52, 36), 6);
    EXPECT_EQ(e.UserMove(52, 36), 7);
    EXPECT_EQ(e.MoveBack(), 0);
    EXPECT_EQ(e.Save("never-written.sav"), 0);
    EXPECT_EQ(e.Load("never-written.sav"), 0);
    EXPECT_EQ(e.CompSearch(), 64);
    EXPECT_EQ(e.CompFrom(), 64);
    EXPECT_EQ(e.CompTo(), 64);
    // Nothing of that left a trace: the first new game starts as usual.
    EXPECT_EQ(e.GetBoard(0, 0), 0);
    EXPECT_EQ(e.NewGame(1, 0, ""), 1);
    EXPECT_EQ(e.GetBoard(4, 7), 15000);
    EXPECT_EQ(e.GetPlayerColor(), 1);
}
