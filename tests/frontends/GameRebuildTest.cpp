// The moves of a game rebuilt from its positions alone, over whole random
// games: the same standard notation as the moves played, checks, mates and
// promotions included, and a position that follows from none starting the
// list again.
#include "GameRebuild.h"
#include "ChessRules.h"
#include "MoveNotation.h"
#include "PositionFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace frontend;

TEST(GameRebuild, MovesFromPositionsEqualTheMovesPlayedOverRandomGames) {
    std::mt19937 random(20270103);
    for (int round = 0; round < 30; ++round) {
        std::vector<ChessPosition> positions{StartPosition()};
        std::vector<std::string> played;
        for (int ply = 0; ply < 200; ++ply) {
            const std::vector<ChessMove> moves = LegalMoves(positions.back());
            if (moves.empty()) {
                break;
            }
            const ChessMove move = moves[random() % moves.size()];
            played.push_back(SanText(positions.back(), move));
            ChessPosition next = positions.back();
            ApplyMove(next, move);
            positions.push_back(next);
        }
        GameRecord game;
        game.turn.playerWhite = round % 2 == 0;
        game.turn.halfMoves = static_cast<int>(positions.size()) - 1;
        EXPECT_EQ(RebuildMoves(game, positions, 0, 0), 0) << "round " << round;
        ASSERT_EQ(game.moves.size(), played.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            ASSERT_TRUE(game.moves[i].moved);
            EXPECT_EQ(game.moves[i].facts.san, played[i]) << "round " << round << " ply " << i;
            EXPECT_EQ(game.moves[i].byPlayer, (i % 2 == 0) == game.turn.playerWhite);
        }
        ASSERT_EQ(game.positions.size(), positions.size());
        EXPECT_EQ(game.positions.back().square, positions.back().square);
    }
}

TEST(GameRebuild, APositionThatFollowsFromNoneStartsTheListAgain) {
    std::vector<ChessPosition> positions{StartPosition()};
    for (const char* text : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"}) {
        ChessPosition next = positions.back();
        ApplyMove(next, fixtures::Move(text));
        positions.push_back(next);
    }
    // Half-move 3 edited by hand: a white pawn vanishes with the knight's move.
    for (std::size_t h = 3; h < positions.size(); ++h) {
        PutPiece(positions[h], fixtures::Named("a2"), '.');
    }
    GameRecord game;
    game.turn.playerWhite = true;
    game.turn.halfMoves = 5;
    EXPECT_EQ(RebuildMoves(game, positions, 0, 0), 3);
    EXPECT_EQ(game.firstListed, 3);
    EXPECT_EQ(NumberedMoves(game), (std::vector<std::string>{"2... Nc6", "3. Bb5"}));
    // The computer's search that found no move repeats the position on its half-move.
    std::vector<ChessPosition> stuck{StartPosition()};
    ChessPosition next = stuck.back();
    ApplyMove(next, fixtures::Move("e2e4"));
    stuck.push_back(next);
    stuck.push_back(next);
    EXPECT_EQ(RebuildMoves(game, stuck, 0, 0), 0);
    ASSERT_EQ(game.moves.size(), 2u);
    EXPECT_FALSE(game.moves[1].moved);
    EXPECT_TRUE(game.positions.back().whiteToMove);
    // The same repetition on the player's half-move follows from nothing.
    game.turn.playerWhite = false;
    EXPECT_EQ(RebuildMoves(game, stuck, 0, 0), 2);
}
