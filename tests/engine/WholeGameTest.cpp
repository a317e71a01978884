// Whole games through the twelve calls at every level, with take-backs: every
// computer's move must be a legal chess move from the position before it (its
// promotion always to a queen), the squares it reports must be the move's,
// GameState 9 must mean the player has no move, and after every half-move
// the history and the castling flags must agree with the board.
#include "ChessOracle.h"
#include "Corvane.h"
#include "state/EngineState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace corvane;

namespace {

std::uint32_t NextRandom(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

int PlayerSquare(int column, int row) {
    return SquareNumber(column, row);
}

// ExpectConsistentRecord: the last history entry is the board, its state record
// holds the game state and the flags, and a flag still set has its king and rook at home.
void ExpectConsistentRecord(const std::string& where) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            ASSERT_EQ(At(PositionHistory[MoveNumber], column, row), At(GameBoard, column, row))
                << where << " at (" << column << ", " << row << ")";
        }
    }
    const StateRecord& record = StateHistory[MoveNumber];
    EXPECT_EQ(record.State, GameState) << where;
    EXPECT_EQ(record.ComputerKingSide, ComputerCastlingRights.KingSide) << where;
    EXPECT_EQ(record.ComputerQueenSide, ComputerCastlingRights.QueenSide) << where;
    EXPECT_EQ(record.PlayerKingSide, PlayerCastlingRights.KingSide) << where;
    EXPECT_EQ(record.PlayerQueenSide, PlayerCastlingRights.QueenSide) << where;
    const bool computerKingHome = At(GameBoard, 5, 8) == ComputerKing;
    const bool playerKingHome = At(GameBoard, 5, 1) == PlayerKing;
    if (ComputerCastlingRights.KingSide == 1) {
        EXPECT_TRUE(computerKingHome && At(GameBoard, 8, 8) == ComputerRook) << where;
    }
    if (ComputerCastlingRights.QueenSide == 1) {
        EXPECT_TRUE(computerKingHome && At(GameBoard, 1, 8) == ComputerRook) << where;
    }
    if (PlayerCastlingRights.KingSide == 1) {
        EXPECT_TRUE(playerKingHome && At(GameBoard, 8, 1) == PlayerRook) << where;
    }
    if (PlayerCastlingRights.QueenSide == 1) {
        EXPECT_TRUE(playerKingHome && At(GameBoard, 1, 1) == PlayerRook) << where;
    }
}

// The squares ChessCompFrom and ChessCompTo give for a move: castling reports
// the rook's square and the king's new one on column 8's side, the king's
// square and the rook's new one on column 1's side.
void ExpectReportedSquares(const oracle::Move& move, const std::string& where) {
    std::int32_t from = ComputerSquareNumber(move.FromColumn, move.FromRow);
    std::int32_t to = ComputerSquareNumber(move.ToColumn, move.ToRow);
    if (move.Castling) {
        from = move.ToColumn == 7 ? ComputerSquareNumber(8, 8) : ComputerSquareNumber(5, 8);
        to = move.ToColumn == 7 ? ComputerSquareNumber(7, 8) : ComputerSquareNumber(4, 8);
    }
    EXPECT_EQ(ChessCompFrom(), from) << where;
    EXPECT_EQ(ChessCompTo(), to) << where;
}

bool OnlySpecialMoves(const std::vector<oracle::Move>& moves) {
    for (const oracle::Move& m : moves) {
        if (!m.Castling && !m.EnPassant) {
            return false;
        }
    }
    return true;
}

// PlayGame plays up to halfMoves half-moves; the player's moves are chosen
// pseudo-randomly among his legal ones, and every few turns two half-moves
// are taken back.
void PlayGame(int level, bool computerOpens, std::uint32_t seed, int halfMoves) {
    ASSERT_EQ(ChessNewGame(computerOpens ? 1 : -1, level, ""), 1);
    bool computerToMove = computerOpens;
    int turns = 0;
    for (int h = 0; h < halfMoves; ++h) {
        const std::string where = "level " + std::to_string(level) + " seed " +
                                  std::to_string(seed) + " half-move " +
                                  std::to_string(MoveNumber + 1);
        if (computerToMove) {
            const oracle::Position before = oracle::PositionOfGame(oracle::Mover::Computer);
            const Board boardBefore = GameBoard;
            const std::int32_t destination = ChessCompSearch();
            const int state = ChessGetGamestate();
            ExpectConsistentRecord(where);
            if (state == StateComputerHasNoMove) {
                EXPECT_EQ(destination, 64) << where;
                EXPECT_TRUE(oracle::SameSquares(before, boardBefore)) << where;
                for (int i = 0; i < BoardCells; ++i) {
                    ASSERT_EQ(GameBoard.Cells[i], boardBefore.Cells[i]) << where;
                }
                return;
            }
            oracle::Move move{};
            ASSERT_TRUE(oracle::IsLegalSuccessor(before, GameBoard, &move))
                << where << ": not a legal move of the computer's";
            ExpectReportedSquares(move, where);
            EXPECT_EQ(destination, ChessCompTo()) << where;
            const std::vector<oracle::Move> replies =
                oracle::LegalMoves(oracle::PositionOfGame(oracle::Mover::Player));
            if (state == StatePlayerHasNoMove) {
                EXPECT_TRUE(OnlySpecialMoves(replies)) << where << ": 9 with a move left";
                return;
            }
            EXPECT_FALSE(replies.empty()) << where << ": the player has no move, state " << state;
            computerToMove = false;
            continue;
        }
        ++turns;
        if (turns % 7 == 0 && MoveNumber >= 2) {
            ASSERT_EQ(ChessMoveBack(), 1) << where;
            ExpectConsistentRecord(where + " after take-back");
        }
        const std::vector<oracle::Move> moves =
            oracle::LegalMoves(oracle::PositionOfGame(oracle::Mover::Player));
        std::vector<oracle::Move> playable;
        for (const oracle::Move& m : moves) {
            if (m.Promotion == 0 || m.Promotion == PlayerQueen) {
                playable.push_back(m);
            }
        }
        if (playable.empty()) {
            return;
        }
        const oracle::Move& m = playable[NextRandom(seed) % playable.size()];
        ASSERT_EQ(
            ChessUserMove(PlayerSquare(m.FromColumn, m.FromRow), PlayerSquare(m.ToColumn, m.ToRow)),
            0)
            << where << " " << oracle::MoveName(m);
        ExpectConsistentRecord(where);
        computerToMove = true;
    }
}

} // namespace

TEST(WholeGame, LevelZeroComputerMovesAreLegal) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        PlayGame(0, seed % 2 == 0, seed, 160);
    }
}

TEST(WholeGame, LevelOneComputerMovesAreLegal) {
    for (std::uint32_t seed = 11; seed <= 20; ++seed) {
        PlayGame(1, seed % 2 == 0, seed, 160);
    }
}

TEST(WholeGame, LevelTwoComputerMovesAreLegal) {
    for (std::uint32_t seed = 21; seed <= 26; ++seed) {
        PlayGame(2, seed % 2 == 0, seed, 80);
    }
}
