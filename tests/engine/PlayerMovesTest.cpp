// The player's moves on prepared positions: castling, en passant and its check
// test on the whole capture, refused squares, and the game-over answers.
#include "state/PlayerMoves.h"
#include "Corvane.h"
#include "TestBoards.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

#include <gtest/gtest.h>

#include <climits>

using namespace corvane;

namespace {

int Column(const char* name) {
    return name[0] - 'a' + 1;
}
int Row(const char* name) {
    return name[1] - '0';
}
std::int32_t Sq(const char* name) {
    return SquareNumber(Column(name), Row(name));
}
Cell CellAt(const Board& board, const char* name) {
    return At(board, Column(name), Row(name));
}

bool SameBoard(const Board& a, const Board& b) {
    for (int i = 0; i < BoardCells; ++i) {
        if (a.Cells[i] != b.Cells[i]) {
            return false;
        }
    }
    return true;
}

// ComputerPlays moves a computer's piece on GameBoard and records the half-move.
void ComputerPlays(const char* from, const char* to) {
    MovePiece(GameBoard, static_cast<std::int16_t>(Column(from)),
              static_cast<std::int16_t>(Row(from)), static_cast<std::int16_t>(Column(to)),
              static_cast<std::int16_t>(Row(to)));
    RecordHalfMove();
}

} // namespace

TEST(PlayerEnPassant, CapturesThePawnThatHasJustMadeItsDoubleStep) {
    testboards::StartGameAt("rnbqkbnr/pppppppp/8/4P3/8/8/PPPP1PPP/RNBQKBNR");
    ComputerPlays("d7", "d5");
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("d6")), 4);
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("f6")), 6);
    EXPECT_EQ(ChessUserMove(Sq("e5"), Sq("d6")), 0);
    EXPECT_EQ(CellAt(GameBoard, "d6"), PlayerPawn);
    EXPECT_EQ(CellAt(GameBoard, "d5"), EmptyCell);
    EXPECT_EQ(CellAt(GameBoard, "e5"), EmptyCell);
    EXPECT_EQ(MoveNumber, 2);
}

TEST(PlayerEnPassant, OnlyRightAfterTheDoubleStep) {
    // The player makes another move first: the chance is gone.
    testboards::StartGameAt("rnbqkbnr/pppppppp/8/4P3/8/8/PPPP1PPP/RNBQKBNR");
    ComputerPlays("d7", "d5");
    ASSERT_EQ(ChessUserMove(Sq("a2"), Sq("a3")), 0);
    ComputerPlays("h7", "h6");
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("d6")), 6);
    EXPECT_EQ(ChessUserMove(Sq("e5"), Sq("d6")), 7);

    // A single step from d6 is not a double step.
    testboards::StartGameAt("rnbqkbnr/ppp1pppp/3p4/4P3/8/8/PPPP1PPP/RNBQKBNR");
    ComputerPlays("d6", "d5");
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("d6")), 6);

    // Nor is a capture onto d5.
    testboards::StartGameAt("rnbqkbnr/pp1ppppp/2p5/3NP3/8/8/PPPP1PPP/R1BQKBNR");
    ComputerPlays("c6", "d5");
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("d6")), 6);

    // With no earlier position (MoveNumber 0) nothing has just moved.
    testboards::StartGameAt("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(IsEnPassantCapture(5, 5, 4, 6, static_cast<std::int16_t>(Sq("e5"))), 0);
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("d6")), 6);
}

TEST(PlayerEnPassant, CaptureOfTheCheckingPawnIsAllowed) {
    // b7-b5 checks the king on a4; c5xb6 removes the checking pawn.
    testboards::StartGameAt("1r5k/1p6/8/2P5/K7/7r/8/4b3");
    ComputerPlays("b7", "b5");
    EXPECT_EQ(ChessIsAllowed(Sq("c5"), Sq("b6")), 4);
    EXPECT_TRUE(SameBoard(WorkBoard, GameBoard));
    EXPECT_EQ(ChessIsAllowed(Sq("c5"), Sq("c6")), 8);
    EXPECT_EQ(ChessUserMove(Sq("c5"), Sq("b6")), 0);
    EXPECT_EQ(testboards::FenOf(GameBoard), "1r5k/8/1P6/8/K7/7r/8/4b3");
}

TEST(PlayerEnPassant, CaptureThatOpensTheKingsRowIsRefused) {
    // With both pawns gone from row 5 the rook on h5 would see the king on a5.
    testboards::StartGameAt("7k/3p4/8/K3P2r/8/8/8/8");
    ComputerPlays("d7", "d5");
    const Board game = GameBoard;
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("d6")), 6);
    // WorkBoard holds the position after the bare pawn move, the captured pawn still there.
    EXPECT_EQ(testboards::FenOf(WorkBoard), "7k/8/3P4/K2p3r/8/8/8/8");
    EXPECT_EQ(ChessUserMove(Sq("e5"), Sq("d6")), 7);
    EXPECT_TRUE(SameBoard(GameBoard, game));
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(ChessIsAllowed(Sq("e5"), Sq("e6")), 5);
}

TEST(PlayerCastling, VerdictsOnPreparedPositions) {
    struct Case {
        const char* placement;
        const char* to;
        std::int32_t verdict;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K2R", "g1", 3},
        {"4k3/8/8/8/8/8/8/R3K2R", "c1", 3},
        {"4k3/8/8/8/8/8/7p/R3K2R", "g1", 6}, // the pawn on h2 attacks g1
        {"4k3/8/8/8/8/8/7p/R3K2R", "c1", 3},
        {"4k3/8/8/8/8/8/1p6/R3K2R", "c1", 6}, // the pawn on b2 attacks c1
        {"4k3/8/8/8/8/8/1p6/R3K2R", "g1", 3},
        {"4k3/8/8/8/8/8/p7/R3K2R", "c1", 3}, // b1 attacked but empty
        {"4k3/8/8/8/8/n7/8/R3K2R", "c1", 3}, // the same by a knight
        {"4k3/8/b7/8/8/8/8/R3K2R", "g1", 6}, // the bishop sees f1
        {"4k3/8/b7/8/8/8/8/R3K2R", "c1", 3},
        {"4k3/8/8/8/8/8/6p1/R3K2R", "g1", 6}, // g1 reached by the pawn's step
        {"4r1k1/8/8/8/8/8/8/R3K2R", "g1", 8}, // in check
        {"4r1k1/8/8/8/8/8/8/R3K2R", "c1", 8},
        {"4k3/8/8/8/8/8/8/R3K1NR", "g1", 6}, // the knight is in the way
        {"4k3/8/8/8/8/8/8/RN2K2R", "c1", 6},
        {"4k3/8/8/8/8/8/8/4K3", "g1", 6},   // no rook
        {"4k3/8/8/8/8/8/8/r3K2R", "c1", 8}, // the computer's rook in the corner checks
    };
    for (const Case& c : cases) {
        testboards::StartGameAt(c.placement);
        const Board game = GameBoard;
        EXPECT_EQ(ChessIsAllowed(Sq("e1"), Sq(c.to)), c.verdict) << c.placement << " e1-" << c.to;
        EXPECT_TRUE(SameBoard(GameBoard, game));
        EXPECT_EQ(PlayerCastlingRights.KingSide, 1);
        EXPECT_EQ(PlayerCastlingRights.QueenSide, 1);
        const bool allowed = c.verdict == 3;
        EXPECT_EQ(ChessUserMove(Sq("e1"), Sq(c.to)), allowed ? 0 : 7) << c.placement;
        EXPECT_EQ(MoveNumber, allowed ? 1 : 0);
    }
}

TEST(PlayerCastling, PlayedCastlingMovesKingAndRookAndClearsTheFlags) {
    testboards::StartGameAt("r3k2r/8/8/8/8/8/8/R3K2R");
    ASSERT_EQ(ChessUserMove(Sq("e1"), Sq("g1")), 0);
    EXPECT_EQ(testboards::FenOf(GameBoard), "r3k2r/8/8/8/8/8/8/R4RK1");
    EXPECT_EQ(StateHistory[1].PlayerKingSide, 0);
    EXPECT_EQ(StateHistory[1].PlayerQueenSide, 0);
    EXPECT_EQ(StateHistory[1].ComputerKingSide, 1);

    testboards::StartGameAt("r3k2r/8/8/8/8/8/8/R3K2R");
    ASSERT_EQ(ChessUserMove(Sq("e1"), Sq("c1")), 0);
    EXPECT_EQ(testboards::FenOf(GameBoard), "r3k2r/8/8/8/8/8/8/2KR3R");
    EXPECT_EQ(PlayerCastlingRights.KingSide, 0);
    EXPECT_EQ(PlayerCastlingRights.QueenSide, 0);

    // A cleared flag refuses the castling although king and rook stand at home.
    testboards::StartGameAt("r3k2r/8/8/8/8/8/8/R3K2R");
    PlayerCastlingRights.KingSide = 0;
    EXPECT_EQ(ChessIsAllowed(Sq("e1"), Sq("g1")), 6);
    EXPECT_EQ(ChessIsAllowed(Sq("e1"), Sq("c1")), 3);
}

TEST(PlayerMoves, MovesThatLeaveTheKingAttackedAreRefused) {
    struct Case {
        const char* placement;
        const char* from;
        const char* to;
        std::int32_t verdict;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/4r3/4K3", "e1", "e2", 5}, // the king takes the checking rook
        {"4k3/8/8/8/8/8/4r3/4K3", "e1", "d2", 8}, // along the rook's row
        {"4k3/8/8/8/8/8/4r3/4K3", "e1", "d1", 5},
        {"4k3/4r3/8/8/8/8/4B3/4K3", "e2", "d3", 6}, // the bishop is pinned
        {"4k3/4r3/8/8/8/8/4R3/4K3", "e2", "e7", 5}, // the pinned rook takes the pinner
        {"4k3/8/8/8/8/8/3p4/4K3", "e1", "e2", 5},   // out of the pawn's check
        {"4k3/8/8/8/8/8/3p4/4K3", "e1", "c1", 8},
        {"4k3/8/8/8/8/8/3P4/4K3", "d2", "d2", 6},  // no move at all
        {"4k3/8/8/8/8/8/3PP3/4K3", "d2", "e2", 6}, // onto the player's own piece
        {"8/8/8/8/8/8/8/3k1K2", "f1", "e1", 6},    // beside the computer's king
    };
    for (const Case& c : cases) {
        testboards::StartGameAt(c.placement);
        EXPECT_EQ(ChessIsAllowed(Sq(c.from), Sq(c.to)), c.verdict)
            << c.placement << " " << c.from << "-" << c.to;
    }
}

TEST(PlayerMoves, SquareNumbersOffTheBoardChangeNothing) {
    testboards::StartGameAt("4k3/8/8/8/8/8/4r3/4K3"); // in check, so ChessIsAllowed says 8
    // A WorkBoard with marks of its own shows that neither call touches it.
    WorkBoard = GameBoard;
    At(WorkBoard, 1, 1) = PlayerQueen;
    const Board work = WorkBoard;
    const Board game = GameBoard;
    const std::int32_t outside[] = {-1, 64, 65, -8, 100, 4096, INT_MIN, INT_MAX};
    for (std::int32_t n : outside) {
        EXPECT_EQ(ChessIsAllowed(n, Sq("e2")), 8) << n;
        EXPECT_EQ(ChessIsAllowed(Sq("e1"), n), 8) << n;
        EXPECT_EQ(ChessUserMove(n, Sq("e2")), 7) << n;
        EXPECT_EQ(ChessUserMove(Sq("e1"), n), 7) << n;
    }
    EXPECT_TRUE(SameBoard(WorkBoard, work));
    EXPECT_TRUE(SameBoard(GameBoard, game));
    EXPECT_EQ(MoveNumber, 0);

    testboards::StartGameAt("4k3/8/8/8/8/8/8/4K3");
    EXPECT_EQ(ChessIsAllowed(-1, -1), 6);
}

TEST(PlayerMoves, GameOverAnswersAtOnce) {
    for (const std::int16_t state : {StatePlayerHasNoMove, StateComputerHasNoMove}) {
        StartNewGame(-1, 0);
        GameState = state;
        const Board game = GameBoard;
        const std::int32_t isAllowed = state == StatePlayerHasNoMove ? 2 : 1;
        for (const std::int32_t from : {Sq("e2"), Sq("g1"), -1, 64}) {
            EXPECT_EQ(ChessIsAllowed(from, Sq("e4")), isAllowed);
            EXPECT_EQ(ChessUserMove(from, Sq("e4")), isAllowed);
        }
        EXPECT_TRUE(SameBoard(GameBoard, game));
        EXPECT_EQ(MoveNumber, 0);
    }
}

TEST(PlayerMoves, PawnOnTheFarRowBecomesAQueenAlsoWhenCapturing) {
    testboards::StartGameAt("rn2k3/1P6/8/8/8/8/8/4K3");
    EXPECT_EQ(ChessIsAllowed(Sq("b7"), Sq("a8")), 5);
    EXPECT_EQ(ChessIsAllowed(Sq("b7"), Sq("b8")), 6);
    ASSERT_EQ(ChessUserMove(Sq("b7"), Sq("a8")), 0);
    EXPECT_EQ(CellAt(GameBoard, "a8"), PlayerQueen);
    EXPECT_EQ(CellAt(PositionHistory[1], "a8"), PlayerQueen);
}
