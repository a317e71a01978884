// The computer-move calls: the squares found from the last two recorded
// positions, and the turn that ends the game.
#include "search/ComputerMove.h"
#include "TestBoards.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

#include <gtest/gtest.h>

using namespace corvane;
using testboards::FenOf;
using testboards::PlaceFen;
using testboards::StartGameAt;

namespace {

// RecordedMove records before and after as the last two half-moves.
void RecordedMove(const char* before, const char* after) {
    StartGameAt(before);
    MoveNumber = 1;
    PlaceFen(GameBoard, after);
    CopyBoard(PositionHistory[1], GameBoard);
}

} // namespace

TEST(ComputerMoveSquares, OriginAndDestinationOfEveryKind) {
    struct Case {
        const char* Before;
        const char* After;
        std::int32_t Origin;
        std::int32_t Destination;
    };
    const Case cases[] = {
        {"rnbqkbnr/8/8/8/8/8/8/4K3", "r1bqkbnr/8/2n5/8/8/8/8/4K3", 2, 19}, // (2, 8) to (3, 6)
        {"4k3/8/8/8/8/8/p7/4K3", "4k3/8/8/8/8/8/8/q3K3", 49, 57},          // promotion on (1, 1)
        {"4k2r/8/8/8/8/8/8/4K3", "5rk1/8/8/8/8/8/8/4K3", 8, 7},            // king side
        {"r3k3/8/8/8/8/8/8/4K3", "2kr4/8/8/8/8/8/8/4K3", 5, 4},            // queen side
        {"4k3/8/8/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3", 64, 64},            // no move
        {"4k3/8/8/8/8/8/4P3/4K3", "4k3/8/8/8/4P3/8/8/4K3", 64, 64},        // the player's move
    };
    for (const Case& c : cases) {
        RecordedMove(c.Before, c.After);
        EXPECT_EQ(LastMoveOrigin(), c.Origin) << c.After;
        EXPECT_EQ(LastMoveDestination(), c.Destination) << c.After;
        EXPECT_EQ(FenOf(WorkBoard), c.Before); // left holding the position before
    }
}

TEST(ComputerMoveSquares, NothingRecordedYetAnswersNoSquare) {
    StartGameAt(testboards::InitialPlacement);
    EXPECT_EQ(LastMoveOrigin(), 64);
    EXPECT_EQ(LastMoveDestination(), 64);
}

TEST(PlayComputerMove, NoMoveStillRecordsAHalfMove) {
    const char* mated = "7k/6Q1/6K1/8/8/8/8/8";
    StartGameAt(mated, 0);
    MoveNumber = 0;
    EXPECT_EQ(PlayComputerMove(), 64);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(GameState, StateComputerHasNoMove);
    EXPECT_EQ(StateHistory[1].State, StateComputerHasNoMove);
    EXPECT_EQ(LastMoveOrigin(), 64);
    EXPECT_EQ(FenOf(PositionHistory[1]), mated);
}

TEST(PlayComputerMove, FullHistoryEndsTheGameAndWritesNothing) {
    StartGameAt(testboards::InitialPlacement, 1);
    MoveNumber = LastHalfMove;
    CopyBoard(PositionHistory[LastHalfMove], GameBoard);
    const StateRecord lastRecord = StateHistory[LastHalfMove];
    EXPECT_EQ(PlayComputerMove(), 64);
    EXPECT_EQ(MoveNumber, LastHalfMove);
    EXPECT_EQ(GameState, StateComputerHasNoMove);
    EXPECT_EQ(FenOf(GameBoard), testboards::InitialPlacement);
    EXPECT_EQ(StateHistory[LastHalfMove].State, lastRecord.State);
    EXPECT_EQ(SearchLevel, 1);
}

// At half-move 500 the game ends without a computer's move, and the calls that
// report the computer's move say so, as after any search that found no move,
// instead of reporting the half-move recorded before.
TEST(PlayComputerMove, FullHistoryReportsNoSquareUntilATakeBack) {
    RecordedMove("rnbqkbnr/8/8/8/8/8/8/4K3", "r1bqkbnr/8/2n5/8/8/8/8/4K3");
    const Board before = PositionHistory[0];
    for (int h = 0; h <= LastHalfMove; ++h) {
        CopyBoard(PositionHistory[h], h % 2 == 0 ? GameBoard : before);
        StateHistory[h] = StateHistory[0];
    }
    MoveNumber = LastHalfMove; // entry 500: the knight's move of entry 499 to 500
    ASSERT_EQ(LastMoveOrigin(), 2);
    ASSERT_EQ(LastMoveDestination(), 19);
    EXPECT_EQ(PlayComputerMove(), 64);
    EXPECT_EQ(GameState, StateComputerHasNoMove);
    EXPECT_EQ(LastMoveOrigin(), 64);
    EXPECT_EQ(LastMoveDestination(), 64);
    // A take-back makes room again, and the calls report the recorded move again.
    ASSERT_EQ(MoveBack(), 1);
    EXPECT_NE(GameState, StateComputerHasNoMove);
    EXPECT_EQ(LastMoveOrigin(), 2);
    EXPECT_EQ(LastMoveDestination(), 19);
}

TEST(PlayComputerMove, ReturnsTheDestinationAndRecordsTheMove) {
    StartGameAt("8/8/8/8/8/k7/p7/7K", 1);
    EXPECT_EQ(PlayComputerMove(), 57);
    EXPECT_EQ(LastMoveOrigin(), 49);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(FenOf(PositionHistory[1]), "8/8/8/8/8/k7/8/q6K");
}
