// The search: its root sort, the level-0 retry, the end of the
// game, and the fault it must not make (leaving its own king to be taken).
#include "search/MoveSearch.h"
#include "TestBoards.h"
#include "movegen/AttackMap.h"
#include "movegen/MoveGenerators.h"
#include "search/ComputerCastling.h"
#include "search/Evaluation.h"
#include "state/EngineState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace corvane;
using testboards::FenOf;
using testboards::PlaceFen;
using testboards::StartGameAt;

namespace {

// SearchFrom runs the whole search on the position, the computer to move.
void SearchFrom(const char* placement, int level, int moveNumber = 20) {
    StartGameAt(placement, level);
    MoveNumber = static_cast<std::int16_t>(moveNumber);
    for (int h = 1; h <= moveNumber; ++h) {
        CopyBoard(PositionHistory[h], GameBoard);
    }
    SearchComputerMove();
}

} // namespace

TEST(SortSuccessors, ExactExchangeOrderOfEqualScores) {
    // Material only (GameState 9): 10, 20, 20, 30 told apart by where the extra pawns stand.
    GameState = StatePlayerHasNoMove;
    const char* entries[] = {"k7/8/8/8/8/8/p7/K7", "k7/8/8/8/8/8/pp6/K7", "k7/8/8/8/8/8/p1p5/K7",
                             "k7/8/8/8/8/8/ppp5/K7"};
    for (int i = 0; i < 4; ++i) {
        PlaceFen(RootSuccessors[i + 1], entries[i]);
    }
    RootCount = 4;
    SortRootSuccessors();
    // Highest first; the two 20s come out exchanged, as the pairwise procedure leaves them.
    EXPECT_EQ(FenOf(RootSuccessors[1]), entries[3]);
    EXPECT_EQ(FenOf(RootSuccessors[2]), entries[2]);
    EXPECT_EQ(FenOf(RootSuccessors[3]), entries[1]);
    EXPECT_EQ(FenOf(RootSuccessors[4]), entries[0]);
}

TEST(MoveSearch, LevelZeroScoresTheWorstReplyInFull) {
    StartGameAt(testboards::InitialPlacement, 0);
    PrepareSearch();
    PlaceFen(RootSuccessors[1], "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR");
    RootCount = 1;
    SearchRootSuccessors();
    // The kings did not move, so the king squares are still those of the search.
    EXPECT_EQ(ReplyCount, 20);
    Board reply;
    PlaceFen(reply, "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR");
    double lowest = HighestScore;
    for (std::int16_t row = 1; row <= 8; ++row) {
        for (std::int16_t column = 1; column <= 8; ++column) {
            GeneratePlayerMoves(
                reply, column, row,
                [&](std::int16_t tc, std::int16_t tr, std::int16_t fc, std::int16_t fr) {
                    Board after = reply;
                    MovePiece(after, fc, fr, tc, tr);
                    lowest = std::min(lowest, EvaluatePosition(after));
                });
        }
    }
    EXPECT_EQ(Score2, lowest);
    EXPECT_EQ(BestScore, Score2);
    EXPECT_EQ(BestIndex, 1);
}

TEST(MoveSearch, EqualValueDoesNotReplaceTheBest) {
    // Every move of the lone king keeps the material; the first in sorted order wins.
    SearchFrom("8/8/8/3k4/8/8/8/K7", 1);
    EXPECT_EQ(BestIndex, 1);
    EXPECT_EQ(BestScore, 5000.0);
}

TEST(MoveSearch, NoAcceptableMoveAtLevelZeroEndsTheGame) {
    // The computer's king on (8, 8) can only step next to the queen guarded by the player's king.
    const char* mated = "7k/6Q1/6K1/8/8/8/8/8";
    SearchFrom(mated, 0);
    EXPECT_EQ(GameState, StateComputerHasNoMove);
    EXPECT_EQ(SearchLevel, 2);
    EXPECT_EQ(FenOf(GameBoard), mated);
}

TEST(MoveSearch, FailedRetryKeepsTheLevel) {
    const char* mated = "7k/6Q1/6K1/8/8/8/8/8";
    SearchFrom(mated, 1);
    EXPECT_EQ(GameState, StateComputerHasNoMove);
    EXPECT_EQ(SearchLevel, 1);
    EXPECT_EQ(FenOf(GameBoard), mated);
}

TEST(MoveSearch, LostAtLevelOneRetriesAtLevelZero) {
    // Only (8, 7) is safe for the king, and after it the rook mates on column 8:
    // four plies see the king lost, two plies still find the move.
    SearchFrom("7k/5K2/8/8/8/8/8/R7", 1);
    EXPECT_EQ(FenOf(GameBoard), "8/5K1k/8/8/8/8/8/R7");
    EXPECT_EQ(SearchLevel, 1);
    EXPECT_EQ(GameState, StateEndGame);
}

TEST(MoveSearch, MateSetsPlayerHasNoMove) {
    SearchFrom("r6k/8/8/8/8/8/6PP/7K", 1);
    EXPECT_EQ(FenOf(GameBoard), "7k/8/8/8/8/8/6PP/r6K");
    EXPECT_EQ(GameState, StatePlayerHasNoMove);
}

// Won positions from games against another engine, where the computer used to
// stalemate the player's bare king: the king's neighbours were covered by a
// pawn's diagonal onto an empty square or held a defended computer's piece.
TEST(MoveSearch, DoesNotStalemateAKingItCouldMate) {
    const char* const positions[] = {
        "k4r2/P4p2/4pnp1/8/6r1/5K2/8/4q3", // Kxa7 stalemated (the rook on g4 is defended)
        "8/8/5k2/p3p2p/P3K3/2q5/8/8",      // Qb3 stalemated (the pawn on e5 covers d4, f4)
    };
    for (const char* position : positions) {
        for (int level = 0; level <= 2; ++level) {
            SearchFrom(position, level, 100);
            const std::string where = std::string(position) + " level " + std::to_string(level) +
                                      " played " + FenOf(GameBoard);
            ASSERT_NE(GameState, StateComputerHasNoMove) << where;
            if (GameState == StatePlayerHasNoMove) {
                EXPECT_EQ(IsPlayerInCheck(GameBoard), 1) << where << ": stalemate";
            }
        }
    }
}

TEST(MoveSearch, PromotionStoresAQueen) {
    SearchFrom("8/8/8/8/8/k7/p7/7K", 1);
    EXPECT_EQ(At(GameBoard, 1, 1), ComputerQueen);
}

TEST(MoveSearch, CastlingIsAppendedAfterTheOrdinaryMoves) {
    StartGameAt("r3k2r/8/8/8/8/8/8/4K3", 0);
    PrepareSearch();
    for (std::int16_t row = 8; row >= 1; --row) {
        for (std::int16_t column = 1; column <= 8; ++column) {
            GenerateComputerMoves(WorkBoard, column, row, StoreRootSuccessor);
        }
    }
    const int ordinary = RootCount;
    AddComputerCastling();
    ASSERT_EQ(RootCount, ordinary + 1);
    EXPECT_EQ(FenOf(RootSuccessors[RootCount]), "r4rk1/8/8/8/8/8/8/4K3");
}

// RegressionKingCapture: when a mate is coming, a line in which both kings are
// captured scores about 0; the move must still never leave the computer's king
// to be taken at once.
TEST(MoveSearch, RegressionKingLeftInCheckWhenBothKingsFall) {
    for (int level : {0, 1, 2}) {
        SearchFrom("2kr4/p1p2pp1/QpP1pn2/8/Pb3PPr/4P1qP/1P6/R1K2B2", level, 40);
        EXPECT_EQ(FenOf(GameBoard), "1k1r4/p1p2pp1/QpP1pn2/8/Pb3PPr/4P1qP/1P6/R1K2B2") << level;
    }
}

TEST(MoveSearch, MoreThanTwoHundredSuccessorsAreCut) {
    // A side with 218 moves: the lists keep the first 200 and nothing is written past them.
    const char* computerRich = "Kbnn1kb1/PP1q4/q4q2/2q4q/4q3/1q4q1/3q4/r6r";
    const char* playerRich = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1";
    SearchFrom(computerRich, 1);
    EXPECT_EQ(RootCount, LastSuccessor);
    EXPECT_NE(GameState, StateComputerHasNoMove);
    for (int level : {0, 1}) {
        SearchFrom(playerRich, level);
        EXPECT_EQ(ReplyCount, LastSuccessor) << level;
    }
}
