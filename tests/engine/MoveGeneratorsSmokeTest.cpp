// Counting through the generators from the initial position: for the first
// three half-moves no check, castling or en passant can arise, so the
// pseudo-legal totals equal the well-known legal totals.
#include "TestBoards.h"
#include "movegen/MoveGenerators.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

template <Side S>
long CountLeaves(Board& board, int depth);

// Asks the generator for side S about all 64 squares; a square without a piece of S adds nothing.
// Each move handed over is played on the one shared board, counted or followed by the other side's
// moves, then undone. The depth must be at least 1, since the recursion ends only at exactly 1.
template <Side S>
long CountAfterEachMove(Board& board, int depth) {
    constexpr Side Other = S == Side::Computer ? Side::Player : Side::Computer;
    long total = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            auto play = [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                            std::int16_t fromRow) {
                // Both cells are saved before either is written: the destination may hold a
                // captured piece, and the generator goes on reading this same board once the
                // callback returns.
                const Cell origin = At(board, fromColumn, fromRow);
                const Cell destination = At(board, toColumn, toRow);
                At(board, toColumn, toRow) = origin;
                At(board, fromColumn, fromRow) = EmptyCell;
                total += depth == 1 ? 1 : CountAfterEachMove<Other>(board, depth - 1);
                At(board, fromColumn, fromRow) = origin;
                At(board, toColumn, toRow) = destination;
            };
            const auto c = static_cast<std::int16_t>(column);
            const auto r = static_cast<std::int16_t>(row);
            if constexpr (S == Side::Computer) {
                GenerateComputerMoves(board, c, r, play);
            } else {
                GeneratePlayerMoves(board, c, r, play);
            }
        }
    }
    return total;
}

} // namespace

TEST(MoveGenerators, InitialPositionCountsMatchChess) {
    Board board;
    testboards::PlaceFen(board, testboards::InitialPlacement);
    const Board before = board;
    for (int depth = 1; depth <= 3; ++depth) {
        // 20 is 16 pawn moves plus 4 knight moves, and 400 is 20 replies to each of them. The
        // starting position is symmetric, so the totals hold whichever side begins.
        const long expected = depth == 1 ? 20 : depth == 2 ? 400 : 8902;
        EXPECT_EQ(CountAfterEachMove<Side::Player>(board, depth), expected) << depth;
        EXPECT_EQ(CountAfterEachMove<Side::Computer>(board, depth), expected) << depth;
    }
    for (int i = 0; i < BoardCells; ++i) {
        ASSERT_EQ(board.Cells[i], before.Cells[i]) << "the board was not restored at " << i;
    }
}
