// The board model, the new game and the shared board operations.
#include "TestBoards.h"
#include "state/EngineState.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

} // namespace

TEST(NewGameState, FreshGameHasInitialPositionAsEntryZero) {
    // A first argument of -1 gives colour flag 0, and the second argument becomes the search
    // level.
    StartNewGame(-1, 2);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(GameState, 0);
    EXPECT_EQ(PlayerColorFlag, 0);
    EXPECT_EQ(SearchLevel, 2);
    EXPECT_EQ(PlayerCastlingRights.KingSide, 1);
    EXPECT_EQ(PlayerCastlingRights.QueenSide, 1);
    EXPECT_EQ(ComputerCastlingRights.KingSide, 1);
    EXPECT_EQ(ComputerCastlingRights.QueenSide, 1);
    EXPECT_EQ(testboards::FenOf(GameBoard), testboards::InitialPlacement);
    // Entry 0 holds all 144 cells, the border of 2 included.
    for (int i = 0; i < BoardCells; ++i) {
        EXPECT_EQ(PositionHistory[0].Cells[i], GameBoard.Cells[i]) << i;
    }
    EXPECT_TRUE(testboards::BorderHolds(GameBoard, BorderCell));
    const StateRecord& record = StateHistory[0];
    EXPECT_EQ(record.State, 0);
    // Each flag is 0 or 1, so a sum of 4 means entry 0 recorded all four castling rights as held.
    EXPECT_EQ(record.PlayerKingSide + record.PlayerQueenSide + record.ComputerKingSide +
                  record.ComputerQueenSide,
              4);
}

TEST(NewGameState, WorkBoardAndAttackMapHoldTwoEverywhere) {
    StartNewGame(1, 0);
    // Both boards are filled whole, playing cells included, so neither holds a position until
    // something is copied or computed into it. CopyBoard later leaves the border of 2 in place.
    for (int i = 0; i < BoardCells; ++i) {
        EXPECT_EQ(WorkBoard.Cells[i], BorderCell);
        EXPECT_EQ(AttackMap.Cells[i], BorderCell);
    }
}

TEST(NewGameState, LevelKeepsItsLow16Bits) {
    // 0x12345 loses its top digit and leaves 0x2345. In the last case 0x18000 leaves 0x8000, which
    // reads as -32768 in a signed 16-bit level.
    StartNewGame(0, 0x12345);
    EXPECT_EQ(SearchLevel, 0x2345);
    StartNewGame(0, -1);
    EXPECT_EQ(SearchLevel, -1);
    StartNewGame(0, 0x18000);
    EXPECT_EQ(SearchLevel, -32768);
}

TEST(NewGameState, RestartResetsTheGameAndKeepsStaleHistory) {
    StartNewGame(-1, 1);
    At(GameBoard, 5, 4) = PlayerPawn;
    At(GameBoard, 5, 2) = EmptyCell;
    MoveNumber = 3;
    GameState = 9;
    PlayerCastlingRights = {0, 0};
    // 77 is no piece code, so finding it after the restart shows that entry 3 was not rewritten.
    At(PositionHistory[3], 1, 1) = 77;
    StartNewGame(-1, 1);
    EXPECT_EQ(testboards::FenOf(GameBoard), testboards::InitialPlacement);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(GameState, 0);
    EXPECT_EQ(PlayerCastlingRights.KingSide, 1);
    // Entries above MoveNumber are stale and left as they were.
    EXPECT_EQ(At(PositionHistory[3], 1, 1), 77);
}

TEST(BoardOperations, PieceAtSquareUsesTheInterfaceNumbering) {
    StartNewGame(-1, 0);
    struct Case {
        std::int16_t n;
        Cell code;
    };
    // Numbers run from 0 at (1, 8) along each row and down to 63 at (8, 1). Square 27 is 3 * 8 +
    // 3, hence column 4, row 5, which is empty at the start.
    for (const Case& c : {Case{0, 50}, Case{4, 15000}, Case{60, -10000}, Case{63, -50},
                          Case{52, -10}, Case{7, 50}, Case{56, -50}, Case{27, 0}}) {
        EXPECT_EQ(PieceAtSquare(c.n), c.code) << c.n;
    }
    static_assert(SquareColumn(0) == 1 && SquareRow(0) == 8);
    static_assert(SquareColumn(63) == 8 && SquareRow(63) == 1);
    // SquareNumber counts from 0: (8 - 2) * 8 + 4 = 52. ComputerSquareNumber counts from 1: (8 -
    // 6) * 8 + 3 = 19.
    static_assert(SquareNumber(5, 2) == 52 && ComputerSquareNumber(3, 6) == 19);
}

TEST(BoardOperations, MovePieceOverwritesTheDestination) {
    Board board;
    testboards::PlaceFen(board, "4k3/8/8/3p4/4P3/8/8/4K3");
    MovePiece(board, 5, 4, 4, 5);
    EXPECT_EQ(testboards::FenOf(board), "4k3/8/8/3P4/8/8/8/4K3");
}

TEST(BoardOperations, CopyBoardLeavesTheBorderAlone) {
    Board source;
    Board destination;
    testboards::PlaceFen(source, testboards::InitialPlacement);
    // 7 is neither the border value 2 nor a piece code, so a copied border cell would show.
    for (Cell& cell : destination.Cells) {
        cell = 7;
    }
    CopyBoard(destination, source);
    EXPECT_TRUE(testboards::BorderHolds(destination, 7));
    EXPECT_EQ(testboards::FenOf(destination), testboards::InitialPlacement);
}
