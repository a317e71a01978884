// The attack map, the check test of the player's king and the no-move test.
#include "movegen/AttackMap.h"
#include "state/PlayerNoMove.h"
#include "Corvane.h"
#include "TestBoards.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"
#include "state/PlayerMoves.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

// MarkedRows writes the map's playing cells as eight rows of '1'/'0', row 8 first.
std::string MarkedRows() {
    std::string rows;
    for (int row = 8; row >= 1; --row) {
        for (int column = 1; column <= 8; ++column) {
            rows += At(AttackMap, column, row) == 1 ? '1' : '0';
        }
        rows += row > 1 ? "/" : "";
    }
    return rows;
}

// SetUpAfterComputerMove gives the situation in which the search runs the
// no-move test: before is the last recorded position, the computer's move
// (fromColumn, fromRow) to (toColumn, toRow) is on GameBoard and WorkBoard
// but not yet recorded.
void SetUpAfterComputerMove(const char* before, int fromColumn, int fromRow, int toColumn,
                            int toRow) {
    testboards::StartGameAt(before);
    MovePiece(GameBoard, static_cast<std::int16_t>(fromColumn), static_cast<std::int16_t>(fromRow),
              static_cast<std::int16_t>(toColumn), static_cast<std::int16_t>(toRow));
    CopyBoard(WorkBoard, GameBoard);
    GameState = 5;
}

} // namespace

TEST(AttackMap, InitialPositionMarksRowsFiveAndSixOnly) {
    StartNewGame(-1, 0);
    EXPECT_EQ(IsPlayerInCheck(GameBoard), 0);
    EXPECT_EQ(MarkedRows(),
              "00000000/00000000/11111111/11111111/00000000/00000000/00000000/00000000");
    EXPECT_TRUE(testboards::BorderHolds(AttackMap, BorderCell));
    EXPECT_EQ(PlayerKingColumn, 5.0);
    EXPECT_EQ(PlayerKingRow, 1.0);
    EXPECT_EQ(ComputerKingColumn, 5.0);
    EXPECT_EQ(ComputerKingRow, 8.0);
    ClearAttackMap();
    EXPECT_EQ(MarkedRows(),
              "00000000/00000000/00000000/00000000/00000000/00000000/00000000/00000000");
    EXPECT_TRUE(testboards::BorderHolds(AttackMap, BorderCell));
}

TEST(AttackMap, PawnMarksStepsAndOnlyOccupiedDiagonals) {
    Board board;
    testboards::PlaceFen(board, "4k3/8/8/8/3p4/4N3/8/4K3");
    ClearAttackMap();
    MarkComputerMoves(board);
    // The pawn on d4: d3 ahead and the knight on e3; c3 is empty and stays unmarked.
    EXPECT_EQ(At(AttackMap, 4, 3), 1);
    EXPECT_EQ(At(AttackMap, 5, 3), 1);
    EXPECT_EQ(At(AttackMap, 3, 3), 0);
    // The pawn attack test of the castling squares sees both diagonals.
    EXPECT_TRUE(ComputerPawnAttacks(board, 3, 3));
    EXPECT_TRUE(ComputerPawnAttacks(board, 5, 3));
    EXPECT_FALSE(ComputerPawnAttacks(board, 4, 3));
    EXPECT_FALSE(ComputerPawnAttacks(board, 3, 5)); // behind the pawn
}

TEST(AttackMap, CheckOfThePlayersKing) {
    struct Case {
        const char* placement;
        std::int16_t inCheck;
    };
    const Case cases[] = {
        {"4r2k/8/8/8/8/8/8/4K3", 1},   // rook on the king's column, nothing between
        {"4r2k/8/8/4P3/8/8/8/4K3", 0}, // the player's own piece between
        {"4r2k/8/8/4p3/8/8/8/4K3", 0}, // a computer's piece between
        {"7k/8/8/8/8/8/3p4/4K3", 1},   // pawn diagonally ahead of the king
        {"7k/8/8/8/8/8/5p2/4K3", 1},   {"7k/8/8/8/8/4p3/8/4K3", 0}, // pawn two rows ahead
        {"7k/8/8/8/8/8/4p3/4K3", 0}, // pawn straight ahead: its step needs an empty square
        {"7k/8/8/8/8/3n4/8/4K3", 1}, // knight
        {"7k/8/8/8/8/8/3k4/4K3", 1}, // the computer's king beside
        {"7k/8/8/8/8/8/8/b3K3", 0},  // bishop not on a diagonal of the king
        {"7k/8/8/b7/8/8/8/4K3", 1},  // bishop on a5 sees e1
    };
    for (const Case& c : cases) {
        Board board;
        testboards::PlaceFen(board, c.placement);
        EXPECT_EQ(IsPlayerInCheck(board), c.inCheck) << c.placement;
    }
}

TEST(AttackMap, NoMoveTestSetsNineOnlyWithoutALegalMove) {
    struct Case {
        const char* placement;
        bool noMove;
    };
    const Case cases[] = {
        {"6k1/8/8/8/8/8/5PPP/r5K1", true},   // mate on the home row
        {"k7/8/8/8/8/1q6/8/K7", true},       // stalemate
        {"k7/8/8/8/8/2q5/8/K7", false},      // check, but the king steps out of it
        {"6k1/8/8/8/8/8/5PP1/r5K1", false},  // h2 is free
        {"6k1/8/8/8/8/8/5PPP/r4NK1", false}, // the knight blocks
        {"4k3/8/8/8/8/8/8/q3K3", false},
    };
    for (const Case& c : cases) {
        StartNewGame(-1, 0);
        testboards::PlaceFen(WorkBoard, c.placement);
        GameState = 6;
        TestPlayerNoMove();
        EXPECT_EQ(GameState, c.noMove ? StatePlayerHasNoMove : 6) << c.placement;
        EXPECT_TRUE(testboards::BorderHolds(WorkBoard, BorderCell));
    }
}

TEST(AttackMap, PromotionAsTheOnlyMoveIsTriedAndTakenBack) {
    StartNewGame(-1, 0);
    // The king is stalemated; only the pawn's step onto row 8 remains.
    testboards::PlaceFen(WorkBoard, "7k/1P6/8/8/8/1q6/8/K7");
    const Board before = WorkBoard;
    GameState = 5;
    TestPlayerNoMove();
    EXPECT_EQ(GameState, 5);
    for (int i = 0; i < BoardCells; ++i) {
        ASSERT_EQ(WorkBoard.Cells[i], before.Cells[i]) << i;
    }
}

TEST(AttackMap, EnPassantAsTheOnlyMoveIsAMove) {
    // The computer's pawn b7-b5 checks the king on a4; every king move is
    // covered, and only c5xb6 en passant removes the checking pawn.
    SetUpAfterComputerMove("1r5k/1p6/8/2P5/K7/7r/8/4b3", 2, 7, 2, 5);
    TestPlayerNoMove();
    EXPECT_EQ(GameState, 5);
    // The same position when the pawn came by a single step from b6: mate.
    SetUpAfterComputerMove("1r5k/8/1p6/2P5/K7/7r/8/4b3", 2, 6, 2, 5);
    TestPlayerNoMove();
    EXPECT_EQ(GameState, StatePlayerHasNoMove);
}

TEST(AttackMap, EnPassantThatExposesTheKingIsNoMove) {
    // Every square around the king is covered and the pawn on e5 is blocked;
    // its capture e.p. of d5 would open row 5 to the rook on h5: stalemate.
    SetUpAfterComputerMove("7k/2np4/4p3/K3P2r/8/1r6/1n6/8", 4, 7, 4, 5);
    TestPlayerNoMove();
    EXPECT_EQ(GameState, StatePlayerHasNoMove);
}

TEST(AttackMap, CastlingCountsAsASpecialMoveOnlyWhilePermitted) {
    // Whenever castling is permitted the king's step toward the rook is legal
    // too, so the no-move test cannot hinge on it; the special-move test is
    // checked on its own here.
    testboards::StartGameAt("4k3/8/8/8/8/8/8/R3K2R");
    CopyBoard(WorkBoard, GameBoard);
    EXPECT_TRUE(PlayerHasSpecialMove(WorkBoard, PositionHistory[MoveNumber]));
    PlayerCastlingRights.KingSide = 0;
    EXPECT_TRUE(PlayerHasSpecialMove(WorkBoard, PositionHistory[MoveNumber]));
    PlayerCastlingRights.QueenSide = 0;
    EXPECT_FALSE(PlayerHasSpecialMove(WorkBoard, PositionHistory[MoveNumber]));
    PlayerCastlingRights = {1, 1};
    testboards::PlaceFen(WorkBoard, "4k3/8/8/8/8/8/1p5p/R3K2R"); // pawns attack c1 and g1
    EXPECT_FALSE(PlayerHasSpecialMove(WorkBoard, PositionHistory[MoveNumber]));
}

// A king missing from the board has no square: nothing of an earlier board is
// kept, so the answers depend on the game alone.
TEST(AttackMap, MissingKingKeepsNoSquareOfAnEarlierBoard) {
    testboards::StartGameAt("6k1/8/8/8/8/8/P7/4K3");
    ASSERT_EQ(IsPlayerInCheck(GameBoard), 0); // the king squares are now (5, 1) and (7, 8)
    // No king of either side; the rook on (5, 8) would give check to a king on (5, 1).
    testboards::StartGameAt("4r3/8/8/8/8/8/P7/8");
    FindKings(GameBoard);
    EXPECT_EQ(PlayerKingColumn, 0.0);
    EXPECT_EQ(PlayerKingRow, 0.0);
    EXPECT_EQ(ComputerKingColumn, 0.0);
    EXPECT_EQ(ComputerKingRow, 0.0);
    EXPECT_EQ(IsPlayerInCheck(GameBoard), 0);
    EXPECT_EQ(ChessIsAllowed(SquareNumber(1, 2), SquareNumber(1, 3)), OrdinaryMoveAllowed);
}
