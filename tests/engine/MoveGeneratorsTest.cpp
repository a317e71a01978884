// The generators' binding orders and cell tests on small positions, and the
// mirror check: a position and its rank-mirrored, sign-exchanged twin give
// mirrored move sets.
#include "movegen/MoveGenerators.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace corvane;

namespace {

// Destinations written "c3" in the order the generator hands them over.
std::string Name(int column, int row) {
    return std::string(1, static_cast<char>('a' + column - 1)) + static_cast<char>('0' + row);
}

template <Side S> std::vector<std::string> Destinations(const Board& board, int column, int row) {
    std::vector<std::string> seen;
    auto record = [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                      std::int16_t fromRow) {
        EXPECT_EQ(fromColumn, column);
        EXPECT_EQ(fromRow, row);
        seen.push_back(Name(toColumn, toRow));
    };
    const auto c = static_cast<std::int16_t>(column);
    const auto r = static_cast<std::int16_t>(row);
    if constexpr (S == Side::Computer) {
        GenerateComputerMoves(board, c, r, record);
    } else {
        GeneratePlayerMoves(board, c, r, record);
    }
    return seen;
}

struct OrderCase {
    const char* placement;
    const char* square;
    bool computer;
    std::vector<std::string> expected;
};

// Mirror: row r becomes 9 - r and every piece changes side.
Board Mirror(const Board& board) {
    Board mirrored = board;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(board, column, 9 - row);
            Cell twin = static_cast<Cell>(-cell);
            if (cell == ComputerKing) {
                twin = PlayerKing;
            } else if (cell == PlayerKing) {
                twin = ComputerKing;
            }
            At(mirrored, column, row) = twin;
        }
    }
    return mirrored;
}

template <Side S> std::vector<std::pair<int, int>> AllMoves(const Board& board, bool mirrorRows) {
    std::vector<std::pair<int, int>> moves;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            auto record = [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                              std::int16_t fromRow) {
                const int from = fromColumn * 10 + (mirrorRows ? 9 - fromRow : fromRow);
                const int to = toColumn * 10 + (mirrorRows ? 9 - toRow : toRow);
                moves.emplace_back(from, to);
            };
            const auto c = static_cast<std::int16_t>(column);
            const auto r = static_cast<std::int16_t>(row);
            if constexpr (S == Side::Computer) {
                GenerateComputerMoves(board, c, r, record);
            } else {
                GeneratePlayerMoves(board, c, r, record);
            }
        }
    }
    std::sort(moves.begin(), moves.end());
    return moves;
}

} // namespace

TEST(MoveGenerators, MovesComeInTheBindingOrder) {
    const char* initial = testboards::InitialPlacement;
    const OrderCase cases[] = {
        // The starting position.
        {initial, "b8", true, {"c6", "a6"}},
        {initial, "b1", false, {"c3", "a3"}}, // (4, 0) and (0, 2) are border, not enemies
        {initial, "e2", false, {"e4", "e3"}},
        {initial, "e7", true, {"e5", "e6"}},
        {initial, "e1", false, {}},
        {initial, "d8", true, {}},
        {initial, "e4", false, {}}, // empty square
        {initial, "e7", false, {}}, // the other side's piece
        {initial, "e2", true, {}},
        // Knight: all eight jumps in their order.
        {"4k3/8/8/8/3N4/8/8/4K3", "d4", false, {"f5", "f3", "b3", "b5", "e6", "c6", "e2", "c2"}},
        {"4k3/8/8/8/8/8/8/N3K3", "a1", false, {"c2", "b3"}},
        {"4k3/8/8/8/3n4/8/8/4K3", "d4", true, {"f5", "f3", "b3", "b5", "e6", "c6", "e2", "c2"}},
        // Pawns: blocked ahead, captures toward the higher column first, the border beside.
        {"4k3/8/8/8/8/3qpr2/4P3/4K3", "e2", false, {"f3", "d3"}},
        {"4k3/8/8/8/4r3/8/4P3/4K3", "e2", false, {"e3"}},
        {"4k3/8/8/8/8/1r6/P7/4K3", "a2", false, {"a4", "a3", "b3"}},
        {"6r1/7P/8/8/8/8/8/k3K3", "h7", false, {"h8", "g8"}},
        {"4k3/8/8/8/8/8/7p/4K1N1", "h2", true, {"h1", "g1"}},
        {"4k3/8/8/8/8/4p3/8/4K3", "e3", true, {"e2"}},   // no double step off row 7
        {"4k3/4p3/4N3/8/8/8/8/4K3", "e7", true, {}},     // blocked, no capture
        {"4k3/4p3/8/4N3/8/8/8/4K3", "e7", true, {"e6"}}, // second square taken
        // Rook from the corner: up the column, then along the row.
        {"7k/8/8/8/8/8/7K/R7",
         "a1",
         false,
         {"a2", "a3", "a4", "a5", "a6", "a7", "a8", "b1", "c1", "d1", "e1", "f1", "g1", "h1"}},
        // Bishop: an enemy first stops the ray after it, an own piece before it.
        {"4k3/8/8/4p3/3B4/2P5/8/4K3", "d4", false, {"e5", "e3", "f2", "g1", "c5", "b6", "a7"}},
        // Queen: the bishop's directions, then the rook's; the enemy king is captured in place.
        {"7q/8/8/8/3K3P/8/8/k7",
         "h8",
         true,
         {"g7", "f6", "e5", "d4", "h7", "h6", "h5", "h4", "g8", "f8", "e8", "d8", "c8", "b8",
          "a8"}},
        // King: the eight neighbours in their order, own pieces skipped.
        {"4k3/8/8/4P3/3K4/2r5/8/8", "d4", false, {"c5", "c3", "e3", "d3", "d5", "c4", "e4"}},
        {"8/8/8/8/3k4/2R5/4p3/4K3", "d4", true, {"e5", "c5", "c3", "e3", "d3", "d5", "c4", "e4"}},
    };
    for (const OrderCase& c : cases) {
        Board board;
        testboards::PlaceFen(board, c.placement);
        const Board before = board;
        const int column = c.square[0] - 'a' + 1;
        const int row = c.square[1] - '0';
        const std::vector<std::string> seen = c.computer
                                                  ? Destinations<Side::Computer>(board, column, row)
                                                  : Destinations<Side::Player>(board, column, row);
        EXPECT_EQ(seen, c.expected) << c.placement << " " << c.square;
        for (int i = 0; i < BoardCells; ++i) {
            ASSERT_EQ(board.Cells[i], before.Cells[i]) << "the generator wrote the board";
        }
    }
}

TEST(MoveGenerators, MirroredPositionGivesMirroredMoves) {
    const char* placements[] = {
        testboards::InitialPlacement,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8",
        "4k3/PPP5/8/8/8/8/5ppp/4K3",
        "1r5k/1p6/8/2P5/K7/7r/8/4b3",
    };
    for (const char* placement : placements) {
        Board board;
        testboards::PlaceFen(board, placement);
        const Board twin = Mirror(board);
        EXPECT_EQ(AllMoves<Side::Player>(board, false), AllMoves<Side::Computer>(twin, true))
            << placement;
        EXPECT_EQ(AllMoves<Side::Computer>(board, false), AllMoves<Side::Player>(twin, true))
            << placement;
    }
}
