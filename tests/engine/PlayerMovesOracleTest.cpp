// The player's legality against the rules of chess: on positions reached by
// random play (fixed seed) every pair of squares is put to ChessIsAllowed and
// the accepted pairs are compared with the oracle's legal moves; every pair is
// also played with ChessUserMove in a copy of the game. The engine
// promotes only to a queen and has no draw rules; apart from that every
// difference is a fault. Along the way the played moves, the castling rights,
// the no-move test and take-backs are compared with the oracle too.
#include "ChessOracle.h"
#include "Corvane.h"
#include "TestBoards.h"
#include "movegen/AttackMap.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"
#include "state/PlayerNoMove.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace corvane;

namespace {

struct Coverage {
    long Positions = 0;
    long Castlings = 0;  // accepted castlings compared
    long EnPassants = 0; // accepted en passant captures compared
    long Promotions = 0; // promotions played by the player
    long InCheck = 0;    // positions with the player in check
    long NoMove = 0;     // games ended by the no-move test
    long TakeBacks = 0;
};

struct Start {
    const char* Placement;
    oracle::Mover FirstToMove;
};

// Starting points chosen so that random play meets castling, en passant,
// promotion, pins and checks often.
constexpr Start Starts[] = {
    {testboards::InitialPlacement, oracle::Mover::Player},
    {testboards::InitialPlacement, oracle::Mover::Computer},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", oracle::Mover::Player},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", oracle::Mover::Player},
    {"4k3/1p1p1p1p/8/P1P1P1P1/8/8/8/4K3", oracle::Mover::Computer},
    {"r3k2r/8/8/8/8/8/8/R3K2R", oracle::Mover::Player},
    {"r3k2r/1b4p1/8/8/8/8/1P4B1/R3K2R", oracle::Mover::Computer},
    {"4k3/PPP5/8/8/8/8/5ppp/4K3", oracle::Mover::Player},
    // Pawns that attack the king's path of both castlings from beside it.
    {"r3k2r/8/8/8/8/8/1p5p/R3K2R", oracle::Mover::Player},
};
constexpr int GamesPerStart = 6;
constexpr int MaxPlies = 80;

// PickMove draws one legal move of position, castling, en passant and moves
// that leave the other side without a move weighted up so that they occur; a
// promotion is always to a queen, as the engine plays it.
oracle::Move PickMove(const oracle::Position& position, const std::vector<oracle::Move>& legal,
                      std::mt19937& random) {
    std::vector<unsigned> weights;
    unsigned total = 0;
    for (const oracle::Move& move : legal) {
        unsigned weight = 1;
        if (move.Promotion != 0 && move.Promotion != PlayerQueen &&
            move.Promotion != ComputerQueen) {
            weight = 0;
        } else if (oracle::LegalMoves(oracle::Play(position, move)).empty()) {
            weight = 200;
        } else if (move.Castling || move.EnPassant) {
            weight = 40;
        } else if (move.Promotion != 0) {
            weight = 10;
        } else if (move.FromRow - move.ToRow == 2 || move.ToRow - move.FromRow == 2) {
            weight = 4;
        }
        weights.push_back(weight);
        total += weight;
    }
    unsigned draw = static_cast<unsigned>(random() % total);
    for (std::size_t i = 0; i < legal.size(); ++i) {
        if (draw < weights[i]) {
            return legal[i];
        }
        draw -= weights[i];
    }
    return legal.back();
}

void ExpectSameRights(const oracle::Position& expected, const std::string& where) {
    EXPECT_EQ(PlayerCastlingRights.KingSide, expected.PlayerKingSide ? 1 : 0) << where;
    EXPECT_EQ(PlayerCastlingRights.QueenSide, expected.PlayerQueenSide ? 1 : 0) << where;
    EXPECT_EQ(ComputerCastlingRights.KingSide, expected.ComputerKingSide ? 1 : 0) << where;
    EXPECT_EQ(ComputerCastlingRights.QueenSide, expected.ComputerQueenSide ? 1 : 0) << where;
}

// CompareVerdicts puts every pair of squares to ChessIsAllowed and compares
// the verdicts with the oracle's moves; it returns the number of differences.
int CompareVerdicts(const oracle::Position& expected, Coverage& coverage) {
    std::int32_t wanted[64][64];
    const bool inCheck = oracle::InCheck(expected, oracle::Mover::Player);
    for (auto& row : wanted) {
        for (std::int32_t& verdict : row) {
            verdict = inCheck ? 8 : 6;
        }
    }
    for (const oracle::Move& move : oracle::LegalMoves(expected)) {
        wanted[SquareNumber(move.FromColumn, move.FromRow)]
              [SquareNumber(move.ToColumn, move.ToRow)] = move.Castling    ? 3
                                                          : move.EnPassant ? 4
                                                                           : 5;
    }
    const Board before = GameBoard;
    const std::int16_t moveNumber = MoveNumber;
    int differences = 0;
    for (std::int32_t from = 0; from < 64; ++from) {
        for (std::int32_t to = 0; to < 64; ++to) {
            const std::int32_t verdict = ChessIsAllowed(from, to);
            coverage.Castlings += verdict == 3 ? 1 : 0;
            coverage.EnPassants += verdict == 4 ? 1 : 0;
            if (verdict != wanted[from][to] && ++differences <= 5) {
                ADD_FAILURE() << "ChessIsAllowed(" << from << ", " << to << ") gave " << verdict
                              << ", the rules say " << wanted[from][to] << " in "
                              << testboards::FenOf(GameBoard);
            }
        }
    }
    ++coverage.Positions;
    coverage.InCheck += inCheck ? 1 : 0;
    for (int i = 0; i < BoardCells; ++i) {
        EXPECT_EQ(GameBoard.Cells[i], before.Cells[i]) << "ChessIsAllowed changed GameBoard";
    }
    EXPECT_EQ(MoveNumber, moveNumber);
    return differences;
}

// CompareUserMoves plays every pair of squares with ChessUserMove, each in a
// copy of the game (the game is put back after every call), and compares the
// answer and the game after it with the oracle: a legal move is played (a
// promotion to a queen) and recorded with the castling rights of the position
// after it, any other pair is refused and changes nothing. So the checking
// and the playing of a move cannot drift apart. Returns the differences.
int CompareUserMoves(const oracle::Position& expected) {
    const oracle::Move* byPair[64][64] = {};
    const std::vector<oracle::Move> legal = oracle::LegalMoves(expected);
    for (const oracle::Move& move : legal) {
        if (move.Promotion == 0 || move.Promotion == PlayerQueen) {
            byPair[SquareNumber(move.FromColumn, move.FromRow)]
                  [SquareNumber(move.ToColumn, move.ToRow)] = &move;
        }
    }
    const Board board = GameBoard;
    const std::int16_t moveNumber = MoveNumber;
    const std::int16_t state = GameState;
    const CastlingRights player = PlayerCastlingRights;
    const CastlingRights computer = ComputerCastlingRights;
    const Board nextEntry = PositionHistory[moveNumber + 1];
    const StateRecord nextRecord = StateHistory[moveNumber + 1];
    int differences = 0;
    const auto differ = [&](std::int32_t from, std::int32_t to, const std::string& what) {
        if (++differences <= 5) {
            ADD_FAILURE() << "ChessUserMove(" << from << ", " << to << ") " << what << " in "
                          << testboards::FenOf(board);
        }
    };
    for (std::int32_t from = 0; from < 64; ++from) {
        for (std::int32_t to = 0; to < 64; ++to) {
            const oracle::Move* move = byPair[from][to];
            const std::int32_t result = ChessUserMove(from, to);
            if (move == nullptr) {
                if (result != 7) {
                    differ(from, to, "gave " + std::to_string(result) + ", the rules say 7");
                } else if (MoveNumber != moveNumber || !oracle::SameSquares(expected, GameBoard) ||
                           PlayerCastlingRights.KingSide != player.KingSide ||
                           PlayerCastlingRights.QueenSide != player.QueenSide) {
                    differ(from, to, "was refused but changed the game");
                }
            } else {
                const oracle::Position after = oracle::Play(expected, *move);
                if (result != 0) {
                    differ(from, to,
                           "gave " + std::to_string(result) + " for " + oracle::MoveName(*move));
                } else if (MoveNumber != moveNumber + 1 || !oracle::SameSquares(after, GameBoard) ||
                           !oracle::SameSquares(after, PositionHistory[MoveNumber]) ||
                           (PlayerCastlingRights.KingSide == 1) != after.PlayerKingSide ||
                           (PlayerCastlingRights.QueenSide == 1) != after.PlayerQueenSide ||
                           (ComputerCastlingRights.KingSide == 1) != after.ComputerKingSide ||
                           (ComputerCastlingRights.QueenSide == 1) != after.ComputerQueenSide) {
                    differ(from, to,
                           "played " + oracle::MoveName(*move) +
                               " wrongly: " + testboards::FenOf(GameBoard));
                }
            }
            GameBoard = board;
            MoveNumber = moveNumber;
            GameState = state;
            PlayerCastlingRights = player;
            ComputerCastlingRights = computer;
            PositionHistory[moveNumber + 1] = nextEntry;
            StateHistory[moveNumber + 1] = nextRecord;
        }
    }
    return differences;
}

// PlayComputerAs plays the computer's move the way the search hands it over:
// the position goes to GameBoard and WorkBoard, the no-move test runs, then the
// half-move is recorded.
void PlayComputerAs(const oracle::Position& after) {
    oracle::ToBoard(after, GameBoard);
    CopyBoard(WorkBoard, GameBoard);
    TestPlayerNoMove();
    RecordHalfMove();
}

// PlayOneGame plays random legal moves from start, comparing at every step;
// false once too many differences were seen.
bool PlayOneGame(const Start& start, std::mt19937& random, Coverage& coverage) {
    testboards::StartGameAt(start.Placement);
    oracle::Position position = oracle::FromBoard(GameBoard, start.FirstToMove);
    std::vector<oracle::Position> past = {position};
    for (int ply = 0; ply < MaxPlies; ++ply) {
        const std::vector<oracle::Move> legal = oracle::LegalMoves(position);
        const std::string where = testboards::FenOf(GameBoard);
        const oracle::Position fromGame = oracle::PositionOfGame(position.ToMove);
        EXPECT_TRUE(oracle::SameSquares(fromGame, GameBoard));
        EXPECT_EQ(fromGame.EnPassantColumn, position.EnPassantColumn) << where;
        EXPECT_EQ(fromGame.PlayerKingSide, position.PlayerKingSide) << where;
        EXPECT_EQ(fromGame.PlayerQueenSide, position.PlayerQueenSide) << where;
        EXPECT_EQ(fromGame.ComputerKingSide, position.ComputerKingSide) << where;
        EXPECT_EQ(fromGame.ComputerQueenSide, position.ComputerQueenSide) << where;
        if (position.ToMove == oracle::Mover::Player) {
            if (CompareVerdicts(position, coverage) > 0 || CompareUserMoves(position) > 0) {
                return false;
            }
            if (legal.empty()) {
                return true; // only at a start position: otherwise the no-move test ended the game
            }
            const oracle::Move move = PickMove(position, legal, random);
            const std::int32_t played = ChessUserMove(SquareNumber(move.FromColumn, move.FromRow),
                                                      SquareNumber(move.ToColumn, move.ToRow));
            EXPECT_EQ(played, 0) << oracle::MoveName(move) << " in " << where;
            coverage.Promotions += move.Promotion != 0 ? 1 : 0;
            position = oracle::Play(position, move);
            EXPECT_TRUE(oracle::SameSquares(position, GameBoard))
                << oracle::MoveName(move) << " in " << where << " gave "
                << testboards::FenOf(GameBoard);
        } else {
            if (legal.empty()) {
                return true;
            }
            const oracle::Move move = PickMove(position, legal, random);
            const oracle::Position next = oracle::Play(position, move);
            const std::int16_t stateBefore = GameState;
            PlayComputerAs(next);
            EXPECT_TRUE(oracle::IsLegalSuccessor(position, GameBoard));
            position = next;
            const bool noMove = oracle::LegalMoves(position).empty();
            EXPECT_EQ(GameState, noMove ? StatePlayerHasNoMove : stateBefore)
                << "no-move test after " << oracle::MoveName(move) << " in " << where;
            if (GameState == StatePlayerHasNoMove) {
                ++coverage.NoMove;
                EXPECT_EQ(ChessIsAllowed(0, 8), 2);
                EXPECT_EQ(ChessUserMove(0, 8), 2);
                return true;
            }
        }
        ExpectSameRights(position, where);
        past.push_back(position);
        if (past.size() > 3 && random() % 17 == 0) {
            EXPECT_EQ(ChessMoveBack(), 1);
            past.resize(past.size() - 2);
            position = past.back();
            EXPECT_TRUE(oracle::SameSquares(position, GameBoard)) << "take-back";
            ExpectSameRights(position, "take-back");
            ++coverage.TakeBacks;
        }
    }
    return true;
}

} // namespace

TEST(PlayerMovesOracle, AcceptedMovesAreTheLegalMovesOfChess) {
    std::mt19937 random(20261218u);
    Coverage coverage;
    for (const Start& start : Starts) {
        for (int game = 0; game < GamesPerStart; ++game) {
            if (!PlayOneGame(start, random, coverage)) {
                FAIL() << "stopped after the first position with differences";
            }
        }
    }
    std::ostringstream summary;
    summary << coverage.Positions << " positions, " << coverage.Castlings << " castlings, "
            << coverage.EnPassants << " en passant captures, " << coverage.Promotions
            << " promotions, " << coverage.InCheck << " in check, " << coverage.NoMove
            << " games ended without a move, " << coverage.TakeBacks << " take-backs";
    RecordProperty("coverage", summary.str());
    std::printf("%s\n", summary.str().c_str());
    // The fixture must have reached the rules it is meant to compare.
    EXPECT_GT(coverage.Castlings, 0) << summary.str();
    EXPECT_GT(coverage.EnPassants, 0) << summary.str();
    EXPECT_GT(coverage.Promotions, 0) << summary.str();
    EXPECT_GT(coverage.InCheck, 0) << summary.str();
    EXPECT_GT(coverage.NoMove, 0) << summary.str();
}
