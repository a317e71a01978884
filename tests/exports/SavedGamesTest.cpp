// ChessSave and ChessLoad through the library's exports: the bytes of the file
// (CR LF whatever the platform's text mode), take-back after a load, failed
// loads and saves, paths with backslashes and folders that do not exist.
#include "EngineLibrary.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
constexpr char Separator = '\\';
int ProcessId() {
    return _getpid();
}
#else
constexpr char Separator = '/';
int ProcessId() {
    return static_cast<int>(getpid());
}
#endif

// Folder gives an empty folder of the running test, its path written with the
// platform's own separator.
std::string Folder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        std::string("corvane-save-exports-") + test->name() + "-" + std::to_string(ProcessId());
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error) / name;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    EXPECT_FALSE(error);
    std::string path = folder.string();
    for (char& c : path) {
        if (c == '/' || c == '\\') {
            c = Separator;
        }
    }
    return path;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder + Separator + name;
}

std::string ReadBytes(const std::string& path) { return testfiles::ReadFileOr(path, ""); }

void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(testfiles::WriteFileBytes(path, bytes)) << path;
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// TwoHalfMoveGame turns the file of a new game into the file of the same game
// after e2-e4 and e7-e5 seen from the player, the way the engine records them:
// later entries with border 0, the computer's half-move with phase 1.
std::string TwoHalfMoveGame(const std::vector<std::string>& newGame) {
    std::vector<std::string> start(newGame.begin() + 3, newGame.begin() + 3 + 144);
    const auto line = [](int column, int row) {
        return static_cast<std::size_t>((row + 1) * 12 + column + 1);
    };
    std::vector<std::string> first(144, "0");
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            first[line(column, row)] = start[line(column, row)];
        }
    }
    first[line(5, 4)] = first[line(5, 2)];
    first[line(5, 2)] = "0";
    std::vector<std::string> second = first;
    second[line(5, 5)] = second[line(5, 7)];
    second[line(5, 7)] = "0";

    std::vector<std::string> lines = {"2", newGame[1], newGame[2]};
    for (const auto* block : {&start, &first, &second}) {
        lines.insert(lines.end(), block->begin(), block->end());
    }
    lines.insert(lines.end(), newGame.begin() + 147, newGame.end());
    lines.insert(lines.end(),
                 {"0", "1", "1", "1", "1", "0", "0", "1", "1", "1", "1", "1", "0", "0"});
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\r\n";
    }
    return text;
}

} // namespace

TEST(SavedGamesExport, NewGameFileIsCrLfTextAndLoadsBack) {
    const EngineLibrary& e = Engine();
    const std::string path = Join(Folder(), "new.sav");
    e.NewGame(-1, 2, "");
    const std::vector<int32_t> initial = ReadBoard(e);
    ASSERT_EQ(e.Save(path.c_str()), 1);

    const std::string bytes = ReadBytes(path);
    const std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_EQ(lines.size(), 154U);
    // Written in binary: every LF follows a CR, no CR is doubled, nothing after the last line end.
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lineFeeds;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
        }
    }
    EXPECT_EQ(lineFeeds, 154U);
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"0", "0", "2"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 27, lines.begin() + 39),
              (std::vector<std::string>{"2", "2", "-50", "-30", "-32", "-90", "-10000", "-32",
                                        "-30", "-50", "2", "2"}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()),
              (std::vector<std::string>{"0", "1", "1", "1", "1", "0", "0"}));

    e.NewGame(1, 0, "");
    EXPECT_EQ(e.Load(path.c_str()), 0);
    EXPECT_EQ(ReadBoard(e), initial);
    EXPECT_EQ(e.GetPlayerColor(), -1);
    EXPECT_EQ(e.MoveBack(), 0);
}

TEST(SavedGamesExport, LoadAfterNewGameContinuesAndTakesBack) {
    const EngineLibrary& e = Engine();
    const std::string folder = Folder();
    const std::string newPath = Join(folder, "new.sav");
    e.NewGame(-1, 1, "");
    ASSERT_EQ(e.Save(newPath.c_str()), 1);
    const std::vector<int32_t> initial = ReadBoard(e);
    const std::string twoMoves = TwoHalfMoveGame(CrLfLines(ReadBytes(newPath)));
    const std::string path = Join(folder, "two.sav");
    WriteBytes(path, twoMoves);

    e.NewGame(1, 2, "");
    ASSERT_EQ(e.Load(path.c_str()), 2);
    EXPECT_EQ(e.GetBoard(4, 3), CORVANE_PLAYER_PAWN); // on (5, 4)
    EXPECT_EQ(e.GetBoard(4, 1), 0);
    EXPECT_EQ(e.GetBoard(4, 4), CORVANE_COMPUTER_PAWN); // on (5, 5)
    EXPECT_EQ(e.GetBoard(4, 6), 0);
    EXPECT_EQ(e.GetPlayerColor(), -1);
    EXPECT_EQ(e.GetGamestate(), CORVANE_STATE_OPENING_FIRST); // recorded with half-move 2

    // Saving the loaded game gives the same file.
    const std::string again = Join(folder, "again.sav");
    ASSERT_EQ(e.Save(again.c_str()), 1);
    EXPECT_EQ(ReadBytes(again), twoMoves);

    ASSERT_EQ(e.MoveBack(), 1);
    EXPECT_EQ(ReadBoard(e), initial);
    EXPECT_EQ(e.GetGamestate(), 0);
    EXPECT_EQ(e.MoveBack(), 0);
}

TEST(SavedGamesExport, FailedLoadLeavesTheGameAsItWas) {
    const EngineLibrary& e = Engine();
    const std::string folder = Folder();
    const std::string newPath = Join(folder, "new.sav");
    e.NewGame(-1, 1, "");
    ASSERT_EQ(e.Save(newPath.c_str()), 1);
    const std::string twoMoves = TwoHalfMoveGame(CrLfLines(ReadBytes(newPath)));
    const std::string path = Join(folder, "two.sav");
    WriteBytes(path, twoMoves);
    ASSERT_EQ(e.Load(path.c_str()), 2);
    const std::vector<int32_t> loaded = ReadBoard(e);

    // A file that ends early, the new game's file with a colour flag of 1 and its last line cut.
    std::string cut = ReadBytes(newPath);
    cut.replace(3, 1, "1");
    cut.resize(cut.size() - 3);
    const std::string cutPath = Join(folder, "cut.sav");
    WriteBytes(cutPath, cut);
    EXPECT_EQ(e.Load(cutPath.c_str()), 0);
    EXPECT_EQ(e.Load(Join(folder, "missing.sav").c_str()), 0);
    EXPECT_EQ(e.Load(nullptr), 0);
    EXPECT_EQ(ReadBoard(e), loaded);
    EXPECT_EQ(e.GetPlayerColor(), -1);
    // The history is still the loaded game's: the take-back goes to the initial position.
    ASSERT_EQ(e.MoveBack(), 1);
    EXPECT_EQ(e.GetBoard(4, 1), CORVANE_PLAYER_PAWN);
}

TEST(SavedGamesExport, MissingFolderWritesNothingAndTheNextSaveWorks) {
    const EngineLibrary& e = Engine();
    const std::string folder = Folder();
    e.NewGame(-1, 0, "");
    const std::string missing = Join(folder, "missing");
    EXPECT_EQ(e.Save(Join(missing, "game.sav").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(e.Save(nullptr), 0);
    EXPECT_EQ(e.Save(""), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // A path into a subfolder, written with the platform's separator (backslashes on Windows).
    const std::string sub = Join(folder, "sub");
    std::filesystem::create_directory(sub);
    const std::string path = Join(sub, "game.sav");
    ASSERT_EQ(e.Save(path.c_str()), 1);
    EXPECT_EQ(CrLfLines(ReadBytes(path)).size(), 154U);
    EXPECT_EQ(e.Load(path.c_str()), 0);
    // Saving over the file replaces it and leaves no other file beside it.
    ASSERT_EQ(e.Save(path.c_str()), 1);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(sub)) {
        ++entries;
    }
    EXPECT_EQ(entries, 1U);
}

#if defined(_WIN32)
// Windows also takes forward slashes and a mix of both.
TEST(SavedGamesExport, ForwardAndMixedSlashesOnWindows) {
    const EngineLibrary& e = Engine();
    std::string folder = Folder();
    e.NewGame(-1, 0, "");
    std::string forward = folder;
    for (char& c : forward) {
        if (c == '\\') {
            c = '/';
        }
    }
    EXPECT_EQ(e.Save((forward + "/game.sav").c_str()), 1);
    EXPECT_EQ(e.Load((folder + "\\game.sav").c_str()), 0);
    EXPECT_EQ(e.Save((forward + "\\game.sav").c_str()), 1);
    EXPECT_EQ(CrLfLines(ReadBytes(folder + "\\game.sav")).size(), 154U);
}
#endif

// The whole turn with real moves: the player's move and the computer's reply
// are saved, a new game is started, the file is loaded and taken back.
TEST(SavedGamesExport, SaveAfterAPlayedTurnLoadsIntoANewGameAndTakesBack) {
    const EngineLibrary& e = Engine();
    const std::string path = Join(Folder(), "turn.sav");
    e.NewGame(-1, 1, "");
    const std::vector<int32_t> initial = ReadBoard(e);
    constexpr int32_t E2 = 52, E4 = 36;
    ASSERT_EQ(e.UserMove(E2, E4), 0);
    const int32_t reply = e.CompSearch();
    ASSERT_GE(reply, 1);
    ASSERT_LE(reply, CORVANE_SQUARES);
    const std::vector<int32_t> afterReply = ReadBoard(e);
    const int32_t replyFrom = e.CompFrom();
    ASSERT_EQ(e.Save(path.c_str()), 1);
    EXPECT_EQ(CrLfLines(ReadBytes(path)).size(), static_cast<std::size_t>(3 + 151 * 3));

    e.NewGame(1, 0, "");
    ASSERT_EQ(e.Load(path.c_str()), 2);
    EXPECT_EQ(ReadBoard(e), afterReply);
    EXPECT_EQ(e.GetGamestate(), CORVANE_STATE_OPENING_FIRST); // the phase of the reply's search
    EXPECT_EQ(e.GetPlayerColor(), -1);
    EXPECT_EQ(e.CompFrom(), replyFrom);
    EXPECT_EQ(e.CompTo(), reply);

    ASSERT_EQ(e.MoveBack(), 1);
    EXPECT_EQ(ReadBoard(e), initial);
    EXPECT_EQ(e.GetGamestate(), 0);
    EXPECT_EQ(e.MoveBack(), 0);
    // Play goes on from the initial position, castling rights and all.
    EXPECT_EQ(e.UserMove(E2, E4), 0);
}

// A loaded game's border values and spare reals are the loaded game's alone:
// after a new game and two recorded half-moves a save writes what a game
// played through the interface holds there, border 2 in block 0, 0 in the
// later blocks, spare reals 0.
TEST(SavedGamesExport, NewGameAfterALoadKeepsNothingOfTheLoadedFile) {
    const EngineLibrary& e = Engine();
    const std::string folder = Folder();
    const std::string newPath = Join(folder, "new.sav");
    e.NewGame(-1, 1, "");
    ASSERT_EQ(e.Save(newPath.c_str()), 1);
    std::vector<std::string> lines = CrLfLines(TwoHalfMoveGame(CrLfLines(ReadBytes(newPath))));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 + 151 * 3));
    const std::size_t records = 3 + 3 * 144;
    lines[3 + 2 * 144 + 5] = "777"; // a border cell of block 2, row -1
    lines[records + 5] = "12345";   // Spare2 of record 0
    lines[records + 7 + 6] = "-99"; // Spare1 of record 1
    std::string planted;
    for (const std::string& line : lines) {
        planted += line + "\r\n";
    }
    const std::string plantedPath = Join(folder, "planted.sav");
    WriteBytes(plantedPath, planted);
    ASSERT_EQ(e.Load(plantedPath.c_str()), 2);

    constexpr int32_t D2 = 51, D4 = 35;
    e.NewGame(-1, 1, "");
    ASSERT_EQ(e.UserMove(D2, D4), 0);
    ASSERT_GE(e.CompSearch(), 1);
    const std::string path = Join(folder, "after.sav");
    ASSERT_EQ(e.Save(path.c_str()), 1);
    const std::vector<std::string> saved = CrLfLines(ReadBytes(path));
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(3 + 151 * 3));
    for (int block = 0; block <= 2; ++block) {
        for (int row = -1; row <= 10; ++row) {
            for (int column = -1; column <= 10; ++column) {
                if (row >= 1 && row <= 8 && column >= 1 && column <= 8) {
                    continue;
                }
                const auto line =
                    static_cast<std::size_t>(3 + 144 * block + (row + 1) * 12 + (column + 1));
                EXPECT_EQ(saved[line], block == 0 ? "2" : "0")
                    << "block " << block << " cell " << column << ", " << row;
            }
        }
        const std::size_t record = records + 7 * static_cast<std::size_t>(block);
        EXPECT_EQ(saved[record + 5], "0") << "Spare2 of record " << block;
        EXPECT_EQ(saved[record + 6], "0") << "Spare1 of record " << block;
    }
}
