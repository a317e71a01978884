// The oracle itself is checked against the published move-path counts of
// well-known positions, which exercise castling, en passant, promotion and pins.
#include "ChessOracle.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

namespace {

long Perft(const oracle::Position& position, int depth) {
    if (depth == 0) {
        return 1;
    }
    long total = 0;
    for (const oracle::Move& move : oracle::LegalMoves(position)) {
        total += depth == 1 ? 1 : Perft(oracle::Play(position, move), depth - 1);
    }
    return total;
}

} // namespace

TEST(ChessOracle, MovePathCountsOfKnownPositions) {
    struct Case {
        const char* placement;
        int depth;
        long expected;
    };
    // The player (upper case) moves first and stands where white does.
    const Case cases[] = {
        {testboards::InitialPlacement, 3, 8902},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", 1, 48},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", 2, 2039},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", 4, 43238},
    };
    for (const Case& c : cases) {
        const oracle::Position position = oracle::FromPlacement(c.placement, oracle::Mover::Player);
        EXPECT_EQ(Perft(position, c.depth), c.expected) << c.placement << " depth " << c.depth;
    }
}

TEST(ChessOracle, LegalSuccessorRecognisesOnlyPositionsOneLegalMoveAway) {
    const oracle::Position start =
        oracle::FromPlacement("4k3/8/8/8/8/8/8/R3K2R", oracle::Mover::Player);
    struct Case {
        const char* after;
        bool legal;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R4RK1", true},  // castling with the rook of column 8
        {"4k3/8/8/8/8/8/8/2KR3R", true},  // castling with the rook of column 1
        {"4k3/8/8/8/8/8/4K3/R6R", true},  // a king step
        {"4k3/8/8/8/8/8/8/R3K2R", false}, // no move at all
        {"4k3/8/8/8/8/8/8/R3K1R1", true}, // a rook step
        {"4k3/8/8/8/8/8/8/4K2R", false},  // a rook vanished
        {"4k3/8/8/8/8/8/8/R2K3R", true},  // a king step sideways
        {"4k3/8/8/8/8/8/8/R5KR", false},  // the king jumped two squares without the rook
    };
    for (const Case& c : cases) {
        corvane::Board after;
        testboards::PlaceFen(after, c.after);
        EXPECT_EQ(oracle::IsLegalSuccessor(start, after), c.legal) << c.after;
    }
}
