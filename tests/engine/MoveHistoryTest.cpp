// Recording half-moves, the castling rights that follow the pieces, take-back.
#include "TestBoards.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

#include <gtest/gtest.h>

using namespace corvane;
using testboards::PlayAndRecord;

// Arguments go column before row, so 5, 2, 5, 4 moves the pawn from e2 to e4. Entry 1 holds the
// position after the first half-move.
TEST(MoveHistory, RecordStoresPlayingCellsOnly) {
    StartNewGame(-1, 0);
    PlayAndRecord(5, 2, 5, 4);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(At(PositionHistory[1], 5, 4), PlayerPawn);
    EXPECT_EQ(At(PositionHistory[1], 5, 2), EmptyCell);
    // The border of a recorded entry is never written: 0 after the first game.
    EXPECT_EQ(At(PositionHistory[1], 0, 0), 0);
    EXPECT_EQ(At(PositionHistory[1], 10, 3), 0);
    EXPECT_EQ(StateHistory[1].State, 0);
}

// The right follows what has happened, not where the rook stands: it stays 0 with the rook home
// again, and returns only when the rook's first move is itself taken back.
TEST(MoveHistory, RookThatLeavesAndReturnsLosesTheRightForGood) {
    testboards::StartGameAt("r3k2r/pppppppp/8/8/8/8/PPPPPPP1/R3K2R");
    PlayAndRecord(8, 1, 8, 3); // player's rook leaves home
    EXPECT_EQ(PlayerCastlingRights.KingSide, 0);
    EXPECT_EQ(PlayerCastlingRights.QueenSide, 1);
    PlayAndRecord(1, 7, 1, 6);
    PlayAndRecord(8, 3, 8, 1); // and comes back
    EXPECT_EQ(PlayerCastlingRights.KingSide, 0);
    EXPECT_EQ(StateHistory[3].PlayerKingSide, 0);
    PlayAndRecord(1, 6, 1, 5);
    // Each call takes back two half-moves, so the number goes 4, 2, 0. At 2 the rook has already
    // left home; only at 0 is the right 1 again.
    ASSERT_EQ(MoveBack(), 1);
    ASSERT_EQ(MoveBack(), 1);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(PlayerCastlingRights.KingSide, 1);
}

TEST(MoveHistory, KingMoveClearsBothFlagsOfItsSide) {
    testboards::StartGameAt("r3k2r/8/8/8/8/8/8/R3K2R");
    PlayAndRecord(5, 8, 5, 7);
    EXPECT_EQ(ComputerCastlingRights.KingSide, 0);
    EXPECT_EQ(ComputerCastlingRights.QueenSide, 0);
    EXPECT_EQ(PlayerCastlingRights.KingSide, 1);
    EXPECT_EQ(PlayerCastlingRights.QueenSide, 1);
}

// One half-move clears a flag on both sides: the player's rook leaves its own corner and takes the
// rook in the computer's. The king-side flag of the computer must stay.
TEST(MoveHistory, CapturedRookClearsItsFlag) {
    testboards::StartGameAt("r3k2r/8/8/8/8/8/8/R3K2R");
    PlayAndRecord(1, 1, 1, 8); // the player's rook takes the computer's rook on (1, 8)
    EXPECT_EQ(ComputerCastlingRights.QueenSide, 0);
    EXPECT_EQ(ComputerCastlingRights.KingSide, 1);
    EXPECT_EQ(PlayerCastlingRights.QueenSide, 0);
    EXPECT_EQ(StateHistory[1].ComputerQueenSide, 0);
}

// With fewer than two half-moves recorded, MoveBack returns 0 and leaves the game as it is.
TEST(MoveHistory, MoveBackNeedsTwoHalfMoves) {
    StartNewGame(-1, 0);
    EXPECT_EQ(MoveBack(), 0);
    PlayAndRecord(5, 2, 5, 4);
    EXPECT_EQ(MoveBack(), 0);
    EXPECT_EQ(MoveNumber, 1);
    // The state is stored with each recorded half-move. Going back to 0 must bring back the 0 of
    // the start, so neither this 3 nor the later 9 may survive.
    GameState = 3;
    PlayAndRecord(5, 7, 5, 5);
    GameState = 9;
    ASSERT_EQ(MoveBack(), 1);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(GameState, 0);
    EXPECT_EQ(testboards::FenOf(GameBoard), testboards::InitialPlacement);
}

// Four half-moves are recorded and two taken back, so entry 2 decides the result: state 1, set
// just before it was recorded, and both player flags, which the king's move cleared only in entry
// 3.
TEST(MoveHistory, TakeBackRestoresTheRecordedStateAndFlags) {
    StartNewGame(-1, 0);
    PlayAndRecord(5, 2, 5, 4);
    GameState = 1;
    PlayAndRecord(5, 7, 5, 5);
    PlayAndRecord(5, 1, 5, 2); // player's king steps up: player's flags lost
    GameState = 9;
    PlayAndRecord(4, 7, 4, 6);
    ASSERT_EQ(MoveBack(), 1);
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(GameState, 1);
    EXPECT_EQ(PlayerCastlingRights.KingSide, 1);
    EXPECT_EQ(PlayerCastlingRights.QueenSide, 1);
}

TEST(MoveHistory, NothingIsRecordedPastTheLastEntry) {
    StartNewGame(-1, 0);
    // Setting the number directly reaches the end of the history without playing a whole game. One
    // entry is still free here; the first record fills it, and the second must leave the number
    // unchanged.
    MoveNumber = LastHalfMove - 1;
    EXPECT_FALSE(HistoryIsFull());
    RecordHalfMove();
    EXPECT_EQ(MoveNumber, LastHalfMove);
    EXPECT_TRUE(HistoryIsFull());
    RecordHalfMove();
    EXPECT_EQ(MoveNumber, LastHalfMove);
}
