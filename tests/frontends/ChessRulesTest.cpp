// The front ends' rules of chess against the test oracle, written apart from
// them: the legal moves of every position of whole random games, and the
// positions where the rules are easiest to get wrong.
#include "ChessRules.h"
#include "MoveNotation.h"
#include "OracleBridge.h"
#include "PositionFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace frontend;
using fixtures::Fen;

namespace {

std::vector<std::string> Sorted(const std::vector<ChessMove>& moves) {
    std::vector<std::string> names;
    for (const ChessMove& move : moves) {
        names.push_back(CoordinateText(move));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ChessRules, LegalMovesAgreeWithTheOracleOverRandomGames) {
    std::mt19937 random(20261218);
    for (int game = 0; game < 40; ++game) {
        ChessPosition position = StartPosition();
        for (int ply = 0; ply < 160; ++ply) {
            const std::vector<ChessMove> moves = LegalMoves(position);
            ASSERT_EQ(Sorted(moves), Sorted(bridge::OracleMoves(position)))
                << "game " << game << " ply " << ply;
            if (moves.empty()) {
                break;
            }
            const ChessMove move = moves[random() % moves.size()];
            ASSERT_TRUE(ApplyMove(position, move));
        }
    }
}

TEST(ChessRules, PositionsWhereTheRulesAreEasilyMissed) {
    struct Case {
        const char* fen;
        const char* move;
        bool legal;
    };
    const Case cases[] = {
        // Castling: not out of, through or into check; the rights and an empty path.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "e1g1", false},
        {"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1", "e1g1", false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", true},
        {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", "e1c1", false},
        {"4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", "e1g1",
         false}, // f1, which the king passes, is attacked
        {"4k3/8/8/8/4r3/8/8/R3K2R w KQ - 0 1", "e1g1", false}, // in check
        {"4k3/8/8/8/6r1/8/8/R3K2R w KQ - 0 1", "e1g1", false}, // g1 attacked
        {"4k3/8/8/8/1r6/8/8/R3K2R w KQ - 0 1", "e1c1", true},  // b1 may be attacked
        // En passant: only right after the double step, and not when it exposes the king.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", true},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6", false},
        {"8/8/8/r2pP2K/8/8/8/4k3 w - d6 0 1", "e5d6", false}, // both pawns leave the rank
        // A pinned piece stays.
        {"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2c3", false},
        // Promotion to each piece.
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", true},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8", true}, // read as a queen
    };
    for (const Case& c : cases) {
        const ChessPosition position = Fen(c.fen);
        ChessMove move;
        ASSERT_TRUE(ParseCoordinateMove(c.move, move)) << c.move;
        EXPECT_EQ(IsLegalMove(position, move), c.legal) << c.fen << " " << c.move;
        EXPECT_EQ(Sorted(LegalMoves(position)), Sorted(bridge::OracleMoves(position))) << c.fen;
    }
}

TEST(ChessRules, ChecksAndKings) {
    struct Case {
        const char* fen;
        bool whiteInCheck;
        bool blackInCheck;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, false},
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", true, false},  // a pawn checks diagonally forward
        {"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", false, false}, // not straight ahead
        {"4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", false, true},
        {"4k3/8/8/8/8/5n2/8/4K3 w - - 0 1", true, false},
        {"4k3/8/8/8/1b6/2P5/8/4K3 w - - 0 1", false, false}, // blocked
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", false, false},       // no black king
    };
    for (const Case& c : cases) {
        const ChessPosition position = Fen(c.fen);
        EXPECT_EQ(IsInCheck(position, true), c.whiteInCheck) << c.fen;
        EXPECT_EQ(IsInCheck(position, false), c.blackInCheck) << c.fen;
    }
}

// IsLegalMove and FindMoveBetween ask only the piece that moves; over random
// games they must agree with the whole list of legal moves: every move of a
// piece of the side to move to any square is legal exactly when the list
// holds it, and the position after each legal move leads back to that move.
TEST(ChessRules, QuestionsAboutOneMoveAgreeWithTheWholeList) {
    std::mt19937 random(20261219);
    for (int game = 0; game < 12; ++game) {
        ChessPosition position = StartPosition();
        for (int ply = 0; ply < 100; ++ply) {
            const std::vector<ChessMove> legal = LegalMoves(position);
            const auto listed = [&legal](const ChessMove& move) {
                return std::any_of(legal.begin(), legal.end(),
                                   [&move](const ChessMove& m) { return SameMove(m, move); });
            };
            for (int from = 0; from < 64; ++from) {
                const ChessSquare origin{from % 8 + 1, from / 8 + 1};
                const char piece = PieceAt(position, origin);
                if (position.whiteToMove ? !IsWhitePiece(piece) : !IsBlackPiece(piece)) {
                    continue;
                }
                for (int to = 0; to < 64; ++to) {
                    ChessMove move{origin, {to % 8 + 1, to / 8 + 1}, 0};
                    const bool promotes =
                        PieceKind(piece) == 'p' && (move.to.rank == 1 || move.to.rank == 8);
                    ChessMove asked = move;
                    asked.promotion = promotes ? 'q' : 0;
                    ASSERT_EQ(IsLegalMove(position, move), listed(asked))
                        << "game " << game << " ply " << ply << " " << CoordinateText(move);
                }
            }
            for (const ChessMove& move : legal) {
                ChessPosition after = position;
                ASSERT_TRUE(ApplyMove(after, move));
                ChessMove found;
                ASSERT_TRUE(FindMoveBetween(position, after, found)) << CoordinateText(move);
                EXPECT_TRUE(SameMove(found, move))
                    << CoordinateText(move) << " found as " << CoordinateText(found);
            }
            if (legal.empty()) {
                break;
            }
            ASSERT_TRUE(ApplyMove(position, legal[random() % legal.size()]));
        }
    }
}
