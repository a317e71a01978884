// The draw rules on tables of known positions: repetition with and without
// the same castling and en passant rights, the fifty-move count, and the
// material with which no mate is possible.
#include "DrawRules.h"
#include "ChessRules.h"
#include "PositionFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace frontend;
using fixtures::Fen;
using fixtures::Move;

namespace {

// Played: the positions of a game from fen through the moves (blank-separated).
std::vector<ChessPosition> Played(const char* fen, const std::string& moves) {
    std::vector<ChessPosition> positions{Fen(fen)};
    std::istringstream words(moves);
    std::string word;
    while (words >> word) {
        ChessPosition next = positions.back();
        const ChessMove move = Move(word.c_str());
        EXPECT_TRUE(IsLegalMove(next, move)) << fen << " " << word;
        ApplyMove(next, move);
        positions.push_back(next);
    }
    return positions;
}

// FirstDraw: the half-move after which the rules first call a draw, 0 for none.
int FirstDraw(const std::vector<ChessPosition>& positions, DrawRule& rule) {
    for (std::size_t n = 1; n <= positions.size(); ++n) {
        const std::vector<ChessPosition> part(positions.begin(),
                                              positions.begin() + static_cast<std::ptrdiff_t>(n));
        rule = DrawOf(part, 0);
        if (rule != DrawRule::None) {
            return static_cast<int>(n) - 1;
        }
    }
    rule = DrawRule::None;
    return 0;
}

std::string Repeat(const std::string& moves, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += moves + " ";
    }
    return all;
}

} // namespace

TEST(DrawRules, RepetitionCountsSideToMoveCastlingAndEnPassant) {
    const std::string knights = "g1f3 g8f6 f3g1 f6g8";
    struct Case {
        const char* name;
        const char* fen;
        std::string moves;
        int drawAt; // the half-move after which the third repetition stands
    };
    const Case cases[] = {
        {"knights out and back from the start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
         Repeat(knights, 3), 8},
        // The kings' walk loses the rights: the start, with them, counts
        // apart, and the third time comes two half-moves later.
        {"castling rights lost", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -",
         Repeat("e1f1 e8f8 f1e1 f8e8", 3), 10},
        {"no rights to lose", "r3k2r/8/8/8/8/8/8/R3K2R w - -",
         Repeat("e1f1 e8f8 f1e1 f8e8", 3), 8},
        // After e4 black may take en passant once: that position counts apart.
        {"en passant open", "4k1n1/8/8/8/3p4/8/4P3/4K1N1 w - -",
         "e2e4 " + Repeat("g8f6 g1f3 f6g8 f3g1", 3), 10},
        // The same double step with no pawn to take it changes nothing.
        {"en passant without a taker", "4k1n1/8/8/8/8/8/4P3/4K1N1 w - -",
         "e2e4 " + Repeat("g8f6 g1f3 f6g8 f3g1", 3), 9},
        // A taker pinned to its king: the capture is no legal move.
        {"en passant with a pinned taker", "6n1/8/8/8/k2p3Q/8/4P3/4K1N1 w - -",
         "e2e4 " + Repeat("g8f6 g1f3 f6g8 f3g1", 3), 9},
    };
    for (const Case& c : cases) {
        DrawRule rule = DrawRule::None;
        EXPECT_EQ(FirstDraw(Played(c.fen, c.moves), rule), c.drawAt) << c.name;
        EXPECT_EQ(rule, DrawRule::Repetition) << c.name;
    }
    // The same squares with the other side to move are another position.
    const ChessPosition white = Fen("4k3/8/8/8/8/8/8/R3K3 w - -");
    ChessPosition black = white;
    black.whiteToMove = false;
    EXPECT_FALSE(SameForRepetition(white, black));
    EXPECT_EQ(Occurrences({white, black, white, black}), 2);
}

TEST(DrawRules, FiftyMovesWithoutACaptureOrAPawnMove) {
    // Which half-moves start the count again.
    struct Case {
        const char* fen;
        const char* move;
        bool irreversible;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - -", "e2e3", true},          // pawn step
        {"4k3/8/8/8/8/8/4P3/4K3 w - -", "e2e4", true},          // double step
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - -", "e4d5", true},        // pawn takes
        {"k7/4P3/8/8/8/8/8/4K3 w - -", "e7e8", true},           // promotion
        {"4k3/8/8/3q4/8/8/8/3RK3 w - -", "d1d5", true},         // piece takes
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3", "d4e3", true},        // en passant
        {"4k3/8/8/8/8/8/8/R3K3 w Q -", "e1c1", false},          // castling
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1a7", false},          // rook move
    };
    for (const Case& c : cases) {
        const std::vector<ChessPosition> positions = Played(c.fen, c.move);
        EXPECT_EQ(IsIrreversible(positions[0], positions[1]), c.irreversible) << c.fen << " " << c.move;
    }
    // 99 quiet half-moves are no draw, the hundredth is; a pawn move starts again.
    const std::vector<ChessPosition> rook = Played("4k3/8/8/8/8/8/4P3/R3K3 w - -", "a1a2");
    EXPECT_EQ(DrawOf(rook, 98), DrawRule::None);
    EXPECT_EQ(DrawOf(rook, 99), DrawRule::FiftyMoves);
    EXPECT_EQ(QuietHalfMoves(rook, 99), 100);
    const std::vector<ChessPosition> pawn = Played("4k3/8/8/8/8/8/4P3/R3K3 w - -", "e2e3");
    EXPECT_EQ(DrawOf(pawn, 99), DrawRule::None);
    EXPECT_EQ(QuietHalfMoves(pawn, 99), 0);
    const std::vector<ChessPosition> walk = Played("4k3/8/8/8/8/8/4P3/R3K3 w - -",
                                                   "a1a2 e8d8 a2a3 d8e8 e2e4 e8d8 a3a1");
    EXPECT_EQ(QuietHalfMoves(walk, 50), 2);
    // A mate on the hundredth half-move is a mate.
    const std::vector<ChessPosition> mate = Played("6k1/5ppp/8/8/8/8/8/R3K3 w - -", "a1a8");
    EXPECT_EQ(DrawOf(mate, 99), DrawRule::None);
}

TEST(DrawRules, MaterialWithWhichNoMateIsPossible) {
    struct Case {
        const char* fen;
        bool insufficient;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - -", true},       // king against king
        {"4k3/8/8/8/8/8/8/4KN2 w - -", true},      // and a knight
        {"4k3/8/8/8/8/8/8/4KB2 w - -", true},      // and a bishop
        {"4kb2/8/8/8/8/8/8/4K3 w - -", true},      // black's bishop
        {"4k3/8/8/8/8/8/8/2B1KB2 w - -", false},   // two bishops on both colours
        {"2b1k3/8/8/8/8/8/8/4KB2 w - -", true},    // c8 and f1: both light
        {"4kb2/8/8/8/8/8/8/2B1K3 w - -", true},    // f8 and c1: both dark
        {"3bk3/8/8/8/8/8/8/4KB2 w - -", false},    // d8 dark, f1 light
        {"b3k3/8/8/8/8/8/8/B3KB2 w - -", false},   // a8 light, a1 dark
        {"4k3/8/8/8/8/8/8/4KNN1 w - -", false},    // two knights can mate with help
        {"4kn2/8/8/8/8/8/8/4KN2 w - -", false},    // knight against knight
        {"4kn2/8/8/8/8/8/8/4KB2 w - -", false},    // knight against bishop
        {"4k3/8/8/8/8/8/4P3/4K3 w - -", false},    // a pawn
        {"4k3/8/8/8/8/8/8/4KR2 w - -", false},     // a rook
        {"4k3/8/8/8/8/8/8/3QK3 w - -", false},     // a queen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InsufficientMaterial(Fen(c.fen)), c.insufficient) << c.fen;
    }
    // The capture of the last piece ends the game at once.
    EXPECT_EQ(DrawOf(Played("4k3/8/8/8/8/8/3q4/4K3 w - -", "e1d2"), 0), DrawRule::Material);
}
