// Saving and loading games: the file layout, what a load restores and what it
// leaves alone, the forms of a well-formed file a load accepts, and that a
// failed load or save changes nothing.
#include "state/SavedGames.h"
#include "SavedGameFiles.h"
#include "TestBoards.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace corvane;
using namespace savedfiles;

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

// The line of a saved game of n half-moves that holds a cell of block h, or field f of record h.
std::size_t CellLine(int h, int column, int row) {
    return static_cast<std::size_t>(SavedHeaderValues + h * BoardCells + CellIndex(column, row));
}
std::size_t RecordLine(int n, int h, int field) {
    return static_cast<std::size_t>(SavedHeaderValues + (n + 1) * BoardCells +
                                    h * SavedRecordValues + field);
}

// SaveText saves the game into folder and gives the file's bytes.
std::string SaveText(const std::string& folder, const std::string& name = "game.sav") {
    const std::string path = folder + "/" + name;
    EXPECT_EQ(SaveGame(path.c_str()), 1);
    return ReadBytes(path);
}

// LoadText writes text to a file in folder and loads it.
std::int32_t LoadText(const std::string& folder, const std::string& text) {
    const std::string path = folder + "/load.sav";
    WriteBytes(path, text);
    return LoadGame(path.c_str());
}

// A game that differs from PlayOpening in everything a load writes: colour,
// level, move number, positions and records.
void PlayOtherGame() {
    StartNewGame(1, 0);
    PlayAndRecord(4, 2, 4, 4);
    GameState = 5;
    PlayAndRecord(4, 7, 4, 5);
}

} // namespace

TEST(SavedGames, NewGameFileHasOneValuePerCrLfLineInTableOrder) {
    StartNewGame(-1, 2);
    const std::string text = SaveText(ScratchFolder());

    std::vector<std::string> expected = {"0", "0", "2"};
    const std::vector<std::vector<std::string>> playingRows = {
        {"-50", "-30", "-32", "-90", "-10000", "-32", "-30", "-50"},
        {"-10", "-10", "-10", "-10", "-10", "-10", "-10", "-10"},
        {"0", "0", "0", "0", "0", "0", "0", "0"},
        {"0", "0", "0", "0", "0", "0", "0", "0"},
        {"0", "0", "0", "0", "0", "0", "0", "0"},
        {"0", "0", "0", "0", "0", "0", "0", "0"},
        {"10", "10", "10", "10", "10", "10", "10", "10"},
        {"50", "30", "32", "90", "15000", "32", "30", "50"}};
    expected.insert(expected.end(), 24, "2");
    for (const std::vector<std::string>& cells : playingRows) {
        expected.insert(expected.end(), {"2", "2"});
        expected.insert(expected.end(), cells.begin(), cells.end());
        expected.insert(expected.end(), {"2", "2"});
    }
    expected.insert(expected.end(), 24, "2");
    expected.insert(expected.end(), {"0", "1", "1", "1", "1", "0", "0"});

    ASSERT_EQ(expected.size(), 154U);
    EXPECT_EQ(text, JoinLines(expected));
}

TEST(SavedGames, SpareRealsAreWrittenAsTheWholeNumberAtOrBelow) {
    StartNewGame(-1, 0);
    const std::string folder = ScratchFolder();
    struct Case {
        double spare;
        const char* line;
    };
    const Case cases[] = {{0.0, "0"},
                          {-0.0, "0"},
                          {2.75, "2"},
                          {-2.25, "-3"},
                          {-0.5, "-1"},
                          {LargestSpare, "9007199254740992"},
                          {-LargestSpare, "-9007199254740992"}};
    for (const Case& c : cases) {
        StateHistory[0].Spare1 = c.spare;
        const std::vector<std::string> lines = SplitLines(SaveText(folder));
        ASSERT_EQ(lines.size(), 154U);
        EXPECT_EQ(lines[RecordLine(0, 0, 6)], c.line) << c.spare;
    }
    // A real beyond what a load accepts is not written: the file would not load.
    for (double unwritable : {LargestSpare * 2, std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::infinity()}) {
        StateHistory[0].Spare2 = unwritable;
        EXPECT_EQ(SaveGame((folder + "/other.sav").c_str()), 0) << unwritable;
    }
    // A new game does not write the spare reals: put them back for the tests that follow.
    StateHistory[0].Spare1 = 0;
    StateHistory[0].Spare2 = 0;
}

TEST(SavedGames, LoadContinuesTheGameAndTakeBackUsesItsHistory) {
    PlayOpening();
    // The last record as a game where the player's rook on (8, 1) has moved
    // and come back: his king-side castling is lost, with the rook at home.
    StateHistory[4].PlayerKingSide = 0;
    const std::string folder = ScratchFolder();
    SaveText(folder);
    const std::string afterTwo = testboards::FenOf(PositionHistory[2]);
    const std::string afterFour = testboards::FenOf(GameBoard);

    StartNewGame(1, 0);
    GameState = 7;
    ComputerCastlingRights = {0, 1};
    const auto before = TakeSnapshot();
    ASSERT_EQ(LoadGame((folder + "/game.sav").c_str()), 4);

    EXPECT_EQ(MoveNumber, 4);
    EXPECT_EQ(testboards::FenOf(GameBoard), afterFour);
    EXPECT_EQ(PlayerColorFlag, 0);
    EXPECT_EQ(SearchLevel, 2);
    // GameState and the castling flags are those recorded with half-move 4,
    // as a take-back to it restores them, not those of the game before.
    EXPECT_EQ(GameState, 3);
    EXPECT_EQ(ComputerCastlingRights.KingSide, 1);
    EXPECT_EQ(ComputerCastlingRights.QueenSide, 1);
    EXPECT_EQ(PlayerCastlingRights.KingSide, 0);
    EXPECT_EQ(PlayerCastlingRights.QueenSide, 1);
    // The scratch boards and GameBoard's border stay as they were.
    for (int i = 0; i < BoardCells; ++i) {
        EXPECT_EQ(WorkBoard.Cells[i], before->WorkBoard.Cells[i]);
        EXPECT_EQ(AttackMap.Cells[i], before->AttackMap.Cells[i]);
    }
    EXPECT_EQ(At(GameBoard, 0, 0), BorderCell);

    ASSERT_EQ(MoveBack(), 1);
    EXPECT_EQ(testboards::FenOf(GameBoard), afterTwo);
    EXPECT_EQ(GameState, 1);
    EXPECT_EQ(ComputerCastlingRights.KingSide, 1);
    ASSERT_EQ(MoveBack(), 1);
    EXPECT_EQ(testboards::FenOf(GameBoard), testboards::InitialPlacement);
    EXPECT_EQ(GameState, 0);
    EXPECT_EQ(ComputerCastlingRights.KingSide + ComputerCastlingRights.QueenSide +
                  PlayerCastlingRights.KingSide + PlayerCastlingRights.QueenSide,
              4);
    EXPECT_EQ(MoveBack(), 0);
}

TEST(SavedGames, GameSavedAtHalfMoveZeroLoadsWithTheResultZero) {
    StartNewGame(-1, 1);
    const std::string folder = ScratchFolder();
    SaveText(folder);
    PlayOtherGame();
    EXPECT_EQ(LoadGame((folder + "/game.sav").c_str()), 0);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(PlayerColorFlag, 0);
    EXPECT_EQ(SearchLevel, 1);
    EXPECT_EQ(testboards::FenOf(GameBoard), testboards::InitialPlacement);
}

// Every form of a well-formed file loads, and saving the loaded game gives the
// engine's own form back: the same file for a file the engine wrote.
TEST(SavedGames, WellFormedFilesLoadAndSaveBackIdentically) {
    PlayOpening();
    // Values a game played through the interface never has, but a loaded file may bring.
    At(PositionHistory[1], 0, 0) = 7;
    At(PositionHistory[3], 10, 10) = -2;
    StateHistory[2].Spare1 = 12345;
    StateHistory[3].Spare2 = -LargestSpare;
    const std::string folder = ScratchFolder();
    const std::string saved = SaveText(folder, "first.sav");
    const std::vector<std::string> lines = SplitLines(saved);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 + 151 * 5));

    struct Variant {
        const char* name;
        std::function<std::string()> text;
    };
    const Variant variants[] = {
        {"as saved", [&] { return saved; }},
        {"last line without its line end", [&] { return saved.substr(0, saved.size() - 2); }},
        {"LF line ends", [&] { return JoinLines(lines, "\n"); }},
        {"LF line ends, last line without",
         [&] {
             const std::string text = JoinLines(lines, "\n");
             return text.substr(0, text.size() - 1);
         }},
        {"leading zeros",
         [&] {
             std::vector<std::string> padded = lines;
             for (std::string& line : padded) {
                 line.insert(line[0] == '-' ? 1U : 0U, "000");
             }
             return JoinLines(padded);
         }},
        {"fractions below one half",
         [&] {
             std::vector<std::string> fractions = lines;
             for (std::string& line : fractions) {
                 line += ".4999";
             }
             return JoinLines(fractions);
         }},
    };
    for (const Variant& v : variants) {
        PlayOtherGame();
        EXPECT_EQ(LoadText(folder, v.text()), 4) << v.name;
        EXPECT_EQ(SaveText(folder, "again.sav"), saved) << v.name;
    }
    // The spare reals are kept unchanged, fraction included.
    PlayOtherGame();
    std::vector<std::string> withFraction = lines;
    withFraction[RecordLine(4, 2, 6)] = "-12.75";
    ASSERT_EQ(LoadText(folder, JoinLines(withFraction)), 4);
    EXPECT_EQ(StateHistory[2].Spare1, -12.75);
    EXPECT_EQ(SplitLines(SaveText(folder, "again.sav"))[RecordLine(4, 2, 6)], "-13");
}

TEST(SavedGames, SixteenBitFieldsTakeTheNearestWholeNumberThatFits) {
    StartNewGame(-1, 0);
    const std::string folder = ScratchFolder();
    const std::vector<std::string> lines = SplitLines(SaveText(folder));
    struct Case {
        const char* line;
        bool loads;
        Cell cell;
    };
    const Case cases[] = {
        {"2.5", true, 3},
        {"-2.5", true, -3},
        {"2.4999", true, 2},
        {"-0.5", true, -1},
        {"-0.4", true, 0},
        {"-0", true, 0},
        {"32767", true, 32767},
        {"-32768", true, -32768},
        {"32767.4", true, 32767},
        {"-32768.49", true, -32768},
        {"32767.5", false, 0},
        {"-32768.5", false, 0},
        {"32768", false, 0},
        {"-32769", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        PlayOtherGame();
        const auto before = TakeSnapshot();
        std::vector<std::string> edited = lines;
        edited[CellLine(0, 4, 5)] = c.line;
        const std::int32_t result = LoadText(folder, JoinLines(edited));
        EXPECT_EQ(result, 0) << c.line;
        if (c.loads) {
            EXPECT_EQ(MoveNumber, 0) << c.line;
            EXPECT_EQ(At(PositionHistory[0], 4, 5), c.cell) << c.line;
            EXPECT_EQ(At(GameBoard, 4, 5), c.cell) << c.line;
        } else {
            EXPECT_TRUE(Unchanged(*before)) << c.line;
        }
    }
}

// A failed load used to keep what it had read before the failure; now it
// changes nothing, whichever value is the first bad one.
TEST(SavedGames, FailedLoadChangesNothing) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string saved = SaveText(folder);
    const std::vector<std::string> lines = SplitLines(saved);
    const auto edited = [&](std::size_t index, const std::string& line) {
        std::vector<std::string> copy = lines;
        copy[index] = line;
        return JoinLines(copy);
    };
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"last value not a number", edited(lines.size() - 1, "x")},
        {"a record value too large", edited(RecordLine(4, 4, 2), "40000")},
        {"last cell of the last block bad", edited(CellLine(4, 10, 10), "2 ")},
        {"ends one line early", JoinLines({lines.begin(), lines.end() - 1})},
        {"ends halfway", saved.substr(0, saved.size() / 2 + 1)},
        {"one value too many", saved + "0\r\n"},
        {"an empty line at the end", saved + "\r\n"},
        {"declares one half-move more", edited(0, "5")},
        {"declares one half-move less", edited(0, "3")},
        {"first value 501", edited(0, "501")},
        {"first value -1", edited(0, "-1")},
    };
    for (const Case& c : cases) {
        PlayOtherGame();
        const auto before = TakeSnapshot();
        EXPECT_EQ(LoadText(folder, c.text), 0) << c.name;
        EXPECT_TRUE(Unchanged(*before)) << c.name;
    }

    PlayOtherGame();
    const auto before = TakeSnapshot();
    EXPECT_EQ(LoadGame(nullptr), 0);
    EXPECT_EQ(LoadGame(""), 0);
    EXPECT_EQ(LoadGame((folder + "/missing.sav").c_str()), 0);
    EXPECT_EQ(LoadGame(folder.c_str()), 0);
    EXPECT_TRUE(Unchanged(*before));
}

// A failed save used to empty the old file first; now the old file stays as
// it was and no temporary file is left behind.
TEST(SavedGames, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string path = folder + "/game.sav";
    const std::string old = SaveText(folder);

    // The last value of the file cannot be written: the save fails at its very end.
    ASSERT_EQ(MoveBack(), 1);
    StateHistory[MoveNumber].Spare1 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SaveGame(path.c_str()), 0);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"game.sav"});
    StateHistory[MoveNumber].Spare1 = 0;

    // A folder where the file should go, a folder that does not exist, no name.
    const auto before = TakeSnapshot();
    ASSERT_TRUE(std::filesystem::create_directory(folder + "/taken.sav"));
    EXPECT_EQ(SaveGame((folder + "/taken.sav").c_str()), 0);
    EXPECT_EQ(SaveGame((folder + "/missing/game.sav").c_str()), 0);
    EXPECT_EQ(SaveGame(nullptr), 0);
    EXPECT_EQ(SaveGame(""), 0);
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"game.sav", "taken.sav"}));
    EXPECT_TRUE(NamesIn(folder + "/taken.sav").empty());
    EXPECT_EQ(ReadBytes(path), old);

    // The next save to a writable path replaces the old file; saving changed no state.
    EXPECT_EQ(SaveGame(path.c_str()), 1);
    EXPECT_EQ(SplitLines(ReadBytes(path)).size(), static_cast<std::size_t>(3 + 151 * 3));
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"game.sav", "taken.sav"}));
    EXPECT_TRUE(Unchanged(*before));
}

TEST(SavedGames, FullHistoryOfFiveHundredHalfMovesRoundTrips) {
    StartNewGame(-1, 0);
    // The knights go out and back: four half-moves a round.
    for (int round = 0; round < 125; ++round) {
        PlayAndRecord(7, 1, 6, 3);
        PlayAndRecord(7, 8, 6, 6);
        PlayAndRecord(6, 3, 7, 1);
        PlayAndRecord(6, 6, 7, 8);
    }
    ASSERT_EQ(MoveNumber, LastHalfMove);
    const std::string folder = ScratchFolder();
    const std::string saved = SaveText(folder);
    EXPECT_EQ(SplitLines(saved).size(), static_cast<std::size_t>(3 + 151 * 501));

    StartNewGame(1, 1);
    ASSERT_EQ(LoadGame((folder + "/game.sav").c_str()), 500);
    EXPECT_EQ(SaveText(folder, "again.sav"), saved);
    ASSERT_EQ(MoveBack(), 1);
    EXPECT_EQ(MoveNumber, 498);
    EXPECT_EQ(At(GameBoard, 6, 6), ComputerKnight);
}

// A save writes its temporary file under a name of its own that did not
// exist: a file or a link already lying beside the target is neither written,
// followed nor removed.
TEST(SavedGames, SaveTouchesNoFileOrLinkBesideTheTarget) {
    PlayOpening();
    const std::string folder = ScratchFolder();
    const std::string path = folder + "/game.sav";
    WriteBytes(path + ".saving", "another program's file\r\n");
    std::vector<std::string> expected = {"game.sav", "game.sav.saving"};
#if !defined(_WIN32)
    // A link planted where the temporary file used to go, toward a file of someone else.
    const std::string victim = folder + "/victim";
    WriteBytes(victim, "not to be written\r\n");
    std::filesystem::create_symlink(victim, folder + "/other.sav.saving");
    expected = {"game.sav", "game.sav.saving", "other.sav", "other.sav.saving", "victim"};
#endif
    for (int save = 0; save < 3; ++save) {
        ASSERT_EQ(SaveGame(path.c_str()), 1);
#if !defined(_WIN32)
        ASSERT_EQ(SaveGame((folder + "/other.sav").c_str()), 1);
#endif
        EXPECT_EQ(SplitLines(ReadBytes(path)).size(), static_cast<std::size_t>(3 + 151 * 5));
        EXPECT_EQ(ReadBytes(path + ".saving"), "another program's file\r\n");
        EXPECT_EQ(NamesIn(folder), expected);
    }
#if !defined(_WIN32)
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/other.sav.saving"));
    EXPECT_EQ(ReadBytes(folder + "/other.sav"), ReadBytes(path));
    EXPECT_EQ(ReadBytes(victim), "not to be written\r\n");
    // The target itself may be a link: it is replaced by the file, the link's target stays.
    std::filesystem::remove(path);
    std::filesystem::create_symlink(victim, path);
    ASSERT_EQ(SaveGame(path.c_str()), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadBytes(victim), "not to be written\r\n");
#endif
}
