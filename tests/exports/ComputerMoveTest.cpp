// The computer's turn through the library's exports: games at every level in
// which each computer's move is read back with ChessCompFrom and ChessCompTo
// and matched against the board, with take-backs in between.
#include "EngineLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using BoardCells = std::vector<int32_t>; // index (row - 1) * 8 + column - 1

// Cell of a computer-move square number 1..64.
int32_t CellAt(const BoardCells& board, int32_t square) {
    const int column = (square - 1) % 8 + 1;
    const int row = 8 - (square - 1) / 8;
    return board[static_cast<std::size_t>((row - 1) * 8 + column - 1)];
}

// PlayAnyPlayerMove plays a pseudo-random move the engine accepts (verdicts 3
// to 5), found by asking about every pair of squares; false when none is.
bool PlayAnyPlayerMove(const EngineLibrary& e, std::uint32_t& seed) {
    std::vector<std::pair<int32_t, int32_t>> accepted;
    for (int32_t from = 0; from < CORVANE_SQUARES; ++from) {
        for (int32_t to = 0; to < CORVANE_SQUARES; ++to) {
            const int32_t verdict = e.IsAllowed(from, to);
            if (verdict >= 3 && verdict <= 5) {
                accepted.emplace_back(from, to);
            }
        }
    }
    if (accepted.empty()) {
        return false;
    }
    seed = seed * 1664525u + 1013904223u;
    const auto& move = accepted[(seed >> 8) % accepted.size()];
    return e.UserMove(move.first, move.second) == 0;
}

} // namespace

TEST(ComputerMoveExport, MovesReadBackFromTheBoardAtEveryLevel) {
    const EngineLibrary& e = Engine();
    for (int32_t level = 0; level <= 2; ++level) {
        std::uint32_t seed = 99u + static_cast<std::uint32_t>(level);
        ASSERT_EQ(e.NewGame(CORVANE_COLOUR_WHITE, level, ""), CORVANE_DONE);
        for (int turn = 1; turn <= 12; ++turn) {
            const std::string where =
                "level " + std::to_string(level) + " turn " + std::to_string(turn);
            const BoardCells beforePlayer = ReadBoard(e);
            ASSERT_TRUE(PlayAnyPlayerMove(e, seed)) << where;
            const BoardCells before = ReadBoard(e);
            const int32_t destination = e.CompSearch();
            const int32_t state = e.GetGamestate();
            const BoardCells after = ReadBoard(e);
            if (state == CORVANE_STATE_COMPUTER_HAS_NO_MOVE) {
                EXPECT_EQ(destination, CORVANE_NO_MOVE) << where;
                EXPECT_EQ(after, before) << where;
                break;
            }
            ASSERT_GE(destination, 1) << where;
            ASSERT_LE(destination, CORVANE_SQUARES) << where;
            const int32_t origin = e.CompFrom();
            EXPECT_EQ(e.CompTo(), destination) << where;
            EXPECT_GT(CellAt(before, origin), 0) << where << ": origin held no computer's piece";
            EXPECT_EQ(CellAt(after, origin), 0) << where;
            EXPECT_GT(CellAt(after, destination), 0) << where;
            EXPECT_LE(CellAt(before, destination), 0) << where;
            EXPECT_TRUE((state >= CORVANE_STATE_OPENING_FIRST && state <= CORVANE_STATE_END_GAME) ||
                        state == CORVANE_STATE_PLAYER_HAS_NO_MOVE)
                << where << ": state " << state;
            if (state == CORVANE_STATE_PLAYER_HAS_NO_MOVE) {
                break;
            }
            if (turn % 4 == 0) {
                ASSERT_EQ(e.MoveBack(), 1) << where;
                EXPECT_EQ(ReadBoard(e), beforePlayer) << where << ": take-back";
            }
        }
    }
}
