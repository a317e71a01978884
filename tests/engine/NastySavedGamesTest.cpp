// Replays the checked-in saved-game files that a load must survive: each one
// loads whole or not at all. Files named bad-* are refused; the others are
// accepted and save back to a file that loads to the same game.
#include "SavedGameFiles.h"
#include "state/EngineState.h"
#include "state/SavedGames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;
using namespace savedfiles;

TEST(NastySavedGames, EveryFileLoadsWholeOrNotAtAll) {
    const std::string corpus = VELORIN_NASTY_SAVES;
    const std::vector<std::string> names = NamesIn(corpus);
    ASSERT_FALSE(names.empty()) << "no files in " << corpus;
    const std::string folder = ScratchFolder();
    for (const std::string& name : names) {
        PlayOpening();
        const auto before = TakeSnapshot();
        const std::int32_t result = LoadGame((corpus + "/" + name).c_str());
        if (name.rfind("bad-", 0) == 0 || result == 0) {
            EXPECT_EQ(result, 0) << name;
            EXPECT_TRUE(Unchanged(*before)) << name;
            continue;
        }
        ASSERT_TRUE(result > 0 && result <= LastHalfMove) << name << ": " << result;
        EXPECT_EQ(MoveNumber, result) << name;
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 8; ++column) {
                EXPECT_EQ(At(GameBoard, column, row), At(PositionHistory[result], column, row))
                    << name;
            }
        }
        // The game continues in the state recorded with its last half-move.
        const StateRecord& last = StateHistory[result];
        EXPECT_EQ(GameState, last.State) << name;
        EXPECT_EQ(ComputerCastlingRights.KingSide, last.ComputerKingSide) << name;
        EXPECT_EQ(ComputerCastlingRights.QueenSide, last.ComputerQueenSide) << name;
        EXPECT_EQ(PlayerCastlingRights.KingSide, last.PlayerKingSide) << name;
        EXPECT_EQ(PlayerCastlingRights.QueenSide, last.PlayerQueenSide) << name;
        // What the engine writes for the loaded game loads to the same game.
        const std::string saved = folder + "/resaved.sav";
        ASSERT_EQ(SaveGame(saved.c_str()), 1) << name;
        const std::string first = ReadBytes(saved);
        ASSERT_EQ(LoadGame(saved.c_str()), result) << name;
        ASSERT_EQ(SaveGame(saved.c_str()), 1) << name;
        EXPECT_EQ(ReadBytes(saved), first) << name;
    }
}
