// The inner interface: the report of the last search agrees with what the
// search decided (its first move is the move played, its value the one the
// root kept, its reply the one that gives that value), and a list of root
// moves restricts one search only.
#include "Corvane.h"
#include "CorvaneInner.h"
#include "SearchSuite.h"
#include "TestBoards.h"
#include "movegen/MoveGenerators.h"
#include "search/Evaluation.h"
#include "search/MoveSearch.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Play moves a piece on board as the engine does: a pawn reaching the far
// row becomes a queen, and the computer's king moving two columns castles.
void Play(Board& board, const LineMove& m) {
    Cell& origin = At(board, m.FromColumn, m.FromRow);
    Cell& destination = At(board, m.ToColumn, m.ToRow);
    destination = origin;
    origin = EmptyCell;
    if (destination == ComputerPawn && m.ToRow == 1) {
        destination = ComputerQueen;
    }
    if (destination == PlayerPawn && m.ToRow == 8) {
        destination = PlayerQueen;
    }
    if (destination == ComputerKing && std::abs(m.ToColumn - m.FromColumn) == 2) {
        const int rookFrom = m.ToColumn == 7 ? 8 : 1;
        const int rookTo = m.ToColumn == 7 ? 6 : 4;
        At(board, rookTo, 8) = At(board, rookFrom, 8);
        At(board, rookFrom, 8) = EmptyCell;
    }
}

// Moves: the pseudo-legal moves of one side on board, as the generators give them.
std::vector<LineMove> Moves(const Board& board, bool computer) {
    std::vector<LineMove> moves;
    for (std::int16_t row = 1; row <= 8; ++row) {
        for (std::int16_t column = 1; column <= 8; ++column) {
            const auto visit = [&](std::int16_t toColumn, std::int16_t toRow,
                                   std::int16_t fromColumn, std::int16_t fromRow) {
                moves.push_back({fromColumn, fromRow, toColumn, toRow});
            };
            if (computer && At(board, column, row) > 0) {
                GenerateComputerMoves(board, column, row, visit);
            } else if (!computer && At(board, column, row) < 0) {
                GeneratePlayerMoves(board, column, row, visit);
            }
        }
    }
    return moves;
}

bool SameMove(const LineMove& a, const LineMove& b) {
    return a.FromColumn == b.FromColumn && a.FromRow == b.FromRow && a.ToColumn == b.ToColumn &&
           a.ToRow == b.ToRow;
}

bool Contains(const std::vector<LineMove>& moves, const LineMove& m) {
    return std::any_of(moves.begin(), moves.end(),
                       [&](const LineMove& other) { return SameMove(other, m); });
}

// TwoPlyValue: the plain minimax value of board with the computer to move
// and two plies to go, the material at the leaves (the value a reply gets
// at level 1).
double TwoPlyValue(const Board& board) {
    double best = LowestScore;
    for (const LineMove& c : Moves(board, true)) {
        Board afterComputer = board;
        Play(afterComputer, c);
        double lowest = HighestScore;
        for (const LineMove& p : Moves(afterComputer, false)) {
            Board afterPlayer = afterComputer;
            Play(afterPlayer, p);
            lowest = std::min(lowest, CountMaterial(afterPlayer));
        }
        best = std::max(best, lowest);
    }
    return best;
}

std::int32_t CentipawnsOf(double score) {
    return static_cast<std::int32_t>(std::lround((score - 5000.0) * 10.0));
}

} // namespace

TEST(SearchReport, AgreesWithWhatTheSearchDecided) {
    int withReply = 0;
    for (int level = 0; level <= 2; ++level) {
        for (const searchsuite::SuitePosition& position : searchsuite::Positions) {
            const std::string label =
                std::string(position.Name) + " level " + std::to_string(level);
            searchsuite::SetUpPosition(position, level);
            const searchsuite::SearchOutcome outcome = searchsuite::PlayOneMove();
            const SearchReport report = LastSearchReport();
            EXPECT_EQ(report.Positions, outcome.Nodes) << label;
            if (outcome.State == StateComputerHasNoMove) {
                EXPECT_EQ(report.Plies, 0) << label;
                EXPECT_EQ(report.LineLength, 0) << label;
                continue;
            }
            // The depth is the level's, or 2 after the retry at level 0.
            const int levelPlies = level == 0 ? 2 : level == 1 ? 4 : 6;
            EXPECT_TRUE(report.Plies == levelPlies || report.Plies == 2) << label;
            EXPECT_EQ(report.Centipawns, CentipawnsOf(BestScore)) << label;
            // The first move, played on the position before, gives the position after.
            ASSERT_GE(report.LineLength, 1) << label;
            Board replayed = PositionHistory[MoveNumber - 1];
            Play(replayed, report.Line[0]);
            EXPECT_EQ(testboards::FenOf(replayed), outcome.Board) << label;
            if (report.LineLength < 2) {
                EXPECT_TRUE(Moves(GameBoard, false).empty()) << label;
                continue;
            }
            // The reply is a move of the player's after it.
            const std::vector<LineMove> replies = Moves(GameBoard, false);
            EXPECT_TRUE(Contains(replies, report.Line[1])) << label;
            ++withReply;
            if (report.Plies != 4) {
                continue;
            }
            // At level 1 the reply gives the kept value, and no reply gives less.
            Board afterReply = GameBoard;
            Play(afterReply, report.Line[1]);
            EXPECT_EQ(TwoPlyValue(afterReply), BestScore) << label;
            for (const LineMove& reply : replies) {
                Board other = GameBoard;
                Play(other, reply);
                EXPECT_GE(TwoPlyValue(other), BestScore) << label;
            }
        }
    }
    EXPECT_GT(withReply, 60);
}

TEST(SearchReport, RootMovesRestrictOneSearch) {
    // The computer (black, at the top) in the start position after e2e4.
    const char* start = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
    struct Case {
        const char* Placement;
        std::vector<LineMove> Listed;
        std::vector<LineMove> Allowed; // empty: the game ends with state 10
    };
    const LineMove knight{2, 8, 3, 6};   // b8c6
    const LineMove edgePawn{1, 7, 1, 6}; // a7a6
    const LineMove castling{5, 8, 7, 8}; // the king's move of king-side castling
    const LineMove kingStep{5, 8, 6, 8};
    const LineMove rookStep{8, 8, 7, 8};
    const Case cases[] = {
        {start, {knight}, {knight}},
        {start, {edgePawn, knight}, {edgePawn, knight}},
        // A move that is not the computer's leaves nothing to choose from.
        {start, {{5, 2, 5, 4}}, {}},
        // Castling is listed by the king's move.
        {"rnbqk2r/pppp1ppp/5n2/2b1p3/4P3/5N2/PPPP1PPP/RNBQKB1R", {castling}, {castling}},
        {"rnbqk2r/pppp1ppp/5n2/2b1p3/4P3/5N2/PPPP1PPP/RNBQKB1R",
         {kingStep, rookStep},
         {kingStep, rookStep}},
        // The rules still refuse a listed move that leaves the king where a
        // player's piece takes it.
        {"4k3/8/8/8/8/8/8/4KR2", {{5, 8, 6, 8}}, {}},
    };
    for (const Case& c : cases) {
        for (int level = 0; level <= 2; ++level) {
            testboards::StartGameAt(c.Placement, level);
            const Board before = GameBoard;
            RestrictRootMoves(c.Listed.data(), static_cast<std::int32_t>(c.Listed.size()));
            ChessCompSearch();
            const SearchReport report = LastSearchReport();
            if (c.Allowed.empty()) {
                EXPECT_EQ(GameState, StateComputerHasNoMove) << c.Placement << " " << level;
                EXPECT_EQ(report.LineLength, 0) << c.Placement;
                continue;
            }
            ASSERT_GE(report.LineLength, 1) << c.Placement << " " << level;
            EXPECT_TRUE(Contains(c.Allowed, report.Line[0])) << c.Placement << " " << level;
            Board replayed = before;
            Play(replayed, report.Line[0]);
            EXPECT_EQ(testboards::FenOf(replayed), testboards::FenOf(GameBoard)) << c.Placement;
            // The next search is free again: it chooses as a search never restricted.
            testboards::StartGameAt(c.Placement, level);
            ChessCompSearch();
            const std::string free = testboards::FenOf(GameBoard);
            testboards::StartGameAt(c.Placement, level);
            RestrictRootMoves(c.Listed.data(), static_cast<std::int32_t>(c.Listed.size()));
            ChessCompSearch();
            testboards::StartGameAt(c.Placement, level);
            ChessCompSearch();
            EXPECT_EQ(testboards::FenOf(GameBoard), free) << c.Placement << " " << level;
        }
    }
}
