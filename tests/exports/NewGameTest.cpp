// The new game and the three read-only calls, through the library's exports.
#include "EngineLibrary.h"

#include <gtest/gtest.h>

#include <vector>

TEST(NewGame, ReportsTheInitialPosition) {
    const EngineLibrary& e = Engine();
    ASSERT_EQ(e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, "any text"), CORVANE_DONE);
    EXPECT_EQ(e.GetGamestate(), CORVANE_STATE_NEW_GAME);
    struct Case {
        int32_t x, y, code;
    };
    // Coordinates count from 0, so {4, 0} is column 5, row 1 (e1), and {2, 4} is c5, an empty
    // square between the two sides.
    const Case cases[] = {{4, 0, CORVANE_PLAYER_KING},   {4, 7, CORVANE_COMPUTER_KING},
                          {3, 0, CORVANE_PLAYER_QUEEN},  {3, 7, CORVANE_COMPUTER_QUEEN},
                          {0, 1, CORVANE_PLAYER_PAWN},   {7, 6, CORVANE_COMPUTER_PAWN},
                          {2, 4, CORVANE_EMPTY},         {0, 0, CORVANE_PLAYER_ROOK},
                          {7, 7, CORVANE_COMPUTER_ROOK}, {1, 0, CORVANE_PLAYER_KNIGHT},
                          {2, 7, CORVANE_COMPUTER_BISHOP}};
    for (const Case& c : cases) {
        EXPECT_EQ(e.GetBoard(c.x, c.y), c.code) << c.x << "," << c.y;
    }
}

// The level stays 1 throughout, so a difference between the boards could come only from the
// colour. Of the values tried, -1 reads back as itself and the others, 0 and -2 included, as 1.
TEST(NewGame, ColourIsOnlyReportedBack) {
    const EngineLibrary& e = Engine();
    e.NewGame(-1, 1, "");
    const std::vector<int32_t> asMinusOne = ReadBoard(e);
    EXPECT_EQ(e.GetPlayerColor(), -1);
    for (int32_t colour : {1, 0, 2, -2, 1000000}) {
        e.NewGame(colour, 1, "");
        EXPECT_EQ(e.GetPlayerColor(), 1) << colour;
        // The player keeps the negative pieces on rows 1 and 2 whatever the colour.
        EXPECT_EQ(ReadBoard(e), asMinusOne) << colour;
    }
}

TEST(NewGame, BoardOffTheSquaresIsBorder) {
    const EngineLibrary& e = Engine();
    e.NewGame(1, 0, nullptr);
    // The stored board is 12 by 12, with columns and rows -1 to 10, so -2, -1, 8 and 9 land on its
    // border cells. The rest lie beyond the storage, and INT32_MAX would overflow if 1 were added
    // before a range check.
    for (int32_t outside : {-2, -1, 8, 9, 10, -3, 1000, -100000, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(e.GetBoard(outside, 3), 2) << outside;
        EXPECT_EQ(e.GetBoard(3, outside), 2) << outside;
        EXPECT_EQ(e.GetBoard(outside, outside), 2) << outside;
    }
}

TEST(NewGame, TextArgumentChangesNothing) {
    const EngineLibrary& e = Engine();
    e.NewGame(1, 2, "first");
    const std::vector<int32_t> first = ReadBoard(e);
    const int32_t state = e.GetGamestate();
    e.NewGame(1, 2, nullptr);
    EXPECT_EQ(ReadBoard(e), first);
    EXPECT_EQ(e.GetGamestate(), state);
    // A new game has no recorded half-move, so there is nothing to take back.
    EXPECT_EQ(e.MoveBack(), 0);
}
