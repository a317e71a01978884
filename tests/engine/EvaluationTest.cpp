// The evaluation by phase, the phase rules and the material count.
#include "search/Evaluation.h"
#include "TestBoards.h"
#include "movegen/AttackMap.h"
#include "state/EngineState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;
using testboards::PlaceFen;

namespace {

double EvaluateAt(const char* placement, int state) {
    Board board;
    PlaceFen(board, placement);
    FindKings(board);
    GameState = static_cast<std::int16_t>(state);
    return EvaluatePosition(board);
}

// The score a piece adds in a phase: the board with it minus the board without it.
double PieceWorth(const char* with, const char* without, int state) {
    return EvaluateAt(with, state) - EvaluateAt(without, state);
}

} // namespace

TEST(Evaluation, InitialPositionScoresMaterialPlusFourHomePawns) {
    EXPECT_DOUBLE_EQ(EvaluateAt(testboards::InitialPlacement, 1), 5002.0);
    EXPECT_EQ(EvaluateAt(testboards::InitialPlacement, 9), 5000.0);
    EXPECT_EQ(EvaluateAt(testboards::InitialPlacement, 10), 5000.0);
    Board board;
    PlaceFen(board, testboards::InitialPlacement);
    EXPECT_EQ(CountMaterial(board), 5000.0);
}

TEST(Evaluation, LostKingDecidesTheSignInEveryPhase) {
    for (int state : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}) {
        EXPECT_LT(EvaluateAt("rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", state), 0.0) << state;
        EXPECT_GT(EvaluateAt("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR", state), 10000.0)
            << state;
    }
}

TEST(Evaluation, OpeningBonusesAreSinglePrecisionConstants) {
    // A player's pawn on (4, 4) facing the computer's pawn on (4, 5) earns 0.2f in phase 1.
    const double worth = PieceWorth("4k3/8/8/3p4/3P4/8/8/4K3", "4k3/8/8/3p4/8/8/8/4K3", 1);
    EXPECT_NEAR(worth, -10.0 + static_cast<double>(0.2f), 1e-11);
    EXPECT_GT(std::fabs(worth - (-10.0 + 0.2)), 1e-9);
    // A knight on (6, 6) earns 0.9f in phase 2 and 1.2f in phase 3, 1 in phase 4.
    EXPECT_NEAR(PieceWorth("4k3/8/5n2/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3", 2),
                30.0 + static_cast<double>(0.9f), 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/5n2/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3", 3),
                30.0 + static_cast<double>(1.2f), 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/5n2/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3", 4), 31.0, 1e-11);
    // In the opening phases a computer pawn beyond row 5 costs 10.
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/3p4/8/8/4K3", "4k3/8/8/8/8/8/8/4K3", 2), 0.0, 1e-11);
}

TEST(Evaluation, MiddleGameRowTerms) {
    const char* empty = "4k3/8/8/8/8/8/8/4K3";
    // Knights and bishops get the row term twice, other pieces once.
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/8/n7/8/4K3", empty, 5), 30.0 + 2.0 / 1.5, 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/b7/8/8/4K3", empty, 5), 32.0 + 2.0 / 1.5, 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/r7/8/8/4K3", empty, 5), 50.0 + 1.0 / 1.5, 1e-11);
    // A pawn on row 7 earns 0.5; below row 5 it costs 3; a pawn behind it diagonally adds 0.5.
    EXPECT_NEAR(PieceWorth("4k3/2p5/8/8/8/8/8/4K3", empty, 5), 10.5, 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/8/2p5/8/4K3", empty, 5), 7.0, 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/1p6/2p5/8/4K3", "4k3/8/8/8/1p6/8/8/4K3", 5), 7.5, 1e-11);
    // A player's piece is pulled toward (4.5, 8): at (1, 1) the distance is sqrt(49 + 12.25).
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/8/8/8/N3K3", empty, 5),
                -30.0 - 1.0 / (1.0 + std::sqrt(61.25)), 1e-11);
}

TEST(Evaluation, LateMiddleGameTerms) {
    const char* empty = "4k3/8/8/8/8/8/8/4K3";
    // Kings on (5, 8) and (5, 1); a computer pawn earns 3 / row.
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/2p5/8/8/4K3", empty, 6), 10.0 + 3.0 / 4.0, 1e-11);
    // A computer rook is pulled toward the player's king, a player's piece toward the computer's.
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/8/8/8/r3K3", empty, 6), 50.0 + 1.0 / 5.0, 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/8/8/8/R3K3", empty, 6), -50.0 - 1.0 / (1.0 + std::sqrt(65.0)),
                1e-11);
}

TEST(Evaluation, EndGamePawnAndKing) {
    // Pawn on (4, 4), player's king on (8, 1): the king behind the pawn earns
    // nothing, beside it or diagonally in front of it 1.
    const double behind = EvaluateAt("8/8/8/3k4/3p4/8/8/7K", 7);
    const double beside = EvaluateAt("8/8/8/8/3pk3/8/8/7K", 7);
    const double inFront = EvaluateAt("8/8/8/8/3p4/4k3/8/7K", 7);
    const double base = 15000.0 - 10000.0 + 10.0 + 15.0 / 4.0 - 3.0 * 8.0;
    EXPECT_NEAR(behind, base + 0.5 / (2.0 + std::sqrt(32.0)), 1e-9);
    EXPECT_NEAR(beside, base + 1.0 + 0.5 / (2.0 + std::sqrt(18.0)), 1e-9);
    EXPECT_NEAR(inFront, base + 1.0 + 0.5 / (2.0 + std::sqrt(13.0)), 1e-9);
}

TEST(Evaluation, EndGameRooksAndQueensOnTheKingsLines) {
    const char* empty = "4k3/8/8/8/8/8/8/4K3";
    // The player's king on (5, 1): a rook on its column gets 10, on its row another 10.
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/4r3/8/8/4K3", empty, 7), 50.0 + 10.0 + 0.5 / 5.0, 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/8/8/8/r3K3", empty, 7), 50.0 + 10.0 + 0.5 / 6.0, 1e-11);
    EXPECT_NEAR(PieceWorth("4k3/8/8/8/8/8/8/q3K3", empty, 7), 90.0 + 5.0 + 0.5 / 6.0, 1e-11);
}

TEST(Evaluation, KingDistancesUseTheStoredSquares) {
    Board board;
    PlaceFen(board, "8/8/8/8/8/8/8/R7"); // no king at all
    GameState = 6;
    ComputerKingColumn = 1;
    ComputerKingRow = 8;
    const double nearKing = EvaluatePosition(board);
    ComputerKingRow = 2;
    const double besideKing = EvaluatePosition(board);
    EXPECT_NEAR(nearKing, -50.0 - 1.0 / 8.0, 1e-11);
    EXPECT_NEAR(besideKing, -50.0 - 1.0 / 2.0, 1e-11);
}

TEST(Evaluation, CastlingTermsInEveryPhase) {
    for (int state : {1, 9}) {
        EXPECT_EQ(EvaluateAt("5rk1/8/8/8/8/8/8/4K3", state) -
                      EvaluateAt("6k1/5r2/8/8/8/8/8/4K3", state),
                  5.0)
            << state;
        EXPECT_EQ(EvaluateAt("2kr4/8/8/8/8/8/8/4K3", state) -
                      EvaluateAt("2k5/3r4/8/8/8/8/8/4K3", state),
                  4.0)
            << state;
    }
}

struct PhaseCase {
    const char* Placement;
    int MoveNumber;
    std::int16_t ColourFlag;
    std::int16_t StateBefore;
    std::int16_t Expected;
};

TEST(ClassifyPhase, RulesInOrder) {
    const PhaseCase cases[] = {
        {"4k3/8/8/8/8/8/8/4K3", 1, 0, 0, 1}, // the opening whatever the pieces
        {testboards::InitialPlacement, 3, 0, 1, 2},
        {testboards::InitialPlacement, 5, 0, 2, 3},
        {testboards::InitialPlacement, 7, 0, 3, 4},
        {testboards::InitialPlacement, 0, 2, 0, 1}, // a loaded colour flag 2 counts one more
        {testboards::InitialPlacement, 9, 0, 4, 5},
        {"rnbqkbnr/8/8/8/8/8/8/RNBQKBNR", 9, 0, 5, 5},       // 16 pieces
        {"rnbqkbn1/8/8/8/8/8/8/RNBQKBNR", 9, 0, 5, 6},       // 15 pieces
        {"4k3/pppp4/8/8/8/8/PPPPPPPP/RNBQKBNR", 9, 0, 5, 7}, // computer 5, total 21
        {"4k3/8/8/8/8/8/8/4K3", 9, 0, 9, 9},                 // a finished game keeps its code
        {"4k3/8/8/8/8/8/8/4K3", 1, 0, 10, 10},
    };
    for (const PhaseCase& c : cases) {
        Board board;
        PlaceFen(board, c.Placement);
        MoveNumber = static_cast<std::int16_t>(c.MoveNumber);
        PlayerColorFlag = c.ColourFlag;
        GameState = c.StateBefore;
        ClassifyPhase(board);
        EXPECT_EQ(GameState, c.Expected) << c.Placement << " at " << c.MoveNumber;
    }
    PlayerColorFlag = 0;
}
