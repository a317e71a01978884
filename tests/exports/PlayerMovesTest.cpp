// The player's moves through the library's exports: verdicts, playing,
// castling, promotion, take-back, refused squares and the full history.
#include "EngineLibrary.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Sq turns "e2" (column letter a..h = 1..8, row digit) into the 0..63 numbering.
int32_t Sq(const char* name) {
    const int column = name[0] - 'a' + 1;
    const int row = name[1] - '0';
    return (8 - row) * 8 + column - 1;
}

// Cell reads GameBoard at "e2" through ChessGetBoard.
int32_t Cell(const EngineLibrary& e, const char* name) {
    return e.GetBoard(name[0] - 'a', name[1] - '1');
}

void Play(const EngineLibrary& e, const char* from, const char* to) {
    ASSERT_EQ(e.UserMove(Sq(from), Sq(to)), 0) << from << "-" << to;
}

} // namespace

TEST(PlayerMovesExport, VerdictsFromTheInitialPosition) {
    const EngineLibrary& e = Engine();
    e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, "");
    struct Case {
        const char* from;
        const char* to;
        int32_t verdict;
    };
    const Case cases[] = {
        {"e2", "e4", 5}, {"e2", "e3", 5}, {"e2", "e5", 6},
        {"g1", "f3", 5}, {"g1", "h3", 5}, {"g1", "e2", 6}, // onto the player's own pawn
        {"e4", "e5", 6},                                   // empty origin
        {"e7", "e5", 6},                                   // the computer's pawn
        {"e1", "g1", 6}, // castling through the player's own pieces
        {"a1", "a3", 6}, {"d1", "h5", 6}, {"e2", "e2", 6},
    };
    const std::vector<int32_t> before = ReadBoard(e);
    for (const Case& c : cases) {
        EXPECT_EQ(e.IsAllowed(Sq(c.from), Sq(c.to)), c.verdict) << c.from << "-" << c.to;
    }
    EXPECT_EQ(ReadBoard(e), before);
    EXPECT_EQ(e.MoveBack(), 0); // nothing was recorded
}

TEST(PlayerMovesExport, PlayedMoveIsOnTheBoardAndRefusedMoveChangesNothing) {
    const EngineLibrary& e = Engine();
    e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, "");
    EXPECT_EQ(e.UserMove(Sq("e2"), Sq("e5")), 7);
    EXPECT_EQ(e.UserMove(Sq("e7"), Sq("e5")), 7);
    EXPECT_EQ(Cell(e, "e2"), CORVANE_PLAYER_PAWN);
    EXPECT_EQ(e.UserMove(Sq("e2"), Sq("e4")), 0);
    EXPECT_EQ(Cell(e, "e4"), CORVANE_PLAYER_PAWN);
    EXPECT_EQ(Cell(e, "e2"), 0);
    EXPECT_EQ(e.MoveBack(), 0); // one half-move only
    EXPECT_EQ(e.UserMove(Sq("d2"), Sq("d4")), 0);
    EXPECT_EQ(e.MoveBack(), 1);
    EXPECT_EQ(Cell(e, "e4"), 0);
    EXPECT_EQ(Cell(e, "e2"), CORVANE_PLAYER_PAWN);
}

TEST(PlayerMovesExport, SquaresOffTheBoardAreRefused) {
    const EngineLibrary& e = Engine();
    e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, "");
    const std::vector<int32_t> before = ReadBoard(e);
    for (int32_t outside : {-1, CORVANE_SQUARES, 65, -64, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(e.IsAllowed(outside, Sq("e4")), 6) << outside;
        EXPECT_EQ(e.IsAllowed(Sq("e2"), outside), 6) << outside;
        EXPECT_EQ(e.UserMove(outside, Sq("e4")), 7) << outside;
        EXPECT_EQ(e.UserMove(Sq("e2"), outside), 7) << outside;
        EXPECT_EQ(e.UserMove(outside, outside), 7) << outside;
    }
    EXPECT_EQ(ReadBoard(e), before);
    // The generators still find the border where it belongs.
    EXPECT_EQ(e.IsAllowed(Sq("b1"), Sq("c3")), 5);
    EXPECT_EQ(e.IsAllowed(Sq("a2"), Sq("a4")), 5);
    EXPECT_EQ(e.UserMove(Sq("h2"), Sq("h4")), 0);
}

TEST(PlayerMovesExport, KingSideCastlingIsPlayedAndTakenBack) {
    const EngineLibrary& e = Engine();
    e.NewGame(1, 0, "");
    Play(e, "g1", "f3");
    Play(e, "e2", "e3");
    Play(e, "f1", "e2");
    EXPECT_EQ(e.IsAllowed(Sq("e1"), Sq("g1")), 3);
    // A king that leaves and comes back has lost the right for good...
    Play(e, "e1", "f1");
    Play(e, "f1", "e1");
    EXPECT_EQ(e.IsAllowed(Sq("e1"), Sq("g1")), 6);
    EXPECT_EQ(e.UserMove(Sq("e1"), Sq("g1")), 7);
    // ...until the take-back returns to before it left.
    EXPECT_EQ(e.MoveBack(), 1);
    EXPECT_EQ(e.IsAllowed(Sq("e1"), Sq("g1")), 3);
    EXPECT_EQ(e.UserMove(Sq("e1"), Sq("g1")), 0);
    const int32_t row1[8] = {CORVANE_PLAYER_ROOK,  CORVANE_PLAYER_KNIGHT, CORVANE_PLAYER_BISHOP,
                             CORVANE_PLAYER_QUEEN, CORVANE_EMPTY,         CORVANE_PLAYER_ROOK,
                             CORVANE_PLAYER_KING,  CORVANE_EMPTY};
    for (int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(e.GetBoard(x, 0), row1[x]) << x;
    }
    Play(e, "a2", "a3");
    EXPECT_EQ(e.MoveBack(), 1);
    EXPECT_EQ(Cell(e, "e1"), CORVANE_PLAYER_KING);
    EXPECT_EQ(Cell(e, "h1"), -50);
    EXPECT_EQ(e.IsAllowed(Sq("e1"), Sq("g1")), 3);
}

TEST(PlayerMovesExport, QueenSideCastlingNeedsAllThreeSquaresEmpty) {
    const EngineLibrary& e = Engine();
    e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, "");
    Play(e, "d2", "d4");
    Play(e, "d1", "d3");
    Play(e, "c1", "d2");
    EXPECT_EQ(e.IsAllowed(Sq("e1"), Sq("c1")), 6); // the knight is still on b1
    Play(e, "b1", "a3");
    EXPECT_EQ(e.IsAllowed(Sq("e1"), Sq("c1")), 3);
    EXPECT_EQ(e.UserMove(Sq("e1"), Sq("c1")), 0);
    EXPECT_EQ(Cell(e, "c1"), CORVANE_PLAYER_KING);
    EXPECT_EQ(Cell(e, "d1"), -50);
    EXPECT_EQ(Cell(e, "a1"), 0);
    EXPECT_EQ(Cell(e, "e1"), 0);
}

TEST(PlayerMovesExport, PawnReachingTheFarRowBecomesAQueen) {
    const EngineLibrary& e = Engine();
    e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, "");
    Play(e, "a2", "a4");
    Play(e, "a4", "a5");
    Play(e, "a5", "a6");
    EXPECT_EQ(e.IsAllowed(Sq("a6"), Sq("a7")), 6); // the computer's pawn blocks
    Play(e, "a6", "b7");
    EXPECT_EQ(e.IsAllowed(Sq("b7"), Sq("a8")), 5);
    EXPECT_EQ(e.IsAllowed(Sq("b7"), Sq("c8")), 5);
    EXPECT_EQ(e.IsAllowed(Sq("b7"), Sq("b8")), 6); // straight onto the knight
    Play(e, "b7", "a8");
    EXPECT_EQ(Cell(e, "a8"), -90);
    // The new queen moves as a queen: sideways onto the knight.
    EXPECT_EQ(e.IsAllowed(Sq("a8"), Sq("b8")), 5);
}

TEST(PlayerMovesExport, FullHistoryRefusesFurtherMoves) {
    const EngineLibrary& e = Engine();
    e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, "");
    // 500 half-moves fill the history (the engine does not check whose turn it is).
    for (int i = 0; i < 250; ++i) {
        ASSERT_EQ(e.UserMove(Sq("g1"), Sq("f3")), 0) << i;
        ASSERT_EQ(e.UserMove(Sq("f3"), Sq("g1")), 0) << i;
    }
    const std::vector<int32_t> before = ReadBoard(e);
    // The verdict is still the rules' own; playing it is refused.
    EXPECT_EQ(e.IsAllowed(Sq("g1"), Sq("f3")), 5);
    EXPECT_EQ(e.UserMove(Sq("g1"), Sq("f3")), 7);
    EXPECT_EQ(e.UserMove(Sq("e2"), Sq("e4")), 7);
    EXPECT_EQ(ReadBoard(e), before);
    EXPECT_EQ(e.GetGamestate(), 0);
    // A take-back makes room again.
    EXPECT_EQ(e.MoveBack(), 1);
    EXPECT_EQ(e.UserMove(Sq("e2"), Sq("e4")), 0);
    EXPECT_EQ(e.UserMove(Sq("d2"), Sq("d4")), 0);
    EXPECT_EQ(e.UserMove(Sq("c2"), Sq("c4")), 7);
}
