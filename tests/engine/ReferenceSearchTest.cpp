// The engine's search against the plain reference search: from the same
// game, both must leave the same board, GameState and SearchLevel, in the
// suite's positions and in positions met in pseudo-random games.
#include "ReferenceSearch.h"
#include "SearchSuite.h"
#include "TestBoards.h"
#include "movegen/MoveGenerators.h"
#include "search/ComputerCastling.h"
#include "search/MoveSearch.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

// The whole game as the search may read it.
struct GameSnapshot {
    Board Game;
    Board Positions[HistoryEntries];
    StateRecord States[HistoryEntries];
    CastlingRights Computer, Player;
    std::int16_t Number, State, Level, Colour;
};

GameSnapshot Snapshot;

void TakeSnapshot() {
    Snapshot.Game = GameBoard;
    for (int h = 0; h < HistoryEntries; ++h) {
        Snapshot.Positions[h] = PositionHistory[h];
        Snapshot.States[h] = StateHistory[h];
    }
    Snapshot.Computer = ComputerCastlingRights;
    Snapshot.Player = PlayerCastlingRights;
    Snapshot.Number = MoveNumber;
    Snapshot.State = GameState;
    Snapshot.Level = SearchLevel;
    Snapshot.Colour = PlayerColorFlag;
}

void RestoreSnapshot() {
    GameBoard = Snapshot.Game;
    for (int h = 0; h < HistoryEntries; ++h) {
        PositionHistory[h] = Snapshot.Positions[h];
        StateHistory[h] = Snapshot.States[h];
    }
    ComputerCastlingRights = Snapshot.Computer;
    PlayerCastlingRights = Snapshot.Player;
    MoveNumber = Snapshot.Number;
    GameState = Snapshot.State;
    SearchLevel = Snapshot.Level;
    PlayerColorFlag = Snapshot.Colour;
}

std::string Outcome() {
    return testboards::FenOf(GameBoard) + " state " + std::to_string(GameState) + " level " +
           std::to_string(SearchLevel);
}

// ExpectSameChoice runs both searches on the current game and compares; the
// game goes on from the engine's choice.
void ExpectSameChoice(const std::string& where) {
    TakeSnapshot();
    reference::SearchComputerMove();
    const std::string expected = Outcome();
    RestoreSnapshot();
    SearchComputerMove();
    EXPECT_EQ(Outcome(), expected) << where;
}

// PlayRandomComputerMove plays a pseudo-random computer move that does not
// leave its king to be taken, so that the games reach varied positions fast.
bool PlayRandomComputerMove(std::uint32_t& seed) {
    struct Candidate {
        std::int16_t FromColumn, FromRow, ToColumn, ToRow;
    };
    Candidate candidates[400];
    int count = 0;
    for (std::int16_t row = 1; row <= 8; ++row) {
        for (std::int16_t column = 1; column <= 8; ++column) {
            GenerateComputerMoves(
                GameBoard, column, row,
                [&](std::int16_t tc, std::int16_t tr, std::int16_t fc, std::int16_t fr) {
                    Board after = GameBoard;
                    MovePiece(after, fc, fr, tc, tr);
                    if (ExposesComputerKing(after) == 0 && count < 400) {
                        candidates[count++] = {fc, fr, tc, tr};
                    }
                });
        }
    }
    if (count == 0 || HistoryIsFull()) {
        return false;
    }
    seed = seed * 1664525u + 1013904223u;
    const Candidate& c = candidates[(seed >> 8) % static_cast<std::uint32_t>(count)];
    MovePiece(GameBoard, c.FromColumn, c.FromRow, c.ToColumn, c.ToRow);
    if (c.ToRow == 1 && At(GameBoard, c.ToColumn, 1) == ComputerPawn) {
        At(GameBoard, c.ToColumn, 1) = ComputerQueen;
    }
    RecordHalfMove();
    return true;
}

// CompareAlongRandomGames: random games; at every compared turn both searches
// choose, and the game continues with a random computer move instead.
void CompareAlongRandomGames(int level, int games, int turns, int every) {
    for (int g = 0; g < games; ++g) {
        std::uint32_t seed =
            1000u * static_cast<std::uint32_t>(level + 1) + static_cast<std::uint32_t>(g);
        StartNewGame(-1, level);
        for (int turn = 1; turn <= turns; ++turn) {
            if (!searchsuite::PlayPlayerMove(seed)) {
                break;
            }
            if (turn % every == 0) {
                ExpectSameChoice("level " + std::to_string(level) + " game " + std::to_string(g) +
                                 " turn " + std::to_string(turn));
                CopyBoard(GameBoard, PositionHistory[MoveNumber]); // back to the position searched
                GameState = StateHistory[MoveNumber].State;
            }
            if (!PlayRandomComputerMove(seed)) {
                break;
            }
        }
    }
}

} // namespace

TEST(ReferenceSearch, SameChoiceOnTheSuite) {
    for (int level = 0; level <= 2; ++level) {
        const int stride = level == 2 && searchsuite::SlowBuild ? 3 : 1;
        for (int i = 0; i < searchsuite::PositionCount; i += stride) {
            const searchsuite::SuitePosition& position = searchsuite::Positions[i];
            searchsuite::SetUpPosition(position, level);
            ExpectSameChoice(std::string(position.Name) + " at level " + std::to_string(level));
        }
    }
}

TEST(ReferenceSearch, SameChoiceInRandomGamesAtLevelsZeroAndOne) {
    const int games = searchsuite::SlowBuild ? 3 : 6;
    CompareAlongRandomGames(0, games, 60, 1);
    CompareAlongRandomGames(1, games, 60, 2);
}

TEST(ReferenceSearch, SameChoiceInRandomGamesAtLevelTwo) {
    CompareAlongRandomGames(2, searchsuite::SlowBuild ? 1 : 3, 40, 5);
}

// A loaded game may hold codes that are no piece; the player's queen can take
// the 5 on h5 and the computer's pawn the -7 on a6. Positions that differ only
// in such a cell once shared the key of the table of known values, and the
// search took one's value for the other's.
TEST(ReferenceSearch, RegressionUnknownCodesSharedTheKeyOfKnownValues) {
    for (int level = 1; level <= 2; ++level) {
        testboards::StartGameAt("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", level);
        At(GameBoard, 1, 6) = -7;
        At(GameBoard, 8, 5) = 5;
        MoveNumber = 1;
        for (int h = 0; h <= MoveNumber; ++h) {
            CopyBoard(PositionHistory[h], GameBoard);
            StateHistory[h] = StateHistory[0];
        }
        ExpectSameChoice("level " + std::to_string(level));
    }
}

// Positions in which the player, left with his king and pawns that are all
// blocked, has no move at all once his king is taken inside the search: both
// the test that the player keeps a move (more than one mobile piece) and the
// last ply's answer for a player without a move are met here, where a wrong
// one changes the choice.
TEST(ReferenceSearch, SameChoiceWhereThePlayerRunsOutOfMovesInsideTheSearch) {
    struct Case {
        const char* Placement;
        int Level;
    };
    const Case cases[] = {
        {"1k6/8/8/8/8/7p/4q2P/6K1", 1},  {"1k6/8/8/8/8/7p/4q2P/6K1", 2},
        {"8/1q3k2/7K/8/8/4p3/4P3/8", 2}, {"8/8/6K1/6p1/4rkP1/1pp5/1PP5/8", 2},
        {"7K/8/7k/4p3/4P3/6n1/8/8", 2},  {"8/8/3q3n/2K5/7p/1k5P/8/8", 2},
    };
    for (const Case& c : cases) {
        searchsuite::SetUpPosition({"", c.Placement, 20}, c.Level);
        ExpectSameChoice(std::string(c.Placement) + " at level " + std::to_string(c.Level));
    }
}

// Where the root guard meets a king whose neighbours are covered only in chess
// terms (a pawn's diagonal onto an empty square, a defended own piece), the
// plain guard, which asks whether the king would stand in check there, and
// the engine's agree on every level.
TEST(ReferenceSearch, SameChoiceWhereTheGuardMeetsChessAttacks) {
    const char* const placements[] = {
        "k4r2/P4p2/4pnp1/8/6r1/5K2/8/4q3", "8/8/5k2/p3p2p/P3K3/2q5/8/8",
        "2kr1b2/ppp1qpp1/5np1/2p3n1/6P1/8/6r1/5K2", "k7/8/8/8/8/2b5/4p3/5K2",
    };
    for (const char* placement : placements) {
        for (int level = 0; level <= 2; ++level) {
            searchsuite::SetUpPosition({"", placement, 60}, level);
            ExpectSameChoice(std::string(placement) + " at level " + std::to_string(level));
        }
    }
}
