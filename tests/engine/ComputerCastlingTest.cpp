// The computer's castling successor and the root filters.
#include "search/ComputerCastling.h"
#include "TestBoards.h"
#include "movegen/AttackMap.h"
#include "search/MoveSearch.h"
#include "state/EngineState.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;
using testboards::FenOf;
using testboards::PlaceFen;

namespace {

// CastlingSuccessors sets up the position (both flags as given) and returns
// the placements AddComputerCastling appends.
std::string CastlingSuccessor(const char* placement, std::int16_t kingSide = 1,
                              std::int16_t queenSide = 1) {
    testboards::StartGameAt(placement);
    ComputerCastlingRights = {kingSide, queenSide};
    CopyBoard(WorkBoard, GameBoard);
    RootCount = 0;
    AddComputerCastling();
    return RootCount == 0 ? "" : FenOf(RootSuccessors[RootCount]);
}

} // namespace

TEST(ComputerCastling, KingSideIsPreferred) {
    EXPECT_EQ(CastlingSuccessor("r3k2r/8/8/8/8/8/8/4K3"), "r4rk1/8/8/8/8/8/8/4K3");
    EXPECT_EQ(RootCount, 1);
}

TEST(ComputerCastling, QueenSideWhenTheKingSideIsBlockedOrLost) {
    EXPECT_EQ(CastlingSuccessor("r3k1nr/8/8/8/8/8/8/4K3"), "2kr2nr/8/8/8/8/8/8/4K3");
    EXPECT_EQ(CastlingSuccessor("r3k2r/8/8/8/8/8/8/4K3", 0, 1), "2kr3r/8/8/8/8/8/8/4K3");
    EXPECT_EQ(CastlingSuccessor("r3k2r/8/8/8/8/8/8/4K3", 0, 0), "");
    EXPECT_EQ(CastlingSuccessor("rn2k2r/8/8/8/8/8/8/4K3", 0, 1), ""); // (2, 8) must be empty
}

TEST(ComputerCastling, AttackedKingSideSquareStopsBothSides) {
    // A player's rook on column 6 reaches (6, 8): not even the queen side is tried.
    EXPECT_EQ(CastlingSuccessor("r3k2r/8/8/8/8/8/8/4KR2"), "");
    // With the king-side flag lost the queen side is free of that rook.
    EXPECT_EQ(CastlingSuccessor("r3k2r/8/8/8/8/8/8/4KR2", 0, 1), "2kr3r/8/8/8/8/8/8/4KR2");
    // A rook on column 4 stops the queen side only.
    EXPECT_EQ(CastlingSuccessor("r3k1nr/8/8/8/8/8/8/3RK3"), "");
}

TEST(ComputerCastling, PawnAttackOnAKingSquareCounts) {
    // The player's pawn on (7, 7) could capture on (6, 8), although no move goes there.
    EXPECT_EQ(CastlingSuccessor("r3k2r/6P1/8/8/8/8/8/4K3"), "");
    // On (2, 7) it guards (3, 8): the king side is still possible.
    EXPECT_EQ(CastlingSuccessor("r3k2r/1P6/8/8/8/8/8/4K3"), "r4rk1/1P6/8/8/8/8/8/4K3");
    EXPECT_EQ(CastlingSuccessor("r3k2r/1P6/8/8/8/8/8/4K3", 0, 1), "");
}

TEST(ComputerCastling, FullRootListTakesNoCastling) {
    testboards::StartGameAt("r3k2r/8/8/8/8/8/8/4K3");
    CopyBoard(WorkBoard, GameBoard);
    RootCount = LastSuccessor;
    AddComputerCastling();
    EXPECT_EQ(RootCount, LastSuccessor);
}

TEST(RepeatsPosition, KnightShuffleIsARepetition) {
    // The computer's knight goes (7, 8)-(6, 6) and back while the player's king walks.
    const char* out = "4k1n1/8/8/8/8/8/8/4K3";
    const char* in = "4k3/8/5n2/8/8/8/8/4K3";
    const char* playerMoves[] = {"4K3", "3K4", "4K3", "3K4", "4K3", "3K4"};
    testboards::StartGameAt(out);
    for (int h = 1; h <= 12; ++h) {
        // Odd half-moves are the player's, even ones the computer's.
        const char* computer = (h / 2) % 2 == 1 ? in : out;
        std::string placement(computer);
        placement = placement.substr(0, placement.rfind('/') + 1) + playerMoves[h % 6];
        Board position;
        PlaceFen(position, placement);
        CopyBoard(PositionHistory[h], position); // the entry's border stays as recorded
    }
    MoveNumber = 11; // the root successor would be half-move 12
    Board successor;
    PlaceFen(successor, "4k1n1/8/8/8/8/8/8/K7"); // the player's pieces do not matter
    EXPECT_EQ(RepeatsPosition(successor), 1);
    PlaceFen(successor, "4k3/8/7n/8/8/8/8/4K3");
    EXPECT_EQ(RepeatsPosition(successor), 0);
    MoveNumber = 9;
    PlaceFen(successor, "4k1n1/8/8/8/8/8/8/K7");
    EXPECT_EQ(RepeatsPosition(successor), 0);
}

TEST(TrapsPlayerKing, RefusesStalemateLikeNetsAndTouchingKings) {
    struct Case {
        const char* Successor;
        std::int16_t Expected;
    };
    const Case cases[] = {
        {"k7/8/8/8/8/8/1q6/7K", 0}, // the queen does not cover (7, 2) and (8, 2)
        {"k7/8/8/8/8/6q1/8/7K", 1}, // the king not attacked, (7, 1), (7, 2), (8, 2) covered
        {"k7/8/8/8/8/8/6q1/7K", 0}, // the king attacked: not a net
        {"8/8/8/8/8/8/6k1/7K", 1},  // the kings side by side
        {"8/8/8/8/8/5k2/8/7K", 0},
        // (8, 2) is covered only by the pawn's diagonal onto the empty square.
        {"k7/8/8/8/5n2/6p1/4n3/7K", 1},
        // (7, 2) holds the computer's rook, defended by the knight; undefended
        // the king could take it.
        {"k7/8/8/8/8/4n3/6r1/7K", 1},
        {"k7/8/8/8/8/8/6r1/7K", 0},
        // Defended by a pawn, by a slider through empty squares, not through a piece.
        {"k7/8/8/8/8/7p/6r1/7K", 1},
        {"k7/8/8/8/8/8/r5r1/7K", 1},
        {"k7/8/8/8/8/8/r3n1r1/7K", 0},
    };
    for (const Case& c : cases) {
        testboards::StartGameAt("k7/8/8/8/8/8/8/7K");
        PlaceFen(WorkBoard, c.Successor);
        EXPECT_EQ(TrapsPlayerKing(WorkBoard), c.Expected) << c.Successor;
        // The king squares are those of the successor afterwards.
        Board successor;
        PlaceFen(successor, c.Successor);
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 8; ++column) {
                if (At(successor, column, row) == ComputerKing) {
                    EXPECT_EQ(ComputerKingColumn, column);
                    EXPECT_EQ(ComputerKingRow, row);
                }
            }
        }
    }
}

TEST(ExposesComputerKing, AnyPlayersPieceThatReachesTheKing) {
    struct Case {
        const char* Successor;
        std::int16_t Expected;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4R1K1", 1}, {"4k3/4p3/8/8/8/8/8/4R1K1", 0}, {"4k3/3P4/8/8/8/8/8/6K1", 1},
        {"4k3/4P3/8/8/8/8/8/6K1", 0}, {"4k3/8/3N4/8/8/8/8/6K1", 1},   {"8/8/8/8/8/8/5k2/6K1", 1},
    };
    for (const Case& c : cases) {
        Board board;
        PlaceFen(board, c.Successor);
        ComputerKingColumn = 3; // untouched by the test
        EXPECT_EQ(ExposesComputerKing(board), c.Expected) << c.Successor;
        EXPECT_EQ(ComputerKingColumn, 3);
    }
}
